// The Fortran 77 parser: one subroutine without recursion. Every nonterminal is a block of
// labelled statements; a call stores its return point on a stack kept by record-store
// routines outside the file and jumps through a computed GOTO, and so does the return.
// The generated variables carry the prefix "TB_" (a Fortran name cannot begin with "$").

#include <algorithm>

#include "codegen/codegen.h"
#include "codegen/identifiers.h"
#include "codegen/parser_writer.h"
#include "output/output.h"
#include "store/grammar_store.h"
#include "store/record_memory.h"
#include "store/run_settings.h"

namespace mv {

namespace {

constexpr int32_t LargestLabel = 99999;
// What fits between column 7 and column 72.
constexpr size_t FixedText = 66;

std::string First66(const std::string& text) { return text.substr(0, std::min(text.size(), FixedText)); }

// A return-stack template as written: its first 66 characters, each "$" of the template's
// names the generated prefix.
std::string TemplateText(const std::string& text) {
  std::string out;
  for (char ch : ParserWriter::Cut(First66(text))) {
    if (ch == '$') out += "TB_";
    else out += ch;
  }
  return out;
}

class F77Writer : public ParserWriter {
public:
  // A statement runs to column 72; the output keeps three more columns free only to close a
  // literal it splits, so it is given the width 75.
  F77Writer(CodeGen& gen, const GeneratorArgs& args) : ParserWriter(gen, args, CodeFamily::FixedFortran, 75) {
    CommentSign = "!";
    AlwaysActions = true;
  }

  void Write() {
    const GrammarStore& st = Eng.store;
    G = GrammarName();
    GId = FortranIdentifier(GrammarIdentifier());
    Title = Cut(st.UserTitle);
    Scanner = First66(st.UserScanner);
    if (Blank(Scanner)) Scanner.clear();
    ErrJob = First66(st.UserErrorReaction);
    if (Blank(ErrJob)) ErrJob.clear();
    N = Args.N;
    R = Args.R;

    WriteHeader();
    int32_t largest = 90010 + N + R + CountCalls();
    if (largest > LargestLabel) {
      // The label field holds five digits: such a parser cannot be written.
      Out.Comment("This grammar needs statement labels up to " + std::to_string(largest) +
                  ", past 99999: no Fortran 77 parser is written.");
      Out.Flush();
      // No parser is a failed run, not a success with a note in the file.
      Eng.out.LastError = "The Fortran 77 parser needs statement labels up to " + std::to_string(largest) +
                          ", past 99999: it was not written.";
      if (Eng.store.GenerationLogFlag) Eng.codegen.LogLine(Eng.out.LastError);
      return;
    }
    WriteData();
    WriteStart();
    int32_t count = WriteNonterminals();
    WriteReturns();
    Out.Flush();
    WriteCountLine(count, 6, "  simulations of recursive procedures have been generated.");
    if (Scanner.empty()) WriteScanner();
    if (ErrJob.empty()) {
      Out.Comment("____________________ Error Handler");
      Out.Fixed(0, "Subroutine ErrH(Err)");
      Out.Fixed(0, "Logical Err");
      Out.Fixed(0, "\tErr=.True.");
      Out.Fixed(0, "End Subroutine ErrH");
    }
    Out.Flush();
  }

private:
  // Every nonterminal element of every alternative, so an upper bound of the return points.
  int32_t CountCalls() const {
    int32_t calls = 0;
    ForEachElement([&](int32_t, int32_t element) {
      // The store read in place: the walk visits every element of the grammar.
      if (Eng.mem.IVLR(ElementPool, element, ElemKind) == KindNonterminal) ++calls;
    });
    return calls;
  }

  void Labelled(int32_t label, std::string_view text) {
    Eng.out.StartOutputLine(label);
    Out.Append(text);
  }

  // A label that no generated statement jumps to stands only where a text of the grammar
  // names it: an unused label is a compiler's warning.
  void LabelledIfNamed(int32_t label, const std::string& text) {
    if (GrammarTextsHold(std::to_string(label))) Labelled(label, text);
    else Out.Statement(0, text);
  }

  void WriteHeader() { HeaderComments(Title.empty() ? "SUBROUTINE " + G + "(Src)" : Title, G + ".for"); }

