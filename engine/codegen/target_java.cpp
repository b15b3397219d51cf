// The Java parser: one class with the scanner state, the entry `parse`, the scanner, one
// method per nonterminal named after it, and an inner exception class that carries the error.

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <set>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "codegen/codegen.h"
#include "codegen/identifiers.h"
#include "codegen/parser_writer.h"
#include "output/output.h"
#include "store/grammar_store.h"
#include "store/record_memory.h"
#include "store/run_settings.h"

namespace mv {

// Literals appended with their length known: no strlen for each piece of each line.
using namespace std::string_view_literals;

namespace {

std::string Quoted(const std::string& text) { return ParserWriter::CQuoted(text); }

// Puts one code as the character list shows it (ParserWriter::AppendListChar) at `out`, which
// has room for seven bytes; returns where it ends. Inline: it is put once for every code of a
// set, and most take three stores.
[[gnu::always_inline]] inline char* PutListChar(char* out, int32_t c) {
  if (c == 39) {
    std::memcpy(out, "\"'\"", 3);
    return out + 3;
  }
  if (c == 32) {
    std::memcpy(out, "' '", 3);
    return out + 3;
  }
  if (c == 34 || (c >= 0 && c <= 31)) {
    std::memcpy(out, "chr(", 4);
    out = std::to_chars(out + 4, out + 6, c).ptr;
    *out = ')';
    return out + 1;
  }
  out[0] = '\'';
  out[1] = char(c);
  out[2] = '\'';
  return out + 3;
}

// Appends the items, each code of a run apart; a blank before each but, without leadingBlank,
// the first. Room for the longest form of every code (a blank and "chr(31)") is made once and
// the text cut to what they took: sets of hundreds of codes are usual, each a few stores.
template <class Text>
void AppendItems(Text& text, const std::vector<CodeItem>& items, bool leadingBlank) {
  size_t codes = 0;
  for (auto& item : items) codes += item.End ? 1 : size_t(std::max(0, item.Last - item.First + 1));
  const size_t start = text.size();
  text.resize(start + codes * 8);
  char* const begin = text.data();
  char* out = begin + start;
  bool blank = leadingBlank;
  for (auto& item : items) {
    if (item.End) {
      if (blank) *out++ = ' ';
      std::memcpy(out, "finish", 6);
      out += 6;
      blank = true;
      continue;
    }
    for (int32_t c = item.First; c <= item.Last; ++c) {
      if (blank) *out++ = ' ';
      out = PutListChar(out, c);
      blank = true;
    }
  }
  text.resize(size_t(out - begin));
}

// Where the next quote or backslash stands from `at` on (the text's size when none does): an
// expected set is a long text that mostly holds none.
size_t NextToEscape(std::string_view text, size_t at) {
  const char* const p = text.data();
  const size_t n = text.size();
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
  for (; at + 16 <= n; at += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    const auto found = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash))));
    if (found) return at + size_t(std::countr_zero(found));
  }
#endif
  while (at < n && p[at] != '"' && p[at] != '\\') ++at;
  return at;
}

// A C string literal of the text: quotes and backslashes escaped (as ParserWriter::CQuoted),
// the symbol's brackets around it where `bracketed`.
template <class Text>
void AppendQuoted(Text& out, std::string_view text, bool bracketed) {
  out += bracketed ? "\"<" : "\"";
  for (size_t at = 0; at < text.size();) {
    const size_t stop = NextToEscape(text, at);
    out += text.substr(at, stop - at);
    if (stop == text.size()) break;
    out += '\\';
    out += text[stop];
    at = stop + 1;
  }
  out += bracketed ? ">\"" : "\"";
}

// The writer's own comments, in ASCII: javac reads a source in the platform's encoding and
// refuses a byte it cannot map, so a parser of a plain grammar holds no byte past ASCII.
const char* const SourceStrComment = "sourceStr - source string, input parameter";
const char* const ErrorMsgComment = "ErrorMsg  - error message, output parameter";
const char* const ParentIndexComment = "parentIndex - the index of the nonterminal start in the source string";
const char* const ParentNodeComment = "parentNode  - the nonterminal name";
const char* const PreStepComment = "Preparse actions:";
const char* const PreStepEndComment = "End of preparse actions:";
const char* const ScannerComment = "external scanner declared:";
const char* const PostStepComment = "Postparse actions:";

class JavaWriter : public ParserWriter {
public:
  JavaWriter(CodeGen& gen, const GeneratorArgs& args) : ParserWriter(gen, args, CodeFamily::Java, 1000) {
    CommentSign = "//";
  }

