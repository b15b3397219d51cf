#include "frmGrid.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QAbstractTableModel>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "workspace_state.h"
#include "rich_text.h"

namespace {
// Room around a title: the picture's margin below the text and above it.
constexpr int TitleMargin = 5;

// A title longer than the title row is cut there with an ellipsis and read whole in its tool
// tip: every picture is as tall as the row, and one huge name would make each of them huge.
QString drawnTitle(const Workspace& ws_, const QString& title)
{
    const QFontMetrics fm(frmGrid::TitleFont());
    const int room = ws_.TitleLength - 2 * TitleMargin;
    return fm.horizontalAdvance(title) > room ? fm.elidedText(title, Qt::ElideRight, room) : title;
}

QPixmap rotatedTitle(const Workspace& ws_, const QString& title)
{
    const QFont font = frmGrid::TitleFont();
    const QFontMetrics fm(font);
    QPixmap pm(ws_.TitleTextHeight + TitleMargin, ws_.TitleLength);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setFont(font);
    p.setPen(RichText::ColourOf(ws_.State.switches.Fonts.MatrixFont.FontColor));
    // Upwards from the bottom edge: a quarter turn counter-clockwise.
    p.translate(fm.ascent() + 1, ws_.TitleLength - TitleMargin + 1);
    p.rotate(-90);
    p.drawText(0, 0, drawnTitle(ws_, title));
    return pm;
}

QPixmap markerPicture(const Workspace& ws_, QColor colour)
{
    const int side = ws_.TitleTextHeight > 4 ? ws_.TitleTextHeight : 8;
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour);
    p.setBrush(colour);
    p.drawEllipse(QPointF(side / 2.0 - 1, side / 2.0 - 1), 2, 2);
    return pm;
}
} // namespace

// The cells of one matrix, answered from the engine's matrix text as the view asks for them.
class MatrixModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsSelectable | Qt::ItemIsEnabled; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int r = index.row(), c = index.column();
        if (r == 0 || c == 0) {
            if (role == Qt::BackgroundRole) return QBrush(fixed_);
            if (role == Qt::ForegroundRole) return QBrush(ink_);
            if (r == 0 && c > 0) {
                const Title& t = titles_[static_cast<size_t>(c)];
                if (role == Qt::DecorationRole && !t.picture.isNull()) return t.picture;
                if (role == Qt::ToolTipRole && !t.tip.isEmpty()) return t.tip;
                if (role == Qt::DisplayRole && t.written) return t.text;
                if (role == Qt::TextAlignmentRole && t.written) return int(Qt::AlignHCenter | Qt::AlignBottom);
            }
            if (c == 0 && r > 0 && !rowTitles_[static_cast<size_t>(r)].isNull()) {
                const QString& title = rowTitles_[static_cast<size_t>(r)];
                if (role == Qt::DisplayRole) return title;
                // A title cut by the column's bound is read whole in its tool tip.
                if (role == Qt::ToolTipRole && QFontMetrics(rowFont_).horizontalAdvance(title) > rowRoom_) return title;
            }
            return {};
        }
        if (!marked(r, c)) return {};
        if (graphic_) return role == Qt::DecorationRole ? QVariant(marker_) : QVariant();
        switch (role) {
        case Qt::DisplayRole:
            return QStringLiteral("X");
        case Qt::ForegroundRole:
            return QBrush(colour_);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            return {};
        }
    }

    // Title cells only, in the button colour with the matrix font's colour for their text.
    void Shape(int rows, int columns, QColor fixed, QColor ink)
    {
        beginResetModel();
        rows_ = std::max(rows, 0);
        columns_ = std::max(columns, 0);
        fixed_ = fixed;
        ink_ = ink;
        titles_.assign(static_cast<size_t>(columns_), Title{});
        rowTitles_.assign(static_cast<size_t>(rows_), QString());
        matrix_.clear();
        stride_ = nonterminals_ = 0;
        endResetModel();
    }
    // A column's title: a picture (with the whole title when the picture holds it cut), or a
    // one-character text written at the bottom.
    void SetTitle(int c, const QPixmap& picture, const QString& tip)
    {
        if (c >= 1 && c < columns_) titles_[static_cast<size_t>(c)] = {picture, QString(), false, tip};
    }
    void SetTitle(int c, const QString& text)
    {
        if (c >= 1 && c < columns_) titles_[static_cast<size_t>(c)] = {QPixmap(), text, true, QString()};
    }
    // The font the row titles are drawn in and the width they have inside their column.
    void SetRowRoom(const QFont& font, int room)
    {
        rowFont_ = font;
        rowRoom_ = room;
    }
    // The marked cells: row i (1..N) holds K bytes of the matrix, '*' where related.
    void Fill(const std::string& matrix, int N, int K, const std::vector<QString>& names, QColor colour,
              const QPixmap& marker)
    {
        matrix_ = matrix;
        nonterminals_ = N;
        stride_ = K;
        colour_ = colour;
        graphic_ = !marker.isNull();
        marker_ = marker;
        for (int i = 1; i <= N && i < rows_ && i < static_cast<int>(names.size()); ++i)
            rowTitles_[static_cast<size_t>(i)] = "<" + names[static_cast<size_t>(i)] + ">";
        if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
    }

