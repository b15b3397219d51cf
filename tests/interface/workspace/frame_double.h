// A main window for the workspace's own tests: an MDI area to hold the child windows, and the
// log, panels, progress and toolbar state kept in plain fields that a test reads back.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <map>
#include <string>

#include "cp1251.h"
#include "main_frame.h"

class FrameDouble final : public MainFrame {
public:
    QMdiArea area;
    std::string log;                 // what the Process log holds, as the log file's bytes
    std::string lastErrorText;       // the latest reading's error text handed to the frame
    QString panel1;
    std::map<QString, QString> panels;
    std::map<QString, bool> insets;
    std::map<QString, QString> buttons;
    bool progressShown = false;
    int progress = 0, progressMaximum = 0;
    bool buildRequested = false, ll1Run = false;

    FrameDouble() { area.resize(800, 600); }

    QWidget* DialogOwner() override { return &area; }
    void WriteLog(const QString& text) override { log += cp1251::fromUnicode(text); }
    const std::string& LogBytes() const override { return log; }
    void ShowProcessWindow() override {}
    void SetLogFolder(const QByteArray&) override {}
    void RefreshGrammarText(const std::string& errorText) override { lastErrorText = errorText; }
    QString Panel1Text() const override { return panel1; }
    void SetPanel1Text(const QString& text) override { panel1 = text; }
    void RepaintPanel1() override {}
    void SetPanelText(const QString& key, const QString& text) override { panels[key] = text; }
    void SetPanelInset(const QString& key, bool inset) override { insets[key] = inset; }
    void RemovePanel(const QString& key) override { panels.erase(key); }
    void ShowProgressBar(bool visible) override { progressShown = visible; }
    int ProgressMaximum() const override { return progressMaximum; }
    void SetProgress(int value, int maximum) override
    {
        progress = value;
        progressMaximum = maximum;
    }
    QMdiSubWindow* AddSubWindow(QWidget* child) override { return area.addSubWindow(child); }
    bool SetAreaPainting(bool on) override
    {
        const bool was = area.updatesEnabled();
        area.setUpdatesEnabled(on);
        return was;
    }
    void WinOnTop(QWidget*) override {}
    void RaiseDocks() override {}
    bool SaveGrammar() override { return false; }
    bool SaveGrammarAs() override { return false; }
    QString ButtonImage(const QString& key) const override
    {
        const auto it = buttons.find(key);
        return it == buttons.end() ? QString() : it->second;
    }
    void SetButtonImage(const QString& key, const QString& image) override { buttons[key] = image; }
    void ShowUndoState(const QString&, bool, const QString&, bool) override {}
    bool IsBuildRequested() const override { return buildRequested; }
    bool IsLL1Run() const override { return ll1Run; }
};
