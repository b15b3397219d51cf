// The C++ parsers: free functions in one file, or a class in a header and an implementation.

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <set>

#include "codegen/codegen.h"
#include "codegen/identifiers.h"
#include "codegen/parser_writer.h"
#include "output/output.h"
#include "store/grammar_store.h"
#include "store/record_memory.h"
#include "store/run_settings.h"
#include "output/result_name.h"

namespace mv {

// Literals appended with their length known: no strlen for each piece of each line.
using namespace std::string_view_literals;
using namespace std::string_literals;

namespace {

const char* const Slashes = "///////////////////////////////////////////////////////////////";

std::string Quoted(const std::string& text) { return ParserWriter::CQuoted(text); }

class CppWriter : public ParserWriter {
public:
  CppWriter(CodeGen& gen, const GeneratorArgs& args, bool classMode)
      : ParserWriter(gen, args, CodeFamily::CLike, Width), ClassMode(classMode) {
    DoubleBackslash = true;
    CommentSign = "//";
    ActionCommentLead = "\t\t\t\t\t// ";
  }

  void Write() {
    const GrammarStore& st = Eng.store;
    G = GrammarName();
    // The procedural parser's functions stand at file scope.
    GId = CppGrammarIdentifier(GrammarIdentifier(), G, !ClassMode);
    std::string base = Cut(st.ResultBaseName);
    L = LowerCaseBase(base);
    const std::string upper = UpperCaseBase(base);
    U = IdentifierFromBytes(upper);
    // The header guard is a macro: one that begins as the implementation's names begin could
    // be the C library's own ("_STDIO_H", also from "%stdio"), and the class would never be
    // declared; "__H" (from a one-sign name) empties a parameter of GCC's intrinsics headers.
    if (CppImplementationName(U + "_H")) U.insert(0, "L");
    Title = Cut(st.UserTitle);
    Scanner = Cut(st.UserScanner);
    ErrJob = Cut(st.UserErrorReaction);
    Extern = !ErrJob.empty() && Has(st.UserErrorReaction, "$extern");
    Tree = IsTrue(Eng.run.BuildTree);
    Actions = IsTrue(Eng.run.BuildActions);
    Names = IsTrue(Eng.run.BuildNames);
    Entry = Names ? GId + "main" : GId;
    Qualifier = ClassMode ? GId + "Parser::" : std::string();
    Acts = "p" + GId + "Acts";
    NameProcedures();
    // The class's members are seen by the user's acts class; the procedural parser keeps the
    // previous character and the lower-case reading only when the grammar's texts use them.
    UsesLl0 = ClassMode || GrammarTextsHold("ll0");
    UsesLowCase = ClassMode || GrammarTextsHold("lowCase");
    Calls = CallGraph();
    BadCall = "bad = " + ErrorCall();
    ParamsText = Params();
    // The procedures' lines are built of these names, numbers and fixed code: when the names
    // hold nothing to spell or look at, so do the lines.
    NamesPlain = Out.Plain(BadCall) && Out.Plain(GId) && Out.Plain(Q()) && Out.Plain(ParamsText);
    for (uint32_t at : ProcAt) NamesPlain = NamesPlain && Out.Plain(ProcName(at));
    for (const std::string& name : CycleNames) NamesPlain = NamesPlain && Out.Plain(name);

    if (ClassMode) {
      WriteClassHeader();
      if (!Eng.codegen.SwitchSourceFile(names::ParserFileName(base, 9))) return;
      WriteFileHead("Purpose: the realization of LL1 algorithm for the grammar <" + G + ">");
      Out.BlankLine();
      GrammarComment();
      Out.BlankLine();
      Out.Fixed(0, "#include <string.h>");
      Out.Fixed(0, "#include <stdio.h>");
      Out.Statement(0, "#include \"" + L + ".h\"");
      Out.BlankLine();
      WriteDepthLimit();
      WriteCommentedBlock("newNode", "completeNode", "newLeaf");
      if (UsesActs()) {
        Out.BlankLine();
        Out.Statement(0, GId + "Parser::" + GId + "Parser(void)");
        Out.Fixed(0, "{");
        Out.Statement(1, Acts + " = new " + GId + "Acts(this);");
        Out.Fixed(0, "}");
        Out.BlankLine();
        Out.Statement(0, GId + "Parser::~" + GId + "Parser()");
        Out.Fixed(0, "{");
        Out.Statement(1, "delete " + Acts + ";");
        Out.Fixed(0, "}");
      }
      Out.BlankLine();
    } else {
      WriteFileHead("Purpose: the realization of LL1 algorithm for a grammar <" + G + ">",
                    names::ParserFileName(base, 8));
      Out.BlankLine();
      GrammarComment();
      WriteStaticState();
      WriteForwardDeclarations();
      WriteHandlerDeclarations();
    }
    WriteEntry();
    if (Scanner.empty()) WriteScanner();
    if (ErrJob.empty()) WriteErrorProcedure();
    int32_t count = WriteNonterminals();
    WriteCountLine(count);
  }

private:
  // The class needs its acts object for tree hooks, actions and an external error handler.
  bool UsesActs() const { return Actions || Tree || Extern; }
  // The class's qualification of a member's name, empty for the procedural parser.
  const std::string& Q() const { return Qualifier; }
  std::string Hook(const std::string& name) const {
    static const std::pair<const char*, const char*> classNames[] = {
        {"NewNode", "newNode"}, {"NewLeaf", "newLeaf"}, {"CompleteNode", "completeNode"}};
    if (!ClassMode) return GId + name;
    for (auto& [from, to] : classNames)
      if (name == from) return Acts + "->" + to;
    return name;
  }
  std::string ErrorCall() const {
    if (!ClassMode) return GId + "Errh";
    return Extern ? Acts + "->errh" : "errh";
  }
  // Asked at every call written: the fallback stays out of line.
  [[gnu::always_inline]] std::string_view Proc(int32_t number) const {
    if (number >= 1 && size_t(number) < ProcAt.size()) return ProcName(ProcAt[size_t(number)]);
    return NumberedProc(number);
  }
  // A name of UsedNames by its place; empty for none.
  std::string_view ProcName(uint32_t at) const {
    return at < UsedNames.size() ? UsedNames[at] : std::string_view();
  }
  [[gnu::noinline]] std::string_view NumberedProc(int32_t number) const {
    ProcFallback = GId + std::to_string(number);
    return ProcFallback;
  }
  std::string CycleProc(const Cycle& cycle) const {
    return size_t(cycle.Index) < CycleNames.size() ? CycleNames[size_t(cycle.Index)] : GId + "Cycle";
  }

