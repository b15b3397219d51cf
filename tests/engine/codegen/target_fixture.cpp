/*
 * Implements the shared helpers and the TargetFixture methods. Parse drives one target end to end:
 * it generates the parser, compiles and runs it through the fixture's own C++ path or through a
 * TargetHarness, and returns the results per sentence. Id spells the grammar name the way the
 * target's files and entry points use it. Skip asks the harness which compiler is missing.
 */
#include "engine/codegen/target_fixture.h"

#include "codegen/identifiers.h"

namespace mv::testing {

std::string QuietAction(int32_t language) {
  switch (language) {
    case Fortran90:
    case Fortran77: return "LL0 = LL0";
    case Pascal: return "LL0 := LL0";
    default: return "ll0 = ll0;";
  }
}

// Each member's next member wraps round at the end. For members = 2, i = 1 gives "C1 = <I> <C2>"
// and i = 2 gives 2 % 2 + 1 = 1, so "C2 = ',' <C1> | ~", which closes the cycle back on C1.
std::string CycleList(int members) {
  std::string grammar = "S = <C1>";
  for (int i = 1; i <= members; ++i) {
    const std::string next = "<C" + std::to_string(i % members + 1) + ">";
    grammar += "\nC" + std::to_string(i) + (i % 2 ? " = <I> " + next : " = ',' " + next + " | ~");
  }
  return grammar + "\nI = 'n' | '(' <S> ')'";
}

std::string TargetName(const ::testing::TestParamInfo<int32_t>& info) {
  switch (info.param) {
    case CppProcedural: return "Cpp";
    case CppClass: return "CppClass";
    case Fortran90: return "Fortran90";
    case Fortran77: return "Fortran77";
    case Java: return "Java";
    case Pascal: return "Pascal";
    default: return "Language" + std::to_string(info.param);
  }
}

std::vector<ParseResult> TargetFixture::Parse(int32_t language, const GrammarCase& c) {
  Start(language);
  Grammar(c.grammar);
  for (const char* name : {"begin", "end"}) Action(name, {QuietAction(language)});
  // The Fortran 77 harness calls PARSE with an alternate return and a record store of its own, so
  // the harness's title, declaration and error reaction replace the defaults; each is padded to
  // the option field's length as the store holds it.
  if (language == Fortran77) {
    eng->store.UserTitle = Padded(TargetHarness::F77Title, OptionTextLength);
    eng->store.UserDeclarations[0] = Padded(TargetHarness::F77Declaration, OptionTextLength);
    eng->store.UserErrorReaction = Padded(TargetHarness::F77Reaction, OptionTextLength);
  }
  Generate(language, c.actions);
  // An empty result on a failed compile makes the callers' size checks fail the test.
  if (language == CppProcedural || language == CppClass) {
    if (!Compile(language)) return {};
    return Run(c.sentences);
  }
  TargetHarness harness{folder};
  if (!harness.Compile(language, Base(), Id(language))) return {};
  return harness.Run(c.sentences);
}

std::string TargetFixture::Id(int32_t language) const {
  std::string spelled = eng->codegen.IdentifierText(eng->store.GrammarName.First, eng->store.GrammarName.Last);
  switch (language) {
    case Fortran90: return FortranIdentifier(spelled);
    // Pascal and Java derive the name from the file base, since the unit and the public class must
    // match the file the compiler looks for.
    case Pascal: return PascalUnitName(Base());
    case Java: return JavaClassStem(Base());
    default: return spelled;
  }
}

// The C++ targets never skip; any other language with a missing compiler prints the reason on
// stderr and skips.
bool TargetFixture::Skip(int32_t language) {
  if (language == CppProcedural || language == CppClass) return false;
  std::string missing = TargetHarness::MissingCompiler(language);
  if (missing.empty()) return false;
  std::cerr << "skipped: " << missing << "\n";
  return true;
}

}  // namespace mv::testing
