#pragma once
// The generation walk that every target shares: the code table, the select table of each
// nonterminal, the merging of alternatives that differ only in their first terminal, the code
// runs of a branch with their character list and expected-set text, the ambiguity notes, the
// walk over the elements of an alternative and the closing count line. A target derives from
// ParserWriter and supplies its own text through the virtual hooks.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "codegen/code_output.h"
#include "codegen/codegen.h"
#include "output/grammar_rows.h"

namespace mv {

class CodeGen;
class GrammarStore;
class NameSet;
class Output;
class RecordMemory;
struct RunSettings;

// The seven arguments every generator takes.
struct GeneratorArgs {
  const void* BeginsWith = nullptr;
  const void* IsFollowedBy = nullptr;
  int32_t N = 0, T = 0, S = 0, S1 = 0, R = 0;
};

// Lines of plain code that an element writes the same at every mention (a terminal's test, a
// call of a procedure), kept for the whole walk: their bytes, the shape of all of them and of
// their first line alone.
struct KeptLines {
  const char* Bytes = nullptr;
  CodeOutput::LinesShape Whole, First;  // neither Usable when none are kept
};

// The writers' tables that grow with the grammar (by record, or one entry for each line kept),
// handed from one generation to the next emptied but with their room: a large grammar's would
// otherwise come fresh from the system in every run and be faulted in page by page, which took
// longer than filling them. The writer's members of the same names say what each holds.
struct WriterTables {
  std::array<std::vector<const std::string*>, 3> NameAt;
  std::vector<int64_t> CodeAt;
  std::vector<int32_t> NumberAt;
  std::vector<uint32_t> ChainRowOf;
  std::vector<KeptLines> KeptList;
  std::vector<uint32_t> CodeLines, CallLines;
  // Empties every table; the room stays.
  void Clear() {
    EachTable([](auto& table) { table.clear(); });
  }
  // After a walk: each table of a megabyte or more that it filled to less than a quarter gives
  // its room back, so that a small grammar's generation does not hold a large one's tables for
  // the rest of the engine's life. Smaller tables stay: they are cheap to hold, and one that
  // came and went with the grammars would be taken anew again and again.
  void GiveBackUnusedRoom() {
    EachTable([](auto& table) {
      using Table = std::remove_reference_t<decltype(table)>;
      if (table.capacity() * sizeof(typename Table::value_type) >= LargeTableBytes &&
          table.size() < table.capacity() / 4)
        Table().swap(table);
    });
  }
  static constexpr size_t LargeTableBytes = size_t(1) << 20;

private:
  template <class F>
  void EachTable(F f) {
    for (auto& names : NameAt) f(names);
    f(CodeAt);
    f(NumberAt);
    f(ChainRowOf);
    f(KeptList);
    f(CodeLines);
    f(CallLines);
  }
};

// A run of consecutive character codes of a branch, or the end marker alone.
struct CodeItem {
  int32_t First = 0;
  int32_t Last = 0;
  bool End = false;
};

// One alternative of the nonterminal being written.
struct AlternativePlan {
  int32_t Rule = 0;        // RuleRecord
  int32_t Number = 0;      // rule number
  int32_t MergedInto = 0;  // rule number of the alternative that absorbed it, 0 when written
  std::vector<int32_t> MergedFirstTerminals;  // TerminalRecords of absorbed alternatives
  std::vector<CodeItem> Items;
  // The terminal indexes that clash on this alternative, as runs read in place from the select
  // answers, which are kept for the whole walk (or from the plan's KeptClashes).
  std::vector<std::span<const CodeGen::IndexRule>> Conflicts;
};

// A run of consecutive terminal indexes that select one alternative (by its rule number).
struct IndexRun {
  int32_t Alternative, First, Last;
};

struct NonterminalPlan {
  int32_t Record = 0;
  int32_t Number = 0;
  std::string Name;
  bool LL1 = true;
  // The alternatives are the whole rule chain and no two share a rule number: a rule comment
  // can print the alternative's own rule.
  bool RuleOfNumber = false;
  std::vector<AlternativePlan> Alternatives;
  std::string ExpectedSet;  // with its leading and trailing blanks removed
  // The selection after merging as runs of terminal indexes 1..T + 2, those selecting none
  // left out: only for a target that asks for them (PlansIndexRuns).
  std::vector<IndexRun> IndexRuns;
  // The clashes that Conflicts reads, when the select answers do not outlast their question.
  std::vector<CodeGen::IndexRule> KeptClashes;
};

class ParserWriter {
public:
  ParserWriter(CodeGen& gen, const GeneratorArgs& args, CodeFamily family, int32_t width);
  virtual ~ParserWriter();

  // Writes every nonterminal procedure in grammar order; returns how many were written.
  int32_t WriteNonterminals();
  // The closing count line on the generation log (the count right-aligned in `width`
  // columns, then `tail`), the line naming the nonterminals whose choices clash when the
  // grammar is not LL(1), then the pending line is flushed.
  void WriteCountLine(int32_t count, int width = 4,
                      const std::string& tail = " recursive procedures have been generated.");
  // The longest procedure name taken from a symbol: a name must fit on a line with its call.
  static constexpr size_t MaxNameLength = 200;
  // Nesting depth past which every generated parser reports an error instead of recursing.
  static constexpr int32_t MaxDepth = 10000;