  void NameProcedures() {
    // One name for each nonterminal: a set that allocates nothing per name. The procedures'
    // names are read from it, by their places.
    UsedNames = NameSet(CppReservedNames(),
                        CppReservedNames().size() + size_t(std::max(Args.N, 0)) + Cycles().size() + 16);
    NameSet& used = UsedNames;
    // With names from the symbols the entry is "<grammar>main", so the start symbol's own
    // name (the grammar's) is free for its procedure.
    if (!(Names && !ClassMode)) used.insert(GId);
    if (!ClassMode)
      for (std::string_view space : CppPredeclaredNamespaces) used.insert(space);
    for (const std::string& own : {Entry, GId + "Errh", GId + "NewNode", GId + "NewLeaf",
                                   GId + "CompleteNode", GId + "Parser", GId + "Acts", Acts})
      used.insert(own);
    ProcAt.assign(size_t(Args.N) + 1, UINT32_MAX);
    // The record is checked once for its link; nothing is written while the names are given.
    const RecordMemory& m = Eng.mem;
    int32_t nonterminal = Eng.store.Grammar.First;
    std::string name;
    for (int64_t guard = 0, steps = Steps(NonterminalPool); nonterminal >= 1 && guard < steps; ++guard) {
      const int64_t head = m.RecordWord(NonterminalPool, nonterminal);
      int32_t n = NumberOf(nonterminal);
      char digits[12];
      const auto written = std::to_chars(digits, digits + sizeof digits, n).ptr;
      const std::string_view number(digits, size_t(written - digits));
      if (Names) {
        name = Eng.codegen.IdentifierText(Field(NonterminalPool, nonterminal, NtmNameFirst),
                                          Field(NonterminalPool, nonterminal, NtmNameLast));
        // As the grammar's name: "L" before a name the user wrote as the implementation's begin.
        if (!name.empty() && name[0] == '_' && CppImplementationName(NameOf(NonterminalPool, nonterminal)))
          name.insert(0, "L");
        if (name.size() > MaxNameLength) name.resize(MaxNameLength);
        // Keywords, the parser's own names and names that two nonterminals share get a suffix.
        if (name.empty() || used.count(name)) name.append("_").append(number);
      } else {
        // A grammar named "ll" would make its first procedure the scanner's ll1.
        name.assign(GId).append(number);
      }
      while (!used.insert(name)) name += "_";
      if (n >= 1 && n <= Args.N) ProcAt[size_t(n)] = uint32_t(used.size() - 1);
      if (nonterminal == Eng.store.Grammar.Last) break;
      nonterminal = m.FieldAt(NonterminalPool, head, NtmNext);
    }
    CycleNames = CycleProcedureNames([&](int32_t n) { return std::string(Proc(n)); }, used);
  }

  // Every procedure takes the nesting depth of its call: a parameter costs the parse less than
  // a counter that each call would have to raise and lower again.
  std::string Params() const {
    return Tree ? "int parentIndex, const char *parentNode, long nestingDepth" : "long nestingDepth";
  }

  // The limit stands near the top of the file, where a user can change it.
  void WriteDepthLimit() {
    Out.Comment("deepest nesting of the procedures; past it the parser reports an error instead of");
    Out.Comment("running out of stack");
    Out.Statement(0, "static const long maxNestingDepth = " + std::to_string(MaxDepth) + ";");
  }

  void WriteFileHead(const std::string& purpose, const std::string& name = std::string()) {
    Out.Comment(Slashes);
    Out.Comment("Name: " + (name.empty() ? Cut(Eng.store.OutputFileName) : name));
    Out.Comment("Autor:");
    Out.Comment("Date: " + GenerationDate(Eng.codegen));
    Out.Comment("CVS-ID: ");
    Out.Comment(purpose);
    Out.Comment(Slashes);
  }

  void WriteStaticState() {
    Out.Fixed(0, "#include <string.h>");
    Out.Fixed(0, "#include <stdio.h>");
    Out.BlankLine();
    Out.Statement(0, "static long ll1 = 32;\t//\tll1 = src[indSrc - 1] - last scanned symbol");
    if (UsesLl0)
      Out.Statement(0, "static long ll0 = 32;\t//\tll0 = src[indSrc - 2] - previous scanned symbol");
    for (const char* line : {"static bool bad;\t//\tbad                   - error flag",
                             "static char errMsg[4096];\t//\terrMsg                - error message",
                             "static char *src = NULL;\t//\tsrc                   - source string",
                             "static long indSrc;\t//\tindSrc                - index",
                             "static long lenSrc;\t//\tlenSrc                - length",
                             "static const long fin = -1;\t//\tfin                   - end marker"})
      Out.Statement(0, line);
    if (UsesLowCase)
      Out.Statement(0,
                    "static bool lowCase;\t//\tlowCase           - flag of scanning in lower case register");
    WriteDepthLimit();
    Out.BlankLine();
    Out.Comment("additional declarations:");
    for (auto& line : Eng.store.UserDeclarations)
      if (!Blank(line)) Out.Statement(0, Cut(line));
    Out.BlankLine();
  }

  // The procedures of the procedural parser are the file's own: the compiler may inline them.
  std::string Linkage() const { return std::string(LinkageText()); }
  std::string_view LinkageText() const { return ClassMode ? "" : "static "; }

  void WriteProcedureDeclarations() {
    const std::string params = Params();
    for (int32_t n = 1; n <= Args.N; ++n)
      if (WritesUncalledProcedures() || Called(n)) {
        LineBytes& line = Line();
        line += LinkageText();
        line += "void "sv;
        line += Proc(n);
        line += '(';
        line += params;
        line += ");"sv;
        NamesStatement(1, line);
      }
    for (auto& cycle : Cycles())
      if (WritesUncalledProcedures() || CycleCalled(cycle))
        Out.Statement(1, Linkage() + "void " + CycleProc(cycle) + "(int state, " + params + ");");
  }

  // The cycle's procedure is written with its first called member.
  bool CycleCalled(const Cycle& cycle) const {
    for (int32_t member : cycle.Records)
      if (Called(NumberOf(member))) return true;
    return false;
  }

  void WriteForwardDeclarations() {
    Out.Comment("the recursive descent procedures:");
    WriteProcedureDeclarations();
    WriteCommentedBlock(GId + "NewNode", GId + "CompleteNode", GId + "NewLeaf");
    Out.BlankLine();
  }

  // The commented-out declarations of what the user supplies.
  void WriteCommentedBlock(const std::string& newNode, const std::string& completeNode,
                           const std::string& newLeaf) {
    if (!Actions) return;
    Out.BlankLine();
    Out.Statement(0, "/*");
    if (Tree) {
      Out.Comment("\tuser defined AST generating procedures");
      Out.Statement(1, "void " + newNode +
                           "(int parentIndex, const char *parentNode, int thisIndex, const char *thisNode);");
      Out.Statement(1, "void " + completeNode + "(int thisIndex, const char *thisNode, int indSrc);");
      Out.Statement(1, "void " + newLeaf + "(int thisIndex, const char *thisNode, int indSrc, int ll1);");
    }
    Out.Comment("the user actions called during the parsing:");
    int32_t action = Eng.store.Actions.First;
    for (int32_t guard = 0; action >= 1 && guard < Steps(ActionPool); ++guard) {
      std::string text;
      for (auto& line : ActionLines(action)) text += line;
      Out.Statement(ClassMode ? 1 : 0, InsideBlockComment(text));
      Out.AppendRaw("\t\t// " + InsideBlockComment(NameOf(ActionPool, action)));
      if (action == Eng.store.Actions.Last) break;
      action = Field(ActionPool, action, ActNext);
    }
    Out.Statement(0, "*/");
  }

