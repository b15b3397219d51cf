// The Visual Basic module: the shape from which the system's own readers are built.

#include "codegen/codegen.h"
#include "codegen/identifiers.h"
#include "codegen/parser_writer.h"
#include "output/output.h"
#include "store/grammar_store.h"
#include "store/run_settings.h"

namespace mv {

namespace {

std::string Quoted(const std::string& text) { return ParserWriter::DoubledQuotes(text, '"'); }

class VbWriter : public ParserWriter {
public:
  // The comment sign is Visual Basic's apostrophe. ActionCommentLead carries two tabs, so action
  // comments line up with the statements inside a branch.
  VbWriter(CodeGen& gen, const GeneratorArgs& args) : ParserWriter(gen, args, CodeFamily::Basic, 1000) {
    CommentSign = "'";
    ActionCommentLead = "\t\t' ";
  }

  // Sets every field first because all the later writers read them, then emits the module in
  // order: header, module-level state, the public entry Sub, the default Scan and ErrH (each only
  // when the user gave no replacement), and the nonterminal procedures, whose count goes on the
  // closing count line.
  void Write() {
    const GrammarStore& st = Eng.store;
    G = GrammarName();
    GId = VbIdentifier(GrammarIdentifier());
    // Cut user texts; an empty Title, Scanner or ErrJob selects the generated default everywhere
    // in this writer.
    Title = Cut(st.UserTitle);
    Scanner = Cut(st.UserScanner);
    ErrJob = Cut(st.UserErrorReaction);
    Tree = IsTrue(Eng.run.BuildTree);
    Actions = IsTrue(Eng.run.BuildActions);

    WriteHeader();
    WriteState();
    WriteEntry();
    // With a user scanner no Scan Sub is written; the user's statement is pasted wherever Scan
    // would be called.
    if (Scanner.empty()) WriteScanner();
    if (ErrJob.empty()) WriteErrorProcedure();
    int32_t count = WriteNonterminals();
    WriteCountLine(count);
  }

private:
  // Without a user title the header names the default signature; the file name is the grammar name
  // plus ".bas".
  void WriteHeader() { HeaderComments(Title.empty() ? "Sub " + G + "(Source, ErrMsg)" : Title, G + ".bas"); }

  // Module-level Private variables shared by the entry Sub, Scan, ErrH and every s_ procedure;
  // they are reset at each call of the entry Sub, not here.
  void WriteState() {
    for (const char* line :
         {"Option Explicit", "Private LL1 As Long", "Private LL0 As Long", "Private bad As Boolean",
          "Private ErrMsg As String", "Private Src As String", "Private indSrc As Long",
          "Private LenSrc As Long", "Private fin As Long", "Private LowCase As Boolean"})
      Out.Statement(0, line);
    Out.Fixed(0, "Private NestingDepth As Long");
    // MaxDepth becomes the constant that DepthTest compares NestingDepth against in every
    // generated procedure.
    Out.Statement(0, "Private Const MaxNestingDepth As Long = " + std::to_string(MaxDepth));
    for (const char* line :
         {"LL1 = ichar(Src(indSrc)), where Src(indSrc) is an actual parsing character",
          "LL0 = ichar(Src(indSrc-1)), where Src(indSrc-1) is a preceding character",
          "bad     - flag indicates whether a parsing error has occurred", "ErrMsg  - error message",
          "Src     - source string", "indSrc  - source string index", "LenSrc  - source string length",
          "fin     - end marker", "LowCase - turn scanner to read characters with reducing in low case",
          "NestingDepth    - nesting of the procedures now running",
          "MaxNestingDepth - deepest nesting; past it the parser reports an error instead of running out of "
          "stack",
          "", "User declared:"})
      Out.Comment(line);
    // User declarations are pasted at column 0 in their order; blank ones are dropped.
    for (auto& line : Eng.store.UserDeclarations)
      if (!Blank(line)) Out.Statement(0, Cut(line));
    Out.BlankLine();
  }

