// Colouring while the user types: an edited line goes back to the texts font at once and is
// read again, alone, when the caret leaves it; a syntax error in it is marked.
#include <QPlainTextEdit>

#include "colouring.h"
#include "frmGrammar.h"
#include "last_line.h"
#include "workspace_state.h"

namespace {

using Pos = readers::Pos;

std::string delimiter(const QString& d) { return d.toStdString(); }

// 1-based position of the last `what` at or before the 1-based position `at`; 0 when none.
Pos lastAtOrBefore(const std::string& text, const std::string& what, Pos at)
{
    if (at < 1 || what.empty()) return 0;
    const auto i = text.rfind(what, static_cast<size_t>(at - 1));
    return i == std::string::npos ? 0 : static_cast<Pos>(i) + 1;
}

// 1-based position of the first `what` at or after the 1-based position `at`; 0 when none.
Pos firstAtOrAfter(const std::string& text, const std::string& what, Pos at)
{
    if (at < 1) at = 1;
    if (what.empty() || at > static_cast<Pos>(text.size())) return 0;
    const auto i = text.find(what, static_cast<size_t>(at - 1));
    return i == std::string::npos ? 0 : static_cast<Pos>(i) + 1;
}

// An error found at the line end `e` (1-based) would give the error font an empty span: the
// line's last character, after its start `p`, takes it instead.
Pos markedColumn(Pos x, Pos e, Pos p) { return e != 0 && x >= e && e - 1 > p ? e - 1 : x; }

// Where a reading's error text puts its error: the start of the line it names, counted from the
// reading's first character `from` (0-based), and the character under its "!". The caret cannot
// tell: it stays where the last coloured symbol ended, a line before the error when nothing on
// the error's own line was coloured, and a rule end is no line end.
struct ErrorSpot {
    Pos lineStart = -1, at = -1; // 0-based; -1 when the text names no line of `text`
};

ErrorSpot errorSpot(const std::string& text, Pos from, const std::string& error)
{
    constexpr std::string_view head = "Line ";
    const auto lastLf = error.rfind('\n');
    if (error.compare(0, head.size(), head) != 0 || lastLf == std::string::npos) return {};
    long long line = 0;
    for (size_t i = head.size(); i < error.size() && error[i] >= '0' && error[i] <= '9' && line < (1LL << 40); ++i)
        line = line * 10 + (error[i] - '0');
    if (line < 1 || from < 0 || from > static_cast<Pos>(text.size())) return {};
    size_t start = static_cast<size_t>(from);
    for (long long l = 1; l < line; ++l) {
        const auto lf = text.find('\n', start);
        if (lf == std::string::npos) return {};
        start = lf + 1;
    }
    // The marker line: a blank for every character before the error, then "!".
    const Pos column = static_cast<Pos>(error.size() - lastLf - 2);
    return {static_cast<Pos>(start), static_cast<Pos>(start) + column};
}

int lineOf(const std::string& text, Pos caret)
{
    const auto end = static_cast<size_t>(std::min<Pos>(caret, static_cast<Pos>(text.size())));
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

} // namespace

void frmGrammar::ClearErrorList()
{
    errorList_.assign(1, ErrorEntry{});
    errorCurrent_ = 0;
    errorFree_ = 1;
}

Pos frmGrammar::ParseAfterSyntaxError(const std::string& sText, const std::string& ErrorMessage, Colouring& colouring)
{
    Pos first = -1;
    const std::string end1 = delimiter(ws_.State.run.RuleEnd1), end2 = delimiter(ws_.State.run.RuleEnd2);
    std::string error = ErrorMessage;
    Pos lastEnd = 0;
    // Where the text that the pass read begins.
    Pos from = 0;
    // One pass per error; each must end further into the text than the pass before.
    while (!error.empty()) {
        ws_.State.run.StyleBase = 0;
        const Pos c = colouring.Caret();
        ErrorSpot spot = errorSpot(sText, from, error);
        if (spot.at < 0) break;
        const bool atEnd = spot.at >= static_cast<Pos>(sText.size());
        if (atEnd) {
            // The end of the text is no character: the line where the reading stopped is marked.
            const Pos q = lastAtOrBefore(error, end2, static_cast<Pos>(error.size()));
            spot.lineStart = lastAtOrBefore(sText, end2, c + 1);
            spot.at = spot.lineStart + static_cast<Pos>(error.size()) - q - 1;
        }
        if (first < 0 && !atEnd) first = spot.at;
        const Pos p = spot.lineStart;
        Pos x = spot.at + 1;
        if (x == firstAtOrAfter(sText, end1, p + 1) && c >= p && c <= spot.at) {
            if (c - ws_.State.run.StyleLength >= 0 && lineOf(sText, c) == 0)
                colouring.SetCaret(c - ws_.State.run.StyleLength);
            x = colouring.Caret() + 1;
        }
        Pos e = firstAtOrAfter(sText, end1, x);
        x = markedColumn(x, e, p);
        colouring.ApplyTextsFont(x);
        if (e == 0) {
            // An error on a last line without a line end: the error font to the end of the text.
            colouring.ApplyErrorFont(static_cast<Pos>(sText.size()) + 1);
            break;
        }
        colouring.ApplyErrorFont(e);
        ws_.State.run.StyleBase = static_cast<std::int32_t>(e + 1);
        if (e <= lastEnd) break;
        lastEnd = e;
        colouring.SetCaret(ws_.State.run.StyleBase);
        if (static_cast<size_t>(e + 1) >= sText.size()) break;
        from = e + 1;
        const std::string rest = sText.substr(static_cast<size_t>(from));
        std::string next;
        colouring.Read(iGrmNotation, rest, next, nullptr);
        error = next;
    }
    ws_.State.run.StyleBase = 0;
    return first;
}

void frmGrammar::MarkRuleError(const std::string& m, Pos from, const std::string& err, Colouring& colouring)
{
    if (err.empty()) return;
    const std::string end1 = delimiter(ws_.State.run.RuleEnd1);
    ws_.State.run.StyleBase = 0;
    const Pos c = colouring.Caret();
    const ErrorSpot spot = errorSpot(m, from, err);
    if (spot.at < 0) return;
    const Pos p = spot.lineStart;
    // The reading took the break behind the rule too: an error there is one at the rule's end.
    Pos x = std::min(spot.at + 1, static_cast<Pos>(m.size()));
    if (x == static_cast<Pos>(m.size())) {
        if (c - ws_.State.run.StyleLength >= 0 && lineOf(m, c) == 0) colouring.SetCaret(c - ws_.State.run.StyleLength);
        x = colouring.Caret() + 1;
    }
    const Pos e = firstAtOrAfter(m, end1, x);
    x = markedColumn(x, e, p);
    colouring.ApplyTextsFont(x);
    colouring.ApplyErrorFont(e == 0 ? static_cast<Pos>(m.size()) + 1 : e);
    unsetCursor();
}

void frmGrammar::rtfText_Change()
{
    if (bHoldUnChanged || rtfText.HoldUnchanged()) return;
    // Only an edit made as typing is (one the editor can undo); a text put in whole is a load.
    const bool typed = editor->document()->isUndoAvailable();
    if (typed && ws_.State.run.Idle && !ws_.State.run.FastWork && errorCurrent_ == 0 && !TextEmpty()) {
        const Pos c = rtfText.SelStart();
        const std::string before = rtfText.Text();
        KeepEmptyLastLine(this, rtfText, bHoldUnChanged, ws_.State.run.Idle);
        const std::string t = before + "\r\n";
        const std::string end1 = delimiter(ws_.State.run.RuleEnd1), end2 = delimiter(ws_.State.run.RuleEnd2);
        Pos s = lastAtOrBefore(t, end2, c + 1);
        const Pos b = s == 0 ? 1 : s;
        if (errorFree_ != 0 && errorFree_ <= static_cast<int>(errorList_.size())) {
            errorCurrent_ = errorFree_;
            errorFree_ = 0;
        } else {
            errorList_.push_back({});
            errorCurrent_ = static_cast<int>(errorList_.size());
        }
        errorList_[static_cast<size_t>(errorCurrent_ - 1)] = {rtfText.GetLineFromChar(c) + 1, b};
        ws_.State.run.StyleBase = 0;
        const Pos e = firstAtOrAfter(t, end1, c + 1);
        const Pos span = e - s + 1;
        const bool emptyLine = span == 1 || (span == 2 && t.compare(static_cast<size_t>(b - 1), 2, "\r\n") == 0);
        if (!emptyLine && e != 0) {
            ws_.State.run.Idle = false;
            editor->setUpdatesEnabled(false);
            {
                Colouring colouring(rtfText, ws_.State);
                if (s > 1) {
                    colouring.SetCaret(s - 1);
                } else {
                    colouring.SetCaret(0);
                    s = 2;
                }
                colouring.ApplyTextsFont(s);
                colouring.ApplyTextsFont(e);
                colouring.Finish();
            }
            unsetCursor();
            rtfText.SetSelStart(c);
            editor->setUpdatesEnabled(true);
            // The colours are laid over the text and are no undo step: the editor's undo keeps
            // the typing and replacing before them (an Undo runs through here too).
            ws_.State.layout.NavRefresh = true;
        }
    }
    Tag = -Number();
    ws_.State.layout.TitlesCached = false;
    ws_.State.run.Idle = true;
}

void frmGrammar::rtfText_SelChange()
{
    if (bHoldUnChanged || rtfText.HoldUnchanged() || !ws_.State.run.Idle) return;
    unsetCursor();
    const Pos c = rtfText.SelStart();
    Store.SetCaret(c);
    const int line = rtfText.GetLineFromChar(c) + 1;
    if (line != lastLine_) {
        lastLine_ = line;
        if (ws_.Frame && ws_.ActiveGrammar == this) ws_.Frame->SetPanel1Text(QStringLiteral("Line %1").arg(line));
    }
    ws_.State.find.FindStart = static_cast<std::int32_t>(c);
    ws_.State.find.FindRestart = true;
    ws_.State.find.FindWrapAnswer = 0;
    if (errorCurrent_ != 0 && errorList_[static_cast<size_t>(errorCurrent_ - 1)].line != lastLine_) {
        const std::string t = rtfText.Text() + "\r\n";
        const std::string end1 = delimiter(ws_.State.run.RuleEnd1), end2 = delimiter(ws_.State.run.RuleEnd2);
        const Pos b = errorList_[static_cast<size_t>(errorCurrent_ - 1)].start;
        const Pos rs = lastAtOrBefore(t, end2, b);
        const Pos re = firstAtOrAfter(t, end1, end1 == ";" ? b + 1 : b);
        errorList_[static_cast<size_t>(errorCurrent_ - 1)] = {};
        errorFree_ = errorCurrent_;
        errorCurrent_ = 0;
        const Pos n = re - rs + 1;
        const bool emptyLine = n == 2 && (rs == 0 || t.compare(static_cast<size_t>(rs - 1), 2, "\r\n") == 0);
        if (re != 0 && !emptyLine) {
            ws_.State.run.StyleBase = static_cast<std::int32_t>(rs);
            ws_.State.run.Idle = false;
            editor->setUpdatesEnabled(false);
            {
                Colouring colouring(rtfText, ws_.State);
                colouring.SetCaret(rs);
                std::string error;
                colouring.Read(iGrmNotation,
                               std::string_view(t).substr(static_cast<size_t>(rs), static_cast<size_t>(n)), error,
                               nullptr);
                if (!error.empty()) MarkRuleError(t.substr(0, static_cast<size_t>(re)), rs, error, colouring);
                colouring.Finish();
            }
            ws_.State.run.StyleBase = 0;
            rtfText.SetSelStart(c);
            ws_.State.run.Idle = true;
            editor->setUpdatesEnabled(true);
            ws_.State.layout.NavRefresh = true;
        }
    }
    for (size_t i = 0; i < errorList_.size(); ++i) {
        if (errorList_[i].line == lastLine_) {
            errorCurrent_ = static_cast<int>(i) + 1;
            break;
        }
        if (errorList_[i].line == 0) errorFree_ = static_cast<int>(i) + 1;
    }
    if (errorFree_ == static_cast<int>(errorList_.size()) && errorList_.size() >= 2) {
        errorList_.pop_back();
        errorFree_ = 0;
    }
}