  // Texts shared by the targets.
  static std::string CharListText(const std::vector<CodeItem>& items);
  template <class Text>
  static void AppendCharList(Text& out, const std::vector<CodeItem>& items);
  // One code as the character list shows it: 'c', "'", ' ' or chr(n) (inline: Java's lists
  // spell every code of a run).
  template <class Text>
  static void AppendListChar(Text& out, int32_t c) {
    if (c == 39) {
      out += "\"'\"";
    } else if (c == 32) {
      out += "' '";
    } else if (c == 34 || (c >= 0 && c <= 31)) {
      out += "chr(";
      AppendDecimal(out, c);
      out += ')';
    } else {
      const char item[] = {'\'', char(c), '\''};
      out.append(item, sizeof item);
    }
  }
  static std::string ExpectedSetPart(const std::vector<CodeItem>& items, bool doubleBackslash);
  // Flat: the resizes of its text stay inline, whatever else the unit holds.
  [[gnu::flatten]] static void AppendExpectedSetPart(std::string& text, const std::vector<CodeItem>& items, bool doubleBackslash);
  using ClashRuns = std::vector<std::span<const CodeGen::IndexRule>>;
  std::string AmbiguityText(const ClashRuns& conflicts) const;
  template <class Text>
  void AppendAmbiguity(Text& out, const ClashRuns& conflicts) const;
  // The test of a C-like branch: runs as ll1==c or ll1>=a && ll1<=b joined by " || ", the end
  // marker as ll1==fin; "false" for a branch that keeps no code. With `parentheses` a run
  // joined to others stands in parentheses.
  static std::string CLikeCondition(const std::vector<CodeItem>& items, bool parentheses = false);
  template <class Text>
  static void AppendCLikeCondition(Text& out, const std::vector<CodeItem>& items, bool parentheses);
  // A text as a C or Java string literal: quotes and backslashes escaped.
  static std::string CQuoted(const std::string& text);
  // Text for a /* */ block that no "*/" inside can close early.
  static std::string InsideBlockComment(std::string text);
  // A text between two `quote` characters, every quote inside doubled.
  static std::string DoubledQuotes(const std::string& text, char quote);
  // The same appended to out; with `bracketed` the text stands as a symbol, "<" and ">" inside
  // the quotes.
  template <class Text>
  static void AppendDoubledQuotes(Text& out, std::string_view text, char quote, bool bracketed) {
    out += quote;
    if (bracketed) out += '<';
    for (size_t at = 0; at < text.size();) {
      const size_t stop = std::min(text.find(quote, at), text.size());
      out += text.substr(at, stop - at);
      if (stop == text.size()) break;
      out += quote;
      out += quote;
      at = stop + 1;
    }
    if (bracketed) out += '>';
    out += quote;
  }
  // Whether AppendCharLiteral writes bytes that a target whose comments open at `sign` takes
  // as plain code: a control code as a call, a printable character but the sign.
  static bool PlainCharLiteral(int code, char sign) { return code >= 0 && code <= 126 && code != sign; }
  // A character as a literal between `quote`s, a control code as `call`(code).
  template <class Text>
  static void AppendCharLiteral(Text& out, int code, std::string_view call, char quote) {
    if (code >= 0 && code <= 31) {
      out += call;
      out += '(';
      AppendDecimal(out, code);
      out += ')';
      return;
    }
    const char ch = char(code);
    AppendDoubledQuotes(out, std::string_view(&ch, 1), quote, false);
  }
  // A code of an expected set that stands between apostrophes: the apostrophe doubled, the
  // blank between double quotes, a control code as `call`(code).
  static void AppendApostropheExpectedChar(std::string& text, int32_t c, std::string_view call) {
    if (c == 39) {
      text += "''";
    } else if (c == 32) {
      text += "\" \"";
    } else if (c >= 0 && c <= 31) {
      text += call;
      text += '(';
      AppendDecimal(text, c);
      text += ')';
    } else {
      text += char(c);
    }
  }
  // Option texts cut after their last non-blank; blank texts are empty.
  static std::string Cut(const std::string& text);
  // The codes of the items as numbers: a run as its first, rangeWord and its last, the end
  // marker as endWord, sep between two.
  static void AppendCodeListNumbers(LineBytes& text, const std::vector<CodeItem>& items, std::string_view sep,
                                    std::string_view rangeWord, std::string_view endWord);

protected:
  // The expected-set items of a branch appended to `text`, each after one blank; targets spell
  // characters their own way. The text is one buffer for the whole walk.
  virtual void AppendExpectedSetItems(std::string& text, const std::vector<CodeItem>& items) const {
    AppendExpectedSetPart(text, items, DoubleBackslash);
  }

  // Target hooks, called in the order of the walk.
  virtual void BeginProcedure(const NonterminalPlan& nt) = 0;
  // An alternative that keeps no character can never be chosen. A target whose selection
  // cannot hold such a branch writes a note in its place and returns true.
  virtual bool OmitsUnchosenBranch(const NonterminalPlan& nt, const AlternativePlan& alt) {
    (void)nt;
    (void)alt;
    return false;
  }
  virtual void OpenBranch(const NonterminalPlan& nt, const AlternativePlan& alt, bool first) = 0;
  // The note line: the comment sign directly followed by the clashing characters.
  virtual void AmbiguityNote(const AlternativePlan& alt);
  virtual void RuleComment(const NonterminalPlan& nt, const AlternativePlan& alt) = 0;
  // Each text line on a line of its own; the first names the action in a comment.
  virtual void ActionElement(int32_t action);
  virtual void TerminalElement(int32_t terminal, int32_t code, bool first,
                               const std::vector<int32_t>& mergedFirst) = 0;
  virtual void NonterminalElement(int32_t nonterminal, int32_t element, bool last) = 0;
  // A tail self-call: a jump back to the start of the procedure. With `checkProgress` the
  // alternative may have read nothing since its pass began (PassStart), and a pass that read
  // nothing would go round for ever: the procedure reports the nesting error instead, as the
  // recursion would have.
  virtual void TailCall(const NonterminalPlan& nt, int32_t element, bool checkProgress) = 0;
  // Opens a pass of an alternative whose tail call checks the progress.
  virtual void PassStart() {}

  // A cycle of tail calls over two or more nonterminals: one procedure of the cycle holds the
  // body of each member once, in one loop with a state for the body in hand; a tail call to a
  // member sets the state (TailCall with JumpState(element) not 0). Each member's own procedure
  // enters it at the member's state. Only calls that return nest. A pass that may read nothing
  // checks that the jumps go somewhere: as many jumps in a row as the cycle has members, all at
  // one position, went round.
  struct Cycle {
    int32_t Index = 0;             // its place in Cycles()
    std::vector<int32_t> Records;  // the members' NonterminalRecords in grammar order
    std::vector<std::string> Names;
    bool Progress = false;  // some member's tail jump may follow a pass that read nothing
  };
  // The head of the cycle's procedure, which takes the state to begin with.
  virtual void BeginCycle(const Cycle& cycle) = 0;
  // The body of member `state` (1-based) begins; `first` for the first.
  virtual void BeginState(const NonterminalPlan& nt, int32_t state, bool first) = 0;
  virtual void EndState(const NonterminalPlan& nt) = 0;
  virtual void EndCycle(const Cycle& cycle) = 0;
  // A member's own procedure: it enters the cycle's procedure at `state`.
  virtual void CycleEntry(const NonterminalPlan& nt, const Cycle& cycle, int32_t state) = 0;
  // A target without procedures (each nonterminal a labelled block) jumps straight to the
  // member's block: it writes each member alone, with JumpState known.
  virtual bool SharesCycleProcedures() const { return true; }
  // A target whose compiler warns of a procedure that nothing calls writes only called ones.
  virtual bool WritesUncalledProcedures() const { return true; }
  // The comment lines that name the cycle's states, each after `lead`.
  void CycleComments(const std::string& lead, const Cycle& cycle);
  // The state of the member that a tail element jumps to; 0 outside a cycle's procedure.
  int32_t JumpState(int32_t element) const;
  // For targets with C-like statements: before a jump that may follow a pass that read nothing,
  // counts the jumps in a row at one position; as many as the cycle has members went round it,
  // and `wentRound` writes what the procedure then does.
  template <class WentRound>
  void WriteJumpProgressCheck(WentRound&& wentRound) {
    JumpProgressTest();
    wentRound();
    Out.Fixed(2, "}");
  }
  // The lines of that check before what the procedure then does.
  void JumpProgressTest();
  // For targets with C-like statements: the start of a cycle's procedure after its "{": with
  // `tree` the node's variables (`node` the type of its name, with the blank it takes), the
  // comments naming the states, the counting of jumps at one position (`position` its type)
  // and the head of the loop.
  void WriteCLikeCycleStart(const Cycle& cycle, bool tree, const std::string& node, const std::string& position);
  // The cycle whose procedure is being written; null outside one.
  const Cycle* InCycle() const { return CurrentCycle; }
  virtual void EmptyElement() {}
  virtual void CloseBranch(const NonterminalPlan& nt, const AlternativePlan& alt) {
    (void)nt;
    (void)alt;
  }
  virtual void ElseBranch(const NonterminalPlan& nt) = 0;
  virtual void EndProcedure(const NonterminalPlan& nt) = 0;

