#include "codegen/code_output.h"

#include <algorithm>
#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "output/output.h"

namespace mv {

// Where the pending line stands in a statement text: inside a literal, or in a comment.
struct CodeOutput::Lexer {
  explicit Lexer(CodeFamily family) : Family(family == CodeFamily::Java ? CodeFamily::CLike : family) {}
  CodeFamily Family;
  char Quote = 0;       // the open literal's quote, 0 outside
  bool Escape = false;  // the previous character was a backslash inside a C literal
  bool Comment = false;

  // Steps over text[i].
  void Step(std::string_view text, size_t i) {
    char ch = text[i];
    if (Comment) return;
    if (Quote) {
      if (Family == CodeFamily::CLike) {
        if (Escape) Escape = false;
        else if (ch == '\\') Escape = true;
        else if (ch == Quote) Quote = 0;
      } else if (ch == Quote) {
        Quote = 0;  // a doubled quote reopens at once
      }
      return;
    }
    switch (Family) {
      case CodeFamily::CLike:
      case CodeFamily::Java:
        if (ch == '"' || ch == '\'') Quote = ch;
        else if (ch == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*'))
          Comment = true;
        break;
      case CodeFamily::Basic:
        if (ch == '"') Quote = ch;
        else if (ch == '\'') Comment = true;
        break;
      case CodeFamily::FreeFortran:
      case CodeFamily::FixedFortran:
        if (ch == '"' || ch == '\'') Quote = ch;
        else if (ch == '!') Comment = true;
        break;
      case CodeFamily::Pascal:
        if (ch == '\'') Quote = ch;
        else if (ch == '/' && i + 1 < text.size() && text[i + 1] == '/') Comment = true;
        break;
    }
  }
};

namespace {

// The form in which the engine writes a control code (two apostrophes, its decimal value and
// two apostrophes). Spelling it so before the line is measured keeps lines within their width.
// The text itself when it holds no such code, else its spelling in `spelt`.
std::string_view Rendered(std::string_view text, std::string& spelt) {
  if (PlainBytes(text) == text.size()) return text;
  spelt.clear();
  AppendSpelt(spelt, text);
  return spelt;
}

// The bytes that Lexer::Step or a piece's end looks at outside literals, in any family.
constexpr std::array<bool, 256> PieceMarks = [] {
  std::array<bool, 256> marks{};
  for (unsigned char ch : std::string_view("\"'/! \t,")) marks[ch] = true;
  return marks;
}();

}  // namespace

// By family, the bytes that may open a comment, and the codes that a line spells (below the
// blank but the tab, and from 127 on, where every spelt code lies). A text that fits the line
// goes out whole whatever literals it holds: only a comment changes how the line goes on.
struct CodeOutput::ByteMarks {
  std::array<bool, 256> Marked{};
  char Opener = 0;
};

namespace {

using ByteMarks = CodeOutput::ByteMarks;

constexpr ByteMarks NotPlainWith(char commentOpener) {
  ByteMarks marks{};
  marks.Opener = commentOpener;
  marks.Marked[static_cast<unsigned char>(commentOpener)] = true;
  for (int k = 0; k < 256; ++k)
    if ((k < 32 && k != '\t') || k >= 127) marks.Marked[size_t(k)] = true;
  return marks;
}
constexpr ByteMarks SlashComments = NotPlainWith('/'), BasicComments = NotPlainWith('\''),
                    FortranComments = NotPlainWith('!');

const ByteMarks& NotPlain(CodeFamily family) {
  switch (family) {
    case CodeFamily::Basic:
      return BasicComments;
    case CodeFamily::FreeFortran:
    case CodeFamily::FixedFortran:
      return FortranComments;
    default:
      return SlashComments;
  }
}

// Whether a text that fits the line goes on as it stands: no comment and no code to spell. One
// look at each byte.
bool PlainCode(std::string_view text, const ByteMarks& notPlain) {
  // Eight bytes at a time while none is below the blank, above 126 or the opener; the bytes of
  // a word that has one (mostly a tab) are looked up one by one. The last word of a text of
  // eight bytes or more ends with the text and may overlap the one before.
  constexpr uint64_t Ones = 0x0101010101010101u, Highs = 0x8080808080808080u;
  const uint64_t openers = Ones * static_cast<unsigned char>(notPlain.Opener);
  const char* p = text.data();
  const size_t n = text.size();
  const auto plainWord = [&](uint64_t w) {
    const uint64_t below = (w - Ones * 32) & ~w & Highs;
    const uint64_t above = ((w + Ones) | w) & Highs;
    const uint64_t x = w ^ openers;
    const uint64_t opener = (x - Ones) & ~x & Highs;
    return (below | above | opener) == 0;
  };
  const auto plainAt = [&](size_t at) {
    uint64_t w;
    std::memcpy(&w, p + at, sizeof w);
    if (plainWord(w)) return true;
    for (size_t k = at; k < at + 8; ++k)
      if (notPlain.Marked[static_cast<unsigned char>(p[k])]) return false;
    return true;
  };
  if (n < 8) {
    // Four to seven bytes (most short statements): the first four and the last four as one word.
    if (n >= 4) {
      uint32_t first, last;
      std::memcpy(&first, p, sizeof first);
      std::memcpy(&last, p + n - 4, sizeof last);
      if (plainWord(first | uint64_t(last) << 32)) return true;
    }
    for (size_t i = 0; i < n; ++i)
      if (notPlain.Marked[static_cast<unsigned char>(p[i])]) return false;
    return true;
  }
#if defined(__SSE2__)
  // Sixteen bytes at a time, each test exact: below the blank but the tab, 127 and above (the
  // signed compare takes both), or the opener. Eight to fifteen bytes are one such test of the
  // first eight and the last eight side by side.
  const __m128i blank = _mm_set1_epi8(32), tab = _mm_set1_epi8('\t'), del = _mm_set1_epi8(127),
                opener = _mm_set1_epi8(notPlain.Opener);
  const auto marked = [&](__m128i v) {
    const __m128i control = _mm_andnot_si128(_mm_cmpeq_epi8(v, tab), _mm_cmplt_epi8(v, blank));
    return _mm_movemask_epi8(_mm_or_si128(control, _mm_or_si128(_mm_cmpeq_epi8(v, del), _mm_cmpeq_epi8(v, opener)))) != 0;
  };
  const auto markedIn = [&](size_t at) { return marked(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at))); };
  if (n >= 16) {
    for (size_t i = 0; i + 16 < n; i += 16)
      if (markedIn(i)) return false;
    return !markedIn(n - 16);
  }
  return !marked(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + n - 8))));
