// The C++ targets: text and behaviour of shapes the other test files leave out, and what the
// generation entry reports.

#include <map>

#include "engine/codegen/codegen_fixture.h"

namespace mv::testing {
namespace {

using TextLines = std::vector<std::string>;

class CppTargets : public CodegenFixture {
protected:
  // Generates one C++ target, compiles it and runs it over the sentences.
  std::vector<ParseResult> Parse(int32_t language, const std::string& grammar,
                                 const std::vector<std::string>& sentences) {
    Start(language);
    Grammar(grammar);
    Generate(language);
    if (!Compile(language)) return {};
    return Run(sentences);
  }
};

// A nonterminal that is used but has no rule gets a procedure that only reports the error.
TEST_F(CppTargets, NonterminalWithoutAlternativesCompiles) {
  for (int32_t language : {CppProcedural, CppClass}) {
    auto results = Parse(language, "S = 'a' <X> | 'b'", {"b", "a"});
    ASSERT_EQ(results.size(), 2u) << language;
    EXPECT_TRUE(results[0].Ok) << language;
    EXPECT_EQ(results[1].Error,
              "Line1, syntax error, found \"end marker\" when expecting <X> with one of: ")
        << language;
  }
  // It can neither recurse nor call: no depth test, no depth.
  EXPECT_EQ(Block("s.cpp", "void SParser::S2(long)", "}"),
            (TextLines{"void SParser::S2(long)", "{\t// Procedure <X>", "\t{", "\t\tbad = errh(1, \"<X>\", \"\");",
                       "\t}", "}"}));
}

// Without names from the symbols the procedures are the grammar name and a number; for the
// grammar "ll" that would be the scanner's own ll1.
TEST_F(CppTargets, NumberedProceduresAvoidTheParsersNames) {
  for (int32_t language : {CppProcedural, CppClass}) {
    auto results = Parse(language, "ll = 'a' <B>\nB = 'b'", {"ab", "aa"});
    ASSERT_EQ(results.size(), 2u) << language;
    EXPECT_TRUE(results[0].Ok) << language;
    EXPECT_EQ(results[1].Error, "Line1, syntax error, found \"a\" when expecting <B> with one of: b")
        << language;
  }
  std::string header = ReadFile("ll.h");
  EXPECT_NE(header.find("\tvoid ll1_(long nestingDepth);\n\tvoid ll2(long nestingDepth);\n"), std::string::npos) << header;
}

// A user title names the entry; the class target defines it as the member that its header
// declares.
TEST_F(CppTargets, UserTitleNamesTheEntry) {
  struct Case {
    int32_t language;
    std::string title, file, head;
  } cases[] = {
      {CppProcedural, "bool S(char *sourceStr, char **errorMsg)", "s.cxx",
       "bool S(char *sourceStr, char **errorMsg)"},
      {CppClass, "bool parse(char *sourceStr, char **errorMsg)", "s.cpp",
       "bool SParser::parse(char *sourceStr, char **errorMsg)"},
      {CppClass, "bool  parse (char *sourceStr, char **errorMsg)", "s.cpp",
       "bool  SParser::parse (char *sourceStr, char **errorMsg)"},
  };
  for (auto& c : cases) {
    Start(c.language);
    Grammar("S = 'a' <L>\nL = ',' <L> | ~");
    eng->store.UserTitle = Padded(c.title, OptionTextLength);
    // With a title the length and the result are the user's to set.
    eng->store.UserPreParse = {Padded("lenSrc = strlen(src);", 100)};
    eng->store.UserPostParse = {Padded("*errorMsg = errMsg;", 100), Padded("return !bad;", 100)};
    Generate(c.language);
    TextLines lines = Lines(ReadFile(c.file));
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.head), lines.end()) << c.head;
    ASSERT_TRUE(Compile(c.language)) << c.title;
    auto results = Run({"a,,", "a;"});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].Ok);
    EXPECT_EQ(results[1].Error, "Line1, syntax error, found \";\" when expecting <L> with one of: , finish");
  }
  EXPECT_NE(ReadFile("s.h").find("\tbool  parse (char *sourceStr, char **errorMsg);\n"), std::string::npos);
}

