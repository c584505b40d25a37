// Copies left pending and their commit on Linux: batches named in turn, the
// older file moved aside until the next sync, failures that give up only
// the copies they concern, and a commit asked for while one waits.

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/linux/Closers.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/NameBatches.h"
#include "tests/support/TempDrives.h"
#include "tests/support/linux/HeldSyncs.h"

namespace pilkor {
namespace {

using testing::HeldSyncs;
using testing::TempDrives;
using Names = std::vector<std::string>;

constexpr FileTime kJan2020 = 1577880000;

class PendingCopies : public ::testing::Test {
protected:
    // Batches of two copies.
    std::unique_ptr<LinuxFileSystem> Backend(posix::BatchLimits limits = {2, std::uint64_t{1} << 30}) {
        return testing::LinuxFileSystemOver(drives, "CE", limits, syncs.Call());
    }
    void Copy(FileSystem& fs, const std::string& name) {
        ASSERT_TRUE(fs.Copy("C:\\" + name, "E:\\" + name).ok()) << name;
    }
    static Names Destinations(const std::vector<GivenUpCopy>& givenUp) {
        Names names;
        for (const GivenUpCopy& copy : givenUp) names.push_back(copy.destination);
        return names;
    }

    TempDrives drives;
    HeldSyncs syncs;
};

// A batch is synced once full, and named at the next due commit, once the
// batch after it is full too; Commit names the rest. An older file is moved
// aside when the new one takes its name, and removed only once a sync has
// put that name on the device.
TEST_F(PendingCopies, BatchesAreNamedInTurnAndAReplacedFileGoesOnlyAfterTheNextSync) {
    auto fs = Backend();
    for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt", "5.txt", "6.txt"})
        drives.File(std::string("C:\\") + name, std::string("new ") + name, kJan2020);
    drives.File("E:\\1.txt", "older 1", kJan2020 - 60);

    Copy(*fs, "1.txt");
    EXPECT_TRUE(fs->CommitDue({}).empty());
    Copy(*fs, "2.txt");
    EXPECT_TRUE(fs->CommitDue({}).empty());  // full: sent to the device, not named
    EXPECT_EQ(drives.Read("E:\\1.txt"), "older 1");
    EXPECT_FALSE(drives.Exists("E:\\2.txt"));
    Copy(*fs, "3.txt");
    Copy(*fs, "4.txt");
    EXPECT_TRUE(fs->CommitDue({}).empty());  // the first batch named, the older 1 aside
    EXPECT_EQ(drives.Read("E:\\1.txt"), "new 1.txt");
    EXPECT_EQ(drives.Read("E:\\.1.txt.pilkor-old"), "older 1");
    EXPECT_FALSE(drives.Exists("E:\\3.txt"));
    Copy(*fs, "5.txt");
    Copy(*fs, "6.txt");
    EXPECT_TRUE(fs->CommitDue({}).empty());  // its name synced since: the older 1 goes
    EXPECT_FALSE(drives.Exists("E:\\.1.txt.pilkor-old"));
    EXPECT_TRUE(drives.Exists("E:\\4.txt"));

    EXPECT_TRUE(fs->Commit({}).empty());
    EXPECT_EQ(drives.Tree("E:\\"), (Names{"1.txt", "2.txt", "3.txt", "4.txt", "5.txt", "6.txt"}));
    for (const char* name : {"1.txt", "6.txt"})
        EXPECT_EQ(drives.Read(std::string("E:\\") + name), std::string("new ") + name);
}

// One naming refused (a folder now stands at the name) and one whose folder
// was removed meanwhile: those two copies are given up, each for itself, and
// the others of the batch take their names.
TEST_F(PendingCopies, AFailedNamingGivesUpThatCopyAlone) {
    auto fs = Backend({8, std::uint64_t{1} << 30});
    for (const char* name : {"a.txt", "b.txt", "sub\\c.txt", "d.txt"})
        drives.File(std::string("C:\\") + name, name, kJan2020);
    drives.File("E:\\b.txt", "older b", kJan2020 - 60);
    drives.Folder("E:\\sub");
    for (const char* name : {"a.txt", "b.txt", "sub\\c.txt", "d.txt"}) Copy(*fs, name);
    drives.Remove("E:\\b.txt");
    drives.Folder("E:\\b.txt");
    drives.Remove("E:\\sub");

    const std::vector<GivenUpCopy> givenUp = fs->Commit({});
    EXPECT_EQ(Destinations(givenUp), (Names{"E:\\b.txt", "E:\\sub\\c.txt"}));
    for (const GivenUpCopy& copy : givenUp) EXPECT_EQ(copy.failure.kind, FailureKind::FileRefused);
    EXPECT_EQ(givenUp.back().source, "C:\\sub\\c.txt");
    EXPECT_EQ(drives.Tree("E:\\"), (Names{"a.txt", "b.txt\\", "d.txt"}));
    EXPECT_TRUE(fs->Commit({}).empty());  // told once
}

// The sync of one batch fails: that batch's copies are given up as the
// device's failure, and the batch after it, synced by a sync that works,
// takes its names.
TEST_F(PendingCopies, AFailedSyncGivesUpTheBatchWhoseDataItHeldOnly) {
    auto fs = Backend();
    for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt"}) drives.File(std::string("C:\\") + name, name);
    syncs.FailNext(EIO);
    Copy(*fs, "1.txt");
    Copy(*fs, "2.txt");
    EXPECT_TRUE(fs->CommitDue({}).empty());
    Copy(*fs, "3.txt");
    Copy(*fs, "4.txt");
    const std::vector<GivenUpCopy> givenUp = fs->CommitDue({});
    EXPECT_EQ(Destinations(givenUp), (Names{"E:\\1.txt", "E:\\2.txt"}));
    for (const GivenUpCopy& copy : givenUp) {
        EXPECT_NE(copy.failure.kind, FailureKind::FileRefused);
        EXPECT_EQ(copy.failure.description, "Erreur d'entrée/sortie sur le périphérique");
    }
    EXPECT_TRUE(fs->Commit({}).empty());
    EXPECT_EQ(drives.Tree("E:\\"), (Names{"3.txt", "4.txt"}));
}

// The sync that carries the names given last fails (the stick pulled out
// at the end): those names may not be on the device, so their copies are
// given up as the device's failure rather than left counted as copied.
TEST_F(PendingCopies, AFailedSyncOfTheNamesGivesUpTheCopiesItCarried) {
    auto fs = Backend({8, std::uint64_t{1} << 30});
    for (const char* name : {"1.txt", "2.txt"}) drives.File(std::string("C:\\") + name, name);
    drives.File("E:\\2.txt", "older 2", kJan2020 - 60);
    syncs.FailNext(0);  // the data's sync works
    syncs.FailNext(EIO);
    Copy(*fs, "1.txt");
    Copy(*fs, "2.txt");
    const std::vector<GivenUpCopy> givenUp = fs->Commit({});
    EXPECT_EQ(Destinations(givenUp), (Names{"E:\\1.txt", "E:\\2.txt"}));
    for (const GivenUpCopy& copy : givenUp) EXPECT_NE(copy.failure.kind, FailureKind::FileRefused);
    // The older file stays aside for the next run's sweep.
    EXPECT_EQ(drives.Read("E:\\.2.txt.pilkor-old"), "older 2");
    EXPECT_TRUE(fs->Commit({}).empty());  // told once
}

// While a commit waits for the device, the window's events run: a commit, a
// status read, a listing or an abandon asked for meanwhile leaves the
// pending copies alone, and the commit that waits names them all.
TEST_F(PendingCopies, WhatIsAskedWhileACommitWaitsLeavesThePendingCopiesAlone) {
    auto fs = Backend();
    drives.File("C:\\a.txt", "new a");
    drives.File("C:\\b.txt", "new b");
    drives.File("E:\\a.txt", "older a");
    Copy(*fs, "a.txt");
    Copy(*fs, "b.txt");
    syncs.Hold();
    int nested = 0;
    const std::vector<GivenUpCopy> givenUp = fs->Commit([&] {
        if (!syncs.Waiting() || nested++ > 0) return;
        EXPECT_TRUE(fs->Commit({}).empty());
        EXPECT_TRUE(fs->CommitDue({}).empty());
        auto status = fs->Stat("E:\\b.txt");  // as it stands: not named yet
        EXPECT_FALSE(status.ok());
        EXPECT_TRUE(fs->ListFiles("E:\\", "*.*").ok());
        fs->AbandonUnfinished();
        syncs.Let();
    });
    EXPECT_EQ(nested, 1);
    EXPECT_TRUE(givenUp.empty());
    EXPECT_EQ(drives.Tree("E:\\"), (Names{"a.txt", "b.txt"}));
    EXPECT_EQ(drives.Read("E:\\a.txt"), "new a");
    EXPECT_EQ(drives.Read("E:\\b.txt"), "new b");
}

// The sweep of what an interrupted run left in a folder: its temporary files
// go; an older file it left aside takes its name back where that name is
// free, and goes where a newer file took it.
TEST_F(PendingCopies, TheSweepPutsBackAnOlderFileWhoseNameIsFree) {
    auto fs = Backend();
    drives.File("C:\\x.txt", "x");
    drives.File("E:\\dst\\.a.txt.pilkor-old", "older a");
    drives.File("E:\\dst\\.b.txt.pilkor-old", "older b");
    drives.File("E:\\dst\\b.txt", "newer b");
    drives.File("E:\\dst\\.c.txt.pilkor-tmp", "half a copy");
    ASSERT_TRUE(fs->Copy("C:\\x.txt", "E:\\dst\\x.txt").ok());
    EXPECT_TRUE(fs->Commit({}).empty());
    EXPECT_EQ(drives.Tree("E:\\dst"), (Names{"a.txt", "b.txt", "x.txt"}));
    EXPECT_EQ(drives.Read("E:\\dst\\a.txt"), "older a");
    EXPECT_EQ(drives.Read("E:\\dst\\b.txt"), "newer b");
}

// The flush that ends a run, after a commit whose sync put everything on the
// device, makes no sync of its own (a stick takes one as long as a batch's);
// one after a write since does, and so does one after a write made while the
// commit waited for the device (from the window's events).
TEST_F(PendingCopies, AFlushSyncsOnlyWhatTheLastCommitsSyncDidNotCover) {
    auto fs = Backend();
    for (const char* name : {"1.txt", "2.txt"}) drives.File(std::string("C:\\") + name, name);
    drives.File("E:\\mark.txt", "a run's mark");
    Copy(*fs, "1.txt");
    EXPECT_TRUE(fs->Commit({}).empty());
    int syncsSoFar = syncs.Started();
    ASSERT_TRUE(fs->Flush("E:\\", {}).ok());
    EXPECT_EQ(syncs.Started(), syncsSoFar);
    ASSERT_TRUE(fs->Delete("E:\\mark.txt").ok());
    ASSERT_TRUE(fs->Flush("E:\\", {}).ok());
    EXPECT_EQ(syncs.Started(), ++syncsSoFar);
    ASSERT_TRUE(fs->Flush("E:\\", {}).ok());
    EXPECT_EQ(syncs.Started(), syncsSoFar);

    Copy(*fs, "2.txt");
    syncs.Hold();
    bool made = false;
    EXPECT_TRUE(fs->Commit([&] {
                      if (made) return;
                      made = fs->CreateFolder("E:\\made").ok();
                      syncs.Let();
                  }).empty());
    ASSERT_TRUE(made);
    syncsSoFar = syncs.Started();
    ASSERT_TRUE(fs->Flush("E:\\", {}).ok());
    EXPECT_EQ(syncs.Started(), syncsSoFar + 1);
    EXPECT_EQ(drives.Tree("E:\\"), (Names{"1.txt", "2.txt", "made\\"}));
}

// Closes are made where they are asked for while they are quick, each telling
// its own result. Once one waits (the clock moves 20 ms during the close of
// 2), the next ones go aside, several at once: the close double keeps each of
// 3, 4 and 5 until all three have come (a bounded wait, so that closes made
// one at a time fail the test rather than hang it), and each tells its own
// result in its place.
TEST(Closers, CloseAtOnceUntilOneWaitsThenSeveralTogetherEachTellingItsOwn) {
    std::mutex mutex;
    std::condition_variable changed;
    int arrived = 0, inside = 0, mostAtOnce = 0;
    std::vector<std::thread::id> madeOn(6);
    auto clock = std::chrono::steady_clock::now();
    posix::Closers closers(
        [&](int fd) {
            std::unique_lock lock(mutex);
            madeOn[static_cast<std::size_t>(fd)] = std::this_thread::get_id();
            if (fd == 2) clock += std::chrono::milliseconds(20);
            if (fd < 3) return -fd;
            ++arrived;
            mostAtOnce = std::max(mostAtOnce, ++inside);
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(10), [&] { return arrived >= 3; });
            --inside;
            return -fd;
        },
        [&] {
            std::lock_guard lock(mutex);
            return clock;
        });

