// The Object Pascal parser: one unit with a class that holds the scanner state, the scanner,
// the error procedure, one procedure per nonterminal and the entry named after the grammar.

#include "codegen/codegen.h"
#include "codegen/identifiers.h"
#include "codegen/parser_writer.h"
#include "output/output.h"
#include "store/grammar_store.h"
#include "store/run_settings.h"

namespace mv {

// Literals appended with their length known.
using namespace std::string_view_literals;

namespace {

std::string Quoted(const std::string& text) { return ParserWriter::DoubledQuotes(text, '\''); }

// A code in the branch comment.
void AppendCommentItem(LineBytes& text, int32_t c) {
  if (c >= 0 && c <= 31) {
    text += std::string_view("chr(");
    AppendDecimal(text, c);
    text += ')';
  } else {
    text += char(c);
  }
}

class PascalWriter : public ParserWriter {
public:
  PascalWriter(CodeGen& gen, const GeneratorArgs& args) : ParserWriter(gen, args, CodeFamily::Pascal, 1000) {
    CommentSign = "//";
    AlwaysActions = true;
  }

  void Write() {
    const GrammarStore& st = Eng.store;
    G = GrammarName();
    // The unit is written to the file of its own name, where the compiler looks for it.
    GId = PascalUnitName(Cut(st.ResultBaseName));
    // The class type is T followed by the unit's name, and it prefixes every method head written
    // below.
    T = "T" + GId;
    // A procedure's head is the type's name, fixed code and digits: with a plain name it needs
    // no look at its bytes.
    TypePlain = Out.Plain(T);
    Title = Cut(st.UserTitle);
    Scanner = Cut(st.UserScanner);
    ErrJob = Cut(st.UserErrorReaction);
    // The end-marker code is the larger of the engine's end-marker code and Args.T. The scanner,
    // the entry's final test, the case labels and ErrH all compare LL1 with this one number.
    End = std::max<int32_t>(Eng.codegen.EndMarkerCode, Args.T);
    EndText = std::to_string(End);

    // The order of the sections is fixed. WriteInterface declares every method before
    // "implementation". The scanner and the error procedure are written only when the user gave no
    // text of their own. The closing "end." ends the unit.
    WriteHeader();
    WriteInterface();
    WriteEntry();
    if (Scanner.empty()) WriteScanner();
    if (ErrJob.empty()) WriteErrorProcedure();
    int32_t count = WriteNonterminals();
    WriteCountLine(count, 6, " procedures have been generated.");
    Out.BlankLine();
    Out.Fixed(0, "end.");
    Out.Flush();
  }

private:
  // An end item is spelled as "finish". Every other item gets a leading blank, and a range adds "-
  // " and its last code, so each item is one blank-led word of the expected set.
  void AppendExpectedSetItems(std::string& text, const std::vector<CodeItem>& items) const override {
    for (auto& item : items) {
      if (item.End) {
        text += " finish"sv;
        continue;
      }
      text += ' ';
      AppendApostropheExpectedChar(text, item.First, "chr");
      if (item.Last == item.First) continue;
      text += "- "sv;
      AppendApostropheExpectedChar(text, item.Last, "chr");
    }
  }

  // The items as the branch comment shows them, one blank between two.
  static void AppendCommentText(LineBytes& text, const std::vector<CodeItem>& items) {
    // For items 48..57 and the end, the text is "0..9 finish". A single code 10 is shown as
    // "chr(10)", so a control code never breaks the comment line.
    for (auto& item : items) {
      if (&item != &items.front()) text += ' ';
      if (item.End) {
        text += "finish"sv;
        continue;
      }
      AppendCommentItem(text, item.First);
      if (item.First != item.Last) {
        text += ".."sv;
        AppendCommentItem(text, item.Last);
      }
    }
  }

