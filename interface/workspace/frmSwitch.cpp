/*
 * Keeps the navigation tree: each node carries a string key in its first column's data, and every
 * operation finds its node by walking the whole tree for that key. An unknown key makes the
 * setters do nothing and the getters return an empty string or -1. Node pictures are drawn from
 * their image name and cached, and a click is passed on as nodeChosen with the clicked key.
 */
#include "frmSwitch.h"

#include <QEvent>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "child_form.h"
#include "workspace_state.h"
#include "rich_text.h"

namespace {
// Key, image name and colour each sit in their own role of column 0, apart from the text and icon
// shown.
constexpr int KeyRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;
constexpr int ColourRole = Qt::UserRole + 2;

// The 16 by 16 pictures of the node kinds, drawn once.
QIcon drawImage(const QString& key)
{
    // The cache lives for the whole program, so each image name is painted once and later calls
    // return the stored icon.
    static QHash<QString, QIcon> cache;
    if (auto it = cache.find(key); it != cache.end()) return *it;
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QColor ink = Qt::darkBlue;
    // Colour words are tested before the Grammar prefix, so a name holding both "Grammar" and
    // "gray" is drawn gray.
    if (key.contains("gray")) ink = Qt::gray;
    else if (key.contains("red")) ink = QColor(192, 0, 0);
    else if (key.contains("roze")) ink = QColor(236, 150, 150);
    else if (key.startsWith("Grammar")) ink = QColor(0, 110, 0);
    p.setPen(ink);
    if (key.startsWith("Grid")) {
        // Lines at 2, 6, 10 and 14 in each direction draw a grid of three by three cells.
        for (int i = 2; i <= 14; i += 4) {
            p.drawLine(i, 2, i, 14);
            p.drawLine(2, i, 14, i);
        }
    } else if (key.startsWith("Tree")) {
        p.drawLine(8, 2, 8, 8);
        p.drawLine(3, 8, 13, 8);
        p.drawLine(3, 8, 3, 13);
        p.drawLine(13, 8, 13, 13);
    } else {
        // Every other name draws a page with ruled lines at y 4, 7 and 10, and a filled corner
        // square when the name contains "_P".
        p.drawRect(3, 1, 10, 13);
        for (int y = 4; y <= 11; y += 3) p.drawLine(5, y, 11, y);
        if (key.contains("_P")) p.fillRect(9, 9, 5, 5, ink);
    }
    cache.insert(key, QIcon(pm));
    return cache.value(key);
}
} // namespace

QIcon frmSwitch::Image(const QString& key) { return drawImage(key); }

frmSwitch::frmSwitch(Workspace& ws, QWidget* parent) : QWidget(parent), TViewNav(new QTreeWidget(this)), ws_(ws)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TViewNav);
    TViewNav->setHeaderHidden(true);
    connect(TViewNav, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { TViewNav_NodeClick(item->data(0, KeyRole).toString()); });
    TViewNav->installEventFilter(this);
}

// After an edit the active child comes forward once the tree takes the focus.
void frmSwitch::TViewNav_GotFocus()
{
    // Raising happens only once per set flag; the flag is cleared even when there is no active
    // child to raise.
    if (!ws_.State.layout.NavRefresh) return;
    if (ws_.ActiveChild)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(ws_.ActiveChild->parentWidget())) sub->raise();
    ws_.State.layout.NavRefresh = false;
}

bool frmSwitch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TViewNav && event->type() == QEvent::FocusIn) TViewNav_GotFocus();
    return QWidget::eventFilter(watched, event);
}

void frmSwitch::TViewNav_NodeClick(const QString& key) { emit nodeChosen(key); }

QTreeWidgetItem* frmSwitch::Node(const QString& key) const
{
    // With duplicate keys, the first node in tree order is the one every method below acts on.
    for (QTreeWidgetItemIterator it(TViewNav); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == key) return *it;
    return nullptr;
}

void frmSwitch::AddRootNode(const QString& key, const QString& text, const QString& image)
{
    auto* item = new QTreeWidgetItem(TViewNav, QStringList{text});
    item->setData(0, KeyRole, key);
    // A new root becomes the current item at once, while a child node does not.
    TViewNav->setCurrentItem(item);
    SetNodeImage(key, image);
}

void frmSwitch::AddChildNode(const QString& parentKey, const QString& key, const QString& text, const QString& image)
{
    QTreeWidgetItem* parent = Node(parentKey);
    // An unknown parent key drops the new node silently.
    if (!parent) return;
    auto* item = new QTreeWidgetItem(parent, QStringList{text});
    item->setData(0, KeyRole, key);
    SetNodeImage(key, image);
    // The parent is expanded so the new child shows straight away.
    parent->setExpanded(true);
}

// Deleting the item also removes its children; for an unknown key the null pointer is deleted,
// which does nothing.
void frmSwitch::RemoveNode(const QString& key) { delete Node(key); }

void frmSwitch::SelectNode(const QString& key)
{
    if (QTreeWidgetItem* n = Node(key)) TViewNav->setCurrentItem(n);
}

void frmSwitch::ExpandNode(const QString& key)
{
    if (QTreeWidgetItem* n = Node(key)) n->setExpanded(true);
}

void frmSwitch::SetNodeText(const QString& key, const QString& text)
{
    if (QTreeWidgetItem* n = Node(key)) n->setText(0, text);
}

QString frmSwitch::NodeText(const QString& key) const
{
    QTreeWidgetItem* n = Node(key);
    return n ? n->text(0) : QString();
}

void frmSwitch::SetNodeImage(const QString& key, const QString& image)
{
    if (QTreeWidgetItem* n = Node(key)) {
        // The name is stored as well as the icon, so NodeImage can give it back.
        n->setData(0, ImageRole, image);
        n->setIcon(0, drawImage(image));
    }
}

QString frmSwitch::NodeImage(const QString& key) const
{
    QTreeWidgetItem* n = Node(key);
    return n ? n->data(0, ImageRole).toString() : QString();
}

void frmSwitch::SetNodeColour(const QString& key, std::int32_t colour)
{
    if (QTreeWidgetItem* n = Node(key)) {
        n->setData(0, ColourRole, colour);
        n->setForeground(0, RichText::ColourOf(colour));
    }
}

std::int32_t frmSwitch::NodeColour(const QString& key) const
{
    QTreeWidgetItem* n = Node(key);
    // -1 marks a missing node, and 0 a node with no colour stored.
    if (!n) return -1;
    const QVariant v = n->data(0, ColourRole);
    return v.isValid() ? v.toInt() : 0;
}
