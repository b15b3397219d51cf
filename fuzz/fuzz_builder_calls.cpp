// Any sequence of the engine's exports, each input a run of its own: the builder entries in any
// order, with the cleaning, analysis, listing and generation exports mixed in and the lists they
// hand out passed back, whole or crossed, to the others. One operation runs the whole analysis
// in the order the programs run it, which the select sets, the corner substitution and the
// generation ask for: single calls seldom line it up unbroken. Every call must return: the
// fuzzer's time limit per input makes a call that never returns a finding.
// The one process engine serves every input. Files are written only when the input's first
// byte asks for them (its top bit): otherwise the work folder is one that does not exist, so
// every file is refused at once and the input spends its time in the builder and the
// analysis, not on the disk.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "analysis/grammar_walk.h"
#include "engine.h"
#include "exports.h"
#include "fuzz_support.h"

namespace {

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
};

// The alternatives of the grammar's nonterminals, as far as a bounded walk finds them.
int64_t Alternatives()
{
    const mv::Engine& eng = mv::ProcessEngine();
    int64_t count = 0;
    mv::WalkGrammar(eng.mem, eng.store, [&](int32_t a) {
        mv::WalkAlternatives(eng.mem, a, [&](int32_t) { ++count; });
    });
    return count;
}

// How far a walk over the whole grammar goes, which is what each call that walks it costs.
// Calls can leave chains shared between nonterminals and between alternatives, so that the
// walks pass millions of members while the memory holds a few thousand records; and the
// select-set report prints, on the line of each alternative, every alternative of its
// nonterminal with the same number, so stale numbers make it quadratic by design. Counted are
// the alternatives and elements walked and those pairs; and apart, the characters of the names
// that the reports print for them: calls can spell one name a thousand characters long and
// refer to it a thousand times. Each count stops once past its limit for one call. And the
// codes the select-set report tests: the line of each alternative looks at the code of every
// terminal, so a grammar of a thousand alternatives and a few hundred terminals costs each
// report a quarter of a million tests; and each nonterminal's select set, up to every terminal,
// is sorted by code and looked up code by code, which costs far more a code (ClaimCost). The
// corner substitution reads the same select sets and records each terminal claimed twice as a
// clash with both its symbols' names (ClashCost).
// The limits keep every input of 4 KB within about 100 ms under the sanitizers, so that the
// fuzzer tries many inputs rather than a few large walks: a walk of a few thousand members
// reaches every branch that a walk of millions does.
struct WalkCost {
    int64_t Steps = 0;
    int64_t Chars = 0;
    int64_t Codes = 0;
    int64_t Clashes = 0;
    int64_t Alternatives = 0;
    // Whether an alternative walked has a negative number, which a select-set report turns.
    bool Turns = false;
};
constexpr int64_t Limit = 20000;
constexpr int64_t CharLimit = 100000;
// What all the walking calls of one input, and the measuring before them, may cost together.
constexpr int64_t InputLimit = 60000;
constexpr int64_t InputCharLimit = 300000;
// About 15 ns a code under the sanitizers.
constexpr int64_t InputCodeLimit = 2000000;
// What a nonterminal's select set costs a code, in the codes of an alternative's line: with the
// coverage's comparison hooks, 250 nonterminals whose sets held all 256 terminals took a report
// 25 ms, against 5 ms for 1200 alternatives of 4 nonterminals.
constexpr int64_t ClaimCost = 25;
// What a clash costs the corner substitution, in the same codes: 250 alternatives whose sets
// held all 260 terminals made 65,000 clashes, 40 ms of one substitution, which then grew the
// grammar until the memory was full.
constexpr int64_t ClashCost = 12;

