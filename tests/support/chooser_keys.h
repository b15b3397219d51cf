// Drives the program's file dialog as a person would: keys into its list and name field,
// double-clicks on its rows.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStringList>

#include "file_chooser.h"

namespace test_support {

inline void Press(QWidget* w, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Types the text key by key (a list searches its rows by what is typed).
inline void Type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.toUpper().unicode();
        Press(w, u >= 'A' && u <= 'Z' ? Qt::Key_A + (u - 'A') : 0, QString(c));
    }
}

// Replaces the name field's text by typing.
inline void TypeName(ui::FileChooser& c, const QString& text)
{
    c.NameField()->clear();
    Type(c.NameField(), text);
}

inline QStringList Rows(const ui::FileChooser& c)
{
    QStringList rows;
    for (int i = 0; i < c.List()->count(); ++i) rows << c.List()->item(i)->text();
    return rows;
}

inline void DoubleClick(ui::FileChooser& c, const QString& row)
{
    const QList<QListWidgetItem*> found = c.List()->findItems(row, Qt::MatchExactly);
    if (found.isEmpty()) return;
    QWidget* view = c.List()->viewport();
    const QPointF at = c.List()->visualItemRect(found.front()).center();
    const QPointF global = view->mapToGlobal(at);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, at, global, Qt::LeftButton, t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    }
}

} // namespace test_support
