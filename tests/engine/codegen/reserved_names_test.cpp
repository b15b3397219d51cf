// Each target's reserved names hold every identifier its writer emits: a grammar or a
// nonterminal named like one of them gets a suffix, so that its procedure never meets the
// parser's own variables, routines or the runtime's names. The identifiers are read from
// generated text with every option on, so a name that a later change adds is caught here.

#include <cctype>
#include <functional>

#include "codegen/identifiers.h"
#include "engine/codegen/target_fixture.h"

namespace mv::testing {
namespace {

enum class Lexis { CLike, Fortran, FixedFortran, Pascal, Basic };

Lexis LexisOf(int32_t language) {
  switch (language) {
    case Fortran90: return Lexis::Fortran;
    case Fortran77: return Lexis::FixedFortran;
    case Pascal: return Lexis::Pascal;
    case VisualBasic: return Lexis::Basic;
    default: return Lexis::CLike;
  }
}

bool Word(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }

// The identifiers of a text outside its comments, literals and preprocessor lines.
std::set<std::string> Identifiers(const std::string& text, Lexis lexis) {
  std::set<std::string> found;
  size_t i = 0;
  const size_t n = text.size();
  auto skipTo = [&](const std::string& end) {
    size_t at = text.find(end, i);
    i = at == std::string::npos ? n : at + end.size();
  };
  auto quoted = [&](char quote, bool backslash) {
    for (++i; i < n; ++i) {
      if (backslash && text[i] == '\\') {
        ++i;
      } else if (text[i] == quote) {
        if (!backslash && i + 1 < n && text[i + 1] == quote) ++i;  // a doubled quote
        else break;
      }
    }
    ++i;
  };
  bool lineStart = true;
  while (i < n) {
    char ch = text[i];
    if (lineStart && lexis == Lexis::FixedFortran && (ch == 'C' || ch == 'c' || ch == '*' || ch == '!')) {
      skipTo("\n");
      continue;
    }
    lineStart = ch == '\n';
    if (ch == '#' && lexis == Lexis::CLike) skipTo("\n");
    else if ((lexis == Lexis::CLike || lexis == Lexis::Pascal) && text.compare(i, 2, "//") == 0) skipTo("\n");
    else if (lexis == Lexis::CLike && text.compare(i, 2, "/*") == 0) skipTo("*/");
    else if (lexis == Lexis::Pascal && ch == '{') skipTo("}");
    else if (lexis == Lexis::Pascal && text.compare(i, 2, "(*") == 0) skipTo("*)");
    else if ((lexis == Lexis::Fortran || lexis == Lexis::FixedFortran) && ch == '!') skipTo("\n");
    else if (lexis == Lexis::Basic && ch == '\'') skipTo("\n");
    else if (ch == '"' || (ch == '\'' && lexis != Lexis::Basic)) quoted(ch, lexis == Lexis::CLike);
    else if (std::isdigit(static_cast<unsigned char>(ch))) while (i < n && Word(text[i])) ++i;
    else if (Word(ch)) {
      size_t start = i;
      while (i < n && Word(text[i])) ++i;
      found.insert(text.substr(start, i - start));
    } else ++i;
  }
  return found;
}

bool FromTheGrammar(const std::string& id) {
  std::string lower;
  for (char ch : id) lower += char(std::tolower(static_cast<unsigned char>(ch)));
  if (lower.find("zq") != std::string::npos) return true;
  // the nonterminal procedures s_1, s_2, ...
  return lower.size() > 2 && lower.compare(0, 2, "s_") == 0 &&
         lower.find_first_not_of("0123456789", 2) == std::string::npos;
}

// A grammar that makes a writer emit all it can: a list in the loop form, a list whose pass
// may read nothing, nesting, terminals after the first, actions, cycles of tail calls (one
// that may go round reading nothing).
const char* const Everything =
    "Zq = <Zqa> ';' <Zqb> <Zqd> <Zqe> <Zqg>\n"
    "Zqe = 'e' <Zqf>\n"
    "Zqf = ',' <Zqe> | ~\n"
    "Zqg = <Zqc> <Zqh> | 'y'\n"
    "Zqh = <Zqg>\n"
    "Zqa = 'a' <Zqa> | ~\n"
    "Zqb = <Zqc> <Zqb> | 'x'\n"
    "Zqc = 'c' 'k' | ~\n"
    "Zqd = '(' `begin` <Zq> ')' | 'n' `end`";

class ReservedNames : public TargetFixture, public ::testing::WithParamInterface<int32_t> {
protected:
  // The identifiers the writer emitted that no grammar name brought in.
  std::set<std::string> Emitted(int32_t language) {
    std::set<std::string> all;
    for (bool classic : {false, true}) {
      Start(language);
      Grammar(Everything);
      for (const char* name : {"begin", "end"}) Action(name, {QuietAction(language)});
      Generate(language, !classic, !classic, !classic);
      for (auto& file : eng->codegen.WrittenFiles)
        for (auto& id : Identifiers(ReadFile(file), LexisOf(language)))
          if (!FromTheGrammar(id)) all.insert(id);
    }
    return all;
  }
};

std::function<std::string(const std::string&)> Spelling(int32_t language) {
  switch (language) {
    case Fortran90:
    case Fortran77: return [](const std::string& id) { return FortranIdentifier(id); };
    case Pascal: return [](const std::string& id) { return PascalIdentifier(id); };
    case Java: return [](const std::string& id) { return JavaIdentifier(id); };
    case VisualBasic: return [](const std::string& id) { return VbIdentifier(id); };
    default: return [](const std::string& id) { return CppIdentifier(id); };
  }
}

TEST_P(ReservedNames, HoldEveryIdentifierTheWriterEmits) {
  const int32_t language = GetParam();
  auto spelled = Spelling(language);
  std::set<std::string> emitted = Emitted(language);
  ASSERT_GT(emitted.size(), 20u);
  std::string free;
  for (auto& id : emitted)
    if (spelled(id) == id) free += " \"" + id + "\",";
  EXPECT_EQ(free, "");
}

INSTANTIATE_TEST_SUITE_P(Targets, ReservedNames,
                         ::testing::Values(CppProcedural, CppClass, Fortran90, Fortran77, Java, Pascal, VisualBasic),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return info.param == VisualBasic ? std::string("VisualBasic") : TargetName(info);
                         });

// Where nonterminals name the procedures, a grammar whose nonterminals are named like every
// emitted identifier compiles and parses.
class NonterminalsNamedLikeTheParser : public ReservedNames {};

TEST_P(NonterminalsNamedLikeTheParser, Compile) {
  const int32_t language = GetParam();
  if (Skip(language)) GTEST_SKIP() << TargetHarness::MissingCompiler(language);
  std::set<std::string> emitted = Emitted(language);
  // A chain: each nonterminal reads 'b' and calls the next.
  std::string grammar = "Zq = 'a' <" + *emitted.begin() + ">";
  std::string sentence = "a";
  for (auto at = emitted.begin(); at != emitted.end(); ++at) {
    auto next = std::next(at);
    grammar += "\n" + *at + " = 'b'" + (next == emitted.end() ? std::string() : " <" + *next + ">");
    sentence += "b";
  }
  Start(language);
  Grammar(grammar);
  Generate(language, true, true, true);
  std::vector<ParseResult> results;
  if (language == Java) {
    TargetHarness harness{folder};
    ASSERT_TRUE(harness.Compile(language, Base(), Id(language)));
    results = harness.Run({sentence, sentence + "b"});
  } else {
    ASSERT_TRUE(Compile(language));
    results = Run({sentence, sentence + "b"});
  }
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].Ok) << results[0].Error;
  EXPECT_FALSE(results[1].Ok);
}

INSTANTIATE_TEST_SUITE_P(Targets, NonterminalsNamedLikeTheParser,
                         ::testing::Values(CppProcedural, CppClass, Java), TargetName);

}  // namespace
}  // namespace mv::testing