  void WriteHandlerDeclarations() {
    if (Scanner.empty()) {
      Out.Comment("\tscanner:");
      Out.Fixed(0, "static void next();");
    } else {
      Out.Comment("\texternal scanner:");
      Out.Comment(Scanner);
    }
    std::string errh = "bool " + GId + "Errh(int numErr, const char *gramSymb, const char *expectedSet);";
    if (ErrJob.empty()) {
      Out.Comment("\terror handler:");
      Out.Statement(0, errh);
    } else {
      Out.Comment("\texternal error handler:");
      Out.Comment(Extern ? errh : ErrJob);
    }
    Out.Statement(0, "#include \"" + L + ".h\"");
    Out.BlankLine();
  }

  void WriteClassHeader() {
    const GrammarStore& st = Eng.store;
    WriteFileHead("Purpose: the declaration of the parser class for the grammar <" + G + ">");
    Out.BlankLine();
    Out.Statement(0, "#ifndef " + U + "_H");
    Out.Statement(0, "#define " + U + "_H");
    if (UsesActs()) {
      Out.BlankLine();
      Out.Statement(0, "#include \"" + L + "acts.h\"\t// The class of the user actions");
      Out.Statement(0, "class " + GId + "Acts;");
    }
    Out.BlankLine();
    Out.Statement(0, "class " + GId + "Parser ");
    Out.Fixed(0, "{");
    Out.Fixed(0, "public:");
    for (const char* line :
         {"char *src;\t\t\t//\tsrc                   - source string",
          "int indSrc;\t\t\t//\tindSrc                - index",
          "int lenSrc;\t\t\t//\tlenSrc                - length",
          "int ll1;\t\t\t//\tll1 = src[indSrc - 1] - last scanned symbol",
          "int ll0;\t\t\t//\tll0 = src[indSrc - 2] - previous scanned symbol",
          "bool bad;\t\t\t//\tbad                   - error flag",
          "char errMsg[4096];\t//\terrMsg                - error message",
          "int fin;\t\t\t//\tfin                   - end marker",
          "bool lowCase;\t\t//\tlowCase               - flag of scanning in the lower case"})
      Out.Statement(1, line);
    if (UsesActs()) {
      Out.BlankLine();
      Out.Comment("pointer of the object of the user actions class:");
      Out.Statement(1, GId + "Acts *" + Acts + ";");
      Out.BlankLine();
      Out.Statement(1, GId + "Parser();");
      Out.Statement(1, "~" + GId + "Parser();");
    }
    Out.BlankLine();
    Out.Comment("additional declarations:");
    for (auto& line : st.UserDeclarations)
      if (!Blank(line)) Out.Statement(1, Cut(line));
    Out.BlankLine();
    if (Title.empty()) {
      Out.Fixed(1, "bool parse(char *sourceStr, char **errorMsg);");
      Out.Comment("sourceStr - source string");
      Out.Comment("errorMsg  - error message");
    } else {
      Out.Comment("\tbool parse(char *sourceStr, char *errorMsg)");
      Out.Comment("User declared title:");
      Out.Statement(1, Title + ";");
      if (Has(st.UserTitle, "char *sourceStr")) Out.Comment("sourceStr - source string, input parameter");
      if (Has(st.UserTitle, "char *errorMsg")) Out.Comment("errorMsg  - error message, output parameter");
    }
    Out.BlankLine();
    Out.Flush();
    if (Scanner.empty()) {
      Out.Comment("\tscanner:");
      Out.Fixed(1, "void next(void);");
    } else {
      Out.Comment("\texternal scanner:");
      Out.Comment(Scanner);
    }
    Out.BlankLine();
    Out.Flush();
    std::string errh = "bool errh(int numErr, const char *gramSymb, const char *expectedSet);";
    if (ErrJob.empty()) {
      Out.Comment("\terror handler:");
      Out.Statement(1, errh);
    } else {
      Out.Comment("\texternal error handler:");
      Out.Comment(Extern ? "\t" + errh : ErrJob);
    }
    Out.BlankLine();
    Out.Flush();
    Out.Comment("the recursive descent procedures:");
    Out.Fixed(0, "protected:");
    WriteProcedureDeclarations();
    Out.Fixed(0, "};");
    Out.Flush();
    Out.Statement(0, "#endif // " + U + "_H");
    Out.Flush();
  }

  void WriteEntry() {
    const std::string& title = Eng.store.UserTitle;
    bool given = !Title.empty();
    auto has = [&](const char* what) { return given && Has(title, what); };
    if (ClassMode) {
      if (!given) {
        Out.Statement(0, "bool " + GId + "Parser::parse(char *sourceStr, char **errorMsg)");
        Out.Comment("sourceStr - source string");
        Out.Comment("errorMsg  - error message");
      } else {
        Out.Comment("bool parse(char *sourceStr, char *errorMsg)");
        Out.Comment("User declared title:");
        Out.Statement(0, MemberTitle());
        if (has("char *sourceStr")) Out.Comment("sourceStr - source string, input parameter");
        if (has("char *errorMsg")) Out.Comment("ErrorMsg  - error message, output parameter");
      }
    } else if (!given) {
      Out.Statement(0, "bool " + Entry + "(char *sourceStr, char **errorMsg)");
      Out.Comment("sourceStr - source string");
      Out.Comment("errorMsg  - error message");
    } else {
      Out.Comment("bool " + Entry + "(char *sourceStr, char *errorMsg)");
      Out.Comment("User declared title:");
      Out.Statement(0, Title);
      if (has("char *sourceStr")) Out.Comment("sourceStr - source string, input parameter");
      if (has("char *errorMsg")) Out.Comment("ErrorMsg  - error message, output parameter");
    }
    Out.Fixed(0, "{");
    bool index = Tree && !has("parentIndex");
    bool node = Tree && !has("parentNode");
    if (index) Out.Fixed(1, "int parentIndex;");
    if (node) Out.Fixed(1, "const char *parentNode;");
    if (index)
      Out.Comment(
          "parentIndex - the index of the nonterminal start"
          " \xe2\xee \xe2\xf5\xee\xe4\xed\xee\xe9 \xf1\xf2\xf0\xee\xea\xe5");
    if (node) Out.Comment("parentNode  - the nonterminal name");
    if (index) Out.Fixed(1, "parentIndex = 1;");
    if (node) Out.Fixed(1, "parentNode =\"\";");
    if (!ClassMode && UsesLl0) Out.Fixed(1, "ll0 = 0;");
    if (given && !has("char *sourceStr")) Out.Comment("\tsrc = sourceStr;");
    else Out.Fixed(1, "src = sourceStr;");
    if (!has("indSrc")) Out.Fixed(1, "indSrc = 0;");
    if (given) Out.Comment("\tlenSrc = strlen(src);");
    else Out.Fixed(1, "lenSrc = strlen(src);");
    if (!has("errMsg")) Out.Statement(1, "errMsg[0] = '\\0';");
    if (!has("bad")) Out.Fixed(1, "bad = false;");
    // The procedural parser's end marker is a constant.
    if (ClassMode && !has("fin")) Out.Fixed(1, "fin = -1;");
    if (UsesLowCase && !has("lowCase")) Out.Fixed(1, "lowCase = false;");
    bool any = false;
    for (auto& line : Eng.store.UserPreParse) {
      if (Blank(line)) continue;
      if (!any) Out.Comment("Preparse actions:");
      any = true;
      Out.Statement(1, Cut(line));
    }
    if (any) Out.Comment("End of preparse actions");
    if (Scanner.empty()) {
      Out.Fixed(1, "next();");
    } else {
      Out.Comment("external scanner:");
      Out.Statement(1, Scanner);
    }
    Out.Fixed(1, "goto L;");
    std::string args = Tree ? (ClassMode ? "parentIndex, parentNode, " : " parentIndex, parentNode, ") : "";
    Out.Statement(0, "L:\t" + std::string(Proc(1)) + "(" + args + "1);");
    // A parse that stops before the end of the text has not read the text.
    std::string start = NameOf(NonterminalPool, Eng.store.Grammar.First);
    Out.Statement(1, "if (!bad && ll1 != fin)");
    Out.Fixed(1, "{");
    if (ErrJob.empty() || Extern)
      Out.Statement(2, "bad = " + ErrorCall() + "(1, " + Quoted("<" + start + ">") + ", \"finish\");");
    else Out.Statement(2, ErrJob);
    Out.Fixed(1, "}");
    any = false;
    for (auto& line : Eng.store.UserPostParse) {
      if (Blank(line)) continue;
      if (!any) Out.Comment("Postparse actions:");
      any = true;
      Out.Statement(1, Cut(line));
    }
    if (!given) {
      StatementLines({{1, "if (bad)"},
                      {1, "{"},
                      {2, "*errorMsg = errMsg;"},
                      {2, "return false;"},
                      {1, "}"},
                      {1, "else"},
                      {1, "{"},
                      {2, "return true;"},
                      {1, "}"}});
    } else {
      Out.Comment("\t*errorMsg = errMsg;");
    }
    Out.Fixed(0, "}");
    Out.BlankLine();
    Out.Flush();
  }

