// The rich-text box of the grammar, document and Process windows: a QTextEdit (or, for the long
// result documents, a QPlainTextEdit, which lays out only what is seen) seen through the
// positions the readers and the find step count in, where a line break is CR LF and so counts
// as two characters. Texts cross as bytes of the system's code page.
#pragma once

#include <QColor>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "style_hooks.h"

class QAbstractScrollArea;
class QObject;
class QPlainTextEdit;
class QTextDocument;
class QTextEdit;
class QTextCursor;
class QTextCharFormat;

class RichText final : public readers::RichTextTarget {
public:
    using Pos = readers::Pos;

    explicit RichText(QTextEdit* edit) : edit_(edit) {}
    // The plain box is given a document of its own, whose layout takes a block's laid-over
    // ranges only when it lays the block out.
    explicit RichText(QPlainTextEdit* plain);
    ~RichText();
    RichText(const RichText&) = delete;
    RichText& operator=(const RichText&) = delete;
    // The rich box, nullptr for a plain one.
    QTextEdit* edit() const { return edit_; }
    QTextDocument* document() const;
    QAbstractScrollArea* view() const;

    // A fill of the box that waits until the text is first needed: read or written through
    // this adapter, or painted (the box's owner calls Settle then). A long result under other
    // windows is then never converted, laid out or coloured. A later SetText drops it.
    void FillLater(std::function<void()> fill) { fill_ = std::move(fill); }
    bool Waiting() const { return static_cast<bool>(fill_); }
    // Runs a waiting fill now.
    void Settle() const;

    // The whole text with CR LF line ends.
    std::string Text() const;
    // The same, shared with the box when it still holds the text as given: a long text is then
    // read without a copy of it.
    std::shared_ptr<const std::string> SharedText() const;
    // What Text() gives back after SetText(bytes), without a box.
    static std::string AsShown(std::string_view bytes);
    // Replaces the text; CR LF, LF and a lone CR all end a line. The caret goes to 0.
    void SetText(std::string_view bytes);
    // SetText for a plain box whose new document, for a long text, is built on another thread
    // while the caller goes on (a grammar file is read meanwhile): it takes the box's place when
    // the box is next needed through this adapter, when it is ready and the event loop runs, or
    // when the user acts on the box. Until then the text reads back as given, the caret is at 0
    // and the box shows what it showed.
    void SetTextAside(std::string bytes);
    bool Empty() const;
    Pos TextLength() const;

    Pos SelStart() const override;
    void SetSelStart(Pos start) override;
    Pos SelLength() const;
    void SetSelLength(Pos length) override;
    std::string SelText() const;
    // Replaces the selection as if typed.
    void SetSelText(std::string_view bytes);
    // 0-based line of a character position.
    int GetLineFromChar(Pos pos) const;

    std::optional<std::string> SelFontName() const override;
    std::optional<std::int32_t> SelFontSize() const override;
    std::optional<std::int32_t> SelColor() const override;
    std::optional<bool> SelBold() const override;
    std::optional<bool> SelItalic() const override;
    std::optional<bool> SelUnderline() const override;
    std::optional<bool> SelStrikeThru() const override;
    void SetSelFontName(const std::string& v) override;
    void SetSelFontSize(std::int32_t v) override;
    void SetSelColor(std::int32_t v) override;
    void SetSelBold(bool v) override;
    void SetSelItalic(bool v) override;
    void SetSelUnderline(bool v) override;
    void SetSelStrikeThru(bool v) override;
    void SetHoldUnchanged(bool hold) override { holdUnchanged_ = hold; }
    bool HoldUnchanged() const { return holdUnchanged_; }

    // Position conversions between the CR LF count and the editor's own (one per break).
    Pos toDocument(Pos pos) const;
    Pos fromDocument(int docPos) const;

