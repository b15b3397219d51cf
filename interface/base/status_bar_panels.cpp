/*
 * Keeps each status panel in a list with its key, its label and whether it is inset, and looks
 * every one up by a linear walk. Add makes the first panel stretch and the others take their own
 * width.
 */
#include "status_bar_panels.h"

#include <QStatusBar>

StatusBarPanels::StatusBarPanels(QStatusBar* bar, QObject* watcher) : bar_(bar), watcher_(watcher) {}

StatusPanel* StatusBarPanels::Add(const QString& key, const QString& text, int leastWidth)
{
    auto* label = new StatusPanel(bar_);
    label->setText(text);
    label->setObjectName(key);
    label->installEventFilter(watcher_);
    label->SetLeastWidth(leastWidth);
    // The first panel takes the room the grammar panels leave; each grammar panel asks for its
    // whole name.
    bar_->addWidget(label, panels_.empty() ? 1 : 0);
    panels_.push_back({key, label, false});
    return label;
}

void StatusBarPanels::Remove(const QString& key)
{
    if (panels_.empty()) return;
    // The walk starts at the second entry, so the first panel is never removed, whatever key is
    // passed.
    for (auto it = panels_.begin() + 1; it != panels_.end(); ++it) {
        if (it->key != key) continue;
        bar_->removeWidget(it->label);
        delete it->label;
        // The label was deleted just before, so nothing else must still point at it.
        panels_.erase(it);
        return;
    }
}

StatusPanel* StatusBarPanels::Find(const QString& key) const
{
    for (const Rec& p : panels_)
        if (p.key == key) return p.label;
    return nullptr;
}

QString StatusBarPanels::KeyOf(const QObject* label) const
{
    for (const Rec& p : panels_)
        if (p.label == label) return p.key;
    return {};
}

QStringList StatusBarPanels::Keys() const
{
    QStringList keys;
    for (const Rec& p : panels_) keys << p.key;
    return keys;
}

bool StatusBarPanels::Inset(const QString& key) const
{
    for (const Rec& p : panels_)
        if (p.key == key) return p.inset;
    return false;
}

void StatusBarPanels::SetInset(const QString& key, bool inset)
{
    for (Rec& p : panels_) {
        if (p.key != key) continue;
        p.inset = inset;
        // Every panel with this key takes the frame; inset gives a sunken panel and otherwise the
        // frame is removed.
        p.label->setFrameStyle(inset ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    }
}