private:
    bool marked(int r, int c) const
    {
        if (r > nonterminals_ || c > stride_) return false;
        const size_t at = static_cast<size_t>(r - 1) * static_cast<size_t>(stride_) + static_cast<size_t>(c - 1);
        return at < matrix_.size() && matrix_[at] == '*';
    }

    struct Title {
        QPixmap picture;
        QString text;
        bool written = false;
        QString tip;
    };
    int rows_ = 0, columns_ = 0;
    QColor fixed_, ink_, colour_;
    std::vector<Title> titles_;
    std::vector<QString> rowTitles_;
    QFont rowFont_;
    int rowRoom_ = 0;
    std::string matrix_;
    int nonterminals_ = 0, stride_ = 0;
    bool graphic_ = false;
    QPixmap marker_;
};

QFont frmGrid::TitleFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(6.75);
    return f;
}

frmGrid::frmGrid(Workspace& ws, ChildForm* owner, QWidget* parent)
        : ChildForm(parent), MSHFlexGrid1(new QTableView(this)), model_(new MatrixModel(this)), owner_(owner), ws_(ws)
{
    MSHFlexGrid1->setModel(model_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MSHFlexGrid1);
    MSHFlexGrid1->horizontalHeader()->hide();
    MSHFlexGrid1->verticalHeader()->hide();
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont titles = MSHFlexGrid1->font();
    if (!ws_.State.switches.Fonts.MatrixFont.FontName.empty())
        titles.setFamily(QString::fromStdString(ws_.State.switches.Fonts.MatrixFont.FontName));
    MSHFlexGrid1->setFont(titles);
    MSHFlexGrid1->installEventFilter(this);
    MSHFlexGrid1->viewport()->installEventFilter(this);
    // Pixel steps, so that the fixed title views stay in line with the cells.
    MSHFlexGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    MSHFlexGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Views over the same cells that show only the title column, the title row and their
    // corner, laid over the grid's edges: a large matrix stays readable while it scrolls.
    const auto fixedView = [this](const char* name) {
        auto* v = new QTableView(MSHFlexGrid1);
        v->setObjectName(QLatin1String(name));
        v->setModel(model_);
        v->setFocusPolicy(Qt::NoFocus);
        v->setSelectionMode(QAbstractItemView::NoSelection);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->horizontalHeader()->hide();
        v->verticalHeader()->hide();
        v->setFrameShape(QFrame::NoFrame);
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        v->setFont(MSHFlexGrid1->font());
        // A click on a title is a click on the grid.
        v->setAttribute(Qt::WA_TransparentForMouseEvents);
        return v;
    };
    fixedColumn_ = fixedView("fixedColumn");
    fixedRow_ = fixedView("fixedRow");
    corner_ = fixedView("fixedCorner");
    QHeaderView* rows = MSHFlexGrid1->verticalHeader();
    QHeaderView* cols = MSHFlexGrid1->horizontalHeader();
    connect(rows, &QHeaderView::sectionResized, this, [this](int i, int, int size) {
        fixedColumn_->setRowHeight(i, size);
        fixedRow_->setRowHeight(i, size);
        corner_->setRowHeight(i, size);
        placeFixed();
    });
    connect(cols, &QHeaderView::sectionResized, this, [this](int i, int, int size) {
        fixedColumn_->setColumnWidth(i, size);
        fixedRow_->setColumnWidth(i, size);
        corner_->setColumnWidth(i, size);
        placeFixed();
    });
    connect(MSHFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, fixedColumn_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(MSHFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, fixedRow_->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { placeFixed(); });
}

void frmGrid::placeFixed()
{
    if (!fixedColumn_) return;
    QTableView* t = MSHFlexGrid1;
    const bool titled = model_->rowCount() > 0 && model_->columnCount() > 0;
    for (QTableView* v : {fixedColumn_, fixedRow_, corner_}) v->setVisible(titled);
    if (!titled) return;
    // Each view is only as wide or as tall as the titles it shows; the cells beyond are outside
    // it and never drawn. Titles wider or taller than the grid leave room for a column and a
    // row of cells, which would otherwise be hidden under them however the grid scrolls.
    const QRect area = t->viewport()->geometry();
    const int w = std::min(t->columnWidth(0), std::max(area.width() - t->horizontalHeader()->defaultSectionSize(), 0));
    const int h = std::min(t->rowHeight(0), std::max(area.height() - t->verticalHeader()->defaultSectionSize(), 0));
    fixedColumn_->setGeometry(area.left(), area.top(), w, area.height());
    fixedRow_->setGeometry(area.left(), area.top(), area.width(), h);
    corner_->setGeometry(area.left(), area.top(), w, h);
    fixedColumn_->horizontalScrollBar()->setValue(0);
    fixedRow_->verticalScrollBar()->setValue(0);
    fixedColumn_->verticalScrollBar()->setValue(t->verticalScrollBar()->value());
    fixedRow_->horizontalScrollBar()->setValue(t->horizontalScrollBar()->value());
    fixedColumn_->raise();
    fixedRow_->raise();
    corner_->raise();
}

void frmGrid::sizeSections()
{
    // The headers keep their least sizes, as every row and column kept them before.
    for (QTableView* v : {MSHFlexGrid1, fixedColumn_, fixedRow_, corner_}) {
        v->verticalHeader()->setDefaultSectionSize(ws_.TitleTextHeight);
        v->horizontalHeader()->setDefaultSectionSize(ws_.TitleTextHeight + TitleMargin);
    }
}

frmGrid::~frmGrid()
{
    if (ws_.ActiveChild == this) ws_.ActiveChild = owner_.data();
}

int frmGrid::Number() const { return Tag.mid(10).trimmed().toInt(); }

void frmGrid::GridInit(const std::vector<QString>& NtmName, int N, const std::vector<QString>& TrmName, int T,
                       int nCols, int nRows)
{
    if (!ws_.State.layout.TitlesCached) {
        ws_.State.layout.TitlesCached = true;
        const QFontMetrics fm(TitleFont());
        int longest = 0;
        for (int i = 1; i <= N && i < static_cast<int>(NtmName.size()); ++i)
            longest = std::max(longest, fm.horizontalAdvance("<" + NtmName[static_cast<size_t>(i)] + ">"));
        // The end marker's title is measured too, so that no title is ever cut.
        for (int i = 1; i <= T + 1 && i < static_cast<int>(TrmName.size()); ++i)
            longest = std::max(longest, fm.horizontalAdvance(TrmName[static_cast<size_t>(i)]));
        // Up to a quarter of the screen's height, some sixty characters: a grid window keeps
        // room for its cells below the titles.
        const QScreen* screen = MSHFlexGrid1->screen();
        const int most = (screen ? screen->availableGeometry().height() : 768) / 4;
        ws_.TitleLength = std::min(longest, most) + 2 * TitleMargin;
        ws_.TitleTextHeight = fm.height();
        ws_.TitlePictures.assign(static_cast<size_t>(N + T + 2), QPixmap());
    }
    // The default sizes are given while the grid has no sections yet: each change of a default
    // walks every section there is.
    sizeSections();
    model_->Shape(nRows, nCols, palette().color(QPalette::Button),
                  RichText::ColourOf(ws_.State.switches.Fonts.MatrixFont.FontColor));
    MSHFlexGrid1->setRowHeight(0, ws_.TitleLength);
    MSHFlexGrid1->setColumnWidth(
        0, std::max(ws_.TitleLength, QFontMetrics(MSHFlexGrid1->font()).horizontalAdvance("<W>")));
    MSHFlexGrid1->setIconSize(QSize(ws_.TitleTextHeight + TitleMargin, ws_.TitleLength));
    for (QTableView* v : {fixedColumn_, fixedRow_, corner_}) v->setIconSize(MSHFlexGrid1->iconSize());
    placeFixed();
}

void frmGrid::VertText(const std::vector<QString>& NtmName, int N, const std::vector<QString>& TrmName, int T)
{
    ws_.TitlePictures.assign(static_cast<size_t>(N + T + 2), QPixmap());
    for (int i = 1; i <= N && i < static_cast<int>(NtmName.size()); ++i)
        ws_.TitlePictures[static_cast<size_t>(i)] = rotatedTitle(ws_, "<" + NtmName[static_cast<size_t>(i)] + ">");
    for (int i = 1; i <= T + 1 && i < static_cast<int>(TrmName.size()); ++i)
        if (TrmName[static_cast<size_t>(i)].size() > 1)
            ws_.TitlePictures[static_cast<size_t>(N + i)] = rotatedTitle(ws_, TrmName[static_cast<size_t>(i)]);
}

void frmGrid::ColumnTitles(const std::vector<QString>& NtmName, int N, const std::vector<QString>& TrmName,
                           int terminals)
{
    const auto picture = [this](int i) {
        return i < static_cast<int>(ws_.TitlePictures.size()) ? ws_.TitlePictures[static_cast<size_t>(i)] : QPixmap();
    };
    const auto tip = [this](const QString& title) { return drawnTitle(ws_, title) == title ? QString() : title; };
    for (int i = 1; i <= N && i < model_->columnCount(); ++i) {
        const QString name = i < static_cast<int>(NtmName.size()) ? "<" + NtmName[static_cast<size_t>(i)] + ">" : QString();
        model_->SetTitle(i, picture(i), tip(name));
    }
    for (int i = 1; i <= terminals && N + i < model_->columnCount(); ++i) {
        const QString& name = i < static_cast<int>(TrmName.size()) ? TrmName[static_cast<size_t>(i)] : QString();
        if (name.size() > 1) model_->SetTitle(N + i, picture(N + i), tip(name));
        else model_->SetTitle(N + i, name);
    }
}

void frmGrid::FillGrid(const std::string& M, const std::vector<QString>& NtmName, int N, int K, QColor colour)
{
    model_->Fill(M, N, K, NtmName, colour, ws_.State.switches.MarkerGraphic ? markerPicture(ws_, colour) : QPixmap());
    fitRowTitles(N);
    MSHFlexGrid1->setVisible(true);
    placeFixed();
    MSHFlexGrid1->viewport()->update();
}

// The title column is as wide as its longest title as the grid draws it, up to half the screen;
// a title beyond that shows whole in its tool tip.
void frmGrid::fitRowTitles(int N)
{
    const QFontMetrics fm(MSHFlexGrid1->font());
    int widest = 0, longest = 0;
    for (int r = 1; r <= N && r < model_->rowCount(); ++r) {
        const int w = fm.horizontalAdvance(model_->index(r, 0).data().toString());
        if (w > widest) {
            widest = w;
            longest = r;
        }
    }
    if (longest == 0) return;
    // The cell's own margins as its delegate lays it out, and the grid line.
    const int padding = MSHFlexGrid1->sizeHintForIndex(model_->index(longest, 0)).width() - widest + 1;
    const QScreen* screen = MSHFlexGrid1->screen();
    const int most = (screen ? screen->availableGeometry().width() : 1024) / 2;
    const int width = std::min(std::max(MSHFlexGrid1->columnWidth(0), widest + padding), most);
    MSHFlexGrid1->setColumnWidth(0, width);
    model_->SetRowRoom(MSHFlexGrid1->font(), width - padding);
}

// The symbol columns and nonterminal rows, the title column and row not counted.
QString frmGrid::StatusText() const
{
    return QStringLiteral("%1 columns %2 rows ").arg(model_->columnCount() - 1).arg(model_->rowCount() - 1);
}

void frmGrid::MSHFlexGrid1_GotFocus()
{
    if (ws_.State.run.Idle) {
        ws_.ActiveChild = this;
        if (ws_.Frame) ws_.Frame->SetPanel1Text(StatusText());
    }
    ws_.ActiveNodeKey = Tag;
    emit activated();
}

void frmGrid::focusInEvent(QFocusEvent* event)
{
    ChildForm::focusInEvent(event);
    MSHFlexGrid1_GotFocus();
}

bool frmGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::Resize) placeFixed();
    if (watched == MSHFlexGrid1 && event->type() == QEvent::FocusIn) MSHFlexGrid1_GotFocus();
    return ChildForm::eventFilter(watched, event);
}

void frmGrid::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed(Number());
}
