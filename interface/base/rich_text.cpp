// Positions: the editor keeps one character per line break, the readers count CR LF. The
// position of block b's start differs by b between the two counts, so a conversion is one
// block look-up (or a binary search over blocks the other way).
#include "rich_text.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "cp1251.h"
#include "large_pages.h"

namespace {

// The colour code as stored, kept on the characters so that it reads back unchanged.
constexpr int ColourCodeProperty = QTextFormat::UserProperty + 1;

using Ranges = QList<QTextLayout::FormatRange>;

// One laying-over's ranges of the blocks that had none before, kept together in text order:
// such a block holds only where its slice lies, and makes a list of its own from it when it is
// laid out, read or changed. A long text is then coloured without a list per line.
struct SharedRanges {
    // A long text has millions of pieces: one in a block no longer than LongestPiece, in one of
    // at most MostFormats formats, takes 8 bytes. Other blocks keep lists of their own.
    struct Piece {
        int start;
        int length : 24;
        int format : 8;
    };
    static constexpr int LongestPiece = (1 << 23) - 1;
    static constexpr std::size_t MostFormats = 128;
    static bool fits(int blockLength, std::size_t formats)
    {
        return blockLength <= LongestPiece && formats <= MostFormats;
    }
    std::vector<Piece, LargePageAllocator<Piece>> pieces;
    std::vector<QTextCharFormat> formats;
    // The holds on the list: the last one let go deletes it.
    std::atomic<int> holders{0};
};
static_assert(sizeof(SharedRanges::Piece) == 8, "a long text has millions of pieces");

// A hold on a shared list, counted in the list itself: a block's slice then keeps one pointer
// to it, not two, and a long text has hundreds of thousands of slices.
class SharedHold {
public:
    SharedHold() = default;
    static SharedHold make() { return SharedHold(new SharedRanges); }
    SharedHold(const SharedHold& o) : SharedHold(o.s_) {}
    SharedHold(SharedHold&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
    SharedHold& operator=(const SharedHold&) = delete;
    ~SharedHold() { reset(); }
    void reset()
    {
        if (s_ && --s_->holders == 0) delete s_;
        s_ = nullptr;
    }
    SharedRanges* operator->() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }

private:
    explicit SharedHold(SharedRanges* s) : s_(s)
    {
        if (s_) ++s_->holders;
    }
    SharedRanges* s_ = nullptr;
};

// A block's laid-over ranges. They are the block's own: its layout holds a copy once it has
// taken them (at once in a rich box; in a plain box when the block is first laid out).
class Overlaid final : public QTextBlockUserData {
public:
    Overlaid() = default;
    // A list has fewer pieces than the document has characters: the indices fit in 32 bits.
    Overlaid(SharedHold shared, std::size_t first, std::size_t count)
            : shared_(std::move(shared)), first_(static_cast<std::uint32_t>(first)),
              count_(static_cast<std::uint32_t>(count))
    {}

    Ranges& ranges()
    {
        // Made only when the block needs a list of its own: most of a long text's blocks never do.
        if (!own_) own_ = std::make_unique<Ranges>();
        if (shared_) {
            own_->reserve(static_cast<qsizetype>(count_));
            for (std::size_t i = first_; i < std::size_t{first_} + count_; ++i) {
                const SharedRanges::Piece& p = shared_->pieces[i];
                own_->append({p.start, p.length, shared_->formats[static_cast<std::size_t>(p.format)]});
            }
            shared_.reset();
        }
        return *own_;
    }

    bool inLayout = false;

private:
    std::unique_ptr<Ranges> own_;
    SharedHold shared_;
    std::uint32_t first_ = 0, count_ = 0;
};
static_assert(sizeof(Overlaid) <= 40, "a slice is one of hundreds of thousands");

Overlaid* overlayOf(const QTextBlock& b) { return dynamic_cast<Overlaid*>(b.userData()); }

Ranges overlaysOf(const QTextBlock& b)
{
    Overlaid* o = overlayOf(b);
    return o ? o->ranges() : Ranges{};
}

// A rich box's layout takes a block's ranges at once; a plain box's takes them when it next lays
// the block out (the caller marks the block changed).
void placeRanges(const QTextBlock& b, Overlaid& o, bool rich)
{
    o.inLayout = rich;
    if (rich) b.layout()->setFormats(o.ranges());
}

// Gives a block that had no ranges its slice of a shared list.
void giveSlice(QTextBlock& b, std::unique_ptr<Overlaid> slice, bool rich)
{
    Overlaid& o = *slice;
    b.setUserData(slice.release());
    placeRanges(b, o, rich);
}

void giveSlice(QTextBlock& b, SharedHold shared, std::size_t first, std::size_t count, bool rich)
{
    giveSlice(b, std::make_unique<Overlaid>(std::move(shared), first, count), rich);
}

// Whether a read range is laid over at all: it has characters and a known format other than the
// one left out.
bool laidOver(const RichText::ReadRange& r, std::size_t formats, int skip)
{
    return r.length > 0 && r.format >= 0 && r.format != skip && static_cast<std::size_t>(r.format) < formats;
}

// The layout of a plain box: a block's ranges go into its layout just before the block is laid
// out, which the box asks for only for the blocks it shows.
class OverlaidLayout final : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock& block) const override
    {
        if (Overlaid* o = block.isValid() ? overlayOf(block) : nullptr; o && !o->inLayout) {
            o->inLayout = true;
            QTextLayout* layout = block.layout();
            // Setting formats leaves the block marked as changed in the document, to be reported
            // with the next edit, however far away. It is taken here, where the block is laid
            // out anyway.
            layout->setFormats(o->ranges());
            layout->clearLayout();
            taking_ = {block.position(), block.length()};
            document()->markContentsDirty(block.position(), block.length());
            taking_ = {-1, 0};
        }
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }

protected:
    void documentChanged(int from, int removed, int added) override
    {
        // Only the block being taken: any other change pending with it is passed on.
        if (from == taking_.first && removed == taking_.second && added == taking_.second) return;
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
    }

private:
    mutable std::pair<int, int> taking_{-1, 0};
};

// r over the ranges from `from` on, which are in order and apart: what r covers is cut out of
// them. A range that goes on where the last one ended, in its format, joins it.
template <class List, class Range>
void layOver(List& ranges, std::size_t from, const Range& r)
{
    const int end = r.start + r.length;
    const std::size_t n = static_cast<std::size_t>(ranges.size());
    if (n == from || ranges[n - 1].start + ranges[n - 1].length <= r.start) {
        if (n > from && ranges[n - 1].start + ranges[n - 1].length == r.start && ranges[n - 1].format == r.format)
            ranges[n - 1].length += r.length;
        else ranges.push_back(r);
        return;
    }
    std::vector<Range> out;
    out.reserve(n - from + 2);
    bool placed = false;
    for (std::size_t i = from; i < n; ++i) {
        const Range x = ranges[i];
        const int xEnd = x.start + x.length;
        if (xEnd <= r.start) {
            out.push_back(x);
            continue;
        }
        if (x.start < r.start) out.push_back({x.start, r.start - x.start, x.format});
        if (!placed) {
            out.push_back(r);
            placed = true;
        }
        if (xEnd > end) out.push_back({std::max(x.start, end), xEnd - std::max(x.start, end), x.format});
    }
    if (!placed) out.push_back(r);
    ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(from), ranges.end());
    for (const Range& x : out) ranges.push_back(x);
}

// The editor's character of each byte, looked up once: a long text is converted in one pass of
// table reads, with no call per byte.
const std::array<char16_t, 256>& editorChars()
{
    static const std::array<char16_t, 256> chars = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) t[static_cast<std::size_t>(b)] = cp1251::charOf(static_cast<unsigned char>(b));
        return t;
    }();
    return chars;
}

// One pass over the bytes, with no copy between: CR LF and a lone CR become the editor's break.
// Written into `text`, whose memory is kept for the next call.
void toEditorText(std::string_view bytes, QString& text)
{
    const std::array<char16_t, 256>& chars = editorChars();
    text.resize(static_cast<qsizetype>(bytes.size()));
    char16_t* const first = reinterpret_cast<char16_t*>(text.data());
    char16_t* d = first;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = s + bytes.size();
    while (s < end) {
        const unsigned char b = *s++;
        if (b != '\r') {
            *d++ = chars[b];
            continue;
        }
        *d++ = u'\n';
        if (s < end && *s == '\n') ++s;
    }
    text.truncate(d - first);
}

QString toEditorText(std::string_view bytes)
{
    QString text;
    toEditorText(bytes, text);
    return text;
}

// A text shorter than this is put in at once: a thread would cost more than it saves.
constexpr std::size_t AsideBytes = 256 * 1024;

// The settings of the box's document that its layout depends on: a document built aside starts
// with those of the one it replaces, and is given them again only where they changed meanwhile.
struct DocumentLook {
    QFont font;
    QTextOption option;
    qreal margin;
    bool designMetrics;

    explicit DocumentLook(const QTextDocument* d)
            : font(d->defaultFont()), option(d->defaultTextOption()), margin(d->documentMargin()),
              designMetrics(d->useDesignMetrics())
    {}

    // Each setting lays the whole document out again once it has a layout.
    void giveTo(QTextDocument* d) const
    {
        if (d->defaultFont() != font) d->setDefaultFont(font);
        const QTextOption o = d->defaultTextOption();
        if (o.alignment() != option.alignment() || o.flags() != option.flags() || o.wrapMode() != option.wrapMode() ||
            o.tabStopDistance() != option.tabStopDistance() || o.textDirection() != option.textDirection() ||
            o.useDesignMetrics() != option.useDesignMetrics() || o.tabs() != option.tabs())
            d->setDefaultTextOption(option);
        if (d->documentMargin() != margin) d->setDocumentMargin(margin);
        if (d->useDesignMetrics() != designMetrics) d->setUseDesignMetrics(designMetrics);
    }
};

