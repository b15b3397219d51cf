// The derivation tree of a grammar's own text: one window per grammar window, filled by the
// readers' tree hooks while the grammar is read with its tree switched on. A click on a node
// selects the text that the node derives.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "child_form.h"
#include "tree_hooks.h"

class QTreeWidget;
class QTreeWidgetItem;
class Workspace;

class frmTree : public ChildForm {
    Q_OBJECT
public:
    // owner: the grammar window whose text the tree derives; grammarName: its name as it is
    // when the tree goes.
    frmTree(Workspace& ws, ChildForm* owner, std::function<QString()> grammarName, QWidget* parent = nullptr);

    RichText* rtf() override { return nullptr; }
    QTreeWidget* TView = nullptr;
    QString Tag; // the navigation key
    // The grammar text the tree was built from; the positions of its nodes hold only for it.
    std::string BuiltText;

    // Nodes in the order they were added, as the tree view numbers them.
    int NodeCount() const { return static_cast<int>(nodes_.size()); }
    int AddNode(int parent, const QString& key, const QString& text);
    QTreeWidgetItem* NodeAt(int index) const { return nodes_.at(static_cast<std::size_t>(index)); }
    // The node with this key, or nullptr.
    QTreeWidgetItem* NodeWithKey(const QString& key) const;
    static QString KeyOf(const QTreeWidgetItem* node);
    static QString TagOf(const QTreeWidgetItem* node);
    void SetTag(int index, const QString& tag);

    // At the result windows' size, its corner at `at` (where the grammar window is).
    void Form_Load(QPoint at);
    void TView_GotFocus();
    void TView_LostFocus();
    void TView_NodeClick(QTreeWidgetItem* node);
    // Hides the window and removes the nodes one at a time, showing the progress.
    void Form_Unload();
    ChildForm* Owner() const { return owner_; }

signals:
    // The tree took the focus (its Tag is the navigation key to select).
    void activated();
    // A click on a node while the program is idle: the node's key and tag.
    void nodeChosen(const QString& key, const QString& tag);
    // The nodes are gone; the owner forgets the tree.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<ChildForm> owner_;
    std::function<QString()> grammarName_;
    Workspace& ws_;
    std::vector<QTreeWidgetItem*> nodes_;
    bool unloaded_ = false;
};

// The tree hooks for the grammar readings: they fill the tree window of ActiveGrammar while its
// tree switch is on and do nothing otherwise.
readers::TreeHooks& DerivationTreeHooks(Workspace& ws);
