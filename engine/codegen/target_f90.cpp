// The Fortran 90 parser: one subroutine named after the grammar, its scanner, error routine
// and one recursive subroutine per nonterminal after "Contains".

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

// Makes the text fit for an apostrophe-delimited Fortran literal through
// ParserWriter::DoubledQuotes; WriteMain passes the result as the symbol argument of the start
// symbol's error call.
std::string Quoted(const std::string& text) { return ParserWriter::DoubledQuotes(text, '\''); }

// Character list of the branch comment.
template <class Text>
void AppendFortranListChar(Text& text, int32_t c) {
  // Spells one character code for the branch comment: 39, the apostrophe, goes between double
  // quotes; 32 becomes ' '; codes 0 to 31 become char(n); any other code goes between apostrophes.
  // For example, 65 gives 'A' and 9 gives char(9).
  if (c == 39) {
    text += "\"'\""sv;
  } else if (c == 32) {
    text += "' '"sv;
  } else if (c >= 0 && c <= 31) {
    text += "char("sv;
    AppendDecimal(text, c);
    text += ')';
  } else {
    // The array has no terminating zero, so sizeof item is 3 and exactly the quoted character is
    // appended.
    const char item[] = {'\'', char(c), '\''};
    text += std::string_view(item, sizeof item);
  }
}

// Writes the whole .f90 file by overriding ParserWriter's hooks. Each nonterminal becomes a
// recursive subroutine s_<number>, and each cycle of tail jumps gets one more subroutine driven by
// a State variable. All of them are contained in the outer subroutine, so they share its LL0, LL1,
// indSrc, Err and NestingDepth.
class F90Writer : public ParserWriter {
public:
  // Free-form lines get the width 129, and comments start with "!". Actions are written even where
  // a branch holds nothing else.
  F90Writer(CodeGen& gen, const GeneratorArgs& args) : ParserWriter(gen, args, CodeFamily::FreeFortran, 129) {
    CommentSign = "!";
    ActionCommentLead = "\t\t\t\t\t\t! ";
    AlwaysActions = true;
  }

  // The order is fixed: the head and the main body end in "Contains". Everything after that is
  // contained, so the scanner and the error routine (each only when the user supplied none) and
  // the procedures must follow. The final "End" closes the outer subroutine.
  void Write() {
    const GrammarStore& st = Eng.store;
    G = GrammarName();
    GId = FortranIdentifier(GrammarIdentifier());
    Title = Cut(st.UserTitle);
    Scanner = Cut(st.UserScanner);
    ErrJob = Cut(st.UserErrorReaction);
    // The code of the end of the text is known once the code table is built; it only grows.
    End = std::max<int32_t>(Eng.codegen.EndMarkerCode, Args.T);
    EndText = std::to_string(End);

    WriteHeader();
    WriteMain();
    if (Scanner.empty()) WriteScanner();
    if (ErrJob.empty()) WriteErrorRoutine();
    int32_t count = WriteNonterminals();
    WriteCountLine(count, 6, " procedures have been generated.");
    Out.Fixed(0, "End");
    Out.Flush();
  }

private:
  template <class Text>
  static void AppendListText(Text& text, const std::vector<CodeItem>& items) {
    bool first = true;
    for (auto& item : items) {
      if (!first) text += ',';
      first = false;
      if (item.End) {
        text += "finish"sv;
      } else {
        AppendFortranListChar(text, item.First);
        if (item.First == item.Last) continue;
        text += ':';
        AppendFortranListChar(text, item.Last);
      }
    }
  }

  // Each expected item is preceded by one blank, and a range joins its two ends with "-". The end
  // item reads "finish", so the set text can go into the ErrH literal as it stands.
  void AppendExpectedSetItems(std::string& text, const std::vector<CodeItem>& items) const override {
    for (auto& item : items) {
      text += ' ';
      if (item.End) {
        text += "finish"sv;
        continue;
      }
      AppendApostropheExpectedChar(text, item.First, "char");
      if (item.First == item.Last) continue;
      text += '-';
      AppendApostropheExpectedChar(text, item.Last, "char");
    }
  }