  // The title as the head of a member function: the header declares it inside the class, so
  // the definition names the class before the function's name.
  std::string MemberTitle() const {
    size_t open = Title.find('(');
    if (open == std::string::npos) return Title;
    size_t end = Title.find_last_not_of(" \t", open == 0 ? 0 : open - 1);
    if (end == std::string::npos || open == 0) return Title;
    size_t start = end + 1;
    auto word = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
    while (start > 0 && word(Title[start - 1])) --start;
    if (start == end + 1 || (start >= 2 && Title.compare(start - 2, 2, "::") == 0)) return Title;
    return Title.substr(0, start) + GId + "Parser::" + Title.substr(start);
  }

  void WriteScanner() {
    Out.Statement(0, Linkage() + "void " + Q() + "next(void)");
    Out.Statement(0, "{\t// Read Next Symbol");
    if (UsesLl0) Out.Fixed(1, "ll0 = ll1;");
    StatementLines({{1, "indSrc++;"}, {1, "if (indSrc <= lenSrc)"}, {1, "{"}});
    // Codes 128 to 255 are characters, not negative values (-1 is the end marker).
    Out.Fixed(2, "ll1 = (unsigned char) src[indSrc - 1];");
    if (UsesLowCase)
      StatementLines({{2, "if (lowCase)"},
                      {2, "{"},
                      {3, "if ((ll1>=65 && ll1<=90) || (ll1>=192 && ll1<=223)) ll1 = ll1 + 32;"},
                      {2, "}"}});
    StatementLines({{1, "}"}, {1, "else ll1 = fin;"}, {0, "}"}});
  }

  void WriteErrorProcedure() {
    Out.Statement(0, "bool " + (ClassMode ? Q() + "errh" : GId + "Errh") +
                         "(int numErr, const char *gramSymb, const char *expectedSet)");
    Out.Statement(0, "{\t// Error Handler");
    for (const char* line :
         {"int lineNum;", "int leftContext;", "int rightContext;", "int i;", "char a;", "char buf20[20];"})
      Out.Statement(1, line);
    Out.Comment("the message never runs past the end of errMsg");
    StatementLines({{1, "auto append = [&](const char *text, long count)"},
                    {1, "{"},
                    {2, "size_t used = strlen(errMsg);"},
                    {2, "size_t room = sizeof(errMsg) - 1 - used;"},
                    {2, "if (count < 0) count = (long) strlen(text);"},
                    {2, "if ((size_t) count > room) count = (long) room;"},
                    {2, "memcpy(errMsg + used, text, (size_t) count);"},
                    {2, "errMsg[used + count] = '\\0';"},
                    {1, "};"}});
    Out.Comment("the error line: from the line feed before the error to the one after it");
    StatementLines({{1, "lineNum = 1;"},
                    {1, "leftContext = 0;"},
                    {1, "rightContext = lenSrc;"},
                    {1, "for (i = 0; i < lenSrc; i++)"},
                    {1, "{"},
                    {2, "if (src[i] == 10)"},
                    {2, "{"},
                    {3, "if (indSrc - 1 > i)"},
                    {3, "{"},
                    {4, "lineNum++;"},
                    {4, "leftContext = i + 1;"},
                    {3, "}"},
                    {3, "else"},
                    {3, "{"},
                    {4, "rightContext = i;"},
                    {4, "break;"},
                    {3, "}"},
                    {2, "}"},
                    {1, "}"},
                    {1, "if (rightContext > leftContext && src[rightContext - 1] == 13) rightContext--;"}});
    Out.Comment("a long line is shown around the error column");
    StatementLines({{1, "if (indSrc - 1 - leftContext > 60) leftContext = indSrc - 1 - 40;"},
                    {1, "if (rightContext - leftContext > 120) rightContext = leftContext + 120;"},
                    {1, "errMsg[0] = '\\0';"},
                    {1, "append(\"Line\", -1);"},
                    {1, "snprintf(buf20, sizeof(buf20), \"%d\", lineNum);"},
                    {1, "append(buf20, -1);"},
                    {1, "if (ll1 == fin)\tappend(\", syntax error, found \\\"end marker\\\"\", -1);"},
                    {1, "else"},
                    {1, "{"},
                    {2, "append(\", syntax error, found \\\"\", -1);"},
                    {2, "a = (char) ll1;"},
                    {2, "append(&a, 1);"},
                    {2, "append(\"\\\"\", -1);"},
                    {1, "}"},
                    {1, "if (numErr == 3)\tappend(\", the nesting is too deep\", -1);"},
                    {1, "else if (numErr == 4)"},
                    {1, "{"},
                    {2, "append(\", the grammar is not LL(1) at \", -1);"},
                    {2, "append(gramSymb, -1);"},
                    {1, "}"},
                    {1, "else\tappend(\" when expecting \", -1);"},
                    {1, "if (numErr == 1)"},
                    {1, "{"},
                    {2, "append(gramSymb, -1);"},
                    {2, "append(\" with one of: \", -1);"},
                    {2, "append(expectedSet, -1);"},
                    {1, "}"},
                    {1, "else"},
                    {1, "{"},
                    {2, "if (numErr == 2)"},
                    {2, "{"},
                    {3, "append(\"\\\"\", -1);"},
                    {3, "append(expectedSet, -1);"},
                    {3, "append(\"\\\"\", -1);"},
                    {2, "}"},
                    {2, "append(\"\\n\", -1);"},
                    {2, "append(&src[leftContext], rightContext - leftContext);"},
                    {2, "append(\"\\n\", -1);"}});
    Out.Comment("\ta tab stays a tab, so that the mark stands under the error");
    StatementLines({{2,
                     "for (i = leftContext; i < indSrc - 1 && i < lenSrc; i++) append(src[i] == 9 ? \"\\t\" "
                     ": \" \", 1);"},
                    {2, "append(\"!\", -1);"},
                    {1, "}"},
                    {1, "return true;"},
                    {0, "}"}});
  }