// What QPlainTextEdit::setPlainText makes of a text, on a document of no thread's widget: the
// text inserted with undo off, every character in the caret's format. Its layout is made
// here too: taking a document, it goes over every block.
QTextDocument* buildDocument(const std::string& bytes, const QTextCharFormat& format, const DocumentLook& look,
                             QThread* home)
{
    auto* doc = new QTextDocument;
    look.giveTo(doc);
    doc->setUndoRedoEnabled(false);
    // Line by line in pieces of about a megabyte through one buffer: a converted copy of the
    // whole text would be fresh memory as large again as the document's own.
    constexpr std::size_t PieceBytes = 1 << 20;
    QTextCursor cursor(doc);
    QString piece;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t lineEnd = at + PieceBytes < bytes.size() ? bytes.find('\n', at + PieceBytes) : std::string::npos;
        const std::size_t end = lineEnd == std::string::npos ? bytes.size() : lineEnd + 1;
        toEditorText(std::string_view(bytes).substr(at, end - at), piece);
        cursor.insertText(piece, format);
        at = end;
    }
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
    // The box makes each block a layout of its own when the document is set in it; made here,
    // they cost the main thread nothing.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) b.layout();
    doc->setDocumentLayout(new OverlaidLayout(doc));
    // Sound only from the thread the document was made in; its children go with it.
    doc->moveToThread(home);
    return doc;
}

// Lands a document built aside before the user's input reaches the box that still shows the old
// one, and when it is painted once the new one is ready.
class AsideWatch final : public QObject {
public:
    AsideWatch(std::function<void()> land, std::function<bool()> ready)
            : land_(std::move(land)), ready_(std::move(ready))
    {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (!armed_) return false;
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::ContextMenu:
            land_();
            break;
        case QEvent::Paint:
            if (ready_()) land_();
            break;
        default:
            break;
        }
        return false;
    }
    void land()
    {
        if (armed_) land_();
    }
    // The adapter is done with it; a landing call the build queued may still reach it.
    void disarm() { armed_ = false; }

private:
    bool armed_ = true;
    std::function<void()> land_;
    std::function<bool()> ready_;
};

} // namespace

RichText::~RichText() { dropAside(); }

void RichText::releaseWatch() const
{
    if (!asideWatch_) return;
    auto* w = static_cast<AsideWatch*>(asideWatch_.release());
    w->disarm();
    plain_->removeEventFilter(w);
    plain_->viewport()->removeEventFilter(w);
    // It may be the one calling.
    w->deleteLater();
}

void RichText::dropAside()
{
    releaseWatch();
    if (aside_.valid()) delete aside_.get();
}

void RichText::land() const
{
    if (!aside_.valid()) return;
    QTextDocument* fresh = aside_.get();
    releaseWatch();
    QTextDocument* old = plain_->document();
    fresh->setParent(plain_);
    DocumentLook(old).giveTo(fresh);
    // The scroll bar a long text brings narrows the box, which then lays every block out again:
    // shown first, it lets the box take the text at the width it keeps.
    QScrollBar* bar = plain_->verticalScrollBar();
    if (plain_->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && bar->maximum() <= bar->minimum() &&
        qint64{fresh->blockCount()} * QFontMetrics(fresh->defaultFont()).lineSpacing() > plain_->viewport()->height()) {
        bar->setRange(0, fresh->blockCount());
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(plain_, &request);
    }
    // The box's signals of a new document are a load's, not an edit's.
    const bool hold = holdUnchanged_;
    holdUnchanged_ = true;
    plain_->setDocument(fresh);
    holdUnchanged_ = hold;
    delete old;
    watch(fresh);
}

void RichText::watch(QTextDocument* doc) const
{
    QObject::connect(doc, &QTextDocument::contentsChange, view(), [given = given_](int, int, int) {
        given->valid = false;
        given->text.reset();
    });
    watching_ = true;
}

void RichText::SetTextAside(std::string bytes)
{
    if (!plain_ || bytes.size() < AsideBytes) {
        SetText(bytes);
        return;
    }
    fill_ = nullptr;
    dropAside();
    QThread* home = QThread::currentThread();
    const QTextCharFormat format = plain_->textCursor().charFormat();
    const DocumentLook look(plain_->document());
    auto watchObject = std::make_unique<AsideWatch>([this] { land(); },
                                                    [this] {
                                                        return aside_.valid() &&
                                                               aside_.wait_for(std::chrono::seconds(0)) ==
                                                                   std::future_status::ready;
                                                    });
    // Once ready it lands when the event loop next runs. The watch outlives the thread: it is
    // deleted only after a wait for the document, and a call still queued goes with it.
    AsideWatch* notify = watchObject.get();
    // The thread and the text read back share the caller's bytes: no copy before the thread starts.
    auto source = std::make_shared<const std::string>(std::move(bytes));
    aside_ = std::async(std::launch::async, [source, format, look, home, notify] {
        QTextDocument* doc = buildDocument(*source, format, look, home);
        QMetaObject::invokeMethod(notify, [notify] { notify->land(); }, Qt::QueuedConnection);
        return doc;
    });
    plain_->installEventFilter(watchObject.get());
    plain_->viewport()->installEventFilter(watchObject.get());
    asideWatch_ = std::move(watchObject);
    given_->text = std::make_shared<const std::string>(AsShown(*source));
    given_->valid = true;
}

bool RichText::Empty() const
{
    if (aside_.valid() && given_->valid) return given_->text->empty();
    return document()->isEmpty();
}

