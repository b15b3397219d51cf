// The find dialog: the text to find, match case, the direction, and a replace form.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Workspace;

class frmFind : public QDialog {
    Q_OBJECT
public:
    frmFind(Workspace& ws, QWidget* parent);

    QLineEdit* txtFind = nullptr;
    QLineEdit* txtReplace = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* chkCase = nullptr;
    QRadioButton* optUp = nullptr;
    QRadioButton* optDown = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdReplace = nullptr;

    void cmdFind_Click();
    // The first call after the dialog opened for finding turns it into its replace form; later
    // calls replace the found text and find the next occurrence.
    void cmdReplace_Click();
    void ShowFind();

    void reject() override;

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Workspace& ws_;
    void takeState();
    void followActiveWindow();
    void replaceSelection(class RichText& text);
};
