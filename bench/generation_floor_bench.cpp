// The floor of a C++ generation with the engine's output design: what a generation cannot do
// without, against one fwrite of the parser's bytes to a new file. The 1,000-nonterminal grammar
// of whole_run_bench is read, analysed and its C++ parser written; then its lines, read back from
// the file, go through the engine's output as a fitting statement puts each, into a new file
// opened, filled and closed as a generation does (checked equal to the parser); the same lines are
// copied into one buffer with memcpy and written with one fwrite; and one walk reads what every
// writer reads of the grammar. The engine is linked in, so that these reach the output and record
// memory that the exports drive; whole_run_bench times the generation through the library itself.
//   generation_floor_bench [nonterminals]
// The files go to the temporary folder, as whole_run_bench's do.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/grammar_walk.h"
#include "codegen/code_output.h"
#include "exports.h"
#include "whole_run_support.h"

namespace {

using namespace whole_run;

// A line of the generated parser as a writer puts it: its leading tabs and its code.
struct ParserLine {
  int tabs;
  std::string_view code;
};

// The lines of `parser`, each ended by a line end there.
std::vector<ParserLine> ParserLines(std::string_view parser) {
  std::vector<ParserLine> lines;
  for (size_t at = 0; at < parser.size();) {
    const size_t end = std::min(parser.find('\n', at), parser.size());
    const std::string_view line = parser.substr(at, end - at);
    int tabs = 0;
    while (tabs < 8 && size_t(tabs) < line.size() && line[size_t(tabs)] == '\t') ++tabs;
    lines.push_back({tabs, line.substr(size_t(tabs))});
    at = end + 1;
  }
  return lines;
}

// The lines through the engine's output, each as a writer's statement that fits its line puts
// it, into the new file `name` of the work folder, opened, filled and closed as a generation
// does its parser's. False when the file could not be written.
[[gnu::noinline]] bool PutParserLines(mv::Output& out, mv::CodeOutput& code, const std::string& name,
                                      const std::vector<ParserLine>& lines) {
  if (!out.MayWrite(name) || !out.SourceUnit.Open(name)) return false;
  for (const ParserLine& line : lines) code.PlainStatement(line.tabs, line.code);
  out.FlushOutputLine();
  return out.SourceUnit.Close();
}

// The median time of PutParserLines of `parser`'s lines in the engine of the exports, after a
// C++ generation; -1 when the file could not be written or does not hold exactly `parser`.
double OutputLayerMs(const std::filesystem::path& folder, const std::string& parser,
                     const std::vector<ParserLine>& lines, int runs) {
  mv::Engine& eng = mv::ProcessEngine();
  // As while a generation writes: no listing, and the C++ target's comment guard, which sees a
  // line only where it ends in a backslash (a stand-in that changes none takes the same path).
  const bool listing = eng.store.CollisionReportFlag;
  eng.store.CollisionReportFlag = false;
  eng.out.SourceLineFix = [](std::string_view, std::string&) { return false; };
  eng.out.SourceLineFixLast = '\\';
  mv::CodeOutput code(eng.out, mv::CodeFamily::CLike, 1000);  // the C++ writer's width
  std::vector<double> times;
  bool same = true;
  for (int run = 0; run < runs && same; ++run) {
    const auto t0 = Clock::now();
    same = PutParserLines(eng.out, code, "floor.cxx", lines);
    times.push_back(Ms(t0, Clock::now()));
    same = same && FileBytes(folder / "floor.cxx") == parser;
    std::filesystem::remove(folder / "floor.cxx");
  }
  eng.out.SourceLineFix = nullptr;
  eng.out.SourceLineFixLast.reset();
  eng.store.CollisionReportFlag = listing;
  return same ? Median(times) : -1;
}

// The median time of the same lines copied with memcpy into one buffer, line ends put, and
// written with one fwrite to a new file; -1 when the bytes are not exactly `parser`.
double BufferedLinesMs(const std::filesystem::path& file, const std::string& parser,
                       const std::vector<ParserLine>& lines, int runs) {
  static constexpr std::string_view Tabs = "\t\t\t\t\t\t\t\t";
  std::string buffer(parser.size(), '\0');
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto t0 = Clock::now();
    char* at = buffer.data();
    for (const ParserLine& line : lines) {
      std::memcpy(at, Tabs.data(), size_t(line.tabs));
      std::memcpy(at + line.tabs, line.code.data(), line.code.size());
      at += size_t(line.tabs) + line.code.size();
      *at++ = '\n';
    }
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f) return -1;
    std::fwrite(buffer.data(), 1, buffer.size(), f);
    std::fclose(f);
    times.push_back(Ms(t0, Clock::now()));
    std::filesystem::remove(file);
    if (at != buffer.data() + buffer.size()) return -1;
  }
  return buffer == parser ? Median(times) : -1;
}

