// What every file-system backend promises for single files and folders:
// status, times and attributes, copy, delete, create folder, text files
// where the backend itself decides, and the failure categories the program
// tells apart. Through the interface and temporary drives only, so that the
// same cases run over each host's backend.

#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/HostFileSystem.h"
#include "tests/support/TempDrives.h"

namespace pilkor {
namespace {

using testing::TempDrives;
using Names = std::vector<std::string>;

constexpr FileTime kJan2020 = 1577880000;
// The attribute bits the program reads; a host may set others (archive).
constexpr std::uint32_t kKnownAttributes = kAttrReadOnly | kAttrFolder;

class FileSystemFiles : public ::testing::Test {
protected:
    TempDrives drives;
    FileSystem& fs = drives.fs();
};

TEST_F(FileSystemFiles, StatusGivesKindTimeToTheSecondSizeAndAttributes) {
    // From FAT's first day to past 2038.
    for (FileTime time : {FileTime{315532800}, kJan2020, FileTime{4102444800}}) {
        drives.File("C:\\src\\a.txt", "hello", time);
        auto a = fs.Stat("C:\\src\\a.txt");
        ASSERT_TRUE(a.ok()) << time;
        EXPECT_EQ(a->modified, time);
        EXPECT_EQ(a->size, 5u);
        EXPECT_FALSE(a->isFolder);
        EXPECT_EQ(a->attributes & kKnownAttributes, 0u);
    }
    drives.SetTime("C:\\src\\a.txt", kJan2020 + 1);
    EXPECT_EQ(fs.Stat("C:\\src\\a.txt")->modified, kJan2020 + 1);
    EXPECT_EQ(fs.Stat("c:\\SRC\\..\\src\\a.txt")->modified, kJan2020 + 1);  // ".." is read as text

    // A file just written has a fraction of a second: both readings drop it alike.
    drives.File("C:\\src\\now.txt", "");
    EXPECT_EQ(fs.Stat("C:\\src\\now.txt")->modified, drives.TimeOf("C:\\src\\now.txt"));
    EXPECT_EQ(fs.Stat("C:\\src\\now.txt")->size, 0u);

    drives.File("C:\\src\\\xC3\xA9t\xC3\xA9.txt", "\xC3\xA9t\xC3\xA9");  // "été.txt" holding "été"
    EXPECT_EQ(fs.Stat("C:\\src\\\xC3\xA9t\xC3\xA9.txt")->size, 5u);

    for (const char* folder : {"C:\\src", "C:\\src\\", "C:\\"}) {
        auto status = fs.Stat(folder);
        ASSERT_TRUE(status.ok()) << folder;
        EXPECT_TRUE(status->isFolder) << folder;
        EXPECT_EQ(status->attributes & kKnownAttributes, kAttrFolder) << folder;
    }
}

TEST_F(FileSystemFiles, ReadOnlyIsBitOne) {
    drives.File("C:\\locked.txt", "x");
    drives.ReadOnly("C:\\locked.txt");
    EXPECT_EQ(fs.Stat("C:\\locked.txt")->attributes & kKnownAttributes, kAttrReadOnly);
    drives.ReadOnly("C:\\locked.txt", false);
    EXPECT_EQ(fs.Stat("C:\\locked.txt")->attributes & kKnownAttributes, 0u);
}

TEST_F(FileSystemFiles, DeletesFilesButNotFoldersOrReadOnlyFiles) {
    drives.File("C:\\a.txt");
    drives.File("C:\\locked.txt", "kept");
    drives.ReadOnly("C:\\locked.txt");
    drives.Folder("C:\\folder");
    EXPECT_TRUE(fs.Delete("C:\\a.txt").ok());
    EXPECT_FALSE(drives.Exists("C:\\a.txt"));

    Status locked = fs.Delete("C:\\locked.txt");
    ASSERT_FALSE(locked.ok());
    EXPECT_EQ(locked.failure().kind, FailureKind::OtherFailure);
    EXPECT_EQ(locked.failure().description, "Permission refusée");
    EXPECT_EQ(drives.Read("C:\\locked.txt"), "kept");

    Status folder = fs.Delete("C:\\folder");
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.failure().kind, FailureKind::OtherFailure);
    EXPECT_TRUE(drives.Exists("C:\\folder"));
}

TEST_F(FileSystemFiles, CreatesOneFolderLevel) {
    EXPECT_TRUE(fs.CreateFolder("E:\\new").ok());
    EXPECT_TRUE(fs.Stat("E:\\new")->isFolder);
    EXPECT_TRUE(fs.CreateFolder("E:\\new\\inner\\").ok());  // a trailing separator is ignored
    EXPECT_TRUE(fs.Stat("E:\\new\\inner")->isFolder);

    drives.File("E:\\file.txt", "kept");
    for (const char* existing : {"E:\\new", "E:\\file.txt", "E:\\"}) {
        Status again = fs.CreateFolder(existing);
        ASSERT_FALSE(again.ok()) << existing;
        EXPECT_EQ(again.failure().kind, FailureKind::OtherFailure) << existing;
    }
    EXPECT_EQ(drives.Read("E:\\file.txt"), "kept");

    Status deep = fs.CreateFolder("E:\\missing\\new");
    ASSERT_FALSE(deep.ok());
    EXPECT_EQ(deep.failure().kind, FailureKind::PathNotFound);
    EXPECT_FALSE(drives.Exists("E:\\missing"));
    EXPECT_EQ(drives.Tree("E:\\"), (Names{"file.txt", "new\\", "new\\inner\\"}));
}

// The copy: contents, time and read-only state; the sizes it wrote and read,
// and whether it brought the file into being.
TEST_F(FileSystemFiles, CopyKeepsTimeAndReadOnlyStateAndTellsWhatItWrote) {
    constexpr std::size_t kLarge = (std::size_t{1} << 20) + 3;
    struct Case {
        const char* what;
        std::size_t size;
        bool readOnly;
        const char* existing;
    };
    const Case cases[] = {
        {"an empty file", 0, false, nullptr},
        {"a small file", 5, false, nullptr},
        {"a file larger than one buffer", kLarge, false, nullptr},
        {"a read-only file", 6, true, nullptr},
        {"over a longer file", 12, false, "old contents that were longer"},
        {"over an empty file", kLarge, false, ""},
    };
    // A caller that found the destination absent may be wrong by the time
    // of the copy: a file that stands there then is replaced as by any copy.
    FileTime time = kJan2020;
    for (bool foundAbsent : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (foundAbsent ? ", found absent" : ""));
            const std::string contents(c.size, 'n');
            drives.File("C:\\src\\a.txt", contents, ++time);
            drives.ReadOnly("C:\\src\\a.txt", c.readOnly);
            drives.Remove("E:\\dst");
            drives.Folder("E:\\dst");
            if (c.existing) drives.File("E:\\dst\\a.txt", c.existing, kJan2020);

            auto copied = fs.Copy("C:\\src\\a.txt", "E:\\dst\\a.txt", foundAbsent);
            ASSERT_TRUE(copied.ok()) << copied.failure().description;
            EXPECT_EQ(copied->writtenSize, c.size);
            EXPECT_EQ(copied->sourceSize, c.size);
            EXPECT_EQ(copied->created, c.existing == nullptr);
            // Through the file system the copy is there at once; on the
            // disk, by the flush at the latest.
            auto status = fs.Stat("E:\\dst\\a.txt");
            EXPECT_EQ(status->modified, time);
            EXPECT_EQ(status->attributes & kKnownAttributes, c.readOnly ? kAttrReadOnly : 0u);
            ASSERT_TRUE(fs.Flush("E:\\", {}).ok());
            EXPECT_EQ(drives.Read("E:\\dst\\a.txt"), contents);
            EXPECT_EQ(drives.TimeOf("E:\\dst\\a.txt"), time);
            EXPECT_EQ(drives.Tree("E:\\dst"), Names{"a.txt"});  // nothing left beside it
            drives.ReadOnly("C:\\src\\a.txt", false);
        }
    }
}

