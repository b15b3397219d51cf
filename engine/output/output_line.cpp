// The pending output line: composing, breaking at the target's width, and writing it either to
// the generated source or, numbered, to the current result file.
#include "output/output.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "store/chain_walk.h"
#include "store/grammar_store.h"
#include "store/run_settings.h"

namespace mv {

namespace {

enum class BreakForm { WriteThenMark, MarkThenWrite, WriteOnly };

struct TargetForm {
  int32_t Width;
  const char* CommentStart;
  const char* CommentContinuation;
  BreakForm Break;
  const char* BreakMark;  // appended to the full line, or opening the next one
};

const TargetForm Fortran77Form{72, "!  ", "! ", BreakForm::WriteThenMark, "     &"};
const TargetForm Fortran90Form{129, "!  ", "! ", BreakForm::MarkThenWrite, "&"};
const TargetForm VisualBasicForm{1000, "'  ", "' ", BreakForm::MarkThenWrite, " _"};
const TargetForm SlashCommentForm{1000, "// ", "//", BreakForm::WriteOnly, ""};

const TargetForm& FormOf(LineForm line) {
  switch (line) {
    case LineForm::Fortran77:
      return Fortran77Form;
    case LineForm::Fortran90:
      return Fortran90Form;
    case LineForm::SlashComment:
      return SlashCommentForm;
    case LineForm::VisualBasic:
      break;
  }
  return VisualBasicForm;
}

}  // namespace

void Output::IntToDigitCodes(int32_t value, int32_t* codes, int32_t& count) {
  // 64 bits so that the most negative value has a magnitude too.
  int64_t magnitude = value;
  count = 0;
  if (magnitude < 0) {
    codes[count++] = '-';
    magnitude = -magnitude;
  }
  int64_t power = 1;
  while (power * 10 <= magnitude) power *= 10;
  for (; power >= 1; power /= 10) codes[count++] = int32_t('0' + (magnitude / power) % 10);
}

std::string Output::Decimal(int32_t value) {
  int32_t codes[MaxDigitCodes];
  int32_t count = 0;
  IntToDigitCodes(value, codes, count);
  std::string text;
  for (int32_t i = 0; i < count; ++i) text.push_back(char(codes[i]));
  return text;
}

std::string Output::IntToText(int32_t value) {
  std::string text = Decimal(value);
  // Only the most negative value needs 11 characters; it is kept whole.
  if (text.size() < 10) text.resize(10, ' ');
  return text;
}

std::string Output::LowerCaseText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

std::string_view Output::ListingBytes(std::string_view text) {
  if (!GrammarFileMode || text.find('\t') == std::string_view::npos) return text;
  Scratch.clear();
  for (char c : text) {
    if (c == '\t') Scratch += "''9''";
    else Scratch.push_back(c);
  }
  return Scratch;
}

void Output::WriteListingLine(std::string_view text) {
  // The whole text goes into one record, however many escapes it holds.
  text = ListingBytes(text);
  if (GrammarFileMode) {
    ResultUnit.WriteLine(text);
    return;
  }
  char prefix[32];
  int length;
  if (ListingLineNumber >= 0) {
    ++ListingLineNumber;
    length = std::snprintf(prefix, sizeof prefix, " %6d          ", ListingLineNumber);
  } else {
    length = std::snprintf(prefix, sizeof prefix, "      ");
    ListingLineNumber = -ListingLineNumber;
  }
  ResultUnit.Write(std::string_view(prefix, size_t(length)));
  ResultUnit.WriteLine(text);
}

namespace {

// Whether the text holds the byte: most lines are short, and a call to memchr costs more than
// the look at such a line.
bool HoldsByte(std::string_view text, char byte) {
  const char* p = text.data();
  const size_t n = text.size();
#if defined(__SSE2__)
  // The last block of sixteen may overlap the one before.
  if (n >= 16) {
    const __m128i b = _mm_set1_epi8(byte);
    const auto holds = [&](size_t at) {
      return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), b)) != 0;
    };
    for (size_t i = 0; i + 16 < n; i += 16)
      if (holds(i)) return true;
    return holds(n - 16);
  }