  // "ErrH(err,number," before the symbol.
  static void AppendErrorHead(LineBytes& text, int number) {
    // The number picks the message in ErrH: 1 for a nonterminal and its expected set, 2 for one
    // terminal, 3 for nesting that is too deep, 4 for a grammar that is not LL(1) at the symbol.
    text += "ErrH(err,";
    AppendDecimal(text, number);
    text += ',';
  }
  // The error reaction of a nonterminal's procedure: ErrorCall with its symbol and `set`, or
  // the user's reaction.
  void AppendReaction(LineBytes& text, int number, const std::string& nonterminal, std::string_view set) const {
    // The user's reaction text takes the place of the whole call, word for word. Callers add the
    // ';' themselves only when ErrJob is empty.
    if (!ErrJob.empty()) {
      text += ErrJob;
      return;
    }
    AppendErrorHead(text, number);
    AppendDoubledQuotes(text, nonterminal, '\'', true);
    text += ',';
    text += set;
    text += ')';
  }
  // The first lines of a nonterminal's procedure: the comment that names it and its head.
  void ProcedureHead(const NonterminalPlan& nt) {
    // The head comes out as, for example, "procedure TUnit.s_7;". When the type name is plain, the
    // line goes out without any look at its bytes.
    NameComment("____________________ Procedure <", nt.Name);
    LineBytes& head = Line();
    head += "procedure ";
    head += T;
    head += ".s_";
    AppendDecimal(head, nt.Number);
    head += ';';
    if (TypePlain) Out.PlainStatement(0, head);
    else Out.Statement(0, head);
  }

  // The symbol and the set are put in as given, so both must already be Pascal literals. The entry
  // passes Quoted text and "'finish'".
  std::string ErrorCall(int number, const std::string& symbol, const std::string& set) const {
    return "ErrH(err," + std::to_string(number) + "," + symbol + "," + set + ")";
  }

  void WriteHeader() {
    // A user title replaces the default signature, which takes src, in the header comment.
    HeaderComments(Title.empty() ? "procedure " + G + "(src: string);" : Title, GId + ".pas");
  }

  void WriteInterface() {
    // The compiler finds a unit by its file name, which is the unit's name.
    Out.Statement(0, "unit " + GId + ";");
    Out.BlankLine();
    Out.Fixed(0, "interface");
    Out.BlankLine();
    Out.Fixed(0, "uses SysUtils;");
    Out.BlankLine();
    Out.Comment(
        "deepest nesting of the procedures; past it the parser reports an error instead of "
        "running out of stack");
    Out.Fixed(0, "const");
    // DepthTest compares nestingDepth with this constant at the head of every procedure.
    Out.Statement(1, "maxNestingDepth = " + std::to_string(MaxDepth) + ";");
    Out.BlankLine();
    Out.Fixed(0, "type");
    Out.Statement(1, T + " = class(TObject)");
    Out.Fixed(1, "private");
    // Only the default entry, which takes src, declares the source string and its index and length
    // fields.
    if (Title.empty()) {
      Out.Fixed(2, "src: string;");
      Out.Comment("src - is the source string");
      Out.Fixed(2, "indSrc: integer;");
      Out.Fixed(2, "lenSrc: integer;");
    }
    Out.Fixed(2, "LL0, LL1: integer;");
    Out.Comment(
        "LL0 - ichar(c), where c is the actual symbol for user's Actions and it is preceding "
        "symbol of parsing with LL(1) grammar");
    Out.Comment("LL1 - ichar(c), where c is actual symbol for parsing with LL(1) grammar");
    Out.Fixed(2, "err: boolean;");
    Out.Fixed(2, "nestingDepth: integer;");
    // The user's declaration lines go into the private section, and blank lines are dropped.
    for (auto& line : Eng.store.UserDeclarations)
      if (!Blank(line)) Out.Statement(2, Cut(line));
    // A user's scanner or error reaction is a text in place of the calls, not a method.
    if (Scanner.empty()) Out.Fixed(2, "procedure next;");
    if (ErrJob.empty())
      Out.Statement(
          2, "procedure ErrH(var err: boolean; ErrNum: integer; gramSymb: string; expectedSet: string);");
    // The cycles below read the rule rows anyway.
    ReadNumbersNow();
    int32_t nonterminal = Eng.store.Grammar.First;
    // The loop walks the nonterminal chain from Grammar.First through the NtmNext links up to
    // Grammar.Last. A number below 1 ends the walk, and the guard bounds it by the pool's steps,
    // so a chain that loops back cannot run forever.
    for (int32_t guard = 0; nonterminal >= 1 && guard < Steps(NonterminalPool); ++guard) {
      PlainNumberStatement(2, "procedure s_", NumberOf(nonterminal), ";");
      if (nonterminal == Eng.store.Grammar.Last) break;
      nonterminal = Field(NonterminalPool, nonterminal, NtmNext);
    }
    // There is one method per cycle, and it takes the state at which to start.
    for (auto& cycle : Cycles()) Out.Statement(2, "procedure " + CycleProc(cycle) + "(state: integer);");
    Out.Fixed(1, "public");
    Out.Statement(2, Title.empty() ? "procedure " + GId + "(src: string);" : "procedure " + Title);
    Out.Fixed(1, "end;");
    Out.BlankLine();
    Out.Fixed(0, "implementation");
    Out.BlankLine();
  }