    std::vector<posix::Closers::Pending> pending;
    for (int fd = 1; fd <= 5; ++fd) pending.push_back(closers.Close(fd));
    for (int fd = 1; fd <= 5; ++fd) EXPECT_EQ(pending[static_cast<std::size_t>(fd - 1)].Wait(), -fd);
    EXPECT_EQ(madeOn[1], std::this_thread::get_id());
    EXPECT_EQ(madeOn[2], std::this_thread::get_id());
    for (int fd = 3; fd <= 5; ++fd) EXPECT_NE(madeOn[static_cast<std::size_t>(fd)], std::this_thread::get_id());
    EXPECT_EQ(mostAtOnce, 3);
}

// One copy pending at /nowhere/Photos/a.jpg, under its temporary name.
class OnePending : public ::testing::Test {
protected:
    OnePending() {
        written.temporary = "/nowhere/Photos/.a.jpg.pilkor-tmp";
        names.Add(written, posix::PathKey("/nowhere/Photos/a.jpg"), 1, "C:\\Photos\\a.jpg", "E:\\Photos\\a.jpg");
    }

    posix::BackgroundWork work{posix::BackgroundWork::AtEnd::Wait};
    posix::NameBatches names{work};
    posix::WrittenFile written;
};

TEST_F(OnePending, HoldsItsHiddenFilesUnderEverySpellingOfTheirFolder) {
    EXPECT_TRUE(names.HoldsHidden("/nowhere/photos/.a.jpg.pilkor-tmp"));
    EXPECT_TRUE(names.HoldsHidden("/nowhere/PHOTOS/.A.JPG.pilkor-tmp"));
    EXPECT_FALSE(names.HoldsHidden("/nowhere/photos/.b.jpg.pilkor-tmp"));
}

// A copy pending is held under every spelling of its place and of its
// folder, and nowhere else.
TEST_F(OnePending, IsHeldUnderEverySpellingOfItsPlaceAndFolder) {
    for (const char* place : {"/nowhere/Photos/a.jpg", "/NOWHERE/photos//A.JPG", "/nowhere/Photos/a.jpg/"})
        EXPECT_TRUE(names.Holds(posix::PathKey(place))) << place;
    for (const char* folder : {"/nowhere/Photos", "/nowhere//PHOTOS/"})
        EXPECT_TRUE(names.HoldsIn(posix::PathKey(folder))) << folder;
    EXPECT_FALSE(names.Holds(posix::PathKey("/nowhere/Photos/b.jpg")));
    EXPECT_FALSE(names.Holds(posix::PathKey("/nowhere/Photos")));
    EXPECT_FALSE(names.HoldsIn(posix::PathKey("/nowhere")));
    EXPECT_FALSE(names.HoldsIn(posix::PathKey("/nowhere/Photos/a.jpg")));
    // A place at the top of the host has "/" for its folder.
    names.Add(written, posix::PathKey("/top.jpg"), 1, "C:\\top.jpg", "E:\\top.jpg");
    EXPECT_TRUE(names.HoldsIn(posix::PathKey("/")));
    names.Abandon();
    EXPECT_FALSE(names.Holds(posix::PathKey("/nowhere/Photos/a.jpg")));
}

}  // namespace
}  // namespace pilkor
