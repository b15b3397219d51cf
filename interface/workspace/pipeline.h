// The processing of a grammar that the main window's commands start: reading with syntax-error
// marking, removal of extraneous symbols, the analysis run with its result windows, and the
// parser code. The main window owns one; tests may install another.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class MainFrame;
class frmGrammar;
class frmDocument;
class RichText;
class Colouring;
class CycleWatch;
class Workspace;
struct EngineExports;

class Pipeline {
public:
    // The workspace must have a frame.
    explicit Pipeline(Workspace& ws);
    virtual ~Pipeline() = default;

    // The values kept per grammar; reset when a grammar window is added.
    virtual void ResetForNewGrammar();
    virtual void Parse(std::int32_t language);
    virtual void ParseAndReport();
    virtual void GetNewParser(std::int32_t language);
    virtual void RemoveExtraneousSymbols();
    virtual void LeftFactoringStep();
    virtual void RecursionLoopsStep();
    virtual void LeftRecursionStep();
    virtual void BuildDerivationTree();
    virtual void TryToTransformToLL1(bool& failed);
    virtual void ParseGrammarForFonts();
    // Colours the failing line of a reading in the error font and reads the rest again, line
    // after line, as long as each pass gets further into the text.
    virtual void MarkSyntaxErrors(RichText& text, const std::string& source, const std::string& errorText);

    // First step of a run: the grammar read afresh and cleaned; the reachable list comes back
    // in head and tail. A failure is left in ParseErrorText.
    void RemoveExtraneousRules(std::int32_t language, std::int32_t& head, std::int32_t& tail);
    // A result file of the active grammar as a new document; nullptr (and a log line) when the
    // file is not there.
    frmDocument* LoadResultDocument(const QString& title, const QString& extension);
    void ParserCodeStep(std::int32_t language);

    std::string ParseErrorText;
    // Why the last reading may not name or write any file (a work folder that cannot be
    // entered, a grammar name that would reach out of it); empty when the run may go on.
    std::string RunRefusal;
    // The relation matrices of the last run did not fit; ParseErrorText says so.
    bool MatrixFailed = false;
    // How the last transformation to LL(1) ended, and the report of it for the grammar's name.
    enum class TransformOutcome { LL1, Stopped, NoTransformation, Unreadable, MatrixFailure, Failure };
    TransformOutcome LastTransform = TransformOutcome::LL1;
    QString TransformReport(const QString& name, bool failed) const;
    bool ShowExtraneousLists = true;
    std::int32_t GrammarFirst = 0, GrammarLast = 0;
    // The symbol names of the last run: 1-based, TerminalNames ending in "end marker".
    std::vector<QString> NonterminalNames, TerminalNames;

    // One log line: the time of day, the text and a line break.
    void Log(const QString& text);

    // One command of the user's, which may read the grammar more than once (the tree learns
    // the name first; a Tools step reads its result again): a grammar name that fails the
    // check is said once in it, a different one again.
    class OneCommand {
    public:
        explicit OneCommand(Pipeline& p) : p_(p), outer_(!p.inCommand_)
        {
            if (!outer_) return;
            p_.inCommand_ = true;
            p_.nameFaultSaid_.reset();
        }
        ~OneCommand()
        {
            if (outer_) p_.inCommand_ = false;
        }
        OneCommand(const OneCommand&) = delete;
        OneCommand& operator=(const OneCommand&) = delete;

