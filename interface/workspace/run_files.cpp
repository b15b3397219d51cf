/*
 * Keeps one run's folder, accepted grammar name and grammar file, and builds from them the paths
 * of the files the engine wrote. Begin sets the folder and clears the name. Until Accept takes a
 * name, every name and path comes back empty, so Read, Take and Remove do nothing. A path is
 * compared by device and inode with the grammar's own file before it is read, removed or
 * overwritten. Accept also clears the folder of temporaries an interrupted run of the same name
 * left.
 */
#include "run_files.h"

#include <QDir>
#include <QStandardPaths>
#include <cctype>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "frmGrammar.h"
#include "fs_name.h"
#include "output/result_name.h"
#include "output/text_file.h"
#include "safe_save.h"

namespace {

// Returns the device and inode of the file, following links when follow is set and of the
// directory entry itself otherwise; returns nullopt when the file cannot be examined.
std::optional<std::pair<dev_t, ino_t>> fileId(const QByteArray& path, bool follow)
{
    struct stat st {};
    if ((follow ? ::stat(path.constData(), &st) : ::lstat(path.constData(), &st)) != 0) return std::nullopt;
    return std::make_pair(st.st_dev, st.st_ino);
}

// The target codes whose parser names a run may have written.
constexpr std::int32_t LastLanguage = 15;

} // namespace

QString RunFiles::UntitledFolder(const QString& configured)
{
    QString folder = configured;
    // With no configured folder, the user's documents folder is used, else the application data
    // location, with a subfolder of the program's own added.
    if (folder.isEmpty()) {
        // One the user can find, never the program's.
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        folder += QStringLiteral("/Tamberlix");
    }
    // The folder is made when missing, and the slash is added afterwards so a file name can be
    // appended directly.
    QDir().mkpath(folder);
    if (!folder.endsWith('/')) folder += '/';
    return folder;
}

QString RunFiles::FolderOf(const frmGrammar* g, const QString& configured)
{
    if (g && !g->Run.Folder().isEmpty()) return fs_name::Text(g->Run.Folder());
    if (g && !g->grmDir.isEmpty()) return g->grmDir;
    return UntitledFolder(configured);
}

void RunFiles::Begin(const QByteArray& folder, const QByteArray& grammarFile)
{
    folder_ = folder;
    if (!folder_.isEmpty() && !folder_.endsWith('/')) folder_ += '/';
    base_.clear();
    grammarFile_ = grammarFile;
}

void RunFiles::Accept(const std::string& base)
{
    // With no folder, or a name the name rules fault, base_ stays empty: Named is then false and
    // the run names no file at all.
    base_ = folder_.isEmpty() || !mv::names::GrammarNameFault(mv::names::ResultBase(base)).empty() ? std::string() : base;
    if (Named()) removeStaleTemporaries();
}

std::string RunFiles::ResultName(const std::string& extension) const
{
    return Named() ? mv::names::ResultFileName(base_, extension) : std::string();
}

std::string RunFiles::ParserName(std::int32_t language) const
{
    return Named() ? mv::names::ParserFileName(base_, language) : std::string();
}

std::string RunFiles::HeaderName() const { return Named() ? mv::names::ParserHeaderName(base_) : std::string(); }

QByteArray RunFiles::Path(const std::string& fileName) const
{
    if (!Named() || fileName.empty()) return {};
    return folder_ + QByteArray::fromStdString(fileName);
}

QString RunFiles::Shown(const std::string& fileName) const { return fs_name::Text(Path(fileName)); }

bool RunFiles::IsGrammarFile(const QByteArray& path) const
{
    if (grammarFile_.isEmpty()) return false;
    // The grammar's identity is taken through links but the path's is not, so a symbolic link
    // pointing at the grammar does not match while a hard link to it does.
    const auto grammar = fileId(grammarFile_, true);
    return grammar && fileId(path, false) == grammar;
}

std::optional<std::string> RunFiles::Read(const std::string& fileName, std::string& failure) const
{
    const QByteArray path = Path(fileName);
    if (path.isEmpty()) {
        failure = "the run named no file";
        return std::nullopt;
    }
    if (IsGrammarFile(path)) {
        failure = path.toStdString() + " is the grammar's own file";
        return std::nullopt;
    }
    std::string text;
    // No size limit is set, and a link at the path is refused by the reader.
    if (!mv::files::ReadTextFile(path.toStdString(), UINT64_MAX, mv::files::Links::Refuse, text, failure))
        return std::nullopt;
    return text;
}

std::optional<std::string> RunFiles::Take(const std::string& fileName, std::string& failure) const
{
    std::optional<std::string> text = Read(fileName, failure);
    // The file is removed only after a successful read; a failed read leaves it in place.
    if (text) Remove(fileName);
    return text;
}

void RunFiles::Remove(const std::string& fileName) const
{
    const QByteArray path = Path(fileName);
    if (path.isEmpty() || IsGrammarFile(path)) return;
    ::unlink(path.constData());
}

QString RunFiles::ParserFile() const { return fs_name::Text(parser_); }

bool RunFiles::SaveParser(const std::string& bytes, QString& reason) const
{
    // Begin does not clear parser_, so this is the file of the last run that wrote a parser, not
    // necessarily of the last run.
    const QByteArray& path = parser_;
    if (path.isEmpty()) {
        reason = QStringLiteral("no parser was written by the last run");
        return false;
    }
    if (IsGrammarFile(path)) {
        reason = QStringLiteral("it is the grammar's own file");
        return false;
    }
    return safe_save::WriteWhole(fs_name::Text(path), bytes, reason, safe_save::Links::Replace);
}

// The engine writes each file of the run under ".<name>.XXXXXX" first.
bool RunFiles::isRunTemporary(const QByteArray& entry) const
{
    // The entry must be ".<inner>.XXXXXX" with six alphanumerics. For example, ".g.tmp.a1B2c3" has
    // size 13, a dot at index 6 and inner "g.tmp".
    if (entry.size() < 9 || entry[0] != '.' || entry[entry.size() - 7] != '.') return false;
    for (qsizetype i = entry.size() - 6; i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    const std::string inner = entry.mid(1, entry.size() - 8).toStdString();
    for (std::int32_t language = 0; language <= LastLanguage; ++language)
        if (inner == mv::names::ParserFileName(base_, language) ||
            inner == mv::names::FirstParserFileName(base_, language))
            return true;
    // A result: the name and one extension of its own (".tmp"), not another grammar's name
    // that begins with this one.
    const std::string base = mv::names::ResultBase(base_);
    // With result base "g", inner "g2.tmp" fails because its remainder "2.tmp" does not start with
    // a dot. Inner "g.tmp" gives ".tmp" and passes only if ResultFileName rebuilds exactly
    // "g.tmp".
    if (inner.size() < base.size() + 2 || inner.compare(0, base.size(), base) != 0) return false;
    const std::string extension = inner.substr(base.size());
    return extension[0] == '.' && extension.find('.', 1) == std::string::npos &&
           extension.find('/') == std::string::npos && mv::names::ResultFileName(base_, extension) == inner;
}

void RunFiles::removeStaleTemporaries() const
{
    DIR* dir = ::opendir(folder_.constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isRunTemporary(name)) continue;
        const QByteArray path = folder_ + name;
        struct stat st {};
        // lstat keeps links and directories out, and only regular files owned by the effective
        // user are unlinked. The "." and ".." entries fail the size test.
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(path.constData());
    }
    ::closedir(dir);
}