  void WriteEntry() {
    Out.Statement(
        0, Title.empty() ? "procedure " + T + "." + GId + "(src: string);" : "procedure " + T + "." + Title);
    Out.Fixed(1, "begin");
    if (Title.empty()) {
      // indSrc starts at 0, so the first call of next reads src[1], the first character of a
      // Pascal string.
      Out.Fixed(2, "indSrc := 0;");
      Out.Fixed(2, "lenSrc := length(src);");
      Out.Fixed(2, "self.src := src;");
    }
    Out.Fixed(2, "err := false;");
    Out.Fixed(2, "nestingDepth := 0;");
    for (auto& line : Eng.store.UserPreParse)
      if (!Blank(line)) Out.Statement(0, Cut(line));
    // One read before s_1 puts the first symbol into LL1, which is the lookahead every procedure
    // tests.
    if (Scanner.empty()) Out.Fixed(2, "next;");
    else Out.Statement(0, Scanner);
    Out.Fixed(2, "s_1;");
    // A parse that stops before the end of the text has not read the text.
    std::string start = NameOf(NonterminalPool, Eng.store.Grammar.First);
    // This test applies only when the parse ended without an error. If LL1 is not yet the end
    // marker, text is left over, and error 1 is reported with "<start>" and the set 'finish'.
    Out.Statement(2,
                  "if not err and (LL1 <> " + std::to_string(End) + ") then " +
                      (ErrJob.empty() ? ErrorCall(1, Quoted("<" + start + ">"), "'finish'") + ";" : ErrJob));
    Out.Fixed(1, "end;");
  }

  void WriteScanner() {
    Out.Comment("____________________ Read Next Symbol");
    Out.Statement(0, "procedure " + T + ".next;");
    // LL0 keeps the symbol that came before. Once the text is read, every further call sets LL1 to
    // the end-marker code again.
    StatementLines({{1, "begin"},
                    {2, "LL0 := LL1;"},
                    {2, "indSrc := indSrc + 1;"},
                    {2, "if (indSrc <= lenSrc) then"},
                    {3, "begin"},
                    {4, "LL1 := ord(src[indSrc]);"},
                    {3, "end"},
                    {2, "else"},
                    {3, "begin"}});
    Out.Statement(4, "LL1 := " + std::to_string(End) + ";");
    StatementLines({{3, "end;"}, {1, "end;"}});
  }