// The implementation file between its includes and the entry: the commented-out block only
// with actions, the acts object's constructor and destructor with actions or tree hooks.
TEST_F(CppTargets, ClassImplementationHead) {
  const TextLines ctorDtor = {" ", "exprParser::exprParser(void)", "{",
                              "\tpexprActs = new exprActs(this);", "}", " ",
                              "exprParser::~exprParser()", "{", "\tdelete pexprActs;", "}"};
  const TextLines block = {" ", "/*", "// \tuser defined AST generating procedures",
                           "\tvoid newNode(int parentIndex, const char *parentNode, int thisIndex, const char *thisNode);",
                           "\tvoid completeNode(int thisIndex, const char *thisNode, int indSrc);",
                           "\tvoid newLeaf(int thisIndex, const char *thisNode, int indSrc, int ll1);",
                           "// the user actions called during the parsing:", "\tgo();\t\t// act", "*/"};
  struct Case {
    bool actions, tree;
    TextLines block;
  } cases[] = {
      {false, false, {}},
      {false, true, {}},
      {true, false, {" ", "/*", "// the user actions called during the parsing:", "\tgo();\t\t// act", "*/"}},
      {true, true, block},
  };
  for (auto& c : cases) {
    Start(CppClass);
    Grammar("expr = 'a' `act`");
    Action("act", {"go();"});
    Generate(CppClass, c.actions, c.tree);
    TextLines expected = {"#include \"expr.h\"", " ",
                          "// deepest nesting of the procedures; past it the parser reports an error instead of",
                          "// running out of stack", "static const long maxNestingDepth = 10000;"};
    expected.insert(expected.end(), c.block.begin(), c.block.end());
    if (c.actions || c.tree) expected.insert(expected.end(), ctorDtor.begin(), ctorDtor.end());
    expected.insert(expected.end(), {" ", "bool exprParser::parse(char *sourceStr, char **errorMsg)"});
    EXPECT_EQ(Block("expr.cpp", "#include \"expr.h\"", "bool exprParser::parse(char *sourceStr, char **errorMsg)"),
              expected)
        << c.actions << c.tree;
  }
}

// A second generation of the same grammar rewrites the log and leaves the first target's file
// alone; with the report switch off the log gets no count line.
TEST_F(CppTargets, SecondGenerationRewritesTheLog) {
  Start(CppProcedural);
  Grammar("Expr = 'a' <B>\nB = 'b'");
  Generate(CppProcedural);
  std::string procedural = ReadFile("expr.cxx");
  eng->codegen.TamberlixCode(CppClass);
  EXPECT_EQ(ReadFile("Expr.log"), "   2 recursive procedures have been generated.\n");
  EXPECT_EQ(ReadFile("expr.cxx"), procedural);
  EXPECT_TRUE(Exists("expr.h"));
  EXPECT_TRUE(Exists("expr.cpp"));
  EXPECT_TRUE(eng->run.Target.CppClass);
  EXPECT_FALSE(eng->run.Target.CppProcedural);

  eng->store.CollisionReportFlag = false;
  eng->codegen.TamberlixCode(CppProcedural);
  EXPECT_FALSE(eng->store.CollisionReportFlag);
  EXPECT_EQ(ReadFile("Expr.log"), "");
  EXPECT_EQ(ReadFile("expr.cxx"), procedural);
}

// A generation that writes its files reports no failure, also after one that was refused.
TEST_F(CppTargets, SuccessfulGenerationLeavesNoStaleError) {
  Start(CppProcedural);
  Grammar("x = 'a'");
  Analyse();
  eng->store.ResultBaseName = Padded("../x", FileNameLength);
  eng->codegen.TamberlixCode(CppProcedural);
  EXPECT_NE(eng->out.LastError, "");
  eng->store.ResultBaseName = Padded("x", FileNameLength);
  eng->codegen.TamberlixCode(CppProcedural);
  EXPECT_TRUE(Exists("x.cxx"));
  EXPECT_EQ(eng->out.LastError, "");
}