    private:
        Pipeline& p_;
        const bool outer_;
    };

protected:
    Workspace& ws_;
    MainFrame& main_;

private:
    void status(const QString& text);
    void letRun();
    // The engine's report of the latest result file; false (and a log line) on a failure.
    bool engineWrote(const EngineExports& e);
    void readGrammar(frmGrammar& g, bool engineRun, std::int32_t language);
    // A reading's steps, in their order.
    void openProcessLog();
    void announceReading(frmGrammar& g);
    const EngineExports* startReadingRun(frmGrammar& g, std::int32_t language);
    void readText(frmGrammar& g, const EngineExports* e, bool engineRun);
    void takeGrammarName(frmGrammar& g, const EngineExports& e);
    // GetNewParser's steps once it may run.
    void analysisRun(frmGrammar* g, const EngineExports* e, std::int32_t language);
    // The analysis run's steps, in their order.
    void startAnalysis(frmGrammar& g);
    void analysisFailed();
    void nullableStep(const EngineExports& e);
    void nonterminalListStep(const EngineExports& e, std::int32_t first, std::int32_t last);
    void markingStep(const EngineExports& e, std::int32_t& N, std::int32_t& T);
    void symbolNamesStep(frmGrammar& g, const EngineExports& e, std::int32_t N, std::int32_t T);
    // False when the relation matrices do not fit; ParseErrorText says so.
    bool matricesStep(const EngineExports& e, std::int32_t N, std::int32_t T);
    void selectStep(const EngineExports& e);
    void resultStep(std::int32_t language);
    void removeExtraneous(bool tools, std::int32_t& head, std::int32_t& tail);
    // The cleaning's steps, in their order, over one grammar and engine; `listed` turns true
    // once a removed list was shown.
    struct Cleaning {
        frmGrammar& g;
        const EngineExports& e;
        const bool tools;
        bool listed = false;
    };
    bool readingSucceeded();
    // ParseErrorText into the log and the grammar window, its error marked.
    void reportSyntaxError();
    void identicalRulesStep(Cleaning& c);
    bool deadNonterminalsStep(Cleaning& c);
    void unreachableNonterminalsStep(Cleaning& c, std::int32_t& head, std::int32_t& tail);
    void removeNonterminals(Cleaning& c, std::int32_t h, std::int32_t t, const QString& docTitle, const char* fileTitle,
                            const QString& ext, const QString& what);
    void cleanedGrammarToEditor(Cleaning& c, std::int32_t head, std::int32_t tail);
    void cleanedGrammarDocument(Cleaning& c, std::int32_t head, std::int32_t tail);
    void showMatrixGrid(bool& firstGrid);
    void gridStep(const std::string& matrix, int N, int T, int cols, int terminalTitles, int rows, const QString& title,
                  std::int32_t colour, bool& firstGrid);
    // One link of the chain of transformations towards LL(1): 0 left factoring, 1 recursion
    // loops, 2 immediate left recursion.
    void transformLink(int link, std::int32_t& first, std::int32_t& last);
    void preparatoryTransformations(std::int32_t& first, std::int32_t& last);
    void toolsStep(int links);
    // The grammar the run printed under this extension becomes the window's text; the file is
    // deleted. False when it could not be read.
    bool loadPrintedGrammar(frmGrammar& g, const QString& extension);
    // Tells the user that a Tools command left the text as it was: its grammar was not printed
    // or not read back.
    void printedGrammarMissing();
    // The parser code's steps, in their order.
    std::string generateParser(const EngineExports& e, std::int32_t language);
    QString generationLogHead(frmGrammar& g, const QString& title);
    void parserMissing(const QString& head, const std::string& parserFile, const std::string& failure);
    void parserKept(frmGrammar& g, const std::string& parserFile, const QString& head);
    void showParserCode(frmGrammar& g, std::int32_t language, const QString& grammarName, const std::string& parserFile,
                        std::string code);
    frmDocument* openCodeDocument(frmGrammar& g, const QString& grammarName, const QString& docTitle,
                                  const std::string& file, std::string text, bool asVB, bool asCpp);
    // The transformation to LL(1)'s steps, in their order.
    struct TransformRun;
    struct Cycle;
    void beginTransform(frmGrammar& g);
    void removeTransformHistory(TransformRun& t);
    void testRun(TransformRun& t);
    void acceptPrinted(TransformRun& t, bool typical);
    bool attemptWith(TransformRun& t, std::initializer_list<bool*> switches);
    bool preparatoryAttempts(TransformRun& t);
    void substitutionCycles(TransformRun& t);
    Cycle substitutionCycle(TransformRun& t, const EngineExports& e);
    void showCycles(TransformRun& t);
    bool cyclesGoOn(TransformRun& t, CycleWatch& watch, const Cycle& c);
    void finalAttempts(TransformRun& t, const CycleWatch& watch);
    bool stopTaken();
    void closeStop(TransformRun& t);
    void abandonTransform(TransformRun& t, TransformOutcome outcome);
    void finishTransform(TransformRun& t);
    bool transforming_ = false;
    bool inCommand_ = false;
    std::optional<std::string> nameFaultSaid_;
};
