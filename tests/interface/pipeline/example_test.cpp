// The example grammars that come with the programs, built in every target: each parser
// compiles with the machine's compiler.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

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

}  // namespace