// The name length of each symbol measured so far, by record, in flat tables: a map's node per
// name made each measure allocate, and an input that allocated more than the one before it was
// run a second time by the fuzzer's leak check.
class NameLengths {
public:
    // Forgets every length: a new measure.
    void Start(const mv::RecordMemory& m)
    {
        ++Now;
        // Every record of a pool lies on a page in use.
        for (Table& t : Tables) {
            const size_t records = size_t(m.PagesInUse()) * mv::RecordMemory::PageLength /
                                   size_t(mv::RecordMemory::SlotLength(t.Pool)) + 2;
            if (t.Stamp.size() < records) {
                t.Stamp.resize(records, 0);
                t.Length.resize(records, 0);
            }
        }
    }
    // The slot of a symbol's length and whether it was measured already; null for a record that
    // no page holds, whose name is empty.
    int64_t* Find(int32_t pool, int32_t record, bool& known)
    {
        for (Table& t : Tables) {
            if (t.Pool != pool) continue;
            if (record < 1 || size_t(record) >= t.Stamp.size()) return nullptr;
            known = t.Stamp[size_t(record)] == Now;
            if (!known) {
                t.Stamp[size_t(record)] = Now;
                t.Length[size_t(record)] = 0;
            }
            return &t.Length[size_t(record)];
        }
        return nullptr;
    }

private:
    struct Table {
        int32_t Pool;
        std::vector<uint32_t> Stamp;
        std::vector<int64_t> Length;
    };
    Table Tables[3] = {{mv::NonterminalPool, {}, {}}, {mv::TerminalPool, {}, {}}, {mv::ActionPool, {}, {}}};
    uint32_t Now = 0;
};

WalkCost MeasureWalk()
{
    const mv::RecordMemory& m = mv::ProcessEngine().mem;
    const mv::GrammarStore& st = mv::ProcessEngine().store;
    int64_t steps = 0;
    int64_t chars = 0;
    int64_t alternatives = 0;
    int64_t nonterminals = 0;
    bool turns = false;
    static NameLengths nameLength;
    nameLength.Start(m);
    // The length of a symbol's name, walked once per symbol and never past the limit.
    auto name = [&](int32_t pool, int32_t record) {
        bool known = false;
        int64_t* length = nameLength.Find(pool, record, known);
        if (length == nullptr) return;
        if (!known) {
            const int32_t last = m.IVLR(pool, record, 4);
            for (int32_t c = m.IVLR(pool, record, 3); c >= 1 && *length <= CharLimit; ++*length) {
                if (c == last) break;
                c = m.IVLR(mv::NameCharPool, c, mv::CharNext);
            }
        }
        chars += *length;
    };
    // A walk along one chain as the engine's walks go, that stops once the count passes the
    // limit. Each record is checked once and its fields read from its word.
    auto walk = [&](int32_t pool, int32_t link, int32_t first, int32_t last, auto&& visit) {
        for (int32_t r = first; r >= 1 && steps <= Limit && chars <= CharLimit; ++steps) {
            const int64_t word = m.RecordWord(pool, r);
            const int32_t next = m.FieldAt(pool, word, link);
            visit(r, word);
            if (r == last) break;
            r = next;
        }
    };
    static std::vector<int64_t> numbers;
    if (st.Grammar.Last < 1) return {};
    walk(mv::NonterminalPool, mv::NtmNext, st.Grammar.First, st.Grammar.Last, [&](int32_t a, int64_t aw) {
        numbers.clear();
        const int32_t lastRule = m.FieldAt(mv::NonterminalPool, aw, mv::NtmLastRule);
        if (lastRule < 1) return;
        ++nonterminals;
        walk(mv::RulePool, mv::RuleNext, m.FieldAt(mv::NonterminalPool, aw, mv::NtmFirstRule), lastRule,
             [&](int32_t, int64_t rw) {
                 ++alternatives;
                 const int32_t number = m.FieldAt(mv::RulePool, rw, mv::RuleNumber);
                 if (number != 0) numbers.push_back(number < 0 ? -int64_t(number) : number);
                 turns = turns || number < 0;
                 name(mv::NonterminalPool, a);
                 const int32_t lastElement = m.FieldAt(mv::RulePool, rw, mv::RuleLastElement);
                 if (lastElement >= 1)
                     walk(mv::ElementPool, mv::ElemNext, m.FieldAt(mv::RulePool, rw, mv::RuleFirstElement),
                          lastElement, [&](int32_t, int64_t ew) {
                              const int32_t kind = m.FieldAt(mv::ElementPool, ew, mv::ElemKind);
                              const int32_t pool = kind == mv::KindNonterminal ? mv::NonterminalPool
                                                   : kind == mv::KindTerminal  ? mv::TerminalPool
                                                   : kind == mv::KindAction    ? mv::ActionPool
                                                                               : 0;
                              if (pool != 0) name(pool, m.FieldAt(mv::ElementPool, ew, mv::ElemReferent));
                          });
             });
        // Few alternatives make few pairs.
        if (numbers.size() < 64) return;
        std::sort(numbers.begin(), numbers.end());
        for (size_t i = 0, j = 0; i < numbers.size(); i = j) {
            while (j < numbers.size() && numbers[j] == numbers[i]) ++j;
            steps += int64_t(j - i) * int64_t(j - i - 1) / 2;
        }
    });
    // The report's table holds a code for each numbered terminal and the end marker.
    const int64_t codes = std::clamp<int64_t>(st.Counts.T, 0, mv::EndMarkerCode) + 1;
    return {steps, chars, (alternatives + ClaimCost * nonterminals) * codes, ClashCost * alternatives * codes,
            alternatives, turns};
}

