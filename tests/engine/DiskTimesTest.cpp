// Times on a disk that keeps wall times (FAT), read in Paris's zone: what
// "Remplacer si plus récent" decides across both changes of hour and between
// hosts, the time a copy is given there, and the copy pass and the room
// check deciding alike.

#include <optional>

#include <gtest/gtest.h>

#include "engine/CopyChoices.h"
#include "engine/DiskTimes.h"
#include "tests/engine/EngineRig.h"
#include "tests/support/InParis.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

// Dates of 2026 in Paris: winter one hour east, summer two; the spring
// change on 29 March, the autumn one on 25 October, at 01:00 universal time.
constexpr FileTime kWinter = Utc(2026, 1, 15, 17, 0);
constexpr FileTime kSummer = Utc(2026, 7, 15, 16, 0);
constexpr FileTime kBeforeSpring = Utc(2026, 3, 29, 0, 50);  // 01:50 in Paris
constexpr FileTime kAfterSpring = Utc(2026, 3, 29, 1, 10);   // 03:10 in Paris
// 02:30 in Paris happens twice on 25 October: first in summer time, then
// in winter time an hour later.
constexpr FileTime kFirstTwoThirty = Utc(2026, 10, 25, 0, 30);
constexpr FileTime kSecondTwoThirty = Utc(2026, 10, 25, 1, 30);
constexpr FileTime kHour = 3'600;

// The offset a Windows host reads FAT with: the one in force now.
constexpr std::int64_t kWinterNow = 3'600;
constexpr std::int64_t kSummerNow = 7'200;

const ParisClock kParis;

DiskTimes Fat(std::int64_t hostOffset) { return DiskTimes{true, hostOffset, &kParis}; }

// The wall time a copy of a file modified at `source` holds on the stick:
// written by this program, or by a host that writes with its offset of the
// moment (Windows, or this program before it knew of zones).
FileTime WrittenHere(FileTime source) { return source + ParisOffsetAt(source); }
FileTime WrittenWithOffset(FileTime source, std::int64_t offsetThen) { return source + offsetThen; }

