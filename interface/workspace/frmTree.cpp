/*
 * Shows a derivation tree in a QTreeWidget that fills the window, and keeps every node in nodes_
 * in the order it was added, so that an index names a node. Focus on the view is caught by the
 * event filter and makes this window the workspace's active child and navigation key. A click
 * while the program is idle is passed on as nodeChosen with the node's key and tag. Closing runs
 * Form_Unload once: the items leave the view, then the nodes are deleted last first, with progress
 * in a frmRemTree window, and unloaded is emitted at the end.
 */
#include "frmTree.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "frmRemTree.h"
#include "workspace_state.h"
#include "ui_services.h"

namespace {
// Both values sit in column 0 of an item: the key is set by AddNode and the tag by SetTag.
constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;
// Progress of a removal is shown once per this many nodes.
constexpr int RemovalReportStep = 3000;

// The MDI frame that wraps w when w's parent is one; nullptr for a null w or any other parent.
QMdiSubWindow* subOf(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }
} // namespace

frmTree::frmTree(Workspace& ws, ChildForm* owner, std::function<QString()> grammarName, QWidget* parent)
        : ChildForm(parent), owner_(owner), grammarName_(std::move(grammarName)), ws_(ws)
{
    // closeEvent runs Form_Unload before Qt deletes the window.
    setAttribute(Qt::WA_DeleteOnClose, true);
    TView = new QTreeWidget(this);
    TView->setHeaderHidden(true);
    TView->setUniformRowHeights(true);
    // Deep trees scroll sideways instead of cutting the node texts short.
    TView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TView->header()->setStretchLastSection(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TView);
    // Without the filter, the view's focus changes would never reach TView_GotFocus or
    // TView_LostFocus.
    TView->installEventFilter(this);
    connect(TView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { TView_NodeClick(node); });
}

// A parent index out of range, such as -1, makes a top-level node; the result is the new node's
// index, so the first node gets 0.
int frmTree::AddNode(int parent, const QString& key, const QString& text)
{
    QTreeWidgetItem* node =
        parent >= 0 && parent < NodeCount() ? new QTreeWidgetItem(NodeAt(parent)) : new QTreeWidgetItem(TView);
    node->setText(0, text);
    node->setData(0, KeyRole, key);
    nodes_.push_back(node);
    return NodeCount() - 1;
}

// A linear search in the order of addition; with duplicate keys the earliest node wins.
QTreeWidgetItem* frmTree::NodeWithKey(const QString& key) const
{
    for (QTreeWidgetItem* n : nodes_)
        if (KeyOf(n) == key) return n;
    return nullptr;
}

// node must not be null.
QString frmTree::KeyOf(const QTreeWidgetItem* node) { return node->data(0, KeyRole).toString(); }
QString frmTree::TagOf(const QTreeWidgetItem* node) { return node->data(0, TagRole).toString(); }
void frmTree::SetTag(int index, const QString& tag) { NodeAt(index)->setData(0, TagRole, tag); }

void frmTree::Form_Load(QPoint at)
{
    // The layout stores sizes in twips: at 15 twips per pixel a ChildWidth of 7200 gives 480
    // pixels; if either side comes out under 100 pixels, the window takes 480 by 360.
    const double t = ModuleMain::TwipsPerPixel();
    QSize size(qRound(ws_.State.layout.ChildWidth / t), qRound(ws_.State.layout.ChildHeight / t));
    if (size.width() < 100 || size.height() < 100) size = QSize(480, 360);
    if (QMdiSubWindow* sub = subOf(this)) {
        sub->move(at);
        sub->resize(size);
    } else {
        resize(size);
    }
}

bool frmTree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TView) {
        if (event->type() == QEvent::FocusIn) TView_GotFocus();
        else if (event->type() == QEvent::FocusOut) TView_LostFocus();
    }
    return ChildForm::eventFilter(watched, event);
}

void frmTree::TView_GotFocus()
{
    // The active child changes only while idle, but the navigation key always does.
    if (ws_.State.run.Idle) ws_.ActiveChild = this;
    ws_.ActiveNodeKey = Tag;
    emit activated();
}

void frmTree::TView_LostFocus()
{
    // The size is saved in twips, so the next Form_Load opens the window at it.
    if (!ws_.State.run.Idle) return;
    const double t = ModuleMain::TwipsPerPixel();
    const QWidget* frame = subOf(this) ? static_cast<QWidget*>(subOf(this)) : this;
    ws_.State.layout.ChildWidth = qRound(frame->width() * t);
    ws_.State.layout.ChildHeight = qRound(frame->height() * t);
    if (ws_.Frame) {
        ws_.Frame->RaiseDocks();
    }
}

void frmTree::TView_NodeClick(QTreeWidgetItem* node)
{
    if (!ws_.State.run.Idle || !node) return;
    emit nodeChosen(KeyOf(node), TagOf(node));
}

void frmTree::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmTree::Form_Unload()
{
    // closeEvent and direct calls can both get here; only the first one works.
    if (unloaded_) return;
    unloaded_ = true;
    if (QMdiSubWindow* sub = subOf(this)) sub->hide();
    hide();
    setCursor(Qt::WaitCursor);
    if (ws_.Frame) ws_.Frame->SetPanel1Text(QStringLiteral("Removing derivation tree"));
    // Out of the view first: a view updates itself on every removal, which makes one at a time
    // quadratic.
    while (TView->topLevelItemCount() > 0) TView->takeTopLevelItem(TView->topLevelItemCount() - 1);
    QPointer<frmRemTree> rem;
    int counter = 0;
    // The report comes every 3000 deletions: with 7000 nodes it shows 4001 and then 1001
    // remaining. A tree of fewer than 3000 nodes never opens the progress window.
    for (int index = NodeCount(); index >= 1; --index) {
        // Added after their parents, so the last node never has children of its own left.
        delete nodes_.back();
        nodes_.pop_back();
        if (++counter < RemovalReportStep) continue;
        const QString remain = QStringLiteral("%1 nodes remain to remove").arg(index);
        if (ws_.Frame) ws_.Frame->SetPanel1Text(remain);
        if (!rem) {
            rem = new frmRemTree(ws_, ws_.Frame ? ws_.Frame->DialogOwner() : nullptr);
            rem->setAttribute(Qt::WA_DeleteOnClose, true);
            rem->Form_Load();
            rem->show();
            rem->repaint();
            rem->setWindowTitle("<" + (grammarName_ ? grammarName_() : QString()) + "> - removing derivation tree");
        }
        rem->Label1->setText(remain);
        rem->raise();
        // Lets the progress window paint while the loop holds the thread.
        ui::Ui().processEvents();
        counter = 0;
    }
    // The QPointer is null if the progress window was already closed and deleted.
    if (rem) rem->close();
    // The tree's own grammar forgets it, also when another grammar is active.
    emit unloaded();
    unsetCursor();
}