// What a measure was taken of: the memory's contents, the grammar's chain and the terminals'
// count. Many calls that may change the grammar leave it as it was, and are not measured again.
struct Measured {
    uint64_t WriteMark = 0;
    mv::Chain Grammar;
    int32_t T = 0;
    bool Valid = false;
    static Measured Now()
    {
        const mv::Engine& eng = mv::ProcessEngine();
        return {eng.mem.WriteMark(), eng.store.Grammar, eng.store.Counts.T, true};
    }
    bool Same() const
    {
        const Measured now = Now();
        return Valid && now.WriteMark == WriteMark && now.Grammar == Grammar && now.T == T;
    }
};

using Plain = void (*)();
const Plain kPlain[] = {
    BKSACT, BKSNAI, BKSNLI, BKSGMN, BKSNL,  BKSNTM, BKSTRM, BKSACR, BKSNUL, BKSEND, BKSACL,
    BKSACB, BKSSTM, BKSTRB, BKSTRE, BKSBRS, BKSNEG, BKSTRL, BKSTRF, BKSPOS, BKSWBC, BKSBRO,
    BKSBRC, BKSBRT, BKSBCO, BKSBCN, BKSBC1, BKSBCR, BKSBCC, BKSRPT, BKSWBO, BKSW3C, BKSWBR,
    BKSWBQ, BKSNEX, BKSPRG, BKSEXT, BKSNXT, BKSERJ, BKSOFF, BKSVLW, BKSPSH, BKSVLR, BKSPOP,
    BKSON,  BKSDEC, BKSBEG, BKSPOST, BKSSYN, IsEndOf, IsFollowedDirectlyBy, EndOf_FolDirBy_Prod,
    BeginsWith, IsFollowedBy,
};
constexpr int kPlainCount = int(sizeof kPlain / sizeof kPlain[0]);
constexpr int kFirstRelation = kPlainCount - 5;
constexpr int kBatchRun = kFirstRelation - 1;

// The whole analysis, with the cleaning first when its byte asks.
constexpr int kAnalysis = kPlainCount + 33;
// What it walks, as the calls it makes would be charged: the cleaning's three searches, the
// nullable search, the three numberings and the five relations.
constexpr int64_t AnalysisWalks = 12;
// The corner substitution, which reads the select sets as the report does.
constexpr int kCorner = kPlainCount + 31;

// The calls whose walks over the whole grammar can take long: the batch run (BKSSYN, just
// before the relations), the relations, the cleaning, the numbering, the select-set report,
// the listings, the transformations and the whole analysis.
bool Walks(uint8_t op)
{
    if (op < kPlainCount) return op >= kFirstRelation - 1;
    const int call = op - kPlainCount;
    return (call >= 4 && call <= 11) || (call >= 17 && call <= 20) || (call >= 28 && call <= 31) ||
           op == kAnalysis;
}

// The calls that write the select-set report where files are written: the batch run and
// FileSetOfSelect.
constexpr int kSelectReport = kPlainCount + 17;
bool Reports(uint8_t op) { return op == kFirstRelation - 1 || op == kSelectReport; }