  void Write() {
    const GrammarStore& st = Eng.store;
    G = GrammarName();
    // The public class stands in the file of its own name.
    Name = JavaClassStem(Cut(st.ResultBaseName));
    Title = Cut(st.UserTitle);
    Scanner = Cut(st.UserScanner);
    ErrJob = Cut(st.UserErrorReaction);
    Throws = ErrJob.empty() || Has(st.UserErrorReaction, "$extern");
    // Every later terminal's throw opens alike: built once, not for each element.
    TerminalThrowHead.clear();
    AppendThrowHead(TerminalThrowHead, 2);
    TerminalThrowHead += "\" \", "sv;
    Tree = IsTrue(Eng.run.BuildTree);
    Actions = IsTrue(Eng.run.BuildActions);
    NameMethods();

    WriteHeader();
    WriteClassHead();
    WriteEntry();
    if (Scanner.empty()) WriteScanner();
    Out.BlankLine();
    Out.Flush();
    int32_t count = WriteNonterminals();
    if (ErrJob.empty()) WriteException();
    else Out.Fixed(0, "}");
    WriteCountLine(count);
  }

private:
  void NameMethods() {
    NameSet used(size_t(std::max(Args.N, 0)) + Cycles().size() + 16);
    Methods.assign(size_t(Args.N) + 1, std::string());
    int32_t nonterminal = Eng.store.Grammar.First;
    // The record is checked once for its three fields.
    const RecordMemory& m = Eng.mem;
    for (int32_t guard = 0; nonterminal >= 1 && guard < Steps(NonterminalPool); ++guard) {
      int32_t n = NumberOf(nonterminal);
      const int64_t word = m.RecordWord(NonterminalPool, nonterminal);
      std::string name = JavaIdentifier(Eng.codegen.IdentifierText(m.FieldAt(NonterminalPool, word, NtmNameFirst),
                                                                   m.FieldAt(NonterminalPool, word, NtmNameLast)));
      // A name must fit on a line with its call; two names that spell one identifier stay
      // distinct.
      if (name.size() > MaxNameLength) name.resize(MaxNameLength);
      while (!used.insert(name)) name += "_";
      // Each pass gives the name anew: it moves to its place.
      if (n >= 1 && n <= Args.N) Methods[size_t(n)] = std::move(name);
      if (nonterminal == Eng.store.Grammar.Last) break;
      nonterminal = m.FieldAt(NonterminalPool, word, NtmNext);
    }
    CycleMethods = CycleProcedureNames([&](int32_t n) { return Method(n); }, used);
    // A call or a method's head is names and fixed code: when no name holds a code to spell
    // or a comment sign, no such line needs a look.
    MethodsPlain = Out.Plain(Name);
    NameSpelt = PlainBytes(Name) == Name.size();
    for (const std::string& method : Methods) MethodsPlain = MethodsPlain && Out.Plain(method);
    for (const std::string& method : CycleMethods) MethodsPlain = MethodsPlain && Out.Plain(method);
  }

  std::string Method(int32_t number) const {
    return number >= 1 && size_t(number) < Methods.size() ? Methods[size_t(number)]
                                                          : "s_" + std::to_string(number);
  }
  // The kept name itself: appended to a line with no copy.
  std::string_view CycleMethod(const Cycle& cycle) const {
    if (size_t(cycle.Index) < CycleMethods.size()) return CycleMethods[size_t(cycle.Index)];
    return "cycle";
  }
  // Method appended to a line, with no copy of a name that is kept.
  template <class Text>
  void AppendMethod(Text& text, int32_t number) const {
    if (number >= 1 && size_t(number) < Methods.size()) text += Methods[size_t(number)];
    else text += Method(number);
  }
  // The line "{\t// Procedure <name>" that opens a method or a state.
  // "throw new ...ParseException(number, " before the symbol.
  template <class Text>
  void AppendThrowHead(Text& text, int number) const {
    text += "throw new "sv;
    text += Name;
    text += "ParseException("sv;
    AppendDecimal(text, number);
    text += ", "sv;
  }
  // The throw of the nonterminal's error, its symbol quoted.
  void ThrowStatement(int tabs, int number, const std::string& nonterminal, std::string_view set) {
    LineBytes& line = Line();
    AppendThrowHead(line, number);
    AppendQuoted(line, nonterminal, true);
    line += ", "sv;
    line += set;
    line += ");"sv;
    // The set given is a fixed literal: only the names can hold a code to spell.
    if (NameSpelt && PlainBytes(nonterminal) == nonterminal.size()) Out.PlainStatement(tabs, line);
    else ThrowLine(tabs, line);
  }
  // The expected set holds no code to spell when no item has a code past 126: each code below
  // stands as a printable byte or as chr(n) (AppendItems). A set cut short of its items is
  // the more so.
  static bool ExpectedSetPlain(const NonterminalPlan& nt) {
    for (const AlternativePlan& alt : nt.Alternatives) {
      if (alt.MergedInto != 0) continue;
      for (const CodeItem& item : alt.Items)
        if (!item.End && (item.First < 0 || item.Last >= 127)) return false;
    }
    return true;
  }
  // A throw built of the class's name, numbers and quoted literals: a "/" in it stands only in
  // a literal, where no comment begins, so only a code to spell makes Statement look further.
  void ThrowLine(int tabs, std::string_view line) {
    if (PlainBytes(line) == line.size()) Out.PlainStatement(tabs, line);
    else Out.Statement(tabs, line);
  }

