#include "colouring.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <limits>

#include "cp1251.h"
#include "main_frame.h"
#include "frmTree.h"
#include "run_guard.h"
#include "workspace_state.h"

QTextCharFormat DeferredRichText::FormatOf(const readers::FontRec& rec)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QString::fromStdString(rec.FontName)});
    f.setFontPointSize(rec.FontSize > 0 ? rec.FontSize : 1);
    f.merge(RichText::ColourFormat(rec.FontColor));
    f.setFontWeight(rec.FontBold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(rec.FontItalic);
    f.setFontUnderline(rec.FontUnderline);
    f.setFontStrikeOut(rec.FontStrikethru);
    return f;
}

int DeferredRichText::IndexOf(const readers::FontRec& rec) const
{
    const auto it = std::find(records_.begin(), records_.end(), rec);
    return it == records_.end() ? -1 : static_cast<int>(it - records_.begin());
}

// The hooks give a handful of font records to many ranges: each distinct format is kept once.
void DeferredRichText::settle()
{
    if (!open_) return;
    open_ = false;
    const int index = static_cast<int>(pendingIndex_ ? *pendingIndex_ : recordIndex(pending_));
    Run& last = runs_.back();
    last.format = index;
    // A range that goes on where the one before it ended, in the same format, joins it.
    if (runs_.size() >= 2) {
        Run& before = runs_[runs_.size() - 2];
        if (before.format == index && before.end() == Pos{last.start} &&
            Pos{before.length} + last.length <= std::numeric_limits<std::int32_t>::max()) {
            before.length += last.length;
            runs_.pop_back();
        }
    }
}

std::size_t DeferredRichText::recordIndex(const readers::FontRec& rec)
{
    if (lastRecord_ < records_.size() && records_[lastRecord_] == rec) return lastRecord_;
    const int known = IndexOf(rec);
    if (known >= 0) return lastRecord_ = static_cast<std::size_t>(known);
    records_.push_back(rec);
    formats_.push_back(FormatOf(rec));
    return lastRecord_ = records_.size() - 1;
}

void DeferredRichText::SetSelRecord(const readers::FontRec& rec) { pendingIndex_ = recordIndex(rec); }

readers::FontRec& DeferredRichText::pending()
{
    if (pendingIndex_) {
        pending_ = records_[*pendingIndex_];
        pendingIndex_.reset();
    }
    return pending_;
}

void DeferredRichText::SetSelLength(Pos length)
{
    settle();
    constexpr Pos longest = std::numeric_limits<std::int32_t>::max();
    runs_.push_back({sel_, static_cast<std::int32_t>(std::clamp<Pos>(length, -longest, longest)), -1});
    pending_ = readers::FontRec{};
    pendingIndex_.reset();
    open_ = true;
}

const DeferredRichText::Runs_& DeferredRichText::Runs()
{
    settle();
    return runs_;
}

// A grammar gives a range about every four characters, fewer where ranges of one format join;
// pages of the room that no range reaches are never touched.
void DeferredRichText::ReserveFor(std::size_t bytes)
{
    const std::size_t wanted = runs_.size() + bytes / 3 + 16;
    if (wanted > runs_.capacity()) runs_.reserve(std::max(wanted, 2 * runs_.capacity()));
}

void DeferredRichText::Clear()
{
    runs_.clear();
    open_ = false;
}

// The hooks write every attribute of a range (they read all of them as mixed).
void DeferredRichText::SetSelFontName(const std::string& v) { pending().FontName = v; }
void DeferredRichText::SetSelFontSize(std::int32_t v) { pending().FontSize = v; }
void DeferredRichText::SetSelColor(std::int32_t v) { pending().FontColor = v; }
void DeferredRichText::SetSelBold(bool v) { pending().FontBold = v; }
void DeferredRichText::SetSelItalic(bool v) { pending().FontItalic = v; }
void DeferredRichText::SetSelUnderline(bool v) { pending().FontUnderline = v; }
void DeferredRichText::SetSelStrikeThru(bool v) { pending().FontStrikethru = v; }

Colouring::Colouring(RichText& text, ProgramState& state)
        : Colouring(text, state, state.switches.Fonts, state.run.FastWork)
{}