  void WriteData() {
    if (Title.empty()) {
      Out.Statement(0, "SUBROUTINE " + GId + "(Src)");
      Out.Fixed(0, "CHARACTER *(*) Src");
    } else {
      Out.Statement(0, Title);
    }
    StatementLines({{0, "INTEGER LL0, LL1"},
                    {0, "DATA LL0/0/, LL1/0/"},
                    {0, "LOGICAL ERR"},
                    {0, "INTEGER TB_NQURC,TB_NFRET,TB_LNKRC,TB_RCTOP"},
                    {0, "INTEGER TB_ENTRY,TB_CALL,TB_LOC,TB_RETUR"},
                    {0, "INTEGER TB_TRALI(0:256)"}});
    Out.Comment("the return stack holds TB_MAXD return points; a call when it is full is an error");
    Out.Fixed(0, "INTEGER TB_DEPTH,TB_MAXD");
    Out.Statement(0, "PARAMETER (TB_MAXD=" + std::to_string(MaxDepth) + ")");
    for (auto& line : Eng.store.UserDeclarations)
      if (!Blank(First66(line))) Out.Statement(0, First66(line));
    Out.Statement(0, "DATA TB_NQURC/2/,TB_NFRET/2/,TB_LNKRC/1/");

    // The class of each code: its terminal, T + 1 for the end of the text, T + 2 for none.
    const int32_t T = Args.T;
    Classes.assign(257, T + 2);
    int32_t terminal = Eng.store.Terminals.First;
    for (int32_t guard = 0; terminal >= 1 && guard < Steps(TerminalPool); ++guard) {
      int32_t code = TerminalCode(terminal);
      int32_t number = Field(TerminalPool, terminal, TrmNumber);
      if (code >= 0 && code < 256 && number >= 1 && number <= T) Classes[size_t(code)] = number;
      if (terminal == Eng.store.Terminals.Last) break;
      terminal = Field(TerminalPool, terminal, TrmNext);
    }
    Classes[256] = T + 1;
    EndClass = T + 1;
    size_t n = 0;
    while (n < 256 && Classes[n] == T + 2) ++n;
    std::string list = n >= 1 ? std::to_string(n) + "*" + std::to_string(T + 2) + "," : std::string();
    for (size_t c = n; c <= 256; ++c) list += std::to_string(Classes[c]) + (c < 256 ? "," : "");
    Out.Statement(0, "DATA TB_TRALI/" + list + "/");
  }

  void WriteStart() {
    Out.Fixed(0, "ERR=.FALSE.");
    LabelledIfNamed(90000, "TB_CALL=1");
    Out.Fixed(0, "TB_RETUR=1");
    Out.Fixed(0, "TB_RCTOP=0");
    Out.Fixed(0, "TB_DEPTH=0");
    for (auto& line : Eng.store.UserPreParse)
      if (!Blank(First66(line))) Out.Statement(0, First66(line));
    // The scanner starts again at the first character of every parse.
    Out.Fixed(0, "LL1=-1");
    LabelledIfNamed(90004, Scanner.empty() ? std::string("CALL NEXT(Src,LL0,LL1)") : Scanner);
    LabelledIfNamed(90005, "TB_ENTRY=TB_TRALI(LL1)");
    // The start symbol is invoked as every call is, also when no call jumps there.
    Out.Fixed(0, "GOTO 90001");
    Out.Comment("INVOCATIONS");
    Labelled(90001, "TB_DEPTH=TB_DEPTH+1");
    Out.Fixed(0, "IF(TB_DEPTH.GT.TB_MAXD)GOTO 90003");
    WriteTemplates(0, 3);
    std::string labels;
    for (int32_t k = 1; k <= N; ++k) labels += (k > 1 ? "," : "") + std::to_string(90010 + k);
    LabelledIfNamed(90008, "GOTO( " + labels + "),TB_CALL");
    Out.Comment("ERROR HANDLING");
    Labelled(90003, ErrJob.empty() ? std::string("CALL ERRH(ERR)") : ErrJob);
    Out.Fixed(0, "GOTO 90002");
  }

  // The return-stack templates from..to-1: allocation, write, push, read, pop, release.
  void WriteTemplates(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      std::string text = TemplateText(Eng.store.F77StackTemplates[i]);
      if (!text.empty()) Out.Statement(0, text);
    }
  }

  void WriteReturns() {
    Out.Comment("RETURNS");
    Labelled(90002, "TB_DEPTH=TB_DEPTH-1");
    WriteTemplates(3, 6);
    std::string labels = "90010";
    for (int32_t r = 2; r <= ReturnPoint; ++r) labels += "," + std::to_string(90010 + N + R + r);
    Out.Statement(0, "GOTO( " + labels + "),TB_RETUR");
    // A parse that stops before the end of the text has not read the text.
    std::string check = "IF(.NOT.ERR.AND.TB_ENTRY.NE." + std::to_string(EndClass) + ")";
    Labelled(90010, check + (ErrJob.empty() ? std::string("CALL ERRH(ERR)") : ErrJob));
    std::string lower = Output::LowerCaseText(Title.substr(0, std::min<size_t>(Title.size(), 7)));
    if (lower == "program") {
      Out.Fixed(0, "CONTINUE");
    } else {
      Out.Fixed(0, "RETURN");
      std::string middle =
          Eng.store.UserTitle.size() > 10 ? Eng.store.UserTitle.substr(10, 56) : std::string();
      size_t stars = size_t(std::count(middle.begin(), middle.end(), '*'));
      if (stars >= 1) Labelled(90006, "RETURN 1");
      if (stars >= 2) Labelled(90007, "RETURN 2");
    }
    Out.Fixed(0, "END");
  }