  std::string Throw(int number, const std::string& symbol, const std::string& set) const {
    std::string text;
    text.reserve(Name.size() + symbol.size() + set.size() + 40);
    AppendThrowHead(text, number);
    text += symbol;
    text += ", ";
    text += set;
    text += ");";
    return text;
  }

  void WriteHeader() { HeaderComments("", G + "Parser.java"); }

  void WriteClassHead() {
    Out.Statement(0, "public class " + Name + "Parser");
    Out.Fixed(0, "{");
    for (const char* line :
         {"protected String src;\t//\tsrc                   - source text",
          "protected int indSrc;\t//\tindSrc                - index",
          "protected int lenSrc;\t//\tlenSrc                - length",
          "protected int ll1;\t//\tll1 = src[indSrc - 1] - last scanned symbol",
          "protected int ll0;\t//\tll0 = src[indSrc - 2] - previous scanned symbol",
          "protected boolean bad;\t//\tbad                   - error flag",
          "protected int fin;\t//\tfin                   - end marker",
          "protected boolean lowCase;\t//\tlowCase               - flag scan conversion to lowercase"})
      Out.Statement(1, line);
    Out.Statement(1, "protected " + Name + "Acts " + Name + "Acts;");
    Out.Comment(
        "deepest nesting of the methods; past it the parser reports an error instead of running "
        "out of stack");
    Out.Statement(1, "protected static final int maxNestingDepth = " + std::to_string(MaxDepth) + ";");
    Out.Statement(
        1, "protected int nestingDepth;\t//\tnestingDepth          - nesting of the methods now running");
    Out.BlankLine();
    Out.Comment("the thread that parses the texts which may nest deep: its stack holds maxNestingDepth");
    Out.Comment("calls with room to spare, so that the verdict does not hang on the caller's stack; it is");
    Out.Comment("made at the first such parse and kept for the others");
    StatementLines({{1, "private static java.util.concurrent.ExecutorService parseThread;"},
                    {1, "private static Thread parseRunner;"},
                    {1, "private static synchronized java.util.concurrent.ExecutorService parseThread()"},
                    {1, "{"},
                    {2, "if (parseThread == null)"},
                    {3, "parseThread = java.util.concurrent.Executors.newSingleThreadExecutor(task ->"},
                    {3, "{"},
                    {4, "parseRunner = new Thread(null, task, \"parse\", maxNestingDepth * 2048L + (8L << 20));"},
                    {4, "parseRunner.setDaemon(true);"},
                    {4, "return parseRunner;"},
                    {3, "});"},
                    {2, "return parseThread;"},
                    {1, "}"}});
    Out.BlankLine();
    Out.Comment("additional declarations:");
    for (auto& line : Eng.store.UserDeclarations)
      if (!Blank(line)) Out.Statement(1, Cut(line));
    Out.BlankLine();
    Out.Comment("constructor:");
    Out.Statement(1, "public " + Name + "Parser()");
    Out.Fixed(1, "{");
    Out.Statement(2, Name + "Acts = new " + Name + "Acts(this);");
    Out.Fixed(2, "this.ll0 = 32;");
    Out.Fixed(2, "this.ll1 = 32;");
    Out.Fixed(1, "}");
    Out.BlankLine();
    if (Actions) {
      Out.BlankLine();
      Out.Statement(0, "/*");
      Out.Comment("actions in the course of analysis:");
      int32_t action = Eng.store.Actions.First;
      for (int32_t guard = 0; action >= 1 && guard < Steps(ActionPool); ++guard) {
        std::string text;
        for (auto& line : ActionLines(action)) text += line;
        Out.Statement(1, InsideBlockComment(text));
        Out.AppendRaw("\t\t// " + InsideBlockComment(NameOf(ActionPool, action)));
        if (action == Eng.store.Actions.Last) break;
        action = Field(ActionPool, action, ActNext);
      }
      Out.Statement(0, "*/");
    }
    Out.BlankLine();
    Out.BlankLine();
  }

