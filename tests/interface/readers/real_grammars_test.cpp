// Grammars of real languages, each written in all four notations as a user would write it,
// read into the engine: every text reads, and every notation's grammar derives the same
// sentences with the same actions in the same places.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "engine_builder.h"
#include "fakes.h"
#include "morvantelisk.h"
#include "readers.h"
#include "support/work_folder.h"

namespace {

constexpr int T = readers::Typical, W = readers::W3C, M = readers::MSDN, S = readers::MSDNWithSemicolon;

// One language: up to four texts of it, one per notation, and sentences that the first text's
// grammar must and must not derive within longest terminals.
struct Language {
    const char* name;
    std::size_t longest; // sentences are compared up to this many terminals
    std::vector<std::pair<int, std::string>> texts; // LF line ends
    std::vector<std::string> sentences, nonSentences; // actions as "`name`"
};

// The action definitions behind every notation's calculator: they read alike in all four.
const std::string kCalcActions = "`add` ::= Acc = Acc + 1\n"
                                 "`sub` ::= Acc = Acc - 1\n"
                                 "`mul` ::= Acc = Acc * 2\n"
                                 "`div` ::= Acc = Acc / 2\n"
                                 "`neg` ::= Acc = -Acc\n";

// Digits are only 0-1 and names only a-b or x | y, which keeps the sentences within longest few
// enough to list. Expected sentences are written without blanks, with terminals run together and
// actions in place, as Sentences spells them.
const Language kLanguages[] = {
    {"sums and products with precedence, actions and options",
     5,
     {{T, "! precedence by levels\n"
          "$title ::= Calculator\n"
          "$declare ::= Dim Acc As Long\n"
          "<Expr> ::= <Term> { + <Term> `add` | - <Term> `sub` }*\n"
          "<Term> ::= <Factor> { * <Factor> `mul` | / <Factor> `div` }*\n"
          "<Factor> ::= <Number> | '(' <Expr> ')' | - <Factor> `neg`\n"
          "<Number> ::= <Digit> { <Digit> }*\n"
          "<Digit> ::= 0-1\n" +
              kCalcActions},
      {W, "/* precedence by levels */\n"
          "$TITLE ::= Calculator\n"
          "$declare -> Dim Acc As Long\n"
          "[1] Expr ::= Term ( '+' Term `add` | '-' Term `sub` )*\n"
          "[2] Term ::= Factor ( '*' Factor `mul` | '/' Factor `div` )*\n"
          "[3] Factor ::= Number | '(' Expr ')'\n"
          "    | '-' Factor `neg`\n"
          "[4] Number ::= Digit+\n"
          "[5] Digit ::= [0-1]\n" +
              kCalcActions},
      {M, "' precedence by levels\n"
          "$title ::= Calculator\n"
          "$declare ::= Dim Acc As Long\n"
          "1. <Expr> ::= <Term> [ + <Term> `add` | - <Term> `sub` ]...\n"
          "2. <Term> ::= <Factor> [ * <Factor> `mul` | / <Factor> `div` ]...\n"
          "3. <Factor> ::= <Number> | '(' <Expr> ')'\n"
          "| - <Factor> `neg`\n"
          "<Number> ::= <Digit>...\n"
          "<Digit> ::= 0-1\n" +
              kCalcActions},
      {S, "// precedence by levels\n"
          "$title ::= Calculator\n"
          "$declare ::= Dim Acc As Long\n"
          "<Expr> ::= <Term>\n"
          "    [ + <Term> `add`\n"
          "    | - <Term> `sub` ]... ;\n"
          "<Term> ::= <Factor> [ * <Factor> `mul` | / <Factor> `div` ]... ;\n"
          "<Factor> ::=\n"
          "      <Number>\n"
          "    | '(' <Expr> ')'\n"
          "    | - <Factor> `neg` ;\n"
          "<Number> ::= <Digit>... ;\n"
          "<Digit> ::= 0-1 ;\n" +
              kCalcActions}},
     {"1+0`add`", "1-1*0`mul``sub`", "(10)", "--1`neg``neg`", "1/0`div`-1`sub`"},
     {"1+0", "1+", "(1", "+1`add`"}},
    {"a small Pascal-like language",
     24,
     {{T, "<Program> ::= 'program' <Id> ; <Block> .\n"
          "<Block> ::= [ 'var' <Decls> ] 'begin' <Stmts> 'end'\n"
          "<Decls> ::= <Id> : <Type> ; [ <Decls> ]\n"
          "<Type> ::= 'int' | 'bool'\n"
          "<Stmts> ::= <Stmt> [ ; <Stmts> ]\n"
          "<Stmt> ::= <Id> ':=' <Expr> `assign` | 'if' <Expr> 'then' <Stmt> [ 'else' <Stmt> ]\n"
          "| 'while' <Expr> 'do' <Stmt> | 'begin' <Stmts> 'end' |\n"
          "<Expr> ::= <Simple> [ <Rel> <Simple> ]\n"
          "<Rel> ::= = | '<' | '<=' | >\n"
          "<Simple> ::= <Id> | <Num> | '(' <Expr> ')'\n"
          "<Id> ::= a-b\n"
          "<Num> ::= 0-1\n"
          "`assign` ::= Emit \"store\"\n"},
      {W, "Program ::= 'program' Id ';' Block '.'\n"
          "Block ::= ( 'var' Decls )? 'begin' Stmts 'end'\n"
          "Decls ::= Id ':' Type ';' ( Decls )?\n"
          "Type ::= 'int' | 'bool'\n"
          "Stmts ::= Stmt ( ';' Stmts )?\n"
          "Stmt ::= Id ':=' Expr `assign` | 'if' Expr 'then' Stmt ( 'else' Stmt )?\n"
          "| 'while' Expr 'do' Stmt | 'begin' Stmts 'end' |\n"
          "Expr ::= Simple ( Rel Simple )?\n"
          "Rel ::= '=' | '<' | \"<=\" | '>'\n"
          "Simple ::= Id | Num | '(' Expr ')'\n"
          "Id ::= [a-b]\n"
          "Num ::= [#x30-#x31]\n"
          "`assign` ::= Emit \"store\"\n"},
      {M, "' lists as repetitions\n"
          "<Program> ::= 'program' <Id> ; <Block> '.'\n"
          "<Block> ::= [ 'var' <Decl>... ] 'begin' <Stmt> [ ; <Stmt> ]... 'end'\n"
          "<Decl> ::= <Id> : { 'int' | 'bool' } ;\n"
          "<Stmt> -> <Id> ':=' <Expr> `assign`\n"
          "| 'if' <Expr> 'then' <Stmt> [ 'else' <Stmt> ]\n"
          "| 'while' <Expr> 'do' <Stmt>\n"
          "| 'begin' <Stmt> [ ; <Stmt> ]... 'end'\n"
          "|\n"
          "<Expr> ::= { <Id> | <Num> | '(' <Expr> ')' } [ { = | '<' | '<=' | > } <Simple> ]\n"
          "<Simple> ::= <Id> | <Num> | '(' <Expr> ')'\n"
          "<Id> ::= ''97''-''98''\n"
          "<Num> ::= ''48''-''49''\n"
          "`assign` ::= Emit \"store\"\n"},
      {S, "<Program> ::= 'program' <Id> ';' <Block> '.' ;\n"
          "<Block> ::= [ 'var' <Decls> ] 'begin' <Stmts> 'end' ;\n"
          "<Decls> ::= <Id> : <Type> ';' [ <Decls> ] ;\n"
          "<Type> ::= 'int' | 'bool' ;\n"
          "<Stmts> ::= <Stmt> [ ';' <Stmts> ] ;\n"
          "<Stmt> ::= <Id> ':=' <Expr> `assign`\n"
          "  | 'if' <Expr> 'then' <Stmt> [ 'else' <Stmt> ]\n"
          "  | 'while' <Expr> 'do' <Stmt>\n"
          "  | 'begin' <Stmts> 'end'\n"
          "  | ;\n"
          "<Expr> ::= <Simple> [ <Rel> <Simple> ] ;\n"
          "<Rel> ::= = | '<' | '<=' | > ;\n"
          "<Simple> ::= <Id> | <Num> | '(' <Expr> ')' ;\n"
          "<Id> ::= a-b ;\n"
          "<Num> ::= \"\"30\"\"-\"\"31\"\" ;\n"
          "`assign` ::= Emit \"store\"\n"}},
     {"programa;beginend.", "programa;begin;end.", "programa;beginb:=1`assign`end.",
      "programa;beginb:=(1)`assign`end."},
     {"programa;begin.", "programa;varbeginend.", "programa;beginb:=1end."}},
    {"an SQL-like select",
     21,
     {{T, "<Query> ::= 'select' <Columns> 'from' <Name> [ 'where' <Cond> ]\n"
          "<Columns> ::= * | <Name> { , <Name> }*\n"
          "<Cond> ::= <Name> = <Value> { 'and' <Name> = <Value> }*\n"
          "<Value> ::= <Name> | ''39'' { ''^''' }* ''39''\n"
          "<Name> ::= x | y\n"},
      {W, "Query ::= 'select' Columns 'from' Name ( 'where' Cond )?\n"
          "Columns ::= '*' | Name ( ',' Name )*\n"
          "Cond ::= Name '=' Value ( 'and' Name '=' Value )*\n"
          "Value ::= Name | \"'\" [^']* \"'\"\n"
          "Name ::= 'x' | 'y'\n"},
      {M, "<Query> ::= 'select' <Columns> 'from' <Name> [ 'where' <Cond> ]\n"
          "<Columns> ::= * | <Name> [ , <Name> ]...\n"
          "<Cond> ::= <Name> = <Value> [ 'and' <Name> = <Value> ]...\n"
          "<Value> ::= <Name> | \"'\" [ ''^#d39'' ]... \"'\"\n"
          "<Name> ::= x | y\n"},
      {S, "<Query> ::= 'select' <Columns>\n"
          "    'from' <Name>\n"
          "    [ 'where' <Cond> ] ;\n"
          "<Columns> ::= * | <Name> [ , <Name> ]... ;\n"
          "<Cond> ::= <Name> = <Value> [ 'and' <Name> = <Value> ]... ;\n"
          "<Value> ::= <Name> | \"'\" [ ''^#d39'' ]... \"'\" ;\n"
          "<Name> ::= x | y ;\n"}},
     {"select*fromx", "selectx,yfromy", "select*fromxwherey=x", "select*fromxwherey=''"},
     {"selectfromx", "select*fromxwhere", "select*fromxwherey=x'"}},
};

// The rules of a grammar read from a text without groups: alternatives of elements, each a
// terminal code, a nonterminal or an action.
struct Element {
    enum Kind { Terminal, Nonterminal, Action } kind;
    std::string text; // the code as one byte, the name, or "`name`"
};
using Rules = std::map<std::string, std::vector<std::vector<Element>>>;

// The rules that a reading gave its builder: the grammar printed by the engine is read back.
Rules RulesOf(const std::string& trace)
{
    Rules rules;
    std::istringstream calls(trace);
    std::string call, name, head;
    // Points at the alternative being filled. It stays null until the first BKSNL, so elements
    // before any alternative are dropped.
    std::vector<Element>* alternative = nullptr;
    bool inDefinition = false;
    // Reads the trace token by token. Each BKSSYM(n) adds byte n to the current name, BKSNAI
    // starts a new name, BKSNLI makes the name the rule head, and BKSNL opens a new alternative
    // under that head; element calls take the name spelt last.
    while (calls >> call) {
        if (call.rfind("BKSSYM(", 0) == 0) {
            name += static_cast<char>(std::stoi(call.substr(7)));
        } else if (call == "BKSNAI") {
            name.clear();
        } else if (call == "BKSNLI") {
            head = name;
        } else if (call == "BKSNL") {
            alternative = &rules[head].emplace_back();
        } else if (call == "BKSNTM" || call == "BKSTRM" || call == "BKSACR") {
            // Calls between BKSACL and BKSSTM belong to the body of an action definition, not to a
            // rule, and are skipped.
            if (inDefinition || !alternative) continue;
            const Element::Kind kind = call == "BKSNTM"   ? Element::Nonterminal
                                       : call == "BKSTRM" ? Element::Terminal
                                                          : Element::Action;
            // Actions keep their backquotes, so "add" becomes "`add`" as in the Language
            // sentences.
            alternative->push_back({kind, kind == Element::Action ? "`" + name + "`" : name});
        } else if (call == "BKSACL") {
            inDefinition = true;
        } else if (call == "BKSSTM") {
            inDefinition = false;
        }
    }
    return rules;
}

// The fewest terminals each nonterminal derives, and the fewest that stand around it in any
// sentence of `start`: what a nonterminal derives is only needed up to what the rest leaves.
std::map<std::string, std::size_t> Budgets(const Rules& rules, const std::string& start, std::size_t longest)
{
    // Stands for "no finite count yet". It is a quarter of the largest size_t, so adding a few
    // counts to it cannot wrap before std::min brings the sum back to none.
    constexpr std::size_t none = std::size_t(-1) / 4;
    std::map<std::string, std::size_t> fewest, around;
    // A terminal counts 1 and an action 0. A nonterminal counts its fewest so far, or none while
    // no alternative of it is known to finish.
    const auto least = [&](const Element& e) {
        if (e.kind != Element::Nonterminal) return std::size_t(e.kind == Element::Terminal);
        const auto it = fewest.find(e.text);
        return it == fewest.end() ? none : it->second;
    };
    // Repeats until a pass lowers nothing; counts only fall and stay at or above 0, so the loop
    // stops. With X ::= a X | b, the first pass gives X 1 from b; on the next pass a X gives 2,
    // which is not less, so nothing changes.
    for (bool less = true; less;) {
        less = false;
        for (const auto& [head, alternatives] : rules)
            for (const auto& alternative : alternatives) {
                std::size_t n = 0;
                for (const Element& e : alternative) n = std::min(none, n + least(e));
                if (n < none && (!fewest.count(head) || n < fewest[head])) fewest[head] = n, less = true;
            }
    }
    // around holds the fewest terminals that must stand beside a nonterminal in any sentence of
    // start; start itself has none beside it.
    around[start] = 0;
    for (bool less = true; less;) {
        less = false;
        for (const auto& [head, alternatives] : rules) {
            if (!around.count(head)) continue;
            for (const auto& alternative : alternatives) {
                std::size_t all = around[head];
                // all is the fewest terminals of a whole sentence through this alternative, and
                // taking e's own share away leaves what stands around e. Example: around[Expr] 0
                // and Expr ::= Term + Term with fewest Term 1 give all 3 and around[Term] 2.
                for (const Element& e : alternative) all = std::min(none, all + least(e));
                for (const Element& e : alternative) {
                    // An alternative with an element that derives nothing finite bounds nothing.
                    if (e.kind != Element::Nonterminal || all >= none) continue;
                    const std::size_t n = all - least(e);
                    if (!around.count(e.text) || n < around[e.text]) around[e.text] = n, less = true;
                }
            }
        }
    }
    std::map<std::string, std::size_t> budgets;
    // A nonterminal gets longest less what surrounds it; one whose surroundings already exceed
    // longest gets no budget and is never expanded. In the example above with longest 5, Term gets
    // 3.
    for (const auto& [name, n] : around)
        if (n <= longest) budgets[name] = longest - n;
    return budgets;
}

// Every sentence of `start` of at most `longest` terminals, actions written in place.
std::set<std::string> Sentences(const Rules& rules, const std::string& start, std::size_t longest)
{
    // A sentence with its actions: the terminals alone decide the length.
    struct Text {
        std::string shown;
        std::size_t terminals = 0;
        // Ordered by the shown text alone, so each spelling is kept once in a set.
        bool operator<(const Text& o) const { return shown < o.shown; }
    };
    const std::map<std::string, std::size_t> budgets = Budgets(rules, start, longest);
    // The sentences found so far for each nonterminal, each within that nonterminal's budget,
    // grown pass by pass until a pass adds nothing.
    std::map<std::string, std::set<Text>> derived;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [head, budget] : budgets) {
            // A name with a budget but no rules of its own derives nothing.
            if (!rules.count(head)) continue;
            for (const auto& alternative : rules.at(head)) {
                // Starts with one empty prefix, so an alternative with no elements derives the
                // empty sentence.
                std::set<Text> partial{{}};
                for (const Element& e : alternative) {
                    std::set<Text> next;
                    for (const Text& p : partial) {
                        if (e.kind != Element::Nonterminal) {
                            const std::size_t n = p.terminals + (e.kind == Element::Terminal);
                            // An action adds its name and no terminal, so it never uses up budget.
                            if (n <= budget) next.insert({p.shown + e.text, n});
                            continue;
                        }
                        // operator[] gives an empty set for a nonterminal with no derivations yet,
                        // or with no budget, so prefixes through it are dropped in this pass.
                        for (const Text& d : derived[e.text])
                            if (p.terminals + d.terminals <= budget)
                                next.insert({p.shown + d.shown, p.terminals + d.terminals});
                    }
                    partial = std::move(next);
                }
                // grew is set when any alternative adds a sentence not yet derived for its head.
                for (const Text& t : partial) grew |= derived[head].insert(t).second;
            }
        }
    }
    std::set<std::string> sentences;
    // Only start's sentences are returned, with their actions shown in place.
    for (const Text& t : derived[start]) sentences.insert(t.shown);
    return sentences;
}