// What every writer reads of the grammar at least, read once by the engine's own walks: each
// nonterminal in order, its alternatives and their elements, and each name's text. The sum of
// what was read keeps the compiler from leaving any of it out.
[[gnu::noinline]] int64_t ReadGrammarOnce(const mv::Engine& eng)
{
    const mv::RecordMemory& m = eng.mem;
    const mv::GrammarStore& st = eng.store;
    int64_t sum = 0;
    const auto name = [&](int32_t pool, int32_t record, int32_t first, int32_t last) {
        sum += int64_t(st.NameText(m.IVLR(pool, record, first), m.IVLR(pool, record, last)).size());
    };
    mv::WalkGrammar(m, st, [&](int32_t nonterminal) {
        name(mv::NonterminalPool, nonterminal, mv::NtmNameFirst, mv::NtmNameLast);
        mv::WalkAlternatives(m, nonterminal, [&](int32_t rule) {
            sum += m.IVLR(mv::RulePool, rule, mv::RuleNumber);
            mv::WalkElements(m, rule, [&](int32_t element) {
                int32_t fields[mv::ElemKind];
                m.ReadFields(mv::ElementPool, element, fields);
                sum += fields[mv::ElemReferent - 1] + fields[mv::ElemKind - 1];
            });
        });
    });
    // The names of the terminals and actions, each once.
    mv::WalkChain(m, mv::TerminalPool, mv::TrmNext, st.Terminals.First, st.Terminals.Last,
                  [&](int32_t t) { name(mv::TerminalPool, t, mv::TrmNameFirst, mv::TrmNameLast); });
    mv::WalkChain(m, mv::ActionPool, mv::ActNext, st.Actions.First, st.Actions.Last,
                  [&](int32_t a) { name(mv::ActionPool, a, mv::ActNameFirst, mv::ActNameLast); });
    return sum;
}

// The median time of ReadGrammarOnce over the grammar of the engine of the exports.
double WalkMs(int runs, int64_t& sum) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto t0 = Clock::now();
    sum = ReadGrammarOnce(mv::ProcessEngine());
    times.push_back(Ms(t0, Clock::now()));
  }
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  const int nonterminals = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int runs = 9;
  const auto folder = std::filesystem::temp_directory_path() / "generation-floor-bench";
  std::filesystem::create_directories(folder);
  const std::string text = GrammarText(nonterminals);

  // The generation writing its parser as a new file, as whole_run_bench times it.
  const double freshMs = FreshGenerationMs(folder, text, runs);
  if (freshMs < 0) return 1;
  std::string parser;
  for (auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".cxx") parser += FileBytes(entry.path());
  const double fwriteMs = FwriteMs(folder / "fwrite.bin", parser, runs);
  std::printf("grammar: %d nonterminals; C++ parser of %zu bytes\n", nonterminals, parser.size());
  std::printf(
      "one fwrite of the parser to a new file %.2f ms; the generation writing its parser as a new "
      "file %.2f ms (engine linked in): %.1fx\n",
      fwriteMs, freshMs, fwriteMs > 0 ? freshMs / fwriteMs : 0.0);

  // The floor of a generation with this output design: the parser's lines through the engine's
  // output alone, and the reading of the grammar that no writer can skip.
  const auto times = [&](double ms) { return fwriteMs > 0 ? ms / fwriteMs : 0.0; };
  const std::vector<ParserLine> lines = ParserLines(parser);
  const double outputMs = OutputLayerMs(folder, parser, lines, runs);
  if (outputMs < 0) {
    std::printf(
        "the floor: the parser's lines through the engine's output did not give a file of the "
        "generated parser's bytes: no floor is given\n");
  } else {
    int64_t sum = 0;
    const double walkMs = WalkMs(runs, sum),
                 bufferMs = BufferedLinesMs(folder / "buffer.bin", parser, lines, runs);
    const double floorMs = outputMs + walkMs;
    std::printf(
        "the floor: the parser's %zu lines through the engine's output to a new file, opened, filled "
        "and closed as a generation does (the file equals the generated parser) %.2f ms: %.1fx one "
        "fwrite to a new file\n",
        lines.size(), outputMs, times(outputMs));
    if (bufferMs >= 0)
      std::printf("  the same lines copied into one buffer (memcpy) and one fwrite %.2f ms: %.1fx\n",
                  bufferMs, times(bufferMs));
    else std::printf("  the same lines copied into one buffer: not the parser's bytes, no time given\n");
    std::printf(
        "  the walk over the grammar that a writer reads (nonterminals, alternatives, elements, "
        "each name once; sum %lld) %.2f ms: %.1fx\n",
        static_cast<long long>(sum), walkMs, times(walkMs));
    std::printf(
        "  the floor, the two together, %.2f ms: %.1fx one fwrite to a new file; the generation "
        "writing a new file is %.1fx the floor\n",
        floorMs, times(floorMs), floorMs > 0 ? freshMs / floorMs : 0.0);
  }

  return 0;
}