  void WriteEntry() {
    const std::string& title = Eng.store.UserTitle;
    bool given = !Title.empty();
    auto lacks = [&](const char* word) { return !given || !Has(title, word); };
    if (!given) {
      Out.Statement(1, "public boolean parse(String sourceStr) throws " + Name + "ParseException");
    } else {
      Out.Comment("");
      Out.Comment("User declared title:");
      Out.Statement(0, Title + "throws " + Name + "ParseException");
      if (Has(title, "String src")) Out.Comment(SourceStrComment);
      if (Has(title, "String errorMsg")) Out.Comment(ErrorMsgComment);
    }
    Out.Fixed(1, "{");
    if (Tree) {
      if (lacks("parentIndex")) Out.Fixed(2, "int parentIndex;");
      if (lacks("parentNode")) Out.Fixed(2, "String parentNode;");
      if (lacks("parentIndex")) Out.Comment(ParentIndexComment);
      if (lacks("parentNode")) Out.Comment(ParentNodeComment);
      if (lacks("parentIndex")) Out.Fixed(2, "parentIndex = 1;");
      if (lacks("parentNode")) Out.Fixed(2, "parentNode =\"\";");
    }
    Out.Fixed(2, "ll0 = 0;");
    if (!given || Has(title, "char *sourceStr")) Out.Fixed(2, "src = sourceStr;");
    else Out.Comment("\t\tsrc = sourceStr;");
    if (lacks("indSrc")) Out.Fixed(2, "indSrc = 0;");
    if (!given) Out.Fixed(2, "lenSrc = src.length();");
    else Out.Comment("\t\tlenSrc = src.length();");
    if (lacks("bad")) Out.Fixed(2, "bad = false;");
    if (lacks("fin")) Out.Fixed(2, "fin = -1;");
    if (lacks("lowCase")) Out.Fixed(2, "lowCase = false;");
    Out.Fixed(2, "nestingDepth = 0;");
    Out.Fixed(2, "preparse();");
    bool any = false;
    for (auto& line : Eng.store.UserPreParse) {
      if (Blank(line)) continue;
      if (!any) Out.Comment(PreStepComment);
      any = true;
      Out.Statement(2, Cut(line));
    }
    if (any) Out.Comment(PreStepEndComment);
    if (Scanner.empty()) {
      Out.Fixed(2, "next();");
    } else {
      Out.Comment(ScannerComment);
      Out.Statement(1, Scanner);
    }
    // A text that may nest deep is parsed on the parse thread, whose stack holds
    // maxNestingDepth calls with room to spare: the verdict does not hang on the stack of the
    // caller's thread. Should the stack still run out, the parse ends with the nesting error,
    // not the error of the machine.
    std::string start = Quoted("<" + NameOf(NonterminalPool, Eng.store.Grammar.First) + ">");
    StatementLines({{2, "final Throwable[] failure = new Throwable[1];"},
                    {2, "Runnable parser = () ->"},
                    {2, "{"},
                    {3, "try"},
                    {3, "{"}});
    Out.Statement(4, Method(1) + "(" + (Tree ? "parentIndex, parentNode" : "") + ");");
    StatementLines({{3, "}"}, {3, "catch (StackOverflowError e)"}, {3, "{"}});
    Out.Statement(4,
                  Throws ? "failure[0] = new " + Name + "ParseException(3, " + start + ", \"\");" : ErrJob);
    StatementLines({{3, "}"},
                    {3, "catch (Throwable e)"},
                    {3, "{"},
                    {4, "failure[0] = e;"},
                    {3, "}"},
                    {2, "};"}});
    // Without a call that can come back to its own nonterminal before a character is read, a
    // nesting holds at most one call of each nonterminal per position of the text: a short text
    // cannot nest past a few hundred calls, which any thread's stack holds.
    std::string test = "Thread.currentThread() == parseRunner";
    if (int32_t most = MostCallsPerPosition())
      test = "(lenSrc + 2L) * " + std::to_string(most) + " <= " + std::to_string(CallerThreadCalls) + " || " + test;
    Out.Statement(2, "if (" + test + ")");
    StatementLines({{2, "{"},
                    {3, "parser.run();"},
                    {2, "}"},
                    {2, "else"},
                    {2, "{"},
                    {3, "java.util.concurrent.Future<?> done = parseThread().submit(parser);"},
                    {3, "boolean interrupted = false;"},
                    {3, "while (true)"},
                    {3, "{"},
                    {4, "try"},
                    {4, "{"},
                    {5, "done.get();"},
                    {5, "break;"},
                    {4, "}"},
                    {4, "catch (InterruptedException e)"},
                    {4, "{"},
                    {5, "interrupted = true;"},
                    {4, "}"},
                    {4, "catch (java.util.concurrent.ExecutionException e)"},
                    {4, "{"},
                    {5, "failure[0] = e.getCause();"},
                    {5, "break;"},
                    {4, "}"},
                    {3, "}"},
                    {3, "if (interrupted) Thread.currentThread().interrupt();"},
                    {2, "}"},
                    {2, "if (failure[0] instanceof RuntimeException) throw (RuntimeException) failure[0];"},
                    {2, "if (failure[0] instanceof Error) throw (Error) failure[0];"},
                    {2, "if (failure[0] != null) throw new RuntimeException(failure[0]);"}});
    // A parse that stops before the end of the text has not read the text.
    Out.Statement(2, "if (!bad && ll1 != fin)");
    Out.Fixed(2, "{");
    Out.Statement(3, Throws ? Throw(1, start, "\"finish\"") : ErrJob);
    Out.Fixed(2, "}");
    any = false;
    for (auto& line : Eng.store.UserPostParse) {
      if (Blank(line)) continue;
      if (!any) Out.Comment(PostStepComment);
      any = true;
      Out.Statement(2, Cut(line));
    }
    Out.Fixed(2, "postparse();");
    Out.Statement(2, "return !bad;");
    Out.Fixed(1, "}");
    Out.BlankLine();
    Out.Flush();
    Out.BlankLine();
    Out.Fixed(1, "public void preparse()");
    Out.Statement(1, "{\t/* preparse - to do something */\t}");
    Out.BlankLine();
    Out.Fixed(1, "public void postparse()");
    Out.Statement(1, "{\t/* postparse - to do something */\t}");
    Out.BlankLine();
  }

