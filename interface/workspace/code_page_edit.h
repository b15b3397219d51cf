// The text box of a grammar window and of a result document: what goes in shows as the bytes
// the text is saved as.
#pragma once

#include <QPlainTextEdit>

class CodePageEdit final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};
