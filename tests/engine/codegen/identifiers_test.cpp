// The set of procedure names answers as a standard set of strings does, through its growth:
// names that are prefixes of one another, the empty name, long names and names taken twice.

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
  // Long names, read eight bytes at a time: lengths on and off a multiple of eight, names that
  // differ only in their last byte or only in the bytes read twice.
  for (const char* name : {"abcdefgh", "abcdefgi", "abcdefghabcdefgh", "abcdefghabcdefgi", "abcdefghXbcdefgh",
                           "abcdefghaXcdefgh", "abcdefghabcdefghX", "abcdefgh", "abcdefghabcdefghX"})
    names.push_back(name);
  for (int k = 0; k < 2000; ++k)
    names.push_back("Nonterminal_space_" + std::to_string(k % 1000) + std::string(size_t(k % 11), '_'));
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