  // Where the end of the text sits in the code table (4,096, or T when that is larger).
  int32_t EndMarker() const { return EndCode; }
  // A target that reads the selection of each nonterminal as runs of terminal indexes has
  // them planned (NonterminalPlan::IndexRuns).
  virtual bool PlansIndexRuns() const { return false; }

  // The header comments of a file: `first` (when not empty), the name, author, date, version
  // and purpose lines, then the grammar.
  void HeaderComments(const std::string& first, const std::string& fileName);
  // The grammar as a comment block, printed from the rows the walk reads anyway.
  void GrammarComment();

  // Store access.
  int32_t Field(int32_t pool, int32_t record, int32_t field) const;
  // The most links a walk of one of pool's chains can take: a chain that runs round ends there.
  int64_t Steps(int32_t pool) const;
  // The name chain in fields 3 and 4, spelt once per record for the whole walk. A name met
  // before is found by its record without a call: names are asked for at every mention.
  const std::string& NameOf(int32_t pool, int32_t record) const {
    const int slot = pool == NonterminalPool ? 0 : pool == TerminalPool ? 1 : pool == ActionPool ? 2 : -1;
    if (slot >= 0 && record >= 1 && size_t(record) < NameAt[size_t(slot)].size())
      if (const std::string* kept = NameAt[size_t(slot)][size_t(record)]) return *kept;
    return ReadName(pool, record);
  }
  std::string GrammarName() const;
  // The code of a terminal's first character, -1 when it has none. Read once per record for
  // the whole walk, as NumberOf the nonterminal's number: the walk asks at every element.
  int32_t TerminalCode(int32_t terminal) const {
    if (terminal >= 1 && size_t(terminal) < CodeAt.size() && CodeAt[size_t(terminal)] != 0)
      return int32_t(CodeAt[size_t(terminal)] - 2);
    return ReadTerminalCode(terminal);
  }
  int32_t NumberOf(int32_t nonterminal) const {
    if (nonterminal >= 1 && size_t(nonterminal) < NumberAt.size() && NumberAt[size_t(nonterminal)] != 0)
      return NumberAt[size_t(nonterminal)];
    return ReadNumber(nonterminal);
  }
  // Reads the rule rows now if they are not yet read: a walk that asks NumberOf of every
  // nonterminal before then finds each number kept, not read record by record.
  void ReadNumbersNow() const {
    if (!RuleRowsRead) ReadRuleRows();
  }
  // The lines of an action's text, read once per record for the whole walk.
  const std::vector<std::string>& ActionLines(int32_t action) const;
  static bool Blank(const std::string& text) { return CutLength(text) == 0; }
  // The length of a text without its trailing blanks.
  static size_t CutLength(std::string_view text);
  bool Has(const std::string& text, const std::string& what) const;

  // Code of the two-alternative loop form's tail element, 0 when the nonterminal does not take
  // that form.
  int32_t LoopTailElement(int32_t nonterminal) const;
  // The tail self-calls of a nonterminal: the elements that are jumps back, not calls.
  std::set<int32_t> TailsOf(int32_t nonterminal) const;
  // By nonterminal number 1..N: the procedure can be entered again while it runs, through
  // calls that are not tail self-calls; and the procedure makes such calls at all.
  // The members of a cycle count as one procedure, the cycle's: it is recursive when that
  // one is, and makes the calls of every body it holds.
  // Called: something calls the procedure (the start symbol's is called by the entry); a
  // member reached only by jumps is never called.
  struct CallShape {
    std::vector<bool> Recursive, Calls, Called;
  };
  // The graph holds for the whole walk: it is found once, then read without a call.
  const CallShape& CallGraph() const { return CallShapeMemo ? *CallShapeMemo : FindCallGraph(); }
  // Something calls the procedure of nonterminal number `number`.
  bool Called(int32_t number) const;
  // By nonterminal number 1..N: the index into Cycles() of its cycle of tail calls, -1 when it
  // is in none of two or more members.
  const std::vector<int32_t>& CycleIndex() const;
  const std::vector<Cycle>& Cycles() const;
  // The names of the cycles' procedures, each the name of its first member's (`proc` of its
  // number) and "Cycle", kept apart from the names in `used`, which takes them in.
  std::vector<std::string> CycleProcedureNames(const std::function<std::string(int32_t)>& proc,
                                               NameSet& used) const;
  // The state of a cycle's member (its place in Records, from 1); 0 outside a cycle.
  int32_t CycleState(int32_t nonterminal) const;
  // Whether tail jumps that may each follow a pass that read nothing can lead from `to` back to
  // `from` (nonterminal records): only then can a cycle go round reading nothing.
  bool IdleRound(int32_t from, int32_t to) const;
  // Every element of every alternative, with its nonterminal, in grammar order.
  template <class Visit>
  void ForEachElement(Visit&& visit) const {
    ForEachElementWhile([&](int32_t nonterminal, int32_t element) {
      visit(nonterminal, element);
      return true;
    });
  }
  // The same walk, where `visit(nonterminal, element)` returning false leaves the rest of the
  // alternative out.
  template <class Visit>
  void ForEachElementWhile(Visit&& visit) const {
    WalkElements({&visit, [](void* v, int32_t nonterminal, int32_t element) {
                    return (*static_cast<std::remove_reference_t<Visit>*>(v))(nonterminal, element);
                  }});
  }
  // A text of the grammar (actions, option texts) holds `word`.
  bool GrammarTextsHold(const std::string& word) const;
  // The procedure being written loops: it has tail self-calls.
  bool Loops() const { return !Tails.empty(); }
  // The alternative ends in a tail self-call.
  bool EndsInTail(const AlternativePlan& alt) const;
  // The alternative may reach its tail call without reading a character.
  bool MayReadNothing(const AlternativePlan& alt) const;

