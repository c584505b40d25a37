// What every file-system backend promises for listings and searches, shown
// through the interface and temporary drives only, so that the same cases
// run over each host's backend.

#include <algorithm>
#include <functional>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/Controls.h"
#include "platform/WinPath.h"
#include "tests/support/TempDrives.h"

namespace pilkor {
namespace {

using testing::TempDrives;
using Names = std::vector<std::string>;

// A folder holding what a listing must show, in an order that differs by
// bytes and ignoring case, and entries it must never show: a hidden file, a
// system entry and a mark the program wrote for itself (WriteMark). Names that differ only in case are left out: a
// Windows disk cannot hold both.
class FileSystemListing : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"C:\\src\\Gamma", "C:\\src\\delta.txt", "C:\\src\\alpha", "C:\\src\\Beta"})
            drives.Folder(folder);
        for (const char* file :
             {"C:\\src\\zoo.TXT", "C:\\src\\B.TXT", "C:\\src\\notes", "C:\\src\\ab.txt", "C:\\src\\9.txt",
              "C:\\src\\old.txt1", "C:\\src\\10.txt", "C:\\src\\a.txt", "C:\\src\\\xC3\xA9t\xC3\xA9.txt"})  // "été.txt"
            drives.File(file, "data");
        hidden = drives.HiddenFile("C:\\src", "hidden.txt", "secret");
        system = drives.SystemEntry("C:\\src", "system.txt");
        ASSERT_TRUE(fs.WriteMark("C:\\src\\.mark", {"run"}).ok());
    }

    TempDrives drives;
    FileSystem& fs = drives.fs();
    std::string hidden, system;
};

const Names kAllFiles = {
    "10.txt", "9.txt", "a.txt", "ab.txt", "B.TXT", "notes", "old.txt1", "zoo.TXT", "\xC3\xA9t\xC3\xA9.txt"};

TEST_F(FileSystemListing, ListsSubfoldersAsFullPathsSortedByNameIgnoringCase) {
    struct Case {
        const char* folder;
        Names folders;
    };
    const Case cases[] = {
        {"C:\\src", {"C:\\src\\alpha", "C:\\src\\Beta", "C:\\src\\delta.txt", "C:\\src\\Gamma"}},
        // The letter and the folder as the caller wrote them; trailing separators ignored.
        {"c:\\src\\\\", {"c:\\src\\alpha", "c:\\src\\Beta", "c:\\src\\delta.txt", "c:\\src\\Gamma"}},
        {"C:\\src\\alpha", {}},
        {"C:\\", {"C:\\Pilkor", "C:\\src"}},  // a drive root keeps one separator
    };
    for (const Case& c : cases) {
        auto folders = fs.ListFolders(c.folder);
        ASSERT_TRUE(folders.ok()) << c.folder << ": " << folders.failure().description;
        EXPECT_EQ(*folders, c.folders) << c.folder;
    }
}

TEST_F(FileSystemListing, ListsMatchingFilesSortedWithoutHiddenOrSystemEntries) {
    struct Case {
        const char* pattern;
        Names names;
    };
    const Case cases[] = {
        {"*.*", kAllFiles},  // names without a dot too
        {"*", kAllFiles},
        {"*.txt", {"10.txt", "9.txt", "a.txt", "ab.txt", "B.TXT", "zoo.TXT", "\xC3\xA9t\xC3\xA9.txt"}},
        {"?.TXT", {"9.txt", "a.txt", "B.TXT"}},
        {"???.txt", {"zoo.TXT", "\xC3\xA9t\xC3\xA9.txt"}},  // "?" is one character, accented or not
        {"b*", {"B.TXT"}},                                  // folders are not files
        {"*1", {"old.txt1"}},
        {"*.doc", {}},
        {"*hidden*", {}},
        {"*system*", {}},
        {"*mark*", {}},
    };
    for (const Case& c : cases) {
        auto names = fs.ListFiles("C:\\src", c.pattern);
        ASSERT_TRUE(names.ok()) << c.pattern << ": " << names.failure().description;
        EXPECT_EQ(*names, c.names) << c.pattern;
    }
}

