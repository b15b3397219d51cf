// The options value set into the program-wide variables: every button to its code (the two
// C++ buttons are stored in the other order than their codes), a group with no choice, and the
// fields with no variable.
#include <gtest/gtest.h>

#include "program_state.h"
#include "program_options.h"

namespace {

// Starts from the default set, clears every button and then sets only the listed ones, so a group
// gets a choice only if one of its buttons is listed; checks, extensions and fonts keep their
// default values.
options::OptionValues choosing(std::initializer_list<options::Button> chosen)
{
    options::OptionValues v = options::DefaultSet();
    v.buttons.fill(false);
    for (options::Button b : chosen) v.buttons[b] = true;
    return v;
}

// Each test gets a fresh program state, and ApplyToProgram writes into its switches.
class ProgramOptions : public ::testing::Test {
protected:
    ModuleMain::ProgramState state;
};

} // namespace

TEST_F(ProgramOptions, EachButtonSetsItsCode)
{
    // A zero code means the button belongs to the other group, which is then left with no choice.
    struct Row {
        options::Button button;
        std::int32_t notation, language;
    };
    // Cpp expects language 9 and Cc expects 8, the reverse of the order in which they are listed.
    const Row rows[] = {
        {options::Typical, 1, 0},  {options::W3C, 2, 0},   {options::MSDN, 3, 0},     {options::MSDNComma, 4, 0},
        {options::VB, 0, 1},       {options::VBScript, 0, 2}, {options::Fortran90, 0, 3}, {options::Fortran77, 0, 4},
        {options::Java, 0, 5},     {options::JScript, 0, 6}, {options::Delphi, 0, 7},   {options::Cpp, 0, 9},
        {options::Cc, 0, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        const options::OptionValues v = choosing({r.button});
        EXPECT_EQ(v.notation(), r.notation);
        EXPECT_EQ(v.language(), r.language);
        // 77 is a value no button gives, so a group that ApplyToProgram leaves alone still reads
        // 77 afterwards.
        state.switches.CurNotation = state.switches.CurLanguage = 77;
        options::ApplyToProgram(state, v);
        // A group with no button chosen leaves its variable alone.
        EXPECT_EQ(state.switches.CurNotation, r.notation ? r.notation : 77);
        EXPECT_EQ(state.switches.CurLanguage, r.language ? r.language : 77);
    }
}

TEST_F(ProgramOptions, EveryOtherFieldReachesItsVariable)
{
    // MSDN and Delphi fill both groups; the rest of the test is about the fields that are not
    // buttons.
    options::OptionValues v = choosing({options::MSDN, options::Delphi, options::MarkerGra});
    // Every check is cleared first, so only PreLoops and ShowParser should come out set, and each
    // switch in the list below should be false.
    v.checks.fill(0);
    v.checks[options::PreLoops] = 2;  // gray counts as ticked
    v.checks[options::ShowParser] = 1;
    // Each extension is ".x" followed by its index, so the expected texts below show which indices
    // reach a variable.
    for (std::size_t k = 0; k < v.extensions.size(); ++k) v.extensions[k] = QStringLiteral(".x%1").arg(k);
    v.fonts[6].FontName = "Errors Font";
    v.fonts[1].FontSize = 9;
    options::ApplyToProgram(state, v);
    EXPECT_TRUE(state.switches.MarkerGraphic);
    EXPECT_TRUE(state.switches.PreLoops);
    EXPECT_TRUE(state.switches.ShowParser);
    for (bool off : {state.switches.PreFact, state.switches.PreLeftRecursion, state.switches.BuildActions,
                     state.switches.BuildTree, state.switches.BuildNames, state.switches.ShowFact,
                     state.switches.ShowLoops, state.switches.ShowLeftRecursion, state.switches.ShowNull,
                     state.switches.ShowNonterminals, state.switches.ShowTerminals, state.switches.ShowSelect,
                     state.switches.ShowIsEndOf, state.switches.ShowBeginsWith, state.switches.ShowIsFollowedBy})
        EXPECT_FALSE(off);
    const QString extensions[] = {state.switches.ExtSource,       state.switches.ExtDead,
                                  state.switches.ExtUnreach,      state.switches.ExtFact,
                                  state.switches.ExtLoops,        state.switches.ExtLeftRecursion,
                                  state.switches.ExtNonterminals, state.switches.ExtSelect};
    // Indices 6 and 8 are missing: those fields have no variable.
    const QString expected[] = {".x0", ".x1", ".x2", ".x3", ".x4", ".x5", ".x7", ".x9"};
    for (std::size_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(extensions[k], expected[k]);
    EXPECT_EQ(state.switches.Fonts.ErrorFont.FontName, "Errors Font");
    EXPECT_EQ(state.switches.Fonts.MatrixFont.FontSize, 9);
    // ProgramFonts reads the fonts back from the state, so every font entry must come back equal,
    // not only the two that were changed (entry 6 is the error font and entry 1 is the matrix
    // font).
    EXPECT_EQ(options::ProgramFonts(state), v.fonts);
}

TEST_F(ProgramOptions, NoStoredTextIsTheDemonstrationSetAndADamagedOneFallsBackFieldByField)
{
    // An empty stored text gives the demonstration set, not the default set, and reports the
    // Default box as not read.
    const options::StoredOptions none = options::FromText(QString());
    EXPECT_EQ(none.values, options::DemoSet());
    EXPECT_FALSE(none.defaultBoxRead);
    QString text = options::FormatOptions(options::DemoSet());
    // Only the first field is damaged, so the checks still parse and equal the demonstration set's
    // checks.
    text.replace(0, 1, QStringLiteral("x"));  // the Default box field
    const options::StoredOptions damaged = options::FromText(text);
    EXPECT_FALSE(damaged.defaultBoxRead);
    EXPECT_EQ(damaged.values.checks, options::DemoSet().checks);
}
