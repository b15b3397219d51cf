#pragma once
// What the whole-run benchmarks share: the 1,000-nonterminal grammar, a run through the
// library's exports (read, analyse, generate) and the one fwrite the generation is held against.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine_builder.h"
#include "morvantelisk.h"
#include "readers.h"
#include "support/library_calls.h"
#include "timing.h"

namespace whole_run {

using bench::Clock;
using bench::Median;
using bench::Ms;

// Every nonterminal has three alternatives of one to five symbols, single-character terminals
// and nonterminals drawn at random, and now and then an action; every fifth has an empty one.
inline std::string GrammarText(int nonterminals) {
  std::mt19937 rng(2027);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const std::string terminals = "abcdefghijklmnopqrstuvwxyz0123456789+-*/=;:.,()";
  std::string t = "`act` ::= n = n + 1\r\n";
  for (int i = 0; i < nonterminals; ++i) {
    t += "<Nonterminal " + std::to_string(i) + "> ::=";
    for (int a = 0; a < 3; ++a) {
      if (a > 0) t += " |";
      for (int k = pick(1, 5); k > 0; --k) {
        int kind = pick(0, 9);
        if (kind < 4) t += std::string(" '") + terminals[size_t(pick(0, int(terminals.size()) - 1))] + "'";
        else if (kind < 9) t += " <Nonterminal " + std::to_string(pick(0, nonterminals - 1)) + ">";
        else t += " `act`";
      }
    }
    if (i % 5 == 4) t += " |";
    t += "\r\n";
  }
  return t;
}

inline void StartRun(const std::string& folder, int32_t language) {
  const int16_t off = 0, on = -1;
  BnfParserInit(&language, folder.data(), int32_t(folder.size()), &on, &off, &off);
}

inline bool Read(const std::string& text) {
  readers::EngineBuilder engine;
  std::string error;
  readers::ParseGrammarByNotation(readers::Typical, text, error, {&engine});
  if (!error.empty()) std::printf("reading failed: %s\n", error.substr(0, 200).c_str());
  return error.empty();
}

// The relations and select sets; the select-set report too when `report` is set.
inline bool Analyse(bool report) {
  const std::string message = library_calls::Analyse();
  if (!message.empty()) {
    std::printf("analysis failed: %.200s\n", message.c_str());
    return false;
  }
  int16_t verdict = 0;
  if (report) FileSetOfSelect(&verdict, ".sel", 4);
  return true;
}

inline void Generate(int32_t language) { TamberlixCode(&language); }

// The median time of `runs` C++ generations of `text`, each after its own reading, analysis and
// select-set report, with the parser's file gone before it, so that it writes a new file as the
// one fwrite does and pays no freeing of the old file's blocks; -1 when a reading or analysis
// failed.
inline double FreshGenerationMs(const std::filesystem::path& folder, const std::string& text, int runs) {
  std::vector<double> fresh;
  for (int run = 0; run < runs; ++run) {
    StartRun(folder.string(), 8);
    if (!Read(text) || !Analyse(true)) return -1;
    for (auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".cxx") std::filesystem::remove(entry.path());
    const auto t0 = Clock::now();
    Generate(8);
    fresh.push_back(Ms(t0, Clock::now()));
  }
  return Median(fresh);
}

// The median time of one fwrite of `bytes` to a new file, its close included. With `replace`,
// each run but the first truncates and writes the file of the run before, as a plain program
// that writes its output over the last one does.
inline double FwriteMs(const std::filesystem::path& file, const std::string& bytes, int runs,
                       bool replace = false) {
  std::vector<double> times;
  if (replace) ++runs;  // the first run only makes the file
  for (int run = 0; run < runs; ++run) {
    const auto t0 = Clock::now();
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (!replace || run > 0) times.push_back(Ms(t0, Clock::now()));
    if (!replace) std::filesystem::remove(file);
  }
  if (replace) std::filesystem::remove(file);
  return Median(times);
}

inline std::string FileBytes(const std::filesystem::path& file) {
  std::string bytes;
  if (std::FILE* f = std::fopen(file.string().c_str(), "rb")) {
    char block[65536];
    for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) bytes.append(block, n);
    std::fclose(f);
  }
  return bytes;
}

}  // namespace whole_run