RichText::RichText(QPlainTextEdit* plain) : plain_(plain)
{
    auto* doc = new QTextDocument(plain);
    doc->setDocumentLayout(new OverlaidLayout(doc));
    doc->setDefaultFont(plain->font());
    plain->setDocument(doc);
}

QColor RichText::ColourOf(std::int32_t code)
{
    const auto u = static_cast<std::uint32_t>(code);
    if (u & 0x80000000u) {
        const QPalette p = QApplication::palette();
        switch (u & 0xFFu) {
        case 5:
            return p.color(QPalette::Base);
        case 13:
            return p.color(QPalette::Highlight);
        case 14:
            return p.color(QPalette::HighlightedText);
        default:
            return p.color(QPalette::Text);
        }
    }
    return QColor(u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF);
}

void RichText::Settle() const
{
    land();
    if (!fill_) return;
    // Taken first: the fill writes through this adapter.
    const std::function<void()> fill = std::move(fill_);
    fill_ = nullptr;
    fill();
}

QTextDocument* RichText::document() const
{
    Settle();
    return box([](auto* e) { return e->document(); });
}
QAbstractScrollArea* RichText::view() const
{
    return box([](auto* e) -> QAbstractScrollArea* { return e; });
}
QTextCursor RichText::cursor() const
{
    Settle();
    return box([](auto* e) { return e->textCursor(); });
}
void RichText::setCursor(const QTextCursor& c)
{
    box([&](auto* e) { e->setTextCursor(c); });
}

RichText::Pos RichText::fromDocument(int docPos) const
{
    const QTextBlock b = document()->findBlock(docPos);
    return docPos + (b.isValid() ? b.blockNumber() : document()->blockCount() - 1);
}

RichText::Pos RichText::toDocument(Pos pos) const
{
    const QTextDocument* d = document();
    int lo = 0, hi = d->blockCount() - 1;
    // Last block whose start (in CR LF count) is at or before pos.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (d->findBlockByNumber(mid).position() + static_cast<Pos>(mid) <= pos) lo = mid;
        else hi = mid - 1;
    }
    const QTextBlock b = d->findBlockByNumber(lo);
    const Pos start = b.position() + static_cast<Pos>(lo);
    Pos within = pos - start;
    if (within < 0) within = 0;
    // A position inside a CR LF pair falls on the break.
    if (within > b.length() - 1 && lo < d->blockCount() - 1) within = b.length() - 1;
    Pos docPos = b.position() + within;
    const Pos last = d->characterCount() - 1;
    return docPos > last ? last : docPos;
}

std::shared_ptr<const std::string> RichText::SharedText() const
{
    if (!fill_ && given_->valid) return given_->text;
    Settle();
    if (given_->valid) return given_->text;
    return std::make_shared<const std::string>(Text());
}

std::string RichText::Text() const
{
    if (!fill_ && given_->valid) return *given_->text;
    Settle();
    if (given_->valid) return *given_->text;
    // The raw text, not the plain-text export: that one turns a no-break space into a blank.
    const QString raw = document()->toRawText();
    const auto isBreak = [](char16_t u) {
        return u == u'\n' || u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == 0xFDD0 ||
               u == 0xFDD1;
    };
    std::size_t breaks = 0;
    for (const QChar c : raw) breaks += isBreak(c.unicode()) ? 1 : 0;
    std::string crlf(static_cast<std::size_t>(raw.size()) + breaks, '\0');
    char* d = crlf.data();
    for (const QChar c : raw) {
        const char16_t u = c.unicode();
        if (isBreak(u)) {
            *d++ = '\r';
            *d++ = '\n';
            continue;
        }
        const int code = cp1251::codeOf(u);
        *d++ = code < 0 ? '?' : static_cast<char>(code);
    }
    return crlf;
}

// A break of any kind reads back as CR LF; every other byte as it is.
std::string RichText::AsShown(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    // Line by line: the text between breaks goes over in one copy.
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t brk = i;
        while (brk < bytes.size() && bytes[brk] != '\r' && bytes[brk] != '\n') ++brk;
        out.append(bytes.substr(i, brk - i));
        if (brk == bytes.size()) break;
        out += "\r\n";
        i = brk + (bytes[brk] == '\r' && brk + 1 < bytes.size() && bytes[brk + 1] == '\n' ? 2 : 1);
    }
    return out;
}

void RichText::SetText(std::string_view bytes)
{
    fill_ = nullptr;
    dropAside();
    given_->valid = false;
    box([&](auto* e) { e->setPlainText(toEditorText(bytes)); });
    if (!watching_) watch(document());
    given_->text = std::make_shared<const std::string>(AsShown(bytes));
    given_->valid = true;
}

RichText::Pos RichText::TextLength() const { return fromDocument(document()->characterCount() - 1); }

RichText::Pos RichText::SelStart() const
{
    // A text put in aside has its caret at 0 until the box is needed.
    if (aside_.valid()) return 0;
    return fromDocument(cursor().selectionStart());
}

void RichText::SetSelStart(Pos start)
{
    QTextCursor c = cursor();
    c.setPosition(static_cast<int>(toDocument(start < 0 ? 0 : start)));
    setCursor(c);
}

