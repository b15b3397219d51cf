// The build of a derivation tree: the grammar is read once more with its tree switch on, and
// the readers' tree hooks add a node per call to the grammar's tree window.
#include <QMessageBox>
#include <QProgressBar>
#include <QTime>
#include <QTreeWidget>

#include "cp1251.h"
#include "frmGrammar.h"
#include "frmTree.h"
#include "workspace_state.h"
#include "pipeline.h"
#include "ui_services.h"

namespace {

// The tree hooks' view of ActiveGrammar, its tree window and the main window.
class WindowTreeHost final : public readers::TreeHost {
public:
    bool TreeBuilding() const override { return g() && g()->bShowTree; }
    void SetTreeBuilding(bool on) override
    {
        if (g()) g()->bShowTree = on;
    }
    void SetTreeAllowed(bool on) override
    {
        if (g()) g()->bNoTree = on;
    }
    bool HasTreeForm() const override { return g() && g()->DerivTree; }
    std::string GrammarName() const override { return g() ? cp1251::fromUnicode(g()->GrammarName) : std::string(); }
    void LoadTree(const std::string& name) override
    {
        if (g()) g()->LoadTree(cp1251::toUnicode(name));
    }
    int WindowNumber() const override { return g() ? g()->Number() : 0; }
    readers::Pos TextLength() const override { return g() ? g()->rtfText.TextLength() : 0; }
    int NodeCount() const override { return tree() ? tree()->NodeCount() : 0; }
    NodeId AddNode(NodeId parent, const std::string& key, const std::string& text) override
    {
        if (!tree()) return NoNode;
        return tree()->AddNode(parent, cp1251::toUnicode(key), cp1251::toUnicode(text));
    }
    void SetExpanded(NodeId node) override
    {
        if (tree()) tree()->NodeAt(node)->setExpanded(true);
    }
    void SetForeColor(NodeId node, std::int32_t colour) override
    {
        if (tree()) tree()->NodeAt(node)->setForeground(0, RichText::ColourOf(colour));
    }
    void SetTag(NodeId node, const std::string& tag) override
    {
        if (tree()) tree()->SetTag(node, QString::fromStdString(tag));
    }
    double ProgressBarMax() const override { return ws_ && ws_->Frame ? ws_->Frame->ProgressMaximum() : 100; }
    void SetProgressValue(double value) override
    {
        if (ws_ && ws_->Frame) ws_->Frame->SetProgress(static_cast<int>(value), ws_->Frame->ProgressMaximum());
    }
    void HideProgressBar() override
    {
        if (ws_ && ws_->Frame) ws_->Frame->ShowProgressBar(false);
    }
    void SetStatusText(const std::string& text) override
    {
        if (ws_ && ws_->Frame) ws_->Frame->SetPanel1Text(cp1251::toUnicode(text));
    }
    void ProcessEvents() override { ui::Ui().processEvents(); }
    std::int32_t TrmFontColor() const override { return ws_ ? ws_->State.switches.Fonts.TrmFont.FontColor : 0; }

    // The workspace whose active grammar the hooks build for.
    void Bind(Workspace& ws) { ws_ = &ws; }

private:
    frmGrammar* g() const { return ws_ ? ws_->ActiveGrammar : nullptr; }
    frmTree* tree() const { return g() ? g()->DerivTree.data() : nullptr; }
    Workspace* ws_ = nullptr;
};

struct TreeHooksOfWindows {
    WindowTreeHost host;
    readers::DerivationTree hooks{host};
};

TreeHooksOfWindows& windowHooks()
{
    static TreeHooksOfWindows h;
    return h;
}

} // namespace

readers::TreeHooks& DerivationTreeHooks(Workspace& ws)
{
    windowHooks().host.Bind(ws);
    return windowHooks().hooks;
}

void Pipeline::BuildDerivationTree()
{
    frmGrammar* g = ws_.ActiveGrammar;
    if (!g) return;
    // Closing frees the way for a new tree also when the last build made no window.
    g->CloseTree();
    if (!g->bNoTree) return;
    ws_.State.run.InterruptMsg.clear();
    windowHooks().hooks.InterruptMsg.clear();
    main_.ShowProgressBar(true);
    g->bShowTree = true;
    ws_.State.run.FastWork = true;
    if (g->GrammarName.isEmpty()) Parse(0);
    ParseAndReport();
    g->bShowTree = false;
    g->bNoTree = false;
    main_.ShowProgressBar(false);
    // The node-limit stop of the hooks leaves its message with them.
    if (ws_.State.run.InterruptMsg.isEmpty())
        ws_.State.run.InterruptMsg = cp1251::toUnicode(windowHooks().hooks.InterruptMsg);
    if (g->DerivTree) g->DerivTree->BuiltText = g->rtfText.Text();
    // The window opened as the reading began, before the reading took the grammar's name.
    g->TitleTree(g->RunName());
    const int n = g->DerivTree ? g->DerivTree->NodeCount() : 0;
    const QString added = QString::number(n) + QStringLiteral(" nodes have been added");
    main_.WriteLog(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("   - ") + added +
                   ws_.State.run.InterruptMsg + QStringLiteral("\r\n"));
    main_.SetPanel1Text(added);
    if (n >= readers::TreeNodeLimit)
        ui::Ui().messageBox(added + ws_.State.run.InterruptMsg, ui::AppTitle(), ui::Buttons::Ok, ui::Icon::None);
}
