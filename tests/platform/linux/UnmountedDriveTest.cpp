#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/linux/LinuxFileSystem.h"
#include "tests/support/TempDrives.h"

namespace pilkor {
namespace {

// A USB stick unmounted while the program runs leaves its mount folder
// behind, empty, on the system disk. Writing there would fill the system disk
// with a "backup" that is not on the stick: the drive counts as gone.
TEST(UnmountedDrive, IsAMissingPathNotItsEmptyMountFolder) {
    testing::TempDrives drives("C");
    drives.Folder("C:\\media\\CLE");  // a folder on the same device as its parent: nothing mounted there
    const std::string stick = drives.Host("C:\\media\\CLE");
    LinuxFileSystem fs(DriveTable({{'C', drives.Host("C:\\"), "/"}, {'D', stick, "CLE", /*mustBeMounted=*/true}}),
                       "C:\\");
    drives.File("C:\\a.txt", "a");

    auto status = fs.Stat("D:\\a.txt");
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().kind, FailureKind::PathNotFound);
    EXPECT_EQ(fs.CreateFolder("D:\\Backup").failure().kind, FailureKind::PathNotFound);
    EXPECT_EQ(fs.Copy("C:\\a.txt", "D:\\a.txt").failure().kind, FailureKind::PathNotFound);
    EXPECT_FALSE(fs.Search("D:\\*.*", true).ok());
    EXPECT_FALSE(fs.ListFolders("D:\\").ok());
    const std::vector<std::string_view> together = {"D:\\a.txt", "C:\\a.txt", "D:\\", "D:\\b\\c.txt"};
    const std::vector<Result<FileStatus>> statuses = fs.StatMany(together);
    ASSERT_EQ(statuses.size(), together.size());
    for (std::size_t i : {0u, 2u, 3u}) {
        ASSERT_FALSE(statuses[i].ok()) << together[i];
        EXPECT_EQ(statuses[i].failure().kind, FailureKind::PathNotFound) << together[i];
    }
    EXPECT_TRUE(statuses[1].ok());
    EXPECT_TRUE(std::filesystem::is_empty(stick));

    EXPECT_TRUE(fs.Stat("C:\\a.txt").ok());  // the other drives are untouched
}

// A stick unmounted after its folders were listed ahead: each request sees
// for itself that the drive went away, whatever was read.
TEST(UnmountedDrive, WhatWasReadAheadIsNotAnsweredOnceTheDriveIsGone) {
    // A mounted stick is a folder on another device than its mount folder's
    // parent: here a link to a folder in shared memory.
    const std::string other = "/dev/shm/pilkor-stick-" + std::to_string(::getpid());
    std::error_code error;
    std::filesystem::create_directories(other + "/Photos", error);
    struct stat shm, tmp;
    if (error || ::stat("/dev/shm", &shm) != 0 || ::stat("/tmp", &tmp) != 0 || shm.st_dev == tmp.st_dev)
        GTEST_SKIP() << "no file system apart from /tmp to stand for a stick";
    testing::TempDrives drives("C");
    drives.Folder("C:\\media");
    const std::string mountPoint = drives.Host("C:\\media") + "/CLE";
    std::filesystem::create_directory_symlink(other, mountPoint);
    { std::ofstream(other + "/a.txt") << "a"; }
    LinuxFileSystem fs(DriveTable({{'C', drives.Host("C:\\"), "/"}, {'D', mountPoint, "CLE", /*mustBeMounted=*/true}}),
                       "C:\\");
    ASSERT_TRUE(fs.Stat("D:\\a.txt").ok());

    fs.ReadListingsAhead("D:\\", "*.*");
    fs.DrainReadAhead();
    // Unmounted: the mount folder stays, empty, on the system disk.
    std::filesystem::remove(mountPoint);
    std::filesystem::create_directory(mountPoint);
    std::filesystem::remove_all(other);
    EXPECT_EQ(fs.Stat("D:\\a.txt").failure().kind, FailureKind::PathNotFound);
    EXPECT_EQ(fs.ListFolder("D:\\", "*.*").failure().kind, FailureKind::PathNotFound);
    // Statuses asked together, once the drive is gone, find it gone too:
    // its empty mount folder answers none of them.
    { std::ofstream(mountPoint + "/a.txt") << "on the system disk"; }
    const std::vector<std::string_view> together = {"D:\\a.txt", "D:\\"};
    for (const Result<FileStatus>& status : fs.StatMany(together)) {
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.failure().kind, FailureKind::PathNotFound);
    }
}

TEST(UnmountedDrive, OnlyMountsUnderTheMediaFoldersMustStayMounted) {
    const DriveTable table = DriveTable::FromMountPoints({"/", "/media/marie/CLE", "/proc"});
    ASSERT_EQ(table.drives().size(), 2u);
    EXPECT_FALSE(table.drives()[0].mustBeMounted);
    EXPECT_TRUE(table.drives()[1].mustBeMounted);
}

}  // namespace
}  // namespace pilkor

namespace pilkor {
namespace {

// A stick plugged in after the start takes the first free letter; the drives
// already known keep theirs, so the paths the user chose stay right.
TEST(PluggedDrive, TakesTheFirstFreeLetterAndOthersKeepTheirs) {
    DriveTable table = DriveTable::FromMountPoints({"/", "/media/marie/PHOTOS"});
    EXPECT_EQ(table.AddNewMounts({"/", "/media/marie/ARCHIVES", "/media/marie/PHOTOS", "/run/user/1000"}),
              std::vector<char>{'E'});
    ASSERT_EQ(table.drives().size(), 3u);
    EXPECT_EQ(table.drives()[1].letter, 'D');
    EXPECT_EQ(table.drives()[1].label, "PHOTOS");
    EXPECT_EQ(table.drives()[2].letter, 'E');
    EXPECT_EQ(table.drives()[2].label, "ARCHIVES");
}

TEST(PluggedDrive, ShowsInTheDriveListOfARunningProgram) {
    testing::TempDrives drives("C");
    LinuxFileSystem fs(DriveTable({{'C', drives.Host("C:\\"), "/"}}), "C:\\");
    std::vector<std::string> mounted = {"/"};
    fs.WatchMounts([&] { return mounted; });
    EXPECT_EQ(fs.Drives().size(), 1u);

    mounted.push_back("/media/marie/CLE");
    const auto listed = fs.Drives();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].letter, 'D');
    EXPECT_EQ(listed[1].label, "CLE");
}

// A path the user pastes from a file manager names the stick by its letter,
// also when the stick came after the start.
TEST(PluggedDrive, TakesItsLetterInALinuxPathTheUserTypes) {
    std::vector<std::string> mounted = {"/"};
    LinuxFileSystem fs(DriveTable::FromMountPoints(mounted), "C:\\");
    fs.WatchMounts([&] { return mounted; });
    EXPECT_EQ(fs.FromHostPath("/media/marie/CLE/Sauvegarde"), "C:\\media\\marie\\CLE\\Sauvegarde");

    mounted.push_back("/media/marie/CLE");
    EXPECT_EQ(fs.FromHostPath("/media/marie/CLE/Sauvegarde"), "D:\\Sauvegarde");
    EXPECT_EQ(fs.FromHostPath("/media/marie/CLE"), "D:\\");
    EXPECT_EQ(fs.FromHostPath("/home/marie/Photos"), "C:\\home\\marie\\Photos");
}

}  // namespace
}  // namespace pilkor