// A cycle of tail calls writes each member's body once, in the cycle's one procedure, and each
// member's own procedure only enters it: the parser grows with the cycle, not with its square.
// Every target, not only C++: Fortran 77 jumps to the member's block.
TEST_F(CppTargets, ALargeCycleOfTailCallsGrowsInProportion) {
  const auto cycle = [](int members) {
    std::string grammar = "S = <A1>\n";
    for (int i = 1; i <= members; ++i)
      grammar += "A" + std::to_string(i) + " = 'a' <A" + std::to_string(i % members + 1) + "> | 'z'\n";
    return grammar;
  };
  for (int32_t language : {CppClass, CppProcedural, Fortran90, Fortran77, Java, Pascal, VisualBasic}) {
    SCOPED_TRACE(language);
    std::map<int, double> bytes;
    for (int members : {20, 40, 400}) {
      Start(language);
      Grammar(cycle(members));
      Generate(language);
      for (auto& file : eng->codegen.WrittenFiles) bytes[members] += double(ReadFile(file).size());
    }
    ASSERT_GT(bytes[20], 0);
    EXPECT_LT(bytes[40], 3 * bytes[20]) << bytes[20] << " bytes for 20 members, " << bytes[40] << " for 40";
    // What a member adds stays the same from 20 members to 400; with the square it would grow
    // sevenfold.
    const double near = (bytes[40] - bytes[20]) / 20, far = (bytes[400] - bytes[40]) / 360;
    EXPECT_LT(far, 1.3 * near) << near << " bytes a member from 20 to 40, " << far << " from 40 to 400";
  }
}

// The brace that opens a procedure names its nonterminal in a comment: comment signs in the
// name stay as they are, a control code is spelt, and a name past the line's width goes on in
// a comment line of its own.
TEST_F(CppTargets, ProcedureBraceNamesItsNonterminal) {
  const std::string wide(1100, 'W');
  struct Case {
    std::string name;
    TextLines lines;
  } cases[] = {
      {"L//c*/", {"{\t// Procedure <L//c*/>"}},
      {"N\x01t", {"{\t// Procedure <N''1''t>"}},
      {wide, {"{\t// Procedure <" + wide.substr(0, 984), "//" + wide.substr(984) + ">"}},
  };
  for (auto& c : cases) {
    Start(CppProcedural);
    Grammar("S = 'a' <" + c.name + ">\n" + c.name + " = 'b'");
    Generate(CppProcedural);
    TextLines lines = Lines(ReadFile("s.cxx"));
    auto at = std::find(lines.begin(), lines.end(), c.lines.front());
    ASSERT_NE(at, lines.end()) << c.lines.front();
    EXPECT_EQ(TextLines(at, at + std::min(c.lines.size(), size_t(lines.end() - at))), c.lines);
  }
}

// The comment after a call names the nonterminal: a control code is spelt, and a name past
// the line's width goes on in a comment line of its own.
TEST_F(CppTargets, CallCommentNamesTheNonterminal) {
  const std::string wide(1100, 'W');
  const std::string call = "\t\tS2(nestingDepth + 1);\t\t\t\t\t// call <";
  struct Case {
    std::string name, written;
  } cases[] = {{"L//c*/", "L//c*/"}, {"N\x01t", "N''1''t"}, {wide, wide}};
  for (auto& c : cases) {
    Start(CppProcedural);
    Grammar("S = 'a' <" + c.name + ">\n" + c.name + " = 'b'");
    Generate(CppProcedural);
    TextLines lines = Lines(ReadFile("s.cxx"));
    auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(call); });
    ASSERT_NE(at, lines.end()) << c.written;
    std::string comment = at->substr(call.size());
    if (c.name == wide) {
      // The rest of the name stands in the next line's comment.
      ASSERT_NE(at + 1, lines.end());
      EXPECT_LT(comment.size(), wide.size());
      ASSERT_TRUE(at[1].starts_with("//")) << at[1];
      comment += at[1].substr(2);
    }
    EXPECT_EQ(comment, c.written + ">");
  }
}