  void WriteScanner() {
    StatementLines({{1, "protected void next()"},
                    {1, "{\t// Read Next Symbol"},
                    {2, "ll0 = ll1;"},
                    {2, "indSrc++;"},
                    {2, "if (indSrc <= lenSrc)"},
                    {2, "{"},
                    {3, "ll1 = src.charAt(indSrc - 1);"},
                    {3, "if (lowCase)"},
                    {3, "{"},
                    {4, "if (ll1>=65 && ll1<=90 || ll1>=192 && ll1<=223) ll1 = ll1 + 32;"},
                    {3, "}"},
                    {2, "}"},
                    {2, "else ll1 = fin;"},
                    {1, "}"}});
  }

  void WriteException() {
    Out.BlankLine();
    Out.Flush();
    Out.Statement(1, "public class " + Name + "ParseException extends RuntimeException {");
    StatementLines({{2, "private static final long serialVersionUID = 1L;"},
                    {2, "protected String message = new String();"},
                    {2, "protected StringBuffer showError = new StringBuffer();"},
                    {2, "protected int lineNumber = 0;"},
                    {2, "protected int numErr = 0;"},
                    {2, "protected String gramSymb;"},
                    {2, "protected String expectedSet;"},
                    {2, "protected int sourceIndex = -1;"}});
    Out.BlankLine();
    Out.Statement(2, "public " + Name + "ParseException(int numErr, String gramSymb, String expectedSet)");
    StatementLines({{2, "{"},
                    {3, "int lineNum;"},
                    {3, "int leftContext;"},
                    {3, "int rightContext;"},
                    {3, "bad = true;"},
                    {3, "lineNum = 1;"},
                    {3, "leftContext = 0;"}});
    Out.Comment("\t\t\tthe error line runs to the next line feed or the end of the text; the error is");
    Out.Comment("\t\t\tat index indSrc - 1");
    StatementLines(
        {{3, "rightContext = lenSrc;"},
         {3, "loop:"},
         {3, "for (int i = 0; i < lenSrc; i++)"},
         {3, "{"},
         {4, "if (src.charAt(i) == '\\n')"},
         {4, "{"},
         {5, "if (indSrc - 1 > i)"},
         {5, "{"},
         {6, "lineNum = lineNum + 1;"},
         {6, "leftContext = i + 1;"},
         {5, "}"},
         {5, "else"},
         {5, "{"},
         {6, "rightContext = i;"},
         {6, "break loop;"},
         {5, "}"},
         {4, "}"},
         {3, "}"},
         {3, "if (rightContext > leftContext && src.charAt(rightContext - 1) == '\\r') rightContext--;"}});
    Out.Comment("\t\t\ta long line is shown around the error column");
    StatementLines(
        {{3, "if (indSrc - 1 - leftContext > 60) leftContext = indSrc - 1 - 40;"},
         {3, "if (rightContext - leftContext > 120) rightContext = leftContext + 120;"},
         {3, "String found = ll1 == fin ? \"end marker\" : String.valueOf((char) ll1);"},
         {3, "if (numErr == 1)"},
         {3, "{"},
         {4,
          "message = \"Line \"+lineNum+\" syntax error, found '\" + found + \"' when expecting \" + gramSymb "
          "+ \" with one of: \" + expectedSet;"},
         {3, "}"},
         {3, "else if(numErr == 2)"},
         {3, "{"},
         {4,
          "message = \"Line \"+lineNum+\" syntax error, found '\" + found + \"' when expecting "
          "'\"+expectedSet+\"'\";"},
         {3, "}"},
         {3, "else if(numErr == 3)"},
         {3, "{"},
         {4,
          "message = \"Line \"+lineNum+\" syntax error, found '\" + found + \"', the nesting is too deep\";"},
         {3, "}"},
         {3, "else if(numErr == 4)"},
         {3, "{"},
         {4,
          "message = \"Line \"+lineNum+\" syntax error, found '\" + found + \"', the grammar is not LL(1) at \" "
          "+ gramSymb;"},
         {3, "}"},
         {3, "showError.append(src.substring(leftContext, rightContext));"},
         {3, "showError.append(\"\\n\");"}});
    Out.Comment("\t\t\ta tab stays a tab, so that the mark stands under the error");
    StatementLines({{3, "for (int i = leftContext; i < indSrc - 1 && i < lenSrc; i++)"},
                    {3, "{"},
                    {4, "showError.append(src.charAt(i) == '\\t' ? '\\t' : ' ');"},
                    {3, "}"},
                    {3, "showError.append('^');"},
                    {3, "this.numErr = numErr;"},
                    {3, "this.gramSymb = gramSymb;"},
                    {3, "this.lineNumber = lineNum;"},
                    {3, "this.expectedSet = expectedSet;"},
                    {3, "this.sourceIndex = indSrc;"},
                    {2, "}"}});
    const std::pair<const char*, const char*> getters[] = {
        {"public String getMessage()", "return message;"},
        {"public String getExpectedSet()", "return expectedSet;"},
        {"public String getGrammarSymbol()", "return gramSymb;"},
        {"public int getLineNumber()", "return lineNumber;"},
        {"public int getErrorNumber()", "return numErr;"},
        {"public int getSourceIndex()", "return sourceIndex;"},
        {"public String getShowErrorMessage()", "return showError.toString();"}};
    for (auto& [head, body] : getters) {
      Out.BlankLine();
      Out.Statement(2, head);
      Out.Fixed(2, "{");
      Out.Statement(3, body);
      Out.Fixed(2, "}");
    }
    Out.Fixed(1, "}");
    Out.Fixed(0, "}");
  }

