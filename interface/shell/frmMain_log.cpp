// The Process log: lines in the Process window and, after each, the whole log in
// "Tamberlix.log".
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QLabel>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextEdit>

#include "cp1251.h"
#include "dialogs.h"
#include "fs_name.h"
#include "frmGrammar.h"
#include "frmLog.h"
#include "frmError.h"
#include "frmMain.h"
#include "module_main.h"
#include "pipeline.h"
#include "ui_services.h"

void frmMain::ShowProcessWindow()
{
    if (!LogDock) {
        LogDock = new QDockWidget(QStringLiteral("Process"), this);
        LogDock->setObjectName(QStringLiteral("LogDock"));
        addDockWidget(Qt::BottomDockWidgetArea, LogDock);
        connect(LogDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
            if (closing_ || PanelCount() == 0) return;
            cmd_.mnuViewProcess->setChecked(visible);
            Panel1()->setToolTip(visible ? QStringLiteral("Click to hide the Process window")
                                         : QStringLiteral("Click to see the Process window"));
        });
        LogDock->hide();
        LogDock->installEventFilter(this);
    }
    delete LogDock->widget();
    auto* log = new frmLog(ws_, LogDock);
    // Once the window is gone a click on the panel brings a new one.
    connect(log, &QObject::destroyed, this, [this] {
        if (QLabel* panel = Panel1()) panel->setToolTip(QStringLiteral("Click to see the Process window"));
    });
    LogDock->setWidget(log);
    LogText.clear();
    LogInErrorColour = false;
    ws_.State.layout.LogHeight = 1388;
    resizeDocks({LogDock}, {static_cast<int>(ws_.State.layout.LogHeight / ModuleMain::TwipsPerPixel())}, Qt::Vertical);
    SetPanel1Text(QStringLiteral("Click to see the Process window"));
    Panel1()->setToolTip(QStringLiteral("Click to see the Process window"));
    ws_.LogWindow = log;
}

void frmMain::WriteLogBytes(const std::string& codePageText) { WriteLog(cp1251::toUnicode(codePageText)); }

// The log holds file names, which the code page cannot spell: the file is UTF-8, and a name's
// bytes that are no UTF-8 are written as those bytes.
void frmMain::WriteLog(const QString& text)
{
    if (!ws_.State.layout.ShowProcess) return;
    if (!ws_.LogWindow) ShowProcessWindow();
    QTextEdit* box = ws_.LogWindow->editor;
    box->setUpdatesEnabled(false);
    const QByteArray bytes = fs_name::Bytes(text);
    LogText.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The file first, so that it always holds the whole log with the new line.
    saveLogFile();

    QTextCursor c(box->document());
    c.movePosition(QTextCursor::End);
    QTextCharFormat format = c.charFormat();
    if (ws_.State.run.GrammarIsLL1 && LogInErrorColour) {
        format.setForeground(RichText::ColourOf(ws_.State.switches.Fonts.TextsFont.FontColor));
        LogInErrorColour = false;
    } else if (!ws_.State.run.GrammarIsLL1) {
        format.setForeground(RichText::ColourOf(ws_.State.switches.Fonts.ErrorFont.FontColor));
        LogInErrorColour = true;
    }
    QString shown = fs_name::Shown(bytes);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar('\r'), QChar('\n'));
    c.insertText(shown, format);
    box->setUpdatesEnabled(true);
    box->moveCursor(QTextCursor::End);
    box->ensureCursorVisible();
}

namespace {

// The whole log into the file, never through a link or into a file that has other names: a
// link planted as "Tamberlix.log" cannot empty the file it names.
bool writeLog(const QByteArray& path, const std::string& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && ::ftruncate(fd, 0) == 0;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 && ok;
}

// The file at this path is the file of an open grammar, which the log never takes the place of.
bool isOpenGrammarFile(const Workspace& ws, const QByteArray& path)
{
    struct stat log {};
    if (::lstat(path.constData(), &log) != 0) return false;
    for (int k = 1; k <= ws.GrammarCount; ++k) {
        const frmGrammar* g = ws.GrammarAt(k);
        struct stat st {};
        if (g && !ModuleMain::NeverSaved(g->Caption()) && ::stat(fs_name::Bytes(g->Caption()).constData(), &st) == 0 &&
            st.st_dev == log.st_dev && st.st_ino == log.st_ino)
            return true;
    }
    return false;
}

} // namespace