  void WriteErrorProcedure() {
    Out.Comment("____________________ Error Handler");
    Out.Statement(0, "procedure " + T +
                         ".ErrH(var err: boolean; ErrNum: integer; gramSymb: string; expectedSet: string);");
    // Setting err makes each caller's "if err then exit" unwind the whole parse.
    StatementLines({{1, "var"},
                    {1, "LineNum, LeftContext, RightContext, i: integer;"},
                    {1, "found: string;"},
                    {1, "begin"},
                    {2, "err := true;"},
                    {2, "LineNum := 1;"},
                    {2, "LeftContext := 0;"},
                    {2, "RightContext := indSrc;"}});
    Out.Comment("the error line: from the line feed before the error to the next one or the end");
    // Take src "ab" LF "cd" with indSrc 5. At i=3 the line feed lies before the error, so LineNum
    // becomes 2 and LeftContext 4. No later line feed exists, so RightContext stays lenSrc, which
    // is 5, and "cd" is shown. A CR before the line feed is trimmed.
    StatementLines({{2, "LeftContext := 1;"},
                    {2, "RightContext := lenSrc;"},
                    {2, "for i := 1 to lenSrc do"},
                    {3, "if (ord(src[i]) = 10) then"},
                    {4, "if (indSrc > i) then"},
                    {5, "begin"},
                    {6, "LineNum := LineNum + 1;"},
                    {6, "LeftContext := i + 1;"},
                    {5, "end"},
                    {4, "else"},
                    {5, "begin"},
                    {6, "RightContext := i - 1;"},
                    {6, "break;"},
                    {5, "end;"},
                    {2,
                     "if (RightContext >= LeftContext) and (ord(src[RightContext]) = 13) then RightContext "
                     ":= RightContext - 1;"}});
    Out.Comment("a long line is shown around the error column");
    // With indSrc at 100 and LeftContext at 1, the distance 99 is over 60, so LeftContext becomes
    // 60. RightContext is then capped at 179, which shows at most 120 characters.
    StatementLines({{2, "if (indSrc - LeftContext > 60) then LeftContext := indSrc - 40;"},
                    {2, "if (RightContext - LeftContext >= 120) then RightContext := LeftContext + 119;"}});
    // Past the end of the text, the message says "end marker" rather than a character.
    Out.Statement(
        2, "if (LL1 = " + std::to_string(End) + ") then found := 'end marker' else found := chr(LL1);");
    StatementLines({{2, "case ErrNum of"},
                    {3,
                     "1: writeln('  Line', LineNum:6, ', syntax error, found ''', found, ''' when expecting "
                     "', gramSymb, ' with one of: ', expectedSet);"},
                    {3,
                     "2: writeln('  Line', LineNum:6, ', syntax error, found ''', found, ''' when expecting "
                     "''', expectedSet, '''');"},
                    {3,
                     "3: writeln('  Line', LineNum:6, ', syntax error, found ''', found, ''', the nesting is "
                     "too deep');"},
                    {3,
                     "4: writeln('  Line', LineNum:6, ', syntax error, found ''', found, ''', the grammar is "
                     "not LL(1) at ', gramSymb);"},
                    {2, "end;"},
                    {2, "writeln(' ', copy(src, LeftContext, RightContext - LeftContext + 1));"},
                    {2, "write(' ');"}});
    Out.Comment("a tab stays a tab, so that the mark stands under the error");
    // The leading ' ' matches the blank printed before the copied line. The spaces run from
    // LeftContext to indSrc-1, so the '!' stands under the column of the error.
    StatementLines({{2, "for i := LeftContext to indSrc - 1 do"},
                    {3, "if (i <= lenSrc) and (ord(src[i]) = 9) then write(chr(9)) else write(' ');"},
                    {2, "writeln('!');"},
                    {1, "end;"}});
  }

  // passStart is declared only if some unmerged alternative may read nothing, because PassStart
  // and TailCall write the code that uses it.
  void BeginProcedure(const NonterminalPlan& nt) override {
    ProcedureHead(nt);
    bool progress = false;
    for (auto& alt : nt.Alternatives)
      if (alt.MergedInto == 0 && MayReadNothing(alt)) progress = true;
    if (progress) Out.Fixed(1, "var passStart: integer;");
    Out.Fixed(1, "begin");
    if (!nt.LL1) {
      CommentLine("Due to this grammar is not LL(1), some codes generated for this nonterminal can be bad.");
      CommentLine(Underline);
    }
    DepthTest(nt);
    // A procedure that loops wraps its body in "while true". A tail call then becomes the next
    // pass, and CloseBranch and ElseBranch leave with break.
    if (Loops()) {
      Out.Statement(2, "while true do // the replacement of recursion with a cycle");
      Out.Fixed(3, "begin");
    }
    // CaseOpen tells ElseBranch whether a "case LL1 of" was opened for this body.
    CaseOpen = false;
  }