// The rules of the disk that holds a folder, asked before the run makes it:
// those of the disk it will be on, and the case rule the disk itself keeps.
// The question leaves nothing on the disk, also on an empty one.
TEST_F(FileSystemFiles, VolumeRulesTellTheDisksOwnCaseRuleAndLeaveNothing) {
    auto onEmpty = fs.VolumeRulesAt("E:\\");
    ASSERT_TRUE(onEmpty.ok()) << onEmpty.failure().description;
    EXPECT_EQ(drives.Tree("E:\\"), Names{});
    drives.File("E:\\dst\\a.txt", "a");
    auto rules = fs.VolumeRulesAt("E:\\dst\\new\\deeper");
    ASSERT_TRUE(rules.ok()) << rules.failure().description;
    EXPECT_EQ(rules->ignoresCase, onEmpty->ignoresCase);
    EXPECT_EQ(fs.Stat("E:\\dst\\A.TXT").ok(), rules->ignoresCase);
    EXPECT_EQ(rules->largestFile, UINT64_MAX);  // not a FAT32 disk
    EXPECT_EQ(drives.Tree("E:\\"), (Names{"dst\\", "dst\\a.txt"}));
}

// The room a run may count on, asked of a folder it has not made yet: the
// free bytes of its disk, and the unit its files are counted in (a block or
// a cluster). A drive that is not there has neither.
TEST_F(FileSystemFiles, TellsTheFreeRoomAndTheAllocationUnitOfADisk) {
    const Result<std::uint64_t> freeRoom = fs.FreeSpaceAt("E:\\dst\\new\\deeper");
    ASSERT_TRUE(freeRoom.ok()) << freeRoom.failure().description;
    EXPECT_GT(*freeRoom, 0u);
    const Result<VolumeRules> rules = fs.VolumeRulesAt("E:\\dst\\new\\deeper");
    ASSERT_TRUE(rules.ok()) << rules.failure().description;
    const std::uint64_t unit = rules->allocationUnit;
    EXPECT_TRUE(unit >= 512 && unit <= 64u * 1024 * 1024 && (unit & (unit - 1)) == 0) << unit;
    EXPECT_FALSE(fs.FreeSpaceAt("Q:\\dst").ok());
    EXPECT_EQ(drives.Tree("E:\\"), Names{});
}