#endif
  // A word holds the byte when one of its bytes xor the byte is zero. The last word may
  // overlap the one before; a text of four to seven bytes is its first four and last four.
  constexpr uint64_t Ones = 0x0101010101010101u, Highs = 0x8080808080808080u;
  const uint64_t bytes = Ones * static_cast<unsigned char>(byte);
  const auto holds = [&](uint64_t w) {
    const uint64_t x = w ^ bytes;
    return ((x - Ones) & ~x & Highs) != 0;
  };
  const auto word = [&](size_t at) {
    uint64_t w;
    std::memcpy(&w, p + at, sizeof w);
    return w;
  };
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8)
      if (holds(word(i))) return true;
    return holds(word(n - 8));
  }
  if (n >= 4) {
    uint32_t first, last;
    std::memcpy(&first, p, sizeof first);
    std::memcpy(&last, p + n - 4, sizeof last);
    return holds(first | uint64_t(last) << 32);
  }
  for (size_t i = 0; i < n; ++i)
    if (p[i] == byte) return true;
  return false;
}

}  // namespace

void Output::WritePendingLine() {
  if (EndLineInPlace()) return;
  Column = 0;  // before writing, so that a write can never see the line twice
  LineWrittenOn = false;
  if (Eng.store.CollisionReportFlag) return WriteListedLine();
  const bool mayFix = SourceLineFix &&
                      (!SourceLineFixLast || (!Pending.empty() && Pending.back() == *SourceLineFixLast)) &&
                      (!SourceLineFixByte || HoldsByte(Pending, *SourceLineFixByte));
  WriteSourceLine(mayFix);
}

void Output::WriteListedLine() {
  WriteListingLine(Pending);
  Pending.clear();
  SourceUnit.LendLine(Pending);
  LentStop = -1;
}

void Output::WriteSourceLine(bool mayFix) {
  if (mayFix && SourceLineFix(Pending, FixedLine)) {
    Pending.clear();
    SourceUnit.WriteLine(FixedLine);
  } else {
    SourceUnit.WriteLine(Pending);
  }
  Pending.clear();
  // The next lines are composed where the generated source's bytes go; a guard that neither
  // the last byte nor the unit can stand for sees each of them.
  SourceUnit.LendLine(Pending, SourceLineFix, SourceLineFixLast ? std::nullopt : SourceLineFixByte);
  LentStop = SourceLineFix && SourceLineFixLast ? static_cast<unsigned char>(*SourceLineFixLast) : -1;
  if (SourceLineFix && !SourceLineFixLast && !SourceLineFixByte) Pending.EndNoneInPlace();
}

void Output::DropPendingLine() {
  Column = 0;
  Pending.clear();
}

void Output::LineFull() {
  if (UnbrokenLines()) {
    // Written on without its end: the line goes on where this part stops.
    ResultUnit.Write(ListingBytes(Pending));
    Pending.clear();
    Column = 0;
    LineWrittenOn = true;
  } else {
    FlushOutputLine();
  }
}

namespace {

// The spelling of a code that is written as ''NN'' (the tab left bare), empty for the others.
struct EscapeTable {
  std::array<bool, 256> Escaped{};
  std::array<std::string, 256> Spelling;
  EscapeTable() {
    for (int32_t k = 0; k < 256; ++k) {
      Escaped[size_t(k)] = IsEscaped(k, false);
      if (Escaped[size_t(k)]) Spelling[size_t(k)] = "''" + Output::Decimal(k) + "''";
    }
  }
};
const EscapeTable Escapes;

}  // namespace

size_t PlainBytes(std::string_view text) {
  // Eight bytes at a time while none is below 32 or above 126, where every escaped code lies;
  // the bytes of a word that has one are looked up one by one.
  constexpr uint64_t Ones = 0x0101010101010101u, Highs = 0x8080808080808080u;
  const char* p = text.data();
  const size_t n = text.size();
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time, each test exact: up to 31 but the tab, 127, and 145 to 148. Past
  // the first block, the last one may overlap bytes already found plain.
  const __m128i tab = _mm_set1_epi8('\t'), del = _mm_set1_epi8(127), lowLast = _mm_set1_epi8(31),
                highFirst = _mm_set1_epi8(char(145)), highSpan = _mm_set1_epi8(3);
  const auto escapedOf = [&](__m128i v) {
    const __m128i low = _mm_andnot_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(_mm_min_epu8(v, lowLast), v));
    const __m128i high = _mm_sub_epi8(v, highFirst);
    const __m128i escaped = _mm_or_si128(_mm_or_si128(low, _mm_cmpeq_epi8(v, del)),
                                         _mm_cmpeq_epi8(_mm_min_epu8(high, highSpan), high));
    return unsigned(_mm_movemask_epi8(escaped));
  };
  const auto escapedIn = [&](size_t at) { return escapedOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at))); };
  if (n >= 16) {
    for (; i + 16 < n; i += 16)
      if (const unsigned found = escapedIn(i)) return i + size_t(std::countr_zero(found));
    const unsigned found = escapedIn(n - 16);
    return found ? n - 16 + size_t(std::countr_zero(found)) : n;
  }
  // Eight to fifteen bytes (most short pieces, often with a tab, which the word test below
  // cannot pass) in one test: the first eight and the last eight side by side.
  if (n >= 8) {
    const __m128i v = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + n - 8)));
    const unsigned found = escapedOf(v);
    if (found & 0xFF) return size_t(std::countr_zero(found));
    return found ? n - 8 + size_t(std::countr_zero(found >> 8)) : n;
  }
  // Four to seven bytes the same way: the first four and the last four.
  if (n >= 4) {
    uint32_t first, last;
    std::memcpy(&first, p, sizeof first);
    std::memcpy(&last, p + n - 4, sizeof last);
    const unsigned found = escapedOf(_mm_cvtsi64_si128(int64_t(first | uint64_t(last) << 32))) & 0xFF;
    if (found & 0xF) return size_t(std::countr_zero(found));
    return found ? n - 4 + size_t(std::countr_zero(found >> 4)) : n;
  }
