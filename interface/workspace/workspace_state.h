// What the workspace's windows and its pipeline share: the program state, the frame they
// report to, and the open windows. The main window makes one and hands it to every window it
// makes; nothing of it is global.
#pragma once

#include <QPixmap>
#include <QString>
#include <cstdint>
#include <vector>

#include "main_frame.h"
#include "program_state.h"

class frmGrammar;
class frmSwitch;
class frmLog;
class ChildForm;
class Pipeline;

using ModuleMain::ProgramState;

class Workspace {
public:
    Workspace(ProgramState& state, MainFrame* frame) : State(state), Frame(frame) {}
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    ProgramState& State;
    // The frame the windows report to; nullptr for windows made without one (tests).
    MainFrame* Frame;
    // The processing of the frame's grammars; set by the frame.
    Pipeline* pipeline = nullptr;

    frmGrammar* ActiveGrammar = nullptr;
    frmSwitch* NavWindow = nullptr;
    frmLog* LogWindow = nullptr;
    ChildForm* ActiveChild = nullptr;

    // 1-based as the list is numbered: entry 0 is never used. A closed window leaves nullptr.
    std::vector<frmGrammar*> Grammars{nullptr};
    std::int32_t GrammarCount = 0;

    // The navigation key of the result window that last took the focus.
    QString ActiveNodeKey;
    // The rotated column titles of the grids of one run, 1..N+T+1 (entry 0 unused); an empty
    // pixmap where a one-character terminal is shown as text.
    std::vector<QPixmap> TitlePictures;
    // Height of the title row and width of the title column, in pixels.
    int TitleLength = 0;
    // Height of one line of title text, in pixels.
    int TitleTextHeight = 0;

    // Where an untitled grammar's run writes its files; empty: the user's documents folder.
    QString UntitledWorkFolder;

    // The grammar window of number n, or nullptr.
    frmGrammar* GrammarAt(std::int32_t n) const;

    // The Notation and Build images for a notation and a language, and the rule-end delimiters
    // of the notation.
    void SetNotationBuildImages(std::int32_t notation, std::int32_t language);
};
