#pragma once
// The viewer's source box. A plain-text box takes a CR without its LF, a paragraph separator and
// the two frame marks as line breaks, so a file holding them would be saved changed; this box
// holds each as a sign in its line that carries the character, for the parse and for saving.

#include <QPlainTextEdit>

namespace kelvantroc {

class SourceBox : public QPlainTextEdit {
public:
    explicit SourceBox(QWidget* parent = nullptr);

    // Puts `text` in the box: LF and CR LF are line breaks.
    void SetText(const QString& text);
    // The characters the box holds, lines joined by LF.
    QString Text() const;

protected:
    // Pasted and dropped text is taken as SetText takes it; copied text is the held characters.
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    // Typed text and an input method's text are taken so too.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void InsertOverSelection(const QString& text, bool typed);
    QString TextBetween(int from, int to) const;
};

} // namespace kelvantroc