  // What it uses of the engine, by the engine's own names.
  struct Parts {
    RecordMemory& mem;
    GrammarStore& store;
    Output& out;
    const RunSettings& run;
    CodeGen& codegen;
  } Eng;
  GeneratorArgs Args;
  CodeOutput Out;
  // The expected set stands between double quotes in C-like targets.
  bool DoubleBackslash = false;
  // Targets that write the actions whatever the option says.
  bool AlwaysActions = false;
  // The target's comment sign, and what opens the comment naming an action.
  std::string CommentSign;
  std::string ActionCommentLead;
  // The statement being built: one buffer for the whole walk, emptied by each call. What is
  // built in it goes out before the next call.
  LineBytes& Line() {
    LineText.clear();
    return LineText;
  }
  // A nonterminal's error call: lead, the number, between, the nonterminal as a symbol between
  // `quote`s, and tail.
  void ErrorCallStatement(int tabs, std::string_view lead, int number, std::string_view between,
                          const std::string& nonterminal, char quote, std::string_view tail) {
    LineBytes& line = Line();
    line += lead;
    AppendDecimal(line, number);
    line += between;
    AppendDoubledQuotes(line, nonterminal, quote, true);
    line += tail;
    Out.Statement(tabs, line);
  }
  // The terminal's name and those of the terminals merged into its branch, joined by "|", as
  // TerminalComment writes them; the last name.
  const std::string& AppendTerminalNames(LineBytes& line, int32_t terminal, const std::vector<int32_t>& mergedFirst) const {
    const std::string* last = &NameOf(TerminalPool, terminal);
    line += *last;
    for (int32_t other : mergedFirst) {
      last = &NameOf(TerminalPool, other);
      line += '|';
      line += *last;
    }
    return *last;
  }
  // A statement line of the lead, the number and the tail.
  void NumberStatement(int tabs, std::string_view lead, int64_t number, std::string_view tail) {
    LineBytes& line = Line();
    line += lead;
    AppendDecimal(line, number);
    line += tail;
    Out.Statement(tabs, line);
  }
  // The same of fixed code and digits, which need no look at their bytes.
  void PlainNumberStatement(int tabs, CodeOutput::FixedCode lead, int64_t number, CodeOutput::FixedCode tail) {
    LineBytes& line = Line();
    line += lead.Text;
    AppendDecimal(line, number);
    line += tail.Text;
    Out.PlainStatement(tabs, line);
  }
  // Whether spelt text that takes the pending line to column `end` goes on as it stands: mostly
  // it ends short of the narrowest width, and the line's form is not asked.
  bool FitsLine(int64_t end) {
    return end <= Output::NarrowestWidth || (end < Output::LineCapacity && end <= Eng.out.LineWidth());
  }
  // The line under a note on a nonterminal.
  static constexpr std::string_view Underline = "__________________________________________________";
  // A comment line of the lead, the name and ">".
  void NameComment(std::string_view lead, std::string_view name) {
    LineBytes& comment = Line();
    comment.append(lead, name);
    comment += '>';
    CommentLine(comment);
  }
  // Out.Comment, Out.CommentTail and Out.AppendRaw of a text built for the line: mostly it holds
  // no code to spell and leaves the line short of its width, and goes on with no further call.
  void CommentLine(std::string_view text) {
    Eng.out.StartOutputLine(Output::CommentLabel);
    RawText(text);
  }
  void CommentTailText(std::string_view text) {
    Eng.out.SetCommentState();
    RawText(text);
  }
  // CommentTailText of the character list of the items (AppendCharList): a list of codes below
  // 127 holds none to spell, and its bytes are not looked at.
  void CharListCommentTail(std::string_view list, const std::vector<CodeItem>& items) {
    bool plain = true;
    for (const CodeItem& item : items) plain = plain && (item.End || (item.First >= 0 && item.Last < 127));
    if (!plain) return CommentTailText(list);
    Eng.out.SetCommentState();
    if (FitsLine(int64_t(Out.Column()) + int64_t(list.size()))) Eng.out.AppendMeasured(list);
    else Out.AppendRaw(list);
  }
  void RawText(std::string_view text) {
    if (!text.empty() && FitsLine(int64_t(Out.Column()) + int64_t(text.size())) && PlainBytes(text) == text.size()) {
      Eng.out.AppendMeasured(text);
      return;
    }
    Out.AppendRaw(text);
  }
  // Puts the pieces (texts and single bytes) on the pending line with one look at its room. The
  // caller has measured them against the line and found no code to spell in them.
  template <class... Pieces>
  [[gnu::always_inline]] void AppendPieces(const Pieces&... pieces) {
    char* const at = Eng.out.AppendRoom((PieceSize(pieces) + ...));
    size_t offset = 0;
    ((PutPiece(at + offset, pieces), offset += PieceSize(pieces)), ...);
  }
  static size_t PieceSize(std::string_view text) { return text.size(); }
  static size_t PieceSize(char) { return 1; }
  [[gnu::always_inline]] static void PutPiece(char* at, std::string_view text) { CopyBytes(at, text.data(), text.size()); }
  static void PutPiece(char* at, char byte) { *at = byte; }
  // Whether `size` bytes more, holding `name` and otherwise plain text, go on the pending line
  // as they stand.
  bool FitsPlainName(size_t size, std::string_view name) {
    return FitsLine(int64_t(Out.Column()) + int64_t(size)) && PlainBytes(name) == name.size();
  }
  // The comment at the end of the pending line: the lead, then the name and ">". A name with no
  // code to spell that leaves the line within its width goes on as CommentTail would put it,
  // with no copy and no look at the lead.
  void NameCommentTail(CodeOutput::SpeltCode lead, std::string_view name) {
    if (FitsPlainName(lead.Text.size() + name.size() + 1, name)) {
      Eng.out.SetCommentState();
      AppendPieces(lead.Text, name, '>');
      return;
    }
    LineBytes& comment = Line();
    comment.append(lead.Text, name);
    comment += '>';
    Out.CommentTail(comment);
  }
  // PlainNumberStatement, then NameCommentTail, as PlainStatementNameTail puts them.
  void PlainNumberStatementNameTail(int tabs, CodeOutput::FixedCode head, int64_t number, CodeOutput::FixedCode tail,
                                    CodeOutput::SpeltCode lead, std::string_view name) {
    LineBytes& code = Line();
    code += head.Text;
    AppendDecimal(code, number);
    code += tail.Text;
    PlainStatementNameTail(tabs, code, lead, name);
  }
  // Out.PlainStatement, then NameCommentTail: in one copy when the whole line fits, as the two
  // calls would put it. `code` may be the Line() buffer.
  void PlainStatementNameTail(int tabs, std::string_view code, CodeOutput::SpeltCode lead, std::string_view name) {
    if (PlainBytes(name) == name.size()) {
      if (char* const at = Out.PlainStatementRoom(tabs, code, lead.Text.size() + name.size() + 1)) {
        CopyBytes(at, lead.Text.data(), lead.Text.size());
        CopyBytes(at + lead.Text.size(), name.data(), name.size());
        at[lead.Text.size() + name.size()] = '>';
        Eng.out.SetCommentState();
        return;
      }
    } else {
      Out.PlainStatement(tabs, code);
    }
    NameCommentTail(lead, name);
  }
  // Puts the lines kept in slot `at` of KeptList (0: none composed yet, which it then takes)
  // (`whole`: all, else the first alone), composed at the first use by `build(LineBytes&)`,
  // which returns false when they are not lines of plain code: true when they went at once,
  // false when the caller must write them its own way.
  template <class Build>
  [[gnu::always_inline]] bool PutKeptLines(uint32_t& at, bool whole, Build&& build) {
    const KeptLines& kept = KeptAt(at, build);
    return Out.PutLines(kept.Bytes, whole ? kept.Whole : kept.First);
  }
  // The lines kept in slot `at`, composed at the first use as PutKeptLines composes them. Good
  // until the next lines are kept.
  template <class Build>
  [[gnu::always_inline]] const KeptLines& KeptAt(uint32_t& at, Build&& build) {
    if (at == 0) {
      LineBytes& text = Line();
      at = KeepLines(build(text) ? std::string_view(text) : std::string_view());
    }
    return KeptList[at - 1];
  }
  // A terminal test that is the same at every mention of the code: the lines `build` composes,
  // kept by code; true when they went at once.
  template <class Build>
  [[gnu::always_inline]] bool PutTestLines(int32_t code, Build&& build) {
    uint32_t* const kept = CodeLinesOf(code);
    return kept && PutKeptLines(*kept, true, build);
  }
  // The lines of a call that are the same at every mention of the nonterminal, kept by record:
  // the statement that `code` composes with its tabs (false when it is not plain code), then
  // the comment of `lead`, the name and ">", and after a call but the last the line `after`.
  // True when they went at once.
  template <class Code>
  [[gnu::always_inline]] bool PutCallLines(int32_t nonterminal, bool last, CodeOutput::SpeltCode lead,
                                           CodeOutput::FixedCode after, Code&& code) {
    uint32_t* const kept = CallLinesOf(nonterminal);
    if (!kept || !PutKeptLines(*kept, !last, [&](LineBytes& text) {
          const std::string& name = NameOf(NonterminalPool, nonterminal);
          if (PlainBytes(name) != name.size() || !code(text)) return false;
          text.append(lead.Text, name);
          text += std::string_view(">\n");
          text += after.Text;
          return true;
        }))
      return false;
    if (last) Eng.out.SetCommentState();
    return true;
  }
  // The slot in KeptList of lines kept (none when `text` is empty), from 1.
  uint32_t KeepLines(std::string_view text);
  // Where a code's lines are kept (0 to 255), null for other codes.
  uint32_t* CodeLinesOf(int32_t code) {
    if (code < 0 || code > 255) return nullptr;
    if (CodeLines.empty()) CodeLines.resize(256);
    return &CodeLines[size_t(code)];
  }
  // Where a nonterminal's lines are kept, by record; null for a record past the pool's.
  uint32_t* CallLinesOf(int32_t nonterminal) {
    if (nonterminal >= 1 && size_t(nonterminal) < CallLines.size()) return &CallLines[size_t(nonterminal)];
    return NewCallLines(nonterminal);
  }
  uint32_t* NewCallLines(int32_t nonterminal);
  // The test of a terminal's code in a C-like target, "if(ll1 != code)", and the brace that
  // opens what a failure does, two tabs in.
  void CLikeTerminalTest(int32_t code) {
    LineBytes& test = Line();
    test += std::string_view("if(ll1 != ");
    AppendDecimal(test, code);
    test += ')';
    Out.PlainStatement(2, test);
    Out.Fixed(2, "{");
  }
  // The same lines as kept text: the test, the brace, what `failure` appends three tabs in, then
  // `close` and with `next` the line "next();".
  template <class Failure>
  static void AppendCLikeTerminalTest(LineBytes& text, int32_t code, Failure&& failure, std::string_view close, bool next) {
    text += std::string_view("\t\tif(ll1 != ");
    AppendDecimal(text, code);
    text += std::string_view(")\n\t\t{\n\t\t\t");
    failure(text);
    text += close;
    if (next) text += std::string_view("\n\t\tnext();");
  }
  // The closing brace of the branch before (but before the first), the line "if (test)" (or
  // "else if (test)") of a C-like branch and the comment that `list` appends to it (after
  // "\t\t\t\t// "), as Fixed, CLikeBranchTest and CharListCommentTail put them, at once: false,
  // with nothing put, when they do not go so.
  template <class List>
  bool PutCLikeBranch(bool first, const std::vector<CodeItem>& items, bool parentheses, List&& list) {
    for (const CodeItem& item : items)
      if (!item.End && (item.First < 0 || item.Last >= 127)) return false;
    LineBytes& text = Line();
    text += std::string_view(first ? "\tif (" : "\t}\n\telse if (");
    AppendCLikeCondition(text, items, parentheses);
    text += std::string_view(")\t\t\t\t// ");
    list(text);
    if (!Out.PutLines(text.data(), CodeOutput::LinesShape::After(first ? 0 : 2, '}', text.size()))) return false;
    Eng.out.SetCommentState();
    return true;
  }
  // PutCLikeBranch of a branch whose lines are kept by its items (with `parentheses`): the
  // branches of a grammar far from LL(1) take a few sets of codes again and again, and each
  // set's test and list are composed once.
  template <class List>
  bool PutKeptCLikeBranch(bool first, const std::vector<CodeItem>& items, bool parentheses, List&& list) {
    // Past a gigabyte kept (never in practice) the offsets could overflow: composed each time.
    if (BranchBytes.size() > (size_t(1) << 30)) return PutCLikeBranch(first, items, parentheses, list);
    for (const CodeItem& item : items)
      if (!item.End && (item.First < 0 || item.Last >= 127)) return false;
    // Kept as the lines of a later branch; the first's lead stands in place of the brace's.
    static constexpr std::string_view Later = "\t}\n\telse if (", First = "\tif (";
    std::string_view kept = KeptBranchLines(items, parentheses, Later, list);
    if (first) {
      LineBytes& text = Line();
      text.append(First, kept.substr(Later.size()));
      kept = text;
    }
    if (!Out.PutLines(kept.data(), CodeOutput::LinesShape::After(first ? 0 : 2, '}', kept.size()))) return false;
    Eng.out.SetCommentState();
    return true;
  }
  // The lines of a branch of the items: `lead`, the test, ")\t\t\t\t// " and what `list`
  // appends, composed at the first asking.
  template <class List>
  std::string_view KeptBranchLines(const std::vector<CodeItem>& items, bool parentheses, std::string_view lead,
                                   List&& list) {
    uint64_t hash = parentheses ? 14695981039346656037u : 1469598103934665603u;
    for (const CodeItem& item : items) {
      hash = (hash ^ uint32_t(item.First)) * 1099511628211u;
      hash = (hash ^ uint32_t(item.Last)) * 1099511628211u;
      hash = (hash ^ uint32_t(item.End)) * 1099511628211u;
    }
    if (BranchSlots.empty()) BranchSlots.assign(256, 0);
    size_t mask = BranchSlots.size() - 1;
    size_t at = size_t(hash ^ (hash >> 29)) & mask;
    for (; BranchSlots[at] != 0; at = (at + 1) & mask) {
      const KeptBranch& branch = KeptBranches[BranchSlots[at] - 1];
      if (branch.Hash == hash && branch.Parentheses == parentheses &&
          std::equal(items.begin(), items.end(), BranchItems.begin() + ptrdiff_t(branch.Items),
                     BranchItems.begin() + ptrdiff_t(branch.ItemsEnd),
                     [](const CodeItem& a, const CodeItem& b) {
                       return a.First == b.First && a.Last == b.Last && a.End == b.End;
                     }))
        return std::string_view(BranchBytes.data() + branch.Bytes, branch.BytesEnd - branch.Bytes);
    }
    KeptBranch branch{hash, uint32_t(BranchItems.size()), 0, uint32_t(BranchBytes.size()), 0, parentheses};
    BranchItems.insert(BranchItems.end(), items.begin(), items.end());
    branch.ItemsEnd = uint32_t(BranchItems.size());
    BranchBytes += lead;
    AppendCLikeCondition(BranchBytes, items, parentheses);
    BranchBytes += std::string_view(")\t\t\t\t// ");
    list(BranchBytes);
    branch.BytesEnd = uint32_t(BranchBytes.size());
    KeptBranches.push_back(branch);
    BranchSlots[at] = uint32_t(KeptBranches.size());
    // At most half the slots taken: the table doubles and takes its entries again.
    if (KeptBranches.size() * 2 > BranchSlots.size()) {
      BranchSlots.assign(BranchSlots.size() * 2, 0);
      mask = BranchSlots.size() - 1;
      for (uint32_t k = 0; k < KeptBranches.size(); ++k) {
        const uint64_t h = KeptBranches[k].Hash;
        size_t to = size_t(h ^ (h >> 29)) & mask;
        while (BranchSlots[to] != 0) to = (to + 1) & mask;
        BranchSlots[to] = k + 1;
      }
    }
    return std::string_view(BranchBytes.data() + branch.Bytes, branch.BytesEnd - branch.Bytes);
  }
  // The line "if (test)" (or "else if (test)") of a C-like branch, one tab in.
  void CLikeBranchTest(bool first, const std::vector<CodeItem>& items, bool parentheses);
  // The opening brace of a C-like procedure and the comment that names its nonterminal. A line
  // that fits and whose name holds no code to spell goes on as Statement would put it, with no
  // look for literals or where the comment begins.
  void CLikeProcedureBrace(int tabs, std::string_view name);
  // The line "if (state == N)" (or "else if ...") of a C-like cycle's state, one tab in.
  void CLikeStateTest(bool first, int32_t state);
  // The note that stands in place of a branch that can never be chosen.
  void UnchosenNote(const NonterminalPlan& nt, const AlternativePlan& alt);
  // The comment form of one alternative, as PrintRule prints the rules of its number.
  void PrintAlternative(const NonterminalPlan& nt, const AlternativePlan& alt);
  // The rule comment: a statement line holding `code`, then in the comment state the lead
  // and the alternative in the printed notation; the line is flushed.
  void WriteRuleComment(int tabs, CodeOutput::FixedCode code, CodeOutput::SpeltCode lead,
                        const NonterminalPlan& nt, const AlternativePlan& alt);
  // The terminal comment: the lead, the terminal's name and, for a first terminal, "|" and the
  // first terminal of each absorbed alternative. lastName is the last name written.
  std::string TerminalComment(const std::string& lead, int32_t terminal,
                              const std::vector<int32_t>& mergedFirst, std::string& lastName) const;
  // The terminal comment of C-like targets ("//  " and the names), guarded against a
  // backslash at its end.
  void SlashTerminalComment(int32_t terminal, const std::vector<int32_t>& mergedFirst);
  // Appends a terminal's character as a C or Java string literal ("chr(c)" for control codes).
  template <class Text>
  static void AppendCCharLiteral(Text& out, int32_t code) {
    out += '"';
    if ((code >= 0 && code <= 31) || code > 255) {
      out += std::string_view("chr(");
      AppendDecimal(out, code);
      out += ')';
    } else {
      if (char(code) == '"' || char(code) == '\\') out += '\\';
      out += char(code);
    }
    out += '"';
  }
  // The grammar name spelled as an identifier (before each target's own keyword rules).
  std::string GrammarIdentifier() const;
  // Statement lines given as (tabs, text).
  void StatementLines(std::initializer_list<std::pair<int, const char*>> lines);

private:
  // A visit of ForEachElementWhile, called without a std::function for each element.
  struct ElementVisit {
    void* Context;
    bool (*Call)(void* context, int32_t nonterminal, int32_t element);
  };
  void WalkElements(ElementVisit visit) const;
  void BuildCodeTable();
  // WriteNonterminals' walk, with the select sets of each nonterminal found once. The plans of
  // a batch of nonterminals are found first, then their text is written: each phase's code
  // and tables stay in the caches over the batch.
  int32_t WriteEachNonterminal();
  // The record, number, name and LL(1) flag of a nonterminal: its select sets are asked for
  // just as a whole plan asks, so that the engine sees the same questions in the same order.
  void FillPlanHead(NonterminalPlan& plan, int32_t nonterminal);
  // The whole plan into `plan`, which keeps its buffers from one use to the next.
  void Plan(int32_t nonterminal, NonterminalPlan& plan);
  // One step of the walk, in the order of the grammar chain: what its planning asks and what
  // its writing writes. A member of a shared cycle takes the head alone (CycleEntry); where the
  // cycle's procedure stands, its head opens the cycle, each member's whole plan writes a state
  // and the end closes the cycle and writes the first member's entry.
  enum class StepKind : uint8_t { Unwritten, Procedure, CycleHead, CycleState, CycleEnd, Entry };
  struct PlannedStep {
    StepKind Kind;
    int32_t Nonterminal;
    int32_t Cycle;  // -1 for none
    int32_t State;  // of a cycle's state, from 1
  };
  void ListSteps(std::vector<PlannedStep>& steps);
  // The whole plans and the heads of one batch, kept from one batch to the next with their
  // buffers; the steps of the walk; the head of a nonterminal that is not written, and of the
  // first member of the cycle being written, copied when the cycle begins (its entry follows
  // the cycle's procedure, maybe batches later).
  std::vector<NonterminalPlan> Plans, Heads;
  std::vector<PlannedStep> PlannedSteps;
  NonterminalPlan UnwrittenHead, CycleHeadPlan;
  // The plans of a batch number this many before they are written.
  static constexpr size_t PlanBatch = 16;
  static NonterminalPlan& Slot(std::vector<NonterminalPlan>& plans, size_t at) {
    if (at == plans.size()) plans.emplace_back();
    return plans[at];
  }
  // The plan whose text is being written.
  const NonterminalPlan* Writing = nullptr;
  void WriteAlternativeElements(const NonterminalPlan& nt, const AlternativePlan& alt);
  int32_t TailElementOf(const AlternativePlan& alt) const;
  // TailElementOf for an alternative not asked about yet.
  [[gnu::noinline]] int32_t FindTailElement(const AlternativePlan& alt) const;

