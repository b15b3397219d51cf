/*
 * The main window compiles a typed formula and lists its sequence of calculations. A Compile click
 * converts the line edit's text to code-page bytes, gives them to Compiler, and shows
 * Compiler.Steps() in the read-only box. When parsing reports an error, the message is rebuilt
 * with the typed characters and shown through ShowError in a modal frmError.
 */
#include "form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "frm_error.h"
#include "qt_text.h"

namespace zentrav {

Form1::Form1(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle("Zentrav");
    auto* central = new QWidget(this);
    const QFont fixed = samples::CourierNew();

    Label1 = new QLabel("Formula", central);
    Text1 = new QLineEdit("f-o*(e^(-e/(A*k*T)*(-(V+R*I)))-E)-V/S", central);
    Text1->setFont(fixed);
    Text1->setToolTip("All parameters must have length one symbol");
    // The line edit's own limit of 32,767 characters would cut a pasted formula short without
    // a word; the compiler takes a formula of any length.
    Text1->setMaxLength(std::numeric_limits<int>::max());
    Label2 = new QLabel("Sequence of calculations", central);
    Text2 = new QPlainTextEdit(central);
    Text2->setReadOnly(true);
    Text2->setFont(fixed);
    Text2->setToolTip("The string    A    *    k    -->   101  is read as:  \"A\"  is multiplied by  "
                      "\"k\"  and the result is sent to the address \"101\"");
    Command1 = new QPushButton("Compile", central);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

    auto* layout = new QVBoxLayout(central);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addWidget(Label2);
    layout->addWidget(Text2, 1);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    setCentralWidget(central);
    resize(520, 420);

    // Set once here; ShowSyntaxError calls it. The dialog lives on the stack, so exec blocks until
    // it is closed.
    ShowError = [](QWidget* owner, const QString& message) {
        frmError error(owner);
        error.SetMessage(message);
        error.exec();
    };
}

void Form1::Command1_Click()
{
    std::string error;
    const QString typed = Text1->text();
    // FromQt writes one byte for each UTF-16 unit, so Compiler.ErrorPosition also indexes typed.
    // ShownError depends on this.
    const std::string formula = samples::FromQt(typed);
    Compiler.ParseFormula(formula, error);
    // Steps are shown even when an error follows, so the box holds whatever the compiler produced
    // before it stopped.
    QString steps = samples::ToQt(Compiler.Steps());
    steps.replace("\r\n", "\n");
    Text2->setPlainText(steps);
    if (!error.empty()) {
        // Quoted swaps characters one for one, so the lengths of typed and formula stay equal and
        // ShownError can put the typed characters back into the context line.
        const QString quoted = samples::Quoted(typed);
        ShowSyntaxError(samples::ShownError(error, formula, quoted, Compiler.ErrorPosition()).replace("\r\n", "\n"));
    }
}

void Form1::ShowSyntaxError(const QString& message) { ShowError(this, message); }

} // namespace zentrav
