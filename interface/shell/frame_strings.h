// The string-table ids of the main window's texts: each menu and menu entry by its object
// name, each toolbar button's tool tip by its key. The frame tags its controls with them and
// LoadFormStrings reads the texts.
#pragma once

#include <span>

struct FrameStringId {
    const char* name;
    int id;
};

// Menus and menu entries, by object name ("mnuFileOpen").
std::span<const FrameStringId> MenuStringIds();
// Toolbar tool tips, by button key ("Open").
std::span<const FrameStringId> ToolTipStringIds();
