// The example grammars that come with the programs, built in every target: each parser
// compiles with the machine's compiler; and a grammar written as a user writes one, run by
// the batch program, parses alike in every target.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "engine/codegen/parser_harness.h"
#include "engine/codegen/target_harness.h"
#include "pipeline_run.h"
#include "support/work_folder.h"

using namespace pipeline_test;

namespace {

struct Target {
    int32_t language;
    std::string file;
    std::vector<std::string> emptyFiles;  // what the user supplies
};

// The files of a grammar named `name` (`lower` in lower case) in each target.
std::vector<Target> Targets(const std::string& name, const std::string& lower)
{
    return {{1, name + ".bas", {}},          {3, name + ".f90", {}},
            {4, name + ".for", {}},          {5, name + "Parser.java", {}},
            {7, name + ".pas", {}},          {8, lower + ".cxx", {lower + ".h"}},
            {9, lower + ".cpp", {}}};
}

// Visual Basic has no compiler here.
bool Compilable(int32_t language)
{
    return language != 1 && mv::testing::TargetHarness::MissingCompiler(language).empty();
}

TEST(ExampleGrammar, ItsParserCompilesInEveryTarget)
{
    const std::string text = ReadText(PIPELINE_EXAMPLES "/expression.grm");
    ASSERT_FALSE(text.empty());
    for (const Target& t : Targets("Expression", "expression")) {
        SCOPED_TRACE(t.language);
        test_support::WorkFolder work{"example-grammar"};
        RunOptions options;
        options.language = t.language;
        ASSERT_EQ(Process(work.Path(), text, options).ReadError, "");
        ASSERT_TRUE(std::filesystem::exists(work.Path() / t.file));
        if (!Compilable(t.language)) continue;
        mv::testing::TargetHarness harness{work.Path()};
        EXPECT_TRUE(harness.CompileAlone(t.language, t.file, "Expression", t.emptyFiles));
    }
}

// The batch program's example, run as its README says, in every target.
TEST(ExampleGrammar, TheBatchProgramsExampleCompilesInEveryTarget)
{
    for (const Target& t : Targets("Calc", "calc")) {
        SCOPED_TRACE(t.language);
        test_support::WorkFolder work{"batch-example"};
        std::filesystem::copy_file(BATCH_EXAMPLE, work.Path() / "calc.grm");
        const std::string command = std::string("'") + BATCH_PROGRAM + "' -l " + std::to_string(t.language) + " '" +
                                    (work.Path() / "calc.grm").string() + "' > /dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        ASSERT_TRUE(std::filesystem::exists(work.Path() / t.file));
        if (!Compilable(t.language)) continue;
        mv::testing::TargetHarness harness{work.Path()};
        EXPECT_TRUE(harness.CompileAlone(t.language, t.file, "Calc", t.emptyFiles));
    }
}

// A JSON grammar in the engine's own notation, written as a user writes one (a terminal per
// character, blanks as a nonterminal), through the batch program: every compiled target
// accepts and rejects the same texts, with LF or CR LF lines, long lists and deep nesting.
TEST(ExampleGrammar, AJsonGrammarFromTheBatchProgramParsesAlikeInEveryTarget)
{
    const std::string grammar =
        "' JSON, character by character.\n"
        "<Json> ::= <Ws> <Value> ;\n"
        "<Value> ::= <Object> <Ws> | <Array> <Ws> | <String> <Ws> | <Number> <Ws>\n"
        "          | t r u e <Ws> | f a l s e <Ws> | n u l l <Ws> ;\n"
        "<Object> ::= '{' <Ws> <Members> '}' ;\n"
        "<Members> ::= <Member> <MoreMembers> | ;\n"
        "<Member> ::= <String> <Ws> : <Ws> <Value> ;\n"
        "<MoreMembers> ::= , <Ws> <Member> <MoreMembers> | ;\n"
        "<Array> ::= [ <Ws> <Elements> ] ;\n"
        "<Elements> ::= <Value> <MoreElements> | ;\n"
        "<MoreElements> ::= , <Ws> <Value> <MoreElements> | ;\n"
        "<String> ::= '\"' <Chars> '\"' ;\n"
        "<Chars> ::= <Char> <Chars> | ;\n"
        "<Char> ::= a | b | c | x | y | z | <Digit> | ' ' | : | , | \\ <Escape> ;\n"
        "<Escape> ::= '\"' | \\ | n | u <Hex> <Hex> <Hex> <Hex> ;\n"
        "<Hex> ::= <Digit> | a | b | c | d | e | f ;\n"
        "<Number> ::= <Minus> <Int> <Frac> <Exp> ;\n"
        "<Minus> ::= - | ;\n"
        "<Int> ::= 0 | <Digit19> <Digits> ;\n"
        "<Digits> ::= <Digit> <Digits> | ;\n"
        "<Frac> ::= . <Digit> <Digits> | ;\n"
        "<Exp> ::= e <Sign> <Digit> <Digits> | E <Sign> <Digit> <Digits> | ;\n"
        "<Sign> ::= + | - | ;\n"
        "<Digit> ::= 0 | <Digit19> ;\n"
        "<Digit19> ::= 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 ;\n"
        "<Ws> ::= ' ' <Ws> | ''9'' <Ws> | ''10'' <Ws> | ''13'' <Ws> | ;\n";
    std::string longList = "[0";
    for (int i = 1; i < 20000; ++i) longList += "," + std::to_string(i);
    longList += "]";
    const std::string lines = "{\n\t\"a\": [1, -2.5e+10, 0.001],\n  \"b\": {\"c\": null}\n}\n";
    std::string crLf;
    for (char c : lines) crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const struct {
        std::string text;
        bool ok;
    } cases[] = {
        {lines, true},
        {crLf, true},
        {" [true, false, \"x\\\"y\\u00af\", {}] ", true},
        {longList, true},
        {std::string(200, '[') + std::string(200, ']'), true},
        {std::string(30000, '[') + std::string(30000, ']'), false},  // deeper than the limit
        {"", false},
        {"[1, 2,]", false},
        {"[01]", false},
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", false},
        {"{\r\n  \"a\": 1,\r\n  \"b\" 2\r\n}", false},
        {"1 2", false},
        {"[tru]", false},
    };
    std::vector<std::string> sentences;
    for (const auto& c : cases) sentences.push_back(c.text);

    for (const Target& t : Targets("Json", "json")) {
        if (!Compilable(t.language)) continue;
        SCOPED_TRACE(t.language);
        test_support::WorkFolder work{"batch-json"};
        // The Fortran 77 parser tells its caller of an error only through the grammar's texts.
        const std::string options = t.language == 4 ? std::string("$title = ") + mv::testing::TargetHarness::F77Title +
                                                          "\n$declare = " + mv::testing::TargetHarness::F77Declaration +
                                                          "\n$errjob = " + mv::testing::TargetHarness::F77Reaction + "\n"
                                                    : std::string();
        std::ofstream(work.Path() / "json.grm", std::ios::binary) << options << grammar;
        const std::string command = std::string("'") + BATCH_PROGRAM + "' -l " + std::to_string(t.language) + " '" +
                                    (work.Path() / "json.grm").string() + "' > /dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::vector<mv::testing::ParseResult> results;
        if (t.language == 8 || t.language == 9) {
            mv::testing::ParserHarness harness{work.Path()};
            ASSERT_TRUE(harness.Compile(t.language, "Json", "json", false));
            results = harness.Run(sentences);
        } else {
            mv::testing::TargetHarness harness{work.Path()};
            ASSERT_TRUE(harness.Compile(t.language, "Json", "Json"));
            results = harness.Run(sentences);
        }
        ASSERT_EQ(results.size(), sentences.size());
        for (size_t i = 0; i < results.size(); ++i) {
            EXPECT_EQ(results[i].Ok, cases[i].ok) << i << ": " << results[i];
            // The missing colon stands on line 3, with either line end.
            if ((i == 9 || i == 10) && t.language != 4) {
                EXPECT_TRUE(results[i].Error.find("Line3") != std::string::npos ||
                            results[i].Error.find("Line 3") != std::string::npos ||
                            results[i].Error.find("Line     3") != std::string::npos)
                    << results[i];
            }
        }
    }
}

}  // namespace
