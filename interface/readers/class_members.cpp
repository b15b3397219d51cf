// The members of a character class, as the terminal and W3C readers read them: characters and
// "#" codes as terminals, their ranges, and lists of them.
#include "reader_frame.h"

namespace readers {

// Builds a one-character name: BKSNAI, then BKSSYM of LL0, the character CharProc has just taken.
// The two font calls bracket it, with the text font where it starts and the terminals' font where
// it ends. If the read fails, neither BKSSYM nor the closing font call happens.
void ReaderFrame::NamedChar(const Node& n, std::string_view name, const CharSet& set, std::string_view expected)
{
    S().ApplyTextsFont(indSrc);
    B().BKSNAI();
    CharProc(n, name, set, expected);
    if (bad) return;
    B().BKSSYM(LL0);
    S().ApplyTrmFont(indSrc);
}

void ReaderFrame::ClassMembers(const Node& p, std::string_view name, std::string_view expected,
                               const MemberListForm& codes, const MemberListForm& chars)
{
    // The code form is tried first, so a character that is in both first sets is read as a code
    // member.
    const Node n = Enter(p, name);
    if (codes.first.set.has(LL1)) {
        MemberList(n, codes);
    } else if (chars.first.set.has(LL1)) {
        MemberList(n, chars);
    } else {
        Fail(n, expected);
        return;
    }
    if (bad) return;
    Complete(n);
}

void ReaderFrame::MemberList(const Node& p, const MemberListForm& list)
{
    const Node n = Enter(p, list.name);
    if (!list.first.set.has(LL1)) {
        Fail(n, list.first.expected);
        return;
    }
    ClassMember(n, list.first);
    if (bad) return;
    Node m = Enter(n, list.more);
    // Each further member gets its own more-node one level deeper (PushNested, then Descend), and
    // CompleteNested closes that whole chain back to base.
    const NodeStack::Mark base = NestedBase();
    while (list.next.set.has(LL1)) {
        ClassMember(m, list.next);
        if (bad) return;
        PushNested(m);
        Descend(m, list.more);
    }
    if (!list.end.has(LL1)) {
        Fail(m, list.moreExpected);
        return;
    }
    CompleteNested(m, base);
    Complete(n);
}

void ReaderFrame::ClassMember(const Node& p, const MemberForm& m)
{
    // A form with no name of its own reads one named character straight into the parent node, with
    // no node of its own.
    if (m.name.empty()) {
        NamedChar(p, m.character, m.set, m.characterExpected);
        return;
    }
    const Node n = Enter(p, m.name);
    if (!m.set.has(LL1)) {
        Fail(n, m.expected);
        return;
    }
    if (m.code) {
        // The radix letter after "#" is read in any case.
        LowCase = true;
        Consume(n);
        LowCase = false;
        Ascii(n, *m.code);
    } else {
        NamedChar(n, m.character, m.set, m.characterExpected);
    }
    if (bad) return;
    if (m.range) {
        MemberRange(n, *m.range);
        if (bad) return;
    }
    Complete(n);
}

void ReaderFrame::MemberRange(const Node& p, const RangeForm& r)
{
    const Node n = Enter(p, r.name);
    // After a member, "-" and an upper member make a range between BKSTRB and BKSTRF, as in "a-z".
    // A character of the follow set instead makes the member stand alone with BKSTRL.
    if (LL1 == '-') {
        B().BKSTRB();
        Consume(n);
        ClassMember(n, r.upper);
        if (bad) return;
        B().BKSTRF();
    } else if (r.follow.has(LL1)) {
        B().BKSTRL();
    } else {
        Fail(n, r.expected);
        return;
    }
    Complete(n);
}

} // namespace readers
