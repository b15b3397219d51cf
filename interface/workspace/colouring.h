// Colouring a rich text through the readers' text-style hooks. The hooks' ranges are recorded
// with a caret of their own and written into the editor in one pass at the end, so that a long
// text is not re-laid out once per range.
#pragma once

#include <QElapsedTimer>
#include <QTextCharFormat>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "large_pages.h"
#include "readers.h"
#include "program_state.h"
#include "rich_text.h"

class MainFrame;

// The style target that records instead of styling at once.
class DeferredRichText final : public readers::RichTextTarget {
public:
    using Pos = readers::Pos;
    explicit DeferredRichText(Pos caret) : sel_(caret) {}

    Pos SelStart() const override { return sel_; }
    void SetSelStart(Pos start) override { sel_ = start < 0 ? 0 : start; }
    void SetSelLength(Pos length) override;
    // Every attribute reads as mixed, so the hooks write all of them.
    std::optional<std::string> SelFontName() const override { return std::nullopt; }
    std::optional<std::int32_t> SelFontSize() const override { return std::nullopt; }
    std::optional<std::int32_t> SelColor() const override { return std::nullopt; }
    std::optional<bool> SelBold() const override { return std::nullopt; }
    std::optional<bool> SelItalic() const override { return std::nullopt; }
    std::optional<bool> SelUnderline() const override { return std::nullopt; }
    std::optional<bool> SelStrikeThru() const override { return std::nullopt; }
    void SetSelFontName(const std::string& v) override;
    void SetSelFontSize(std::int32_t v) override;
    void SetSelColor(std::int32_t v) override;
    void SetSelBold(bool v) override;
    void SetSelItalic(bool v) override;
    void SetSelUnderline(bool v) override;
    void SetSelStrikeThru(bool v) override;
    void SetHoldUnchanged(bool) override {}
    // The whole record at once: a long text gives millions of ranges, each taking one of a few.
    void SetSelRecord(const readers::FontRec& rec) override;

    // A styled range and its format, one of the few distinct ones kept in Formats().
    using Run = RichText::ReadRange;
    using Runs_ = std::vector<Run, LargePageAllocator<Run>>;
    const Runs_& Runs();
    const std::vector<QTextCharFormat>& Formats() const { return formats_; }
    // The index of a record's format in Formats(), -1 when no range has it.
    int IndexOf(const readers::FontRec& rec) const;
    static QTextCharFormat FormatOf(const readers::FontRec& rec);
    // Room for the ranges of a reading of `bytes` more characters, taken before it starts: a long
    // text records millions, which a growing vector would copy again and again.
    void ReserveFor(std::size_t bytes);
    void Clear();

private:
    void settle();
    // The index of rec in Formats(), added when new.
    std::size_t recordIndex(const readers::FontRec& rec);
    // The record being given to the last range, to be written attribute by attribute.
    readers::FontRec& pending();
    Pos sel_;
    Runs_ runs_;
    // The font record being given to the last range; settled when the next range begins.
    readers::FontRec pending_;
    // Or its index, when it was given whole.
    std::optional<std::size_t> pendingIndex_;
    bool open_ = false;
    std::vector<readers::FontRec> records_;
    std::vector<QTextCharFormat> formats_;
    // The record the last range took, which the next one mostly takes too.
    std::size_t lastRecord_ = 0;
};

// One colouring of one rich text: the program's fonts, StyleBase and FastWork as they stand.
class Colouring {
public:
    using Pos = readers::Pos;
    // progress(done, total) is called while the ranges are written; it may let events run.
    using Progress = std::function<void(std::size_t, std::size_t)>;

    Colouring(RichText& text, ModuleMain::ProgramState& state);
    // With fonts and FastWork as a run left them, for a colouring that waited: fonts must
    // outlive the colouring.
    Colouring(RichText& text, ModuleMain::ProgramState& state, const readers::FontSet& fonts, bool fastWork);
    ~Colouring();

    Pos Caret() const { return target_.SelStart(); }
    void SetCaret(Pos p) { target_.SetSelStart(p); }
    void ApplyTextsFont(Pos pos);
    void ApplyErrorFont(Pos pos);
    // A reading of text in the notation; builder nullptr reads for colouring only. A reading
    // with a builder calls tree on the way.
    readers::ReadStatus Read(int notation, std::string_view text, std::string& error, readers::Builder* builder,
                             readers::TreeHooks* tree = nullptr);
    // Any other colouring of the readers (a listing, the terminal list, code) over this text.
    void Apply(const std::function<void(readers::StyleHooks&)>& colour);

    // Writes the recorded ranges into the editor and puts its caret where the hooks left it.
    // With a base record the whole text takes it first and its ranges need no writing: for a
    // text that is not styled yet, half the work.
    void Finish(const Progress& progress = {}, const readers::FontRec* base = nullptr);

private:
    void syncIn();
    void syncOut();

    ModuleMain::ProgramState& state_;
    RichText& text_;
    DeferredRichText target_;
    readers::TextStyler styler_;
    bool fastWork_;
    bool finished_ = false;
};

// Hooks for a text in which the rich text holds each lone CR or LF as a CR LF line break: a
// position moves on by one for every such break before it.
class LoneBreakShift final : public readers::StyleHooks {
public:
    using Pos = readers::Pos;
    LoneBreakShift(std::string_view text, readers::StyleHooks& inner);

    void ApplyTextsFont(Pos pos) override { inner_.ApplyTextsFont(shifted(pos)); }
    void ApplyCnsFont(Pos pos) override { inner_.ApplyCnsFont(shifted(pos)); }
    void ApplyNtmFont(Pos pos) override { inner_.ApplyNtmFont(shifted(pos)); }
    void ApplyTrmFont(Pos pos) override { inner_.ApplyTrmFont(shifted(pos)); }
    void ApplyActFont(Pos pos) override { inner_.ApplyActFont(shifted(pos)); }
    void ApplyErrorFont(Pos pos) override { inner_.ApplyErrorFont(shifted(pos)); }

private:
    Pos shifted(Pos pos) const;
    // 1-based positions of the lone breaks, ascending.
    std::vector<Pos> breaks_;
    readers::StyleHooks& inner_;
};

// The main window's progress bar and first status panel as the code colouring reports on
// them; lines are counted in the rich text, the caret is the colouring's own.
class CodeProgress final : public readers::CodeColouringHost {
public:
    // frame: where the progress and the status text show; nullptr shows them nowhere.
    CodeProgress(MainFrame* frame, const RichText& text, const Colouring& colouring)
            : frame_(frame), text_(text), colouring_(colouring)
    {
        shown_.start();
    }

    void ShowProgressBar(bool visible) override;
    double ProgressBarMax() const override;
    void SetProgressValue(double value) override;
    void SetStatusText(const std::string& text) override;
    readers::Pos GetLineFromChar(readers::Pos offset) const override { return text_.GetLineFromChar(offset); }
    readers::Pos SelStart() const override { return colouring_.Caret(); }

private:
    // Whether the bar and panel may be painted again: a repaint paints every changed widget
    // of the window, so they move a few times a second, not for every step.
    bool dueForPaint();

    MainFrame* frame_;
    const RichText& text_;
    const Colouring& colouring_;
    QElapsedTimer shown_;
};