// A copy is refused, or fails, with the destination as it was and nothing
// left beside it; whether the caller found the destination absent changes
// nothing of that.
TEST_F(FileSystemFiles, FailedCopyLeavesTheDestinationAsItWas) {
    drives.Folder("C:\\folder");
    drives.File("C:\\a.txt", "new", kJan2020 + 9);
    drives.File("E:\\a.txt", "old", kJan2020);
    drives.File("E:\\locked.txt", "kept", kJan2020);
    drives.ReadOnly("E:\\locked.txt");
    drives.Folder("E:\\folder.txt");
    struct Case {
        const char* source;
        const char* destination;
        FailureKind kind;
        const char* description;
    };
    const Case cases[] = {
        {"C:\\folder", "E:\\a.txt", FailureKind::OtherFailure, nullptr},  // a folder is no file
        {"C:\\a.txt", "E:\\locked.txt", FailureKind::OtherFailure, "Permission refusée"},
        {"C:\\a.txt", "E:\\folder.txt", FailureKind::OtherFailure, nullptr},
        {"C:\\a.txt", "E:\\missing\\a.txt", FailureKind::PathNotFound, "Chemin d'accès introuvable"},
    };
    for (bool foundAbsent : {false, true}) {
        for (const Case& c : cases) {
            const std::string what =
                std::string(c.source) + " -> " + c.destination + (foundAbsent ? " (found absent)" : "");
            auto copied = fs.Copy(c.source, c.destination, foundAbsent);
            ASSERT_FALSE(copied.ok()) << what;
            EXPECT_EQ(copied.failure().kind, c.kind) << what;
            if (c.description) {
                EXPECT_EQ(copied.failure().description, c.description) << what;
            }
        }
    }
    EXPECT_EQ(drives.Read("E:\\a.txt"), "old");
    EXPECT_EQ(drives.TimeOf("E:\\a.txt"), kJan2020);
    EXPECT_EQ(drives.Read("E:\\locked.txt"), "kept");
    EXPECT_EQ(drives.TimeOf("E:\\locked.txt"), kJan2020);
    EXPECT_EQ(fs.Stat("E:\\locked.txt")->attributes & kAttrReadOnly, kAttrReadOnly);
    EXPECT_EQ(drives.Tree("E:\\"), (Names{"a.txt", "folder.txt\\", "locked.txt"}));
}

