// The strongly connected components of call graphs: two nodes share a component exactly when
// each reaches the other, checked against reachability found by a plain search.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "codegen/parser_writer.h"

namespace mv {
namespace {

// Whether v reaches w over edges (every node reaches itself).
std::vector<std::vector<bool>> Reaches(const std::vector<std::vector<int32_t>>& edges) {
  const size_t n = edges.size();
  std::vector<std::vector<bool>> reach(n, std::vector<bool>(n, false));
  for (size_t v = 1; v < n; ++v) {
    std::vector<int32_t> work = {int32_t(v)};
    reach[v][v] = true;
    while (!work.empty()) {
      const int32_t u = work.back();
      work.pop_back();
      for (int32_t w : edges[size_t(u)])
        if (!reach[v][size_t(w)]) {
          reach[v][size_t(w)] = true;
          work.push_back(w);
        }
    }
  }
  return reach;
}

std::vector<std::vector<int32_t>> Graph(int32_t n, const std::vector<std::pair<int32_t, int32_t>>& pairs) {
  std::vector<std::vector<int32_t>> edges(size_t(n) + 1);
  for (auto [from, to] : pairs) edges[size_t(from)].push_back(to);
  return edges;
}

TEST(StrongComponents, NodesShareAComponentExactlyWhenEachReachesTheOther) {
  // A chain that closes on its first node: the search goes as deep as the graph is large.
  std::vector<std::pair<int32_t, int32_t>> ring;
  for (int32_t v = 1; v < 2000; ++v) ring.push_back({v, v + 1});
  ring.push_back({2000, 1});
  const struct {
    const char* name;
    std::vector<std::vector<int32_t>> edges;
  } cases[] = {
      {"self call and a chain", Graph(3, {{1, 1}, {1, 2}, {2, 3}})},
      {"one cycle and a node alone", Graph(4, {{1, 2}, {2, 3}, {3, 1}})},
      {"two cycles joined one way", Graph(4, {{1, 2}, {2, 1}, {2, 3}, {3, 4}, {4, 3}})},
      {"a cycle entered again from inside", Graph(5, {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {4, 2}, {5, 5}})},
      {"edges back to nodes finished before", Graph(6, {{1, 2}, {1, 3}, {3, 2}, {4, 1}, {4, 5}, {5, 4}, {6, 4}})},
      {"a ring of 2000", Graph(2000, ring)},
      {"no edges", Graph(3, {})},
  };
  for (const auto& c : cases) {
    const std::vector<int32_t> component = StrongComponents(c.edges);
    const auto reach = Reaches(c.edges);
    ASSERT_EQ(component.size(), c.edges.size()) << c.name;
    // The search over the edge list (which looks at nodes without successors as at any other)
    // numbers the components alike.
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (size_t v = 1; v < c.edges.size(); ++v)
      for (int32_t w : c.edges[v]) pairs.push_back({int32_t(v), w});
    EXPECT_EQ(StrongComponents(int32_t(c.edges.size()) - 1, pairs), component) << c.name;
    for (size_t v = 1; v < c.edges.size(); ++v) {
      ASSERT_GE(component[v], 1) << c.name << " node " << v;
      for (size_t w = 1; w < c.edges.size(); ++w)
        ASSERT_EQ(component[v] == component[w], reach[v][w] && reach[w][v]) << c.name << " nodes " << v << ", " << w;
    }
  }
}

TEST(StrongComponents, AGraphWithoutNodesHasNoComponent) {
  EXPECT_EQ(StrongComponents({{}}), std::vector<int32_t>{0});
}

}  // namespace
}  // namespace mv