#endif
  for (size_t i = 0; i + 8 < n; i += 8)
    if (!plainAt(i)) return false;
  return plainAt(n - 8);
}

}  // namespace

bool CodeOutput::Plain(std::string_view text) const { return PlainCode(text, Marks); }

bool CodeOutput::OpensComment(std::string_view text) const {
  // A comment begins at the family's sign (after a slash, a second slash or, but in Pascal, a
  // star): a text without one, such as a long expected set, opens none.
  const bool slash = Marks.Opener == '/';
  bool sign = false;
  for (size_t at = text.find(Marks.Opener); at != std::string_view::npos && !sign; at = text.find(Marks.Opener, at + 1))
    sign = !slash || (at + 1 < text.size() && (text[at + 1] == '/' || (text[at + 1] == '*' && Family != CodeFamily::Pascal)));
  if (!sign) return false;
  Lexer lex{Family};
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    // Outside literals only the marks change anything; inside one, only its quote and a
    // backslash (a long expected set is one literal).
    if (lex.Quote ? !lex.Escape && ch != lex.Quote && ch != '\\' : !PieceMarks[static_cast<unsigned char>(ch)])
      continue;
    lex.Step(text, i);
    if (lex.Comment) return true;
  }
  return false;
}

bool CodeOutput::PutFitting(std::string_view lead, std::string_view text) {
  if (PlainCode(text, Marks)) {
    Eng.out.AppendMeasured(lead, text);
    return true;
  }
  return PutMarked(lead, text);
}

bool CodeOutput::PutMarked(std::string_view lead, std::string_view text) {
  // A literal or a comment changes nothing in a text that fits, but a comment's state for what
  // the line takes after it; a code to spell makes the text longer than it looks.
  if (PlainBytes(text) != text.size()) return false;
  Eng.out.AppendMeasured(lead, text);
  if (OpensComment(text)) Eng.out.SetCommentState();
  return true;
}

CodeOutput::CodeOutput(Output& out, CodeFamily family, int32_t width)
    : Eng{out},
      Family(family),
      Room(width - Reserve()),
      SafeLimit(std::min(Room, Output::NarrowestWidth)),
      Marks(NotPlain(family)) {}

void CodeOutput::Comment(std::string_view text) {
  Eng.out.StartOutputLine(Output::CommentLabel);
  AppendRaw(text);
}

void CodeOutput::Statement(int tabs, std::string_view text) {
  // Code with no comment and no code to spell goes on as PlainStatement puts it: mostly where
  // the line before ends, with no line started on its own.
  if (tabs >= 0 && tabs <= int(Tabs.size()) && PlainCode(text, Marks)) {
    FittingStatement(tabs, text);
    return;
  }
  Eng.out.StartOutputLine(0);
  StartedStatement(tabs, text);
}