  void WriteScanner() {
    Out.Comment("____________________ Read Next Symbol");
    Out.Fixed(0, "Subroutine Next(Src, LL0, LL1)");
    Out.Fixed(0, "Character *(*) Src");
    Out.Fixed(0, "Integer LL0, LL1");
    Out.Comment("Src - is the source string");
    Out.Comment(
        "LL0 - ichar(c), where c is the actual symbol for user's Actions and it is preceding "
        "symbol of parsing with LL(1) grammar");
    Out.Comment("LL1 - ichar(c), where c is actual symbol for parsing with LL(1) grammar");
    Out.Fixed(0, "Integer, save :: ind");
    Out.Statement(0, "\tData ind/0/");
    Out.Comment("a new parse (LL1 below 0) starts at the first character");
    StatementLines({{0, "\tIf (LL1 < 0) ind = 0"},
                    {0, "\tLL0 = LL1"},
                    {0, "\tind = ind + 1"},
                    {0, "\tIf (ind <= len(Src)) Then"},
                    {0, "\t\tLL1 = ichar(Src(ind:ind))"},
                    {0, "\tElse"},
                    {0, "\t\tLL1 = 256"},
                    {0, "\t\tind = 0"},
                    {0, "\tEnd If"},
                    {0, "End Subroutine Next"}});
  }

  // The runs of one alternative's terminal numbers joined by ".OR.", from the run at `at` on;
  // each run written is marked done (its alternative 0).
  void AppendRuns(LineBytes& items, size_t at) {
    const int32_t alternative = SelectRuns[at].Alternative;
    bool first = true;
    for (size_t k = at; k < SelectRuns.size(); ++k) {
      IndexRun& run = SelectRuns[k];
      if (run.Alternative != alternative) continue;
      run.Alternative = 0;
      if (!first) items += std::string_view(".OR.");
      first = false;
      items += std::string_view(run.First == run.Last ? "TB_ENTRY.EQ." : "TB_ENTRY.GE.");
      AppendDecimal(items, run.First);
      if (run.First != run.Last) {
        items += std::string_view(".AND.TB_ENTRY.LE.");
        AppendDecimal(items, run.Last);
      }
    }
  }

  void BeginProcedure(const NonterminalPlan& nt) override {
    NameComment("PROCEDURE <", nt.Name);
    if (!nt.LL1) {
      CommentLine("Due to this grammar is not LL(1), some codes generated for this nonterminal can be bad.");
      CommentLine(Underline);
    }
    // The selection runs over the terminal numbers; each alternative gets one test, in the
    // order of its first terminal. Its runs are planned; a test marks those it wrote.
    SelectRuns.assign(nt.IndexRuns.begin(), nt.IndexRuns.end());
    bool labelled = false;
    Chosen.clear();
    for (size_t at = 0; at < SelectRuns.size(); ++at) {
      const int32_t j = SelectRuns[at].Alternative;
      if (j == 0) continue;
      Chosen.push_back(j);
      LineBytes& line = Line();
      line += std::string_view("IF(");
      AppendRuns(line, at);
      line += std::string_view(")GOTO ");
      AppendDecimal(line, 90010 + N + j);
      if (!labelled) Out.LabelledPlain(90010 + nt.Number, line);
      else Out.PlainStatement(0, line);
      labelled = true;
    }
    if (!labelled) Out.LabelledPlain(90010 + nt.Number, "GOTO 90003");
    else Out.Fixed(0, "GOTO 90003");
  }

  // The selection jumps to a branch only for a terminal it selects: one that none selects
  // would stand with an unused label.
  // The head's tests name the chosen ones: no second walk of the selection per branch.
  bool OmitsUnchosenBranch(const NonterminalPlan& nt, const AlternativePlan& alt) override {
    if (std::find(Chosen.begin(), Chosen.end(), alt.Number) != Chosen.end()) return false;
    UnchosenNote(nt, alt);
    return true;
  }

  void OpenBranch(const NonterminalPlan&, const AlternativePlan& alt, bool) override {
    Out.LabelledPlain(90010 + N + alt.Number, "CONTINUE");
  }

