/*
 * Reads the line constructs that the notations share: the "::=" sign, backquoted action names with
 * their definition and statement, "$" option lines and comment prefixes. Each procedure enters its
 * node, tests LL1 against the characters that may open it and fails with that expected set, or
 * reads on and completes the node. After each sub-call it returns at once when `bad` is set,
 * leaving the failing node as Fail completed it. Builder calls are placed between the parts they
 * separate.
 */
#include "line_procedures.h"

namespace readers {

void LineProcedures::Definition(const Node& p)
{
    const Node n = Enter(p, "<::=>");
    if (LL1 != ':' && LL1 != '-') {
        Fail(n, ": -");
        return;
    }
    // DefinitionSign reads the sign with Space as the blanks inside it, and answers whether it
    // succeeded; only then is the node completed.
    if (DefinitionSign(n, [&](const Node& m) { Space(m); })) Complete(n);
}

void LineProcedures::ActionSymbol(const Node& p)
{
    // BKSNAI comes before the name's characters. The closing "`" is only matched when the name was
    // read without error.
    StyledToken(p, "<Action symbol>", '`', &StyleHooks::ApplyActFont, [&](const Node& n) {
        B().BKSNAI();
        NameCharacters(n, true);
        if (!bad) Match(n, '`');
    });
}

void LineProcedures::Action(const Node& p)
{
    const Node n = Enter(p, "<Action>");
    if (LL1 != '`') {
        Fail(n, "`");
        return;
    }
    ActionSymbol(n);
    if (bad) return;
    // The order of builder calls marks the action's parts: BKSACL after its name, BKSACB after
    // "::=", and BKSSTM after the statement.
    B().BKSACL();
    Space(n);
    if (bad) return;
    Definition(n);
    if (bad) return;
    B().BKSACB();
    Statement(n);
    if (bad) return;
    B().BKSSTM();
    Complete(n);
}

void LineProcedures::Option(const Node& p)
{
    const Node n = Enter(p, "<Option>");
    if (LL1 != '$') {
        Fail(n, "$");
        return;
    }
    // LowCase is set before "$" is consumed, so the keyword's first letter is already read under
    // it. It stays set through the keyword's letters and the space behind them.
    LowCase = true;
    Consume(n);
    Space(n);
    if (bad) return;
    Param(n);
    if (bad) return;
    Complete(n);
}

// The rest of an option keyword (read lower-cased), "::=", the selector and the line.
void LineProcedures::Keyword(const Node& n, std::string_view rest, void (Builder::*selector)())
{
    Consume(n);
    for (char c : rest)
        if (!Match(n, static_cast<unsigned char>(c))) return;
    Space(n);
    if (bad) return;
    // Cleared before "::=", so the definition and statement are read as written.
    LowCase = false;
    Definition(n);
    if (bad) return;
    (B().*selector)();
    Statement(n);
}

void LineProcedures::Param(const Node& p)
{
    const Node n = Enter(p, "<Param>");
    // The first letter picks the keyword. "p" needs a second letter: for "$post-step", "p" is
    // consumed here, ParamP sees "o", and Keyword consumes it and matches "st-step".
    switch (LL1) {
    case 'd':
        Keyword(n, "eclare", &Builder::BKSDEC);
        break;
    case 'e':
        Keyword(n, "rrjob", &Builder::BKSERJ);
        break;
    case 'n':
        Keyword(n, "ext", &Builder::BKSNXT);
        break;
    case 't':
        Keyword(n, "itle", &Builder::BKSPRG);
        break;
    case 'p':
        Consume(n);
        ParamP(n);
        break;
    default:
        Fail(n, "t d p e n");
        return;
    }
    if (bad) return;
    Complete(n);
}

void LineProcedures::ParamP(const Node& p)
{
    const Node n = Enter(p, "<$Param_p>");
    switch (LL1) {
    case 'o':
        Keyword(n, "st-step", &Builder::BKSPOST);
        break;
    case 'r':
        Keyword(n, "e-step", &Builder::BKSBEG);
        break;
    default:
        Fail(n, "r o");
        return;
    }
    if (bad) return;
    Complete(n);
}

void LineProcedures::CommentPrefix(const Node& p)
{
    const Node n = Enter(p, "<Comment prefix>");
    // A lone "/" fails in Match, because "//" is needed.
    if (LL1 == '!' || LL1 == '\'') {
        Consume(n);
    } else if (LL1 == '/') {
        Consume(n);
        if (!Match(n, '/')) return;
    } else {
        Fail(n, "! ' /");
        return;
    }
    Complete(n);
}

} // namespace readers
