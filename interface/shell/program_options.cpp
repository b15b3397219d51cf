// The options between the settings store and the program-wide variables.
#include "program_options.h"

#include "module_main.h"
#include "settings.h"

namespace options {

namespace {

// The variables of the check boxes of fields 2 to 18, in field order.
std::array<bool*, CheckCount> checkVariables(ModuleMain::ProgramState& state)
{
    // The order must match the copy's checks, which ApplyToProgram pairs with these by index;
    // there are 17 entries for fields 2 to 18.
    return {&state.switches.PreFact,          &state.switches.PreLoops,         &state.switches.PreLeftRecursion,
            &state.switches.BuildActions,     &state.switches.BuildTree,        &state.switches.BuildNames,
            &state.switches.ShowFact,         &state.switches.ShowLoops,        &state.switches.ShowLeftRecursion,
            &state.switches.ShowNull,         &state.switches.ShowNonterminals, &state.switches.ShowTerminals,
            &state.switches.ShowSelect,       &state.switches.ShowIsEndOf,      &state.switches.ShowBeginsWith,
            &state.switches.ShowIsFollowedBy, &state.switches.ShowParser};
}

// The variables of the extension boxes of fields 34 to 43; the null and terminal boxes have none.
std::array<QString*, ExtCount> extensionVariables(ModuleMain::ProgramState& state)
{
    // The null entries, at indexes 6 and 8, are skipped by ApplyToProgram, so those two extensions
    // live only in the options text.
    return {&state.switches.ExtSource,
            &state.switches.ExtDead,
            &state.switches.ExtUnreach,
            &state.switches.ExtFact,
            &state.switches.ExtLoops,
            &state.switches.ExtLeftRecursion,
            nullptr,
            &state.switches.ExtNonterminals,
            nullptr,
            &state.switches.ExtSelect};
}

std::array<FontRec*, FontCount> fontRecords(ModuleMain::ProgramState& state)
{
    // Index k is font record k: 0 texts, 1 matrix, 6 errors, the numbering FontButton_Click and
    // ProgramFonts use.
    return {&state.switches.Fonts.TextsFont, &state.switches.Fonts.MatrixFont, &state.switches.Fonts.NtmFont,
            &state.switches.Fonts.TrmFont,   &state.switches.Fonts.ActFont,    &state.switches.Fonts.CnsFont,
            &state.switches.Fonts.ErrorFont};
}

} // namespace

StoredOptions FromText(const QString& text)
{
    StoredOptions out;
    out.text = text;
    // With no stored text the demonstration set is used, and defaultBoxRead stays false.
    if (text.isEmpty()) {
        out.values = DemoSet();
        return out;
    }
    // A damaged field takes the default set's value; the rest of the text still counts.
    const ReadResult r = ReadOptions(text, DefaultSet());
    out.values = r.values;
    out.defaultBoxRead = r.defaultBoxRead;
    return out;
}

// A store holding nothing reads as empty text, and so as the demonstration set.
StoredOptions ReadStored() { return FromText(AppSettings().options().value_or(QString())); }

std::array<FontRec, FontCount> ProgramFonts(ModuleMain::ProgramState& state)
{
    std::array<FontRec, FontCount> out;
    const auto fonts = fontRecords(state);
    // Copies of the records, so the dialog can compare its fonts against them before
    // ApplyToProgram overwrites them.
    for (std::size_t k = 0; k < fonts.size(); ++k) out[k] = *fonts[k];
    return out;
}

void ApplyToProgram(ModuleMain::ProgramState& state, const OptionValues& v)
{
    // Zero is a group with no button selected; the variable keeps its value.
    if (const std::int32_t n = v.notation()) state.switches.CurNotation = n;
    if (const std::int32_t l = v.language()) state.switches.CurLanguage = l;
    const auto checks = checkVariables(state);
    // Any nonzero check value is true.
    for (std::size_t k = 0; k < checks.size(); ++k) *checks[k] = v.checks[k] != 0;
    state.switches.MarkerGraphic = v.graphicMarker();
    const auto exts = extensionVariables(state);
    for (std::size_t k = 0; k < exts.size(); ++k)
        if (exts[k]) *exts[k] = v.extensions[k];
    const auto fonts = fontRecords(state);
    for (std::size_t k = 0; k < fonts.size(); ++k) *fonts[k] = v.fonts[k];
}

QString Store(OptionValues& v)
{
    // The extensions are renumbered in the caller's value before it is formatted, so the caller
    // holds what was stored.
    DistinctResultExtensions(v.extensions);
    const QString text = FormatOptions(v);
    AppSettings().setOptions(text);
    // Written to the store at once, not left to a later save.
    AppSettings().sync();
    return text;
}

} // namespace options