  // Writes the public Sub that drives a parse. With a user title, the default signature survives
  // only as a comment and the title stands in its place. The parameter comments appear only for
  // the parameter texts the title contains.
  void WriteEntry() {
    const GrammarStore& st = Eng.store;
    const std::string& title = st.UserTitle;
    bool given = !Title.empty();
    const std::string params = "(SourceStr As String, ErrorMsg As String)";
    if (!given) {
      Out.Statement(0, "Public Sub " + GId + params);
      Out.Comment("SourceStr - source string");
      Out.Comment("ErrorMsg  - error message string");
    } else {
      Out.Comment("Public Sub " + G + params);
      Out.Comment("User declared title:");
      Out.Statement(0, Title);
      if (Has(title, "SourceStr As String")) Out.Comment("SourceStr - source string, input param");
      if (Has(title, "ErrorMsg As String")) Out.Comment("ErrorMsg  - error message string, output param");
    }
    // The tree's root variables are declared locally only when the user's title does not already
    // contain their names. For example, a title holding "parentIndex As Long" gives index = false
    // and node = true.
    bool index = Tree && !(given && Has(title, "parentIndex"));
    bool node = Tree && !(given && Has(title, "parentNode"));
    if (index) Out.Fixed(1, "Dim parentIndex As Long");
    if (node) Out.Fixed(1, "Dim parentNode As String");
    if (index) Out.Comment("parentIndex - index pointes a start of grammar symbol in a source string");
    if (node) Out.Comment("parentNode  - name of grammar symbol");
    if (index) Out.Fixed(1, "parentIndex = 1");
    if (node) Out.Fixed(1, "parentNode =\"\"");
    // When the title does not contain the SourceStr parameter, the copy into Src is left as a
    // comment.
    if (given && !Has(title, "SourceStr As String")) Out.Comment("Src = SourceStr");
    else Out.Fixed(1, "Src = SourceStr");
    // indSrc starts at 0 so that the first Scan reads position 1; fin = -1 marks the end of the
    // text in LL1.
    StatementLines({{1, "indSrc = 0"},
                    {1, "LenSrc = Len(Src)"},
                    {1, "ErrMsg = \"\""},
                    {1, "bad = False"},
                    {1, "fin = -1"},
                    {1, "LowCase = False"},
                    {1, "NestingDepth = 0"}});
    // The pre-parse lines are framed by comments only when at least one of them is not blank: the
    // opening comment comes before the first, the closing one after the last.
    bool any = false;
    for (auto& line : st.UserPreParse) {
      if (Blank(line)) continue;
      if (!any) Out.Comment("User declared pre-parse step:");
      any = true;
      Out.Statement(0, Cut(line));
    }
    if (any) Out.Comment("End of pre-parse step:");
    // The first Scan loads LL1 with the first character before the start procedure runs.
    if (Scanner.empty()) {
      Out.Fixed(1, "Scan");
    } else {
      Out.Comment("User declared his own scaner:");
      Out.Statement(0, Scanner);
    }
    // The start procedure is called as s_1 and, when a tree is built, receives the empty root
    // index and name set above.
    Out.Statement(0, std::string("L:\ts_1") + (Tree ? " parentIndex, parentNode" : ""));
    // A parse that stops before the end of the text has not read the text.
    std::string start = NameOf(NonterminalPool, st.Grammar.First);
    // When the start procedure returns without error but LL1 is not fin, text remains unread. For
    // example, a grammar that accepts "ab" given "abc" returns with LL1 = Asc("c"), and ErrH 1
    // names the start symbol with "finish" expected.
    Out.Fixed(1, "If Not bad And LL1 <> fin Then");
    if (ErrJob.empty()) Out.Statement(2, "ErrH 1, " + Quoted("<" + start + ">") + ", \"finish\"");
    else Out.Statement(2, ErrJob);
    Out.Fixed(1, "End If");
    // As with Src, the copy out is only a comment when the title does not contain ErrorMsg.
    if (given && !Has(title, "ErrorMsg As String")) Out.Comment("ErrorMsg = ErrMsg");
    else Out.Fixed(1, "ErrorMsg = ErrMsg");
    any = false;
    // Post-parse lines get an opening comment but, unlike the pre-parse step, no closing one.
    for (auto& line : st.UserPostParse) {
      if (Blank(line)) continue;
      if (!any) Out.Comment("User declared post-parse step:");
      any = true;
      Out.Statement(0, Cut(line));
    }
    Out.Fixed(0, "End Sub");
  }