  void AppendExpectedSetItems(std::string& text, const std::vector<CodeItem>& items) const override {
    AppendItems(text, items, true);
  }

  // The head of a method and its opening brace, the tree's variables and, with `node`, the
  // node of its nonterminal, then the depth test.
  void MethodHead(const NonterminalPlan& nt, bool node) {
    MethodSignature(nt.Number, nullptr, "");
    CLikeProcedureBrace(0, nt.Name);
    if (Tree) {
      Out.Fixed(1, "String thisNode;");
      Out.Fixed(1, "int thisIndex;");
      if (node) NewNode(nt);
    }
    DepthTest(nt);
  }

  // The first line of a method, the cycle's or else the nonterminal's of `number`: `lead`
  // before the tree's parameters.
  void MethodSignature(int32_t number, const Cycle* cycle, std::string_view lead) {
    Out.BlankLine();
    Out.Flush();
    LineBytes& line = Line();
    line += "protected void "sv;
    if (cycle) line += CycleMethod(*cycle);
    else AppendMethod(line, number);
    line += '(';
    line += lead;
    if (Tree) {
      if (!lead.empty()) line += ", "sv;
      line += "int parentIndex, String parentNode"sv;
    }
    line += ')';
    if (Throws) {
      line += " throws "sv;
      line += Name;
      line += "ParseException"sv;
    }
    // The names and fixed code: no look at the line's bytes when the names need none.
    if (MethodsPlain) Out.PlainStatement(0, line);
    else Out.Statement(0, line);
  }

  void DepthTest(const NonterminalPlan& nt) {
    Out.Fixed(1, "if (++nestingDepth > maxNestingDepth)");
    Out.Fixed(1, "{");
    if (Throws) ThrowStatement(2, 3, nt.Name, "\"\"");
    else Out.Statement(2, ErrJob);
    Out.Fixed(1, "}");
  }

  void BeginProcedure(const NonterminalPlan& nt) override {
    // A loop makes a node of its own in every pass, under the caller's node.
    MethodHead(nt, !Loops());
    if (Loops()) {
      Out.Statement(1, "while (true) // the replacement of recursion with a cycle");
      Out.Fixed(1, "{");
      if (Tree) NewNode(nt);
    }
    BranchWritten = false;
    LoopLeft = false;
  }

  // The depth test stands in the members' methods.
  void BeginCycle(const Cycle& cycle) override {
    MethodSignature(0, &cycle, "int state");
    Out.Fixed(0, "{");
    WriteCLikeCycleStart(cycle, Tree, "String ", "int");
    LoopLeft = false;
  }

  void CycleEntry(const NonterminalPlan& nt, const Cycle& cycle, int32_t state) override {
    MethodSignature(nt.Number, nullptr, "");
    CLikeProcedureBrace(0, nt.Name);
    DepthTest(nt);
    LineBytes& call = Line();
    call += CycleMethod(cycle);
    call += '(';
    AppendDecimal(call, state);
    if (Tree) call += ", parentIndex, parentNode";
    call += ");";
    Out.Statement(1, call);
    Out.Fixed(1, "nestingDepth--;");
    Out.Fixed(0, "}");
  }

  void BeginState(const NonterminalPlan& nt, int32_t state, bool first) override {
    CLikeStateTest(first, state);
    CLikeProcedureBrace(1, nt.Name);
    if (Tree) NewNode(nt);
    BranchWritten = false;
  }

  void EndState(const NonterminalPlan&) override { Out.Fixed(1, "}"); }

  void EndCycle(const Cycle&) override {
    Out.Fixed(1, "}");
    // A loop that only its errors leave ends the method: nothing after it could be reached.
    if (LoopLeft && Tree) Out.Statement(1, Name + "Acts.completeNode(thisIndex, thisNode, indSrc);");
    Out.Fixed(0, "}");
  }

  void NewNode(const NonterminalPlan& nt) {
    Out.Fixed(1, "thisIndex = indSrc;");
    Out.Statement(1, "thisNode = " + Quoted("<" + nt.Name + ">") + ";");
    Out.Statement(1, Name + "Acts.newNode(parentIndex, parentNode, thisIndex, thisNode);");
  }

  // Leaves the loop: the code after it can be reached.
  void LeaveLoop() {
    Out.Fixed(2, "break;");
    LoopLeft = true;
  }

