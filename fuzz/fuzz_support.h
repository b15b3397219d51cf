// Shared by the fuzz targets and the parser generator: the scratch folder of the result files,
// and the engine's steps between a reading and the code generation, as the window program runs
// them.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "morvantelisk.h"

namespace fuzz {

// One folder per process for the files the engine writes.
inline const std::string& ScratchFolder()
{
    // In memory where the system has such a folder: an input can write hundreds of files, and
    // with several fuzzing jobs at once they waited on the disk's journal for many seconds.
    // Held apart from the string, which is gone before the handler at exit runs.
    static char made[64] = "/dev/shm/tamberlix-fuzz-XXXXXX";
    static const std::string folder = [] {
        if (mkdtemp(made) == nullptr) {
            std::snprintf(made, sizeof made, "%s", "/tmp/tamberlix-fuzz-XXXXXX");
            if (mkdtemp(made) == nullptr) return std::string("/tmp");
        }
        // Gone with the process: every fuzzing run left its folder, and the files of its last
        // input, in memory.
        atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return std::string(made);
    }();
    return folder;
}

// Above this many alternatives a grammar is not generated: a generated parser comments each
// branch with its whole rule, so its text grows with the square of a nonterminal's
// alternatives, and the instrumented generators would take minutes over one input.
inline constexpr int32_t GeneratedAlternativesLimit = 600;

// The cleaning as the window program runs it, with the listings of what goes: identical rules,
// dead nonterminals, unreachable nonterminals.
inline void Clean()
{
    char name[80];
    GetGrammarName(name, sizeof name);
    int32_t head = 0, tail = 0, otherHead = 0, otherTail = 0;
    IdenticalRules(&head, &tail);
    Alive(&head, &tail, &otherHead, &otherTail);
    FileNonterminals(&head, &tail, "dead", 4, ".dead", 5);
    DeleteNonterminals(&head, &tail);
    UnReachable(&head, &tail, &otherHead, &otherTail);
    FileNonterminals(&head, &tail, "unreachable", 11, ".unr", 4);
    DeleteNonterminals(&head, &tail);
    FileRules(&otherHead, &otherTail, "rules", 5, ".rul", 4);
}

// The analysis in the window program's and the batch run's order, which the select sets, the
// corner substitution and the generation ask for: nullable nonterminals, the numbering and the
// relation matrices. Returns the number of alternatives.
inline int32_t Analyse()
{
    int32_t head = 0, tail = 0, count = 0;
    Nullable(&head, &tail);
    NtmNumbering(&count);
    TrmNumbering(&count);
    int32_t rules = 0;
    RulesNumbering(&rules);
    char message[100];
    InitMatrix(message, sizeof message);
    IsEndOf();
    IsFollowedDirectlyBy();
    EndOf_FolDirBy_Prod();
    BeginsWith();
    IsFollowedBy();
    return rules;
}

// Cleaning, analysis, the select sets and the LL(1) test; returns the number of alternatives.
inline int32_t CleanAndAnalyse()
{
    Clean();
    const int32_t rules = Analyse();
    int16_t verdict = 0;
    FileSetOfSelect(&verdict, ".sel", 4);
    return rules;
}

} // namespace fuzz