  // Nonterminal functions.
  // The head of a procedure and its opening brace; true when it can be entered again while it
  // runs. Only such a procedure tests the depth; one that calls nothing does not need it at all.
  bool ProcedureHead(const NonterminalPlan& nt) {
    HeadLines(nt, ProcedureParams(nt));
    return size_t(nt.Number) < Calls.Recursive.size() && Calls.Recursive[size_t(nt.Number)];
  }
  // The parameters of the procedure's head: the depth's name only where it is used.
  std::string_view ProcedureParams(const NonterminalPlan& nt) const {
    bool recursive = size_t(nt.Number) < Calls.Recursive.size() && Calls.Recursive[size_t(nt.Number)];
    bool calls = size_t(nt.Number) < Calls.Calls.size() && Calls.Calls[size_t(nt.Number)];
    std::string_view params = ParamsText;
    if (!recursive && !calls) params.remove_suffix(std::string_view(" nestingDepth").size());
    return params;
  }

  // The separator line, the head with `params`, the opening brace and with `depth` the test of
  // the nesting depth (in the loop's body two blanks for each tab), as HeadLines and the lines
  // after it put them, in one copy: a procedure's frame differs from the next one's only by
  // its names. False, with nothing put, when they do not go so.
  bool PutFrame(const NonterminalPlan& nt, std::string_view params, bool depth, bool loop) {
    static constexpr std::string_view Brace = ")\n{\t// Procedure <";
    const std::string& name = nt.Name;
    const size_t brace = Brace.size() - 2 + name.size() + 1;
    // The brace's line as CLikeProcedureBrace puts it whole.
    if (!NamesPlain || (depth && !(ErrJob.empty() || Extern)) || brace > size_t(Width - 3)) return false;
    const NameFacts& facts = FactsOf(nt);
    if (!facts.Plain) return false;
    if (FrameTexts.Lead.empty()) ComposeFrameTexts();
    LineBytes& text = Line();
    text.append(FrameTexts.Lead, Proc(nt.Number), "("sv);
    text.append(params, Brace, name);
    const size_t head = text.size() - 2 - Brace.size() - name.size() + 1;  // up to its ")"
    if (!depth) {
      text += '>';
      if (!Out.PutLines(text.data(), CodeOutput::LinesShape::Composed(text.size(), 1, brace,
                                                                      std::max(head, brace), " )"sv)))
        return false;
      Eng.out.SetCommentState();
      return true;
    }
    text += FrameTexts.DepthTest[loop];
    const size_t error = text.size() - FrameTexts.DepthCall[loop];
    if (facts.Quotes) AppendCQuotedBody(text, name);
    else text += name;
    text += FrameTexts.DepthTail[loop];
    const size_t errorLine = text.size() - error - FrameTexts.DepthTailRest[loop];
    const size_t longest = std::max({head, brace, errorLine, FrameTexts.TestLine});
    return Out.PutLines(text.data(),
                        CodeOutput::LinesShape::Composed(text.size(), 1, loop ? 3 : 2, longest, " )>){;;"sv));
  }
  // The texts of the frames that are the same in every procedure, composed once: the head's
  // lead, and in either form (in the loop's body or not) the depth test up to the name in its
  // error call and the rest after it; the lead of the else branch.
  struct Frames {
    std::string Lead, DepthTest[2], DepthTail[2];
    size_t DepthCall[2] = {}, DepthTailRest[2] = {}, TestLine = 0;
    // The else branch up to the name in its error call, after a branch or alone.
    std::string ElseLead[2];
    size_t ElseCall = 0;
  } FrameTexts;
  void ComposeFrameTexts() {
    FrameTexts.Lead.append(" \n"sv).append(LinkageText()).append("void "sv).append(Q());
    for (bool loop : {false, true}) {
      const std::string_view indent = loop ? "  "sv : "\t"sv, indent2 = loop ? "    "sv : "\t\t"sv;
      std::string& test = FrameTexts.DepthTest[loop];
      test.append(">\n"sv).append(indent).append("if (nestingDepth > maxNestingDepth)\n"sv);
      FrameTexts.TestLine = std::max(FrameTexts.TestLine, test.size() - 3);
      test.append(indent).append("{\n"sv);
      const size_t call = test.size();
      test.append(indent2).append(BadCall).append("(3, \"<"sv);
      FrameTexts.DepthCall[loop] = test.size() - call;
      std::string& tail = FrameTexts.DepthTail[loop];
      tail.append(">\", \"\");"sv);
      const size_t rest = tail.size();
      tail.append("\n"sv).append(indent2).append("return;\n"sv).append(indent).append("}"sv);
      FrameTexts.DepthTailRest[loop] = tail.size() - rest;
    }
    const std::string call = "\t\t" + BadCall + "(1, \"<";
    FrameTexts.ElseCall = call.size();
    FrameTexts.ElseLead[0] = "\t{\n" + call;
    FrameTexts.ElseLead[1] = "\t}\n\telse\n\t{\n" + call;
  }

  // The head of the loop that replaces the tail self-calls.
  void LoopHead() {
    Out.Fixed(0, "  while (true)");
    Out.FixedCommentTail(" // the replacement of recursion with a cycle");
    Out.Fixed(0, "  {");
  }

  // The separator line, the procedure's head with `params` and its opening brace.
  void HeadLines(const NonterminalPlan& nt, std::string_view params) {
    Out.BlankLine();
    LineBytes& head = Line();
    head += LinkageText();
    head += "void "sv;
    head += Q();
    head += Proc(nt.Number);
    head += '(';
    head += params;
    head += ')';
    NamesStatement(0, head);
    CLikeProcedureBrace(0, nt.Name);
  }

  void BeginProcedure(const NonterminalPlan& nt) override {
    bool loop = Loops();
    BranchWritten = false;
    bool recursive = size_t(nt.Number) < Calls.Recursive.size() && Calls.Recursive[size_t(nt.Number)];
    if (!Tree && PutFrame(nt, ProcedureParams(nt), recursive, loop)) {
      if (loop) LoopHead();
      return;
    }
    ProcedureHead(nt);
    if (Tree) {
      Indented(loop, 1, "const char *thisNode = " + Quoted(nt.Name) + ";");
      Indented(loop, 1, "int thisIndex;");
    }
    if (recursive) {
      // In the loop's body two blanks stand for each tab.
      if (loop) Out.Lines("  if (nestingDepth > maxNestingDepth)\n  {");
      else Out.Lines("\tif (nestingDepth > maxNestingDepth)\n\t{");
      const std::string_view error = DepthError(nt);
      Indented(loop, 2, error, PlainErrorCall(error));
      if (loop) Out.Lines("    return;\n  }");
      else Out.Lines("\t\treturn;\n\t}");
    }
    if (loop) LoopHead();
    if (Tree) {
      Out.Fixed(1, "thisIndex = indSrc;");
      Out.Statement(1, Hook("NewNode") + "(parentIndex, parentNode, thisIndex, thisNode);");
    }
  }