// L and M call each other last, and M's jump back to L may follow a pass that read nothing (B
// derives the empty text): the jump counts the jumps at one position and, when they went round
// the cycle, reports the nesting error instead of looping for ever.
TEST_F(CppTargets, JumpAfterAnEmptyPassChecksItsProgress) {
  Start(CppProcedural);
  Grammar("S = <L>\nL = <B> <M>\nM = ',' <L> | ~\nB = 'b' | ~");
  Generate(CppProcedural);
  EXPECT_EQ(Block("s.cxx", "\t\tif (indSrc != jumpAt)", "\t\tcontinue;"),
            (TextLines{"\t\tif (indSrc != jumpAt)", "\t\t{", "\t\t\tjumpAt = indSrc;", "\t\t\tidle = 0;", "\t\t}",
                       "\t\telse if (++idle >= 2)\t// jumps that read nothing went round the cycle", "\t\t{",
                       "\t\t\tbad = SErrh(4, \"<L>\", \"\");", "\t\t\treturn;", "\t\t}", "\t\tstate = 2;\t\t\t\t\t// jump to <M>",
                       "\t\tcontinue;"}));
}

// A jump to a member of a cycle names it in a comment and goes on with the next pass; a
// control code in the name is spelt.
TEST_F(CppTargets, JumpCommentNamesTheMember) {
  struct Case {
    std::string name, written;
  } cases[] = {{"M", "M"}, {"N\x01t", "N''1''t"}};
  for (auto& c : cases) {
    Start(CppProcedural);
    Grammar("S = <L>\nL = 'a' <" + c.name + "> | ~\n" + c.name + " = 'b' <L>");
    Generate(CppProcedural);
    const std::string text = ReadFile("s.cxx");
    EXPECT_NE(text.find("\n\t\tstate = 2;\t\t\t\t\t// jump to <" + c.written + ">\n\t\tcontinue;\n"), std::string::npos)
        << text;
  }
}

// A terminal's comment and test are kept by the terminal, apart for its first mention in an
// alternative (no test) and a later one: terminals that share their first character keep
// their own names, and a comment past the narrowest width is still written whole.
TEST_F(CppTargets, TerminalLinesAtEachMention) {
  const std::string wide(80, 'y');
  const auto test = [](int code, const std::string& shown) {
    return "\t\tif(ll1 != " + std::to_string(code) + ")\n\t\t{\n\t\t\tbad = SErrh(2, \" \", \"" + shown +
           "\");\n\t\t\treturn;\n\t\t}\n\t\tnext();\n";
  };
  struct Case {
    std::string grammar, lines;
  } cases[] = {
      {"S = \"ab\" 'x' \"ac\" \"ab\" | \"ac\" \"ab\"",
       "//  ab\n\t\tnext();\n//  x\n" + test(120, "x") + "//  ac\n" + test(97, "a") + "//  ab\n" + test(97, "a")},
      {"S = \"ab\" 'x' \"ac\" \"ab\" | \"ac\" \"ab\"", "//  ac\n\t\tnext();\n//  ab\n" + test(97, "a")},
      {"S = \"" + wide + "\" \"" + wide + "\" | 'x' 'q' \"" + wide + "\"",
       "//  " + wide + "\n\t\tnext();\n//  " + wide + "\n" + test(121, "y")},
      {"S = \"" + wide + "\" \"" + wide + "\" | 'x' 'q' \"" + wide + "\"", "//  x\n\t\tnext();\n//  q\n" + test(113, "q") + "//  " + wide + "\n" + test(121, "y")},
  };
  for (auto& c : cases) {
    Start(CppProcedural);
    Grammar(c.grammar);
    Generate(CppProcedural);
    const std::string text = ReadFile("s.cxx");
    EXPECT_NE(text.find("\n" + c.lines), std::string::npos) << c.lines << "\n" << text;
  }
}

}  // namespace
}  // namespace mv::testing
