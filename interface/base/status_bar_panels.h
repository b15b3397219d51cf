// The status bar's panels by key, in the order they were added: the first is the frame's own
// (ready text and run reports), each further one belongs to an open grammar. Panels are found,
// inset and removed by key; the first is never removed.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "status_panel.h"

class QStatusBar;

class StatusBarPanels {
public:
    // `watcher` filters each panel's events, to see clicks on it.
    StatusBarPanels(QStatusBar* bar, QObject* watcher);

    // A panel at the bar's end; the first one takes the room the others leave.
    StatusPanel* Add(const QString& key, const QString& text, int leastWidth);
    void Remove(const QString& key);
    StatusPanel* Find(const QString& key) const;
    StatusPanel* First() const { return panels_.empty() ? nullptr : panels_.front().label; }
    // The key of the panel `label` is, empty when it is none.
    QString KeyOf(const QObject* label) const;
    QStringList Keys() const;
    int Count() const { return static_cast<int>(panels_.size()); }
    bool Inset(const QString& key) const;
    void SetInset(const QString& key, bool inset);

private:
    struct Rec {
        QString key;
        StatusPanel* label;
        bool inset;
    };
    QStatusBar* bar_;
    QObject* watcher_;
    std::vector<Rec> panels_;
};