void CodeOutput::StartedStatement(int tabs, std::string_view text) {
  // Most statements are a few tabs and code that fits the line: one look at the bytes, one
  // measure, and they go on as they stand, in one copy.
  if (tabs >= 0 && tabs <= int(Tabs.size()) && Together(Column() + int64_t(tabs) + int64_t(text.size()))) {
    const std::string_view lead = Tabs.substr(0, size_t(tabs));
    if (PlainCode(text, Marks)) {
      Eng.out.AppendMeasured(lead, text);
      return;
    }
    if (PutMarked(lead, text)) return;
  }
  if (tabs > int(Tabs.size())) Put(std::string(size_t(tabs), '\t'));
  else if (tabs > 0) Put(Tabs.substr(0, size_t(tabs)));
  Append(text);
}

bool CodeOutput::FitsTogether(int64_t end) const { return end <= TogetherLimit(); }

char* CodeOutput::StartFittingLine(size_t size) {
  if (char* const at = Eng.out.NewLineRoom(size, size_t(SafeLimit))) return at;
  return StartLongFittingLine(size);
}

char* CodeOutput::StartLongFittingLine(size_t size) {
  // A line past the least limit that keeps within the line's own goes where the bytes go too.
  const int32_t limit = TogetherLimit();
  if (limit > 0)
    if (char* const at = Eng.out.NewLineRoom(size, size_t(limit))) return at;
  Eng.out.StartOutputLine(0);
  if (!Together(Column() + int64_t(size))) return nullptr;
  return Eng.out.AppendRoom(size);
}

size_t CodeOutput::LongLinesLimit() const { return size_t(std::max(TogetherLimit(), 0)); }

CodeOutput::LinesShape CodeOutput::LinesShape::Of(std::string_view text) {
  LinesShape shape;
  if (text.empty() || text.size() > Output::MostLinesRoom) return shape;
  size_t line = 0;
  for (size_t at = 0;; at += line + 1) {
    const size_t end = std::min(text.find('\n', at), text.size());
    line = end - at;
    if (line == 0) return shape;
    shape.Longest = std::max(shape.Longest, uint32_t(line));
    if (end == text.size()) break;
    if (shape.EndCount == sizeof shape.Ends) return shape;
    if (shape.EndCount == 0) shape.First = uint32_t(line);
    shape.Ends[shape.EndCount++] = text[end - 1];
  }
  // One line is put as well: it ends the line before as PlainStatement would.
  shape.Size = uint32_t(text.size());
  shape.Last = uint32_t(line);
  shape.Usable = true;
  return shape;
}

void CodeOutput::LineByLine(std::string_view text) {
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    const size_t tabs = std::min(line.find_first_not_of('\t'), line.size());
    line.remove_prefix(tabs);
    FittingStatement(int(tabs), line);
    at = end + 1;
  }
}

void CodeOutput::BlankLine() { PlainStatement(0, " "); }

void CodeOutput::AppendRaw(std::string_view text) { Put(Rendered(text, Spelt)); }

void CodeOutput::CommentTail(std::string_view text) {
  Eng.out.SetCommentState();
  AppendRaw(text);
}

void CodeOutput::Flush() { Eng.out.FlushOutputLine(); }

void CodeOutput::BreakStatement() {
  if (Family == CodeFamily::Basic) AppendRaw(" _");
  if (Family == CodeFamily::FreeFortran) AppendRaw(" &");
  Eng.out.FlushOutputLine();
  Eng.out.StartOutputLine(0);
  // Fixed form: the label field of the new line holds the continuation mark in column 6.
  if (Family == CodeFamily::FixedFortran) {
    Eng.out.DropPendingLine();
    AppendRaw("     &");
  }
}

void CodeOutput::SplitLiteral(char quote) {
  const std::string q(1, quote);
  switch (Family) {
    case CodeFamily::Basic:
      AppendRaw(q + " &");
      BreakStatement();
      AppendRaw(q);
      break;
    case CodeFamily::FreeFortran:
      // A character context goes on after "&" at the end and "&" at the start of the next line.
      AppendRaw("&");
      Eng.out.FlushOutputLine();
      Eng.out.StartOutputLine(0);
      AppendRaw("&");
      break;
    case CodeFamily::FixedFortran:
      AppendRaw(q + "//");
      BreakStatement();
      AppendRaw(q);
      break;
    case CodeFamily::Pascal:
    case CodeFamily::Java:
      AppendRaw(q + " +");
      BreakStatement();
      AppendRaw(q);
      break;
    case CodeFamily::CLike:
      AppendRaw(q);
      BreakStatement();
      AppendRaw(q);
      break;
  }
}

int32_t CodeOutput::Reserve() const {
  switch (Family) {
    case CodeFamily::Basic:
      return 2;  // " _"
    case CodeFamily::FreeFortran:
      return 2;  // " &"
    case CodeFamily::FixedFortran:
      return 3;  // "'//" that closes a split literal
    default:
      return 0;
  }
}

