// The parser writers read each rule and element chain once for the whole walk; chains that run
// round (as arbitrary builder calls can leave them) must still end, in bounded memory, for every
// target.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine.h"
#include "engine/store/store_dump.h"
#include "engine/support/child_run.h"
#include "exports.h"
#include "support/library_calls.h"

using store_test::RunScript;

namespace {

// A walk that never ends or a table that grows with every step fails the test.
::testing::AssertionResult EndsWithinBounds(const std::function<void()>& body) {
  const mv::testing::ChildEnd end = mv::testing::RunInChild(body, 20, rlim_t(384) << 20);
  if (end.Succeeded()) return ::testing::AssertionSuccess();
  if (!end.exited)
    return ::testing::AssertionFailure()
           << (end.TimedOut() ? "the generation never ended " : "the generation crashed ") << end.Told();
  return ::testing::AssertionFailure() << "the child ended with " << end.code
                                       << " (2: no analysis, 3: no file written)";
}

}  // namespace

TEST(DamagedChains, GenerationEndsOnRuleAndElementChainsThatRunRound) {
  char folder[] = "/tmp/damaged_chain_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  struct Damage {
    const char* what;
    int32_t pool, link;  // the record whose link is pointed back at itself
  } damages[] = {
      {"element chain", mv::ElementPool, mv::ElemNext},
      {"rule chain", mv::RulePool, mv::RuleNext},
  };
  for (const Damage& damage : damages)
    for (int32_t target : {1, 3, 4, 5, 7, 8, 9}) {
      SCOPED_TRACE(std::string(damage.what) + ", target " + std::to_string(target));
      EXPECT_TRUE(EndsWithinBounds([&] {
        const int16_t on = -1, off = 0;
        BnfParserInit(&target, folder, int32_t(std::strlen(folder)), &on, &off, &on);
        // Many alternatives of one shape, so that chains running round cost many steps.
        std::string script = "ACT N:S NLI GMN NL N:a TRM N:B NTM END";
        for (int k = 0; k < 200; ++k) script += " NL N:b TRM N:c TRM N:B NTM END";
        script += " N:B NLI NL N:d TRM N:B NTM END NL NUL END";
        RunScript(script);
        if (!library_calls::Analyse().empty()) _exit(2);
        mv::Engine& eng = mv::ProcessEngine();
        // Every second alternative of S runs round.
        int32_t rule = eng.mem.IVLR(mv::NonterminalPool, eng.store.Grammar.First, mv::NtmFirstRule);
        for (int k = 0; rule >= 1 && k < 200; ++k) {
          const int32_t next = eng.mem.IVLR(mv::RulePool, rule, mv::RuleNext);
          if (k % 2 == 1) {
            const int32_t record =
                damage.pool == mv::RulePool ? rule : eng.mem.IVLR(mv::RulePool, rule, mv::RuleFirstElement);
            eng.mem.VLW(damage.pool, record, damage.link, record);
          }
          rule = next;
        }
        TamberlixCode(&target);
        if (eng.codegen.WrittenFiles.empty()) _exit(3);
      }));
    }
  std::filesystem::remove_all(folder);
}