  // The depth is raised before anything is read. When it passes maxNestingDepth, error 3 is
  // reported and the procedure exits.
  void DepthTest(const NonterminalPlan& nt) {
    Out.Lines("\t\tnestingDepth := nestingDepth + 1;\n\t\tif nestingDepth > maxNestingDepth then\n\t\t\tbegin");
    LineBytes& line = Line();
    AppendReaction(line, 3, nt.Name, "''");
    if (ErrJob.empty()) line += ';';
    Out.Statement(4, line);
    Out.Lines("\t\t\t\texit;\n\t\t\tend;");
  }

  // The cycle's procedure is numbered after the nonterminals'; the depth test stands in the
  // members' procedures.
  std::string CycleProc(const Cycle& cycle) const { return "s_" + std::to_string(Args.N + 1 + cycle.Index); }

  void BeginCycle(const Cycle& cycle) override {
    Out.Comment("____________________ The cycle of <" + cycle.Names.front() + ">");
    Out.Statement(0, "procedure " + T + "." + CycleProc(cycle) + "(state: integer);");
    // jumpAt and idle exist only when the cycle needs its progress check, which TailCall writes.
    if (cycle.Progress) Out.Fixed(1, "var jumpAt, idle: integer;");
    Out.Fixed(1, "begin");
    CycleComments(std::string(), cycle);
    if (cycle.Progress) {
      Out.Fixed(2, "jumpAt := indSrc;");
      Out.Fixed(2, "idle := 0;");
    }
    // TailCall sets state and uses continue, so this loop runs the case once for each jump inside
    // the cycle.
    Out.Fixed(2, "while true do");
    Out.Fixed(3, "begin");
    Out.Fixed(2, "case state of");
  }

  // A member's own procedure only runs the depth test, calls the cycle method at the member's
  // state, and lowers the depth again.
  void CycleEntry(const NonterminalPlan& nt, const Cycle& cycle, int32_t state) override {
    ProcedureHead(nt);
    Out.Fixed(1, "begin");
    DepthTest(nt);
    // Fixed code and numbers: no look at the line's bytes.
    LineBytes& call = Line();
    call += CycleProc(cycle);
    call += '(';
    AppendDecimal(call, state);
    call += std::string_view(");");
    Out.PlainStatement(2, call);
    Out.Fixed(2, "nestingDepth := nestingDepth - 1;");
    Out.Fixed(1, "end;");
  }

  // Each member's body is a label of "case state of", named in a tail comment.
  void BeginState(const NonterminalPlan& nt, int32_t state, bool) override {
    PlainNumberStatementNameTail(2, "", state, ":", "\t\t\t\t\t\t\t\t// Procedure <", nt.Name);
    Out.Fixed(2, "begin");
    if (!nt.LL1) {
      CommentLine("Due to this grammar is not LL(1), some codes generated for this nonterminal can be bad.");
      CommentLine(Underline);
    }
    CaseOpen = false;
  }

  void EndState(const NonterminalPlan&) override { Out.Fixed(2, "end;"); }

  // The three ends close, in order, the case, the while loop's begin and the procedure.
  void EndCycle(const Cycle&) override {
    Out.Fixed(2, "end;");
    Out.Fixed(3, "end;");
    Out.Fixed(1, "end;");
  }

  // A case label may stand only once: a branch that keeps no code is left out.
  bool OmitsUnchosenBranch(const NonterminalPlan& nt, const AlternativePlan& alt) override {
    UnchosenNote(nt, alt);
    return true;
  }

  // The labels are the item codes joined by "," with ".." for ranges, and an end item is written
  // as EndText. A comment line follows with the same items spelled as characters.
  void OpenBranch(const NonterminalPlan&, const AlternativePlan& alt, bool first) override {
    if (first) Out.Fixed(2, "case LL1 of");
    CaseOpen = true;
    LineBytes& labels = Line();
    AppendCodeListNumbers(labels, alt.Items, ",", "..", EndText);
    labels += ':';
    // Numbers only: no look at the line's bytes.
    Out.PlainStatement(3, labels);
    LineBytes& comment = Line();
    comment += "\t\t\t\t\t\t\t\t// ";
    AppendCommentText(comment, alt.Items);
    CommentTailText(comment);
  }