  // The statement of a nonterminal's error call (its symbol and an empty set), or the user's
  // reaction in its place.
  void ErrorStatement(int tabs, int number, const std::string& nonterminal) {
    // The number selects ErrH's message: 3 is for too-deep nesting and 4 is for a round that read
    // nothing. With a user reaction, that text is written instead and the number and name are
    // dropped.
    if (ErrJob.empty()) ErrorCallStatement(tabs, "Call ErrH(", number, ",", nonterminal, '\'', ",'')");
    else Out.Statement(tabs, ErrJob);
  }
  // The first lines of a nonterminal's procedure: the comment that names it and its head.
  void ProcedureHead(const NonterminalPlan& nt) {
    // The procedure's number comes from the plan, so callers reach it as s_<number>.
    NameComment("____________________ Procedure <", nt.Name);
    PlainNumberStatement(0, "Recursive Subroutine s_", nt.Number, "");
  }

  // The error call, or the user's reaction in its place.
  std::string ErrorCall(int number, const std::string& symbol, const std::string& set) const {
    // A user reaction replaces the call whole, ignoring the number, the symbol and the set.
    if (!ErrJob.empty()) return ErrJob;
    return "Call ErrH(" + std::to_string(number) + "," + symbol + "," + set + ")";
  }

  void WriteHeader() {
    // With no user title, the head comment shows the default subroutine line. The file name is the
    // grammar name with ".f90".
    HeaderComments(Title.empty() ? "Subroutine " + G + "(Src)" : Title, G + ".f90");
    Out.Comment("");
  }

  // Declarations must precede every executable statement, so the user's declarations come after
  // the fixed ones and before the first assignment. LenSrc is only assigned when the default head
  // declares Src; a user title leaves both to the user's text.
  void WriteMain() {
    const GrammarStore& st = Eng.store;
    if (Title.empty()) {
      Out.Statement(0, "Subroutine " + GId + "(Src)");
      Out.Fixed(0, "Character *(*) Src");
      Out.Comment("Src - is the source string");
    } else {
      Out.Statement(0, Title);
    }
    Out.Fixed(0, "Integer LL0, LL1");
    Out.Comment(
        "LL0 - ichar(c), where c is the actual symbol for user's Actions and it is preceding "
        "symbol of parsing with LL(1) grammar");
    Out.Comment("LL1 - ichar(c), where c is actual symbol for parsing with LL(1) grammar");
    Out.Fixed(0, "Integer indSrc, LenSrc");
    Out.Fixed(0, "Logical Err");
    Out.Fixed(0, "Logical LowCase");
    Out.Comment(
        "deepest nesting of the procedures; past it the parser reports an error instead of "
        "running out of stack");
    Out.Statement(0, "Integer, Parameter :: MaxNestingDepth = " + std::to_string(MaxDepth));
    Out.Fixed(0, "Integer NestingDepth");
    for (auto& line : st.UserDeclarations)
      if (!Blank(line)) Out.Statement(0, Cut(line));
    if (Title.empty()) Out.Fixed(0, "LenSrc = Len(Src)");
    Out.Fixed(0, "indSrc = 0");
    Out.Fixed(0, "Err = .False.");
    Out.Fixed(0, "LowCase = .False.");
    Out.Fixed(0, "NestingDepth = 0");
    // The first reading makes the symbol before the text the previous one: a blank, as in the
    // C-like targets, not whatever the stack held.
    Out.Fixed(0, "LL1 = 32");
    for (auto& line : st.UserPreParse)
      if (!Blank(line)) Out.Statement(0, Cut(line));
    // One reading before the start procedure puts the first character in LL1, which is the
    // lookahead that every Select Case tests.
    Out.Statement(0, Scanner.empty() ? std::string("Call Next") : Scanner);
    // The parse enters at s_1. Afterwards LL1 must equal End, or error 1 reports the start
    // nonterminal expecting 'finish'.
    Out.Fixed(0, "Call s_1");
    // A parse that stops before the end of the text has not read the text.
    std::string start = NameOf(NonterminalPool, st.Grammar.First);
    // The .Not. Err guard keeps an already reported error from being reported a second time as
    // unread text.
    Out.Statement(0, "If (.Not. Err .And. LL1 /= " + std::to_string(End) + ") Then");
    Out.Statement(1, ErrorCall(1, Quoted("<" + start + ">"), "'finish'"));
    Out.Fixed(0, "End If");
    // Everything written from here on is an internal procedure of the outer subroutine, reaching
    // its variables by host association.
    Out.Fixed(0, "Contains");
  }

