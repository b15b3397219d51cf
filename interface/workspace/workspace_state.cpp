// The open-window list and the toolbar images that follow a grammar's notation.
#include "workspace_state.h"

#include "language_table.h"

frmGrammar* Workspace::GrammarAt(std::int32_t n) const
{
    // Entry 0 is never used, so n below 1 or past the list gives nullptr, as does a closed
    // window's slot.
    if (n < 1 || n >= static_cast<std::int32_t>(Grammars.size())) return nullptr;
    return Grammars[static_cast<size_t>(n)];
}

void Workspace::SetNotationBuildImages(std::int32_t notation, std::int32_t language)
{
    // Both delimiters are reset first, so notation 4's ";" never carries over to another notation.
    State.run.RuleEnd1 = QStringLiteral("\r");
    State.run.RuleEnd2 = QStringLiteral("\n");
    if (notation == 4) State.run.RuleEnd1 = State.run.RuleEnd2 = QStringLiteral(";");
    // Without a frame, only the delimiters change.
    if (!Frame) return;
    const QString n = NotationImage(notation);
    // An empty image name leaves the Notation button as it was.
    if (!n.isEmpty()) Frame->SetButtonImage(QStringLiteral("Notation"), n);
    if (const LanguageRow* row = LanguageRowOf(language))
        Frame->SetButtonImage(QStringLiteral("Build"), QString::fromLatin1(row->Image));
}