void frmMain::SetLogFolder(const QByteArray& folder)
{
    if (folder.isEmpty() || folder == logFolder_) return;
    logFolder_ = folder;
    if (!logFolder_.endsWith('/')) logFolder_ += '/';
    if (!LogText.empty()) saveLogFile();
}

// The folder of the latest run when it can be written, else the user's data folder; nothing
// before a run has named its folder. A failure never stops the caller; it is reported once.
void frmMain::saveLogFile()
{
    if (logFolder_.isEmpty()) return;
    const QByteArray here = logFolder_ + "Tamberlix.log";
    if (!isOpenGrammarFile(ws_, here) && writeLog(here, LogText)) {
        logFilePath_ = fs_name::Text(here);
        return;
    }
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!dataDir.isEmpty() && QDir().mkpath(dataDir)) {
        const QString there = QDir(dataDir).absoluteFilePath(QStringLiteral("Tamberlix.log"));
        if (writeLog(fs_name::Bytes(there), LogText)) {
            logFilePath_ = there;
            return;
        }
    }
    logFilePath_.clear();
    if (!logFailureReported_) {
        logFailureReported_ = true;
        ui::Ui().messageBox(QStringLiteral("The log file \"Tamberlix.log\" could not be written in ") +
                                fs_name::Text(logFolder_) + (dataDir.isEmpty() ? QString() : " or in " + dataDir) +
                                QStringLiteral(". The log is kept in the Process window only."),
                            ui::AppTitle(), ui::Buttons::Ok, ui::Icon::Exclamation);
    }
}

void frmMain::WinOnTop(QWidget* form)
{
    if (!form || form->isMaximized()) return;
    if (ws_.State.layout.ShowProcess && LogDock && !isMaximized() && LogDock->isVisible()) LogDock->raise();
    if (ws_.State.layout.ShowNavigation && ws_.NavWindow) {
        if (ws_.ActiveGrammar) ws_.ActiveGrammar->ExpandGrammarNode();
        if (NavDock && NavDock->isVisible()) NavDock->raise();
    }
}

void frmMain::RefreshGrammarText(const std::string& errorText)
{
    if (!ws_.LogWindow) ShowProcessWindow();
    ws_.ActiveChild = ws_.LogWindow;
    LogText += "\r\n";
    // As every line: the file holds the break before the window shows it.
    saveLogFile();
    ws_.LogWindow->editor->moveCursor(QTextCursor::End);
    ws_.LogWindow->editor->insertPlainText(QStringLiteral("\n"));
    // The line before the final break: the grammar line that the error quotes. Positions are
    // the window's, where every break counts as CR LF: the log's bytes keep a lone CR or LF
    // as written, which would put every later colour one character off.
    const std::string log = ws_.LogWindow->rtfText.Text();
    size_t p = 0;
    if (log.size() >= 3) {
        const size_t cr = log.rfind('\r', log.size() - 3);
        if (cr != std::string::npos && cr > 0) {
            const size_t lf = log.rfind('\n', cr - 1);
            p = lf == std::string::npos ? 0 : lf + 1;
        }
    }
    ws_.State.run.StyleBase = static_cast<std::int32_t>(p);
    // The quoted line read again for its colours only, then its error marked.
    frmError::ColourQuotedText(ws_, ws_.LogWindow->rtfText, log.substr(p), ws_.State.run.StyleBase);
    ws_.LogWindow->editor->moveCursor(QTextCursor::End);
    dialogs::ShowErrorWindow(ws_, this, errorText);
    ws_.ActiveChild = ws_.ActiveGrammar;
}