  // LL0 keeps the previous symbol and indSrc moves one character on. Past LenSrc, LL1 becomes End.
  // With LowCase set, A to Z are lowered; for example 'Q' (81) becomes 113.
  void WriteScanner() {
    Out.Comment("____________________ Read Next Symbol");
    StatementLines({{0, "Subroutine Next"},
                    {1, "LL0 = LL1"},
                    {1, "indSrc = indSrc + 1"},
                    {1, "If (indSrc <= LenSrc) Then"},
                    {2, "LL1 = ichar(Src(indSrc:indSrc))"},
                    {2, "If (LowCase) Then"},
                    {3, "Select Case (LL1)"},
                    {3, "Case (ichar('A'):ichar('Z'))"},
                    {4, "LL1 = LL1 + ichar('a')-ichar('A')"},
                    {3, "End Select"},
                    {2, "End If"},
                    {1, "Else"}});
    Out.Statement(2, "LL1 = " + std::to_string(End));
    StatementLines({{1, "End If"}, {0, "End Subroutine Next"}});
  }

  // Sets Err, then finds the error's line. LineNum counts the line feeds before indSrc,
  // LeftContext starts after the last of them, and RightContext stops before the next one,
  // dropping a trailing carriage return. Next, one of four messages is chosen by ErrNum, and the
  // line is printed with a "!" under the error column.
  void WriteErrorRoutine() {
    Out.Comment("____________________ Error Handler");
    StatementLines({{0, "Subroutine ErrH(ErrNum, GramSymb, ExpectedSet)"},
                    {0, "Integer ErrNum"},
                    {0, "Character *(*) GramSymb"},
                    {0, "Character *(*) ExpectedSet"},
                    {0, "Integer LineNum, LeftContext, RightContext, i"},
                    {0, "Character *10 Found"},
                    {0, "Integer FoundLen"},
                    {1, "Err = .True."},
                    {1, "LineNum = 1"},
                    {1, "LeftContext = 1"}});
    Out.Comment("the error line runs to the next line feed or to the end of the text");
    StatementLines({{1, "RightContext = LenSrc"},
                    {1, "Do i = 1, LenSrc"},
                    {2, "If (ichar(Src(i:i)) == 10) Then"},
                    {3, "If (indSrc > i) Then"},
                    {4, "LineNum = LineNum + 1"},
                    {4, "LeftContext = i + 1"},
                    {3, "Else"},
                    {4, "RightContext = i - 1"},
                    {4, "Exit"},
                    {3, "End If"},
                    {2, "End If"},
                    {1, "End Do"},
                    {1, "If (RightContext >= LeftContext) Then"},
                    {2, "If (ichar(Src(RightContext:RightContext)) == 13) RightContext = RightContext - 1"},
                    {1, "End If"}});
    Out.Comment("a long line is shown around the error column");
    // For example, with indSrc = 100 and LeftContext = 1, 99 exceeds 60, so the shown part starts
    // at 60. At most 120 characters are shown from there.
    StatementLines({{1, "If (indSrc - LeftContext > 60) LeftContext = indSrc - 40"},
                    {1, "If (RightContext - LeftContext >= 120) RightContext = LeftContext + 119"}});
    // The end of the text is reported as "end marker" (10 characters); any other symbol is
    // reported as its single character.
    Out.Statement(1, "If (LL1 == " + std::to_string(End) + ") Then");
    StatementLines({{2, "Found = 'end marker'"},
                    {2, "FoundLen = 10"},
                    {1, "Else"},
                    {2, "Found = char(LL1)"},
                    {2, "FoundLen = 1"},
                    {1, "End If"},
                    {1, "Select Case (ErrNum)"},
                    {1, "Case (1)"},
                    {2, "Write(*,'(1x,A,I6,8A)') &"},
                    {2,
                     "' Line',LineNum,', syntax error, found ','''',Found(1:FoundLen),'''',' when expecting "
                     "',GramSymb,' with one of: ',ExpectedSet"},
                    {1, "Case (2)"},
                    {2,
                     "Write(*,'(1x,A,I6,8A)')' Line',LineNum,', syntax error, found "
                     "','''',Found(1:FoundLen),'''',' when expecting ','''',ExpectedSet,''''"},
                    {1, "Case (3)"},
                    {2,
                     "Write(*,'(1x,A,I6,5A)')' Line',LineNum,', syntax error, found "
                     "','''',Found(1:FoundLen),'''',', the nesting is too deep'"},
                    {1, "Case (4)"},
                    {2,
                     "Write(*,'(1x,A,I6,6A)')' Line',LineNum,', syntax error, found "
                     "','''',Found(1:FoundLen),'''',', the grammar is not LL(1) at ',GramSymb"},
                    {1, "End Select"},
                    {1, "Write (*,'(1x,A)') Src(LeftContext:RightContext)"}});
    Out.Comment("a tab stays a tab, so that the mark stands under the error");
    // The leading 1x column matches the text line's first column. Then each character before
    // indSrc writes a blank or a tab, so the "!" stands under the failing symbol.
    StatementLines({{1, "Write (*,'(1x)',advance='no')"},
                    {1, "Do i = LeftContext, Min(indSrc - 1, LenSrc)"},
                    {2, "If (ichar(Src(i:i)) == 9) Then"},
                    {3, "Write (*,'(A)',advance='no') char(9)"},
                    {2, "Else"},
                    {3, "Write (*,'(A)',advance='no') ' '"},
                    {2, "End If"},
                    {1, "End Do"},
                    {1, "Write (*,'(A)') '!'"},
                    {0, "End Subroutine ErrH"}});
  }

