// The list lives in the settings store and is read by its keys 1 to 11 in that order.
#include "recent_files.h"

#include <QAction>

#include "fs_name.h"
#include "settings.h"

void LoadRecentFileMenu(const std::vector<QAction*>& menu)
{
    if (menu.empty()) return;
    Settings& s = AppSettings();
    if (s.recentFile(1).isEmpty()) return;
    const QStringList files = s.recentFiles();
    for (int i = 0; i < files.size() && i < Settings::RecentFileCount; ++i) {
        menu[0]->setVisible(true);
        QAction* entry = menu[static_cast<size_t>(i + 1)];
        // Shown as written: an "&" of a folder's name is no mnemonic. The entry opens its data.
        entry->setText(QString(files[i]).replace('&', QStringLiteral("&&")));
        entry->setData(files[i]);
        entry->setVisible(true);
    }
}

void SaveRecentFile(const QString& fileName, int count)
{
    Settings& s = AppSettings();
    for (int k = count; k >= 1; --k) {
        const QString v = s.recentFile(k);
        if (!v.isEmpty()) s.setRecentFile(k + 1, v);
    }
    s.setRecentFile(1, fileName);
    s.sync();
}

// The stored list, not the menu: a file opened from the command line is looked up before
// start-up has filled the menu. An entry stored with "." parts names the same file.
int FindInRecentMenu(const QString& fileName)
{
    const QStringList files = AppSettings().recentFiles();
    for (int k = 1; k <= Settings::RecentFileCount && k <= files.size(); ++k)
        if (files[k - 1] == fileName ||
            (files[k - 1].startsWith('/') && fs_name::Absolute(files[k - 1], {}) == fileName))
            return k;
    return 0;
}

void RefreshRecentFiles(const std::vector<QAction*>& menu, const QString& fileName)
{
    const int k = FindInRecentMenu(fileName);
    if (k < 1) SaveRecentFile(fileName, Settings::RecentFileCount - 1);
    else SaveRecentFile(fileName, k - 1);
    LoadRecentFileMenu(menu);
}