// The calls that write result files: the batch run, the nullable listing, the select-set
// report, the listings, the generation, the engine's own reader and the whole analysis. Where
// files are written, each opens, writes and renames one or more of them, whatever the grammar's
// size; four thousand select-set reports of an empty grammar took most of a second. The
// pipelines that the fuzzer grows make a few hundred.
bool WritesFiles(uint8_t op)
{
    if (op < kPlainCount) return op == kFirstRelation - 1;
    const int call = op - kPlainCount;
    return call == 8 || (call >= 17 && call <= 20) || call == 25 || call == 32 || op == kAnalysis;
}
constexpr int InputFileCalls = 256;

// The calls that change nothing the walks measure: the relations and the getters.
bool Reads(uint8_t op)
{
    if (op < kPlainCount) return op >= kFirstRelation;
    const int call = op - kPlainCount;
    return (call >= 12 && call <= 16) || (call >= 21 && call <= 24) || call == 27;
}

// The calls that change nothing a select-set report reads but the records: the builder's
// (but the grammar name's), the getters (but those of the grammar name and the matrices), a
// handle set by the input and the bytes that call nothing. The relations, which the select
// sets come from, and the grammar name, which names the report, are not among them.
bool LeavesReport(uint8_t op)
{
    if (op < kPlainCount) return op < kBatchRun && kPlain[op] != BKSGMN;
    const int call = op - kPlainCount;
    return call <= 3 || (call >= 22 && call <= 24) || call == 26 || call == 27 || call >= 34;
}

// Smaller than for whole texts: the generators' rule comments grow with the square of a
// nonterminal's alternatives, and here a few calls build hundreds of them.
constexpr int64_t GeneratedAlternativesLimit = 150;
// What the generations of one input may cost together: each its alternatives and a share for
// the files it writes whatever the grammar. Generating one grammar again and again, to one
// target or several, reaches nothing the first few generations did not, while eleven Java
// parsers of a hundred alternatives each took an input past 100 ms.
constexpr int64_t GenerationCost = 10;
constexpr int64_t InputGeneratedLimit = 400;

// Each corner substitution reads the clash history whole and writes it again with the clashes
// of its cycle added, a few thousand lines of 500 bytes for a grammar of many clashes: 27
// cycles of one input of 136 bytes grew it to 16 MB and took 6 s. An input's substitutions may
// leave this much history behind together (about 30 ms a megabyte under the sanitizers).
constexpr uintmax_t InputHistoryLimit = 1u << 20;

// The size of the history files in the scratch folder.
uintmax_t HistorySize()
{
    uintmax_t size = 0;
    std::error_code ec;
    for (const auto& file : std::filesystem::directory_iterator(fuzz::ScratchFolder(), ec)) {
        if (file.path().extension() != ".temp") continue;
        const uintmax_t bytes = file.file_size(ec);
        if (!ec) size += bytes;
    }
    return size;
}

} // namespace

