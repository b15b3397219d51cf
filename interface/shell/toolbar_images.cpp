/*
 * Gives each toolbar image key its picture. A few keys take a standard icon from the application's
 * style. Every other key gets a 27 by 18 transparent pixmap with its short label from ButtonLabel
 * painted in the middle. ToolbarIcon keeps each icon it makes in a static cache, so a key's
 * picture is built only on its first request.
 */
#include "toolbar_images.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QStyle>

QString ButtonLabel(const QString& image)
{
    static const QHash<QString, QString> labels = {{"Quick_yellow", "Quick"},
                                                   {"Quick_green", "Quick"},
                                                   {"Undo", "Undo"},
                                                   {"Undo_Tr", "Undo"},
                                                   {"StopUndo_Tr", "Undo"},
                                                   {"Redo", "Redo"},
                                                   {"Redo_Tr", "Redo"},
                                                   {"StopRedo_Tr", "Redo"},
                                                   {"Factoring", "Fact"},
                                                   {"Recursion", "Recur"},
                                                   {"LL1", "LL(1)"},
                                                   {"Typical", "Typ"},
                                                   {"w3c", "W3C"},
                                                   {"MSDN with ;", "MSDN;"},
                                                   {"bas", "VB"},
                                                   {"vbs", "VBS"},
                                                   {"f90", "F90"},
                                                   {"for", "F77"},
                                                   {"java_", "Java"},
                                                   {"js", "JS"},
                                                   {"pas", "Pascal"},
                                                   {"cc", "C++"},
                                                   {"cpp", "C++ class"}};
    // A key missing from the table is its own label, so "Save As" would show as "Save As".
    return labels.value(image, image);
}

QIcon ToolbarIcon(const QString& image)
{
    static QHash<QString, QIcon> cache;
    // A cached icon returns before the style is asked for anything.
    if (auto it = cache.find(image); it != cache.end()) return *it;
    QStyle* s = QApplication::style();
    static const QHash<QString, QStyle::StandardPixmap> standard = {{"New", QStyle::SP_FileIcon},
                                                                    {"Open", QStyle::SP_DialogOpenButton},
                                                                    {"Save", QStyle::SP_DialogSaveButton},
                                                                    {"Help", QStyle::SP_DialogHelpButton},
                                                                    {"Delete Results", QStyle::SP_TrashIcon},
                                                                    {"Grammar1", QStyle::SP_FileIcon}};
    QIcon icon;
    if (standard.contains(image)) {
        icon = s->standardIcon(standard.value(image));
    } else {
        QPixmap pm(27, 18);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        QColor colour = Qt::darkBlue;
        if (image == "Quick_green") colour = QColor(0, 140, 0);
        if (image == "Quick_yellow") colour = QColor(190, 150, 0);
        // This test runs last, so it wins over the others: "StopUndo_Tr" is grey, and every key
        // not matched here stays dark blue.
        if (image.startsWith("Stop")) colour = Qt::gray;
        p.setPen(colour);
        QFont f = p.font();
        f.setPixelSize(8);
        f.setBold(true);
        // The label splits at blanks, so "C++ class" gives "C++" and "class", while "LL(1)" stays
        // whole.
        const QStringList lines = ButtonLabel(image).split(QLatin1Char(' '));
        // Each word on its own line when the label is wider than the picture; the letters
        // shrink until every line fits.
        const bool stacked = lines.size() > 1 && QFontMetrics(f).horizontalAdvance(ButtonLabel(image)) > pm.width();
        // The words stack only when there is more than one of them and the whole label is wider
        // than 27 px at 8 px bold; otherwise it stays one line.
        const QStringList shown = stacked ? lines : QStringList{ButtonLabel(image)};
        // Tries 8, 7, 6 and 5 px in turn and keeps the first size that fits. If none fits, the
        // loop ends at 5 px and the text is drawn anyway, cut off by the picture's edges.
        for (int px = 8; px >= 5; --px) {
            f.setPixelSize(px);
            const QFontMetrics fm(f);
            bool fits = fm.height() * shown.size() <= pm.height() + 2;
            for (const QString& line : shown) fits = fits && fm.horizontalAdvance(line) <= pm.width();
            if (fits) break;
        }
        p.setFont(f);
        p.drawText(pm.rect(), Qt::AlignCenter, shown.join(QLatin1Char('\n')));
        icon = QIcon(pm);
    }
    // Icons from both branches are kept in the cache.
    cache.insert(image, icon);
    return icon;
}
