#pragma once
// The derivation tree that the viewer's parsers build through their tree hooks while they run,
// and the full or reduced form in which the window shows it.

#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvantroc {

struct MemNode {
    bool reduce = false; // hidden in the reduced tree
    long tag = 0; // a leaf's last character; a nonterminal's position when it ended
    bool leaf = false;
    std::string txt; // the nonterminal's name or the token's text
    std::string key;
    std::vector<int> Children; // indexes into the tree's NodeList, in creation order
    int Parent = -1; // -1 for the root
    long start = 0; // 1-based index of the first character the node stands for
    long end = 0; // index of its last character; start - 1 when it derived nothing
    // What the node derived that is not kept (past what the window can show): the range of
    // those leaves. dropLast < 0: none.
    long dropFirst = 0;
    long dropLast = -1;
    int childCount = 0; // every child, kept or not
    bool emptyChild = false; // a child derived nothing
    bool open = false; // its procedure has not ended yet
};

// One node as the window shows it: the node and the shown node it hangs under (-1 for the root).
struct ShownNode {
    int node;
    int parent;
};

// Only the nodes that can be shown are kept: once `limit` nodes that are surely shown (in the
// form chosen by SetReduced) have been made, later ones are not kept, so the memory a tree takes
// is bounded by what can be shown, whatever the length of the source. Of a node not kept, only
// its place on the path of open nodes is held while its procedure runs.
class DerivationTree {
public:
    explicit DerivationTree(int limit = std::numeric_limits<int>::max()) : Limit(limit) {}
    // The hooks that the parsers call.
    void NewNode(long parentIndex, const std::string& parentNode, long thisIndex, const std::string& thisNode);
    void NewLeaf(long thisIndex, const std::string& thisNode, long sourcePosition, const std::string& token);
    void CompleteNode(long thisIndex, const std::string& thisNode, long sourcePosition);

    void Clear();
    // The form the tree will be shown in, before the parse (full by default); Layout must then
    // be asked for the same form.
    void SetReduced(bool reduced) { Reduced = reduced; }
    const std::vector<MemNode>& Nodes() const { return NodeList; }
    // Whether a node that would be shown was not kept.
    bool Overflowed() const { return Overflow; }

    // The nodes the window shows, parents before their children. In the reduced form a
    // nonterminal that derived nothing is left out, and so is one that had such a child and at
    // most two children: what it derived hangs under its nearest shown ancestor.
    std::vector<ShownNode> Layout(bool reduced);

private:
    // A node whose procedure runs: the parser's call path. Nodes are found on it by key, from
    // the top; those above the one found have ended.
    struct OpenNode {
        int node; // in NodeList; -1 when not kept
        std::string key; // of a node not kept
        int kept; // the nearest kept node at or under this one on the path
        long leavesBefore; // leaves made before it
        int children = 0;
        bool emptyChild = false;
    };

    std::string NodeKey(long index, const std::string& name) const;
    MemNode Made(long thisIndex, const std::string& thisNode) const;
    int Find(const std::string& key) const;
    // Whether a node of the key is held.
    bool Known(long index, const std::string& name) const;
    int Add(MemNode node);
    // The open node of the key (ending every node above it), or -1 with the path unchanged.
    int Reach(long index, const std::string& name);
    int Reach(const std::string& key);
    void End(); // ends the node on top of the path
    bool Full() const { return Shown >= Limit; }

    std::vector<MemNode> NodeList;
    std::unordered_map<std::string, int> ByKey;
    std::vector<OpenNode> Path;
    bool RootCreated = false;
    bool Reduced = false;
    bool Overflow = false;
    int Limit;
    int Shown = 0; // kept nodes that are surely shown
    long Leaves = 0; // leaves made, kept or not
    // The largest index of a held key, and whether one has an index wider than six columns.
    long MaxIndex = std::numeric_limits<long>::min();
    bool WideKeys = false;
};

} // namespace kelvantroc