  // Scan keeps the previous code in LL0 and advances one character, lowercasing it when LowCase is
  // set. For example, Src "ab" gives LL1 = 97, then 98, then fin.
  void WriteScanner() {
    Out.BlankLine();
    Out.Fixed(0, "Private Sub Scan()");
    Out.Comment("Read Next Symbol");
    StatementLines({{1, "LL0 = LL1"},
                    {1, "indSrc = indSrc + 1"},
                    {1, "If indSrc <= LenSrc Then"},
                    {2, "If LowCase Then"},
                    {3, "LL1 = Asc(LCase(Mid(Src, indSrc, 1)))"},
                    {2, "Else"},
                    {3, "LL1 = Asc(Mid(Src, indSrc, 1))"},
                    {2, "End If"},
                    {1, "Else"},
                    {2, "LL1 = fin"},
                    {1, "End If"},
                    {0, "End Sub"}});
  }

  // ErrH sets bad and builds ErrMsg from four parts: the line number, what was found, a text
  // chosen by ErrNum, and the line with a mark. ErrNum 1 gives a symbol and its expected set, 2 a
  // single expected terminal, 3 nesting too deep, and 4 not LL(1). For codes 3 and 4 the trailing
  // " when expecting " is cut back off.
  void WriteErrorProcedure() {
    Out.BlankLine();
    Out.Fixed(0, "Private Sub ErrH(ErrNum As Long, GramSymb As String, ExpectedSet As String)");
    Out.Comment("Error Handler");
    for (const char* line : {"Dim LineNum As Long", "Dim LeftContext As Long", "Dim RightContext As Long",
                             "Dim i As Long", "bad = True", "LineNum = 1", "LeftContext = 1",
                             // the error line runs to the next line feed or the end of the text
                             "RightContext = LenSrc + 1", "For i = 1 To LenSrc"})
      Out.Statement(1, line);
    // Each line feed before indSrc counts a line and moves LeftContext past it; the first one at
    // or after indSrc ends the shown line. For example, "ab"+LF+"cd" with indSrc = 5 gives LineNum
    // 2, LeftContext 4, RightContext 6 and the shown text "cd".
    StatementLines({{2, "If Asc(Mid(Src, i, 1)) = 10 Then"},
                    {3, "If indSrc > i Then"},
                    {4, "LineNum = LineNum + 1"},
                    {4, "LeftContext = i + 1"},
                    {3, "Else"},
                    {4, "RightContext = i"},
                    {4, "Exit For"},
                    {3, "End If"},
                    {2, "End If"},
                    {1, "Next i"}});
    // A carriage return before the line feed is not part of the shown line.
    StatementLines(
        {{1, "If RightContext > LeftContext Then"},
         {2, "If Asc(Mid(Src, RightContext - 1, 1)) = 13 Then RightContext = RightContext - 1"},
         {1, "End If"},
         {1, "If LL1 = fin Then "},
         {2,
          "ErrMsg = \"Line\" + Str(LineNum) + \", syntax error, found \" + \"\"\"\" + \"end marker\" + "
          "\"\"\"\" + \" when expecting \""},
         {1, "ElseIf LL1 <= 255 Then"},
         {2,
          "ErrMsg = \"Line\" + Str(LineNum) + \", syntax error, found \" + \"\"\"\" + Chr(LL1) + \"\"\"\" + "
          "\" when expecting \""},
         {1, "End If"},
         {1, "Select Case ErrNum"},
         {1, "Case 1"},
         {2, "ErrMsg = ErrMsg + GramSymb + \" with one of: \" + ExpectedSet"},
         {1, "Case 2"},
         {2, "ErrMsg = ErrMsg + \"\"\"\" + ExpectedSet + \"\"\"\""},
         {1, "Case 3"},
         {2,
          "ErrMsg = Left$(ErrMsg, Len(ErrMsg) - Len(\" when expecting \")) + \", the nesting is too deep\""},
         {1, "Case 4"},
         {2,
          "ErrMsg = Left$(ErrMsg, Len(ErrMsg) - Len(\" when expecting \")) + \", the grammar is not LL(1) at \" + "
          "GramSymb"},
         {1, "End Select"},
         {1, "ErrMsg = ErrMsg + vbNewLine"},
         {1, "ErrMsg = ErrMsg + Mid$(Src, LeftContext, RightContext - LeftContext) + vbNewLine"}});
    Out.Comment("a tab stays a tab, so that the mark stands under the error");
    // The mark gets one blank or tab per character before indSrc. In the example above, i runs
    // from 4 to 4, so "!" lands under "d".
    StatementLines({{1, "For i = LeftContext To indSrc - 1"},
                    {2, "If Mid$(Src, i, 1) = Chr(9) Then"},
                    {3, "ErrMsg = ErrMsg + Chr(9)"},
                    {2, "Else"},
                    {3, "ErrMsg = ErrMsg + \" \""},
                    {2, "End If"},
                    {1, "Next i"},
                    {1, "ErrMsg = ErrMsg + \"!\""},
                    {0, "End Sub"}});
  }

