// Positions count from 1 as the search state keeps them; the caret counts from 0. Every
// character of the code page is one position, and a line break is two (CR LF).
#include "find_text.h"

#include "child_form.h"
#include "cp1251.h"
#include "workspace_state.h"
#include "ui_services.h"

void FindNextInText(Workspace& ws)
{
    if (!ws.ActiveChild) return;
    RichText* rtf = ws.ActiveChild->rtf();
    if (!rtf) return;
    const QString text = cp1251::toUnicode(rtf->Text());
    const qsizetype len = ws.State.find.FindText.size();
    const Qt::CaseSensitivity cs = ws.State.find.FindMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto selStart = rtf->SelStart();
    qsizetype s = selStart + ((selStart == ws.State.find.FindStart && !ws.State.find.FindRestart) ? 1 : 0);

    qsizetype q = 0; // 1-based, 0 = not found
    if (len > 0) {
        if (ws.State.find.FindDirection != 1) {
            if (ws.State.find.FindWrapAnswer != 0 || s - 1 < 0) {
                q = text.lastIndexOf(ws.State.find.FindText, -1, cs) + 1;
            } else {
                // The last occurrence that ends at or before the caret, which is the start of
                // the occurrence found last: one that ends just before the caret is found too.
                const qsizetype lastStart = selStart - len; // 0-based
                q = lastStart < 0 ? 0 : text.lastIndexOf(ws.State.find.FindText, lastStart, cs) + 1;
            }
        } else {
            if (ws.State.find.FindWrapAnswer != 0) {
                q = text.indexOf(ws.State.find.FindText, 0, cs) + 1;
            } else {
                if (ws.State.find.FindRestart && rtf->SelLength() == len) s += 1;
                q = text.indexOf(ws.State.find.FindText, s, cs) + 1;
            }
        }
    }
    ws.State.find.FindWrapAnswer = 0;
    if (q > 0) {
        ws.State.run.Idle = false;
        rtf->SetSelStart(q - 1);
        rtf->SetSelLength(len);
    } else {
        ws.State.find.FindWrapAnswer = ui::Ui().messageBox(QStringLiteral("The specified region has been searched."),
                                                           ui::AppTitle(), ui::Buttons::Ok, ui::Icon::None);
    }
    ws.State.find.FindStart = static_cast<std::int32_t>(rtf->SelStart());
    ws.State.find.FindRestart = false;
    if (ws.Frame) ws.Frame->SetPanel1Text(QStringLiteral("Line %1").arg(rtf->GetLineFromChar(rtf->SelStart()) + 1));
    ws.State.run.Idle = true;
}
