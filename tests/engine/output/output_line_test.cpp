#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/support/grammar_fixture.h"
#include "output/output.h"

namespace mv::testing {
namespace {

class OutputLineTest : public EngineFixture {
protected:
  // Output lines go to the generated-source file.
  void ToSource(int32_t language) {
    Start(language);
    eng->store.CollisionReportFlag = false;
    ASSERT_TRUE(out().SourceUnit.Open("source.txt"));
  }
  std::string Source() {
    out().FlushOutputLine();
    out().SourceUnit.Close();
    return ReadFile("source.txt");
  }
  // Output lines go to a result file as listing lines.
  void ToListing(int32_t language) {
    Start(language);
    ASSERT_TRUE(out().ResultUnit.Open("listing.txt"));
  }
  std::string Listing() {
    out().FlushOutputLine();
    out().ResultUnit.Close();
    return ReadFile("listing.txt");
  }
  // A source guard that changes every line it is asked for.
  static bool MarkFixed(std::string_view line, std::string& fixed) {
    fixed = "fixed " + std::string(line);
    return true;
  }
  // A source guard that changes only a line holding a backslash and "u": most lines that hold
  // its byte it leaves.
  static bool MarkBackslashU(std::string_view line, std::string& fixed) {
    if (line.find("\\u") == std::string_view::npos) return false;
    fixed = "fixed " + std::string(line);
    return true;
  }
  // Puts the i-th line of a long mix: some lines dropped (false), plain writes while a line is
  // pending (added to `expected`), and lines too long for the room left in a block (a tail
  // added to `line`).
  bool PutMixedLine(size_t i, std::string& line, std::string& expected) {
    out().StartOutputLine(0);
    out().WriteText(line);
    if (i % 13 == 0) {
      out().DropPendingLine();
      return false;
    }
    if (i % 500 == 0) {
      const std::string plain = Run(30000 + i % 7, 'A');
      out().SourceUnit.Write(plain);
      expected += plain;
    }
    if (i % 300 == 0) {
      const std::string tail = Run(40000 + i % 3, 'K');
      out().AppendMeasured(tail);
      line += tail;
    }
    return true;
  }
  static std::string Run(size_t n, char from = 'a') {
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(char(from + i % 26));
    return s;
  }
};

TEST_F(OutputLineTest, StatementLinesBreakAtEachTargetsWidth) {
  struct Case {
    int32_t language;
    int32_t label;
    size_t length;
    std::vector<std::pair<std::string, size_t>> lines;  // prefix, then that many codes
    std::vector<std::string> endings;
  };
  const Case cases[] = {
      {VisualBasic, 0, 2500, {{"", 1000}, {"", 1000}, {"", 500}}, {" _", " _", ""}},
      {Fortran90, 0, 200, {{"", 129}, {"", 71}}, {"&", ""}},
      {Fortran77, 0, 150, {{"      ", 66}, {"     &", 66}, {"     &", 18}}, {"", "", ""}},
      {CppProcedural, 0, 1500, {{"", 1000}, {"", 500}}, {"", ""}},
      {Pascal, 0, 1000, {{"", 1000}}, {""}},
      {Java, 7, 1200, {{"7     ", 994}, {"", 206}}, {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    ToSource(c.language);
    std::string text = Run(c.length);
    out().StartOutputLine(c.label);
    out().WriteText(text);
    std::string expected;
    size_t at = 0;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      expected += c.lines[i].first + text.substr(at, c.lines[i].second) + c.endings[i] + "\n";
      at += c.lines[i].second;
    }
    EXPECT_EQ(Source(), expected);
  }
}

TEST_F(OutputLineTest, Fortran77LabelFieldIsSixColumns) {
  const std::pair<int32_t, std::string> cases[] = {
      {120, "120   "}, {99999, "99999 "}, {100000, "      "}, {-5, "      "}, {0, "      "}};
  for (const auto& [label, field] : cases) {
    ToSource(Fortran77);
    out().StartOutputLine(label);
    out().WriteText("CONTINUE");
    EXPECT_EQ(Source(), field + "CONTINUE\n") << label;
  }
}

TEST_F(OutputLineTest, CommentLinesContinueWithTheTargetsMarker) {
  const std::tuple<int32_t, std::string, std::string, size_t> cases[] = {
      {CppClass, "// ", "//", 1000}, {VisualBasic, "'  ", "' ", 1000},
      {Fortran77, "!  ", "! ", 72}, {Fortran90, "!  ", "! ", 129}};
  for (const auto& [language, start, continuation, width] : cases) {
    SCOPED_TRACE(language);
    ToSource(language);
    std::string text = Run(width + 10);
    out().StartOutputLine(Output::CommentLabel);
    out().WriteText(text);
    size_t first = width - start.size();
    EXPECT_EQ(Source(), start + text.substr(0, first) + "\n" + continuation +
                            text.substr(first) + "\n");
  }
}

TEST_F(OutputLineTest, StatementPutIntoCommentStateContinuesAsComment) {
  ToSource(VisualBasic);
  out().StartOutputLine(0);
  out().WriteText(Run(990));
  out().SetCommentState();
  out().WriteText(Run(30, 'A'));
  EXPECT_EQ(Source(), Run(990) + Run(10, 'A') + "\n' " + Run(30, 'A').substr(10) + "\n");
}

TEST_F(OutputLineTest, EmptyStartWritesNoLineButPrefixesDo) {
  ToSource(CppProcedural);
  out().StartOutputLine(0);
  out().StartOutputLine(0);
  out().WriteText("x;");
  out().StartOutputLine(Output::CommentLabel);
  out().StartOutputLine(12);
  out().StartOutputLine(0);
  EXPECT_EQ(Source(), "x;\n// \n12    \n");
}

// The source guard is asked for every line that holds its byte, wherever the byte stands and
// however long the line is, and for no other line.
TEST_F(OutputLineTest, TheSourceGuardSeesItsByteAtEveryPlace) {
  ToSource(Java);
  out().SourceLineFix = &MarkFixed;
  out().SourceLineFixByte = '\\';
  std::string expected;
  for (size_t length = 1; length <= 40; ++length) {
    const std::string plain = Run(length);
    out().StartOutputLine(0);
    out().WriteText(plain);
    expected += plain + "\n";
    for (size_t at = 0; at < length; ++at) {
      std::string line = plain;
      line[at] = '\\';
      out().StartOutputLine(0);
      out().WriteText(line);
      expected += "fixed " + line + "\n";
    }
  }
  const std::string written = Source();
  out().SourceLineFix = nullptr;
  out().SourceLineFixByte.reset();
  EXPECT_EQ(written, expected);
}

// Lines of every short length, and some long ones, come out whole across the file's blocks
// (the first block holds a mebibyte).
TEST_F(OutputLineTest, LinesOfEveryLengthComeOutWholeAcrossBlocks) {
  ToSource(CppProcedural);
  std::string expected;
  for (size_t i = 0; expected.size() < (size_t(3) << 20);) {
    for (size_t length = 1; length <= 100; ++length, ++i) {
      const std::string line = Run(i % 7 == 0 ? length * 9 : length, char('A' + i % 13));
      out().StartOutputLine(0);
      out().WriteText(line);
      expected += line + "\n";
    }
  }
  EXPECT_EQ(Source(), expected);
}

// A line is composed where the file's bytes go. Among lines that are ended there: lines the
// guard changes, dropped lines, plain writes while a line is pending, and lines too long for
// the room left in a block; each comes out once, in order, across several blocks.
TEST_F(OutputLineTest, LinesComposedInTheFilesBlockComeOutOnceInOrder) {
  ToSource(CppProcedural);
  out().SourceLineFix = &MarkFixed;
  out().SourceLineFixLast = '\\';
  std::string expected;
  for (size_t i = 0; expected.size() < (size_t(7) << 19); ++i) {
    std::string line = Run(1 + i % 70, char('a' + i % 5));
    if (i % 11 == 0) line += '\\';
    if (!PutMixedLine(i, line, expected)) continue;
    expected += (line.back() == '\\' ? "fixed " + line : line) + "\n";
  }
  const std::string written = Source();
  out().SourceLineFix = nullptr;
  out().SourceLineFixLast.reset();
  EXPECT_EQ(written.size(), expected.size());
  EXPECT_TRUE(written == expected);
}

// Lines started with room where the file's bytes go (as a generator's fitting statements are),
// among lines started the usual way, across blocks: each kind of guard changes the lines it
// must, whichever way a line was ended.
TEST_F(OutputLineTest, EachGuardSeesItsLinesWhenLinesStartInRoom) {
  struct Case {
    const char* kind;
    std::optional<char> last, byte;
  };
  for (const Case& c : {Case{"every line", {}, {}}, Case{"last byte", '\\', {}}, Case{"any byte", {}, '\\'}}) {
    SCOPED_TRACE(c.kind);
    ToSource(CppProcedural);
    out().SourceLineFix = &MarkFixed;
    out().SourceLineFixLast = c.last;
    out().SourceLineFixByte = c.byte;
    std::string expected;
    size_t inRoom = 0;
    for (size_t i = 0; expected.size() < (size_t(3) << 19); ++i) {
      std::string line = Run(1 + i % 60, char('a' + i % 5));
      if (i % 7 == 0) line += '\\';
      else if (i % 5 == 0) line.insert(line.size() / 2, "\\");
      char* const at = i % 3 == 0 ? nullptr : out().NewLineRoom(line.size(), Output::NarrowestWidth);
      if (at) {
        std::memcpy(at, line.data(), line.size());
        ++inRoom;
      } else {
        out().StartOutputLine(0);
        out().WriteText(line);
      }
      const bool fixed = c.last ? line.back() == *c.last : !c.byte || line.find(*c.byte) != std::string::npos;
      expected += (fixed ? "fixed " + line : line) + "\n";
    }
    const std::string written = Source();
    out().SourceLineFix = nullptr;
    out().SourceLineFixLast.reset();
    out().SourceLineFixByte.reset();
    // Where the guard can be asked later, most lines start in room.
    if (c.last || c.byte) {
      EXPECT_GT(inRoom, size_t(10000));
    }
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
  }
}

// A guard of a byte anywhere in a line looks at the lines composed in the file's block when it
// takes them back. Across blocks, among plain writes, dropped lines, lines too long for the
// room, and spans where the guard is off, each line comes out once, in order, changed only
// where it holds the byte, the guard changes it, and the guard was on when it was written.
TEST_F(OutputLineTest, AByteGuardChangesOnlyItsLinesAcrossBlocks) {
  ToSource(Java);
  const auto guard = [&](bool on) {
    out().SourceLineFix = on ? &MarkBackslashU : nullptr;
    if (on) out().SourceLineFixByte = '\\';
    else out().SourceLineFixByte.reset();
  };
  guard(true);
  bool on = true;
  std::string expected;
  for (size_t i = 0; expected.size() < (size_t(7) << 19); ++i) {
    if (i % 20000 == 250) {
      out().FlushOutputLine();
      guard(on = !on);
    }
    std::string line = Run(1 + i % 70, char('a' + i % 5));
    if (i % 7 == 0) line.insert(line.size() / 2, "\\");
    if (i % 17 == 0) line.insert(line.size() / 3, "\\u");
    if (!PutMixedLine(i, line, expected)) continue;
    expected += (on && line.find("\\u") != std::string::npos ? "fixed " + line : line) + "\n";
  }
  const std::string written = Source();
  guard(false);
  EXPECT_EQ(written.size(), expected.size());
  EXPECT_TRUE(written == expected);
}

// The file's block map sees every byte once, lines and plain writes alike, across full blocks
// and in the last one: a map that swaps two letters undoes a second pass and shows a missed one.
TEST_F(OutputLineTest, TheBlockMapSeesEveryByteOnce) {
  ToSource(Fortran90);
  out().SourceUnit.BlockMap = [](char* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
      if (p[i] == 'a' || p[i] == 'b') p[i] ^= 'a' ^ 'b';
  };
  std::string expected;
  for (size_t i = 0; expected.size() < (size_t(5) << 19); ++i) {
    const std::string line = Run(1 + i % 90, char('a' + i % 3));
    out().StartOutputLine(0);
    out().WriteText(line);
    expected += line + "\n";
    if (i % 1000 == 0) {
      out().FlushOutputLine();
      const std::string plain = Run(70000 + i % 5);
      out().SourceUnit.Write(plain);
      expected += plain;
    }
  }
  const std::string written = Source();
  out().SourceUnit.BlockMap = nullptr;
  for (char& c : expected)
    if (c == 'a' || c == 'b') c ^= 'a' ^ 'b';
  EXPECT_EQ(written, expected);
}

// A number goes onto a line as std::to_string writes it, after what the line holds.
TEST(AppendDecimalTest, WritesTheDecimalFormAfterTheBytesThere) {
  for (const int64_t value : {int64_t(0), int64_t(7), int64_t(10), int64_t(99), int64_t(100), int64_t(305),
                              int64_t(999), int64_t(1000), int64_t(-1), INT64_MIN, INT64_MAX}) {
    SCOPED_TRACE(value);
    LineBytes line;
    line.append("x=");
    AppendDecimal(line, value);
    std::string text = "x=";
    AppendDecimal(text, value);
    EXPECT_EQ(std::string_view(line), "x=" + std::to_string(value));
    EXPECT_EQ(text, "x=" + std::to_string(value));
  }
}

// A new run starts with an empty line, whatever a stopped run left pending.
TEST_F(OutputLineTest, NewRunDropsThePendingLine) {
  ToSource(CppProcedural);
  out().StartOutputLine(0);
  out().WriteText("stale");
  out().SourceUnit.Abandon();
  ToSource(CppProcedural);
  out().StartOutputLine(0);
  out().WriteText("x;");
  EXPECT_EQ(Source(), "x;\n");
}

TEST_F(OutputLineTest, ControlCodesAreWrittenEscaped) {
  ToSource(CppProcedural);
  const int32_t codes[] = {'a', 13, 0, 9, 127, 145, 148, 149, 256, 512 + 'b', 255, 31, 32};
  out().StartOutputLine(0);
  out().AppendLineCodes(codes, int32_t(std::size(codes)));
  std::string expected = "a''13''''0''\t''127''''145''''148''";
  expected += char(149);
  expected += '\0';
  expected += "b";
  expected += char(255);
  expected += "''31'' \n";
  EXPECT_EQ(Source(), expected);
}

// The byte scan that looks at several bytes at a time finds the first escaped byte wherever it
// stands (in a whole block of bytes or in the last, which may overlap the one before), whatever
// the byte, and bytes are written as the same codes would be.
TEST_F(OutputLineTest, BytesAreEscapedAsTheirCodesAtEveryPlace) {
  for (size_t length = 0; length <= 40; ++length)
    for (size_t at = 0; at <= length; ++at)
      for (int k = 0; k < 256; ++k) {
        std::string text(length, 'x');
        if (at < length) text[at] = char(k);
        const bool escaped = at < length && IsEscaped(k, false);
        ASSERT_EQ(PlainBytes(text), escaped ? at : length) << length << ' ' << at << ' ' << k;
      }
  // Among tabs, which are not escaped, the first of two escaped bytes is found.
  for (size_t length = 2; length <= 40; ++length)
    for (size_t at = 0; at + 1 < length; ++at) {
      std::string text(length, '\t');
      text[at] = '\x01';
      text[length - 1] = '\x7F';
      ASSERT_EQ(PlainBytes(text), at) << length << ' ' << at;
    }
  std::string bytes;
  std::vector<int32_t> codes;
  for (int k = 255; k >= 0; --k) {
    bytes += char(k);
    bytes += "ab";
    codes.insert(codes.end(), {k, 'a', 'b'});
  }
  ToSource(CppProcedural);
  out().StartOutputLine(0);
  out().AppendLineCodes(codes.data(), int32_t(codes.size()));
  const std::string fromCodes = Source();
  ToSource(CppProcedural);
  out().StartOutputLine(0);
  out().WriteText(bytes);
  EXPECT_EQ(Source(), fromCodes);
}

TEST_F(OutputLineTest, LineOfEscapesIsWrittenWhole) {
  ToListing(CppProcedural);
  std::vector<int32_t> codes(1000, 1);
  out().StartOutputLine(0);
  out().AppendLineCodes(codes.data(), int32_t(codes.size()));
  std::string escaped;
  for (int i = 0; i < 1000; ++i) escaped += "''1''";
  EXPECT_EQ(Listing(), Numbered(1, escaped));
}

TEST_F(OutputLineTest, ListingLinesAreNumberedAndContinuedUnnumbered) {
  ToListing(VisualBasic);
  std::string text = Run(1200);
  out().StartOutputLine(0);
  out().WriteText(text);
  out().StartOutputLine(0);
  out().WriteText("next");
  EXPECT_EQ(Listing(), Numbered(1, text.substr(0, 1000)) + "        " + text.substr(1000) +
                           "\n" + Numbered(2, "next"));
}

TEST_F(OutputLineTest, NegativeLineNumberWritesOneLineUnnumbered) {
  ToListing(CppProcedural);
  out().StartOutputLine(0);
  out().WriteText("one");
  out().FlushOutputLine();
  out().ListingLineNumber = -out().ListingLineNumber;
  out().WriteText("plain");
  out().FlushOutputLine();
  out().WriteText("two");
  out().FlushOutputLine();
  out().StartListing(" a title that is never written");
  out().WriteText("restart");
  EXPECT_EQ(Listing(), Numbered(1, "one") + "      plain\n" + Numbered(2, "two") +
                           Numbered(1, "restart"));
}

TEST_F(OutputLineTest, GrammarFileModeWritesBareLinesWithTabsEscaped) {
  ToListing(CppProcedural);
  out().GrammarFileMode = true;
  out().StartOutputLine(0);
  out().WriteText("<A>::=\tb");
  out().FlushOutputLine();
  out().GrammarFileMode = false;
  out().WriteText("\tc");
  EXPECT_EQ(Listing(), "<A>::=''9''b\n" + Numbered(1, "\tc"));
}

TEST_F(OutputLineTest, NumbersAndTexts) {
  const std::pair<int32_t, std::string> digits[] = {
      {0, "0"}, {7, "7"}, {-1, "-1"}, {10, "10"}, {999999999, "999999999"},
      {1000000000, "1000000000"}, {INT_MAX, "2147483647"}, {-1000000000, "-1000000000"},
      {INT_MIN, "-2147483648"}};
  for (const auto& [value, text] : digits) {
    int32_t codes[Output::MaxDigitCodes];
    int32_t count = -1;
    Output::IntToDigitCodes(value, codes, count);
    EXPECT_EQ(std::string(codes, codes + count), text) << value;
  }
  EXPECT_EQ(Output::IntToText(-45), "-45       ");
  EXPECT_EQ(Output::IntToText(INT_MIN), "-2147483648");
  EXPECT_EQ(Output::LowerCaseText("AbZ9_\xC0"), "abz9_\xC0");
  EXPECT_EQ(Output::CharCode(256), 256);
  EXPECT_EQ(Output::CharCode(257), 1);
  EXPECT_EQ(Output::CharCode(-1), 255);

  ToSource(CppProcedural);
  const int32_t values[] = {3, 10, 2, -4};
  out().StartOutputLine(0);
  out().WriteIntList(values, 3);
  out().WriteIntList(values + 3, 1);
  out().WriteIntList(values, 0);
  out().WriteText("abc", 2);
  out().WriteText("abc", -1);
  EXPECT_EQ(Source(), "3,10,2-4ab\n");
}

TEST_F(OutputLineTest, NameChainIsWrittenFromFirstToLast) {
  Rule("Start", {{"x"}});
  ToSource(CppProcedural);
  Rule("Start", {{"x"}});
  Chain name{eng->mem.IVLR(NonterminalPool, Grammar().First, NtmNameFirst),
             eng->mem.IVLR(NonterminalPool, Grammar().First, NtmNameLast)};
  int32_t second = eng->mem.IVLR(NameCharPool, name.First, CharNext);
  out().StartOutputLine(0);
  out().WriteNameChain(NameCharPool, name.First, name.Last, CharNext, CharField::CharCode);
  out().WriteText("|");
  out().WriteNameChain(NameCharPool, second, second, CharNext, CharField::CharCode);
  out().WriteText("|");
  out().WriteNameChain(NameCharPool, 0, name.Last, CharNext, CharField::CharCode);
  out().WriteNameChain(NameCharPool, name.First, 0, CharNext, CharField::CharCode);
  EXPECT_EQ(Source(), "Start|t|\n");
}

}  // namespace
}  // namespace mv::testing
