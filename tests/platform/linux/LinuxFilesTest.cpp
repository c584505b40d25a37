#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/HostFileSystem.h"
#include "platform/linux/LinuxFileSystem.h"
#include "tests/support/TempDrives.h"

namespace pilkor {
namespace {

using testing::TempDrives;
using Names = std::vector<std::string>;

constexpr FileTime kJan2020 = 1577880000;

class Files : public ::testing::Test {
protected:
    TempDrives drives;
    FileSystem& fs = drives.fs();
};

TEST_F(Files, ReadsTimeSizeAndAttributesInOneStatus) {
    drives.File("C:\\src\\a.txt", "hello", kJan2020);
    drives.File("C:\\src\\locked.txt", "x");
    drives.ReadOnly("C:\\src\\locked.txt");

    auto a = fs.Stat("C:\\src\\a.txt");
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a->modified, kJan2020);
    EXPECT_EQ(a->size, 5u);
    EXPECT_EQ(a->attributes, 0u);
    EXPECT_FALSE(a->isFolder);
    EXPECT_EQ(*fs.Attributes("C:\\src\\locked.txt"), kAttrReadOnly);
    EXPECT_EQ(*fs.Attributes("C:\\src"), kAttrFolder);
    EXPECT_TRUE(fs.Stat("c:\\SRC\\..\\src\\a.txt").ok());
}

TEST_F(Files, MissingFileAndMissingFolderAreToldApart) {
    drives.File("C:\\src\\a.txt", "hello");
    struct Case { const char* path; int number; };
    const Case cases[] = {
        {"C:\\src\\missing.txt", 53},
        {"C:\\missing\\a.txt", 76},
        {"C:\\src\\a.txt\\b.txt", 76},  // a file where a folder should be
        {"Q:\\a.txt", 76},
    };
    auto numberOf = [](const auto& result) { return result.ok() ? 0 : result.failure().Number(); };
    for (const Case& c : cases) {
        EXPECT_EQ(numberOf(fs.ModificationTime(c.path)), c.number) << "time of " << c.path;
        EXPECT_EQ(numberOf(fs.Size(c.path)), c.number) << "size of " << c.path;
        EXPECT_EQ(numberOf(fs.Attributes(c.path)), c.number) << "attributes of " << c.path;
        EXPECT_EQ(numberOf(fs.Delete(c.path)), c.number) << "delete " << c.path;
        EXPECT_EQ(numberOf(fs.Copy(c.path, "E:\\copy.txt")), c.number) << "copy " << c.path;
        EXPECT_EQ(numberOf(fs.ReadLines(c.path, 2)), c.number) << "read " << c.path;
    }
    EXPECT_EQ(fs.Stat("C:\\src\\missing.txt").failure().description, "Fichier introuvable");
    EXPECT_EQ(fs.Stat("C:\\missing\\a.txt").failure().description, "Chemin d'accès introuvable");
}

TEST_F(Files, DeletesFilesButNotFoldersOrReadOnlyFiles) {
    drives.File("C:\\a.txt");
    drives.File("C:\\locked.txt");
    drives.ReadOnly("C:\\locked.txt");
    drives.Folder("C:\\folder");
    EXPECT_TRUE(fs.Delete("C:\\a.txt").ok());
    EXPECT_FALSE(drives.Exists("C:\\a.txt"));
    for (const char* kept : {"C:\\locked.txt", "C:\\folder"}) {
        Status deleted = fs.Delete(kept);
        ASSERT_FALSE(deleted.ok()) << kept;
        EXPECT_EQ(deleted.failure().kind, FailureKind::OtherFailure) << kept;
        EXPECT_TRUE(drives.Exists(kept)) << kept;
    }
}

TEST_F(Files, CreatesOneFolderLevel) {
    EXPECT_TRUE(fs.CreateFolder("E:\\new").ok());
    EXPECT_TRUE(fs.Stat("E:\\new")->isFolder);

    Status again = fs.CreateFolder("E:\\new");
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.failure().kind, FailureKind::OtherFailure);
    Status deep = fs.CreateFolder("E:\\missing\\new");
    ASSERT_FALSE(deep.ok());
    EXPECT_EQ(deep.failure().Number(), 76);
    EXPECT_FALSE(drives.Exists("E:\\missing"));
}

TEST_F(Files, CopyReplacesTheDestinationKeepingTimeAndReadOnlyState) {
    drives.File("C:\\src\\a.txt", "new contents", kJan2020);
    drives.File("C:\\src\\locked.txt", "frozen", kJan2020 + 7);
    drives.ReadOnly("C:\\src\\locked.txt");
    drives.File("E:\\dst\\a.txt", "old contents that were longer");

    ASSERT_TRUE(fs.Copy("C:\\src\\a.txt", "E:\\dst\\a.txt").ok());
    ASSERT_TRUE(fs.Copy("C:\\src\\locked.txt", "E:\\dst\\locked.txt").ok());

    EXPECT_EQ(drives.Read("E:\\dst\\a.txt"), "new contents");
    EXPECT_EQ(drives.TimeOf("E:\\dst\\a.txt"), kJan2020);
    EXPECT_EQ(*fs.Attributes("E:\\dst\\a.txt"), 0u);
    EXPECT_EQ(drives.Read("E:\\dst\\locked.txt"), "frozen");
    EXPECT_EQ(drives.TimeOf("E:\\dst\\locked.txt"), kJan2020 + 7);
    EXPECT_EQ(*fs.Attributes("E:\\dst\\locked.txt"), kAttrReadOnly);
    EXPECT_EQ(drives.Tree("E:\\"), (Names{"dst\\", "dst\\a.txt", "dst\\locked.txt"}));
}