  std::vector<int32_t> CodeTable;     // code 0..EndCode -> terminal index
  std::vector<int32_t> CodeOfNumber;  // terminal index -> its character code, -1 for none
  // The codes 0..255 of terminal index i: CodeList[CodesStart[i] .. CodesStart[i + 1]).
  std::vector<int32_t> CodesStart, CodeList;
  // The code of an index that has exactly one, -1 for any other: most have one.
  std::vector<int32_t> SoleCode;
  // The codes 0..255 of the indexes 1..T + 1 (those a select set can claim), ascending, each
  // with its index.
  struct CodeEntry {
    int32_t Code, Index;
  };
  std::vector<CodeEntry> ClaimableCodes;
  // Where each stretch of ClaimableCodes whose codes follow one another ends: a run of codes
  // never goes past one.
  std::vector<uint32_t> ClaimableStretchEnds;
  // Plan's buffers, kept from one nonterminal to the next: the alternative of each rule number
  // (-1 for none, as Plan leaves it; numbers out of its reach in ByNumber), the shapes' keys,
  // the absorbed numbers and the marked codes.
  std::vector<int32_t> AltOfNumber;
  // Alternatives that plans no longer hold, with the room of their lists.
  std::vector<AlternativePlan> SpareAlternatives;
  std::unordered_map<int32_t, size_t> ByNumber;
  struct Shape {
    uint64_t Hash;
    size_t Begin, End;  // its key in ShapeWords
    size_t Alternative;
    uint32_t Next;  // the next shape in its bucket, NoShape after the last
  };
  static constexpr uint32_t NoShape = UINT32_MAX;
  std::vector<int32_t> ShapeWords;
  std::vector<Shape> Shapes;
  // The first shape of each bucket of hashes, when many alternatives look theirs up: a table
  // kept from one nonterminal to the next, emptied in proportion to the alternatives.
  std::vector<uint32_t> ShapeBuckets;
  // The branches' lines that PutKeptCLikeBranch keeps for the whole walk: each with its hash,
  // its items (in BranchItems) and its bytes (in BranchBytes), found by an open table of slots
  // (an entry's place from 1, 0 for none).
  struct KeptBranch {
    uint64_t Hash;
    uint32_t Items, ItemsEnd, Bytes, BytesEnd;
    bool Parentheses;
  };
  std::vector<KeptBranch> KeptBranches;
  std::vector<CodeItem> BranchItems;
  std::string BranchBytes;
  std::vector<uint32_t> BranchSlots;
  std::vector<std::pair<int32_t, int32_t>> Absorbed;
  std::vector<int64_t> AbsorberOf;  // by alternative: the number it was absorbed into
  uint64_t OwnedCodes[4] = {};
  std::string ExpectedText;
  int32_t EndCode = 4096;
  std::vector<int32_t> SelectTable;
  // The entries of SelectTable that the nonterminal being written set (a buffer kept from one
  // nonterminal to the next) unless it set so many that the next one clears the table whole,
  // and its select sets as claimed (terminal index, alternative) and its clashes, read in
  // place until the next question.
  std::vector<int32_t> Claimed;
  bool ClearTableWhole = false;
  std::span<const CodeGen::IndexRule> Claims, Conflicts;
  std::vector<std::string> Clashing;  // names of the nonterminals that are not LL(1)
  // The tail self-calls of the procedure being written: the last element of an alternative
  // that calls its own nonterminal (no action after it). In the two-alternative loop form only
  // the form's own tail element. A sorted list that answers as a set does: one buffer for the
  // whole walk instead of a set for each nonterminal.
  struct ElementList {
    std::vector<int32_t> Sorted;
    // A search written out, small enough to stay inline at every caller: left to the unit's
    // budget, a change anywhere in the writer could put it out of line on every element's path.
    [[gnu::always_inline]] size_t count(int32_t element) const {
      const int32_t* at = Sorted.data();
      const int32_t* const end = at + Sorted.size();
      for (size_t n = Sorted.size(); n > 0;) {
        const size_t half = n / 2;
        if (at[half] < element) {
          at += half + 1;
          n -= half + 1;
        } else {
          n = half;
        }
      }
      return at != end && *at == element;
    }
    bool empty() const { return Sorted.empty(); }
    void clear() { Sorted.clear(); }
  };
  ElementList Tails;
  // TailElementOf and MayReadNothing of each alternative of the plan in hand, by its place,
  // with its rule (-1 not asked yet): emptied whenever the plan or Tails change. A branch asks
  // several times in a row while it is written: the place last found is looked at first.
  struct AlternativeTail {
    int32_t Rule = 0;
    int32_t Element = -1;
    int8_t ReadsNothing = -1;
  };
  struct AlternativeTails : std::vector<AlternativeTail> {
    const AlternativePlan* LastAsked = nullptr;
    size_t LastPlace = 0;
    void clear() {
      std::vector<AlternativeTail>::clear();
      LastAsked = nullptr;
    }
  };
  mutable AlternativeTails TailOfAlternative;
  // The entry of an alternative of the plan in hand whose tail was found; null for any other.
  AlternativeTail* KeptTail(const AlternativePlan& alt) const;
  // Where `alt` stands among the alternatives of the plan being written; npos for any other.
  size_t PlaceInWriting(const AlternativePlan& alt) const;
  // Every element of the alternative before `tail` may derive nothing.
  bool ReadsNothingBefore(const AlternativePlan& alt, int32_t tail) const;
  // TailsOf into `tails`, sorted, without a set for each nonterminal.
  void TailsInto(int32_t nonterminal, std::vector<int32_t>& tails) const;
  // The tail calls of a nonterminal to members of its cycle, sorted; with no cycle, the last
  // elements that call the nonterminal itself.
  void TailCallsInto(int32_t nonterminal, const Cycle* cycle, std::vector<int32_t>& tails) const;
  // Flat: no record read is left out of line.
  [[gnu::flatten]] void FindCycles() const;
  // ReadRuleRows for FindCycles: taken into that flat body it costs more than the call.
  [[gnu::noinline]] void ReadRuleRowsApart() const;
  // The rows of the grammar chain (their header says what each holds). Those of the nonterminals
  // on the grammar chain are read once for the whole walk (the grammar stays as it is while a
  // parser is written).
  using ElementRow = GrammarElementRow;
  using RuleRow = GrammarRuleRow;
  using ChainRow = GrammarChainRow;
  static constexpr uint32_t NoElements = UINT32_MAX;  // a rule row whose elements are read when asked for
  struct RuleView {
    std::span<const RuleRow> Rules;
    const ElementRow* ElementBase;
    bool Whole;  // the chain ended at the nonterminal's last rule
  };
  // Read in place until the next call.
  [[gnu::always_inline]] RuleView RulesOf(int32_t nonterminal) const {
    if (nonterminal >= 1 && size_t(nonterminal) < ChainRowOf.size() && ChainRowOf[size_t(nonterminal)] != 0)
      return TabledRules(ChainRows[ChainRowOf[size_t(nonterminal)] - 1]);
    return RulesOffTable(nonterminal);
  }
  // The same for a nonterminal that the table does not hold: kept out of line.
  [[gnu::noinline]] RuleView RulesOffTable(int32_t nonterminal) const;
  // The rules of a place on the grammar chain.
  RuleView RulesAt(const ChainRow& row) const { return Tabled ? TabledRules(row) : RulesOf(row.Record); }
  RuleView TabledRules(const ChainRow& row) const {
    return {std::span<const RuleRow>(RuleRows).subspan(row.Rules, row.RulesEnd - row.Rules), ElementRows.data(),
            row.Whole};
  }
  // The elements of one of the rules, read in place until the next call.
  [[gnu::always_inline]] std::span<const ElementRow> ElementsOf(const RuleView& rules, const RuleRow& rule) const {
    if (rule.Elements != NoElements) return {rules.ElementBase + rule.Elements, size_t(rule.ElementsEnd - rule.Elements)};
    return ElementsOffTable(rule);
  }
  // The same for a rule row without its elements: kept out of line.
  [[gnu::noinline]] std::span<const ElementRow> ElementsOffTable(const RuleRow& rule) const;
  bool TakesPartInMerge(std::span<const ElementRow> elements) const;
  // Two alternatives share a branch when their keys are equal: appends the key of the rule's
  // elements to `key` and returns its hash.
  uint64_t AppendShapeKey(std::span<const ElementRow> elements, std::vector<int32_t>& key) const;
  // Appends the rows of one nonterminal, with its elements when `elements` is given (their
  // referents' numbers then left for the caller): 1 when the chain ended at its last rule, 0
  // when it did not, -1 when either list grew past `limit`.
  // Inline at both callers: the one that reads the elements takes no test of `elements`.
  [[gnu::always_inline]] inline int AppendRuleRows(int32_t nonterminal, std::vector<RuleRow>& rows,
                                                   std::vector<ElementRow>* elements, size_t limit) const;
  // Appends the rows of the rule's elements, their referents' numbers left 0, at most `steps`.
  [[gnu::always_inline]] inline void AppendElementRows(const RuleRow& rule, std::vector<ElementRow>& rows,
                                                       int64_t steps) const;
  // Flat: the appends of the rows are inline too.
  [[gnu::flatten]] void ReadRuleRows() const;
  mutable bool RuleRowsRead = false;
  mutable bool Tabled = false;  // the rows of the whole chain are read (false for a damaged one)
  // The generator's tables kept from run to run, emptied for this walk: the members below that
  // are references are its tables.
  WriterTables& Tables;
  mutable std::vector<ChainRow> ChainRows;  // the grammar chain, as WalkElements takes it
  mutable std::vector<RuleRow> RuleRows, LooseRuleRows;
  mutable std::vector<ElementRow> ElementRows, LooseElementRows;
  std::vector<uint32_t>& ChainRowOf;  // by record: its first place in ChainRows plus one
  void WriteAlternatives(const NonterminalPlan& plan);
  mutable bool CyclesFound = false;
  mutable std::vector<Cycle> CycleList;
  mutable std::vector<int32_t> CycleOfNumber;
  mutable std::vector<int32_t> StateOfNumber;
  // By nonterminal number: its component in the graph of the cycles' tail jumps that may follow
  // a pass that read nothing; empty when there is no such jump.
  mutable std::vector<int32_t> IdleComponentOf;
  const Cycle* CurrentCycle = nullptr;
  mutable std::unique_ptr<CallShape> CallShapeMemo;
  // CallGraph the first time: the graph, kept in CallShapeMemo.
  const CallShape& FindCallGraph() const;
  // Names read once for the whole walk. Of nonterminals, terminals and actions by record: the
  // name in NameTexts (null for one not read yet), whose blocks keep each in place. Other
  // records' names by pool and record.
  std::array<std::vector<const std::string*>, 3>& NameAt;
  mutable std::vector<std::unique_ptr<std::string[]>> NameTexts;
  mutable std::string* NameTextFree = nullptr;
  mutable std::string* NameTextEnd = nullptr;
  static constexpr size_t NameTextBlock = 256;
  mutable std::unordered_map<int64_t, std::string> Names;
  // By record: the terminal's code plus 2, the nonterminal's number (0 for one not read yet).
  std::vector<int64_t>& CodeAt;
  std::vector<int32_t>& NumberAt;
  int32_t ReadTerminalCode(int32_t terminal) const;
  int32_t ReadNumber(int32_t nonterminal) const;
  // NameOf for a name not read yet, or of another pool.
  const std::string& ReadName(int32_t pool, int32_t record) const;
  mutable std::unordered_map<int32_t, std::vector<std::string>> ActionTexts;
  LineBytes LineText;
  // Every KeptLines; where each lies in KeptList (from 1, 0 for none yet) by terminal code and
  // by nonterminal record. Their bytes are in blocks that stay in place, KeptRoom bytes left
  // at KeptFree.
  std::vector<KeptLines>& KeptList;
  std::vector<uint32_t>& CodeLines;
  std::vector<uint32_t>& CallLines;
  std::vector<std::unique_ptr<char[]>> KeptBlocks;
  char* KeptFree = nullptr;
  size_t KeptRoom = 0;
  // The width the lines of the target are broken at.
  int32_t Width;
  // By terminal index, its item of an ambiguity note, its length in the last byte.
  struct AmbiguityItem {
    char Bytes[16];
  };
  mutable std::vector<AmbiguityItem> AmbiguityItems;
  // The table, spelt at the first asking.
  const AmbiguityItem* AmbiguityTable() const;
  // The items of the clashes put at `out`, which has AmbiguityRoom for them: the bytes they took.
  size_t PutAmbiguityItems(char* out, const ClashRuns& conflicts) const;
  // The most an item takes, "char(127) ".
  static constexpr size_t AmbiguityItemLongest = 10;
  static size_t AmbiguityRoom(const ClashRuns& conflicts);
  // The comment sign and the words that open a note.
  std::string AmbiguityLead;
  // Whether every item holds only bytes that go on the line as they stand: then so does a note.
  mutable bool AmbiguityItemsPlain = false;
};

// The strongly connected components of a graph over nodes 1..n (`edges[v]` the successors of
// v): by node, the number of its component.
std::vector<int32_t> StrongComponents(const std::vector<std::vector<int32_t>>& edges);
// The same over the edges (from, to) of nodes 1..n, each node's successors in the order given:
// the components are numbered as above.
std::vector<int32_t> StrongComponents(int32_t n, const std::vector<std::pair<int32_t, int32_t>>& edges);

// The lower-cased copy of a base name (Latin and Windows Cyrillic capitals).
std::string LowerCaseBase(const std::string& base);
// The upper-cased copy (small Latin and Windows Cyrillic letters).
std::string UpperCaseBase(const std::string& base);
// Today as dd.mm.yy (or the date a test fixed).
std::string GenerationDate(const CodeGen& gen);

}  // namespace mv