  // PassStart is declared only when some unmerged alternative may read nothing. It is declared
  // here because a declaration must come before the depth test's executable lines.
  void BeginProcedure(const NonterminalPlan& nt) override {
    ProcedureHead(nt);
    for (auto& alt : nt.Alternatives)
      if (alt.MergedInto == 0 && MayReadNothing(alt)) {
        Out.Fixed(1, "Integer PassStart");
        break;
      }
    if (!nt.LL1) {
      CommentLine("Due to this grammar is not LL(1), some codes generated for this nonterminal can be bad.");
      CommentLine(Underline);
    }
    DepthTest(nt);
    // With loops, a tail call becomes the next pass of this Do rather than a new call.
    if (Loops()) Out.Statement(1, "Do ! the replacement of recursion with a cycle");
    Selecting = false;
  }

  // Every procedure counts its nesting. Past MaxNestingDepth it reports error 3 and returns before
  // reading anything.
  void DepthTest(const NonterminalPlan& nt) {
    Out.Lines("\tNestingDepth = NestingDepth + 1\n\tIf (NestingDepth > MaxNestingDepth) Then");
    ErrorStatement(2, 3, nt.Name);
    Out.Lines("\t\tReturn\n\tEnd If");
  }

  // A case label may stand only once: a branch that keeps no code is left out.
  bool OmitsUnchosenBranch(const NonterminalPlan& nt, const AlternativePlan& alt) override {
    UnchosenNote(nt, alt);
    return true;
  }

