/*
 * Keeps the program's strings in a fixed array whose index is the id minus 1000. LoadFormStrings
 * uses the ids in each object's "tag" and "tip" properties to set window titles, captions and tool
 * tips. A tool tip is the caption with its mnemonic marks removed. Also turns the system locale
 * into a Windows locale identifier and picks a font for such an identifier, returning the number
 * the table gives for its character set.
 */
#include "string_table.h"

#include <QAction>
#include <QFont>
#include <QLocale>
#include <QWidget>
#include <array>

namespace {

constexpr int kFirst = 1000;
// The position in this array is the id: entry 0 is 1000 and the last of the 103 is 1102, so adding
// or removing an entry shifts every later id.
constexpr std::array<const char*, 103> kStrings = {
    "&File",
    "&New",
    "&Open...",
    "&Close Grammar",
    "&Save Grammar",
    "Save Grammar &As...",
    "Save A&ll Grammars",
    "Propert&ies",
    "Page Set&up...",
    "&Replace...",
    "&Print...",
    "Find &Next",
    "E&xit",
    "&Edit",
    "&Undo",
    "Cu&t",
    "&Copy",
    "&Paste",
    "&Find...",
    "&View",
    "&Toolbar",
    "Status &Bar",
    "&Refresh",
    "&Options...",
    "&Web Browser",
    "&Tools",
    "&Options...",
    "&Window",
    "&New Window",
    "&Cascade",
    "Tile &Horizontal",
    "Tile &Vertical",
    "&Arrange Icons",
    "&Help",
    "&Contents",
    "&Search For Help On...",
    "&About ",
    "New",
    "Open",
    "Save",
    "Print",
    "Cut",
    "Copy",
    "Paste",
    "Find",
    "&Undo Transformation",
    "&Redo Transformation",
    "VB, VBA",
    "Fortran 77",
    "Fortran 90",
    "Help",
    "Copyright",
    "Company",
    "Warning",
    "Version",
    "Platform",
    "CompanyProduct",
    "Product",
    "LicenseTo",
    "Options",
    "Before parser code builder starts:",
    "Show result windows",
    "Extensions of the associated files",
    "Fonts",
    "&Apply",
    "Cancel",
    "OK",
    "About Tamberlix",
    "&System Info...",
    "OK",
    "Warning: ...",
    "Version",
    "Application Title",
    "App Description",
    "Java",
    "Delphi",
    "VBScript",
    "JScript",
    "&Remove Results",
    "&Navigation",
    "&Process Window",
    "Left &Factoring",
    "Reduce Indirect Left Recursion to Immediate One",
    "Eliminate Immediate Left Recursion",
    "Parse Grammar",
    "Build Derivation Tree",
    "Parser code builder",
    "Switch of Colouring/Fast Work",
    "&Docking View",
    "&Split",
    "Remove &Extraneous Symbols",
    "Select &All",
    "Active Grammar No&tation",
    "Typical EBNF",
    "W3C EBNF",
    "... repeater",
    "... repeater;",
    "Test of grammar for a belonging to LL(1) type",
    "Build Parser",
    "Sa&ve Parser",
    "Save Pa&rser As...",
    "Sav&e All Parsers",
    "&Save Grammar&&Parser",
};

// A missing property or one that is not a number gives 0, which lies below kFirst, so
// LoadResString returns nothing for it.
int idOf(const QObject* o, const char* property)
{
    bool ok = false;
    const int id = o->property(property).toInt(&ok);
    return ok ? id : 0;
}

// Runs `apply` only when the id gives a non-empty text, so an object without a known id keeps its
// own text.
template <typename Apply>
void withString(const QObject* o, const char* property, Apply apply)
{
    const QString s = LoadResString(idOf(o, property));
    if (!s.isEmpty()) apply(s);
}

} // namespace

QString LoadResString(int id)
{
    // Any id outside 1000..1102 gives an empty string.
    if (id < kFirst || id >= kFirst + static_cast<int>(kStrings.size())) return QString();
    return QString::fromLatin1(kStrings[static_cast<size_t>(id - kFirst)]);
}