  void AmbiguityNote(const AlternativePlan&) override {}

  void RuleComment(const NonterminalPlan& nt, const AlternativePlan& alt) override {
    Out.Fixed(4, "begin");
    WriteRuleComment(4, "", "// ", nt, alt);
  }

  // Each action line gets its own ';'. Only the first line carries the comment naming the action.
  void ActionElement(int32_t action) override {
    const auto& lines = ActionLines(action);
    for (size_t i = 0; i < lines.size(); ++i) {
      Out.Flush();
      Out.Statement(5, lines[i] + ";");
      if (i == 0) Out.CommentTail("\t\t\t\t\t\t// Action `" + NameOf(ActionPool, action) + "`");
    }
  }

  // When first is true, the case label has already matched this code, so only the advance is
  // written. Any later terminal needs its own test.
  void TerminalElement(int32_t terminal, int32_t code, bool first,
                       const std::vector<int32_t>& mergedFirst) override {
    // The line as TerminalComment writes it.
    LineBytes& names = Line();
    AppendTerminalNames(names, terminal, mergedFirst);
    CommentLine(names);
    if (!first) {
      // The test is the same at every mention of the code: composed once, with the next that
      // follows it when nothing else does.
      if (PutTestLines(code, [&](LineBytes& text) {
            // The shared text is composed only when the default error call is used and the code is
            // a plain literal; otherwise each mention composes its own test.
            if (!ErrJob.empty() || !PlainCharLiteral(code, '/')) return false;
            text += "\t\t\t\t\t";
            AppendTerminalTest(text, code);
            if (Scanner.empty()) text += "\n\t\t\t\t\tnext;";
            return true;
          })) {
        // The shared text already ends in next for the default scanner. A user scanner is still
        // written below.
        if (Scanner.empty()) return;
      } else {
        // A failed test leaves the procedure, as the other targets do.
        LineBytes& test = Line();
        AppendTerminalTest(test, code);
        if (ErrJob.empty() && PlainCharLiteral(code, '/')) Out.PlainStatement(5, test);
        else Out.Statement(5, test);
      }
    }
    if (Scanner.empty()) Out.Fixed(5, "next;");
    else Out.Statement(5, Scanner);
  }

  // The loop's next pass does the tail call.
  void TailCall(const NonterminalPlan& nt, int32_t element, bool checkProgress) override {
    // "lead" and the reaction of a pass that reads nothing, then "; exit; end;".
    const auto notLL1 = [&](int tabs, std::string_view lead, size_t count) {
      LineBytes& line = Line();
      line += lead;
      if (count > 0) {
        AppendDecimal(line, int64_t(count));
        line += " then begin ";
      }
      AppendReaction(line, 4, nt.Name, "''");
      line += "; exit; end;";
      Out.Statement(tabs, line);
    };
    // A nonzero state means the element refers to a member of the current cycle. The jump sets
    // state and continues the cycle's loop instead of making a call.
    if (int32_t state = JumpState(element)) {
      // idle counts the jumps in a row that left indSrc where it was. With three records in the
      // cycle, the third such jump reports error 4 instead of looping without end.
      if (checkProgress) {
        Out.Fixed(5, "if indSrc <> jumpAt then begin jumpAt := indSrc; idle := 0; end");
        Out.Fixed(5, "else begin");
        Out.Fixed(6, "idle := idle + 1;");
        notLL1(6, "if idle >= ", InCycle()->Records.size());
        Out.FixedCommentTail("\t// jumps that read nothing went round the cycle");
        Out.Fixed(5, "end;");
      }
      PlainNumberStatementNameTail(5, "state := ", state, ";", "\t\t\t\t\t\t// Jump to <",
                                   NameOf(NonterminalPool, Field(ElementPool, element, ElemReferent)));
      Out.Fixed(5, "continue;");
      return;
    }
    // Outside a cycle, a pass that left indSrc at passStart has read nothing, so error 4 stops
    // what would otherwise be an endless loop.
    if (checkProgress) notLL1(5, "if indSrc = passStart then begin ", 0);
  }

