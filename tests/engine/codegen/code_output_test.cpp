#include <cstring>
#include <optional>
#include <string>

#include "codegen/code_output.h"
#include "output/output.h"
#include "engine/support/grammar_fixture.h"

namespace mv::testing {
namespace {

class CodeOutputTest : public EngineFixture {
protected:
  // The pending line after a statement of `text`, and whether it went into the comment state.
  std::pair<std::string, bool> StatementLine(int32_t language, CodeFamily family, int32_t width,
                                             const std::string& text) {
    Start(language);
    eng->store.CollisionReportFlag = false;
    CodeOutput code(out(), family, width);
    code.Statement(1, text);
    return {out().PendingLine(), out().CommentState};
  }
  // The generated source that `write` puts through a CodeOutput of the family, in a new run.
  template <class Write>
  std::string SourceOf(int32_t language, CodeFamily family, int32_t width, Write&& write) {
    Start(language);
    eng->store.CollisionReportFlag = false;
    EXPECT_TRUE(out().SourceUnit.Open("source.txt"));
    {
      CodeOutput code(out(), family, width);
      write(code);
      code.Flush();
    }
    out().SourceUnit.Close();
    return ReadFile("source.txt");
  }
  static std::string Run(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(char('a' + i % 26));
    return s;
  }
};

// A statement that fits the line goes out as it stands; a comment in it, outside its literals,
// turns the rest of the line into a comment, wherever the comment mark stands.
TEST_F(CodeOutputTest, FittingStatementKeepsItsTextAndFindsItsComment) {
  struct Case {
    int32_t language;
    CodeFamily family;
    int32_t width;
    std::string text;
    std::string written;  // after the tab
    bool comment;
  };
  const Case cases[] = {
      {CppProcedural, CodeFamily::CLike, 1000, "x = 1;                    // note", "", true},
      {CppProcedural, CodeFamily::CLike, 1000, "s = \"a//b\" + c;", "", false},
      {CppProcedural, CodeFamily::CLike, 1000, "a = b / c + d / e;", "", false},
      {Java, CodeFamily::Java, 1000, "call(x); /* note */", "", true},
      {Pascal, CodeFamily::Pascal, 1000, "s := 'a//b';  // note", "", true},
      {VisualBasic, CodeFamily::Basic, 1000, "x = 1 ' note", "", true},
      {VisualBasic, CodeFamily::Basic, 1000, "s = \"it's\" & t", "", false},
      {Fortran90, CodeFamily::FreeFortran, 129, "X = 1 ! note", "", true},
      {Fortran90, CodeFamily::FreeFortran, 129, "S = 'a!b' // T", "", false},
      // Codes the line spells, and tabs, past the first eight bytes.
      {CppProcedural, CodeFamily::CLike, 1000, "abcdefghi\x01jk;", "abcdefghi''1''jk;", false},
      {CppProcedural, CodeFamily::CLike, 1000, "abcdefghijk\x7Fm;", "abcdefghijk''127''m;", false},
      {CppProcedural, CodeFamily::CLike, 1000, "abcdefghijkl\x92;", "abcdefghijkl''146'';", false},
      {CppProcedural, CodeFamily::CLike, 1000, "abcdefghij\tk;\xC8", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto [line, comment] = StatementLine(c.language, c.family, c.width, c.text);
    EXPECT_EQ(line, "\t" + (c.written.empty() ? c.text : c.written));
    EXPECT_EQ(comment, c.comment);
  }
}

TEST_F(CodeOutputTest, CommentMarkIsFoundAtEveryPlace) {
  for (size_t at = 0; at <= 40; ++at) {
    SCOPED_TRACE(at);
    const std::string code = Run(at);
    EXPECT_TRUE(StatementLine(CppProcedural, CodeFamily::CLike, 1000, code + "// c").second);
    EXPECT_TRUE(StatementLine(VisualBasic, CodeFamily::Basic, 1000, code + "' c").second);
    EXPECT_TRUE(StatementLine(Fortran90, CodeFamily::FreeFortran, 129, code + "! c").second);
    EXPECT_FALSE(StatementLine(CppProcedural, CodeFamily::CLike, 1000, code + "\"//\"").second);
  }
}

// A fitting statement that holds a code the line spells is written with the code spelt, wherever
// it stands and whatever the code; the other codes go out as they are.
TEST_F(CodeOutputTest, CodeToSpellIsFoundAtEveryPlace) {
  for (size_t length : {1, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 31, 32, 40})
    for (size_t at = 0; at < length; ++at)
      for (int k = 0; k < 256; ++k) {
        if (k == '"' || k == '\'' || k == '/') continue;  // a literal or a comment would begin
        std::string text = Run(length);
        text[at] = char(k);
        std::string written = "\t";
        AppendSpelt(written, text);
        const auto [line, comment] = StatementLine(CppProcedural, CodeFamily::CLike, 1000, text);
        ASSERT_EQ(line, written) << length << ' ' << at << ' ' << k;
        ASSERT_FALSE(comment);
      }
}

// A fixed text is written as the same statement would be: whole where it fits the line, broken
// where it does not, after any number of tabs; no line passes the target's width.
TEST_F(CodeOutputTest, FixedTextIsWrittenAsItsStatement) {
  static constexpr CodeOutput::FixedCode Short = "CALL ABCDEFGH(IJKLMNOP, QRSTUVWX, YZABCDEF, GHIJKLMN, OPQRSTU)";
  static constexpr CodeOutput::FixedCode Long =
      "CALL ABCDEFGH(IJKLMNOP, QRSTUVWX, YZABCDEF, GHIJKLMN, OPQRSTUV, WXYZABCD, EFGHIJKL, MNOPQRST, "
      "UVWXYZAB, CDEFGHIJ, KLMN)";
  struct Case {
    int32_t language;
    CodeFamily family;
    int32_t width;
    size_t longest;  // line
  };
  const Case cases[] = {
      {Fortran77, CodeFamily::FixedFortran, 75, 72},
      {Fortran90, CodeFamily::FreeFortran, 129, 129},
      {CppProcedural, CodeFamily::CLike, 1000, 1000},
  };
  for (const Case& c : cases) {
    for (int tabs = 0; tabs <= 10; ++tabs) {
      for (const CodeOutput::FixedCode& text : {Short, Long}) {
        SCOPED_TRACE(std::to_string(c.language) + " " + std::to_string(tabs) + " " + std::string(text.Text));
        const auto written = [&](bool fixed) {
          Start(c.language);
          eng->store.CollisionReportFlag = false;
          EXPECT_TRUE(out().SourceUnit.Open("fixed.txt"));
          CodeOutput code(out(), c.family, c.width);
          code.Fixed(1, "X = 1");
          if (fixed) code.Fixed(tabs, text);
          else code.Statement(tabs, text.Text);
          code.Flush();
          out().SourceUnit.Close();
          return ReadFile("fixed.txt");
        };
        const std::string source = written(true);
        EXPECT_EQ(source, written(false));
        for (size_t begin = 0, end; (end = source.find('\n', begin)) != std::string::npos; begin = end + 1)
          EXPECT_LE(end - begin, c.longest);
      }
    }
  }
}

// Fixed lines put together come out as their statements put one by one: after a pending line
// and after none, under each kind of guard (one of a byte that ends a line before the last),
// across the file's blocks, and with the label field of fixed-form Fortran.
TEST_F(CodeOutputTest, FixedLinesAreWrittenAsTheirStatements) {
  static constexpr CodeOutput::FixedLines Lines = "\t\t\treturn;\n\t\t}\n\t\tnext();";
  struct Case {
    int32_t language;
    CodeFamily family;
    int32_t width;
    bool guarded;
    std::optional<char> last, byte;
  };
  const Case cases[] = {
      {CppProcedural, CodeFamily::CLike, 1000, false, {}, {}},
      {CppProcedural, CodeFamily::CLike, 1000, true, '}', {}},
      {CppProcedural, CodeFamily::CLike, 1000, true, ';', {}},
      {CppProcedural, CodeFamily::CLike, 1000, true, {}, {}},
      {Java, CodeFamily::Java, 1000, true, {}, '}'},
      {Fortran77, CodeFamily::FixedFortran, 75, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + (c.last ? " last " + std::string(1, *c.last) : "") +
                 (c.byte ? " byte " + std::string(1, *c.byte) : ""));
    const auto written = [&](bool together) {
      const std::string source = SourceOf(c.language, c.family, c.width, [&](CodeOutput& code) {
        if (c.guarded) {
          out().SourceLineFix = [](std::string_view line, std::string& fixed) {
            fixed = "fixed " + std::string(line);
            return true;
          };
          out().SourceLineFixLast = c.last;
          out().SourceLineFixByte = c.byte;
        }
        for (int i = 0; i < 40000; ++i) {
          if (i % 5 == 0) code.Flush();
          if (i % 7 != 0) code.Fixed(1, "x = 1");
          if (together) {
            code.Lines(Lines);
          } else {
            code.Fixed(3, "return;");
            code.Fixed(2, "}");
            code.Fixed(2, "next();");
          }
        }
      });
      out().SourceLineFix = nullptr;
      out().SourceLineFixLast.reset();
      out().SourceLineFixByte.reset();
      return source;
    };
    const std::string source = written(true);
    EXPECT_GT(source.size(), size_t(1) << 20);
    EXPECT_TRUE(source == written(false));
    EXPECT_EQ(source.find("fixed \t\t}") != std::string::npos, c.guarded && c.last != ';');
  }
}

// Lines composed at run time and put together come out as their statements put one by one, or
// are refused with nothing done: after a pending line and after a flushed one, under guards of a
// line's last byte, at lengths about the narrowest width and the targets' own, and never in
// fixed-form Fortran.
TEST_F(CodeOutputTest, RunTimeLinesAreWrittenAsTheirStatements) {
  struct Case {
    int32_t language;
    CodeFamily family;
    int32_t width;
    std::optional<char> last;
  };
  const Case cases[] = {
      {CppProcedural, CodeFamily::CLike, 1000, {}},
      {CppProcedural, CodeFamily::CLike, 1000, ';'},
      {CppProcedural, CodeFamily::CLike, 1000, '\\'},
      {Fortran90, CodeFamily::FreeFortran, 129, {}},
      {VisualBasic, CodeFamily::Basic, 1000, {}},
      {Fortran77, CodeFamily::FixedFortran, 75, {}},
  };
  for (const Case& c : cases)
    for (size_t length : {1, 60, 69, 70, 71, 72, 73, 90, 125, 126, 127, 128, 200}) {
      SCOPED_TRACE(std::to_string(c.language) + " " + std::to_string(length) + (c.last ? " last " + std::string(1, *c.last) : ""));
      const std::string text = "\t\tif(ll1 != 7)\n\t\t{\n\t\t\t" + Run(length) + ";\n\t\t}";
      const CodeOutput::LinesShape shape = CodeOutput::LinesShape::Of(text);
      ASSERT_EQ(shape.Usable, text.size() <= Output::MostLinesRoom);
      size_t together = 0;
      const auto written = [&](bool atOnce) {
        return SourceOf(c.language, c.family, c.width, [&](CodeOutput& code) {
          out().SourceLineFix = [](std::string_view line, std::string& fixed) {
            fixed = "fixed " + std::string(line);
            return true;
          };
          out().SourceLineFixLast = c.last;
          if (!c.last) out().SourceLineFix = nullptr;
          for (int i = 0; i < 200; ++i) {
            if (i % 3 == 0) code.Flush();
            if (i % 5 != 0) code.Fixed(1, "x = 1");
            if (atOnce && code.PutLines(text.data(), shape)) {
              ++together;
              continue;
            }
            for (size_t at = 0; at <= text.size();) {
              const size_t end = std::min(text.find('\n', at), text.size());
              const std::string_view line = std::string_view(text).substr(at, end - at);
              const size_t tabs = line.find_first_not_of('\t');
              code.PlainStatement(int(tabs), line.substr(tabs));
              at = end + 1;
            }
          }
          out().SourceLineFix = nullptr;
          out().SourceLineFixLast.reset();
        });
      };
      EXPECT_EQ(written(true), written(false));
      // Put at once wherever the lines fit and no guard may change one of them.
      const bool fits = shape.Usable && c.family != CodeFamily::FixedFortran && c.last != ';' &&
                        length + 4 <= size_t(c.family == CodeFamily::CLike ? 1000 : c.width - 2);
      EXPECT_EQ(together > 0, fits);
    }
}

// A plain statement with room for more bytes past it gives the room only where the statement and
// an append of those bytes would put the same line; else the statement goes on as it would
// alone. At lengths about the narrowest width and the targets' own, where a line that fits is
// put where the file's bytes go.
TEST_F(CodeOutputTest, StatementRoomIsGivenOnlyWhereTheLineTakesTheRest) {
  struct Case {
    int32_t language;
    CodeFamily family;
    int32_t width;
  };
  const Case cases[] = {
      {CppProcedural, CodeFamily::CLike, 1000},
      {Fortran90, CodeFamily::FreeFortran, 129},
      {Fortran77, CodeFamily::FixedFortran, 75},
      {VisualBasic, CodeFamily::Basic, 1000},
  };
  for (const Case& c : cases)
    for (size_t length : {1, 40, 60, 66, 68, 70, 71, 72, 73, 90, 120, 126, 127, 128, 130, 990, 1000})
      for (size_t more : {1, 5, 20}) {
        SCOPED_TRACE(std::to_string(c.language) + " " + std::to_string(length) + " " + std::to_string(more));
        const std::string text = Run(length), rest = Run(more);
        const auto written = [&](bool room) {
          return SourceOf(c.language, c.family, c.width, [&](CodeOutput& code) {
            // The first line goes through the file, which then lends its room to the next.
            code.Fixed(1, "x = 1");
            code.Fixed(1, "x = 2");
            if (!room) {
              code.Statement(2, text);
              code.AppendRaw(rest);
            } else if (char* const at = code.PlainStatementRoom(2, text, rest.size())) {
              std::memcpy(at, rest.data(), rest.size());
            } else {
              code.AppendRaw(rest);
            }
            code.Fixed(1, "x = 3");
          });
        };
        EXPECT_EQ(written(true), written(false));
      }
}

}  // namespace
}  // namespace mv::testing