  void OpenBranch(const NonterminalPlan&, const AlternativePlan& alt, bool first) override {
    BranchWritten = true;
    if (PutCLikeBranch(first, alt.Items, false, [&](LineBytes& text) { AppendItems(text, alt.Items, false); })) return;
    if (!first) Out.Fixed(1, "}");
    CLikeBranchTest(first, alt.Items, false);
    LineBytes& list = Line();
    list += "\t\t\t\t// ";
    AppendItems(list, alt.Items, false);
    // Below 127 each code is its own printable byte or spelt as chr(n), as in the character
    // list: no byte of the list needs a look.
    CharListCommentTail(list, alt.Items);
  }

  void RuleComment(const NonterminalPlan& nt, const AlternativePlan& alt) override {
    WriteRuleComment(1, "{", "\t// ", nt, alt);
  }

  void ActionElement(int32_t action) override {
    if (!Actions) return;
    const auto& lines = ActionLines(action);
    for (size_t i = 0; i < lines.size(); ++i) {
      Out.Flush();
      Out.Statement(2, lines[i]);
      if (i + 1 == lines.size()) {
        LineBytes& tail = Line();
        tail += "\t\t\t\t\t// Action `";
        tail += NameOf(ActionPool, action);
        tail += '`';
        Out.CommentTail(tail);
      }
    }
  }

  void TerminalElement(int32_t terminal, int32_t code, bool first,
                       const std::vector<int32_t>& mergedFirst) override {
    SlashTerminalComment(terminal, mergedFirst);
    if (!first) {
      // The test and its throw are the same at every mention of the code: composed once, with
      // the next() that follows them when nothing else does.
      const bool nextOnly = !Tree && Scanner.empty();
      if (PutTestLines(code, [&](LineBytes& text) {
            if (!Throws || !NameSpelt || code < 32 || code > 126) return false;
            AppendCLikeTerminalTest(text, code, [&](LineBytes& line) { AppendTerminalThrow(line, code); }, "\n\t\t}", nextOnly);
            return true;
          })) {
        if (nextOnly) return;
      } else {
        CLikeTerminalTest(code);
        if (Throws) {
          LineBytes& line = Line();
          AppendTerminalThrow(line, code);
          // Of a printable character the line holds no code to spell but those of the name.
          if (NameSpelt && code >= 32 && code <= 126) Out.PlainStatement(3, line);
          else ThrowLine(3, line);
        } else {
          Out.Statement(3, ErrJob);
        }
        if (nextOnly) return Out.Lines("\t\t}\n\t\tnext();");
        Out.Fixed(2, "}");
      }
    }
    if (Tree) Out.Statement(2, Name + "Acts.newLeaf(thisIndex, thisNode, indSrc, ll1);");
    if (Scanner.empty()) Out.Fixed(2, "next();");
    else Out.Statement(2, Scanner);
  }

  // The loop's next pass does the tail call.
  void TailCall(const NonterminalPlan& nt, int32_t element, bool checkProgress) override {
    auto notLL1 = [&](int tabs) {
      if (Throws) {
        Out.Statement(tabs, Throw(4, Quoted("<" + nt.Name + ">"), "\"\""));
      } else {
        Out.Statement(tabs, ErrJob);
        Out.Statement(tabs, "return;");
      }
    };
    if (int32_t state = JumpState(element)) {
      if (checkProgress) {
        WriteJumpProgressCheck([&] { notLL1(3); });
      }
      if (Tree) Out.Statement(2, Name + "Acts.completeNode(thisIndex, thisNode, indSrc);");
      LineBytes& jump = Line();
      jump += "state = ";
      AppendDecimal(jump, state);
      jump += ';';
      PlainStatementNameTail(2, jump, "\t\t\t\t\t// jump to <", NameOf(NonterminalPool, Field(ElementPool, element, ElemReferent)));
      Out.Fixed(2, "continue;");
      return;
    }
    if (!checkProgress) return;
    Out.Fixed(2, "if (indSrc == passStart)");
    Out.FixedCommentTail("\t// a pass that reads nothing would go round for ever");
    Out.Fixed(2, "{");
    notLL1(3);
    Out.Fixed(2, "}");
  }

  void PassStart() override {
    if (!InCycle()) Out.Fixed(2, "int passStart = indSrc;");
  }

  void CloseBranch(const NonterminalPlan&, const AlternativePlan& alt) override {
    if (Loops() && !EndsInTail(alt)) LeaveLoop();
  }

