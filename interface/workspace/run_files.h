// The files of a grammar window's last run: the folder the engine wrote in, the grammar name
// it accepted and the names of the files it wrote. This is the only place where the window
// program names, reads, writes or deletes a file of a run; every name is made here from the
// run itself, never from the window's caption, the grammar name as it stands in the text now
// or the process's current folder (the engine changes it at every run).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

class frmGrammar;

class RunFiles {
public:
    // The folder a run of the grammar writes in, ending in "/": its last run's, else its file's,
    // else the folder of untitled grammars (made when missing): `configured`, or one the user
    // can find, never the program's.
    static QString FolderOf(const frmGrammar* g, const QString& configured);
    static QString UntitledFolder(const QString& configured);

    // A run starts in `folder` (the file system's bytes, ending in "/"); `grammarFile` is the
    // grammar's own file, empty for an untitled grammar. The names of the run before go, but
    // for the parser's.
    void Begin(const QByteArray& folder, const QByteArray& grammarFile);
    // The grammar name the engine took: it names every file of the run. The temporaries that
    // an earlier, killed run of this name left in the folder are removed.
    void Accept(const std::string& base);
    // The run may name no file: it has not begun, or the name or the folder was refused.
    bool Named() const { return !base_.empty(); }
    const std::string& Base() const { return base_; }
    const QByteArray& Folder() const { return folder_; }

    // The result file of this extension (".tmp"), by its name in the folder.
    std::string ResultName(const std::string& extension) const;
    // The parser source of a language and, of the C++ class target, its header.
    std::string ParserName(std::int32_t language) const;
    std::string HeaderName() const;
    // The full path of a file of the run, empty when the run names none.
    QByteArray Path(const std::string& fileName) const;
    // The same for a person to read (the log, a document's title bar).
    QString Shown(const std::string& fileName) const;

    // The text of a file the engine wrote in the run: a regular file, never a link nor the
    // grammar's own file. Empty, with why in `failure`, when it is not there as such.
    std::optional<std::string> Read(const std::string& fileName, std::string& failure) const;
    // Read, then removed: a result the window read back is not left beside the grammar.
    std::optional<std::string> Take(const std::string& fileName, std::string& failure) const;
    // Removes a file of the run; the grammar's own file is never removed.
    void Remove(const std::string& fileName) const;

    // The grammar's file is now this one (saved under another name): a file of the run by that
    // name is the grammar's from now on.
    void GrammarFileIs(const QByteArray& grammarFile) { grammarFile_ = grammarFile; }
    // The file at this path is the grammar's own file, which no file of a run replaces.
    bool IsGrammarFile(const QByteArray& path) const;

    // The parser file a run wrote, which Save Parser writes again, whatever ran since; empty
    // before one.
    void ParserWritten(const std::string& fileName) { parser_ = Path(fileName); }
    QString ParserFile() const;
    // Writes the parser over the file the run wrote (a link there is replaced, never written
    // through); false with the reason when there is none or it could not be written.
    bool SaveParser(const std::string& bytes, QString& reason) const;

private:
    bool isRunTemporary(const QByteArray& inner) const;
    void removeStaleTemporaries() const;

    QByteArray folder_;
    std::string base_;
    QByteArray parser_;
    // Compared by the file it names when asked: a save puts a new file in the old one's place.
    QByteArray grammarFile_;
};