  // The statement that reports error `number` of the nonterminal: built in one buffer kept for
  // the whole walk, good until the next.
  std::string_view DepthError(const NonterminalPlan& nt, int number = 3) {
    if (!(ErrJob.empty() || Extern)) return ErrJob;
    LineBytes& text = ErrorText;
    text.clear();
    text += BadCall;
    text += '(';
    AppendDecimal(text, number);
    text += ", \"<"sv;
    AppendCQuotedBody(text, nt.Name);
    text += ">\", \"\");"sv;
    return text;
  }
  // What the lines of a procedure ask of its nonterminal's name, found once: its frame and its
  // else branch both write it.
  struct NameFacts {
    int32_t Record = 0;
    const std::string* Name = nullptr;
    size_t Size = 0;
    bool Plain = false;   // no code to spell
    bool Quotes = false;  // a quote or a backslash, which a C literal escapes
  };
  const NameFacts& FactsOf(const NonterminalPlan& nt) {
    NameFacts& facts = Facts;
    if (facts.Record != nt.Record || facts.Name != &nt.Name || facts.Size != nt.Name.size()) {
      facts.Record = nt.Record;
      facts.Name = &nt.Name;
      facts.Size = nt.Name.size();
      facts.Plain = PlainBytes(nt.Name) == nt.Name.size();
      facts.Quotes = HoldsQuotes(nt.Name);
    }
    return facts;
  }
  // Whether a quote or a backslash stands in the text: eight bytes at a time.
  static bool HoldsQuotes(std::string_view text) {
    constexpr uint64_t Ones = 0x0101010101010101u, Highs = 0x8080808080808080u;
    const auto found = [](uint64_t w) {
      const uint64_t quote = w ^ (Ones * '"'), backslash = w ^ (Ones * '\\');
      return (((quote - Ones) & ~quote) | ((backslash - Ones) & ~backslash)) & Highs;
    };
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
      uint64_t w;
      std::memcpy(&w, text.data() + at, 8);
      if (found(w)) return true;
    }
    // The rest in a word whose other bytes are zeros, neither sign.
    uint64_t w = 0;
    std::memcpy(&w, text.data() + at, text.size() - at);
    return found(w) != 0;
  }

  void BeginCycle(const Cycle& cycle) override {
    Out.BlankLine();
    Out.Flush();
    // The depth test stands in the members' procedures; the bodies pass it on to their calls.
    const int32_t first = Field(NonterminalPool, cycle.Records.front(), NtmNumber);
    std::string params = ParamsText;
    if (!(size_t(first) < Calls.Calls.size() && Calls.Calls[size_t(first)]))
      params.erase(params.size() - std::string(" nestingDepth").size());
    Out.Statement(0, Linkage() + "void " + Q() + CycleProc(cycle) + "(int state, " + params + ")");
    Out.Fixed(0, "{");
    WriteCLikeCycleStart(cycle, Tree, "const char *", "long");
  }

  void CycleEntry(const NonterminalPlan& nt, const Cycle& cycle, int32_t state) override {
    const bool recursive = size_t(nt.Number) < Calls.Recursive.size() && Calls.Recursive[size_t(nt.Number)];
    if (!PutFrame(nt, ParamsText, recursive, false)) {
      HeadLines(nt, ParamsText);
      if (recursive) {
        Out.Lines("\tif (nestingDepth > maxNestingDepth)\n\t{");
        ErrorStatement(2, DepthError(nt));
        Out.Lines("\t\treturn;\n\t}");
      }
    }
    // Mostly the call and the closing brace go in one copy too.
    if (NamesPlain && size_t(cycle.Index) < CycleNames.size()) {
      LineBytes& text = Line();
      text.append("\t"sv, CycleNames[size_t(cycle.Index)], "("sv);
      AppendDecimal(text, state);
      text += Tree ? ", parentIndex, parentNode, nestingDepth);\n}"sv : ", nestingDepth);\n}"sv;
      if (Out.PutLines(text.data(), CodeOutput::LinesShape::Composed(text.size(), text.size() - 2, 1,
                                                                     text.size() - 2, ";"sv)))
        return;
    }
    LineBytes& call = Line();
    call += CycleProc(cycle);
    call += '(';
    AppendDecimal(call, state);
    call += ", "sv;
    if (Tree) call += "parentIndex, parentNode, "sv;
    call += "nestingDepth);"sv;
    NamesStatement(1, call);
    Out.Fixed(0, "}");
  }

  void BeginState(const NonterminalPlan& nt, int32_t state, bool first) override {
    BranchWritten = false;
    CLikeStateTest(first, state);
    CLikeProcedureBrace(1, nt.Name);
    if (Tree) {
      Out.Statement(1, "thisNode = " + Quoted(nt.Name) + ";");
      Out.Fixed(1, "thisIndex = indSrc;");
      Out.Statement(1, Hook("NewNode") + "(parentIndex, parentNode, thisIndex, thisNode);");
    }
  }

  void EndState(const NonterminalPlan&) override { Out.Fixed(1, "}"); }

  void EndCycle(const Cycle&) override {
    Out.Fixed(1, "}");
    if (Tree) Out.Statement(1, Hook("CompleteNode") + "(thisIndex, thisNode, indSrc);");
    Out.Fixed(0, "}");
  }

  // A line `tabs` in; in the loop's body two blanks stand for each tab.
  // `plain`: the text goes on as PlainStatement puts it.
  void Indented(bool loop, int tabs, std::string_view text, bool plain = false) {
    if (loop) {
      LineBytes& line = Line();
      line.append(size_t(tabs) * 2, ' ');
      line += text;
      text = line;
      tabs = 0;
    }
    if (plain) Out.PlainStatement(tabs, text);
    else Out.Statement(tabs, text);
  }

  void OpenBranch(const NonterminalPlan&, const AlternativePlan& alt, bool first) override {
    BranchWritten = true;
    if (PutKeptCLikeBranch(first, alt.Items, true, [&](auto& text) { AppendCharList(text, alt.Items); }))
      return;
    if (!first) Out.Fixed(1, "}");
    CLikeBranchTest(first, alt.Items, true);
    LineBytes& list = Line();
    list += "\t\t\t\t// "sv;
    AppendCharList(list, alt.Items);
    CharListCommentTail(list, alt.Items);
  }

  void RuleComment(const NonterminalPlan& nt, const AlternativePlan& alt) override {
    static constexpr CodeOutput::FixedCode code = "{";
    static constexpr CodeOutput::SpeltCode lead = "\t// ";
    // Mostly the kept rule text makes the whole line: put with no frame for the long way.
    if (nt.RuleOfNumber && Eng.out.PrintKeptRuleLine(1, code.Text, lead.Text, alt.Rule, nt.Record)) return;
    WriteRuleComment(1, code, lead, nt, alt);
  }