RichText::Pos RichText::SelLength() const
{
    const QTextCursor c = cursor();
    return fromDocument(c.selectionEnd()) - fromDocument(c.selectionStart());
}

void RichText::SetSelLength(Pos length)
{
    QTextCursor c = cursor();
    const int start = c.selectionStart();
    const Pos end = fromDocument(start) + (length < 0 ? 0 : length);
    c.setPosition(start);
    c.setPosition(static_cast<int>(toDocument(end)), QTextCursor::KeepAnchor);
    setCursor(c);
}

std::string RichText::SelText() const
{
    QString t = cursor().selectedText();
    t.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return cp1251::fromUnicode(t);
}

void RichText::SetSelText(std::string_view bytes)
{
    QTextCursor c = cursor();
    c.insertText(toEditorText(bytes));
    setCursor(c);
}

int RichText::GetLineFromChar(Pos pos) const
{
    return document()->findBlock(static_cast<int>(toDocument(pos))).blockNumber();
}

// The value of a character attribute over the selection; nullopt when it is mixed. An empty
// selection answers the format at the caret. A character's format is its own with the ranges
// laid over it merged in.
template <typename T, typename Get>
std::optional<T> RichText::common(Get get) const
{
    const QTextCursor c = cursor();
    if (!c.hasSelection()) {
        const QTextBlock b = c.block();
        const int at = std::max(c.position() - b.position() - 1, 0);
        QTextCharFormat f = c.charFormat();
        for (const auto& r : overlaysOf(b))
            if (r.start <= at && at < r.start + r.length) f.merge(r.format);
        return get(f);
    }
    const int a = c.selectionStart(), e = c.selectionEnd();
    std::optional<T> value;
    const auto take = [&](const QTextCharFormat& f) {
        const T v = get(f);
        if (!value) value = v;
        return *value == v;
    };
    for (QTextBlock b = document()->findBlock(a); b.isValid() && b.position() < e; b = b.next()) {
        const Ranges over = overlaysOf(b);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // The part of the fragment in the selection, in the block's own positions.
            int p = std::max(f.position(), a) - b.position();
            const int end = std::min(f.position() + f.length(), e) - b.position();
            if (p >= end) continue;
            for (const auto& r : over) {
                const int rEnd = r.start + r.length;
                if (rEnd <= p || r.start >= end) continue;
                if (r.start > p && !take(f.charFormat())) return std::nullopt;
                QTextCharFormat merged = f.charFormat();
                merged.merge(r.format);
                if (!take(merged)) return std::nullopt;
                p = rEnd;
                if (p >= end) break;
            }
            if (p < end && !take(f.charFormat())) return std::nullopt;
        }
    }
    if (!value) return get(c.charFormat());
    return value;
}

std::optional<std::string> RichText::SelFontName() const
{
    return common<std::string>([](const QTextCharFormat& f) {
        const QStringList fam = f.fontFamilies().toStringList();
        return (fam.isEmpty() ? QString() : fam.first()).toStdString();
    });
}
std::optional<std::int32_t> RichText::SelFontSize() const
{
    return common<std::int32_t>([](const QTextCharFormat& f) { return static_cast<std::int32_t>(f.fontPointSize()); });
}
std::optional<std::int32_t> RichText::SelColor() const
{
    return common<std::int32_t>([](const QTextCharFormat& f) {
        if (f.hasProperty(ColourCodeProperty)) return static_cast<std::int32_t>(f.intProperty(ColourCodeProperty));
        const QColor c = f.foreground().color();
        return static_cast<std::int32_t>(c.red() + 256 * c.green() + 65536 * c.blue());
    });
}
std::optional<bool> RichText::SelBold() const
{
    return common<bool>([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; });
}
std::optional<bool> RichText::SelItalic() const
{
    return common<bool>([](const QTextCharFormat& f) { return f.fontItalic(); });
}
std::optional<bool> RichText::SelUnderline() const
{
    return common<bool>([](const QTextCharFormat& f) { return f.fontUnderline(); });
}
std::optional<bool> RichText::SelStrikeThru() const
{
    return common<bool>([](const QTextCharFormat& f) { return f.fontStrikeOut(); });
}

namespace {
template <typename Box>
void mergeIn(Box* edit, const QTextCharFormat& f)
{
    QTextCursor c = edit->textCursor();
    if (c.hasSelection()) c.mergeCharFormat(f);
    else edit->mergeCurrentCharFormat(f);
}
} // namespace

void RichText::merge(const QTextCharFormat& f)
{
    Settle();
    box([&](auto* e) { mergeIn(e, f); });
    const QTextCursor c = cursor();
    if (c.hasSelection()) mergeOverlays(c.selectionStart(), c.selectionEnd(), f);
}

void RichText::SetSelFontName(const std::string& v)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QString::fromStdString(v)});
    merge(f);
}
void RichText::SetSelFontSize(std::int32_t v)
{
    QTextCharFormat f;
    f.setFontPointSize(v > 0 ? v : 1);
    merge(f);
}
QTextCharFormat RichText::ColourFormat(std::int32_t code)
{
    QTextCharFormat f;
    f.setForeground(ColourOf(code));
    f.setProperty(ColourCodeProperty, code);
    return f;
}