class RealGrammars : public ::testing::TestWithParam<Language> {
protected:
    // Called at the start of each SentencesOf, so each notation's text goes into a fresh run
    // rooted at the work folder.
    void Restart()
    {
        const std::int32_t language = 0;
        const std::int16_t on = -1, off = 0;
        const std::string f = work_.Path().string();
        BnfParserInit(&language, f.data(), static_cast<std::int32_t>(f.size()), &on, &off, &off);
    }

    // The sentences of a text read in a notation into a fresh run, from its grammar as the
    // engine prints it.
    std::set<std::string> SentencesOf(int notation, const std::string& text, std::size_t longest)
    {
        Restart();
        std::string error;
        // The text is read with its LF line ends made CR LF and engine_ as the builder; a status
        // other than Read fails the case, but the steps below still run.
        EXPECT_EQ(readers::ParseGrammarByNotation(notation, readers::ToCrLf(text), error, {&engine_}),
                  readers::ReadStatus::Read)
            << "notation " << notation << ": " << error;
        char buffer[80];
        // The grammar's name comes padded with blanks to the 80 bytes of the buffer; the trailing
        // blanks are cut to give the name used both for the printed file and as start.
        GetGrammarName(buffer, sizeof buffer);
        std::string start(buffer, sizeof buffer);
        start.erase(start.find_last_not_of(' ') + 1);
        std::int32_t head = 0, tail = 0, deadHead = 0, deadTail = 0;
        // Alive receives the four counters by pointer, then FileGrammar takes head and tail; the
        // test opens the name plus ".g" in the work folder as the printed grammar.
        Alive(&deadHead, &deadTail, &head, &tail);
        FileGrammar(&head, &tail, "", 0, ".g", 2);
        std::ifstream in(work_.Path() / (start + ".g"), std::ios::binary);
        std::stringstream printed;
        printed << in.rdbuf();
        printed_ = readers::ToCrLf(printed.str());
        readers::RecordingBuilder recorded;
        // The printed grammar is read back with the Typical reader into a RecordingBuilder, so
        // every notation is compared through the same printed form rather than through its own
        // text.
        EXPECT_EQ(readers::ParseGrammarByNotation(T, printed_, error, {&recorded}), readers::ReadStatus::Read)
            << error << "\n"
            << printed_;
        return Sentences(RulesOf(recorded.trace), start, longest);
    }