  void TerminalElement(int32_t terminal, int32_t code, bool first,
                       const std::vector<int32_t>& mergedFirst) override {
    if (mergedFirst.empty())
      if (const KeptLines* kept = KeptTerminal(terminal, first); kept && Out.PutLines(kept->Bytes, kept->Whole)) return;
    SlashTerminalComment(terminal, mergedFirst);
    if (!first) {
      // The test and its error call are the same at every mention of the code: composed once,
      // with the next() that follows them when nothing else does.
      const bool nextOnly = !Tree && Scanner.empty();
      if (PutTestLines(code, [&](LineBytes& text) { return TerminalTestLines(text, code, nextOnly); })) {
        if (nextOnly) return;
      } else {
        CLikeTerminalTest(code);
        if (ErrJob.empty() || Extern) {
          LineBytes& call = Line();
          AppendTerminalError(call, code);
          // A character between quotes is plain but the comment sign and the upper half.
          if (code == '/' || (code >= 127 && code <= 255)) Out.Statement(3, call);
          else NamesStatement(3, call);
        } else {
          Out.Statement(3, ErrJob);
        }
        if (nextOnly) return Out.Lines("\t\t\treturn;\n\t\t}\n\t\tnext();");
        Out.Lines("\t\t\treturn;\n\t\t}");
      }
    }
    if (Tree) Out.Statement(2, Hook("NewLeaf") + "(thisIndex, thisNode, indSrc, ll1);");
    if (Scanner.empty()) Out.Fixed(2, "next();");
    else Out.Statement(2, Scanner);
  }

  // A terminal's comment line and what follows it when that is only its test (but for the
  // first terminal) and next(), the same at every mention: composed once, by record, for the
  // first terminal and for a later one. The comment is one plain name short of any width.
  const KeptLines* KeptTerminal(int32_t terminal, bool first) {
    if (Tree || !Scanner.empty() || !Eng.mem.FitByRecord(TerminalLinesAt, TerminalPool, terminal)) return nullptr;
    return &KeptAt(TerminalLinesAt[size_t(terminal)][first ? 0 : 1], [&](LineBytes& text) {
      const std::string& name = NameOf(TerminalPool, terminal);
      if (name.empty() || name.back() == '\\' || PlainBytes(name) != name.size() ||
          name.size() + 4 > size_t(Output::NarrowestWidth))
        return false;
      text.append("//  "sv, name);
      if (first) {
        text += "\n\t\tnext();"sv;
        return true;
      }
      const int32_t code = TerminalCode(terminal);
      text += '\n';
      return code >= 0 && TerminalTestLines(text, code, true);
    });
  }

  // The error call of a failed terminal test.
  void AppendTerminalError(LineBytes& call, int32_t code) {
    call += BadCall;
    call += "(2, \" \", "sv;
    if ((code >= 0 && code <= 31) || code > 255) {
      call += "\"chr("sv;
      AppendDecimal(call, code);
      call += ")\""sv;
    } else {
      const char ch = char(code);
      call += '"';
      AppendCQuotedBody(call, std::string_view(&ch, 1));
      call += '"';
    }
    call += ");"sv;
  }
  // The lines of a terminal test that TerminalElement writes, when they are plain code (and
  // `next`, the next() after them).
  bool TerminalTestLines(LineBytes& text, int32_t code, bool next) {
    if (!(ErrJob.empty() || Extern) || !NamesPlain || code == '/' || code >= 127) return false;
    AppendCLikeTerminalTest(text, code, [&](LineBytes& call) { AppendTerminalError(call, code); }, "\n\t\t\treturn;\n\t\t}", next);
    return true;
  }

  void NonterminalElement(int32_t nonterminal, int32_t, bool last) override {
    // The call and its test are the same at every mention of the nonterminal: composed once.
    if (PutCallLines(nonterminal, last, "\t\t\t\t\t// call <", "\t\tif (bad) return;", [&](LineBytes& text) {
          if (!NamesPlain) return false;
          text += "\t\t"sv;
          text += Proc(NumberOf(nonterminal));
          text += Tree ? "(thisIndex, thisNode, nestingDepth + 1);"sv : "(nestingDepth + 1);"sv;
          return true;
        }))
      return;
    LineBytes& call = Line();
    call += Proc(NumberOf(nonterminal));
    call += Tree ? "(thisIndex, thisNode, nestingDepth + 1);"sv : "(nestingDepth + 1);"sv;
    if (NamesPlain) {
      PlainStatementNameTail(2, call, "\t\t\t\t\t// call <", NameOf(NonterminalPool, nonterminal));
    } else {
      Out.Statement(2, call);
      NameCommentTail("\t\t\t\t\t// call <", NameOf(NonterminalPool, nonterminal));
    }
    if (!last) Out.Fixed(2, "if (bad) return;");
  }

  // An action of one line of plain code: its statement and comment are the same at every
  // mention, composed once.
  void ActionElement(int32_t action) override {
    if (!Actions) return;
    if (Eng.mem.FitByRecord(ActionLinesAt, ActionPool, action) &&
        PutKeptLines(ActionLinesAt[size_t(action)], true, [&](LineBytes& text) {
          const std::vector<std::string>& lines = ActionLines(action);
          const std::string& name = NameOf(ActionPool, action);
          if (lines.size() != 1 || lines[0].empty() || !Out.Plain(lines[0]) || PlainBytes(name) != name.size())
            return false;
          text.append("\t\t"sv, lines[0]);
          text.append(ActionCommentLead, "Action `"sv);
          text += name;
          text += '`';
          return true;
        })) {
      Eng.out.SetCommentState();
      return;
    }
    ParserWriter::ActionElement(action);
  }

  // The loop's next pass does the tail call.
  void TailCall(const NonterminalPlan& nt, int32_t element, bool checkProgress) override {
    if (int32_t state = JumpState(element)) {
      if (checkProgress) {
        WriteJumpProgressCheck([&] {
          ErrorStatement(3, DepthError(nt, 4));
          Out.Fixed(3, "return;");
        });
      }
      if (Tree) Out.Statement(2, Hook("CompleteNode") + "(thisIndex, thisNode, indSrc);");
      const std::string& name = NameOf(NonterminalPool, Field(ElementPool, element, ElemReferent));
      LineBytes& jump = Line();
      jump += "\t\tstate = "sv;
      AppendDecimal(jump, state);
      // Mostly the jump, its comment and the line after it go out in one copy.
      if (PlainBytes(name) == name.size()) {
        jump.append(";\t\t\t\t\t// jump to <"sv, name);
        const size_t first = jump.size() + 1;
        jump += ">\n\t\tcontinue;"sv;
        if (Out.PutLines(jump.data(), CodeOutput::LinesShape::After(first, '>', jump.size()))) return;
        jump.resize(first - 1 - name.size() - std::string_view(";\t\t\t\t\t// jump to <").size());
      }
      jump += ';';
      PlainStatementNameTail(2, std::string_view(jump).substr(2), "\t\t\t\t\t// jump to <", name);
      Out.Fixed(2, "continue;");
      return;
    }
    if (!checkProgress) return;
    Out.Fixed(2, "if (indSrc == passStart)");
    Out.FixedCommentTail("\t// a pass that reads nothing would go round for ever");
    Out.Fixed(2, "{");
    ErrorStatement(3, DepthError(nt, 4));
    Out.Lines("\t\t\treturn;\n\t\t}");
  }