  // The cycle's procedure is numbered after the nonterminals'; the depth test stands in the
  // members' procedures.
  std::string CycleProc(const Cycle& cycle) const { return "s_" + std::to_string(Args.N + 1 + cycle.Index); }

  // Each member is a Case of State inside one Do. With Progress, JumpAt holds indSrc at the last
  // jump that read something, and Idle counts the jumps since then that read nothing.
  void BeginCycle(const Cycle& cycle) override {
    Out.Comment("____________________ The cycle of <" + cycle.Names.front() + ">");
    Out.Statement(0, "Recursive Subroutine " + CycleProc(cycle) + "(StartState)");
    Out.Fixed(1, "Integer StartState, State");
    if (cycle.Progress) Out.Fixed(1, "Integer JumpAt, Idle");
    CycleComments(std::string(), cycle);
    Out.Fixed(1, "State = StartState");
    if (cycle.Progress) {
      Out.Fixed(1, "JumpAt = indSrc");
      Out.Fixed(1, "Idle = 0");
    }
    Out.Fixed(1, "Do");
    Out.Fixed(1, "Select Case (State)");
  }

  // A member keeps its own s_<number> for outside callers. It counts depth, enters the cycle at
  // its state, and undoes the count when the cycle returns.
  void CycleEntry(const NonterminalPlan& nt, const Cycle& cycle, int32_t state) override {
    ProcedureHead(nt);
    DepthTest(nt);
    // Fixed code and numbers: no look at the lines' bytes.
    LineBytes& call = Line();
    call += "Call "sv;
    call += CycleProc(cycle);
    call += '(';
    AppendDecimal(call, state);
    call += ')';
    Out.PlainStatement(1, call);
    Out.Fixed(1, "NestingDepth = NestingDepth - 1");
    PlainNumberStatement(0, "End Subroutine s_", nt.Number, "");
  }

  // Resetting Selecting makes the state's first branch open its own Select Case (LL1).
  void BeginState(const NonterminalPlan& nt, int32_t state, bool) override {
    PlainNumberStatementNameTail(1, "Case (", state, ")", "\t\t\t\t\t\t\t! Procedure <", nt.Name);
    if (!nt.LL1) {
      CommentLine("Due to this grammar is not LL(1), some codes generated for this nonterminal can be bad.");
      CommentLine(Underline);
    }
    Selecting = false;
  }

  void EndState(const NonterminalPlan&) override {}

  // The Select Case, the Do and the cycle's subroutine are closed in the reverse of their opening
  // order.
  void EndCycle(const Cycle& cycle) override {
    Out.Fixed(1, "End Select");
    Out.Fixed(1, "End Do");
    Out.Statement(0, "End Subroutine " + CycleProc(cycle));
  }

  // The Case list holds numbers: for example, 'a'..'z' plus the end with End = 256 gives Case
  // (97:122,256). The comment after it repeats the list as characters.
  void OpenBranch(const NonterminalPlan&, const AlternativePlan& alt, bool first) override {
    if (first) Out.Fixed(1, "Select Case (LL1)");
    Selecting = true;
    LineBytes& test = Line();
    test += "Case (";
    AppendCodeListNumbers(test, alt.Items, ",", ":", EndText);
    test += ')';
    // Fixed code and numbers: no look at the line's bytes.
    Out.PlainStatement(1, test);
    LineBytes& list = Line();
    list += "\t\t\t\t\t\t\t! ("sv;
    AppendListText(list, alt.Items);
    list += ')';
    CommentTailText(list);
  }

  // No per-alternative note: the banner after the head stands for the whole nonterminal.
  void AmbiguityNote(const AlternativePlan&) override {}

  // The rule comment is indented one level and written with the "! " lead.
  void RuleComment(const NonterminalPlan& nt, const AlternativePlan& alt) override {
    WriteRuleComment(1, "", "! ", nt, alt);
  }

