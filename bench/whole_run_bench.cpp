// The whole engine run on a grammar of 1,000 nonterminals, as the window program drives it:
// the Typical text read into the engine, the analysis up to the select-set report, and the
// C++ parser written. Prints the median of several runs for each phase and its share, and the
// generation against one fwrite of the parser's bytes (and the part of it that the safe write of
// those bytes takes, one fwrite over the previous file, and the generation writing a new file);
// then one nonterminal of many alternatives through the C++ generator, and the generation of
// operator-level grammars of doubling depth (each level's operator a terminal of its own) with
// the time per doubling.
// Between the two, the same grammar's generation in each other target (median of 5 runs).
//   whole_run_bench [nonterminals] [alternatives of the wide nonterminal] [its language code]
//                   [deepest operator levels]
// The files go to the temporary folder: TMPDIR=/dev/shm keeps them in memory, which leaves out
// the disk's write-back and shows the generator's own time. generation_floor_bench gives what
// the generation cannot do without, against the same fwrite.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "whole_run_support.h"

namespace {

using namespace whole_run;
using library_calls::Name;

// One nonterminal of `count` alternatives of three character codes: no two alike past their
// first terminal (up to 40,000), so that none shares another's branch.
std::string WideText(int count) {
  auto code = [](int c) { return " ''" + std::to_string(40 + c % 200) + "''"; };
  std::string t = "<Wide> ::= <Tail>";
  for (int i = 0; i < count; ++i) t += " |" + code(i * 7) + code(i) + code(i / 200);
  t += "\r\n<Tail> ::= 'y'\r\n";
  return t;
}

// The median time of `runs` generations of `text` in `language`, each after its own reading and
// analysis; -1 when one of those failed.
double GenerationMs(const std::string& folder, const std::string& text, int32_t language, int runs) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    StartRun(folder, language);
    if (!Read(text) || !Analyse(false)) return -1;
    const auto t0 = Clock::now();
    Generate(language);
    times.push_back(Ms(t0, Clock::now()));
  }
  return Median(times);
}

// `levels` binary-operator levels, each with an operator terminal of its own:
//   E<i> ::= E<i+1> X<i>      X<i> ::= o<i> E<i+1> X<i> |      E<levels> ::= x | ( E0 )
// built through the builder's entries. The operators' first characters cycle through the
// letters, so that their codes are shared the way long terminal names share them.
void BuildOperatorLevels(int levels) {
  const auto e = [](int i) { return "E" + std::to_string(i); };
  const auto x = [](int i) { return "X" + std::to_string(i); };
  const auto element = [](const std::string& name, bool terminal) {
    Name(name);
    terminal ? BKSTRM() : BKSNTM();
  };
  for (int i = 0; i < levels; ++i) {
    Name(e(i));
    BKSNLI();
    element(e(i + 1), false);
    element(x(i), false);
    BKSEND();
    Name(x(i));
    BKSNLI();
    element(std::string(1, char('a' + i % 26)) + std::to_string(i), true);
    element(e(i + 1), false);
    element(x(i), false);
    BKSEND();
    BKSNL();
    BKSNUL();
    BKSEND();
  }
  Name(e(levels));
  BKSNLI();
  element("x", true);
  BKSEND();
  BKSNL();
  element("(", true);
  element(e(0), false);
  element(")", true);
  BKSEND();
}