  // Opens a nonterminal's procedure. DepthTest stands before the Do, so a procedure that loops
  // counts one nesting level per call, not one per pass.
  void BeginProcedure(const NonterminalPlan& nt) override {
    Out.BlankLine();
    ProcedureHead(nt);
    if (Tree) {
      StatementLines({{1, "Dim thisNode As String"}, {1, "Dim thisIndex As Long"}});
      // A loop makes a node of its own in every pass, under the caller's node.
      if (!Loops()) NewNode(nt);
    }
    // Merged alternatives are skipped, and the loop stops at the first match, so PassStart is
    // declared at most once.
    for (auto& alt : nt.Alternatives)
      if (alt.MergedInto == 0 && MayReadNothing(alt)) {
        Out.Fixed(1, "Dim PassStart As Long");
        break;
      }
    DepthTest(nt);
    if (Loops()) {
      Out.Statement(1, "Do ' the replacement of recursion with a cycle");
      if (Tree) NewNode(nt);
    }
  }

  // The first line of a nonterminal's procedure and the comment that names it.
  void ProcedureHead(const NonterminalPlan& nt) {
    // For example, Number 7 with a tree gives "Private Sub s_7(parentIndex As Long, parentNode As
    // String)".
    LineBytes& head = Line();
    head += "Private Sub s_";
    AppendDecimal(head, nt.Number);
    head += Tree ? "(parentIndex As Long, parentNode As String)" : "()";
    Out.PlainStatement(0, head);
    NameComment("Procedure <", nt.Name);
  }

  // The node starts at the current indSrc; passing the parent's index and name hangs the node
  // under the caller's node.
  void NewNode(const NonterminalPlan& nt) {
    Out.Fixed(1, "thisIndex = indSrc");
    Out.Statement(1, "thisNode = " + Quoted("<" + nt.Name + ">"));
    Out.Fixed(1, "NewNode parentIndex, parentNode, thisIndex, thisNode");
  }

  // The statement that reports a nesting too deep.
  void DepthError(int tabs, const NonterminalPlan& nt, int number = 3) {
    // Number 3 is the nesting error; TailCall passes 4 for the not-LL(1) report. The expected set
    // passed is empty.
    if (ErrJob.empty()) ErrorCallStatement(tabs, "ErrH ", number, ", ", nt.Name, '"', ", \"\"");
    else Out.Statement(tabs, ErrJob);
  }

  // The cycle's procedure is numbered after the nonterminals'; the depth test stands in the
  // members' procedures.
  std::string CycleProc(const Cycle& cycle) const { return "s_" + std::to_string(Args.N + 1 + cycle.Index); }

