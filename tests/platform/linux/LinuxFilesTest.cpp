#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/HostFileSystem.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/LinuxReplace.h"
#include "tests/support/TempDrives.h"
#include "tests/support/linux/HeldSyncs.h"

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

TEST_F(Files, CopyOfALinkToAFileCopiesTheFile) {
    drives.File("C:\\src\\a.txt", "target", kJan2020);
    drives.Link("C:\\src\\link.txt", "C:\\src\\a.txt");
    ASSERT_TRUE(fs.Copy("C:\\src\\link.txt", "E:\\link.txt").ok());
    ASSERT_TRUE(fs.Flush("E:\\", {}).ok());
    EXPECT_EQ(drives.Read("E:\\link.txt"), "target");
    EXPECT_EQ(drives.TimeOf("E:\\link.txt"), kJan2020);
}

// The hidden temporary file of a copy that was interrupted goes at the next
// copy to that name, also when the caller found the destination absent.
TEST_F(Files, CopyReplacesATemporaryFileLeftByAnInterruptedRun) {
    drives.File("C:\\a.txt", "fresh");
    for (bool foundAbsent : {false, true}) {
        drives.Remove("E:\\a.txt");
        drives.File("E:\\.a.txt.pilkor-tmp", "half a copy");
        auto copied = fs.Copy("C:\\a.txt", "E:\\a.txt", foundAbsent);
        ASSERT_TRUE(copied.ok()) << foundAbsent;
        EXPECT_TRUE(copied->created) << foundAbsent;
        ASSERT_TRUE(fs.Flush("E:\\", {}).ok());
        EXPECT_EQ(drives.Tree("E:\\"), Names{"a.txt"}) << foundAbsent;
        EXPECT_EQ(drives.Read("E:\\a.txt"), "fresh") << foundAbsent;
    }
}

// The copy breaks off after a few kilobytes: the file-size limit of a child
// process stops its writes, as a file system's largest file would (FAT32's
// 4 GiB): that one file is refused, with the same words whether its data was
// written on the copy worker (told when its batch is committed) or on the
// program's thread (told by the copy), and the older file stays.
TEST_F(Files, CopyFailingHalfWayKeepsTheOldFileAndLeavesNoTemporaryFile) {
    drives.File("C:\\big.bin", std::string(256 * 1024, 'n'));
    drives.File("E:\\big.bin", "old", kJan2020);

    for (bool worker : {true, false}) {
        SCOPED_TRACE(worker ? "on the copy worker" : "on the program's thread");
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{8192, 8192};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // Made here: the parent's threads do not follow it into the child.
            auto own = testing::LinuxFileSystemOver(drives, "CE", {});
            if (!worker) own->CopyOnOneThread();
            Result<CopyOutcome> copied = own->Copy("C:\\big.bin", "E:\\big.bin");
            std::vector<GivenUpCopy> givenUp = own->Commit({});
            // Told once: by the copy, or by the commit.
            const bool toldOnce = copied.ok() != givenUp.empty() && givenUp.size() <= 1;
            if (!toldOnce) ::_exit(1);
            const Failure& failure = copied.ok() ? givenUp.front().failure : copied.failure();
            ::_exit(failure.kind != FailureKind::FileRefused ? 2 : failure.description != kFileTooLarge ? 3 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy should have been refused as too large";

        EXPECT_EQ(drives.Read("E:\\big.bin"), "old");
        EXPECT_EQ(drives.TimeOf("E:\\big.bin"), kJan2020);
        EXPECT_EQ(drives.Tree("E:\\"), Names{"big.bin"});
    }
}

// A copy told to stop and one whose source was rewritten meanwhile are let
// go of, their descriptors closed aside: once those closes are done, no
// descriptor of theirs is left open.
TEST_F(Files, CopiesLetGoOfLeaveNoDescriptorOpen) {
    const auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    drives.File("C:\\src\\a.bin", std::string(3 * kCopyPiece, 'a'), kJan2020);
    drives.Folder("E:\\dst");
    const auto before = openDescriptors();
    EXPECT_EQ(fs.Copy("C:\\src\\a.bin", "E:\\dst\\stopped.bin", true, [] { return false; }).failure().kind,
              FailureKind::Interrupted);
    bool rewritten = false;
    auto copied = fs.Copy("C:\\src\\a.bin", "E:\\dst\\short.bin", true, [&] {
        if (!std::exchange(rewritten, true)) drives.File("C:\\src\\a.bin", "shorter", kJan2020);
        return true;
    });
    ASSERT_TRUE(copied.ok());
    EXPECT_NE(copied->writtenSize, copied->sourceSize);
    ASSERT_TRUE(fs.Flush("E:\\", {}).ok());
    static_cast<LinuxFileSystem&>(fs).DrainLetGo();
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(drives.Tree("E:\\dst"), Names{});
}

// Two processes writing the same text file at once (two windows saving one
// action file): each writes under a temporary name of its own, so neither
// takes the other's away; both writes succeed and the last one stands.
TEST_F(Files, TwoProcessesWritingOneTextFileBothSucceed) {
    const std::string host = drives.Host("C:\\Pilkor\\Essai.txt");
    int opened[2], resume[2];
    ASSERT_EQ(::pipe(opened), 0);
    ASSERT_EQ(::pipe(resume), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Its temporary file is open when the other process writes.
        const auto written = posix::ReplaceFile(host, [&](int fd) -> Status {
            char c = 0;
            if (::write(opened[1], &c, 1) != 1 || ::read(resume[0], &c, 1) != 1)
                return MakeFailure(FailureKind::OtherFailure);
            if (posix::WriteAll(fd, "enfant\r\n", 8) != 0) return MakeFailure(FailureKind::OtherFailure);
            return {};
        });
        ::_exit(written.ok() ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(opened[0], &c, 1), 1);
    EXPECT_TRUE(fs.WriteLines("C:\\Pilkor\\Essai.txt", {"parent"}).ok());
    ASSERT_EQ(::write(resume[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (int fd : {opened[0], opened[1], resume[0], resume[1]}) ::close(fd);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other process's write failed";
    EXPECT_EQ(drives.Read("C:\\Pilkor\\Essai.txt"), "enfant\r\n");
    EXPECT_EQ(drives.Tree("C:\\Pilkor"), Names{"Essai.txt"});
}

// The program ends (the window closed during a run): copies still waiting
// for their names, and their temporary files, are given up; each destination
// keeps what it held.
TEST_F(Files, CopiesGivenUpAtTheProgramsEndLeaveTheDestinationAsItWas) {
    drives.File("C:\\a.txt", "new a");
    drives.File("C:\\b.txt", "new b");
    drives.File("E:\\a.txt", "old a", kJan2020);
    ASSERT_TRUE(fs.Copy("C:\\a.txt", "E:\\a.txt").ok());
    ASSERT_TRUE(fs.Copy("C:\\b.txt", "E:\\b.txt").ok());
    fs.AbandonUnfinished();
    EXPECT_EQ(drives.Tree("E:\\"), Names{"a.txt"});
    EXPECT_EQ(drives.Read("E:\\a.txt"), "old a");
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

TEST(HostFileSystem, TheRootIsDriveC) {
    const auto drives = MakeHostFileSystem()->Drives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front().letter, 'C');
    EXPECT_EQ(drives.front().label, "/");
}

}  // namespace
}  // namespace pilkor
