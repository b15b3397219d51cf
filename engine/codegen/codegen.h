#pragma once
// Parser code generation: the entry that chooses the target and opens the generation log, the
// driver that names and opens the generated file, and one generator per target language.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace mv {

class Analysis;
class GrammarStore;
class Output;
class ParserWriter;
class RecordMemory;
struct Chain;
struct GeneratorArgs;
struct RunSettings;
struct WriterTables;

class CodeGen {
public:
  CodeGen(RecordMemory& mem, GrammarStore& store, Output& out, RunSettings& run, Analysis& an);
  ~CodeGen();

  // Whether the start symbol is on a list of dead nonterminals; if so, it is kept in
  // StartSymbolFault (with LastError) so that no parser is generated in this run.
  bool CheckDeadStart(int32_t start, const Chain& dead);
  // Why no parser may be generated in this run; empty while one may.
  std::string StartSymbolFault;

  // The export's work: target from the language code, generation log, driver.
  void TamberlixCode(int32_t languageCode);
  // Names and opens the generated file of the selected target and runs its generator.
  void WriteParserFiles(const GeneratorArgs& args);
  // Whether the class target may write its header `name`: the procedural parser includes a
  // header of the same name that the user writes, so an existing file that does not begin as
  // the generator's headers begin is kept, and the run refused (the reason in LastError).
  bool MayWriteClassHeader(const std::string& name);

  void FileParserVB(const GeneratorArgs& args);
  void FileParserCpp(const GeneratorArgs& args);
  void FileParserCppClass(const GeneratorArgs& args);
  void FileParserF90(const GeneratorArgs& args);
  void FileParserF77(const GeneratorArgs& args);
  void FileParserJava(const GeneratorArgs& args);
  void FileParserPascal(const GeneratorArgs& args);

  // Appends a nonterminal's name to the pending line spelled as an identifier.
  void NameToIdentifier(int32_t first, int32_t last);
  // The same spelling as a text.
  std::string IdentifierText(int32_t first, int32_t last) const;

  // A terminal index and the alternative (rule number) that claims it or clashes on it; a
  // plain pair of words, so that lists of them are copied and cleared as bytes.
  struct IndexRule {
    int32_t Index, Rule;
  };
  // Select sets of one nonterminal: the (terminal index, alternative) pairs of each index
  // claimed, in the order of their first claim, and the (terminal index, alternative) clashes,
  // both read in place until the next question; returns the LL(1) flag.
  bool SelectSets(int32_t nonterminal, const GeneratorArgs& args, std::span<const IndexRule>& claims,
                  std::span<const IndexRule>& conflicts);

  // While the writers walk the grammar (between these two calls) each nonterminal's select
  // sets are found once, and the clash records are put in place once, at the end, as the
  // questions in their order would have left them.
  void BeginSelectQuestions();
  void EndSelectQuestions();
  // Off, every question finds its answer and puts its clash records in place itself (tests
  // hold the two ways against each other).
  bool SelectSetsOnce = true;

  // The matrices and counts of the analysed grammar, as the generators take them.
  GeneratorArgs CurrentArgs();

  // A line on the generation log (when it is open).
  void LogLine(const std::string& text);
  // Opens the generated-source file; after a failed open asks ReadReply, when a caller set
  // it, once for another name. False (and the failure logged) when no file could be opened.
  bool OpenSourceWithRetry(std::string name);
  // Puts the generated-source file in place and adds it to WrittenFiles; false (and the
  // failure logged, the old file kept) when it could not be written whole.
  bool CloseSource();
  // Closes the generated-source file and opens the next one in its place.
  bool SwitchSourceFile(const std::string& name);
  // Appends an alternative in the printed notation to the pending line.
  void PrintRuleInto(int32_t rule, int32_t nonterminal);

  // Largest end-marker code a generation of this run used (the code table grows with T); a
  // run start sets it back, so that no parser depends on the runs before it.
  static constexpr int32_t FirstEndMarkerCode = 4096;
  int32_t EndMarkerCode = FirstEndMarkerCode;
  // The date of the header lines; empty for today (tests fix it).
  std::string FixedDate;
  // Names of the files the last generation wrote, in order.
  std::vector<std::string> WrittenFiles;
  // Where another file name may come from after a failed open; none by default, the library
  // never reads the console.
  bool (*ReadReply)(std::string& reply) = nullptr;

private:
  // The select sets of one nonterminal as found: its claims, then its clashes, in one block.
  struct SelectAnswer {
    const IndexRule* Claims;
    size_t ClaimCount, ClashCount;
    bool LL1;
  };
  // Answers are kept in blocks that never move, so that no answer is copied again as more
  // come: a block is taken when the last one cannot hold the next answer whole.
  struct AnswerBlock {
    std::unique_ptr<IndexRule[]> Items;
    size_t Capacity = 0, Used = 0;
  };
  // Room for `count` pairs in the blocks; the first block is kept from run to run.
  IndexRule* AnswerRoom(size_t count);
  bool Answering = false;
  bool UseKeptClaims = false;  // the analysis's kept answers hold for this walk
  // By nonterminal record, the index of its answer plus one (0 for none yet).
  std::vector<uint32_t> AnswerOf;
  std::vector<SelectAnswer> Answers;
  std::vector<AnswerBlock> AnswerBlocks;
  size_t BlockInUse = 0;
  // The answer of each question, in the order asked.
  std::vector<uint32_t> Asked;
  // The writers' tables, kept from one generation to the next; emptied for each writer.
  std::unique_ptr<WriterTables> KeptWriterTables;
  WriterTables& EmptiedWriterTables();

  // The writers work on the same parts.
  friend class ParserWriter;
  // What it uses of the engine, by the engine's own names.
  struct Parts {
    RecordMemory& mem;
    GrammarStore& store;
    Output& out;
    RunSettings& run;
    Analysis& an;
  } Eng;
};

}  // namespace mv