void RichText::SetSelColor(std::int32_t v) { merge(ColourFormat(v)); }
void RichText::SetSelBold(bool v)
{
    QTextCharFormat f;
    f.setFontWeight(v ? QFont::Bold : QFont::Normal);
    merge(f);
}
void RichText::SetSelItalic(bool v)
{
    QTextCharFormat f;
    f.setFontItalic(v);
    merge(f);
}
void RichText::SetSelUnderline(bool v)
{
    QTextCharFormat f;
    f.setFontUnderline(v);
    merge(f);
}
void RichText::SetSelStrikeThru(bool v)
{
    QTextCharFormat f;
    f.setFontStrikeOut(v);
    merge(f);
}

// ---- formats laid over the text ----

namespace {

// Where a laying stands in the document: the block of the last position found, with its start
// and number kept, since each is a search of its own. Ranges come mostly in text order, so a
// position is mostly in this block or the next.
struct BlockWalk {
    using Pos = RichText::Pos;
    QTextBlock block;
    int start = 0, number = 0;

    explicit BlockWalk(const QTextDocument* doc) : block(doc->begin()) {}
    // The block's break.
    int end() const { return start + block.length() - 1; }
    void jumpTo(const QTextDocument* doc, int docPos)
    {
        block = doc->findBlock(docPos);
        start = block.position();
        number = block.blockNumber();
    }
    bool stepOn()
    {
        const QTextBlock next = block.next();
        if (!next.isValid()) return false;
        start += block.length();
        block = next;
        ++number;
        return true;
    }
    // To the block of an editor position.
    void toEditor(const QTextDocument* doc, int pos)
    {
        if (pos >= start && pos <= end()) return;
        if (pos != end() + 1 || !stepOn()) jumpTo(doc, pos);
    }
    // To the block of a position in the readers' count, in which block b starts b further on;
    // its editor position back. A position inside a CR LF pair falls on the break.
    int fromRead(const RichText& text, Pos pos)
    {
        if (pos < Pos{start} + number) {
            jumpTo(text.document(), static_cast<int>(text.toDocument(pos)));
        } else {
            while (Pos{start} + block.length() + number + 1 <= pos && stepOn()) {}
        }
        return start + static_cast<int>(std::clamp<Pos>(pos - (Pos{start} + number), 0, block.length() - 1));
    }
};

// One laying of ranges over the blocks. A block that had no ranges, reached in text order,
// takes a slice of one shared list, set in the block as soon as the ranges leave it; any other
// block touched (one that had ranges, or one the ranges come back to) is kept apart, in text
// order, with its ranges as they will be, and set at the end.
class Laying {
public:
    Laying(QTextDocument* doc, const std::vector<QTextCharFormat>& formats, bool rich, std::size_t count)
            : doc_(doc), formats_(formats), rich_(rich), from_(doc->characterCount() - 1)
    {
        shared_->formats = formats;
        shared_->pieces.reserve(count + count / 8);
    }

    // [a, e) in editor positions, block by block from the walk's block, which holds a; the walk
    // ends in the last block reached. The block's break takes no format of its own: nothing is
    // drawn there.
    void lay(BlockWalk& at, int a, int e, int format)
    {
        while (a < e) {
            const int blockEnd = at.end();
            const int pieceEnd = std::min(e, blockEnd);
            if (pieceEnd > a) place(at.block, at.start, a - at.start, pieceEnd - a, format);
            a = blockEnd + 1;
            if (a >= e || !at.stepOn()) break;
        }
    }

    // Sets what is left and marks the blocks touched changed: each lays itself out again when it
    // is next seen; nothing is laid out here.
    void finish()
    {
        settleFresh();
        for (Touched& t : touched_) {
            Overlaid* o = overlayOf(t.block);
            if (!o) t.block.setUserData(o = new Overlaid);
            o->ranges() = std::move(t.ranges);
            placeRanges(t.block, *o, rich_);
            reached(t.block, t.start);
        }
        if (from_ < to_) doc_->markContentsDirty(from_, to_ - from_);
    }

private:
    void place(const QTextBlock& b, int start, int within, int length, int format)
    {
        const bool sharable = SharedRanges::fits(b.length(), formats_.size());
        const SharedRanges::Piece piece{within, sharable ? length : 0, sharable ? format : 0};
        if (sharable && freshOpen_ && freshStart_ == start) {
            layOver(shared_->pieces, freshFirst_, piece);
        } else if (sharable && !overlayOf(b) && (!freshOpen_ || freshStart_ < start)) {
            settleFresh();
            fresh_ = b;
            freshStart_ = start;
            freshFirst_ = shared_->pieces.size();
            freshOpen_ = true;
            shared_->pieces.push_back(piece);
        } else {
            layOver(rangesOf(b, start), 0,
                    QTextLayout::FormatRange{within, length, formats_[static_cast<std::size_t>(format)]});
        }
    }

    void settleFresh()
    {
        if (!freshOpen_) return;
        freshOpen_ = false;
        giveSlice(fresh_, shared_, freshFirst_, shared_->pieces.size() - freshFirst_, rich_);
        reached(fresh_, freshStart_);
    }

