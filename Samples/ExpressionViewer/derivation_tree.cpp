#include "derivation_tree.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace kelvantroc {

namespace {

// "Root" and the window's tag "1" in three columns: the same in every key.
constexpr char KeyHead[] = "Root  1";
constexpr size_t HeadSize = sizeof KeyHead - 1;
// The widest index whose field in a key has its six columns.
constexpr long WidestIndex = 999999;
constexpr long LeastIndex = -99999;

// The index right-aligned in six columns, or as wide as its digits; gives the field's size.
size_t IndexField(long index, char (&field)[32])
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, index);
    const auto size = static_cast<size_t>(written.ptr - digits);
    const size_t pad = size < 6 ? 6 - size : 0;
    std::memset(field, ' ', pad);
    std::memcpy(field + pad, digits, size);
    return pad + size;
}

bool KeyIs(const std::string& key, long index, const std::string& name)
{
    char field[32];
    const size_t size = IndexField(index, field);
    return key.size() == HeadSize + size + name.size() && key.compare(HeadSize, size, field, size) == 0 &&
           key.compare(HeadSize + size, std::string::npos, name) == 0;
}

} // namespace

std::string DerivationTree::NodeKey(long index, const std::string& name) const
{
    // The head, the index in six columns, then the name.
    char field[32];
    const size_t size = IndexField(index, field);
    std::string key;
    key.reserve(HeadSize + size + name.size());
    key.append(KeyHead, HeadSize).append(field, size).append(name);
    return key;
}

int DerivationTree::Find(const std::string& key) const
{
    const auto k = ByKey.find(key);
    return k == ByKey.end() ? -1 : k->second;
}

bool DerivationTree::Known(long index, const std::string& name) const
{
    // Indexes only grow while a parse runs, so past the limit no key is looked up: one whose
    // six columns differ from those of every key held is none of them.
    if (!WideKeys && index > MaxIndex && index <= WidestIndex) return false;
    return ByKey.count(NodeKey(index, name)) > 0;
}

int DerivationTree::Add(MemNode node)
{
    // A key seen before keeps its first node; the hook then ends quietly.
    const int at = static_cast<int>(NodeList.size());
    if (!ByKey.try_emplace(node.key, at).second) return -1;
    // The key's index is where the node starts.
    MaxIndex = std::max(MaxIndex, node.start);
    WideKeys = WideKeys || node.start > WidestIndex || node.start < LeastIndex;
    NodeList.push_back(std::move(node));
    if (NodeList[static_cast<size_t>(at)].Parent >= 0)
        NodeList[static_cast<size_t>(NodeList[static_cast<size_t>(at)].Parent)].Children.push_back(at);
    return at;
}

int DerivationTree::Reach(long index, const std::string& name)
{
    // Mostly the node named is the one on top of the path: no key is made or looked up then.
    if (!Path.empty()) {
        const OpenNode& top = Path.back();
        if (KeyIs(top.node >= 0 ? NodeList[static_cast<size_t>(top.node)].key : top.key, index, name))
            return static_cast<int>(Path.size() - 1);
    }
    return Reach(NodeKey(index, name));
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
    if (!RootCreated) {
        const int at = Add(Made(thisIndex, thisNode));
        if (at < 0) return;
        RootCreated = true;
        ++Shown;
        Path.push_back({at, {}, at, Leaves});
        return;
    }
    const int onPath = Reach(parentIndex, parentNode);
    // A kept node whose procedure has ended may still be named (a later node of its key).
    const int parent =
        onPath >= 0 ? Path[static_cast<size_t>(onPath)].node : Find(NodeKey(parentIndex, parentNode));
    if ((onPath < 0 && parent < 0) || Known(thisIndex, thisNode)) return;
    if (onPath >= 0)
        ++Path[static_cast<size_t>(onPath)].children;
    else
        ++NodeList[static_cast<size_t>(parent)].childCount;
    if (Full()) {
        if (!Reduced) Overflow = true;
        const int kept = onPath >= 0 ? Path[static_cast<size_t>(onPath)].kept : parent;
        Path.push_back({-1, NodeKey(thisIndex, thisNode), kept, Leaves});
        return;
    }
    MemNode node = Made(thisIndex, thisNode);
    node.Parent = parent;
    const int at = Add(std::move(node));
    if (!Reduced) ++Shown;
    Path.push_back({at, {}, at, Leaves});
}

MemNode DerivationTree::Made(long thisIndex, const std::string& thisNode) const
{
    MemNode node;
    node.key = NodeKey(thisIndex, thisNode);
    node.txt = thisNode;
    node.start = thisIndex;
    node.open = true;
    return node;
}

void DerivationTree::NewLeaf(long thisIndex, const std::string& thisNode, long sourcePosition, const std::string& token)
{
    if (!RootCreated) return;
    const int onPath = Reach(thisIndex, thisNode);
    const int parent =
        onPath >= 0 ? Path[static_cast<size_t>(onPath)].node : Find(NodeKey(thisIndex, thisNode));
    if (onPath < 0 && parent < 0) return;
    MemNode node;
    node.start = sourcePosition - static_cast<long>(token.size()) + 1;
    if (Known(node.start, token)) return;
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
    node.key = NodeKey(node.start, token);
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
    const int onPath = Reach(thisIndex, thisNode);
    const int at = onPath >= 0 ? Path[static_cast<size_t>(onPath)].node : Find(NodeKey(thisIndex, thisNode));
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
    MaxIndex = std::numeric_limits<long>::min();
    WideKeys = false;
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