  void PassStart() override {
    // A cycle keeps its progress in jumpAt instead, so passStart is set only outside one.
    if (!InCycle()) Out.Fixed(5, "passStart := indSrc;");
  }

  // The test of a terminal's code, which leaves the procedure when it fails.
  void AppendTerminalTest(LineBytes& test, int32_t code) {
    test += "if LL1 <> ";
    AppendDecimal(test, code);
    test += " then begin ";
    if (ErrJob.empty()) {
      // gramSymb gets a single blank, because message 2 prints only expectedSet, which here is the
      // expected character.
      AppendErrorHead(test, 2);
      test += "' ',";
      AppendCharLiteral(test, code, "char", '\'');
      test += ')';
    } else {
      test += ErrJob;
    }
    test += "; exit; end;";
  }
  void NonterminalElement(int32_t nonterminal, int32_t, bool last) override {
    // The call and its test are the same at every mention of the nonterminal: composed once.
    if (PutCallLines(nonterminal, last, "\t\t\t\t\t\t// Call <", "\t\t\t\t\tif err then exit;", [&](LineBytes& text) {
          text += "\t\t\t\t\ts_";
          AppendDecimal(text, NumberOf(nonterminal));
          text += ';';
          return true;
        }))
      return;
    PlainNumberStatementNameTail(5, "s_", NumberOf(nonterminal), ";", "\t\t\t\t\t\t// Call <",
                                 NameOf(NonterminalPool, nonterminal));
    // The err test is left out after the last element.
    if (!last) Out.Fixed(5, "if err then exit;");
  }

  void CloseBranch(const NonterminalPlan&, const AlternativePlan& alt) override {
    // In a loop, a branch that does not end in a tail call leaves the loop, while one that does
    // falls through to the next pass.
    if (Loops() && !EndsInTail(alt)) Out.Fixed(5, "break;");
    Out.Fixed(4, "end;");
  }

  void ElseBranch(const NonterminalPlan& nt) override {
    // The expected-set items are spelled for a literal already (a quote doubled).
    LineBytes& line = Line();
    // A case needs a label: a nonterminal without alternatives only reports its error.
    if (CaseOpen) line += Loops() ? "else begin " : "else ";
    // Error 1 is reported with the nonterminal's name and its expected set, which is already
    // spelled for the literal.
    if (ErrJob.empty()) {
      AppendErrorHead(line, 1);
      AppendDoubledQuotes(line, nt.Name, '\'', true);
      line += ",'";
      line += nt.ExpectedSet;
      line += "')";
    } else {
      line += ErrJob;
    }
    // With no case open, the error call stands alone in the body at depth 2.
    if (!CaseOpen) {
      line += ';';
      Out.Statement(2, line);
      return;
    }
    // Inside a loop, the else also leaves the loop, and the closing end then ends the case.
    if (Loops()) line += "; break; end;";
    Out.Statement(3, line);
    Out.Fixed(2, "end;");
  }

  void EndProcedure(const NonterminalPlan&) override {
    // This end closes the begin of the "while true" loop, which BeginProcedure opened.
    if (Loops()) Out.Fixed(3, "end;");
    Out.Lines("\t\tnestingDepth := nestingDepth - 1;\n\tend;");
  }

  std::string G, GId, T, Title, Scanner, ErrJob;
  // Write always replaces this value before any code uses it.
  int32_t End = 4096;
  std::string EndText;  // End in decimal
  bool CaseOpen = false;
  bool TypePlain = false;
};

}  // namespace

// A single writer produces the whole unit in one call to Write.
void CodeGen::FileParserPascal(const GeneratorArgs& args) {
  PascalWriter writer(*this, args);
  writer.Write();
}

}  // namespace mv