    // A block's ranges as they will be; any but a block after the last one touched is searched for.
    Ranges& rangesOf(const QTextBlock& b, int start)
    {
        if (touched_.empty() || touched_.back().start < start)
            return touched_.emplace_back(Touched{b, start, overlaysOf(b)}).ranges;
        auto it = std::lower_bound(touched_.begin(), touched_.end(), start,
                                   [](const Touched& t, int s) { return t.start < s; });
        if (it == touched_.end() || it->start != start) it = touched_.insert(it, Touched{b, start, overlaysOf(b)});
        return it->ranges;
    }

    void reached(const QTextBlock& b, int start)
    {
        from_ = std::min(from_, start);
        to_ = std::max(to_, start + b.length());
    }

    struct Touched {
        QTextBlock block;
        int start;
        Ranges ranges;
    };

    QTextDocument* doc_;
    const std::vector<QTextCharFormat>& formats_;
    bool rich_;
    SharedHold shared_ = SharedHold::make();
    // The fresh block whose slice is the end of the shared list.
    QTextBlock fresh_;
    int freshStart_ = -1;
    std::size_t freshFirst_ = 0;
    bool freshOpen_ = false;
    std::vector<Touched> touched_;
    int from_, to_ = 0;
};

constexpr std::size_t ProgressSlice = 4096;

// What a Laying of ranges in the readers' positions makes over a fresh document, worked out on
// the text as given (every break a CR LF) while the document is still being built: each block's
// slice of one shared list, in text order. Not made when ranges come back to a block they left
// or fall before the text: only the walk over the document itself handles those.
struct ReadLaying {
    using Pos = RichText::Pos;
    SharedHold shared = SharedHold::make();
    // Each block's slice, made while the document may still be on its way, so that once it
    // lands each block only takes its own; and the number of its block.
    std::vector<std::unique_ptr<Overlaid>> slices;
    std::vector<int> slicedBlocks;
    int blocks = 0, characters = 0;
    // The editor positions reached, to be marked changed.
    int from = std::numeric_limits<int>::max(), to = 0;

    bool make(std::string_view shown, std::span<const RichText::ReadRange> ranges, std::size_t formats, int skip)
    {
        // Line k starts at lineStarts[k] in the readers' count and k characters sooner in the editor.
        std::vector<Pos> lineStarts{0};
        for (std::size_t i = shown.find("\r\n"); i != std::string_view::npos; i = shown.find("\r\n", i + 2))
            lineStarts.push_back(static_cast<Pos>(i + 2));
        const auto lines = static_cast<int>(lineStarts.size());
        const auto size = static_cast<Pos>(shown.size());
        blocks = lines;
        characters = static_cast<int>(size - (lines - 1) + 1);
        // A line's length in the editor, its break (or the document's end) included.
        const auto lengthOf = [&](int k) {
            return static_cast<int>((k + 1 < lines ? lineStarts[k + 1] - 2 : size) - lineStarts[k] + 1);
        };
        struct Line {
            int k, start, length;
        };
        const auto lineAt = [&](int k) { return Line{k, static_cast<int>(lineStarts[k] - k), lengthOf(k)}; };
        const auto next = [&](Line& l) {
            if (l.k + 1 >= lines) return false;
            l = lineAt(l.k + 1);
            return true;
        };
        // As BlockWalk::fromRead: the line of pos, and pos in the editor, a CR LF pair's second half
        // on the break.
        const auto fromRead = [&](Line& l, Pos pos) {
            if (pos < lineStarts[l.k]) {
                l = lineAt(static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), pos) -
                                            lineStarts.begin()) - 1);
            } else {
                while (l.k + 1 < lines && lineStarts[l.k + 1] <= pos) l = lineAt(l.k + 1);
            }
            return l.start + static_cast<int>(std::clamp<Pos>(pos - lineStarts[l.k], 0, l.length - 1));
        };
        if (formats > SharedRanges::MostFormats) return false;
        for (int k = 0; k < lines; ++k)
            if (lengthOf(k) > SharedRanges::LongestPiece) return false;
        shared->pieces.reserve(ranges.size() + ranges.size() / 8);
        Line fresh{-1, 0, 0};
        std::size_t freshFirst = 0;
        const auto settle = [&] {
            if (fresh.k < 0) return;
            slices.push_back(std::make_unique<Overlaid>(shared, freshFirst, shared->pieces.size() - freshFirst));
            slicedBlocks.push_back(fresh.k);
            from = std::min(from, fresh.start);
            to = std::max(to, fresh.start + fresh.length);
        };
        Line at = lineAt(0);
        for (const RichText::ReadRange& r : ranges) {
            if (!laidOver(r, formats, skip)) continue;
            int a = fromRead(at, r.start);
            Line l = at;
            const int e = fromRead(at, r.end());
            // As Laying::lay, block by block; the break takes no format.
            while (a < e) {
                const int lineEnd = l.start + l.length - 1;
                const int pieceEnd = std::min(e, lineEnd);
                if (pieceEnd > a) {
                    const SharedRanges::Piece piece{a - l.start, pieceEnd - a, r.format};
                    if (l.k == fresh.k) {
                        layOver(shared->pieces, freshFirst, piece);
                    } else if (l.k > fresh.k) {
                        settle();
                        fresh = l;
                        freshFirst = shared->pieces.size();
                        shared->pieces.push_back(piece);
                    } else {
                        return false;
                    }
                }
                a = lineEnd + 1;
                if (a >= e || !next(l)) break;
            }
        }
        settle();
        return true;
    }
};

} // namespace