TEST(DiskTimes, ReplaceIfNewerAcrossChangesOfHourAndHosts) {
    const struct {
        const char* what;
        FileTime source;  // the source's time now
        FileTime wall;    // what the stick holds
        std::int64_t hostOffset;
        bool newer;
    } cases[] = {
        // Written by this program: the same in every season.
        {"summer file written here, read in winter", kSummer, WrittenHere(kSummer), kWinterNow, false},
        {"summer file written here, read in summer", kSummer, WrittenHere(kSummer), kSummerNow, false},
        {"winter file written here, read in summer", kWinter, WrittenHere(kWinter), kSummerNow, false},
        {"either side of the spring change", kBeforeSpring, WrittenHere(kBeforeSpring), kSummerNow, false},
        {"after the spring change", kAfterSpring, WrittenHere(kAfterSpring), kWinterNow, false},
        {"changed across the spring change", kAfterSpring, WrittenHere(kBeforeSpring), kSummerNow, true},
        {"changed 20 minutes after, read in winter", kSummer + 1'200, WrittenHere(kSummer), kWinterNow, true},
        {"changed 20 minutes after, read in summer", kSummer + 1'200, WrittenHere(kSummer), kSummerNow, true},
        {"an older source", kSummer - 1'200, WrittenHere(kSummer), kSummerNow, false},
        {"FAT's 2 seconds", kSummer + 1, WrittenHere(kSummer), kWinterNow, false},
        {"2 seconds newer", kSummer + 2, WrittenHere(kSummer), kWinterNow, true},
        // The hour that happens twice: each 02:30 is its own, a change
        // between them is copied.
        {"first 02:30, unchanged", kFirstTwoThirty, WrittenHere(kFirstTwoThirty), kWinterNow, false},
        {"second 02:30, unchanged", kSecondTwoThirty, WrittenHere(kSecondTwoThirty), kWinterNow, false},
        {"changed at the second 02:10", kSecondTwoThirty - 1'200, WrittenHere(kFirstTwoThirty), kWinterNow, true},
        // Written by Windows with its offset of the moment: the season it
        // was backed up in is the season it changed in, or not.
        {"backed up in its own season, read in the other", kWinter, WrittenWithOffset(kWinter, kWinterNow), kSummerNow,
         false},
        {"summer file backed up in winter, read in winter", kSummer, WrittenWithOffset(kSummer, kWinterNow), kWinterNow,
         false},
        {"summer file backed up in winter, read in summer: copied once", kSummer,
         WrittenWithOffset(kSummer, kWinterNow), kSummerNow, true},
        // The autumn fault: saved at 18:20 after an 18:00 backup of a file
        // saved at 17:55, summer time, run in winter.
        {"changed within the hour after a summer backup", kSummer + 1'500, WrittenWithOffset(kSummer, kSummerNow),
         kWinterNow, true},
        // A Linux that keeps no zone wrote universal time.
        {"written in universal time, unchanged", kSummer, WrittenWithOffset(kSummer, 0), 0, false},
        {"written in universal time, changed within the hour", kSummer + 1'200, WrittenWithOffset(kSummer, 0), 0, true},
        {"written in universal time, read by Windows, changed", kSummer + 1'200, WrittenWithOffset(kSummer, 0),
         kSummerNow, true},
        {"written in universal time in the hour spring skips", Utc(2026, 3, 29, 2, 30),
         WrittenWithOffset(Utc(2026, 3, 29, 2, 30), 0), kSummerNow, false},
    };
    for (const auto& c : cases) {
        const DiskTimes times = Fat(c.hostOffset);
        EXPECT_EQ(SourceIsNewer(c.source, c.wall - c.hostOffset, times), c.newer) << c.what;
    }
}

TEST(DiskTimes, OtherDisksCompareUniversalTimes) {
    const DiskTimes universal{false, 0, &kParis};
    EXPECT_FALSE(SourceIsNewer(kSummer, kSummer, universal));
    EXPECT_FALSE(SourceIsNewer(kSummer + 1, kSummer, universal));
    EXPECT_TRUE(SourceIsNewer(kSummer + 2, kSummer, universal));
    EXPECT_FALSE(SourceIsNewer(kSummer, kSummer + kHour, universal));
    EXPECT_EQ(TimeToWrite(kSummer, universal), kSummer);
}

TEST(DiskTimes, ACopyReadsBackItsSourcesWallTimeInEverySeason) {
    for (const FileTime source : {kWinter, kSummer, kBeforeSpring, kAfterSpring, kFirstTwoThirty, kSecondTwoThirty}) {
        for (const std::int64_t writtenWith : {kWinterNow, kSummerNow, std::int64_t{0}}) {
            const FileTime wall = TimeToWrite(source, Fat(writtenWith)) + writtenWith;
            EXPECT_EQ(wall, source + ParisOffsetAt(source)) << source << " " << writtenWith;
            for (const std::int64_t readWith : {kWinterNow, kSummerNow, std::int64_t{0}})
                EXPECT_FALSE(SourceIsNewer(source, wall - readWith, Fat(readWith))) << source << " " << readWith;
        }
    }
}

// A FAT stick through the fault double, read by Windows in summer: the
// reported times are the wall times less two hours.
const std::string kSrc = "C:\\src\\a.txt";
const std::string kDst = "E:\\dst\\a.txt";

VolumeRules FatReadWith(std::int64_t hostOffset) {
    VolumeRules fat;
    fat.ignoresCase = true;
    fat.windowsNames = true;
    fat.wallClockTimes = true;
    fat.wallClockOffset = hostOffset;
    return fat;
}

void OnSummerFat(EngineRig& rig) { rig.fs.volumeRules = FatReadWith(kSummerNow); }

enum class Outcome { Copied, Left, Renamed };

TEST(DiskTimes, TheCopyPassComparesAndWritesWallTimes) {
    // A winter file backed up in winter, unchanged: Windows now reads its
    // copy one hour older. A summer file backed up at once, saved again 20
    // minutes later: its copy, written with the winter offset, reads newer.
    const struct {
        const char* what;
        FileTime source;
        FileTime reported;
    } stands[] = {
        {"unchanged", kWinter, WrittenWithOffset(kWinter, kWinterNow) - kSummerNow},
        {"changed", kSummer + 1'200, WrittenWithOffset(kSummer, kSummerNow) - kSummerNow},
    };
    const struct {
        int choice;
        Outcome unchanged;
        Outcome changed;
    } choices[] = {
        {kReplace, Outcome::Copied, Outcome::Copied},  {kReplaceIfNewer, Outcome::Left, Outcome::Copied},
        {kAsk, Outcome::Copied, Outcome::Copied},      {kLeave, Outcome::Left, Outcome::Left},
        {kRename, Outcome::Renamed, Outcome::Renamed},
    };
    for (const auto& choice : choices) {
        for (const auto& stand : stands) {
            SCOPED_TRACE(std::string(stand.what) + ", choice " + std::to_string(choice.choice));
            EngineRig rig;
            OnSummerFat(rig);
            rig.drives.File(kSrc, "source", stand.source);
            rig.drives.File(kDst, "copy", stand.reported);
            if (choice.choice == kAsk)
                rig.dialogs.ExpectBox({"Voulez vous remplacer " + kDst + " ? déja existant.", Buttons::YesNoCancel,
                                       Icon::Question, 1, "Fichier existant"},
                                      Answer::Yes);
            rig.QueFaireSelected = choice.choice;
            rig.Run("C:\\src", "E:\\dst");

            const Outcome expected = &stand == &stands[0] ? choice.unchanged : choice.changed;
            // The copy holds the source's wall time at its date, as Windows
            // reads it in summer.
            const FileTime written = stand.source + ParisOffsetAt(stand.source) - kSummerNow;
            switch (expected) {
                case Outcome::Copied:
                    EXPECT_EQ(rig.drives.Read(kDst), "source");
                    EXPECT_EQ(rig.drives.TimeOf(kDst), written);
                    EXPECT_EQ(rig.Copied(), Strings{kDst});
                    break;
                case Outcome::Left:
                    EXPECT_EQ(rig.drives.Read(kDst), "copy");
                    EXPECT_EQ(rig.Copied(), Strings{});
                    break;
                case Outcome::Renamed:
                    EXPECT_EQ(rig.drives.Read(kDst), "copy");
                    EXPECT_EQ(rig.drives.TimeOf("E:\\dst\\a(1).txt"), written);
                    EXPECT_EQ(rig.Copied(), Strings{"E:\\dst\\a(1).txt"});
                    break;
            }
            EXPECT_EQ(rig.Label1.caption, kUpdateDone);
            EXPECT_EQ(rig.dialogs.Pending(), 0u);
        }
    }
}

TEST(DiskTimes, TheRoomCheckCountsWhatTheCopyPassWillReplace) {
    // No room at all: a replacement, which stands whole beside the file it
    // replaces until it takes its name, does not fit; a file left as
    // unchanged takes nothing.
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        EngineRig rig;
        OnSummerFat(rig);
        rig.fs.allocationUnit = 4096;
        rig.fs.freeSpace = 0;
        rig.QueFaireSelected = kReplaceIfNewer;
        const FileTime source = changed ? kSummer + 1'200 : kWinter;
        const FileTime copy = changed ? kSummer : kWinter;
        rig.drives.File(kSrc, std::string(5000, 's'), source);
        rig.drives.File(kDst, "copy", copy + ParisOffsetAt(copy) - kSummerNow);
        if (changed) rig.dialogs.ExpectBox(NoRoomBox(8192, 0, "E:\\dst"), Answer::No);
        rig.Run("C:\\src", "E:\\dst");
        EXPECT_EQ(rig.dialogs.Pending(), 0u);
        EXPECT_EQ(rig.drives.Read(kDst), "copy");
        EXPECT_EQ(rig.Label1.caption, changed ? "Mise à jour arrêtée." : kUpdateDone);
    }
}

// The same with the host's own zone, set to Paris's: a whole run onto a FAT
// stick that the host reads with the offset in force now copies the changed
// file alone, whatever the season of the run.
TEST(DiskTimes, AWholeRunInTheHostsZone) {
    if (!StartedInParis()) GTEST_SKIP() << "started outside Paris's zone";
    const InParis paris;
    ZonedEngineRig<SystemClock> rig;
    const VolumeRules fat = FatReadWith(rig.clock.UtcOffsetAt(rig.clock.Now()));
    rig.fs.volumeRules = fat;
    // Backed up in their own season by a host that wrote with its offset
    // of the moment.
    const auto reported = [&](FileTime backedUp) { return backedUp + ParisOffsetAt(backedUp) - fat.wallClockOffset; };
    rig.drives.File("C:\\src\\hiver.txt", "hiver", kWinter);
    rig.drives.File("E:\\dst\\hiver.txt", "copie", reported(kWinter));
    rig.drives.File("C:\\src\\ete.txt", "été", kSummer);
    rig.drives.File("E:\\dst\\ete.txt", "copie", reported(kSummer));
    rig.drives.File("C:\\src\\change.txt", "changé", kSummer + 1'200);
    rig.drives.File("E:\\dst\\change.txt", "copie", reported(kSummer));
    rig.QueFaireSelected = kReplaceIfNewer;
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.Copied(), Strings{"E:\\dst\\change.txt"});
    EXPECT_EQ(rig.drives.TimeOf("E:\\dst\\change.txt"), reported(kSummer + 1'200));
    EXPECT_EQ(rig.Label1.caption, kUpdateDone);
    // Again, as the opening of the pair leaves the list.
    rig.List1.Clear();
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.Copied(), Strings{});
}

}  // namespace
}  // namespace pilkor::testing