  // One Sub runs a whole cycle of nonterminals: each pass executes the body of the member selected
  // by State, and a tail jump sets State instead of calling. State is ByVal, so those assignments
  // stay local. For example, Args.N = 10 and cycle.Index 0 give s_11.
  void BeginCycle(const Cycle& cycle) override {
    Out.BlankLine();
    Out.Statement(0, "Private Sub " + CycleProc(cycle) + "(ByVal State As Long" +
                         (Tree ? ", parentIndex As Long, parentNode As String" : "") + ")");
    Out.Comment("The cycle of <" + cycle.Names.front() + ">");
    if (Tree) StatementLines({{1, "Dim thisNode As String"}, {1, "Dim thisIndex As Long"}});
    // JumpAt and Idle exist only for cycles that need the progress check in TailCall.
    if (cycle.Progress) StatementLines({{1, "Dim JumpAt As Long"}, {1, "Dim Idle As Long"}});
    CycleComments(std::string(), cycle);
    if (cycle.Progress) StatementLines({{1, "JumpAt = indSrc"}, {1, "Idle = 0"}});
    Out.Fixed(1, "Do");
    Out.Fixed(1, "Select Case State");
  }

  // A member's own procedure keeps its s_ name and nesting count but delegates its body to the
  // cycle Sub, entering at its own state. Callers therefore need no knowledge of the cycle.
  void CycleEntry(const NonterminalPlan& nt, const Cycle& cycle, int32_t state) override {
    Out.BlankLine();
    ProcedureHead(nt);
    DepthTest(nt);
    // Fixed code and numbers: no look at the line's bytes.
    LineBytes& call = Line();
    call += CycleProc(cycle);
    call += ' ';
    AppendDecimal(call, state);
    if (Tree) call += std::string_view(", parentIndex, parentNode");
    Out.PlainStatement(1, call);
    // The decrement after the call balances the increment made by DepthTest.
    Out.Fixed(1, "NestingDepth = NestingDepth - 1");
    Out.Fixed(0, "End Sub");
  }

  // The counter rises before the test. With MaxNestingDepth 3, the fourth nested call sees 4 > 3,
  // reports the error and leaves without running its body.
  void DepthTest(const NonterminalPlan& nt) {
    Out.Lines("\tNestingDepth = NestingDepth + 1\n\tIf NestingDepth > MaxNestingDepth Then");
    DepthError(2, nt);
    Out.Lines("\t\tExit Sub\n\tEnd If");
  }

  // A new node is made at each pass, because the previous pass completed its node in TailCall.
  void BeginState(const NonterminalPlan& nt, int32_t state, bool) override {
    PlainNumberStatement(1, "Case ", state, "");
    NameCommentTail("\t\t' Procedure <", nt.Name);
    if (Tree) NewNode(nt);
  }

  // Nothing closes a Case in Visual Basic: the next Case or End Select ends it.
  void EndState(const NonterminalPlan&) override {}

  // After the loop, CompleteNode closes the node of the last pass.
  void EndCycle(const Cycle&) override {
    Out.Fixed(1, "End Select");
    Out.Fixed(1, "Loop");
    if (Tree) Out.Fixed(1, "CompleteNode thisIndex, thisNode, indSrc");
    Out.Fixed(0, "End Sub");
  }

  // The first alternative opens the Select Case on LL1; each alternative becomes one Case line
  // over its codes, followed by a comment listing its characters.
  void OpenBranch(const NonterminalPlan&, const AlternativePlan& alt, bool first) override {
    if (first) Out.Fixed(1, "Select Case LL1");
    // A branch that keeps no code can never be taken (LL1 is never below fin).
    // Fixed code and numbers: no look at the line's bytes.
    LineBytes& test = Line();
    test += std::string_view("Case ");
    // "Is < fin" never holds, so an alternative with no codes yields a Case that is never taken.
    if (alt.Items.empty()) test += std::string_view("Is < fin");
    AppendCodeListNumbers(test, alt.Items, ", ", " To ", "fin");
    Out.PlainStatement(1, test);
    LineBytes& list = Line();
    list += "\t\t' ";
    AppendCharList(list, alt.Items);
    CharListCommentTail(list, alt.Items);
  }

  void RuleComment(const NonterminalPlan& nt, const AlternativePlan& alt) override {
    WriteRuleComment(0, "", "' ", nt, alt);
  }