    // Formats laid over the text instead of written into it: each block keeps its ranges, and
    // its layout draws them, so colouring a long text neither splits the document's fragments
    // nor lays it out. In a plain box a block's layout takes them only when the block is first
    // laid out, so a block never seen costs no layout at all. The attributes above read them back
    // over the characters' own formats. A range is in the editor's positions; a later range
    // wins where it meets an earlier one.
    struct Overlay {
        int start, length;
        int format;
    };
    using Progress = std::function<void(std::size_t done, std::size_t total)>;
    void LayOver(std::span<const Overlay> ranges, const std::vector<QTextCharFormat>& formats,
                 const Progress& progress = {});
    void LayOver(const std::vector<Overlay>& ranges, const std::vector<QTextCharFormat>& formats,
                 const Progress& progress = {})
    {
        LayOver(std::span<const Overlay>(ranges), formats, progress);
    }
    // A range in the readers' positions, as a colouring records them. A long text records
    // millions, so the start takes 32 bits: a document's characters and breaks count below 2^32.
    // A start before the text keeps only what reaches into it; one past 2^32 lies past any text.
    struct ReadRange {
        std::uint32_t start;
        std::int32_t length;
        std::int32_t format;

        ReadRange(Pos from, std::int32_t length, std::int32_t format)
                : start(static_cast<std::uint32_t>(std::clamp<Pos>(from, 0, Furthest))),
                  length(from < 0 ? static_cast<std::int32_t>(std::max<Pos>(Pos{length} + from, 0)) : length),
                  format(format)
        {}
        Pos end() const { return Pos{start} + length; }

    private:
        static constexpr Pos Furthest = std::numeric_limits<std::uint32_t>::max();
    };
    static_assert(sizeof(ReadRange) == 12, "a long text records millions");
    // LayOver for ranges in the readers' positions, converted on the same walk over the blocks
    // that places them. Ranges of format `skip` are left out: the text has that format already.
    void LayOverRead(std::span<const ReadRange> ranges, const std::vector<QTextCharFormat>& formats,
                     const Progress& progress = {}, int skip = -1);
    // Takes every laid-over range away.
    void ClearOverlays();
    // A copy of the document with the laid-over ranges written into its characters (for print).
    std::unique_ptr<QTextDocument> Flattened() const;

    // A stored colour (RGB or system colour) as a colour on the screen.
    static QColor ColourOf(std::int32_t code);
    // A character format that sets the stored colour and keeps its code for reading back.
    static QTextCharFormat ColourFormat(std::int32_t code);

private:
    QTextCursor cursor() const;
    void setCursor(const QTextCursor& c);
    // Onto the selection, or onto what is typed next when nothing is selected.
    void merge(const QTextCharFormat& f);
    void mergeOverlays(int from, int to, const QTextCharFormat& f);
    template <typename T, typename Get>
    std::optional<T> common(Get get) const;

    // The box's own call, whichever kind it is.
    template <typename F>
    decltype(auto) box(F f) const
    {
        return edit_ ? f(edit_) : f(plain_);
    }

    QTextEdit* edit_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    mutable bool holdUnchanged_ = false;
    mutable std::function<void()> fill_;
    // The document being built aside, and the watch that lands it when the user acts first.
    mutable std::future<QTextDocument*> aside_;
    mutable std::unique_ptr<QObject> asideWatch_;
    // Puts a document built aside in the box; waits for it when it is not ready.
    void land() const;
    void dropAside();
    // LayOverRead for a document still being built aside; false when it must be done the usual way.
    bool layReadAside(std::span<const ReadRange> ranges, const std::vector<QTextCharFormat>& formats,
                      const Progress& progress, int skip);
    // Lets the watch go, disarmed: a landing the build queued may still reach it.
    void releaseWatch() const;
    // The text as SetText last gave it, until the box's text or formats change: the reading that
    // follows the opening of a file takes it instead of converting the box's text back. Shared
    // with the watch on the document, which may outlive this adapter.
    struct Given {
        std::shared_ptr<const std::string> text;
        bool valid = false;
    };
    std::shared_ptr<Given> given_ = std::make_shared<Given>();
    mutable bool watching_ = false;
    void watch(QTextDocument* doc) const;
};