TEST_F(FileSystemListing, OneReadingGivesWhatTheTwoListingsGive) {
    for (const char* folder : {"C:\\src", "C:\\", "C:\\src\\alpha"}) {
        for (const char* pattern : {"*.*", "*.txt", "?.TXT", "*.doc"}) {
            auto contents = fs.ListFolder(folder, pattern);
            ASSERT_TRUE(contents.ok()) << folder << " " << pattern;
            EXPECT_EQ(contents->folders, *fs.ListFolders(folder)) << folder << " " << pattern;
            EXPECT_EQ(contents->files, *fs.ListFiles(folder, pattern)) << folder << " " << pattern;
        }
    }
}

// Each folder's listing in the walk's order: depth first, the last subfolder
// first, from the subfolders as the listings wrote them; a folder for which
// `enter` says no is listed but not entered.
std::vector<std::pair<std::string, FolderContents>> ListTree(
    FileSystem& fs, const std::string& top, std::string_view pattern,
    const std::function<bool(const std::string&)>& enter = [](const std::string&) { return true; }) {
    std::vector<std::pair<std::string, FolderContents>> listed;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        auto contents = fs.ListFolder(folder, pattern);
        if (!contents) {
            listed.push_back({folder + " failure " + std::to_string(contents.failure().Number()), {}});
            return;
        }
        listed.push_back({folder, *contents});
        for (auto sub = contents->folders.rbegin(); sub != contents->folders.rend(); ++sub)
            if (enter(*sub)) visit(*sub);
    };
    visit(top);
    return listed;
}

MATCHER(SameListing, "") {
    const auto& [a, b] = arg;
    return a.first == b.first && a.second.folders == b.second.folders && a.second.files == b.second.files;
}

// Listings read ahead, where the backend can, answer as listings read at
// their turn: the whole tree in the walk's order, a subtree left out, another
// pattern, a drive root, and a tree named again and listed out of order.
TEST_F(FileSystemListing, ListingsReadAheadAnswerAsListingsReadAtTheirTurn) {
    for (const char* file : {"C:\\src\\alpha\\x\\1.txt", "C:\\src\\alpha\\Y\\2.doc", "C:\\src\\Beta\\b.txt",
                             "C:\\src\\Gamma\\g\\h\\i\\deep.txt", "E:\\top\\t.txt", "E:\\z\\z.txt"})
        drives.File(file, "data");
    drives.Folder("C:\\src\\alpha\\empty");
    const auto everyFolder = [](const std::string&) { return true; };
    const auto notBeta = [](const std::string& folder) { return winpath::NameOf(folder) != "Beta"; };
    struct Case {
        std::string top;
        std::string pattern;
        std::function<bool(const std::string&)> enter;
    };
    const Case cases[] = {{"C:\\src", "*.*", everyFolder},
                          {"C:\\src\\", "*.txt", everyFolder},
                          {"C:\\src", "*.*", notBeta},
                          {"E:\\", "*.*", everyFolder}};
    for (const Case& c : cases) {
        const auto expected = ListTree(fs, c.top, c.pattern, c.enter);
        ASSERT_GE(expected.size(), 3u) << c.top;
        fs.ReadListingsAhead(c.top, c.pattern);
        EXPECT_THAT(ListTree(fs, c.top, c.pattern, c.enter), ::testing::Pointwise(SameListing(), expected))
            << c.top << " " << c.pattern;
        fs.ReadListingsAhead({}, {});
    }

    // Named for one pattern, asked with another; then a deep folder first.
    const auto all = ListTree(fs, "C:\\src", "*.txt");
    fs.ReadListingsAhead("C:\\src", "*.*");
    EXPECT_THAT(ListTree(fs, "C:\\src", "*.txt"), ::testing::Pointwise(SameListing(), all));
    fs.ReadListingsAhead("C:\\src", "*.txt");
    EXPECT_THAT(ListTree(fs, "C:\\src\\Gamma\\g", "*.txt"),
                ::testing::Pointwise(SameListing(), ListTree(fs, "C:\\src\\Gamma\\g", "*.txt")));
    EXPECT_THAT(ListTree(fs, "C:\\src", "*.txt"), ::testing::Pointwise(SameListing(), all));
    fs.ReadListingsAhead({}, {});
}