TEST_F(Files, CopyOfALinkToAFileCopiesTheFile) {
    drives.File("C:\\src\\a.txt", "target", kJan2020);
    drives.Link("C:\\src\\link.txt", "C:\\src\\a.txt");
    ASSERT_TRUE(fs.Copy("C:\\src\\link.txt", "E:\\link.txt").ok());
    EXPECT_EQ(drives.Read("E:\\link.txt"), "target");
    EXPECT_EQ(drives.TimeOf("E:\\link.txt"), kJan2020);
}

TEST_F(Files, CopyReplacesATemporaryFileLeftByAnInterruptedRun) {
    drives.File("C:\\a.txt", "fresh");
    drives.File("E:\\.a.txt.pilkor-tmp", "half a copy");
    ASSERT_TRUE(fs.Copy("C:\\a.txt", "E:\\a.txt").ok());
    EXPECT_EQ(drives.Tree("E:\\"), Names{"a.txt"});
    EXPECT_EQ(drives.Read("E:\\a.txt"), "fresh");
}

TEST_F(Files, FailedCopyLeavesTheDestinationAsItWas) {
    drives.Folder("C:\\folder");
    drives.File("C:\\a.txt", "new");
    drives.File("E:\\a.txt", "old", kJan2020);
    drives.File("E:\\locked.txt", "kept");
    drives.ReadOnly("E:\\locked.txt");
    struct Case { const char* source; const char* destination; const char* description; };
    const Case cases[] = {
        {"C:\\folder", "E:\\a.txt", "Erreur d'accès au chemin ou au fichier"},  // a folder is no file
        {"C:\\a.txt", "E:\\locked.txt", "Permission refusée"},                  // as Windows refuses
        {"C:\\a.txt", "E:\\missing\\a.txt", "Chemin d'accès introuvable"},
    };
    for (const Case& c : cases) {
        auto copied = fs.Copy(c.source, c.destination);
        ASSERT_FALSE(copied.ok()) << c.source << " -> " << c.destination;
        EXPECT_EQ(copied.failure().description, c.description) << c.source << " -> " << c.destination;
    }
    EXPECT_EQ(drives.Read("E:\\a.txt"), "old");
    EXPECT_EQ(drives.TimeOf("E:\\a.txt"), kJan2020);
    EXPECT_EQ(drives.Read("E:\\locked.txt"), "kept");
    EXPECT_EQ(drives.Tree("E:\\"), (Names{"a.txt", "locked.txt"}));
}

// The copy breaks off after a few kilobytes: the file-size limit of a child
// process stops its writes, as a full disk would.
TEST_F(Files, CopyFailingHalfWayKeepsTheOldFileAndLeavesNoTemporaryFile) {
    drives.File("C:\\big.bin", std::string(256 * 1024, 'n'));
    drives.File("E:\\big.bin", "old", kJan2020);

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto copied = drives.fs().Copy("C:\\big.bin", "E:\\big.bin");
        ::_exit(copied.ok() ? 1 : copied.failure().kind == FailureKind::OtherFailure ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy should have failed as OtherFailure";

    EXPECT_EQ(drives.Read("E:\\big.bin"), "old");
    EXPECT_EQ(drives.TimeOf("E:\\big.bin"), kJan2020);
    EXPECT_EQ(drives.Tree("E:\\"), Names{"big.bin"});
}

TEST_F(Files, CopyIntoAnUnwritableFolderIsRefused) {
    if (!TempDrives::PermissionsApply()) GTEST_SKIP() << "root writes into every folder";
    drives.File("C:\\a.txt", "new");
    drives.File("E:\\dst\\a.txt", "old");
    drives.ReadOnly("E:\\dst");
    auto copied = fs.Copy("C:\\a.txt", "E:\\dst\\a.txt");
    drives.ReadOnly("E:\\dst", false);
    ASSERT_FALSE(copied.ok());
    EXPECT_EQ(copied.failure().description, "Permission refusée");
    EXPECT_EQ(drives.Read("E:\\dst\\a.txt"), "old");
    EXPECT_EQ(drives.Tree("E:\\dst"), Names{"a.txt"});
}

TEST_F(Files, ReportsTheDrivesOfItsTable) {
    LinuxFileSystem host(DriveTable::FromMountPoints({"/", "/media/u/CLE"}), "D:\\Pilkor");
    const auto drives = host.Drives();
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].letter, 'C');
    EXPECT_EQ(drives[0].label, "/");
    EXPECT_EQ(drives[1].letter, 'D');
    EXPECT_EQ(drives[1].label, "CLE");
    EXPECT_EQ(host.ProgramDirectory(), "D:\\Pilkor");
}

TEST(HostFileSystem, FindsTheProgramDirectoryOnTheSystemDrive) {
    const auto fs = MakeHostFileSystem();
    const std::string folder = fs->ProgramDirectory();
    ASSERT_GE(folder.size(), 3u);
    EXPECT_EQ(folder.substr(1, 2), ":\\");
    auto status = fs->Stat(folder);
    ASSERT_TRUE(status.ok()) << folder;
    EXPECT_TRUE(status->isFolder);
    EXPECT_EQ(fs->Drives().front().label, "/");
}

}  // namespace
}  // namespace pilkor
