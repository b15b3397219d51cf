/*
 * Two fixed tables that pair a name with a string-table id. One covers the main window's menus and
 * menu entries by object name; the other covers the toolbar tool tips by button key. Each function
 * returns a span over a function-local static array, so the entries live for the whole run and the
 * span never dangles. frmMain::tagStrings walks both tables, stores each id on the matching menu
 * action or button, and then calls LoadFormStrings.
 */
#include "frame_strings.h"

std::span<const FrameStringId> MenuStringIds()
{
    // Lookups go by name, not by position, so an entry may sit anywhere in the list and the ids
    // need not be in order. All 46 names here carry different ids.
    static const FrameStringId ids[] = {{"mnuFile", 1000},
                                        {"mnuFileNew", 1001},
                                        {"mnuFileOpen", 1002},
                                        {"mnuFileClose", 1003},
                                        {"mnuFileCloseResults", 1078},
                                        {"mnuFileSave", 1004},
                                        {"mnuFileSaveAs", 1005},
                                        {"mnuFileSaveAll", 1006},
                                        {"mnuFileSaveParser", 1099},
                                        {"mnuFileSaveParserAs", 1100},
                                        {"mnuFilePageSetup", 1008},
                                        {"mnuFilePrint", 1010},
                                        {"mnuFileExit", 1012},
                                        {"mnuEdit", 1013},
                                        {"mnuEditUndo", 1014},
                                        {"mnuEditCut", 1015},
                                        {"mnuEditCopy", 1016},
                                        {"mnuEditPaste", 1017},
                                        {"mnuEditSelectAll", 1091},
                                        {"mnuEditFind", 1018},
                                        {"mnuEditFindNext", 1011},
                                        {"mnuEditReplace", 1009},
                                        {"mnuView", 1019},
                                        {"mnuViewToolbar", 1020},
                                        {"mnuViewStatusBar", 1021},
                                        {"mnuViewProcess", 1080},
                                        {"mnuViewNavigation", 1079},
                                        {"mnuViewOptions", 1023},
                                        {"mnuTools", 1025},
                                        {"mnuToolsUndo", 1045},
                                        {"mnuToolsRedo", 1046},
                                        {"mnuToolsExtraneous", 1090},
                                        {"mnuToolsLeftFactoring", 1081},
                                        {"mnuToolsRecursionLoops", 1082},
                                        {"mnuToolsLeftRecursion", 1083},
                                        {"mnuToolsOptions", 1026},
                                        {"mnuWindow", 1027},
                                        {"mnuWindowNewWindow", 1028},
                                        {"mnuWindowDocking", 1088},
                                        {"mnuWindowCascade", 1029},
                                        {"mnuWindowTileHorizontal", 1030},
                                        {"mnuWindowTileVertical", 1031},
                                        {"mnuWindowArrangeIcons", 1032},
                                        {"mnuHelp", 1033},
                                        {"mnuHelpContents", 1034},
                                        {"mnuHelpSearchForHelpOn", 1035}};
    // The array converts to a span of its 46 entries, and the same storage is returned on every
    // call.
    return ids;
}

// The keys are the toolbar button keys that frmMain::createToolBar gives its actions, and
// tagStrings finds each button through them.
std::span<const FrameStringId> ToolTipStringIds()
{
    // Some ids are shared with menu entries: Extra and mnuToolsExtraneous both use 1090,
    // Factoring, Loops and Recursion use 1081 to 1083, and Delete Results and mnuFileCloseResults
    // use 1078. Each of these buttons therefore reads the same table text as its menu entry.
    static const FrameStringId ids[] = {
        {"New", 1037},       {"Open", 1038},           {"Save", 1039},      {"Cut", 1041},      {"Copy", 1042},
        {"Paste", 1043},     {"Find", 1044},           {"Quick", 1087},     {"Notation", 1092}, {"Extra", 1090},
        {"Factoring", 1081}, {"Loops", 1082},          {"Recursion", 1083}, {"Tree", 1085},     {"LL1", 1097},
        {"Build", 1086},     {"Delete Results", 1078}, {"Help", 1050}};
    return ids;
}