QString WithoutMnemonics(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An '&' is dropped and the character after it is kept, so "Save A&ll" gives "Save All"
        // and "Grammar&&Parser" gives "Grammar&Parser".
        if (caption[i] == u'&') {
            // A trailing lone '&' is dropped rather than kept.
            if (i + 1 == caption.size()) break;
            ++i;
        }
        out += caption[i];
    }
    return out;
}

void LoadFormStrings(QWidget* form)
{
    if (!form) return;
    // The form's own "tag" sets its window title.
    withString(form, "tag", [form](const QString& s) { form->setWindowTitle(s); });
    // An action takes the text as its caption; any other object gets it through its "text"
    // property.
    const auto label = [](QObject* o, const QString& s) {
        if (auto* a = qobject_cast<QAction*>(o)) a->setText(s);
        else o->setProperty("text", s);
    };
    // findChildren searches recursively, so nested widgets and actions are covered as well.
    for (QObject* o : form->findChildren<QObject*>()) {
        withString(o, "tag", [o, &label](const QString& s) { label(o, s); });
        // Only actions and widgets take a tool tip; other objects with a "tip" are passed over.
        withString(o, "tip", [o](const QString& caption) {
            const QString s = WithoutMnemonics(caption);
            if (auto* a = qobject_cast<QAction*>(o)) a->setToolTip(s);
            else if (auto* w = qobject_cast<QWidget*>(o)) w->setToolTip(s);
        });
    }
}

// Only the languages below are mapped; any other falls to 1033, as English outside the United
// Kingdom does.
int UserLocaleId()
{
    const QLocale l = QLocale::system();
    switch (l.language()) {
    case QLocale::Chinese:
        // Chinese gives 1028 only for Taiwan; every other territory gives 2052.
        return l.territory() == QLocale::Taiwan ? 1028 : 2052;
    case QLocale::Japanese:
        return 1041;
    case QLocale::Korean:
        return 1042;
    case QLocale::Greek:
        return 1032;
    case QLocale::Russian:
        return 1049;
    case QLocale::Turkish:
        return 1055;
    case QLocale::German:
        return 1031;
    case QLocale::Spanish:
        return 1034;
    case QLocale::Finnish:
        return 1035;
    case QLocale::French:
        return 1036;
    case QLocale::English:
        return l.territory() == QLocale::UnitedKingdom ? 2057 : 1033;
    default:
        return 1033;
    }
}

int PickLocaleFont(QFont& font, int locale)
{
    // 0 stands for the user's locale as UserLocaleId finds it.
    if (locale == 0) locale = UserLocaleId();
    const auto set = [&font](const QString& name, int size) {
        font.setFamilies(QStringList{name});
        font.setPointSize(size);
    };
    // The four East Asian identifiers set a family given as UTF-8 bytes at 9 points; the rest keep
    // the font unless they reach the default.
    switch (locale) {
    case 1028:
        set(QString::fromUtf8("\xE6\x96\xB0\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94"), 9);
        return 136;
    case 1041:
        set(QString::fromUtf8("\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"),
            9);
        return 128;
    case 1042:
        set(QString::fromUtf8("\xEA\xB5\xB4\xEB\xA6\xBC"), 9);
        return 129;
    case 2052:
        set(QString::fromUtf8("\xE5\xAE\x8B\xE4\xBD\x93"), 9);
        return 134;
    // These three keep the font as it is but return a character set other than 0.
    case 1032:
        return 161;
    case 1049:
        return 204;
    case 1055:
        return 162;
    // The listed European identifiers keep the font unchanged and return 0.
    case 1031:
    case 1033:
    case 1034:
    case 1035:
    case 1036:
    case 2055:
    case 2057:
    case 2058:
    case 2060:
    case 3079:
    case 3081:
    case 3082:
    case 3084:
    case 4103:
    case 4105:
    case 4108:
    case 5127:
    case 5129:
    case 5132:
    case 6153:
    case 7177:
        return 0;
    // Any identifier not listed resets the font to the default family at 8 points and returns 1.
    default:
        font = QFont();
        font.setPointSize(8);
        return 1;
    }
}
