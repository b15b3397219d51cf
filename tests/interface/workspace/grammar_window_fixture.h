// One grammar window over the workspace alone: its own program state, the processing, and a
// main-window double in place of the program's frame. Message boxes are answered as OK or No
// and modal windows return at once.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame_double.h"
#include "frmGrammar.h"
#include "modal.h"
#include "pipeline.h"
#include "program_state.h"
#include "rich_text.h"
#include "support/work_folder.h"
#include "workspace_state.h"

class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the text (LF line ends) into the grammar window as a load would.
    void SetGrammar(const std::string& text);
    // The same in a notation, then read as the Parse command reads it.
    void ReadGrammar(int notation, const std::string& text);
    // The first of the characters before `end` in the error font; `end` when none is.
    readers::Pos FirstInErrorFont(RichText& t, readers::Pos end);
    // The colour of `length` characters from `at`; -1 when they are mixed.
    static std::int32_t ColourAt(RichText& t, readers::Pos at, readers::Pos length = 1);
    // The frame's log with every "hh:mm:ss" replaced by "TT:TT:TT".
    std::string MaskedLog() const;

    frmGrammar* active() const { return ws_.ActiveGrammar; }
    Workspace& ws() { return ws_; }
    Pipeline& pipeline() { return *pipeline_; }

    std::unique_ptr<test_support::WorkFolder> folder_;
    dialogs::ScriptedModal* modal_ = nullptr;
    FrameDouble frame_;
    ProgramState state_;
    Workspace ws_{state_, &frame_};
    std::unique_ptr<Pipeline> pipeline_;
};
