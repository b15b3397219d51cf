// The grammars of the samples' four parsers, read from their Typical grammar files into the engine:
// each is LL(1), and the expected-set text of every nonterminal, as the engine's Visual Basic
// generator writes it, is the one the hand-written parser reports.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "codegen/parser_writer.h"
#include "formula_compiler.h"
#include "interface/pipeline/pipeline_run.h"
#include "parsers.h"
#include "support/work_folder.h"
#include "syntax_error.h"

namespace {

using Sets = std::vector<std::pair<std::string, std::string>>;

// The (nonterminal, expected-set text) of the ErrH 1 call in each nonterminal's own body, in the
// order of the nonterminals' procedures. The bodies of a cycle of tail calls stand in the
// cycle's one procedure, each as a case of its state.
Sets GeneratedSets(const std::string& bas)
{
    std::map<std::string, std::string> setOf;
    std::vector<std::string> order;
    std::istringstream lines(bas);
    std::string line;
    bool inProcedures = false;
    std::string procedure;
    const std::regex call("^\\s*ErrH 1, \"(.*)\", \"(.*)\"\\s*$");
    const std::regex state("^\\tCase \\d+\\t+' Procedure (.*)$");
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("Private Sub s_", 0) == 0) inProcedures = true;
        std::smatch m;
        if (line.rfind("'  Procedure ", 0) == 0) {
            procedure = line.substr(13);
            order.push_back(procedure);
        } else if (std::regex_match(line, m, state)) {
            procedure = m[1];
        }
        if (!inProcedures || !std::regex_match(line, m, call)) continue;
        std::string name = m[1];
        for (size_t at; (at = name.find("\"\"")) != std::string::npos;) name.erase(at, 1);
        if (name == procedure) setOf.emplace(name, m[2]);
    }
    Sets sets;
    for (auto& name : order)
        if (auto at = setOf.find(name); at != setOf.end()) sets.emplace_back(name, at->second);
    return sets;
}

Sets Generated(const std::string& file)
{
    test_support::WorkFolder folder("samples-grammar");
    const std::string text = pipeline_test::ReadText(std::string(SAMPLES_SOURCE) + "/" + file);
    EXPECT_FALSE(text.empty()) << file;
    pipeline_test::RunOptions options;
    options.tree = true;
    options.language = 1;  // Visual Basic
    const auto run = pipeline_test::Process(folder.Path(), text, options);
    EXPECT_EQ(run.ReadError, "") << file;
    EXPECT_TRUE(run.LL1) << file << "\n" << run.Select;
    return GeneratedSets(pipeline_test::ReadText(folder.Path() / (run.GrammarName + ".bas")));
}

// The samples' parsers give up on nesting no sooner than the engine's generated parsers do.
static_assert(samples::MaxNesting >= mv::ParserWriter::MaxDepth);

TEST(SampleGrammars, ZentravIsLL1WithTheParsersSelectSets)
{
    EXPECT_EQ(Generated("Basic/CodeGen/Zentrav.grm"), zentrav::FormulaCompiler::ExpectedSets());
}

TEST(SampleGrammars, ExpressionGrammarsAreLL1WithTheParsersSelectSets)
{
    EXPECT_EQ(Generated("ExpressionViewer/grammars/expression.grm"),
              kelvantroc::ExpectedSets(kelvantroc::Grammar::English));
    EXPECT_EQ(Generated("ExpressionViewer/grammars/expression_rus.grm"),
              kelvantroc::ExpectedSets(kelvantroc::Grammar::Russian));
    EXPECT_EQ(Generated("ExpressionViewer/grammars/cpp_grammar.grm"),
              kelvantroc::ExpectedSets(kelvantroc::Grammar::Cpp));
}

}  // namespace