  void PassStart() override {
    if (!InCycle()) Out.Fixed(2, "long passStart = indSrc;");
  }

  void CloseBranch(const NonterminalPlan&, const AlternativePlan& alt) override {
    // In the loop form every alternative but the recursive ones ends the loop when it is done.
    if (Loops() && !EndsInTail(alt)) Out.Fixed(2, "break;");
  }

  void ElseBranch(const NonterminalPlan& nt) override {
    if (PutElseBranch(nt)) return;
    // A nonterminal without alternatives has no "if" for an "else" to follow.
    if (BranchWritten) Out.Lines("\t}\n\telse\n\t{");
    else Out.Fixed(1, "{");
    if (ErrJob.empty() || Extern) {
      LineBytes& call = Line();
      call += BadCall;
      call += "(1, \"<"sv;
      AppendCQuotedBody(call, nt.Name);
      call += ">\", \""sv;
      call += nt.ExpectedSet;
      call += "\");"sv;
      ErrorStatement(2, call);
    } else {
      Out.Statement(2, ErrJob);
    }
    if (Loops()) Out.Lines("\t\tbreak;\n\t}");
    else Out.Fixed(1, "}");
  }

  // The lines of ElseBranch in one copy, when its error call is plain code: false, with
  // nothing put, when they do not go so.
  bool PutElseBranch(const NonterminalPlan& nt) {
    if (!NamesPlain || !(ErrJob.empty() || Extern)) return false;
    // The call is plain code when the name and the set are: the rest is.
    const NameFacts& facts = FactsOf(nt);
    if (!facts.Plain || PlainBytes(nt.ExpectedSet) != nt.ExpectedSet.size()) return false;
    if (FrameTexts.Lead.empty()) ComposeFrameTexts();
    LineBytes& text = Line();
    text += FrameTexts.ElseLead[BranchWritten];
    const size_t call = text.size() - FrameTexts.ElseCall;
    if (facts.Quotes) AppendCQuotedBody(text, nt.Name);
    else text += nt.Name;
    text.append(">\", \""sv, nt.ExpectedSet, "\");"sv);
    const size_t callLine = text.size() - call;
    const bool loops = Loops();
    text += loops ? "\n\t\tbreak;\n\t}"sv : "\n\t}"sv;
    // The ends of the lines before the last: of the brace, "else", the brace and the call, and "break;".
    std::string_view ends = BranchWritten ? "}e{;;"sv : "{;;"sv;
    if (!loops) ends.remove_suffix(1);
    return Out.PutLines(text.data(), CodeOutput::LinesShape::Composed(text.size(), 2, 2,
                                                                      std::max<size_t>(callLine, 8), ends));
  }

  void EndProcedure(const NonterminalPlan&) override {
    if (Tree) Out.Statement(1, Hook("CompleteNode") + "(thisIndex, thisNode, indSrc);");
    if (Loops()) {
      Out.Fixed(0, "  }");
      if (Tree) Out.Statement(0, "  " + Hook("CompleteNode") + "(thisIndex, thisNode, indSrc);");
    }
    Out.Fixed(0, "}");
  }

  // Whether an error call of BadCall (DepthError's, ElseBranch's) goes on as PlainStatement
  // puts it: its literals are closed by their quotes, so no comment opens in it, and it holds
  // no code to spell. The user's ErrJob is looked at as a statement.
  bool PlainErrorCall(std::string_view call) const {
    return NamesPlain && (ErrJob.empty() || Extern) && PlainBytes(call) == call.size();
  }
  void ErrorStatement(int tabs, std::string_view call) {
    if (PlainErrorCall(call)) Out.PlainStatement(tabs, call);
    else Out.Statement(tabs, call);
  }

  // A line built of the parser's names, numbers and fixed code.
  void NamesStatement(int tabs, std::string_view text) {
    if (NamesPlain) Out.PlainStatement(tabs, text);
    else Out.Statement(tabs, text);
  }

  // A file's own procedure that nothing calls is a compiler's warning; a class keeps them all.
  bool WritesUncalledProcedures() const override { return ClassMode; }

  // The quoted text of a C string literal without its quotes.
  template <class Text>
  static void AppendCQuotedBody(Text& out, std::string_view text) {
    // The runs between quotes and backslashes go on whole: mostly the whole text is one.
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* at = run; at != end; ++at)
      if (*at == '"' || *at == '\\') {
        out += std::string_view(run, size_t(at - run));
        out += '\\';
        run = at;
      }
    out += std::string_view(run, size_t(end - run));
  }

  // The width the lines are broken at.
  static constexpr int32_t Width = 1000;
  bool ClassMode;
  bool UsesLl0 = true, UsesLowCase = true;
  // "bad = " and the error procedure's name, and the procedures' parameters.
  std::string BadCall, ParamsText;
  LineBytes ErrorText;
  NameFacts Facts;
  mutable std::string ProcFallback;
  CallShape Calls;
  std::string G, GId, L, U, Title, Scanner, ErrJob, Entry, Acts, Qualifier;
  bool Extern = false, Tree = false, Actions = false, Names = false;
  // The names taken (the procedures' among them), and by number the place of its procedure's
  // name there (UINT32_MAX for none): the names lie in one buffer, none allocated apart.
  NameSet UsedNames;
  std::vector<uint32_t> ProcAt;
  std::vector<std::string> CycleNames;
  // Where each action's kept lines lie in KeptList (from 1, 0 for none yet), by record.
  std::vector<uint32_t> ActionLinesAt;
  // The same for each terminal's (KeptTerminal), first and later.
  std::vector<std::array<uint32_t, 2>> TerminalLinesAt;
  bool BranchWritten = false;
  bool NamesPlain = false;
};

}  // namespace

void CodeGen::FileParserCpp(const GeneratorArgs& args) {
  CppWriter writer(*this, args, false);
  writer.Write();
}

void CodeGen::FileParserCppClass(const GeneratorArgs& args) {
  CppWriter writer(*this, args, true);
  writer.Write();
}

bool CodeGen::MayWriteClassHeader(const std::string& name) {
  struct stat st {};
  // No file there, or none that can be read as one: opening it says what is wrong. A link is
  // replaced, never written through, as every result name is: what it leads to stays.
  if (::lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
  // A header the generator wrote begins with the first line of its file head.
  const std::string own = "// "s + Slashes;
  std::ifstream in(name, std::ios::binary);
  std::string head(own.size() + 2, '\0');
  in.read(head.data(), std::streamsize(head.size()));
  head.resize(size_t(in.gcount()));
  std::string_view line(head);
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line == own) return true;
  Eng.out.LastError = "The class header \"" + names::Printable(name) +
                      "\" would replace a file that the generator did not write (it may hold your own "
                      "declarations): the run is refused. Rename or move that file, or build in another "
                      "work folder.";
  return false;
}

}  // namespace mv