// What a run that did not end left in one folder: an older file moved aside
// takes its name back where the name is free and goes where a newer file
// holds it; a copy's temporary file goes; nothing else is touched, hidden or
// not, nor any subfolder. Both hosts read the same names, so a stick left
// so by either is mended on both.
TEST_F(FileSystemFiles, SweepPutsBackAnOlderFileWhoseNameIsFreeAndRemovesTheOtherLeftovers) {
    drives.File("E:\\dst\\.libre.txt.pilkor-old", "older libre", kJan2020);
    drives.File("E:\\dst\\.pris.txt.pilkor-old", "older pris");
    drives.File("E:\\dst\\pris.txt", "new pris");
    drives.File("E:\\dst\\.neuf.txt.pilkor-tmp", "half");
    drives.File("E:\\dst\\.pilkor-0123456789abcdef.pilkor-old", "a long name, hashed: its name is lost");
    drives.File("E:\\dst\\autre.txt", "other");
    drives.File("E:\\dst\\sub\\.x.txt.pilkor-tmp", "below");
    ASSERT_TRUE(fs.WriteMark("E:\\dst\\.pilkor-en-cours", {"run"}).ok());
    fs.SweepLeftovers("E:\\dst");
    fs.SweepLeftovers("E:\\absent");  // passed over
    EXPECT_EQ(drives.Tree("E:\\dst"),
              (Names{".pilkor-en-cours", "autre.txt", "libre.txt", "pris.txt", "sub\\", "sub\\.x.txt.pilkor-tmp"}));
    EXPECT_EQ(drives.Read("E:\\dst\\libre.txt"), "older libre");
    EXPECT_EQ(drives.TimeOf("E:\\dst\\libre.txt"), kJan2020);
    EXPECT_EQ(drives.Read("E:\\dst\\pris.txt"), "new pris");
}

// A name that differs only in case from a file already there: Windows takes
// it for that file, Linux for another one. Either way the copy says truly
// whether it made a new file, and the name reads back what was copied.
TEST_F(FileSystemFiles, CopyOntoANameDifferingOnlyInCaseTellsWhetherItMadeAFile) {
    drives.File("C:\\src\\a.txt", "fresh");
    drives.File("E:\\dst\\a.txt", "old");
    auto copied = fs.Copy("C:\\src\\a.txt", "E:\\dst\\A.TXT");
    ASSERT_TRUE(copied.ok());
    // One file under either name, replaced; or two, one of them new.
    const Names names = *fs.ListFiles("E:\\dst", "*.*");
    const bool replaced = names == Names{"a.txt"} || names == Names{"A.TXT"};
    EXPECT_TRUE(replaced || names == (Names{"A.TXT", "a.txt"})) << ::testing::PrintToString(names);
    EXPECT_EQ(copied->created, !replaced) << ::testing::PrintToString(names);
    EXPECT_EQ(*fs.ReadLines("E:\\dst\\A.TXT", 2), Names{"fresh"});
    EXPECT_EQ(fs.Stat("E:\\dst\\A.TXT")->size, 5u);
}

TEST_F(FileSystemFiles, TextFilesAreFilesNotFolders) {
    drives.Folder("C:\\Pilkor\\folder.txt");
    auto read = fs.ReadLines("C:\\Pilkor\\folder.txt", 2);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure().kind, FailureKind::OtherFailure);
    Status written = fs.WriteLines("C:\\Pilkor\\folder.txt", {"x"});
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.failure().kind, FailureKind::OtherFailure);
    EXPECT_TRUE(fs.Stat("C:\\Pilkor\\folder.txt")->isFolder);
    EXPECT_EQ(drives.Tree("C:\\Pilkor"), Names{"folder.txt\\"});
}