  // The comment line names the terminals. A test against LL1 is written only when first is false;
  // otherwise no test precedes the NewLeaf and Scan lines.
  void TerminalElement(int32_t terminal, int32_t code, bool first,
                       const std::vector<int32_t>& mergedFirst) override {
    // The line as TerminalComment writes it.
    LineBytes& line = Line();
    line += "'  ";
    const std::string& lastName = AppendTerminalNames(line, terminal, mergedFirst);
    Out.Fixed(1, "");
    RawText(line);
    if (!lastName.empty() && lastName[0] == '_') Out.Comment("");
    if (!first) {
      // The test and its error call are the same at every mention of the code: composed once,
      // with the Scan that follows them when nothing else does.
      const bool scanOnly = !Tree && Scanner.empty();
      // PutTestLines reuses the lines composed for this code. The lambda declines when a user
      // error job is set or the code has no plain literal, and the else branch then writes the
      // lines here each time.
      if (PutTestLines(code, [&](LineBytes& text) {
            if (!ErrJob.empty() || !PlainCharLiteral(code, '\'')) return false;
            text += std::string_view("\t\tIf LL1 <> ");
            AppendDecimal(text, code);
            text += std::string_view(" Then\n\t\t\t");
            AppendTerminalError(text, code);
            text += std::string_view("\n\t\t\tExit Sub\n\t\tEnd If");
            if (scanOnly) text += std::string_view("\n\t\tScan");
            return true;
          })) {
        if (scanOnly) return;
      } else {
        PlainNumberStatement(2, "If LL1 <> ", code, " Then");
        if (ErrJob.empty()) {
          LineBytes& call = Line();
          AppendTerminalError(call, code);
          // Chr(code) or a printable character between quotes is plain but the comment sign.
          if (PlainCharLiteral(code, '\'')) Out.PlainStatement(3, call);
          else Out.Statement(3, call);
        } else {
          Out.Statement(3, ErrJob);
        }
        // Returning here skips the NewLeaf and Scan lines below, because the Scan was just
        // written.
        if (scanOnly) return Out.Lines("\t\t\tExit Sub\n\t\tEnd If\n\t\tScan");
        Out.Lines("\t\t\tExit Sub\n\t\tEnd If");
      }
    }
    // NewLeaf comes before Scan, so it still sees the matched terminal's LL1 and position.
    if (Tree) Out.Fixed(2, "NewLeaf thisIndex, thisNode, indSrc, LL1");
    if (Scanner.empty()) Out.Fixed(2, "Scan");
    else Out.Statement(0, Scanner);
  }

  // The loop's next pass does the tail call.
  void TailCall(const NonterminalPlan& nt, int32_t element, bool checkProgress) override {
    // Inside a cycle a tail call becomes State = callee. Idle counts consecutive jumps that did
    // not move indSrc. For example, in a cycle of 3 records, the third idle jump reports error 4
    // rather than circling for ever.
    if (int32_t state = JumpState(element)) {
      if (checkProgress) {
        Out.Fixed(2, "If indSrc <> JumpAt Then");
        Out.Fixed(3, "JumpAt = indSrc");
        Out.Fixed(3, "Idle = 0");
        Out.Fixed(2, "Else");
        Out.Fixed(3, "Idle = Idle + 1");
        PlainNumberStatement(3, "If Idle >= ", int64_t(InCycle()->Records.size()), " Then");
        Out.FixedCommentTail("\t' jumps that read nothing went round the cycle");
        DepthError(4, nt, 4);
        Out.Fixed(4, "Exit Sub");
        Out.Fixed(3, "End If");
        Out.Fixed(2, "End If");
      }
      // This pass's node is completed now, because the next pass starts the callee's node.
      if (Tree) Out.Fixed(2, "CompleteNode thisIndex, thisNode, indSrc");
      // The pass ends here: the loop's next pass is the callee's body.
      PlainNumberStatement(2, "State = ", state, "");
      NameCommentTail("\t\t' Jump to <", NameOf(NonterminalPool, Field(ElementPool, element, ElemReferent)));
      return;
    }
    // Outside a cycle, a loop's pass is checked against the PassStart recorded when the pass
    // began.
    if (!checkProgress) return;
    Out.Fixed(2, "If indSrc = PassStart Then");
    Out.FixedCommentTail("\t' a pass that reads nothing would go round for ever");
    DepthError(3, nt, 4);
    Out.Fixed(3, "Exit Sub");
    Out.Fixed(2, "End If");
  }

