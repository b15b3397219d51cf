// The set of procedure names answers as a standard set of strings does, through its growth:
// names that are prefixes of one another, the empty name and names taken twice.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "codegen/identifiers.h"

namespace mv {
namespace {

TEST(NameSet, AnswersAsASetOfStringsThroughItsGrowth) {
  std::vector<std::string> names = {"", "G", "G1", "G1_", "G1__", "G", "", "ll1", "ll1", "G10"};
  // Enough names to grow the slots several times over, each taken again later.
  for (int k = 0; k < 3000; ++k) names.push_back("G" + std::to_string(k % 1500) + (k % 7 == 0 ? "_" : ""));
  for (size_t expected : {size_t(0), size_t(4), size_t(5000)}) {
    NameSet set(expected);
    std::set<std::string> reference;
    for (const std::string& name : names) {
      ASSERT_EQ(set.count(name), reference.count(name)) << name;
      ASSERT_EQ(set.insert(name), reference.insert(name).second) << name;
      ASSERT_EQ(set.count(name), 1u) << name;
    }
    for (const char* name : {"G1500", "G1_1", "g1", "G01"}) EXPECT_EQ(set.count(name), 0u) << name;
  }
}

}  // namespace
}  // namespace mv