// The median time of the write a generation makes of `bytes`: a temporary file beside the
// named one, its permissions, one fwrite, the close and the rename over the name. With
// `replace`, each run but the first writes over the file of the run before, as a generation
// does over the last run's parser: the old file's blocks are freed in the rename.
double SafeWriteMs(const std::filesystem::path& file, const std::string& bytes, int runs, bool replace = false) {
  std::vector<double> times;
  if (replace) ++runs;  // the first run only makes the file
  for (int run = 0; run < runs; ++run) {
    const auto t0 = Clock::now();
    std::string temp = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return 0;
    ::fchmod(fd, 0644);
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) return 0;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    std::rename(temp.c_str(), file.string().c_str());
    if (!replace || run > 0) times.push_back(Ms(t0, Clock::now()));
    if (!replace) std::filesystem::remove(file);
  }
  if (replace) std::filesystem::remove(file);
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  const int nonterminals = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int wide = argc > 2 ? std::atoi(argv[2]) : 10000;
  const int32_t wideLanguage = argc > 3 ? std::atoi(argv[3]) : 8;
  const int deepest = argc > 4 ? std::atoi(argv[4]) : 480;
  const int runs = 9;
  const auto folder = std::filesystem::temp_directory_path() / "whole-run-bench";
  std::filesystem::create_directories(folder);
  const std::string text = GrammarText(nonterminals);

  std::vector<double> read, analyse, generate, whole;
  for (int run = 0; run < runs; ++run) {
    StartRun(folder.string(), 8);
    const auto t0 = Clock::now();
    if (!Read(text)) return 1;
    const auto t1 = Clock::now();
    if (!Analyse(true)) return 1;
    const auto t2 = Clock::now();
    Generate(8);
    const auto t3 = Clock::now();
    read.push_back(Ms(t0, t1));
    analyse.push_back(Ms(t1, t2));
    generate.push_back(Ms(t2, t3));
    whole.push_back(Ms(t0, t3));
  }
  std::uintmax_t parserBytes = 0;
  std::string parser;
  for (auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".cxx") {
      parserBytes += entry.file_size();
      parser += FileBytes(entry.path());
    }
  const double total = Median(whole);
  std::printf("grammar: %d nonterminals, %zu bytes of Typical text; C++ parser of %ju bytes\n",
              nonterminals, text.size(), parserBytes);
  std::printf("whole run: median %.2f ms of %d runs\n", total, runs);
  const struct {
    const char* name;
    const std::vector<double>& times;
  } phases[] = {{"read", read}, {"analyse", analyse}, {"generate C++", generate}};
  for (const auto& phase : phases)
    std::printf("  %-14s %8.2f ms  %5.1f%%\n", phase.name, Median(phase.times),
                100.0 * Median(phase.times) / total);
  const double fwriteMs = FwriteMs(folder / "fwrite.bin", parser, runs);
  std::printf("write speed: generation %.2f ms, one fwrite of the same %zu bytes %.2f ms: %.1fx\n",
              Median(generate), parser.size(), fwriteMs, fwriteMs > 0 ? Median(generate) / fwriteMs : 0.0);
  // The generation writes its files safely (and a log besides): that much of it is the file.
  const double safeMs = SafeWriteMs(folder / "safe.bin", parser, runs);
  std::printf("  of which the file: the same bytes written safely (temporary file, fwrite, close, "
              "rename) %.2f ms, %.1f%% of the generation\n",
              safeMs, Median(generate) > 0 ? 100.0 * safeMs / Median(generate) : 0.0);
  const double replaceMs = SafeWriteMs(folder / "replace.bin", parser, runs, true);
  std::printf("  the same, written over the file of the run before, as each generation here is: "
              "%.2f ms, %.1f%% of the generation\n",
              replaceMs, Median(generate) > 0 ? 100.0 * replaceMs / Median(generate) : 0.0);
  // The file system's share is not the generator's: a plain fwrite over the previous file pays
  // the same write-back as the rename does.
  const double overMs = FwriteMs(folder / "over.bin", parser, runs, true);
  std::printf("  one fwrite over the file of the run before %.2f ms: the generation is %.1fx that\n", overMs,
              overMs > 0 ? Median(generate) / overMs : 0.0);

  // Like with like: the generation writing its parser as a new file, as the one fwrite above does.
  const double freshMs = FreshGenerationMs(folder, text, runs);
  if (freshMs < 0) return 1;
  std::printf("  the generation writing its parser as a new file %.2f ms: %.1fx one fwrite to a new file\n",
              freshMs, fwriteMs > 0 ? freshMs / fwriteMs : 0.0);

  // The same grammar through every other generator: no target's generation lags far behind.
  std::printf("the same grammar in the other targets, generation:");
  for (int32_t language : {1, 3, 4, 5, 7, 9}) {
    const double ms = GenerationMs(folder.string(), text, language, 5);
    if (ms < 0) return 1;
    std::printf(" %d: %.2f ms%s", language, ms, language == 9 ? "\n" : ",");
  }

  // Planning and writing stay linear in one nonterminal's alternatives.
  if (wide > 0) {
    const double ms = GenerationMs(folder.string(), WideText(wide), wideLanguage, 3);
    if (ms < 0) return 1;
    std::printf("one nonterminal of %d alternatives, generation in language %d: median %.2f ms "
                "of 3 runs\n",
                wide, wideLanguage, ms);
  }

  // Generation stays linear in the grammar: each doubling of the levels about doubles it. Only a
  // grammar whose relations fit is generated at all, which bounds the levels at about 480.
  double before = 0;
  for (int levels = std::max(1, deepest / 8); levels <= deepest; levels *= 2) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
      StartRun(folder.string(), 8);
      BuildOperatorLevels(levels);
      std::string refused = library_calls::Analyse();
      if (!refused.empty()) {
        std::replace(refused.begin(), refused.end(), '\n', ' ');
        std::printf("%6d operator levels: the analysis is refused, so no parser is written: %.120s\n", levels,
                    refused.c_str());
        break;
      }
      const auto t0 = Clock::now();
      Generate(8);
      times.push_back(Ms(t0, Clock::now()));
    }
    if (times.size() < size_t(runs)) break;
    const double now = Median(times);
    std::printf("%6d operator levels, C++ generation: median %8.2f ms of %d runs", levels, now, runs);
    if (before > 0) std::printf("  (x%.2f per doubling)", now / before);
    std::printf("\n");
    before = now;
  }
  std::filesystem::remove_all(folder);
  return 0;
}
