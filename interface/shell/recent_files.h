// The File menu's list of the grammar files opened or saved last, newest first, at most 11.
#pragma once

#include <QString>
#include <vector>

class QAction;

// menu: the File menu's entries, 0 the separator, 1..11 the files.
void LoadRecentFileMenu(const std::vector<QAction*>& menu);
void SaveRecentFile(const QString& fileName, int count);
void RefreshRecentFiles(const std::vector<QAction*>& menu, const QString& fileName);
int FindInRecentMenu(const std::vector<QAction*>& menu, const QString& fileName);