Colouring::Colouring(RichText& text, ProgramState& state, const readers::FontSet& fonts, bool fastWork)
        : state_(state), text_(text), target_(text.SelStart()), styler_(fonts, &target_), fastWork_(fastWork)
{}

Colouring::~Colouring()
{
    if (!finished_) Finish();
}

void Colouring::syncIn()
{
    styler_.FastWork = fastWork_;
    styler_.StyleBase = state_.run.StyleBase;
}

void Colouring::syncOut()
{
    state_.run.StyleLength = static_cast<std::int32_t>(styler_.StyleLength);
    state_.run.StyleEnd = static_cast<std::int32_t>(styler_.StyleEnd);
}

void Colouring::ApplyTextsFont(Pos pos)
{
    syncIn();
    styler_.ApplyTextsFont(pos);
    syncOut();
}

void Colouring::ApplyErrorFont(Pos pos)
{
    syncIn();
    styler_.ApplyErrorFont(pos);
    syncOut();
}

readers::ReadStatus Colouring::Read(int notation, std::string_view text, std::string& error, readers::Builder* builder,
                                    readers::TreeHooks* tree)
{
    syncIn();
    target_.ReserveFor(text.size());
    readers::ReadStatus status;
    {
        // The run that asked for the reading decides when the program is idle again.
        const BusyScope busy(state_.run.Idle);
        status = builder ? readers::ParseGrammarByNotation(notation, text, error, {builder, &styler_, tree})
                         : readers::ColourGrammarText(notation, text, error, styler_);
    }
    syncOut();
    return status;
}

void Colouring::Apply(const std::function<void(readers::StyleHooks&)>& colour)
{
    syncIn();
    colour(styler_);
    syncOut();
}

void Colouring::Finish(const Progress& progress, const readers::FontRec* base)
{
    finished_ = true;
    const auto& runs = target_.Runs();
    const int skipped = base ? target_.IndexOf(*base) : -1;
    if (!runs.empty()) {
        if (base) {
            // The whole text takes the base as its own format, in one step that no undo keeps.
            QTextDocument* doc = text_.document();
            const bool undo = doc->isUndoRedoEnabled();
            doc->setUndoRedoEnabled(false);
            const bool hold = text_.HoldUnchanged();
            text_.SetHoldUnchanged(true);
            QTextCursor c(doc);
            c.select(QTextCursor::Document);
            c.setCharFormat(DeferredRichText::FormatOf(*base));
            text_.ClearOverlays();
            text_.SetHoldUnchanged(hold);
            doc->setUndoRedoEnabled(undo);
        }
        text_.LayOverRead(std::span<const RichText::ReadRange>(runs), target_.Formats(), progress, skipped);
        target_.Clear();
    }
    text_.SetSelStart(target_.SelStart());
}

LoneBreakShift::LoneBreakShift(std::string_view text, readers::StyleHooks& inner) : inner_(inner)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') breaks_.push_back(static_cast<Pos>(i) + 1);
    }
}

// A position styles up to the character before it, so a break just before it counts in full.
LoneBreakShift::Pos LoneBreakShift::shifted(Pos pos) const
{
    return pos + static_cast<Pos>(std::lower_bound(breaks_.begin(), breaks_.end(), pos) - breaks_.begin());
}

void CodeProgress::ShowProgressBar(bool visible)
{
    if (frame_) frame_->ShowProgressBar(visible);
}

double CodeProgress::ProgressBarMax() const { return frame_ ? frame_->ProgressMaximum() : 100; }

bool CodeProgress::dueForPaint()
{
    constexpr qint64 interval = 80;
    if (shown_.elapsed() < interval) return false;
    shown_.restart();
    return true;
}

// The bar repaints itself on a visible change; the panel is repainted here, so that both move
// while the run keeps the window's messages waiting.
void CodeProgress::SetProgressValue(double value)
{
    if (frame_ && (value >= frame_->ProgressMaximum() || dueForPaint()))
        frame_->SetProgress(static_cast<int>(value), frame_->ProgressMaximum());
}

void CodeProgress::SetStatusText(const std::string& text)
{
    if (!frame_) return;
    frame_->SetPanel1Text(cp1251::toUnicode(text));
    if (dueForPaint()) frame_->RepaintPanel1();
}