// What the file system itself writes in a folder is seen by the next listing
// of it, even when that folder was listed ahead; and a listing read ahead
// answers only for a short while.
TEST_F(FileSystemListing, AListingReadAheadNeverHidesAChange) {
    for (const char* file : {"C:\\tree\\a\\old.txt", "C:\\tree\\b\\b.txt", "C:\\tree\\c\\c.txt", "C:\\src\\n.txt"})
        drives.File(file, "data");
    fs.ReadListingsAhead("C:\\tree", "*.*");
    drives.SettleReadAhead();  // the whole tree listed before the writes
    ASSERT_TRUE(fs.CreateFolder("C:\\tree\\c\\made").ok());
    ASSERT_TRUE(fs.WriteLines("C:\\tree\\c\\text.txt", {"x"}).ok());
    ASSERT_TRUE(fs.Copy("C:\\src\\n.txt", "C:\\tree\\b\\new.txt").ok());
    ASSERT_TRUE(fs.Delete("C:\\tree\\a\\old.txt").ok());
    auto c = fs.ListFolder("C:\\tree\\c", "*.*");
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c->folders, Names{"C:\\tree\\c\\made"});
    EXPECT_EQ(c->files, (Names{"c.txt", "text.txt"}));
    EXPECT_EQ(fs.ListFolder("C:\\tree\\b", "*.*")->files, (Names{"b.txt", "new.txt"}));
    EXPECT_EQ(fs.ListFolder("C:\\tree\\a", "*.*")->files, Names{});

    // Changed by someone else after its reading: seen once the reading is old.
    fs.ReadListingsAhead("C:\\tree", "*.*");
    drives.SettleReadAhead();
    drives.File("C:\\tree\\c\\late.txt", "data");
    drives.AgeReadAhead();
    EXPECT_EQ(fs.ListFolder("C:\\tree\\c", "*.*")->files, (Names{"c.txt", "late.txt", "text.txt"}));

    // Written through other spellings of the folder: seen all the same.
    const std::pair<const char*, const char*> spellings[] = {{"c:\\tree\\b\\one", "one"},
                                                             {"C:\\tree\\\\b\\two", "two"},
                                                             {"C:/tree/b/three", "three"},
                                                             {"C:\\tree\\a\\..\\b\\four", "four"}};
    for (const auto& [made, name] : spellings) {
        fs.ReadListingsAhead("C:\\tree", "*.*");
        drives.SettleReadAhead();
        ASSERT_TRUE(fs.CreateFolder(made).ok()) << made;
        ASSERT_TRUE(fs.ListFolder("C:\\tree", "*.*").ok());
        auto b = fs.ListFolder("C:\\tree\\b", "*.*");
        ASSERT_TRUE(b.ok());
        EXPECT_THAT(b->folders, ::testing::Contains("C:\\tree\\b\\" + std::string(name))) << made;
    }
    fs.ReadListingsAhead({}, {});
}

// A folder that is missing, a file taken for a folder, an unknown drive:
// every listing fails the same way.
TEST_F(FileSystemListing, FailsOnAFolderThatIsNotThere) {
    for (const char* folder : {"C:\\missing", "C:\\src\\a.txt", "C:\\missing\\deeper", "Q:\\"}) {
        auto folders = fs.ListFolders(folder);
        ASSERT_FALSE(folders.ok()) << folder;
        EXPECT_EQ(folders.failure().kind, FailureKind::PathNotFound) << folder;
        EXPECT_EQ(folders.failure().description, "Chemin d'accès introuvable") << folder;
        auto files = fs.ListFiles(folder, "*.*");
        ASSERT_FALSE(files.ok()) << folder;
        EXPECT_EQ(files.failure().kind, FailureKind::PathNotFound) << folder;
        auto contents = fs.ListFolder(folder, "*.*");
        ASSERT_FALSE(contents.ok()) << folder;
        EXPECT_EQ(contents.failure().kind, FailureKind::PathNotFound) << folder;
    }
}

TEST_F(FileSystemListing, FolderListingStaysWhereItWasWhenAMoveFails) {
    FolderListing folders;
    folders.fs = &fs;
    ASSERT_TRUE(folders.SetPath("C:\\src").ok());
    EXPECT_FALSE(folders.SetPath("C:\\src\\missing").ok());
    EXPECT_EQ(folders.path, "C:\\src");
    EXPECT_EQ(folders.ListCount(), 4);
}

// Search: a match's name, or "" when nothing matches. Which of several
// matches comes first is the host's order, so a case with several matches
// accepts any of them.
class FileSystemSearch : public FileSystemListing {};

