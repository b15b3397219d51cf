// The library's exports called before any run has begun, in a process of their own: nothing
// has chosen a work folder yet, so no export may write a file into whatever folder is current.
// The program holds this one test, as any run begun earlier in the process would hide the fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "morvantelisk.h"

namespace {

namespace fs = std::filesystem;

std::string EngineError() {
  char text[200];
  GetEngineError(text, int32_t(sizeof text));
  std::string error(text, sizeof text);
  return error.substr(0, error.find_last_not_of(' ') + 1);
}

TEST(ExportsBeforeAnyRun, DoNothingAndSaySo) {
  const fs::path saved = fs::current_path();
  const fs::path current = fs::temp_directory_path() / ("mv_before_run_" + std::to_string(::getpid()));
  fs::remove_all(current);
  fs::create_directories(current);
  fs::current_path(current);

  char buffer[8] = {'k', 'e', 'p', 't', 'k', 'e', 'p', 't'};
  const struct {
    const char* name;
    void (*call)();
  } calls[] = {
      {"FileRules", [] { int32_t h = 1, t = 1; FileRules(&h, &t, "", 0, ".lst", 4); }},
      {"FileGrammar", [] { int32_t h = 1, t = 1; FileGrammar(&h, &t, "", 0, ".grm", 4); }},
      {"FileNonterminals", [] { int32_t h = 1, t = 1; FileNonterminals(&h, &t, "", 0, ".ntm", 4); }},
      {"FileSetOfSelect", [] { int16_t v = 0; FileSetOfSelect(&v, ".sel", 4); }},
      {"TamberlixCode", [] { int32_t l = 8; TamberlixCode(&l); }},
      {"Morvantelisk", [] { Morvantelisk("<S> ::= s ;\r\n", 13); }},
      {"BKSSYN", [] { BKSSYN(); }},
      {"Nullable", [] { int32_t h = 0, t = 0; Nullable(&h, &t); }},
      {"Alive", [] { int32_t a = 0, b = 0, c = 0, d = 0; Alive(&a, &b, &c, &d); }},
      {"LeftFactoring", [] { int32_t h = 0, t = 0; LeftFactoring(&h, &t); }},
      {"SubstOfAmbigCorner", [] { int32_t s = 0, l = 0; SubstOfAmbigCorner(&s, &l); }},
      {"BKSNAI", [] { BKSNAI(); }},
      {"SpellName", [] { SpellName("a", 1); }},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.name);
    c.call();
    EXPECT_NE(EngineError().find("No run has begun"), std::string::npos) << EngineError();
  }
  GetGrammarName(buffer, int32_t(sizeof buffer));
  EXPECT_EQ(std::string(buffer, sizeof buffer), "keptkept");

  std::string written;
  for (const auto& entry : fs::directory_iterator(current)) written += entry.path().filename().string() + " ";
  EXPECT_EQ(written, "");

  // Once a run has begun, the exports work.
  const std::string folder = current.string();
  int32_t language = 8;
  int16_t off = 0;
  BnfParserInit(&language, folder.data(), int32_t(folder.size()), &off, &off, &off);
  Morvantelisk("<S> ::= s ;\r\n", 13);
  EXPECT_EQ(EngineError(), "");
  EXPECT_TRUE(fs::exists(current / "S.sel"));

  fs::current_path(saved);
  fs::remove_all(current);
}

}  // namespace