// The update of a file is held by one holder at a time, whether the other
// is this service or another's (as another run of the program has its own),
// also once the holder has replaced the file; a hold on another file is
// free; the hold's own file is never listed; nothing can be held in a folder
// that is not there.
TEST_F(FileSystemFiles, AnUpdateIsHeldByOneHolderAtATime) {
    const std::string record = "C:\\Pilkor\\Pilkor.log";
    drives.File(record, "avant\r\n");
    const std::unique_ptr<FileSystem> another = drives.AnotherFileSystem();
    {
        Result<UpdateHold> hold = fs.HoldUpdate(record);
        ASSERT_TRUE(hold.ok()) << hold.failure().description;
        EXPECT_TRUE(hold->held());
        EXPECT_FALSE(fs.HoldUpdate(record)->held());
        EXPECT_FALSE(another->HoldUpdate(record)->held());
        EXPECT_TRUE(another->HoldUpdate("C:\\Pilkor\\Autre.log")->held());
        ASSERT_TRUE(fs.WriteLines(record, {"après"}).ok());
        EXPECT_FALSE(another->HoldUpdate(record)->held());
    }
    EXPECT_TRUE(another->HoldUpdate(record)->held());
    EXPECT_EQ(*fs.ReadLines(record, 5), Names{"après"});
    EXPECT_EQ(*fs.ListFiles("C:\\Pilkor", "*.*"), Names{"Pilkor.log"});
    EXPECT_FALSE(fs.HoldUpdate("C:\\Absent\\Pilkor.log").ok());
}

// FileNotFound (53) for a missing file whose folder exists; PathNotFound (76)
// for a folder on the way that is missing or is a file, or an unknown drive.
TEST_F(FileSystemFiles, MissingFileAndMissingFolderAreToldApart) {
    drives.File("C:\\src\\a.txt", "hello");
    drives.File("C:\\b.txt", "b");
    using Operation = std::function<int(FileSystem&, const std::string&)>;
    auto numberOf = [](const auto& result) { return result.ok() ? 0 : result.failure().Number(); };
    struct Named {
        const char* name;
        Operation operation;
        bool fileOperation;
    };
    const Named operations[] = {
        {"status", [&](FileSystem& f, const std::string& p) { return numberOf(f.Stat(p)); }, true},
        {"delete", [&](FileSystem& f, const std::string& p) { return numberOf(f.Delete(p)); }, true},
        {"copy from", [&](FileSystem& f, const std::string& p) { return numberOf(f.Copy(p, "E:\\copy.txt")); }, true},
        {"read", [&](FileSystem& f, const std::string& p) { return numberOf(f.ReadLines(p, 2)); }, true},
        {"copy to", [&](FileSystem& f, const std::string& p) { return numberOf(f.Copy("C:\\b.txt", p)); }, false},
        {"write", [&](FileSystem& f, const std::string& p) { return numberOf(f.WriteLines(p, {"x"})); }, false},
        {"create folder", [&](FileSystem& f, const std::string& p) { return numberOf(f.CreateFolder(p)); }, false},
        {"list folders", [&](FileSystem& f, const std::string& p) { return numberOf(f.ListFolders(p)); }, false},
        {"list files", [&](FileSystem& f, const std::string& p) { return numberOf(f.ListFiles(p, "*.*")); }, false},
        {"list both", [&](FileSystem& f, const std::string& p) { return numberOf(f.ListFolder(p, "*.*")); }, false},
    };
    struct Case {
        const char* path;
        int number;
    };
    const Case missingFile{"C:\\src\\missing.txt", 53};
    const Case missingPaths[] = {
        {"C:\\missing\\a.txt", 76},
        {"C:\\missing\\deeper\\a.txt", 76},
        {"C:\\src\\a.txt\\b.txt", 76},  // a file where a folder should be
        {"Q:\\a.txt", 76},              // a drive that is not there
        {"q:\\src\\a.txt", 76},
    };
    for (const Named& op : operations) {
        if (op.fileOperation) {
            EXPECT_EQ(op.operation(fs, missingFile.path), missingFile.number) << op.name;
        }
        for (const Case& c : missingPaths) EXPECT_EQ(op.operation(fs, c.path), c.number) << op.name << " " << c.path;
    }
    EXPECT_EQ(drives.Tree("E:\\"), Names{});
    EXPECT_EQ(drives.Read("C:\\src\\a.txt"), "hello");

    EXPECT_EQ(fs.Stat("C:\\src\\missing.txt").failure().description, "Fichier introuvable");
    EXPECT_EQ(fs.Delete("C:\\src\\missing.txt").failure().description, "Fichier introuvable");
    EXPECT_EQ(fs.Stat("C:\\missing\\a.txt").failure().description, "Chemin d'accès introuvable");
    EXPECT_EQ(fs.CreateFolder("Q:\\new").failure().description, "Chemin d'accès introuvable");
}