bool RichText::layReadAside(std::span<const ReadRange> ranges, const std::vector<QTextCharFormat>& formats,
                            const Progress& progress, int skip)
{
    ReadLaying laying;
    if (!laying.make(*given_->text, ranges, formats.size(), skip)) return false;
    laying.shared->formats = formats;
    QTextDocument* doc = document();
    if (doc->blockCount() != laying.blocks || doc->characterCount() != laying.characters) return false;
    const bool rich = edit_ != nullptr;
    QTextBlock b = doc->begin();
    int number = 0;
    for (std::size_t i = 0; i < laying.slices.size(); ++i) {
        for (; number < laying.slicedBlocks[i]; ++number) b = b.next();
        giveSlice(b, std::move(laying.slices[i]), rich);
        if (progress && (i + 1) % ProgressSlice == 0) progress((i + 1) * ranges.size() / laying.slices.size(), ranges.size());
    }
    if (laying.from < laying.to) doc->markContentsDirty(laying.from, laying.to - laying.from);
    if (progress) progress(ranges.size(), ranges.size());
    return true;
}

void RichText::LayOver(std::span<const Overlay> ranges, const std::vector<QTextCharFormat>& formats,
                       const Progress& progress)
{
    QTextDocument* doc = document();
    const int last = doc->characterCount() - 1;
    Laying laying(doc, formats, edit_ != nullptr, ranges.size());
    BlockWalk at(doc);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const Overlay& r = ranges[i];
        const int a = std::max(r.start, 0);
        const int e = std::min(r.start + r.length, last);
        if (r.format >= 0 && static_cast<std::size_t>(r.format) < formats.size() && a < e) {
            at.toEditor(doc, a);
            laying.lay(at, a, e, r.format);
        }
        if (progress && (i + 1) % ProgressSlice == 0) progress(i + 1, ranges.size());
    }
    laying.finish();
    if (progress) progress(ranges.size(), ranges.size());
}

void RichText::LayOverRead(std::span<const ReadRange> ranges, const std::vector<QTextCharFormat>& formats,
                           const Progress& progress, int skip)
{
    // A document still being built is laid over from the text as given while the build goes on;
    // only the slices are set once it lands.
    if (aside_.valid() && given_->valid && layReadAside(ranges, formats, progress, skip)) return;
    QTextDocument* doc = document();
    Laying laying(doc, formats, edit_ != nullptr, ranges.size());
    BlockWalk at(doc);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const ReadRange& r = ranges[i];
        if (laidOver(r, formats.size(), skip)) {
            const int a = at.fromRead(*this, r.start);
            BlockWalk from = at;
            const int e = at.fromRead(*this, r.end());
            laying.lay(from, a, e, r.format);
        }
        if (progress && (i + 1) % ProgressSlice == 0) progress(i + 1, ranges.size());
    }
    laying.finish();
    if (progress) progress(ranges.size(), ranges.size());
}

void RichText::ClearOverlays()
{
    QTextDocument* doc = document();
    int from = -1, to = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const Overlaid* o = overlayOf(b);
        if (!o) continue;
        if (o->inLayout) b.layout()->clearFormats();
        b.setUserData(nullptr);
        if (from < 0) from = b.position();
        to = b.position() + b.length();
    }
    if (from >= 0) doc->markContentsDirty(from, to - from);
}

std::unique_ptr<QTextDocument> RichText::Flattened() const
{
    const QTextDocument* doc = document();
    std::unique_ptr<QTextDocument> copy(doc->clone());
    QTextCursor c(copy.get());
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (const auto& r : overlaysOf(b)) {
            c.setPosition(b.position() + r.start);
            c.setPosition(b.position() + r.start + r.length, QTextCursor::KeepAnchor);
            c.mergeCharFormat(r.format);
        }
    }
    return copy;
}

// A format merged into the selection reaches the laid-over ranges under it too.
void RichText::mergeOverlays(int from, int to, const QTextCharFormat& f)
{
    QTextDocument* doc = document();
    bool changed = false;
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        Overlaid* o = overlayOf(b);
        if (!o) continue;
        const int a = from - b.position(), e = to - b.position();
        Ranges out;
        for (const auto& r : o->ranges()) {
            const int rEnd = r.start + r.length;
            const int inA = std::max(r.start, a), inE = std::min(rEnd, e);
            if (inA >= inE) {
                out.append(r);
                continue;
            }
            if (r.start < inA) out.append({r.start, inA - r.start, r.format});
            QTextCharFormat merged = r.format;
            merged.merge(f);
            out.append({inA, inE - inA, merged});
            if (rEnd > inE) out.append({inE, rEnd - inE, r.format});
        }
        o->ranges() = std::move(out);
        placeRanges(b, *o, edit_ != nullptr);
        changed = true;
    }
    if (changed) doc->markContentsDirty(from, to - from);
}
