// A parser named like a routine, unit or class of its language's runtime must still be the
// parser: a Fortran caller of `System` would otherwise run a shell command, a Pascal unit
// `Math` would stand in for the runtime's, a Java class `9livesParser` could not be public.

#include <string>
#include <utility>
#include <vector>

#include "codegen/identifiers.h"
#include "engine/codegen/target_fixture.h"

namespace mv::testing {
namespace {

struct RuntimeNameCase {
  int32_t language;
  std::vector<std::string> names;
  friend void PrintTo(const RuntimeNameCase& c, std::ostream* os) { *os << "language " << c.language; }
};

class RuntimeNames : public TargetFixture, public ::testing::WithParamInterface<RuntimeNameCase> {};

// "aaa" is no sentence of the grammar: a runtime routine called in the parser's place (Unlink
// deletes the file "aaa", Chdir changes the folder) reports nothing, which the harness takes for
// an accepted sentence.
TEST_P(RuntimeNames, TheParserIsCalledNotTheRuntime) {
  const RuntimeNameCase& c = GetParam();
  if (Skip(c.language)) GTEST_SKIP() << TargetHarness::MissingCompiler(c.language);
  for (const std::string& name : c.names) {
    SCOPED_TRACE(name);
    std::ofstream(folder / "aaa") << "kept\n";
    auto results = Parse(c.language, {"runtime name", name + " = 'b'", {"b", "aaa"}});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].Ok) << results[0].Error;
    EXPECT_FALSE(results[1].Ok);
    EXPECT_TRUE(std::filesystem::exists(folder / "aaa"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RuntimeNames,
    ::testing::Values(RuntimeNameCase{Fortran90, {"System", "Unlink", "Chdir", "Perror", "Fdate", "Getcwd", "Hostnm"}},
                      // From "ToString" on, methods of TObject, which the entry would hide.
                      RuntimeNameCase{Pascal, {"System", "Unix", "Objpas", "Math", "Classes", "Types", "ToString",
                                               "Equals", "GetHashCode", "Dispatch", "AfterConstruction"}},
                      RuntimeNameCase{Java, {"class", "new", "9lives", "my-grammar"}}),
    [](const ::testing::TestParamInfo<RuntimeNameCase>& info) { return TargetName({info.param.language, info.index}); });

// A program that uses the unit still has the runtime's types: neither the unit's name nor its
// class T<name> stands in for one. Each row: the grammar, a type and a statement that needs it.
TEST_F(RuntimeNames, PascalUnitLeavesTheRuntimesTypesToItsUser) {
  if (Skip(Pascal)) GTEST_SKIP() << TargetHarness::MissingCompiler(Pascal);
  struct Row {
    const char *grammar, *type, *statement;
  };
  for (const Row& row : std::vector<Row>{{"AnsiString", "AnsiString", "v := 'ab'"},
                                         {"Byte", "Byte", "v := 255"},
                                         {"word", "Word", "v := 65535"},
                                         {"Char", "Char", "v := 'c'"},
                                         {"Int64", "Int64", "v := Int64(1) shl 40"},
                                         {"PChar", "PChar", "v := nil"},
                                         {"ShortString", "ShortString", "v := 'ab'"},
                                         {"Cardinal", "Cardinal", "v := 1"},
                                         {"TDateTime", "TDateTime", "v := 1.5"},
                                         // objpas, which the Delphi mode uses, has types too
                                         {"PString", "PString", "v := nil"},
                                         // the class is "T" and the grammar's name
                                         {"DateTime", "TDateTime", "v := 1.5"},
                                         {"ext", "Text", "Assign(v, 'out.txt')"},
                                         // SysUtils, which the unit uses, has types too
                                         {"Exception", "Exception", "v := Exception.Create('e')"},
                                         {"FormatSettings", "TFormatSettings", "v := DefaultFormatSettings"}}) {
    SCOPED_TRACE(row.grammar);
    Start(Pascal);
    Grammar(std::string(row.grammar) + " = 'a'");
    Generate(Pascal);
    const std::string unit = Id(Pascal);
    std::ofstream(folder / "usestype.pas", std::ios::binary)
        << "program usestype;\n{$mode delphi}\nuses SysUtils, " << unit << ";\nvar v: " << row.type << "; p: T"
        << unit << ";\nbegin\n  " << row.statement << ";\n  p := T" << unit << ".Create;\n  p." << unit
        << "('a');\n  p.Free;\nend.\n";
    TargetHarness harness{folder};
    harness.CompileAlone(Pascal, "usestype.pas", unit);  // fails the test when fpc fails
  }
}

// A program that uses the unit still calls the runtime's routines and reads its variables: a
// unit named like one would be found in their place. Each row: the grammar and a statement.
TEST_F(RuntimeNames, PascalUnitLeavesTheRuntimesRoutinesToItsUser) {
  if (Skip(Pascal)) GTEST_SKIP() << TargetHarness::MissingCompiler(Pascal);
  for (const auto& [grammar, statement] : std::vector<std::pair<const char*, const char*>>{
           {"Halt", "if n = 7 then Halt(1)"},
           {"Inc", "Inc(n)"},
           {"SetLength", "SetLength(s, 2)"},
           {"High", "n := High(n)"},
           {"Assert", "Assert(n = 0)"},
           {"ParamStr", "s := ParamStr(0)"},
           {"Random", "n := Random(2)"},
           {"FillChar", "FillChar(n, SizeOf(n), 0)"},
           {"UpCase", "s := UpCase(s)"},
           {"Pos", "n := Pos('a', s)"},
           {"Output", "Flush(Output)"},
           {"ExitCode", "ExitCode := 0"},
           // objpas, which the Delphi mode uses, has routines too
           {"AssignFile", "AssignFile(t, 'out.txt')"},
           // the class is "T" and the grammar's name
           {"runc", "n := Trunc(1.5)"},
           // SysUtils, which the unit uses, has routines too
           {"Format", "s := Format('%d', [n])"},
           {"Trim", "s := Trim(s)"},
           {"IntToStr", "s := IntToStr(n)"},
           {"StrToInt", "n := StrToInt('1')"}}) {
    SCOPED_TRACE(grammar);
    Start(Pascal);
    Grammar(std::string(grammar) + " = 'a'");
    Generate(Pascal);
    const std::string unit = Id(Pascal);
    std::ofstream(folder / "usesroutine.pas", std::ios::binary)
        << "program usesroutine;\n{$mode delphi}\nuses SysUtils, " << unit
        << ";\nvar n: integer; s: AnsiString; t: Text; p: T" << unit << ";\nbegin\n  n := 0;\n  s := 'a';\n  "
        << statement << ";\n  p := T" << unit << ".Create;\n  p." << unit << "(s);\n  p.Free;\nend.\n";
    TargetHarness harness{folder};
    harness.CompileAlone(Pascal, "usesroutine.pas", unit);  // fails the test when fpc fails
  }
}

// The unit uses SysUtils for its actions: an action of a grammar named like a SysUtils routine
// still calls the routine, not the parser's entry of that name.
TEST_F(RuntimeNames, PascalActionsCallTheSysUtilsRoutineOfTheGrammarsName) {
  if (Skip(Pascal)) GTEST_SKIP() << TargetHarness::MissingCompiler(Pascal);
  for (const auto& [grammar, statement] : std::vector<std::pair<const char*, const char*>>{
           {"Trim", "if LL0 = 0 then writeln(Trim(' x '))"},
           {"IntToStr", "if LL0 = 0 then writeln(IntToStr(LL1))"},
           {"Format", "if LL0 = 0 then writeln(Format('%d', [LL1]))"}}) {
    SCOPED_TRACE(grammar);
    Start(Pascal);
    Grammar(std::string(grammar) + " = 'a' `act`");
    Action("act", {statement});
    Generate(Pascal);
    const std::string unit = Id(Pascal);
    TargetHarness harness{folder};
    harness.CompileAlone(Pascal, unit + ".pas", unit);  // fails the test when fpc fails
  }
}

// The Fortran 77 harness names its own subroutine; the generated name without a title is the
// Fortran 90 one.
TEST(FortranNames, RuntimeRoutinesAndIntrinsicsGetTheSuffix) {
  for (const char* name : {"System", "UNLINK", "chdir", "Perror", "Fdate", "Getcwd", "Hostnm", "Sleep", "Kill",
                           "Execute_Command_Line", "Getenv", "Abort", "Sqrt", "Dsqrt", "Len_Trim"})
    EXPECT_EQ(FortranIdentifier(name), std::string(name) + "_");
  EXPECT_EQ(FortranIdentifier("Expr"), "Expr");
  // A name begins with a letter and is cut at 63 characters; a cut name that is taken loses its
  // last character to the suffix.
  const std::string digits(61, '7');
  for (const auto& [name, identifier] : std::vector<std::pair<std::string, std::string>>{
           {"9lives", "L9lives"},
           {"", "L"},
           {"Cycle", "Cycle_"},
           {"S_12", "S_12_"},
           {"s_" + digits, "s_" + digits.substr(1) + "_"},
           {"s_" + digits + "99", "s_" + digits.substr(1) + "_"},
           {std::string(70, 'x'), std::string(63, 'x')}})
    EXPECT_EQ(FortranIdentifier(name), identifier) << name;
}

}  // namespace
}  // namespace mv::testing