#endif
  while (i < n) {
    if (n - i >= 8) {
      uint64_t w;
      std::memcpy(&w, p + i, sizeof w);
      const uint64_t below = (w - Ones * 32) & ~w & Highs;
      const uint64_t above = ((w + Ones) | w) & Highs;
      if ((below | above) == 0) {
        i += 8;
        continue;
      }
    }
    for (const size_t stop = std::min(n, i + 8); i < stop; ++i)
      if (Escapes.Escaped[static_cast<unsigned char>(p[i])]) return i;
  }
  return n;
}

namespace {

template <class Bytes>
void AppendSpeltTo(Bytes& out, std::string_view bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const size_t plain = PlainBytes(bytes.substr(done));
    out.append(bytes.data() + done, plain);
    done += plain;
    if (done < bytes.size()) out += Escapes.Spelling[static_cast<unsigned char>(bytes[done++])];
  }
}

}  // namespace

void AppendSpelt(std::string& out, std::string_view bytes) { AppendSpeltTo(out, bytes); }
void AppendSpelt(LineBytes& out, std::string_view bytes) { AppendSpeltTo(out, bytes); }

void AppendWideDecimal(LineBytes& out, int64_t value) {
  char digits[24];
  const size_t n = size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  std::memcpy(out.extend(n), digits, n);
}

void LineBytes::Grow(size_t more) {
  // A lent room is left for the own one, which doubles only when it is too small too.
  const bool lent = Data != Own.get();
  const size_t size = this->size();
  size_t room = lent ? OwnRoom : OwnRoom * 2;
  while (room < size + more) room *= 2;
  if (room != OwnRoom) {
    auto data = std::make_unique<char[]>(room + Slack);
    std::memcpy(data.get(), Data, size);
    Own = std::move(data);
    OwnRoom = room;
  } else if (lent && size > 0) {
    std::memcpy(Own.get(), Data, size);
  }
  if (lent) {
    LentAt = Data;
    InPlaceLimit = nullptr;
  }
  Data = Own.get();
  End = Data + size;
  Limit = Data + OwnRoom;
}

void Output::AppendCode(int32_t code) {
  const int32_t k = CharCode(code);
  if (k == 256) Pending.push_back('\0');
  else if (const std::string& spelling = Escapes.Spelling[size_t(k)]; !spelling.empty()) Pending += spelling;
  else Pending.push_back(char(k));
  if (++Column >= LineCapacity) LineFull();
}

void Output::AppendCodes(const int32_t* codes, int32_t n) {
  for (int32_t i = 0; i < n; ++i) AppendCode(codes[i]);
}

void Output::AppendCodes(std::string_view bytes, bool spelt) {
  while (!bytes.empty()) {
    const size_t take = std::min(bytes.size(), size_t(LineCapacity - Column));
    if (spelt) Pending.append(bytes.substr(0, take));
    else AppendSpelt(Pending, bytes.substr(0, take));
    bytes.remove_prefix(take);
    Column += int32_t(take);
    if (Column >= LineCapacity) LineFull();
  }
}