TEST_F(FileSystemSearch, FindsAMatchOrNothing) {
    drives.Folder("C:\\src\\empty");
    drives.HiddenFile("C:\\src\\veiled", "only.txt");
    drives.SystemEntry("C:\\src\\veiled", "system");
    drives.Folder("E:\\");
    drives.File("F:\\z.txt");
    drives.Folder("F:\\Dir");
    const Names txtFiles = {"10.txt", "9.txt", "a.txt", "ab.txt", "B.TXT", "zoo.TXT", "\xC3\xA9t\xC3\xA9.txt"};
    Names txtEntries = txtFiles;
    txtEntries.push_back("delta.txt");
    struct Case {
        std::string path;
        bool foldersToo;
        Names anyOf;
    };
    const Case cases[] = {
        {"C:\\src\\a.txt", false, {"a.txt"}},
        {"C:\\src\\\xC3\xA9t\xC3\xA9.txt", false, {"\xC3\xA9t\xC3\xA9.txt"}},
        {"C:\\src\\*.txt", false, txtFiles},
        {"C:\\src\\*.txt", true, txtEntries},
        {"C:\\src\\alpha", true, {"alpha"}},
        {"C:\\src\\alpha", false, {""}},  // a folder is no file
        {"C:\\src\\al*", true, {"alpha"}},
        {"C:\\src\\al*", false, {""}},
        {"C:\\src\\d*", false, {""}},
        {"C:\\src\\d*", true, {"delta.txt"}},
        // A path ending in "\" matches the folder's entries; with folders
        // counted a folder other than a drive root gives its own "." first.
        {"C:\\src\\", true, {"."}},
        {"C:\\src\\*.*", true, {"."}},
        {"C:\\src\\", false, kAllFiles},
        {"C:\\src\\empty\\", true, {"."}},
        {"C:\\src\\empty\\", false, {""}},
        {"C:\\src\\empty\\*.*", false, {""}},
        {"C:\\src\\empty", true, {"empty"}},
        // Hidden and system entries never match.
        {hidden, false, {""}},
        {hidden, true, {""}},
        {system, true, {""}},
        {"C:\\src\\*hidden*", true, {""}},
        {"C:\\src\\*system*", true, {""}},
        {"C:\\src\\veiled\\", false, {""}},
        {"C:\\src\\veiled\\*.*", false, {""}},
        // A path in a missing folder gives "" without failing.
        {"C:\\src\\gone.txt", false, {""}},
        {"C:\\missing\\*.*", true, {""}},
        {"C:\\missing\\", true, {""}},
        {"C:\\missing\\a.txt", false, {""}},
        {"C:\\src\\a.txt\\", true, {""}},
        {"C:\\src\\a.txt\\*.*", false, {""}},
        // A drive root has no "." entry: an empty one gives "".
        {"E:\\", true, {""}},
        {"E:\\*.*", true, {""}},
        {"F:\\", true, {"Dir", "z.txt"}},
        {"F:\\", false, {"z.txt"}},
        {"F:\\*.*", true, {"Dir", "z.txt"}},
        {"F:\\Dir", true, {"Dir"}},
    };
    for (const Case& c : cases) {
        const std::string what = c.path + (c.foldersToo ? " (folders too)" : "");
        auto found = fs.Search(c.path, c.foldersToo);
        ASSERT_TRUE(found.ok()) << what << ": " << found.failure().description;
        EXPECT_NE(std::find(c.anyOf.begin(), c.anyOf.end(), *found), c.anyOf.end())
            << what << " found " << ::testing::PrintToString(*found) << ", expected one of "
            << ::testing::PrintToString(c.anyOf);
    }
}

// Only a path that cannot be searched fails: here, a drive that is not there.
TEST_F(FileSystemSearch, FailsOnAnUnknownDrive) {
    for (const char* path : {"Q:\\*.*", "Q:\\", "q:\\a.txt"}) {
        auto found = fs.Search(path, true);
        ASSERT_FALSE(found.ok()) << path;
        EXPECT_EQ(found.failure().kind, FailureKind::OtherFailure) << path;
        EXPECT_FALSE(found.failure().description.empty()) << path;
    }
}

}  // namespace
}  // namespace pilkor