// A smaller quarantine than the sanitizer's 256 MB: freed blocks come back within a few inputs,
// still warm, where the full quarantine handed each input fresh pages to fault in and later
// gave them back to the system (a third of the time of the generating inputs). A block freed
// and used again within one input, which is what a use after free here looks like, is still
// caught. Nor is free memory given back to the system every few seconds, only to be faulted
// in again by the next inputs. ASAN_OPTIONS overrides both.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:allocator_release_to_os_interval_ms=-1";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// A few inputs run before the fuzzer's first: a process's first input paid for every page of
// code, allocator and shadow memory it was the first to touch (an input of a millisecond took
// 60 ms, and one of 15 ms 180 ms), and its first-time allocations, never freed, made the
// fuzzer run it again to search for leaks. The fuzzer's time limit and its coverage start with
// the first real input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A reading of a small grammar with the pipeline, and classes built and generated.
    static const uint8_t reading[] = {
        0x00, 0x00, 0x01, 0x36, 0x53, 0x02, 0x03, 0x04, 0x01, 0x36, 0x41, 0x05, 0x01, 0x36, 0x62, 0x06,
        0x09, 0x04, 0x15, 0x04, 0x01, 0x36, 0x63, 0x06, 0x09, 0x16, 0x09, 0x01, 0x36, 0x41, 0x02, 0x03,
        0x04, 0x01, 0x36, 0x61, 0x06, 0x09, 0x3a, 0x10, 0x3b, 0x10, 0x3d, 0x10, 0x3c, 0x32, 0x3d, 0x32,
        0x3e, 0x54, 0x3f, 0x40, 0x41, 0x42, 0x31, 0x32, 0x33, 0x34, 0x35, 0x47, 0x48, 0x76, 0x4f, 0x08};
    static const uint8_t classes[] = {
        0x00, 0x00, 0x63, 0x06, 0x09, 0x16, 0x09, 0x01, 0x36, 0x41, 0x02, 0x03, 0x04, 0x01, 0x36, 0x61,
        0x06, 0x09, 0x3a, 0x3d, 0x10, 0x10, 0x3b, 0x32, 0x3e, 0x54, 0x3f, 0x40, 0x42, 0x13, 0x13, 0x13,
        0x13, 0x13, 0x13, 0x13, 0x13, 0x13, 0x13, 0x13, 0x13, 0x13, 0x13, 0x13, 0x13, 0x13, 0x13, 0x13,
        0x13, 0x13, 0x32, 0x38, 0x36, 0x35, 0x30, 0x47, 0x48, 0x76, 0x4f, 0x98, 0xf3, 0xf3, 0xf3};
    std::vector<uint8_t> input;
    for (const auto& bytes : {std::span<const uint8_t>(reading), std::span<const uint8_t>(classes)}) {
        // Without files, and with them for each target's generator: the first byte and the one
        // after the generation call name the target.
        for (int language = -1; language <= 10; ++language) {
            input.assign(bytes.begin(), bytes.end());
            input[0] = language < 0 ? 0 : uint8_t(0x80 | language);
            input[size_t(std::find(input.begin() + 1, input.end(), 0x4f) - input.begin()) + 1] =
                uint8_t(language < 0 ? 0 : language);
            LLVMFuzzerTestOneInput(input.data(), input.size());
        }
    }