  // The throw of a failed terminal test.
  void AppendTerminalThrow(LineBytes& line, int32_t code) {
    line += TerminalThrowHead;
    AppendCCharLiteral(line, code);
    line += ");"sv;
  }
  void NonterminalElement(int32_t nonterminal, int32_t, bool last) override {
    // The call and its test are the same at every mention of the nonterminal: composed once.
    if (PutCallLines(nonterminal, last, "\t\t\t\t\t// call <", "\t\tif (bad) return;", [&](LineBytes& text) {
          const int32_t number = NumberOf(nonterminal);
          if (!MethodsPlain || number < 1 || size_t(number) >= Methods.size()) return false;
          text += "\t\t"sv;
          text += Methods[size_t(number)];
          text += Tree ? "(thisIndex, thisNode);"sv : "();"sv;
          return true;
        }))
      return;
    const int32_t number = NumberOf(nonterminal);
    LineBytes& call = Line();
    if (number >= 1 && size_t(number) < Methods.size()) call += Methods[size_t(number)];
    else call += Method(number);
    call += Tree ? "(thisIndex, thisNode);"sv : "();"sv;
    if (MethodsPlain && number >= 1 && size_t(number) < Methods.size()) {
      PlainStatementNameTail(2, call, "\t\t\t\t\t// call <", NameOf(NonterminalPool, nonterminal));
    } else {
      Out.Statement(2, call);
      NameCommentTail("\t\t\t\t\t// call <", NameOf(NonterminalPool, nonterminal));
    }
    if (!last) Out.Fixed(2, "if (bad) return;");
  }

  void ElseBranch(const NonterminalPlan& nt) override {
    // A nonterminal without alternatives has no "if" for an "else" to follow.
    if (BranchWritten) Out.Lines("\t}\n\telse\n\t{");
    else Out.Fixed(1, "{");
    if (Throws) {
      LineBytes& line = Line();
      AppendThrowHead(line, 1);
      AppendQuoted(line, nt.Name, true);
      line += ", "sv;
      AppendQuoted(line, nt.ExpectedSet, false);
      line += ");"sv;
      // Quoting adds no code to spell: the long set is not looked at when its items tell.
      if (NameSpelt && PlainBytes(nt.Name) == nt.Name.size() && ExpectedSetPlain(nt)) Out.PlainStatement(2, line);
      else ThrowLine(2, line);
    } else {
      Out.Statement(0, ErrJob);
    }
    if (Loops() && !Throws) LeaveLoop();
    Out.Fixed(1, "}");
  }

  void EndProcedure(const NonterminalPlan&) override {
    if (Loops()) {
      if (Tree) Out.Statement(1, Name + "Acts.completeNode(thisIndex, thisNode, indSrc);");
      Out.Fixed(1, "}");
      // A loop that only its errors leave ends the method: nothing after it could be reached.
      if (LoopLeft) {
        if (Tree) Out.Statement(1, Name + "Acts.completeNode(thisIndex, thisNode, indSrc);");
        Out.Fixed(1, "nestingDepth--;");
      }
    } else if (BranchWritten || !Throws) {
      // Without alternatives the method ends in its throw: nothing after it could be reached.
      if (Tree) Out.Statement(1, Name + "Acts.completeNode(thisIndex, thisNode, indSrc);");
      Out.Fixed(1, "nestingDepth--;");
    }
    Out.Fixed(0, "}");
  }

  // The most calls a short text may nest on the caller's thread.
  static constexpr int32_t CallerThreadCalls = 256;

  // The most calls that one position of the text can hold in a nesting: the number of
  // nonterminals, when no call comes back to its own nonterminal before a character is read;
  // 0 when one can (the grammar is then not LL(1), and the nesting has no bound).
  int32_t MostCallsPerPosition() const {
    const int32_t n = Args.N;
    if (n < 1) return 0;
    // The calls as pairs in one vector: a vector per nonterminal costs an allocation for each
    // one that calls.
    std::vector<std::pair<int32_t, int32_t>> calls;
    bool selfCall = false;
    // The calls that can come before the first character an alternative reads.
    // The element record is checked once for its two fields.
    const RecordMemory& m = Eng.mem;
    ForEachElementWhile([&](int32_t nonterminal, int32_t element) {
      const int64_t word = m.RecordWord(ElementPool, element);
      const int32_t kind = m.FieldAt(ElementPool, word, ElemKind);
      if (kind == KindTerminal) return false;
      if (kind != KindNonterminal) return true;
      const int32_t from = NumberOf(nonterminal);
      const int32_t referent = m.FieldAt(ElementPool, word, ElemReferent);
      const int32_t to = NumberOf(referent);
      if (from >= 1 && from <= n && to >= 1 && to <= n) calls.emplace_back(from, to);
      if (to == from) selfCall = true;
      return Field(NonterminalPool, referent, NtmNullable) == 1;
    });
    if (selfCall) return 0;
    std::vector<int32_t> component = StrongComponents(n, calls);
    std::vector<int32_t> size(size_t(n) + 2, 0);
    for (int32_t v = 1; v <= n; ++v)
      if (++size[size_t(component[size_t(v)])] > 1) return 0;
    return n;
  }

  std::string G, Name, Title, Scanner, ErrJob;
  std::string TerminalThrowHead;
  bool Throws = true, Tree = false, Actions = false;
  std::vector<std::string> Methods, CycleMethods;
  bool MethodsPlain = false;
  // The class's name holds no code to spell.
  bool NameSpelt = false;
  bool BranchWritten = false;
  bool LoopLeft = false;  // some branch of the loop leaves it
};

}  // namespace

void CodeGen::FileParserJava(const GeneratorArgs& args) {
  JavaWriter writer(*this, args);
  writer.Write();
}

}  // namespace mv