    std::string printed_; // the grammar the engine printed last, CR LF line ends

    // Used by every SentencesOf call of one test, and Restart comes before each use.
    readers::EngineBuilder engine_;
    test_support::WorkFolder work_{"real-grammars"};
};

void PrintTo(const Language& l, std::ostream* os) { *os << l.name; }

TEST_P(RealGrammars, EveryNotationGivesTheSameSentencesAndActions)
{
    const Language& l = GetParam();
    std::set<std::string> first;
    for (const auto& [notation, text] : l.texts) {
        SCOPED_TRACE("notation " + std::to_string(notation));
        const std::set<std::string> sentences = SentencesOf(notation, text, l.longest);
        // The first notation's sentences become the reference and are checked against the listed
        // sentences and non-sentences; every later notation must give exactly the same set.
        if (first.empty()) {
            first = sentences;
            for (const std::string& s : l.sentences) EXPECT_TRUE(sentences.count(s)) << s;
            for (const std::string& s : l.nonSentences) EXPECT_FALSE(sentences.count(s)) << s;
        } else {
            EXPECT_EQ(sentences, first);
        }
    }
    // More than 10 sentences, so the notations do not agree merely on a near-empty set.
    EXPECT_GT(first.size(), 10u);
}

// A printed grammar is shown as a result document and may be opened as a grammar: both
// colourings give each token the same font. The document's colouring stops at the option lines,
// which it does not read.
TEST_P(RealGrammars, APrintedGrammarIsColouredAsTheTypicalReaderColoursIt)
{
    for (const auto& [notation, text] : GetParam().texts) {
        SCOPED_TRACE("notation " + std::to_string(notation));
        // Read with longest 0 only to leave the printed grammar in printed_; the sentences are not
        // used.
        SentencesOf(notation, text, 0);
        const readers::FontSet fonts = readers_test::DistinctFonts();
        readers_test::FakeRichText rich(printed_.size());
        readers::TextStyler styler(fonts, &rich);
        std::string documentError, readerError;
        // The printed grammar is coloured twice, once as a result document and once by the Typical
        // reader, each into its own map with one letter per character.
        readers::BNFSetDocFonts2(printed_, documentError, styler);
        const std::string document = rich.Map(fonts);
        const std::string reader = readers_test::StyleMap(T, printed_, &readerError);
        EXPECT_EQ(readerError, "");
        // The first option line, if any; the document colouring reports an error exactly when
        // there is one.
        const std::size_t options = printed_.find("\r\n$");
        EXPECT_EQ(documentError.empty(), options == std::string::npos) << documentError;
        std::size_t same = 0;
        for (std::size_t i = 0; i < printed_.size(); ++i) {
            // Characters that either map marks with "." are not compared; every other one must
            // have the same letter in both.
            if (document[i] == '.' || reader[i] == '.') continue;
            ASSERT_EQ(document[i], reader[i]) << "at " << i << " of\n" << printed_;
            ++same;
        }
        // More than half of the text before the first option line, or of all the text when there
        // is none, must have been compared; std::min turns npos into the text's size.
        EXPECT_GT(same, std::min(options, printed_.size()) / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RealGrammars, ::testing::ValuesIn(kLanguages));

} // namespace