#ifdef TAMBERLIX_BUILDER_SEEDS
    // And the committed seeds, which reach the groups and the transformations, with files and
    // without, where the source tree is still found. With them a fresh process's first input
    // was run again for leaks one time in five, against five in six with the two above alone.
    std::error_code ec;
    for (const auto& file : std::filesystem::directory_iterator(TAMBERLIX_BUILDER_SEEDS, ec)) {
        std::ifstream in(file.path(), std::ios::binary);
        input.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (input.empty()) continue;
        for (const uint8_t bit : {0x00, 0x80}) {
            input[0] = uint8_t(input[0] ^ bit);
            LLVMFuzzerTestOneInput(input.data(), input.size());
        }
    }
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in{data, size};
    const uint8_t first = in.Byte();
    static const std::string noFolder = fuzz::ScratchFolder() + "/no-such-folder";
    const bool files = (first & 0x80) != 0;
    const std::string& folder = files ? fuzz::ScratchFolder() : noFolder;
    // Each input a run of its own: no clash history or other file of an earlier input, which
    // otherwise grows over a long fuzzing session until every corner search reads megabytes.
    if (files) {
        std::error_code ec;
        for (const auto& file : std::filesystem::directory_iterator(fuzz::ScratchFolder(), ec))
            std::filesystem::remove(file.path(), ec);
    }
    const int32_t language = (first & 0x7F) % 11;
    const int16_t on = -1, off = 0;
    BnfParserInit(&language, folder.data(), int32_t(folder.size()), &on, &off, &on);
    // A small memory: hostile sequences reach its limit too, and each input stays quick under
    // the instrumentation (a few hundred classes of 256 members made one input run 11 s).
    mv::ProcessEngine().mem.SetCapacityPages(1500);
    // The input gives back what its run took, as the next run would: the fuzzer runs an input a
    // second time (and may then search for leaks) whenever it made more allocations than it
    // freed, as over a third of all inputs did while only the next input's start gave them back.
    struct EndOfRun {
        const std::string& folder;
        ~EndOfRun()
        {
            const int32_t language = 0;
            const int16_t off = 0;
            BnfParserInit(&language, folder.data(), int32_t(folder.size()), &off, &off, &off);
        }
    } endOfRun{noFolder};

    // Lists handed out so far, as head and tail; calls take them by number, or cross them.
    std::vector<int32_t> handles(16, 0);
    auto list = [&](int32_t*& head, int32_t*& tail) {
        const uint8_t b = in.Byte();
        head = &handles[(b & 15u)];
        tail = &handles[((b >> 4) & 15u)];
    };
    // Only written by the getters, never read: one for all inputs.
    static std::vector<char> buffer(4096);
    bool changed = true;
    WalkCost cost, spent;
    Measured measured;
    int fileCalls = 0;
    int64_t generated = 0;
    // A parser generated of a grammar of so many alternatives: false once the input's budget
    // is spent. Each alternative's expected set is written out, as long as the terminals are
    // many: a class of every code made a Java parser of 65 alternatives 185 KB long and 10 ms
    // to write, and six of them took one input of 708 bytes to 80 ms.
    const auto generate = [&](int64_t alternatives) {
        const int64_t codes = std::clamp<int64_t>(mv::ProcessEngine().store.Counts.T, 0, mv::EndMarkerCode) + 1;
        generated += GenerationCost + alternatives + alternatives * codes / 128;
        return generated <= InputGeneratedLimit;
    };
    uintmax_t history = 0;
    // The select-set reports over the records as the last of them left them, with no call
    // between that changes what a report reads; the records' write mark when the last ended,
    // and whether it turned negative numbers.
    int reportsOnState = 0;
    uint64_t reportEnd = 0;
    bool reportTurned = true;
    // Whether the last report wrote to the records, and whether the measure that the next
    // walking call would take after such a report was spared. It is charged all the same: an
    // input costs what it did and ends where it did.
    bool reportWrote = false;
    bool measureSpared = false;
    while (in.More()) {
        const uint8_t op = in.Byte();
        // A report over the records the last one left, after two others, prints what the last
        // one printed when that one turned no number: it is passed over, though charged as if
        // it ran, so that the input ends where it did. Reports in runs, or between builder calls
        // that write nothing, made most of the time of the slowest inputs that the fuzzer grows.
        // A report writes its clashes to the records, but nothing it reads; the first two over
        // the same records may still differ: the first turns negative numbers and sizes the
        // tables that the second finds in place.
        bool repeated = false;
        if (op == kSelectReport) {
            if (mv::ProcessEngine().mem.WriteMark() != reportEnd) reportsOnState = 0;
            repeated = reportsOnState >= 2 && !reportTurned;
            ++reportsOnState;
        } else if (!LeavesReport(op)) {
            reportsOnState = 0;
        }
        // Measured again only after a call that may have changed the grammar. An input whose
        // next walking call, or whose walking calls together, cost more than they should ends.
        if (Walks(op)) {
            if (changed && !measured.Same()) {
                cost = MeasureWalk();
                spent.Steps += cost.Steps;
                measured = Measured::Now();
            } else if (measureSpared) {
                spent.Steps += cost.Steps;
            }
            measureSpared = false;
            changed = false;
            spent.Steps += cost.Steps * (op == kAnalysis ? AnalysisWalks : 1);
            spent.Chars += cost.Chars;
            // Without files there is no report, only the verdict.
            if (files && Reports(op)) spent.Codes += cost.Codes;
            if (op == kCorner) spent.Codes += cost.Clashes;
            if (cost.Steps > Limit || cost.Chars > CharLimit || spent.Steps > InputLimit ||
                spent.Chars > InputCharLimit || spent.Codes > InputCodeLimit)
                return 0;
        }
        if (files && WritesFiles(op) && ++fileCalls > InputFileCalls) return 0;
        // Where files are written the batch run generates a parser too, from the same budget as
        // the generation calls: an input of 424 bytes ran a hundred of them for 250 ms. Its
        // grammar was measured just now.
        if (files && op == kBatchRun && !generate(cost.Alternatives))
            return 0;
        if (repeated) {
            measureSpared = reportWrote;
            continue;
        }
        changed = changed || !Reads(op);
        if (op < kPlainCount) {
            kPlain[op]();
            continue;
        }
        int32_t* head = nullptr;
        int32_t* tail = nullptr;
        int32_t* more = &handles[(op + in.at) % 16];
        switch (op - kPlainCount) {
        case 0: case 1: case 2: case 3: {
            // A character: most often a letter, sometimes any code at all.
            int32_t code = in.Byte();
            if (code == 255) code = int32_t(uint32_t(in.Byte()) << 24 | uint32_t(in.Byte()) << 8);
            if (op - kPlainCount == 0 || op - kPlainCount == 3) BKSSYM(&code);
            else if (op - kPlainCount == 1) BKSS(&code);
            else BKSSTS(&code);
            break;
        }
        case 4: list(head, tail); IdenticalRules(head, tail); break;
        case 5: list(head, tail); Alive(head, tail, more, &handles[(op + 7) % 16]); break;
        case 6: list(head, tail); UnReachable(head, tail, more, &handles[(op + 9) % 16]); break;
        case 7: list(head, tail); DeleteNonterminals(head, tail); break;
        case 8: list(head, tail); Nullable(head, tail); break;
        case 9: NtmNumbering(more); break;
        case 10: TrmNumbering(more); break;
        case 11: RulesNumbering(more); break;
        case 12: InitMatrix(buffer.data(), 100); break;
        case 13: GetIsEndOf(buffer.data(), int32_t(buffer.size())); break;
        case 14: GetIsFolDirBy(buffer.data(), int32_t(buffer.size())); break;
        case 15: GetBeginsWith(buffer.data(), int32_t(buffer.size())); break;
        case 16: GetIsFollowedBy(buffer.data(), int32_t(buffer.size())); break;
        case 17: {
            int16_t verdict = 0;
            const bool measuredBefore = measured.Same();
            reportTurned = !measuredBefore || cost.Turns;
            const uint64_t start = mv::ProcessEngine().mem.WriteMark();
            FileSetOfSelect(&verdict, ".sel", 4);
            reportEnd = mv::ProcessEngine().mem.WriteMark();
            reportWrote = reportEnd != start;
            // The report changes no chain and no name, and a number only from -r to r: the walks
            // cost what was measured, and no number is negative now.
            if (measuredBefore) {
                measured = Measured::Now();
                cost.Turns = false;
                changed = false;
                measureSpared = reportWrote;
            }
            break;
        }
        case 18: list(head, tail); FileRules(head, tail, "t", 1, ".rul", 4); break;
        case 19: list(head, tail); FileGrammar(head, tail, "t", 1, ".grm", 4); break;
        case 20: list(head, tail); FileNonterminals(head, tail, "t", 1, ".ntm", 4); break;
        case 21: GetGrammarName(buffer.data(), 80); break;
        case 22: GetName(buffer.data(), 1100); break;
        case 23: GetGrammarParam(more, &handles[(op + 3) % 16]); break;
        case 24: {
            int32_t cursor = in.Byte();
            GetNtmName(buffer.data(), 80, &cursor);
            GetTrmName(buffer.data(), 80, &cursor);
            break;
        }
        case 25: {
            if (!files) break;
            const int64_t alternatives = Alternatives();
            if (alternatives > GeneratedAlternativesLimit) break;
            if (!generate(alternatives)) return 0;
            int32_t target = in.Byte() % 11;
            TamberlixCode(&target);
            break;
        }
        case 26: {
            // A handle that no call handed out.
            handles[in.Byte() & 15u] = int32_t(in.Byte()) - 8;
            break;
        }
        case 27: GetEngineError(buffer.data(), 200); break;
        // The transformations towards LL(1).
        case 28: list(head, tail); LeftFactoring(head, tail); break;
        case 29: list(head, tail); RecursiveLoops(head, tail); break;
        case 30: list(head, tail); SelfRecursion(head, tail); break;
        case 31:
            SubstOfAmbigCorner(more, &handles[(op + 5) % 16]);
            if (files && (history += HistorySize()) > InputHistoryLimit) return 0;
            break;
        case 32: {
            // The engine's own reader and batch run over the next bytes.
            const size_t length = std::min<size_t>(in.Byte(), in.size - in.at);
            Morvantelisk(reinterpret_cast<const char*>(in.data + in.at), int32_t(length));
            in.at += length;
            break;
        }
        case 33:
            // The whole analysis, as the programs run it before the select sets.
            if (in.Byte() & 1u) fuzz::Clean();
            fuzz::Analyse();
            break;
        default: break;
        }
    }
    return 0;
}