void CodeOutput::Append(std::string_view raw) {
  const int32_t together = TogetherLimit();
  int32_t column = Column();
  // Most statements hold no code to spell and fit the line: their pieces would all go out
  // together, so they go out as they stand.
  if (column + int64_t(raw.size()) <= together && PutFitting({}, raw)) return;
  // The spelling is not kept in Spelt: a split literal writes through AppendRaw.
  std::string spelt;
  const std::string_view text = Rendered(raw, spelt);
  const int32_t limit = Room;
  // Fortran statements hold long lists without blanks: a comma ends a piece too.
  const bool fortran = Family == CodeFamily::FreeFortran || Family == CodeFamily::FixedFortran;
  size_t batch = 0;  // where the pieces not yet put begin
  const auto putBatch = [&](size_t upTo) {
    if (upTo > batch) Put(text.substr(batch, upTo - batch));
    batch = upTo;
  };
  // One pass of the lexer: each piece ends after a blank or tab outside literals.
  Lexer lex{Family};
  size_t pos = 0;
  while (pos < text.size()) {
    const Lexer atPiece = lex;
    size_t end = text.size();
    bool comment = false;
    for (size_t i = pos; i < text.size(); ++i) {
      // Outside literals only quotes, comment starts and piece ends change anything; inside one,
      // only its quote and a backslash.
      if (!lex.Quote && !PieceMarks[static_cast<unsigned char>(text[i])]) continue;
      if (lex.Quote && !lex.Escape && text[i] != lex.Quote && text[i] != '\\') {
        // A loop of two compares: find_first_of would search its set once for every byte.
        size_t next = i + 1;
        while (next < text.size() && text[next] != lex.Quote && text[next] != '\\') ++next;
        i = next - 1;
        continue;
      }
      lex.Step(text, i);
      if (lex.Comment) {
        end = i;
        comment = true;
        break;
      }
      const char ch = text[i];
      if (!lex.Quote && (ch == ' ' || ch == '\t' || (fortran && ch == ','))) {
        end = i + 1;
        break;
      }
    }
    if (end > pos) {
      if (column + int32_t(end - pos) <= together) {
        column += int32_t(end - pos);
      } else {
        putBatch(pos);
        AppendPiece(text, pos, end, atPiece, limit);
        batch = end;
        column = Column();
      }
    }
    // A comment ends the code: it is continued as a comment, never as code.
    if (comment) {
      putBatch(end);
      Eng.out.SetCommentState();
      Put(text.substr(end));
      return;
    }
    pos = end;
  }
  putBatch(text.size());
}

void CodeOutput::AppendPiece(std::string_view text, size_t pos, size_t end, Lexer lex, int32_t limit) {
  const int32_t size = int32_t(end - pos);
  // A piece that would fit on a line of its own goes to the next line; a longer one is split
  // where it stands.
  if (Column() + size > limit && Column() > 0 && size <= limit) BreakStatement();
  if (Column() + size <= limit) {
    Put(text.substr(pos, size_t(size)));
    return;
  }
  // Too long for a line of its own: split it inside a literal, never inside a token. A piece
  // outside literals that opens none (a long Fortran test) is only broken at the width, as
  // the line breaks a text put whole.
  const std::string_view piece = text.substr(pos, size_t(size));
  if (lex.Quote == 0 && !std::memchr(piece.data(), '"', piece.size()) && !std::memchr(piece.data(), '\'', piece.size())) {
    Put(piece);
    return;
  }
  const bool cLike = Family == CodeFamily::CLike || Family == CodeFamily::Java;
  // A split needs room for what closes the line.
  const int32_t need = Family == CodeFamily::CLike || Family == CodeFamily::FreeFortran ? 1 : 3;
  // Characters that the line takes as they come are put as one run: each alone would only be
  // appended, so the line is the same, without a call per character of a long expected set.
  const int64_t room = std::min<int64_t>(Output::LineCapacity - 1, Eng.out.LineWidth());
  size_t run = pos;
  int64_t column = Column();  // as if the run were put
  const auto putRun = [&](size_t upTo) {
    if (upTo > run) Put(text.substr(run, upTo - run));
    run = upTo;
  };
  for (size_t i = pos; i < end; ++i) {
    const bool inLiteral = lex.Quote != 0 && !lex.Escape && (!cLike || lex.Quote == '"');
    if (inLiteral && column + need >= limit && text[i] != lex.Quote) {
      putRun(i);
      SplitLiteral(lex.Quote);
      column = Column();
    }
    if (column + 1 <= room) {
      ++column;
    } else {
      putRun(i);
      Put(text.substr(i, 1));
      run = i + 1;
      column = Column();
    }
    lex.Step(text, i);
  }
  putRun(end);
}

}  // namespace mv