// What the file system itself writes, or someone else, is seen by the next
// status read.
TEST_F(FileSystemFiles, AStatusReadShowsEveryChange) {
    drives.File("C:\\src\\a.txt", "new", kJan2020 + 100);
    drives.File("E:\\old.txt", "old", kJan2020);
    drives.File("E:\\gone.txt", "gone", kJan2020);
    drives.File("E:\\twice.txt", "t", kJan2020);
    ASSERT_TRUE(fs.Copy("C:\\src\\a.txt", "E:\\new.txt").ok());
    ASSERT_TRUE(fs.Copy("C:\\src\\a.txt", "E:\\old.txt").ok());
    ASSERT_TRUE(fs.Delete("E:\\gone.txt").ok());
    ASSERT_TRUE(fs.CreateFolder("E:\\made").ok());
    ASSERT_TRUE(fs.WriteLines("E:\\text.txt", {"x"}).ok());
    EXPECT_EQ(fs.Stat("E:\\new.txt")->modified, kJan2020 + 100);
    EXPECT_EQ(fs.Stat("E:\\old.txt")->modified, kJan2020 + 100);
    EXPECT_EQ(fs.Stat("E:\\gone.txt").failure().kind, FailureKind::FileNotFound);
    EXPECT_TRUE(fs.Stat("E:\\made")->isFolder);
    EXPECT_TRUE(fs.Stat("E:\\text.txt").ok());

    EXPECT_EQ(fs.Stat("E:\\twice.txt")->modified, kJan2020);
    drives.SetTime("E:\\twice.txt", kJan2020 + 10);
    EXPECT_EQ(fs.Stat("E:\\twice.txt")->modified, kJan2020 + 10);
}

