/*
 * Builds a small tool window with a wait notice above a node counter, both centred; Form_Load
 * later sets its position from the main window's dialog owner.
 */
#include "frmRemTree.h"

#include <QLabel>
#include <QVBoxLayout>

#include "workspace_state.h"

frmRemTree::frmRemTree(Workspace& ws, QWidget* parent) : QWidget(parent, Qt::Tool), ws_(ws)
{
    setWindowTitle(QStringLiteral("Removing Derivation Tree"));
    Label2 = new QLabel(QStringLiteral("Please Wait"), this);
    Label1 = new QLabel(QStringLiteral("XXXXX nodes remain to remove"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2, 0, Qt::AlignHCenter);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    const double t = ModuleMain::TwipsPerPixel();
    // The size is given in twips, 4470 by 975; at 15 twips per pixel that is 298 by 65 pixels.
    resize(qRound(4470 / t), qRound(975 / t));
}

void frmRemTree::Form_Load()
{
    if (!ws_.Frame) return;
    const QRect m = ws_.Frame->DialogOwner()->geometry();
    move((m.width() + m.left() - width()) / 2, (m.height() + m.top()) / 2 - height());
}