  // A branch's first terminal has already been matched by its Case, so only later terminals test
  // LL1. On a mismatch, error 2 is reported and the procedure returns.
  void TerminalElement(int32_t terminal, int32_t code, bool first,
                       const std::vector<int32_t>& mergedFirst) override {
    // The line as TerminalComment writes it.
    LineBytes& names = Line();
    AppendTerminalNames(names, terminal, mergedFirst);
    CommentLine(names);
    if (!first) {
      // The test and its error call are the same at every mention of the code: composed once,
      // with the Call Next that follows them when nothing else does.
      if (PutTestLines(code, [&](LineBytes& text) {
            // The cached form is used only with the default ErrH and a code whose literal holds no
            // "!". Any other code takes the path below, where Statement can treat the literal's
            // bytes.
            if (!ErrJob.empty() || !PlainCharLiteral(code, '!')) return false;
            text += "\t\tIf(LL1/="sv;
            AppendDecimal(text, code);
            text += ") Then\n\t\t\t"sv;
            AppendTerminalError(text, code);
            text += "\n\t\t\tReturn\n\t\tEnd If"sv;
            if (Scanner.empty()) text += "\n\t\tCall Next"sv;
            return true;
          })) {
        // The cached text already ends in "Call Next", so nothing is left to write. A user scanner
        // still follows, written below.
        if (Scanner.empty()) return;
      } else {
        // A failed test leaves the procedure, as the other targets do.
        // No comment opens at "/" in Fortran: the test needs no look at its bytes.
        LineBytes& test = Line();
        test += std::string_view("If(LL1/=");
        AppendDecimal(test, code);
        test += std::string_view(") Then");
        Out.PlainStatement(2, test);
        if (ErrJob.empty()) {
          LineBytes& call = Line();
          AppendTerminalError(call, code);
          if (PlainCharLiteral(code, '!')) Out.PlainStatement(3, call);
          else Out.Statement(3, call);
        } else {
          Out.Statement(3, ErrJob);
        }
        // The default scanner's "Call Next" joins the same block of lines, and the function
        // returns right after it.
        if (Scanner.empty()) return Out.Lines("\t\t\tReturn\n\t\tEnd If\n\t\tCall Next");
        Out.Lines("\t\t\tReturn\n\t\tEnd If");
      }
    }
    if (Scanner.empty()) Out.Fixed(2, "Call Next");
    else Out.Statement(2, Scanner);
  }

  // The loop's next pass does the tail call.
  void TailCall(const NonterminalPlan& nt, int32_t element, bool checkProgress) override {
    // A nonzero state means a jump to another cycle member: State is set and Cycle restarts the
    // Do. With checkProgress, a count of idle jumps equal to the number of cycle records raises
    // error 4; in a cycle of 3 records, the third jump that reads nothing stops the parse.
    if (int32_t state = JumpState(element)) {
      if (checkProgress) {
        Out.Statement(2, "If (indSrc /= JumpAt) Then");
        Out.Fixed(3, "JumpAt = indSrc");
        Out.Fixed(3, "Idle = 0");
        Out.Fixed(2, "Else");
        Out.Fixed(3, "Idle = Idle + 1");
        PlainNumberStatement(3, "If (Idle >= ", int64_t(InCycle()->Records.size()), ") Then");
        Out.FixedCommentTail("\t! jumps that read nothing went round the cycle");
        ErrorStatement(4, 4, nt.Name);
        Out.Fixed(4, "Return");
        Out.Fixed(3, "End If");
        Out.Fixed(2, "End If");
      }
      PlainNumberStatementNameTail(2, "State = ", state, "", "\t\t\t\t\t\t! Jump to <",
                                   NameOf(NonterminalPool, Field(ElementPool, element, ElemReferent)));
      Out.Fixed(2, "Cycle");
      return;
    }
    // A self tail call needs no statement, because the loop's next pass repeats the procedure.
    // When a pass may read nothing, indSrc is compared with PassStart so that an endless loop
    // becomes error 4.
    if (!checkProgress) return;
    Out.Fixed(2, "If (indSrc == PassStart) Then");
    Out.FixedCommentTail("\t! a pass that reads nothing would go round for ever");
    ErrorStatement(3, 4, nt.Name);
    Out.Fixed(3, "Return");
    Out.Fixed(2, "End If");
  }

