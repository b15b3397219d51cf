#pragma once
// Output units of the engine: ResultUnit (result files, listings, the generation log) and
// SourceUnit (the generated parser file), both opened in the current (work) folder.

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "output/grammar_rows.h"
#include "store/grammar_store.h"
#include "store/run_settings.h"
#include "store/targets.h"

namespace mv {

class GrammarStore;
class RecordMemory;
struct RunSettings;

// Every line the engine writes ends with this.
inline constexpr const char* LineEnd = "\n";

// Whether a code is written as two apostrophes, its decimal value and two apostrophes; the tab
// only where escapeTab is set (in the grammar file).
inline bool IsEscaped(int32_t k, bool escapeTab) {
  return (k >= 0 && k <= 8) || (k >= 10 && k <= 31) || k == 127 || (k >= 145 && k <= 148) ||
         (k == 9 && escapeTab);
}
// How many bytes at the start of text are written as they stand (no tab counts as escaped).
size_t PlainBytes(std::string_view text);
// Appends bytes to out as a line writes them: each escaped code spelt out.
void AppendSpelt(std::string& out, std::string_view bytes);
// Appends the decimal form of a value, as std::to_string writes it. Most are codes and small
// numbers of a generated line: up to three digits are stored one by one, inline.
template <class Bytes>
inline void AppendDecimal(Bytes& out, int64_t value) {
  if (value >= 0 && value < 1000) {
    const int v = int(value);
    // Where the bytes can take room at once, one look at the room for all the digits.
    if constexpr (requires { out.extend(size_t(1)); }) {
      const size_t n = v >= 100 ? 3 : v >= 10 ? 2 : 1;
      char* const at = out.extend(n);
      if (n == 3) at[n - 3] = char('0' + v / 100);
      if (n >= 2) at[n - 2] = char('0' + v / 10 % 10);
      at[n - 1] = char('0' + v % 10);
      return;
    }
    if (v >= 100) out.push_back(char('0' + v / 100));
    if (v >= 10) out.push_back(char('0' + v / 10 % 10));
    out.push_back(char('0' + v % 10));
    return;
  }
  if constexpr (requires { out.extend(size_t(1)); }) {
    AppendWideDecimal(out, value);
    return;
  }
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (const char* digit = digits; digit != end; ++digit) out.push_back(*digit);
}

// Copies n bytes; up to 32 with a few loads and stores (overlapping where n is not a whole
// number of words), longer ones with memcpy. Most pieces of a line are short, and a call to
// memcpy costs more than such a piece.
[[gnu::always_inline]] inline void CopyBytes(char* to, const char* from, size_t n) {
  const auto word = [&](size_t at) {
    uint64_t w;
    std::memcpy(&w, from + at, sizeof w);
    std::memcpy(to + at, &w, sizeof w);
  };
  if (n >= 8) {
    if (n > 32) {
      std::memcpy(to, from, n);
    } else if (n > 16) {
      word(0);
      word(8);
      word(n - 16);
      word(n - 8);
    } else {
      word(0);
      word(n - 8);
    }
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + n - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + n - 4, &b, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// The bytes of the pending output line. An append that fits the room in hand is one copy,
// inline; the room doubles when it does not.
class LineBytes {
public:
  // Bytes past the end of the room that may be read (never kept): a whole line is copied out
  // in blocks of sixteen.
  static constexpr size_t Slack = 32;
  LineBytes() : Own(std::make_unique<char[]>(OwnRoom + Slack)), Data(Own.get()), End(Data), Limit(Data + OwnRoom) {}
  LineBytes(const LineBytes&) = delete;
  LineBytes& operator=(const LineBytes&) = delete;
  [[gnu::always_inline]] void append(std::string_view text) {
    if (text.empty()) return;  // its data may be null
    if (text.size() > size_t(Limit - End)) Grow(text.size());
    CopyBytes(End, text.data(), text.size());
    End += text.size();
  }
  void append(const char* text, size_t n) { append(std::string_view(text, n)); }
  // Two texts with one look at the room (a statement's tabs and its code).
  [[gnu::always_inline]] void append(std::string_view first, std::string_view second) {
    const size_t size = first.size() + second.size();
    if (size > size_t(Limit - End)) Grow(size);
    CopyBytes(End, first.data(), first.size());
    CopyBytes(End + first.size(), second.data(), second.size());
    End += size;
  }
  // Three texts with one look at the room (a name between its brackets).
  [[gnu::always_inline]] void append(std::string_view first, std::string_view second, std::string_view third) {
    const size_t size = first.size() + second.size() + third.size();
    if (size > size_t(Limit - End)) Grow(size);
    char* const at = End;
    CopyBytes(at, first.data(), first.size());
    CopyBytes(at + first.size(), second.data(), second.size());
    CopyBytes(at + first.size() + second.size(), third.data(), third.size());
    End += size;
  }
  // n bytes more, which the caller sets.
  char* extend(size_t n) {
    if (n > size_t(Limit - End)) Grow(n);
    char* const at = End;
    End += n;
    return at;
  }
  // The same where the room in hand holds them; null, with nothing done, where it does not.
  char* ExtendInRoom(size_t n) {
    if (n > size_t(Limit - End)) return nullptr;
    char* const at = End;
    End += n;
    return at;
  }
  void append(size_t n, char c) {
    if (n > size_t(Limit - End)) Grow(n);
    std::memset(End, c, n);
    End += n;
  }
  void push_back(char c) {
    if (End == Limit) Grow(1);
    *End++ = c;
  }
  [[gnu::always_inline]] LineBytes& operator+=(std::string_view text) {
    append(text);
    return *this;
  }
  LineBytes& operator+=(char c) {
    push_back(c);
    return *this;
  }
  // A size up to which the caller writes the bytes itself (those past the old size are not
  // set), or to which it cuts what it wrote.
  void resize(size_t size) {
    if (size > size_t(Limit - Data)) Grow(size - this->size());
    End = Data + size;
  }
  char* data() { return Data; }
  const char* data() const { return Data; }
  char& operator[](size_t at) { return Data[at]; }
  void clear() { End = Data; }
  size_t size() const { return size_t(End - Data); }
  bool empty() const { return End == Data; }
  char back() const { return End[-1]; }
  operator std::string_view() const { return {Data, size()}; }

  // An empty line is composed in `room` bytes lent at `at` (a file's block, where its bytes
  // go), with Slack more that may be read; a line that outgrows them goes on in its own. A
  // line may end in place while `least` bytes of the room are left past it.
  void Lend(char* at, size_t room, size_t least) {
    Data = End = LentAt = at;
    Limit = at + room;
    InPlaceLimit = room >= least ? Limit - least : nullptr;
  }
  // No line ends in the lent room: each goes through the lender.
  void EndNoneInPlace() { InPlaceLimit = nullptr; }
  // Where the lent room begins: the end of the lender's bytes. Null when none is lent.
  char* LentEnd() const { return LentAt && Data != Own.get() ? Data : LentAt; }
  // Ends a line composed in the lent room with the line end, and lends the room past it to
  // the next line, which takes `next` bytes that the caller sets (at most the `least` of the
  // lending, less one): the line is written where it stands. Where the next line's bytes go;
  // null, with nothing done, when the line is not there, the room past it is short, or it ends
  // in the byte `stop` (a code, or -1 for none).
  [[gnu::always_inline]] char* EndInPlace(int stop, size_t next = 0) {
    char* const end = End;
    // Out of the lent room (or none lent) the limit is null, and no end is within it.
    if (reinterpret_cast<uintptr_t>(end) > reinterpret_cast<uintptr_t>(InPlaceLimit) ||
        (end != Data && static_cast<unsigned char>(end[-1]) == stop))
      return nullptr;
    *end = '\n';
    Data = end + 1;
    End = end + 1 + next;
    return end + 1;
  }
  // EndInPlace for a line that holds no bytes yet: the `next` bytes go where it stands, with no
  // line end before them. Null, with nothing done, when it is not in the lent room or the room
  // past it is short.
  [[gnu::always_inline]] char* StartInPlace(size_t next) {
    char* const end = End;
    if (end != Data || reinterpret_cast<uintptr_t>(end) > reinterpret_cast<uintptr_t>(InPlaceLimit)) return nullptr;
    End = end + next;
    return end;
  }
  // After EndInPlace of lines that the caller ended in the room: the line pending begins at
  // `at`, past their last line end.
  void AfterLines(char* at) { Data = at; }
  // The line's bytes back in its own room, and the lent room given up.
  void Unlend() {
    if (Data != Own.get()) Grow(0);
    LentAt = InPlaceLimit = nullptr;
  }

private:
  void Grow(size_t more);
  // The line's own room, OwnRoom bytes and Slack; Data is there unless lent.
  size_t OwnRoom = 4096;
  std::unique_ptr<char[]> Own;
  // The line is [Data, End); its room ends at Limit.
  char* Data;
  char* End;
  char* Limit;
  // Where the lent room began; once the line has left it for its own room, where the line
  // stood there (while it is there, Data). Null when none is lent.
  char* LentAt = nullptr;
  // The last end of a line that may end in place; null out of the lent room.
  char* InPlaceLimit = nullptr;
};

void AppendSpelt(LineBytes& out, std::string_view bytes);
// AppendDecimal of a value past three digits or below 0, out of line: with one look at the
// room for all the digits.
void AppendWideDecimal(LineBytes& out, int64_t value);

// One output file, written as bytes. The bytes go to a temporary file in the same folder, which
// replaces the named file only when every write and the close succeeded: a failed or abandoned
// file leaves the old one as it was, and a link under the name is replaced, not followed.
class OutputUnit {
public:
  OutputUnit() = default;
  OutputUnit(const OutputUnit&) = delete;
  OutputUnit& operator=(const OutputUnit&) = delete;
  ~OutputUnit() {
    Lent = nullptr;  // the line may be gone already
    Abandon();
  }

  // Starts the file; false (with Failure() set) when it cannot be created.
  bool Open(const std::string& name);
  // Puts the file in place; false (with Failure() set, the old file kept) when a write, the
  // close or the rename failed. True when no file was open.
  bool Close();
  // Drops the file being written; the old one stays.
  void Abandon();
  bool IsOpen() const { return File != nullptr; }
  const std::string& Name() const { return FileName; }
  // Bytes are gathered and handed to the file in large blocks.
  void Write(std::string_view bytes);
  // A pending line and the line end: mostly copied into the block in hand in blocks of sixteen,
  // which may take bytes past its end (the line's slack) and leave them past the line end.
  [[gnu::always_inline]] void WriteLine(const LineBytes& line) {
    if (Lent) Reclaim();
    const std::string_view bytes = line;
    if (bytes.size() <= 64 && bytes.size() + 64 < Free) {
      char* const at = Block.get() + Used;
      for (size_t i = 0; i < bytes.size(); i += 16) std::memcpy(at + i, bytes.data() + i, 16);
      at[bytes.size()] = '\n';
      Used += bytes.size() + 1;
      Free -= bytes.size() + 1;
      return;
    }
    WriteLine(bytes);
  }
  // The bytes and the line end; most lines go into the block in hand with two copies.
  void WriteLine(std::string_view bytes) {
    static constexpr std::string_view End = LineEnd;
    static_assert(End == "\n");
    if (Lent) Reclaim();
    if (bytes.size() < Free) {
      char* const at = Block.get() + Used;
      CopyBytes(at, bytes.data(), bytes.size());
      at[bytes.size()] = '\n';
      Used += bytes.size() + 1;
      Free -= bytes.size() + 1;
      return;
    }
    Write(bytes);
    Write(End);
  }
  // Lends the room past the gathered bytes to an empty line, which is then composed and
  // ended where its bytes go (the block is handed on first when little room is left), until
  // any other use of the unit takes the room back. Nothing is lent when the file takes no
  // writes.
  //
  // The line guard in force goes with the room (a guard is known by its function). One that
  // can change only a line holding `byte` is the unit's to apply: the lines ended in the room
  // go with no look, and when the room is taken back the guard looks for the byte in all of
  // them at once (mostly one search of the block for a byte none holds).
  using LineFix = bool (*)(std::string_view line, std::string& fixed);
  void LendLine(LineBytes& line, LineFix fix = nullptr, std::optional<char> byte = std::nullopt);
  // The guard that went with the lent room; null when none did.
  LineFix LentFix() const { return LentGuard; }
  // The room the unit keeps for the lent line and the lines after it: a line that ends short
  // of it is written through the unit, which lends the room anew.
  static constexpr size_t LeastLent = size_t(16) << 10;
  // Why the latest Open or Close failed; empty after a success.
  const std::string& Failure() const { return Error; }
  // The reason alone of the latest failed Open, as a sentence.
  const std::string& Reason() const { return Why; }
  // A failure is also kept in *sink (the engine's latest error).
  void ReportTo(std::string* sink) { Sink = sink; }
  // Applied to the gathered bytes where they stand just before they go to the file: a change
  // of single bytes, so one pass over a block does what a pass over each line would. None when
  // null.
  void (*BlockMap)(char* bytes, size_t size) = nullptr;

private:
  void Fail(const std::string& text);
  // Hands the gathered bytes to the file.
  void Drain();
  // Free after a change of the file, its state or the block.
  void NewFree() { Free = File && WriteErrno == 0 && Block ? BlockSize - Used : 0; }
  // The lines ended in the lent room taken as written, and the line there back in its own
  // room: before any other use of the unit.
  void Reclaim();
  // The lent guard over the lines ended in the lent room, Used as it was lent on.
  void GuardLentLines();

  // A generated parser goes to the file in a few large writes.
  static constexpr size_t BlockSize = size_t(1) << 20;
  std::FILE* File = nullptr;
  // The bytes gathered, Used of BlockSize; the block is taken at the first write and kept.
  std::unique_ptr<char[]> Block;
  size_t Used = 0;
  // What WriteLine may put into the block as it stands: BlockSize - Used while the file takes
  // writes and the block is there, else 0.
  size_t Free = 0;
  // The line lent the room past the gathered bytes, if any: while it is, the lines it ended
  // there are past Used, and Free is not kept.
  LineBytes* Lent = nullptr;
  LineFix LentGuard = nullptr;
  std::optional<char> LentGuardByte;
  size_t LentFrom = 0;
  std::string Guarded, Fixed;
  std::string FileName;
  std::string TempName;
  // Whether a file was under the name at Open, which a failed Close leaves as it was.
  bool Replaces = false;
  // errno of the first write that failed; 0 while every write went through.
  int WriteErrno = 0;
  std::string Error;
  std::string Why;
  std::string* Sink = nullptr;
};

// Why a grammar name cannot name files ("/", "..", a control code, or the name "."); empty
// when it can.
std::string GrammarNameFault(std::string_view base);

// A name with its control codes spelled out (ESC as "\x1B"), for a message.
std::string Printable(std::string_view name);

// What a result-file export writes.
enum class ResultFileKind { Rules, Grammar, Nonterminals };

// Whether a file name (or a part of one) could name a file outside the work folder: a "/", a
// zero code (which would end the name early), or the name "." or "..".
bool LeavesWorkFolder(std::string_view name);

class Output {
public:
  static constexpr int32_t LineCapacity = 2048;
  // The label of a comment line: the four characters "CO  " as one integer.
  static constexpr int32_t CommentLabel = 538988355;
  // Room that IntToDigitCodes needs: a sign and ten digits.
  static constexpr int32_t MaxDigitCodes = 11;
  static constexpr size_t ListingTitleLength = 64;
  // The least width at which any line breaks: a line that ends by it needs no look at its form.
  static constexpr int32_t NarrowestWidth = 72;
  static_assert(NarrowestWidth < LineCapacity);

  Output(RecordMemory& mem, GrammarStore& store, const RunSettings& run);

  // Output state of a new run.
  void InitRun();

  // The pending output line. A writer starts each line with StartOutputLine, appends to it and
  // ends its output with FlushOutputLine; a full line is broken at the target's width.
  void StartOutputLine(int32_t label) {
    // Most lines have no label field.
    if (label == 0 && !Eng.run.Target.Fortran77) {
      FlushOutputLine();
      CommentState = false;
      return;
    }
    StartLabelledLine(label);
  }
  void WriteText(std::string_view text, int32_t n);
  void WriteText(std::string_view text);
  // The same for text whose escaped codes are spelt already: no byte of it is looked at.
  void WriteSpeltText(std::string_view text) {
    // Mostly a piece that leaves the line short of its width and capacity: it goes on as it is.
    const int64_t end = int64_t(Column) + int64_t(text.size());
    if (!text.empty() && (end <= NarrowestWidth || FitsWidth(end))) {
      Pending.append(text);
      Column = int32_t(end);
      return;
    }
    WriteSpeltWrapped(text);
  }
  // The column at which the pending line breaks.
  int32_t LineWidth() {
    if (UnbrokenLines()) return INT32_MAX;
    CurrentLineForm();
    return FormWidth;
  }
  // Appends text whose codes are spelt and that the caller has measured against LineWidth()
  // and LineCapacity: no byte of it is looked at and nothing breaks.
  void AppendMeasured(std::string_view text) {
    Pending.append(text);
    Column += int32_t(text.size());
  }
  [[gnu::always_inline]] void AppendMeasured(std::string_view first, std::string_view second) {
    Pending.append(first, second);
    Column += int32_t(first.size() + second.size());
  }
  // Room for n measured bytes at the end of the line, which the caller sets.
  char* AppendRoom(size_t n) {
    Column += int32_t(n);
    return Pending.extend(n);
  }
  // Gives back the last n bytes of room taken at the end of the line and left unset.
  void GiveBackRoom(size_t n) {
    Pending.resize(Pending.size() - n);
    Column -= int32_t(n);
  }
  // Ends the pending line, if any, and starts an unlabelled one (StartOutputLine(0)) with room
  // for n measured bytes that the caller sets, when the line then ends by `limit` (below
  // LineCapacity): mostly both where the generated source's bytes go, with no call (a caller
  // that hands the long way on needs no frame). Null, with nothing done, where the line must
  // take the long way.
  [[gnu::always_inline]] char* NewLineRoom(size_t n, size_t limit) {
    if (Eng.run.Target.Fortran77) return LineRoom<6>(n, limit);
    return LineRoom<0>(n, limit);
  }
  // NewLineRoom of a fixed-form line whose label field holds `label` (1 to 99999); null, with
  // nothing done, for any other line.
  [[gnu::always_inline]] char* NewLabelledLineRoom(int32_t label, size_t n, size_t limit) {
    if (!Eng.run.Target.Fortran77 || label < 1 || label > 99999) return nullptr;
    char* const at = LineRoom<6>(n, limit);
    if (at) std::to_chars(at - 6, at, label);
    return at;
  }
  // Ends the pending line where it stands and puts `n` bytes that the caller sets: lines of
  // plain code with their line ends but the last, which is `last` bytes long and stays pending.
  // The longest line is `longest` bytes, the last bytes of the lines before the last are
  // `ends`. Null, with nothing done, unless the pending line (when it holds bytes) ends in the
  // lent room, or an empty one stands there, and every line keeps within `limit` (below
  // LineCapacity, as NewLineRoom's), ending as NewLineRoom would end it (no line before the
  // last ends in the guard's byte).
  [[gnu::always_inline]] char* NewLinesRoom(size_t n, size_t last, size_t longest, size_t limit, std::string_view ends) {
    assert(limit < size_t(LineCapacity) && n <= MostLinesRoom);
    if (longest > limit || Eng.run.Target.Fortran77 || LineWrittenOn || !InPlaceGuard()) return nullptr;
    // A few bytes: a loop in place costs less than a call to find.
    if (LentStop >= 0)
      for (const char end : ends)
        if (static_cast<unsigned char>(end) == LentStop) return nullptr;
    char* const at = Column == 0 ? Pending.StartInPlace(n) : Pending.EndInPlace(LentStop, n);
    if (!at) return nullptr;
    Pending.AfterLines(at + n - last);
    LineWrittenOn = false;
    CommentState = false;
    Column = int32_t(last);
    return at;
  }
  // The most bytes NewLinesRoom puts: a line ended in place leaves more room than that.
  static constexpr size_t MostLinesRoom = 2048;
  void AppendLineCodes(const int32_t* codes, int32_t n);
  void FlushOutputLine() {
    if (Column == 0 && !LineWrittenOn) return;
    WritePendingLine();
  }
  void SetCommentState() { CommentState = true; }
  void WriteNameChain(int32_t pool, int32_t first, int32_t last, int32_t link, int32_t codeField);
  void WriteIntList(const int32_t* values, int32_t n);
  // One listing record on ResultUnit, numbered by ListingLineNumber; `text` as written, with
  // only its tabs still to escape in the grammar file.
  void WriteListingLine(std::string_view text);
  // The pending line as it would be written; dropping it writes nothing.
  std::string PendingLine() const { return std::string(std::string_view(Pending)); }
  void DropPendingLine();
  // Applied to every line that goes to SourceUnit before it is written (the generators' guard
  // of comments); none when null. It returns true when it changed the line, then written as
  // `fixed`.
  bool (*SourceLineFix)(std::string_view line, std::string& fixed) = nullptr;
  // When set, the guard can change only a line that ends in this byte, or only one that holds
  // this byte: the others are written with no call.
  std::optional<char> SourceLineFixLast;
  std::optional<char> SourceLineFixByte;
  void StartListing(std::string_view title);

  // codes must hold MaxDigitCodes.
  static void IntToDigitCodes(int32_t value, int32_t* codes, int32_t& count);
  // The decimal form, left-aligned in ten characters.
  static std::string IntToText(int32_t value);
  static std::string Decimal(int32_t value);
  static std::string LowerCaseText(std::string_view text);
  static int32_t CharCode(int32_t code) { return code == 256 ? 256 : code & 0xFF; }
  // A name's bytes as the memory holds them (each code's low byte), when it is printed as just
  // those bytes: spelt once and kept for the printing too. None for a name printed otherwise.
  std::optional<std::string_view> StoredName(int32_t pool, int32_t record);

  // Printed grammars.
  void PrintRules(std::string_view title, int32_t head, int32_t tail);
  void PrintRule(int32_t ruleNumber, int32_t nonterminal);
  // The one rule record of a nonterminal, as PrintRule prints each rule of its number.
  void PrintRuleRecord(int32_t rule, int32_t nonterminal);
  // While a generator writes its files: the grammar comment keeps the text that PrintRuleRecord
  // writes of each rule it prints, and a rule comment of a kept rule is that text, taken whole.
  // Either call forgets what was kept.
  void KeepRuleTexts(bool on) {
    RuleTextsKept = on;
    RuleSlots.reset();
    RuleRoom = 0;
    RulesKept = 0;
    RuleTextBytes.clear();
  }
  // PrintRuleRecord of a rule whose text was kept, after `lead`, when both leave the pending line
  // within its width: one copy. False, with nothing done, when the rule is to be printed.
  bool PrintKeptRule(std::string_view lead, int32_t rule, int32_t nonterminal);
  // A whole rule comment line: `tabs` tabs and `code` (fixed code of up to NarrowestWidth
  // bytes, as a statement puts it), then PrintKeptRule's, ended. When the rule's text was kept
  // and the line keeps within its width, it goes where the line's bytes go in one piece; false,
  // with nothing done, when the line is to be put piece by piece. `code` and `lead` are texts
  // that never change where they lie (the writer's constants).
  bool PrintKeptRuleLine(int tabs, std::string_view code, std::string_view lead, int32_t rule,
                         int32_t nonterminal);
  // The grammar chain from `head` to `tail` as a comment block. With `rows` (the rows of that
  // chain, as its walk meets it) they are printed with no walk of the records.
  void PrintGrammarComment(std::string_view text, int32_t count, int32_t head, int32_t tail,
                           const GrammarRows* rows = nullptr);
  void PrintGrammar(std::string_view title, int32_t head, int32_t tail);
  // The frame of FileRules, FileGrammar and FileNonterminals: false (with LastError set) when
  // the file could not be opened.
  bool WriteResultFile(ResultFileKind kind, int32_t head, int32_t tail, std::string_view title,
                       std::string_view extension);

  // The name of a result file: ResultBaseName without trailing blanks and the extension,
  // which is never cut. False (with LastError set, naming the grammar name or the extension,
  // whichever is at fault) when the file would not be in the work folder.
  bool ResultFileName(const std::string& extension, std::string& name);
  // Opens the result file of an extension on ResultUnit; false (with LastError set) on failure.
  // A success leaves an earlier failure in LastError.
  bool OpenResultFile(const std::string& extension);
  // Whether the engine may write a file of this name in the work folder: the work folder was
  // entered, the name stays in it, and it is not the grammar file being read. False with
  // LastError set.
  bool MayWrite(const std::string& name);
  // The grammar file that the caller reads (SetGrammarFile); no result file replaces it.
  void SetGrammarFile(const std::string& path);
  // Why the work folder cannot be used; empty when BnfParserInit entered it.
  std::string WorkFolderFault;

  // A fatal message, kept in LastError and written on ResultUnit only while
  // CollisionReportFlag is on: an empty line, then " MODULE ", the routine in six columns,
  // ": " and the message up to its first "!" in 64.
  void WriteMessage(const std::string& routine, const std::string& message);

  OutputUnit ResultUnit;
  OutputUnit SourceUnit;
  // The latest failure to write a file, or the latest fatal message.
  std::string LastError;

  // Listing state: the number of the last numbered line; below 0, the next line goes without
  // a number and the value then becomes its own magnitude.
  int32_t ListingLineNumber = 0;
  // On while the grammar file is written: no line numbers, tabs escaped.
  bool GrammarFileMode = false;
  std::string ListingTitle;

  // Codes on the pending line (an escaped code counts one).
  int32_t Column = 0;
  // Part of the pending line has been written already (a grammar-file line past LineCapacity).
  bool LineWrittenOn = false;
  bool CommentState = false;

private:
  void StartLabelledLine(int32_t label);
  void WriteSpeltWrapped(std::string_view text);
  // Whether a line of `end` codes is short of the capacity and within LineWidth(); out of line,
  // as a piece mostly ends before NarrowestWidth.
  [[gnu::noinline]] bool FitsWidth(int64_t end);
  // Writes the pending line (FlushOutputLine when there is one).
  void WritePendingLine();
  // NewLineRoom past a label field of `Field` blanks (fixed-form Fortran's). A line ended in
  // place leaves room for the next (LeastLent); only a first line may find the room short, and
  // it takes the long way, which grows the room.
  static_assert(OutputUnit::LeastLent > LineCapacity && OutputUnit::LeastLent > MostLinesRoom);
  template <size_t Field>
  [[gnu::always_inline]] char* LineRoom(size_t n, size_t limit) {
    assert(limit < size_t(LineCapacity));
    if (Field + n > limit) return nullptr;
    char* at;
    if (Column == 0 && !LineWrittenOn) at = Pending.ExtendInRoom(Field + n);
    else if (InPlaceGuard()) at = Pending.EndInPlace(LentStop, Field + n);
    else return nullptr;
    if (!at) return nullptr;
    LineWrittenOn = false;
    CommentState = false;
    Column = int32_t(Field + n);
    if constexpr (Field > 0) std::memset(at, ' ', Field);
    return at + Field;
  }
  // Whether the guard in force lets a line end in the lent room. The guard went with the room
  // (a guard is known by its function): one of the last byte looks at it there, by the byte
  // found when the room was lent (LentStop); one of a byte anywhere is the unit's.
  bool InPlaceGuard() const { return !Eng.store.CollisionReportFlag && SourceLineFix == SourceUnit.LentFix(); }
  // Writes the pending line where it stands when no guard may change it and the lent room
  // holds it; false, with nothing done, for the long way.
  [[gnu::always_inline]] bool EndLineInPlace() {
    if (!InPlaceGuard() || !Pending.EndInPlace(LentStop)) return false;
    Column = 0;
    LineWrittenOn = false;
    return true;
  }
  // The rest of it, out of line: the line as a listing line, or to the generated source
  // through the unit (`mayFix`: the guard may change it).
  [[gnu::noinline]] void WriteListedLine();
  [[gnu::noinline]] void WriteSourceLine(bool mayFix);
  // The byte in which a line that ends in the lent room must not end (-1 for none): the last
  // byte of the guard that went with the room.
  int LentStop = -1;
  void AppendCode(int32_t code);
  // Appends codes with no break logic; every byte of `bytes` is one code (spelt: none escaped).
  void AppendCodes(std::string_view bytes, bool spelt = false);
  void AppendCodes(const int32_t* codes, int32_t n);
  // The line full: written on or flushed.
  void LineFull();
  // The grammar file is read back, and the Typical notation cannot continue an alternative on
  // another line: its lines are never broken.
  bool UnbrokenLines() const { return GrammarFileMode && Eng.store.CollisionReportFlag; }
  void AppendBytes(std::string_view bytes) { AppendCodes(bytes); }
  // Appends codes to the pending line, broken at the target's width.
  template <class Code>
  void AppendWrapped(const Code* codes, int32_t n, bool spelt = false);
  void BreakStatementLine(int breakForm, const char* mark);
  // How lines of the run's target are commented and continued. Asked for every piece of every
  // line: the answer (and its width, FormWidth) is kept while the flags stay.
  LineForm CurrentLineForm() {
    if (!FormKnown || !SameFlags(FormFlags, Eng.run.Target)) NewLineForm();
    return Form;
  }
  // Asked for every piece: an equality of a few bytes, which the compiler turns into two
  // compares in place, with no call.
  static_assert(sizeof(TargetLanguageFlags) <= sizeof(uint64_t));
  static bool SameFlags(const TargetLanguageFlags& a, const TargetLanguageFlags& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
  void NewLineForm();
  // The pending line's bytes for a listing: tabs escaped in the grammar file.
  std::string_view ListingBytes(std::string_view text);
  void WriteName(int32_t pool, int32_t record);
  // The printed bytes of a record's name, kept by record (empty for a name without a chain);
  // none when the name holds a code that the line counts apart from its bytes, with its codes
  // left in NameCodes. Good until the next call.
  std::optional<std::string_view> NameSpelling(int32_t pool, int32_t record);
  struct SpeltTable;
  // NameSpelling of a name not kept as it stands: its chain is read (`table` null for a pool
  // without one).
  std::optional<std::string_view> SpellRecordName(int32_t pool, int32_t record, SpeltTable* table);
  // A printed rule is gathered in Gathered and goes on the line in one piece, which breaks
  // where its pieces would have one by one. A name without printed bytes goes on the line
  // itself, after what was gathered before it; GatherName then returns none, else the name's
  // bytes (good until the next name).
  std::optional<std::string_view> GatherName(int32_t pool, int32_t record, std::string_view open,
                                             std::string_view close);
  // Pieces of bytes appended a few at a time and kept whole, each found by its offset. Each
  // piece is copied inline; a piece lies in one room, and a new room takes only the piece
  // being appended: the pieces before stay where they are, with no copy.
  class KeptBytes {
  public:
    [[gnu::always_inline]] void append(std::string_view text) {
      if (text.size() > size_t(Limit - End)) Grow(text.size());
      CopyBytes(End, text.data(), text.size());
      End += text.size();
    }
    [[gnu::always_inline]] void append(std::string_view first, std::string_view second, std::string_view third) {
      const size_t size = first.size() + second.size() + third.size();
      if (size > size_t(Limit - End)) Grow(size);
      CopyBytes(End, first.data(), first.size());
      CopyBytes(End + first.size(), second.data(), second.size());
      CopyBytes(End + first.size() + second.size(), third.data(), third.size());
      End += size;
    }
    // Starts a piece at the end: the offset where it begins.
    size_t StartPiece() {
      Piece = End;
      return size();
    }
    size_t size() const { return Base + size_t(End - Data); }
    // Only to cut the piece being appended.
    void resize(size_t size) {
      if (size < Base || size >= this->size()) return;
      End = Data + (size - Base);
      if (Piece > End) Piece = End;
    }
    void clear() {
      Rooms.clear();
      Data = End = Limit = Piece = nullptr;
      Base = 0;
    }
    // Where the piece being appended begins: its bytes stay there until clear().
    const char* PieceData() const { return Piece; }

  private:
    void Grow(size_t more);
    struct Room {
      size_t Base;  // the offset of its first byte
      std::unique_ptr<char[]> Bytes;
    };
    std::vector<Room> Rooms;
    // The last room, from Data (at offset Base) to Limit, filled up to End; the piece being
    // appended begins at Piece.
    char* Data = nullptr;
    char* End = nullptr;
    char* Limit = nullptr;
    char* Piece = nullptr;
    size_t Base = 0;
  };
  void GatherElements(int32_t rule, bool tabQuoted, bool showActions);
  // The elements of a rule, from its first to its last. With `twin` they are gathered in the
  // rule comment's form there too (terminals quoted without the tab rule, no actions);
  // `twinWhole` is cleared when a name could not be.
  void GatherElementChain(int32_t element, int32_t last, bool tabQuoted, bool showActions,
                          KeptBytes* twin = nullptr, bool* twinWhole = nullptr);
  // The same for the elements that `walk` hands on, each as its kind and referent, to the
  // function it is given.
  template <class Walk>
  void GatherElementsOf(Walk&& walk, bool tabQuoted, bool showActions, KeptBytes* twin, bool* twinWhole);
  void WriteGathered();
  // While the tables are pinned, a name spelt already, read where it is kept with no walk of
  // its chain: a grammar comment prints every element of every rule. None when it must be
  // spelt.
  struct SpeltName;
  const SpeltName* PinnedName(int32_t pool, int32_t record);
  // GatherName, given what PinnedName found: a name kept goes on with no call.
  std::optional<std::string_view> GatherPinned(int32_t pool, int32_t record, const SpeltName* kept,
                                               std::string_view open, std::string_view close);
  // The spelt-name table of a pool that has one: 0 nonterminals, 1 actions, 2 terminals.
  static constexpr size_t TableOf(int32_t pool) { return pool == NonterminalPool ? 0 : pool == ActionPool ? 1 : 2; }
  // Keeps the rule comment's text of a rule, gathered at the end of RuleTextBytes from `begin`
  // on; `whole` false forgets it (and cuts those bytes).
  inline void KeepRuleText(int32_t rule, int32_t nonterminal, size_t begin, bool whole);
  // Room for the rule texts kept and one more.
  void GrowRuleSlots();
  void WriteElements(int32_t rule, bool tabQuoted, bool showActions);
  void WriteRuleHead(int32_t nonterminal);
  void WriteActionHead(int32_t action);
  void WriteActionLine(int32_t line);

  // What it uses of the engine, by the engine's own names.
  struct Parts {
    RecordMemory& mem;
    GrammarStore& store;
    const RunSettings& run;
  } Eng;
  // The pending line as written: escaped codes spelled out, tabs still bare (whether they
  // are escaped depends on where the line goes).
  LineBytes Pending;
  std::string Scratch;
  std::string FixedLine;
  // A name being printed, kept for the next.
  std::vector<int32_t> NameCodes;
  std::string NameBytes;
  LineBytes Gathered;
  // The rule texts kept by KeepRuleTexts, where each lies in RuleTextBytes, in an open table by
  // rule record, found by probing from the record's hash: the records of the rules' pool go far
  // past the rules, and a table by record costs more to clear and grow than the grammar to
  // print. Its room is a power of two, and it is at most half full.
  struct RuleSlot {
    int32_t Rule;         // 0 while free
    int32_t Nonterminal;  // 0 while the rule's text is not kept
    // The text where it lies in RuleTextBytes: found with no look at the rooms.
    const char* Text;
    size_t Size;
  };
  bool RuleTextsKept = false;
  std::unique_ptr<RuleSlot[]> RuleSlots;
  size_t RuleRoom = 0;
  size_t RulesKept = 0;  // slots not free
  // The slot of a rule record (>= 1), with room: the one that holds it, else the free one where
  // it goes.
  RuleSlot& RuleSlotOf(int32_t rule) {
    const size_t mask = RuleRoom - 1;
    for (size_t at = size_t((uint32_t(rule) * 0x9E3779B97F4A7C15u) >> 40) & mask;; at = (at + 1) & mask)
      if (RuleSlots[at].Rule == rule || RuleSlots[at].Rule == 0) return RuleSlots[at];
  }
  KeptBytes RuleTextBytes;
  // PrintKeptRuleLine's line where it cannot be ended where it is put: RuleLineLead and the text
  // as the pending line, ended the long way when it must be. False, with nothing done, when
  // the line has no room for them.
  [[gnu::noinline]] bool PutRuleLineApart(const char* text, size_t size);
  // PrintKeptRuleLine's tabs, code and lead, composed, and what they were composed of (the
  // texts are the writer's constants, known by where they lie).
  std::string RuleLineLead;
  struct {
    int Tabs = -1;
    std::string_view Code, Lead;
  } RuleLineKey;
  // "<head>::=" of the nonterminal whose rule texts are being kept.
  std::string HeadBytes;
  // Names as printed, by record: reports and parsers print each name many times. A pool's
  // table holds while the pool's stamp stays as it was; an entry, while its name chain does.
  // The bytes of every entry lie in one string, so that a table is a flat array of numbers.
  struct SpeltName {
    int32_t First = 0;  // 0 while none is kept
    int32_t Last = 0;
    uint32_t Begin = 0, Size = 0;
    bool FileMode = false;
    // The bytes are the codes' own, nothing spelt otherwise.
    bool Stored = false;
    // The name's first code as the memory holds it (a terminal's quotes depend on it).
    int32_t FirstCode = 0;
    // The memory's write mark when the entry was spelt or last found to hold: while it stays,
    // the record is not read again.
    uint64_t Mark = 0;
  };
  struct SpeltTable {
    NameStamp Stamp;
    std::vector<SpeltName> Entries;
    std::string Bytes;
    size_t Dropped = 0;  // bytes of entries spelt again, no longer read
    void clear() {
      Entries.clear();
      Bytes.clear();
      Dropped = 0;
    }
  };
  // By record, nonterminals in [0], actions in [1] and terminals in [2].
  std::array<SpeltTable, 3> SpeltNames;
  // While a printing that changes no name runs: the tables' stamps were looked at already.
  bool TablesPinned = false;
  // The table of the pool, emptied when its stamp moved on; null for a pool without one.
  SpeltTable* SpeltTableOf(int32_t pool);
  // Keeps NameBytes as the spelling of the record's chain.
  std::string_view KeepSpelling(SpeltTable& table, int32_t record, int32_t first, int32_t last, bool stored);
  // The line form of the flags last asked for.
  TargetLanguageFlags FormFlags;
  LineForm Form = LineForm::VisualBasic;
  int32_t FormWidth = 1000;
  bool FormKnown = false;
  // Device and inode of the grammar file's name and of the file it leads to.
  std::vector<std::pair<uint64_t, uint64_t>> GrammarFileIds;
  std::string GrammarFilePath;
};

}  // namespace mv