  void AmbiguityNote(const AlternativePlan&) override {}
  void RuleComment(const NonterminalPlan&, const AlternativePlan&) override {}

  void ActionElement(int32_t action) override {
    Out.Comment("CALL `" + NameOf(ActionPool, action) + "`");
    for (auto& line : ActionLines(action)) Out.Statement(0, line);
  }

  void TerminalElement(int32_t terminal, int32_t code, bool first,
                       const std::vector<int32_t>& mergedFirst) override {
    LineBytes& names = Line();
    AppendTerminalNames(names, terminal, mergedFirst);
    CommentLine(names);
    if (!first) PlainNumberStatement(0, "IF(TB_ENTRY.NE.", ClassOf(terminal, code), ")GOTO 90003");
    if (Scanner.empty()) Out.Fixed(0, "CALL NEXT(Src,LL0,LL1)");
    else Out.Statement(0, Scanner);
    Out.Fixed(0, "TB_ENTRY=TB_TRALI(LL1)");
  }

  void NonterminalElement(int32_t nonterminal, int32_t, bool last) override {
    NameComment("CALL <", NameOf(NonterminalPool, nonterminal));
    PlainNumberStatement(0, "TB_CALL=", NumberOf(nonterminal), "");
    ++ReturnPoint;
    PlainNumberStatement(0, "TB_RETUR=", ReturnPoint, "");
    Out.Fixed(0, "GOTO 90001");
    Out.LabelledPlain(90010 + N + R + ReturnPoint, last ? "CONTINUE" : "IF(ERR)GOTO 90002");
  }

  // A tail self-call jumps back to the block's start without a push. One whose pass may read
  // nothing stays a call, so that the return stack's limit ends what would go round for ever;
  // so does a jump within a cycle when such jumps alone can lead back (the parser knows no
  // position to see that a round read nothing).
  void TailCall(const NonterminalPlan& nt, int32_t element, bool checkProgress) override {
    const int32_t to = Field(ElementPool, element, ElemReferent);
    if (checkProgress && IdleRound(nt.Record, to)) {
      NonterminalElement(to, element, true);
      return;
    }
    if (to == nt.Record) {
      Out.Comment("CALL <" + nt.Name + "> AGAIN");
      PlainNumberStatement(0, "GOTO ", 90010 + int64_t(nt.Number), "");
    } else {
      // A tail call within a cycle of tail calls: the block of the callee returns for both.
      NameComment("JUMP TO <", NameOf(NonterminalPool, to));
      PlainNumberStatement(0, "GOTO ", 90010 + int64_t(NumberOf(to)), "");
    }
    JumpedBack = true;
  }

  // The class a terminal's first character is read as. Terminals of one first character share
  // the table's entry: the test is of that class, as the other targets test the character.
  int32_t ClassOf(int32_t terminal, int32_t code) const {
    if (code >= 0 && size_t(code) < Classes.size() && Classes[size_t(code)] >= 1 && Classes[size_t(code)] <= Args.T)
      return Classes[size_t(code)];
    return Field(TerminalPool, terminal, TrmNumber);
  }

  bool PlansIndexRuns() const override { return true; }
  bool SharesCycleProcedures() const override { return false; }
  void BeginCycle(const Cycle&) override {}
  void BeginState(const NonterminalPlan&, int32_t, bool) override {}
  void EndState(const NonterminalPlan&) override {}
  void EndCycle(const Cycle&) override {}
  void CycleEntry(const NonterminalPlan&, const Cycle&, int32_t) override {}

  void CloseBranch(const NonterminalPlan&, const AlternativePlan&) override {
    if (!JumpedBack) Out.Fixed(0, "GOTO 90002");
    JumpedBack = false;
  }
  void ElseBranch(const NonterminalPlan&) override {}
  void EndProcedure(const NonterminalPlan&) override {}

  std::string G, GId, Title, Scanner, ErrJob;
  int32_t N = 0, R = 0;
  int32_t ReturnPoint = 1;
  int32_t EndClass = 1;
  std::vector<int32_t> Classes;  // TB_TRALI as written: the class of each code, 256 the end
  bool JumpedBack = false;  // the branch ended in a jump back to its block's start
  // The runs of the selection being written: a buffer for the whole walk.
  std::vector<IndexRun> SelectRuns;
  // The alternatives that the head's tests jump to, each once.
  std::vector<int32_t> Chosen;
};

}  // namespace

void CodeGen::FileParserF77(const GeneratorArgs& args) {
  F77Writer writer(*this, args);
  writer.Write();
}

}  // namespace mv