  // Cycles track progress with JumpAt, so PassStart is set only outside them.
  void PassStart() override {
    if (!InCycle()) Out.Fixed(2, "PassStart = indSrc");
  }

  // In a loop, a branch that ends without a tail call leaves the Do; a tail branch falls through
  // to Loop for the next pass.
  void CloseBranch(const NonterminalPlan&, const AlternativePlan& alt) override {
    if (Loops() && !EndsInTail(alt)) Out.Fixed(2, "Exit Do");
  }

  // The error call of a failed terminal test.
  static void AppendTerminalError(LineBytes& call, int32_t code) {
    // Error code 2 passes the single expected terminal as a Chr call or a quoted character.
    call += std::string_view("ErrH 2, \" \", ");
    AppendCharLiteral(call, code, "Chr", '"');
  }
  // A call is followed by "If bad Then Exit Sub", except for the last element, so an error stops
  // the caller too.
  void NonterminalElement(int32_t nonterminal, int32_t, bool last) override {
    // The call and its test are the same at every mention of the nonterminal: composed once.
    if (PutCallLines(nonterminal, last, "\t\t' Call <", "\t\tIf bad Then Exit Sub", [&](LineBytes& text) {
          text += std::string_view("\t\ts_");
          AppendDecimal(text, NumberOf(nonterminal));
          if (Tree) text += std::string_view(" thisIndex, thisNode");
          return true;
        }))
      return;
    // Fixed code and digits: no look at the line's bytes.
    LineBytes& call = Line();
    call += std::string_view("s_");
    AppendDecimal(call, NumberOf(nonterminal));
    if (Tree) call += std::string_view(" thisIndex, thisNode");
    Out.PlainStatement(2, call);
    NameCommentTail("\t\t' Call <", NameOf(NonterminalPool, nonterminal));
    if (!last) Out.Fixed(2, "If bad Then Exit Sub");
  }

  // Case Else reports ErrH 1 with the nonterminal and its expected set. In a loop it also exits
  // the Do, so the failed pass does not repeat.
  void ElseBranch(const NonterminalPlan& nt) override {
    Out.Fixed(1, "Case Else");
    if (ErrJob.empty()) {
      LineBytes& line = Line();
      line += "ErrH 1, ";
      AppendDoubledQuotes(line, nt.Name, '"', true);
      line += ", ";
      AppendDoubledQuotes(line, nt.ExpectedSet, '"', false);
      Out.Statement(2, line);
    } else {
      Out.Statement(2, ErrJob);
    }
    if (Loops()) Out.Fixed(2, "Exit Do");
    Out.Fixed(1, "End Select");
  }

  // In a looping procedure, a pass that continues completes its node before Loop. A pass that
  // leaves by Exit Do jumps past that line and completes its node after the loop. The decrement
  // balances DepthTest.
  void EndProcedure(const NonterminalPlan&) override {
    if (Loops()) {
      if (Tree) Out.Fixed(1, "CompleteNode thisIndex, thisNode, indSrc");
      Out.Fixed(1, "Loop");
    }
    if (Tree) Out.Fixed(1, "CompleteNode thisIndex, thisNode, indSrc");
    Out.Fixed(1, "NestingDepth = NestingDepth - 1");
    Out.Fixed(0, "End Sub");
  }

  // G is the grammar name and GId its Visual Basic identifier. Title, Scanner and ErrJob are the
  // cut user texts.
  std::string G, GId, Title, Scanner, ErrJob;
  bool Tree = false, Actions = false;
};

}  // namespace

// The writer lives only for this call.
void CodeGen::FileParserVB(const GeneratorArgs& args) {
  VbWriter writer(*this, args);
  writer.Write();
}

}  // namespace mv
