#include "derivation_tree.h"

#include <algorithm>
#include <cstdio>

namespace kelvantroc {

std::string DerivationTree::NodeKey(long index, const std::string& name) const
{
    // "Root", the window's tag "1" in three columns, the index in six, then the name.
    char head[32];
    std::snprintf(head, sizeof head, "Root%3d%6ld", 1, index);
    return head + name;
}

int DerivationTree::Find(const std::string& key) const
{
    const auto k = ByKey.find(key);
    return k == ByKey.end() ? -1 : k->second;
}

int DerivationTree::Add(MemNode node)
{
    // A key seen before keeps its first node; the hook then ends quietly.
    if (ByKey.count(node.key)) return -1;
    const int at = static_cast<int>(NodeList.size());
    ByKey.emplace(node.key, at);
    NodeList.push_back(std::move(node));
    if (NodeList[static_cast<size_t>(at)].Parent >= 0)
        NodeList[static_cast<size_t>(NodeList[static_cast<size_t>(at)].Parent)].Children.push_back(at);
    return at;
}

int DerivationTree::Reach(const std::string& key)
{
    size_t i = Path.size();
    const int at = Find(key);
    if (at >= 0) {
        if (!NodeList[static_cast<size_t>(at)].open) return -1;
        while (i > 0 && Path[i - 1].node != at) --i;
    } else {
        // Nodes not kept are all above the kept ones.
        while (i > 0 && Path[i - 1].node < 0 && Path[i - 1].key != key) --i;
        if (i > 0 && Path[i - 1].node >= 0) i = 0;
    }
    if (i == 0) return -1;
    while (Path.size() > i) End();
    return static_cast<int>(i - 1);
}

void DerivationTree::End()
{
    const OpenNode top = std::move(Path.back());
    Path.pop_back();
    const bool empty = Leaves == top.leavesBefore;
    if (empty && !Path.empty()) Path.back().emptyChild = true;
    // As Layout decides it for the reduced form.
    const bool shown = !empty && !(top.children <= 2 && top.emptyChild);
    if (top.node >= 0) {
        MemNode& n = NodeList[static_cast<size_t>(top.node)];
        n.open = false;
        n.childCount = top.children;
        n.emptyChild = top.emptyChild;
        if (Reduced && shown && n.Parent >= 0) ++Shown;
    } else if (Reduced && shown) {
        Overflow = true;
    }
}

void DerivationTree::NewNode(long parentIndex, const std::string& parentNode, long thisIndex,
                             const std::string& thisNode)
{
    MemNode node;
    node.key = NodeKey(thisIndex, thisNode);
    node.txt = thisNode;
    node.start = thisIndex;
    node.open = true;
    if (!RootCreated) {
        const int at = Add(std::move(node));
        if (at < 0) return;
        RootCreated = true;
        ++Shown;
        Path.push_back({at, {}, at, Leaves});
        return;
    }
    const std::string parentKey = NodeKey(parentIndex, parentNode);
    const int onPath = Reach(parentKey);
    // A kept node whose procedure has ended may still be named (a later node of its key).
    const int parent = onPath >= 0 ? Path[static_cast<size_t>(onPath)].node : Find(parentKey);
    if ((onPath < 0 && parent < 0) || ByKey.count(node.key)) return;
    if (onPath >= 0)
        ++Path[static_cast<size_t>(onPath)].children;
    else
        ++NodeList[static_cast<size_t>(parent)].childCount;
    if (Full()) {
        if (!Reduced) Overflow = true;
        const int kept = onPath >= 0 ? Path[static_cast<size_t>(onPath)].kept : parent;
        Path.push_back({-1, std::move(node.key), kept, Leaves});
        return;
    }
    node.Parent = parent;
    const int at = Add(std::move(node));
    if (!Reduced) ++Shown;
    Path.push_back({at, {}, at, Leaves});
}

void DerivationTree::NewLeaf(long thisIndex, const std::string& thisNode, long sourcePosition, const std::string& token)
{
    if (!RootCreated) return;
    const std::string parentKey = NodeKey(thisIndex, thisNode);
    const int onPath = Reach(parentKey);
    const int parent = onPath >= 0 ? Path[static_cast<size_t>(onPath)].node : Find(parentKey);
    if (onPath < 0 && parent < 0) return;
    MemNode node;
    node.start = sourcePosition - static_cast<long>(token.size()) + 1;
    node.key = NodeKey(node.start, token);
    if (ByKey.count(node.key)) return;
    ++Leaves;
    if (onPath >= 0)
        ++Path[static_cast<size_t>(onPath)].children;
    else
        ++NodeList[static_cast<size_t>(parent)].childCount;
    if (Full()) {
        // Not kept: what it covers still counts for the nearest kept node above it.
        Overflow = true;
        MemNode& kept =
            NodeList[static_cast<size_t>(onPath >= 0 ? Path[static_cast<size_t>(onPath)].kept : parent)];
        if (kept.dropLast < 0) kept.dropFirst = node.start;
        kept.dropLast = sourcePosition;
        return;
    }
    node.Parent = parent;
    node.txt = token;
    node.tag = sourcePosition;
    node.leaf = true;
    Add(std::move(node));
    ++Shown;
}

void DerivationTree::CompleteNode(long thisIndex, const std::string& thisNode, long sourcePosition)
{
    if (!RootCreated) return;
    const std::string key = NodeKey(thisIndex, thisNode);
    const int onPath = Reach(key);
    const int at = onPath >= 0 ? Path[static_cast<size_t>(onPath)].node : Find(key);
    if (at >= 0) NodeList[static_cast<size_t>(at)].tag = sourcePosition;
    if (onPath >= 0) End();
}

void DerivationTree::Clear()
{
    NodeList.clear();
    ByKey.clear();
    Path.clear();
    RootCreated = false;
    Reduced = false;
    Overflow = false;
    Shown = 0;
    Leaves = 0;
}

std::vector<ShownNode> DerivationTree::Layout(bool reduced)
{
    // Children come after their parents, so one backward walk gives every node the range of
    // the text it derived, and one forward walk decides what is shown under what.
    // The nodes whose procedures were still running (the parse stopped) end here.
    while (!Path.empty()) End();
    for (auto& n : NodeList) {
        n.reduce = false;
        if (!n.leaf) {
            n.start = n.start > 0 ? n.start : 1;
            n.end = -1;
            if (n.dropLast >= 0) {
                n.start = n.dropFirst;
                n.end = n.dropLast;
            }
        } else {
            n.end = n.tag;
        }
    }
    for (size_t i = NodeList.size(); i-- > 0;) {
        const MemNode& n = NodeList[i];
        if (n.Parent < 0 || n.end < 0) continue;
        MemNode& p = NodeList[static_cast<size_t>(n.Parent)];
        if (p.end < 0) {
            p.start = n.start;
            p.end = n.end;
        } else {
            p.start = std::min(p.start, n.start);
            p.end = std::max(p.end, n.end);
        }
    }
    for (auto& n : NodeList)
        if (n.end < 0) n.end = n.start - 1; // derived nothing

    auto empty = [this](int i) {
        const MemNode& n = NodeList[static_cast<size_t>(i)];
        return !n.leaf && n.end < n.start;
    };
    std::vector<int> shownAs(NodeList.size(), -1); // where a node's children hang
    std::vector<ShownNode> shown;
    for (size_t i = 0; i < NodeList.size(); ++i) {
        MemNode& n = NodeList[i];
        const int parent = n.Parent < 0 ? -1 : shownAs[static_cast<size_t>(n.Parent)];
        if (n.Parent >= 0 && reduced) {
            const bool hollow = empty(static_cast<int>(i));
            const bool chain = !n.leaf && n.childCount <= 2 && n.emptyChild;
            if (hollow || chain) {
                n.reduce = true;
                shownAs[i] = parent;
                continue;
            }
        }
        shownAs[i] = static_cast<int>(i);
        shown.push_back({static_cast<int>(i), parent});
    }
    return shown;
}

} // namespace kelvantroc
