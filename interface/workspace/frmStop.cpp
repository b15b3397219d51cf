/*
 * Builds the LL1 progress dialog: two counter labels and a Stop button in a column, fixed at its
 * size hint but at least 240 pixels wide, and placed over the main window at once. Both the button
 * and closing the dialog only set the workspace's StopRequested flag; the dialog itself stays
 * open.
 */
#include "frmStop.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "workspace_state.h"

frmStop::frmStop(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws)
{
    setObjectName(QStringLiteral("frmStop"));
    setWindowTitle(QStringLiteral("Transforming to LL1"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    setFont(f);
    Label1 = new QLabel(QStringLiteral("0  loops"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("0  substitutions"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Command1 = new QPushButton(QStringLiteral("Stop"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &frmStop::Command1_Click);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Command1);
    setFixedSize(sizeHint().expandedTo(QSize(240, 0)));
    Form_Load();
}

void frmStop::Form_Load()
{
    const QWidget* m = ws_.Frame ? ws_.Frame->DialogOwner() : nullptr;
    // Without a frame or dialog owner, the dialog keeps the place Qt gives it.
    if (!m) return;
    const QRect r = m->frameGeometry();
    // With an owner at x 100 and 800 wide and a dialog 240 wide, x = (800 + 100 - 240) / 2 = 330.
    move((r.width() + r.left() - width()) / 2, (r.height() + r.top()) / 2 - height());
}

void frmStop::Command1_Click() { ws_.State.run.StopRequested = true; }

void frmStop::reject() { Command1_Click(); }