  // Only looping procedures outside a cycle record the pass start; jumps inside a cycle are
  // checked through JumpAt.
  void PassStart() override {
    if (!InCycle()) Out.Fixed(2, "PassStart = indSrc");
  }

  void CloseBranch(const NonterminalPlan&, const AlternativePlan& alt) override {
    // Exit ends the loop after a branch. A branch that ends in a tail call keeps looping instead.
    if (Loops() && !EndsInTail(alt)) Out.Fixed(2, "Exit");
  }

  // The error call of a failed terminal test: the character between apostrophes, a control
  // code as char(code).
  static void AppendTerminalError(LineBytes& call, int32_t code) {
    // Error 2 passes a blank symbol and the expected character as a literal, with a control code
    // written as char(code).
    call += "Call ErrH(2,' ',"sv;
    AppendCharLiteral(call, code, "char", '\'');
    call += ')';
  }
  // The call is composed once per nonterminal and reused. "If (Err) Return" follows every call but
  // the last, so an error stops the branch at once.
  void NonterminalElement(int32_t nonterminal, int32_t, bool last) override {
    // The call and its test are the same at every mention of the nonterminal: composed once.
    if (PutCallLines(nonterminal, last, "\t\t\t\t\t\t! Call <", "\t\tIf (Err) Return", [&](LineBytes& text) {
          text += "\t\tCall s_"sv;
          AppendDecimal(text, NumberOf(nonterminal));
          return true;
        }))
      return;
    PlainNumberStatementNameTail(2, "Call s_", NumberOf(nonterminal), "", "\t\t\t\t\t\t! Call <",
                                 NameOf(NonterminalPool, nonterminal));
    if (!last) Out.Fixed(2, "If (Err) Return");
  }

  // Case Default catches any lookahead that no branch selected and reports error 1, giving the
  // nonterminal's name and its expected set.
  void ElseBranch(const NonterminalPlan& nt) override {
    // A nonterminal without alternatives still needs a selection for its error.
    if (!Selecting) Out.Fixed(1, "Select Case (LL1)");
    Out.Fixed(1, "Case Default");
    // The expected-set items are spelled for a literal already (an apostrophe doubled).
    if (ErrJob.empty()) {
      LineBytes& line = Line();
      line += "Call ErrH(1,";
      AppendDoubledQuotes(line, nt.Name, '\'', true);
      line += ",'";
      line += nt.ExpectedSet;
      line += "')";
      Out.Statement(2, line);
    } else {
      Out.Statement(2, ErrJob);
    }
    // In a looping procedure, Exit leaves the Do after the error, so the procedure ends through
    // EndProcedure's depth decrement.
    if (Loops()) Out.Fixed(2, "Exit");
    Out.Fixed(1, "End Select");
  }

  // The procedure undoes its depth count on its normal way out.
  void EndProcedure(const NonterminalPlan& nt) override {
    if (Loops()) Out.Fixed(1, "End Do");
    Out.Fixed(1, "NestingDepth = NestingDepth - 1");
    PlainNumberStatement(0, "End Subroutine s_", nt.Number, "");
  }

  // A contained procedure that nothing calls is a compiler's warning.
  bool WritesUncalledProcedures() const override { return false; }

  // These are the user's title, scanner and error reaction as cut. An empty text means the default
  // is written.
  std::string G, GId, Title, Scanner, ErrJob;
  // The starting value is replaced by Write before anything is emitted.
  int32_t End = 4096;
  std::string EndText;  // End in decimal
  // Records whether a Select Case (LL1) is already open in the current procedure or cycle state.
  bool Selecting = false;
};

}  // namespace

// Builds the writer for these arguments and writes the whole file in one Write call.
void CodeGen::FileParserF90(const GeneratorArgs& args) {
  F90Writer writer(*this, args);
  writer.Write();
}

}  // namespace mv
