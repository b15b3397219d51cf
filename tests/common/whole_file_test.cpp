// Saving whole or not at all: what is written, what is kept and what is refused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/work_folder.h"
#include "whole_file.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; binary mode keeps "\r\n" and embedded NULs as they are.
std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of this statement, before the
// caller reads or changes the file.
void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Counts the folder's direct entries only; the tests compare this count before and after a save to
// see that no temporary or other file was left behind.
size_t Entries(const fs::path& folder)
{
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(WholeFile, ANewFileGetsTheBytesAndTheUsualPermissions)
{
    test_support::WorkFolder folder("whole-file");
    const fs::path file = folder.Path() / "new.grm";
    // With umask 027 a new file created as 0666 comes out 0640 (0666 & ~027): owner read and
    // write, group read, as expected below.
    const mode_t mask = ::umask(027);
    std::string reason;
    // The length 5 is given so the string keeps its NUL; built from the literal alone it would
    // stop after "a".
    const bool written = whole_file::Write(file.string(), std::string("a\0b\r\n", 5), reason);
    ::umask(mask);
    // The old umask is restored before this assertion, so a failure here cannot leave it changed
    // for later tests.
    ASSERT_TRUE(written) << reason;
    EXPECT_EQ(Read(file), std::string("a\0b\r\n", 5));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(folder.Path()), 1u);  // no temporary is left
}

// What stands under the name decides what is written and what is refused; a refusal leaves
// everything as it was.
TEST(WholeFile, WhatStandsUnderTheNameIsKeptRefusedOrWrittenThrough)
{
    const struct {
        const char* what;
        whole_file::Links links;
        bool written;
        const char* reason;
        std::string name, target;  // the file written, the file a link names ("" for none)
        bool stillLink;
    } cases[] = {
        {"a file", whole_file::Links::WriteThrough, true, "", "f", "", false},
        {"a read-only file", whole_file::Links::WriteThrough, false, "the file is read-only", "r", "", false},
        {"a folder", whole_file::Links::WriteThrough, false, "it is not a regular file", "d", "", false},
        {"a link, written through", whole_file::Links::WriteThrough, true, "", "l", "t", true},
        {"a link, replaced", whole_file::Links::Replace, true, "", "l", "", false},
        {"a dangling link", whole_file::Links::WriteThrough, true, "", "dl", "", false},
        {"a missing folder", whole_file::Links::WriteThrough, false, "No such file or directory", "no/f", "", false},
    };
    // Each case gets a fresh folder, so a save in one case cannot change what the next one finds.
    for (const auto& tc : cases) {
        test_support::WorkFolder folder("whole-file");
        const fs::path& d = folder.Path();
        Write(d / "f", "old");
        fs::permissions(d / "f", fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
        Write(d / "r", "old");
        fs::permissions(d / "r", fs::perms::owner_read);
        fs::create_directory(d / "d");
        Write(d / "t", "old");
        // "l" names "t" by a relative path, and "dl" names "gone", which never exists.
        fs::create_symlink("t", d / "l");
        fs::create_symlink("gone", d / "dl");
        // Taken after the setup. For the dangling link, an unchanged count also shows that "gone"
        // was not created: "dl" itself became the file.
        const size_t before = Entries(d);
        std::string reason;
        EXPECT_EQ(whole_file::Write((d / tc.name).string(), "new", reason, tc.links), tc.written) << tc.what;
        EXPECT_EQ(reason, tc.reason) << tc.what;
        EXPECT_EQ(Entries(d), before) << tc.what;  // no temporary is left, nothing else made
        EXPECT_EQ(Read(d / "f"), tc.name == "f" ? "new" : "old") << tc.what;
        EXPECT_EQ(Read(d / "r"), "old") << tc.what;
        EXPECT_EQ(Read(d / "t"), tc.target == "t" ? "new" : "old") << tc.what;
        // Only checked when no link target is expected; a link written through reads "new" at its
        // target, which is checked above.
        if (tc.written && tc.target.empty()) {
            EXPECT_EQ(Read(d / tc.name), "new") << tc.what;
        }
        EXPECT_EQ(fs::is_symlink(d / tc.name), tc.stillLink) << tc.what;
    }
}

TEST(WholeFile, AReplacedFileKeepsItsPermissions)
{
    test_support::WorkFolder folder("whole-file");
    const fs::path file = folder.Path() / "x.sh";
    Write(file, "old");
    const auto perms = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec;
    fs::permissions(file, perms);
    std::string reason;
    ASSERT_TRUE(whole_file::Write(file.string(), "new", reason)) << reason;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, perms);
}

// A save killed half-way leaves its hidden temporary; the next save of the name removes it,
// and no temporary of another name or that is not a regular file.
TEST(WholeFile, TheNextSaveRemovesATemporaryAKilledSaveLeft)
{
    test_support::WorkFolder folder("whole-file");
    const fs::path& d = folder.Path();
    const fs::path file = d / "a-rather-long-grammar-name.grm";
    // The pattern keeps the first 16 characters of the name, here "a-rather-long-gr", between "."
    // and "~XXXXXX".
    std::string stale = whole_file::TemporaryPattern(file.string());
    ASSERT_EQ(fs::path(stale).filename().string(), ".a-rather-long-gr~XXXXXX");
    // Six fixed characters stand in the place of the "XXXXXX", as a leftover temporary would have
    // them.
    stale.replace(stale.size() - 6, 6, "Ab12Cd");
    Write(stale, "half");
    // These two match only in part, by their suffix or by their name but not by kind, so the save
    // must leave both in place.
    Write(d / ".other~Ab12Cd", "theirs");
    fs::create_directory(d / ".a-rather-long-gr~Ef34Gh");
    std::string reason;
    ASSERT_TRUE(whole_file::Write(file.string(), "whole", reason)) << reason;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(d / ".other~Ab12Cd"));
    EXPECT_TRUE(fs::is_directory(d / ".a-rather-long-gr~Ef34Gh"));
    EXPECT_EQ(Read(file), "whole");
}

} // namespace