void Output::StartLabelledLine(int32_t label) {
  FlushOutputLine();
  // The comment starts and label fields hold no code to spell, and a flushed line has room
  // for them: they go on as they stand.
  static_assert(LineCapacity > 6);
  if ((label & 0xFF) == 'C' && ((label >> 8) & 0xFF) == 'O') {
    AppendMeasured(FormOf(CurrentLineForm()).CommentStart);
    CommentState = true;
    return;
  }
  CommentState = false;
  // Six columns: the label's digits (a label past five digits is not written), then blanks.
  char field[6] = {' ', ' ', ' ', ' ', ' ', ' '};
  if (label > 0 && label < 100000) std::to_chars(field, field + sizeof field, label);
  AppendMeasured(std::string_view(field, sizeof field));
}

void Output::NewLineForm() {
  FormFlags = Eng.run.Target;
  Form = TargetOfFlags(FormFlags).Form;
  FormWidth = FormOf(Form).Width;
  assert(FormWidth >= NarrowestWidth);
  FormKnown = true;
}

template <class Code>
void Output::AppendWrapped(const Code* codes, int32_t n, bool spelt) {
  if (!codes || n < 1) return;
  const TargetForm& form = FormOf(CurrentLineForm());
  const int32_t width = UnbrokenLines() ? INT32_MAX : form.Width;
  int32_t rest = n;
  const Code* next = codes;
  const bool asComment = CommentState || Eng.store.CollisionReportFlag;
  auto append = [&](int32_t count) {
    if constexpr (std::is_same_v<Code, char>) AppendCodes(std::string_view(next, size_t(count)), spelt);
    else AppendCodes(next, count);
  };
  for (;;) {
    if (Column >= width) {
      if (asComment) {
        FlushOutputLine();
        if (Eng.store.CollisionReportFlag) {
          AppendBytes("  ");
          ListingLineNumber = -ListingLineNumber;
        } else {
          AppendBytes(form.CommentContinuation);
        }
      } else {
        BreakStatementLine(int(form.Break), form.BreakMark);
      }
    }
    if (Column + rest <= width) {
      // Mostly a spelt piece that leaves the line short of its capacity: it goes on as it is.
      if constexpr (std::is_same_v<Code, char>) {
        if (spelt && rest < LineCapacity - Column) {
          Pending.append(next, size_t(rest));
          Column += rest;
          return;
        }
      }
      append(rest);
      return;
    }
    int32_t fit = width - Column;
    append(fit);
    next += fit;
    rest -= fit;
    if (!asComment) BreakStatementLine(int(form.Break), form.BreakMark);
  }
}

void Output::AppendLineCodes(const int32_t* codes, int32_t n) { AppendWrapped(codes, n); }

void Output::BreakStatementLine(int breakForm, const char* mark) {
  switch (BreakForm(breakForm)) {
    case BreakForm::WriteThenMark:
      FlushOutputLine();
      AppendBytes(mark);
      break;
    case BreakForm::MarkThenWrite:
      AppendBytes(mark);
      FlushOutputLine();
      break;
    case BreakForm::WriteOnly:
      FlushOutputLine();
      break;
  }
}

void Output::WriteText(std::string_view text, int32_t n) {
  if (n < 1) return;
  size_t count = size_t(n) < text.size() ? size_t(n) : text.size();
  // A text with no code to spell goes on as spelt text: the same bytes, no second look.
  if (PlainBytes(text.substr(0, count)) == count) WriteSpeltText(text.substr(0, count));
  else AppendWrapped(text.data(), int32_t(count));
}

void Output::WriteText(std::string_view text) { WriteText(text, int32_t(text.size())); }

bool Output::FitsWidth(int64_t end) { return end < LineCapacity && end <= LineWidth(); }

void Output::WriteSpeltWrapped(std::string_view text) { AppendWrapped(text.data(), int32_t(text.size()), true); }

void Output::WriteNameChain(int32_t pool, int32_t first, int32_t last, int32_t link, int32_t codeField) {
  if (first == 0 || last == 0) return;
  std::vector<int32_t>& codes = NameCodes;
  codes.clear();
  WalkChain(Eng.mem, pool, link, first, last,
            [&](int32_t r) { codes.push_back(Eng.mem.IVLR(pool, r, codeField)); });
  AppendWrapped(codes.data(), int32_t(codes.size()));
}

void Output::WriteIntList(const int32_t* values, int32_t n) {
  if (!values || n < 1) return;
  std::string text;
  for (int32_t i = 0; i < n; ++i) {
    if (i > 0) text.push_back(',');
    text += Decimal(values[i]);
  }
  WriteText(text);
}

void Output::StartListing(std::string_view title) {
  ListingLineNumber = 0;
  ListingTitle = std::string(title.substr(0, ListingTitleLength));
}

}  // namespace mv