// Many statuses asked at once (a backend may read them on two processors):
// each as its own status read answers it, in the order asked, a copy just
// made included.
TEST_F(FileSystemFiles, StatusesAskedTogetherAreEachAsAStatusReadAnswersIt) {
    std::vector<std::string> paths;
    for (int n = 0; n < 40; ++n) {
        const std::string name = "f" + std::to_string(n) + ".txt";
        drives.File("C:\\src\\" + name, std::string(static_cast<std::size_t>(n), 'x'), kJan2020 + n);
        paths.push_back("C:\\src\\" + name);
        if (n % 4 == 0) paths.push_back("E:\\dst\\" + name);
    }
    drives.Folder("E:\\dst\\folder");
    ASSERT_TRUE(fs.Copy("C:\\src\\f7.txt", "E:\\dst\\f8.txt").ok());
    for (const char* other : {"E:\\dst\\folder", "E:\\dst\\f8.txt", "E:\\missing\\a.txt", "Q:\\a.txt", "E:\\dst"})
        paths.insert(paths.begin() + static_cast<std::ptrdiff_t>(paths.size() / 2), other);

    const std::vector<std::string_view> asked(paths.begin(), paths.end());
    const std::vector<Result<FileStatus>> together = fs.StatMany(asked);
    ASSERT_EQ(together.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const Result<FileStatus> alone = fs.Stat(paths[i]);
        ASSERT_EQ(together[i].ok(), alone.ok()) << paths[i];
        if (!alone) {
            EXPECT_EQ(together[i].failure().kind, alone.failure().kind) << paths[i];
            continue;
        }
        EXPECT_EQ(together[i]->isFolder, alone->isFolder) << paths[i];
        EXPECT_EQ(together[i]->modified, alone->modified) << paths[i];
        EXPECT_EQ(together[i]->size, alone->size) << paths[i];
        EXPECT_EQ(together[i]->attributes, alone->attributes) << paths[i];
    }
    EXPECT_EQ(together[0]->size, 0u);
    EXPECT_EQ(together.back()->modified, kJan2020 + 39);
    const auto at = [&](std::string_view path) {
        return together[static_cast<std::size_t>(std::ranges::find(paths, path) - paths.begin())];
    };
    EXPECT_EQ(at("E:\\dst\\f8.txt")->size, 7u);
    EXPECT_EQ(at("E:\\dst\\f0.txt").failure().kind, FailureKind::FileNotFound);
    EXPECT_EQ(at("E:\\missing\\a.txt").failure().kind, FailureKind::PathNotFound);
    EXPECT_EQ(at("Q:\\a.txt").failure().kind, FailureKind::PathNotFound);
    EXPECT_TRUE(at("E:\\dst\\folder")->isFolder);
}

// A path has many spellings (a letter in lower case, doubled or forward
// separators, "." and ".."): a write through any of them is seen at once
// through every other.
TEST_F(FileSystemFiles, AWriteIsSeenThroughEverySpellingOfItsPath) {
    drives.File("C:\\src\\a.txt", "new", kJan2020 + 100);
    const std::vector<std::string> spellings = {"E:\\dst\\a.txt", "e:\\dst\\a.txt",    "E:\\dst\\\\a.txt",
                                                "E:/dst/a.txt",   "E:\\dst\\.\\a.txt", "E:\\dst\\sub\\..\\a.txt"};
    for (const std::string& written : spellings) {
        drives.File("E:\\dst\\a.txt", "old", kJan2020);
        drives.Folder("E:\\dst\\sub");
        ASSERT_TRUE(fs.Copy("C:\\src\\a.txt", written).ok()) << written;
        for (const std::string& asked : spellings) {
            auto status = fs.Stat(asked);
            ASSERT_TRUE(status.ok()) << written << " then " << asked;
            EXPECT_EQ(status->modified, kJan2020 + 100) << written << " then " << asked;
        }
        ASSERT_TRUE(fs.Flush("E:\\", {}).ok());
        drives.Remove("E:\\dst");
    }
}

TEST_F(FileSystemFiles, TheDrivesAreKnownByLetterAndHaveHostPaths) {
    const auto listed = fs.Drives();
    for (char letter : {'C', 'E', 'F'}) {
        EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const DriveInfo& d) { return d.letter == letter; }))
            << letter;
    }
    EXPECT_TRUE(fs.HostPathOf("E:\\a.txt").has_value());
    EXPECT_FALSE(fs.HostPathOf("Q:\\a.txt").has_value());
    EXPECT_EQ(fs.ProgramDirectory(), "C:\\Pilkor");
    EXPECT_TRUE(fs.Stat(fs.ProgramDirectory())->isFolder);
}

TEST(HostFileSystem, FindsTheProgramDirectoryOnOneOfItsDrives) {
    const auto fs = MakeHostFileSystem();
    const std::string folder = fs->ProgramDirectory();
    ASSERT_GE(folder.size(), 3u);
    EXPECT_EQ(folder.substr(1, 2), ":\\");
    auto status = fs->Stat(folder);
    ASSERT_TRUE(status.ok()) << folder;
    EXPECT_TRUE(status->isFolder);
    const auto drives = fs->Drives();
    EXPECT_TRUE(std::any_of(drives.begin(), drives.end(), [&](const DriveInfo& d) { return d.letter == folder[0]; }))
        << folder;
}

}  // namespace
}  // namespace pilkor
