// The room check before the copy pass's first copy or question: the figure (files in
// whole allocation units, less what they replace), its text, and runs whose
// disk tells too little room (the fault double's free space and cluster),
// with each existing-file choice and the recent-files filter.

#include <gtest/gtest.h>

#include "engine/FitCheck.h"
#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = 1024 * kKiB;
constexpr std::uint64_t kGiB = 1024 * kMiB;

// The room at the run's peak: a copy stands beside the file it replaces
// until its name is given, a batch after its own batch is full.
TEST(FitCheck, CountsWholeAllocationUnitsAtThePeak) {
    const NamingBatch ofTwo{2, UINT64_MAX};
    const NamingBatch ofTwoUnits{100, 8192};
    const std::vector<PlannedWrite> sixReplacements(6, {4096, 4096});
    const struct {
        const char* what;
        std::vector<PlannedWrite> writes;
        std::uint64_t unit;
        NamingBatch batch;
        std::uint64_t needed;
    } cases[] = {
        {"nothing", {}, 4096, {}, 0},
        {"one byte takes a whole unit", {{1, {}}}, 4096, {}, 4096},
        {"a size on a unit's edge", {{8192, {}}, {8193, {}}}, 4096, {}, 8192 + 12288},
        {"tiny files on large clusters", std::vector<PlannedWrite>(100, {10, {}}), 128 * kKiB, {}, 100 * 128 * kKiB},
        {"the same tiny files counted by bytes", std::vector<PlannedWrite>(100, {10, {}}), 1, {}, 1000},
        {"an unknown unit counts bytes", {{10, {}}}, 0, {}, 10},
        {"a replaced file stands until the copy takes its name", {{10'000, 9'000}, {1, {}}}, 4096, {}, 16384},
        {"a copy that shrinks still stands whole beside the older", {{100, 100'000}}, 4096, {}, 4096},
        {"a grown file", {{3 * kMiB, kMiB}}, 32 * kKiB, {}, 3 * kMiB},
        {"two batches wait, then each frees what its files replaced", sixReplacements, 4096, ofTwo, 4 * 4096},
        {"a batch is full by its bytes too", sixReplacements, 4096, ofTwoUnits, 4 * 4096},
        {"a file written once its older batch is named fits in the room freed",
         {{4096, 4096}, {4096, 4096}, {4096, 4096}, {4096, 4096}, {8192, {}}},
         4096,
         ofTwo,
         4 * 4096},
        {"files that shrink need no more than their first batches", std::vector<PlannedWrite>(50, {10, 100'000}), 4096,
         ofTwo, 4 * 4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RoomNeeded(c.writes, c.unit, c.batch), c.needed);
    }
}

TEST(FitCheck, TellsSizesInFrenchUnits) {
    const struct {
        std::uint64_t bytes;
        Rounding rounding;
        const char* text;
    } cases[] = {
        {0, Rounding::Nearest, "0 Ko"},
        {300, Rounding::Nearest, "0 Ko"},
        {300, Rounding::Up, "1 Ko"},
        {12 * kKiB, Rounding::Nearest, "12 Ko"},
        {kMiB + kMiB / 4, Rounding::Nearest, "1,3 Mo"},
        {kMiB + kMiB / 4, Rounding::Down, "1,2 Mo"},
        {800 * kMiB, Rounding::Nearest, "800 Mo"},
        {800 * kMiB + 1, Rounding::Up, "801 Mo"},
        {kGiB, Rounding::Nearest, "1 Go"},
        {kGiB + kGiB / 5, Rounding::Nearest, "1,2 Go"},
        {25 * kGiB + kGiB / 2, Rounding::Nearest, "25,5 Go"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(SizeText(c.bytes, c.rounding), c.text);
    }
    // The design's own example, and a need that rounds as the free room does.
    EXPECT_EQ(NoRoomBox(kGiB + kGiB / 5, 800 * kMiB, "E:\\Sauvegarde").text,
              "Cette mise à jour a besoin d'environ 1,2 Go sur le disque E:, qui n'a que 800 Mo de libre.\n"
              "Elle risque de s'arrêter en cours de route, disque plein.\n\nContinuer quand même ?");
    EXPECT_EQ(NoRoomBox(800 * kMiB + 2, 800 * kMiB + 1, "e:\\").text,
              "Cette mise à jour a besoin d'environ 801 Mo sur le disque E:, qui n'a que 800 Mo de libre.\n"
              "Elle risque de s'arrêter en cours de route, disque plein.\n\nContinuer quand même ?");
}

MessageBoxRequest NoRoom(const std::string& needed, const std::string& freeRoom) {
    return {"Cette mise à jour a besoin d'environ " + needed + " sur le disque E:, qui n'a que " + freeRoom +
                " de libre.\nElle risque de s'arrêter en cours de route, disque plein.\n\nContinuer quand même ?",
            Buttons::YesNo, Icon::Question, 2, "Place insuffisante"};
}

enum class Dest { Absent, Older, Newer };

// C:\src holds three files of 3000 bytes; E:\dst holds them or not. The disk
// counts in 4 KiB, so the three take 12 Ko at most.
TEST(FitCheck, AsksBeforeTheFirstCopyOnlyWhenTheRunWillNotFit) {
    const struct {
        const char* what;
        int choice;
        Dest dest;
        std::uint64_t freeRoom;
        const char* needed;  // the box's figure, or none
    } cases[] = {
        {"fits", 0, Dest::Absent, 12 * kKiB, nullptr},
        {"does not fit", 0, Dest::Absent, 8 * kKiB, "12 Ko"},
        // Each copy stands whole beside the file it replaces until it takes
        // its name: three newer files over three older ones on a disk with
        // little room are told before the first copy, not found full midway.
        {"the replaced files stand until the copies are named", 0, Dest::Older, 8 * kKiB, "12 Ko"},
        {"room for the copies beside the replaced files", 0, Dest::Older, 12 * kKiB, nullptr},
        {"the question counts as replacing", 2, Dest::Older, 8 * kKiB, "12 Ko"},
        {"recent files replace the older ones", 1, Dest::Older, 8 * kKiB, "12 Ko"},
        {"recent files: nothing newer to copy", 1, Dest::Newer, 0, nullptr},
        {"nothing is replaced", 3, Dest::Newer, 0, nullptr},
        {"new names keep the old files", 4, Dest::Older, 8 * kKiB, "12 Ko"},
        {"new names on an empty disk", 4, Dest::Absent, 8 * kKiB, "12 Ko"},
        {"the question when nothing stands there", 2, Dest::Absent, 8 * kKiB, "12 Ko"},
    };
    for (const auto& c : cases) {
        for (const Answer answer : {Answer::Yes, Answer::No}) {
            if (!c.needed && answer == Answer::No) continue;
            SCOPED_TRACE(std::string(c.what) + (answer == Answer::Yes ? ", Oui" : ", Non"));
            EngineRig rig;
            rig.fs.allocationUnit = 4096;
            rig.fs.freeSpace = c.freeRoom;
            rig.QueFaireSelected = c.choice;
            for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
                rig.drives.File(std::string("C:\\src\\") + name, std::string(3000, 's'), kT0);
                if (c.dest != Dest::Absent)
                    rig.drives.File(std::string("E:\\dst\\") + name, std::string(2900, 'd'),
                                    c.dest == Dest::Older ? kT0 - 100 : kT0 + 100);
            }
            rig.drives.Folder("E:\\dst");
            const Strings before = rig.drives.Tree("E:\\dst");
            if (c.needed) rig.dialogs.ExpectBox(NoRoom(c.needed, "8 Ko"), answer);
            for (int i = 0; i < 3 && c.choice == 2 && c.dest != Dest::Absent && answer == Answer::Yes; ++i) {
                const std::string name = std::string(1, static_cast<char>('a' + i)) + ".txt";
                rig.dialogs.ExpectBox({"Voulez vous remplacer E:\\dst\\" + name + " ? déja existant.",
                                       Buttons::YesNoCancel, Icon::Question, 1, "Fichier existant"},
                                      Answer::No);
            }
            rig.Run("C:\\src", "E:\\dst");
            EXPECT_EQ(rig.dialogs.Pending(), 0u);
            if (answer == Answer::No) {
                EXPECT_EQ(rig.drives.Tree("E:\\dst"), before);
                EXPECT_EQ(rig.Copied(), Strings{});
                EXPECT_EQ(rig.Label1.caption, "Mise à jour arrêtée.");
            } else {
                EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
            }
        }
    }
}

TEST(FitCheck, CountsWhatTheRecentFilterLetsThrough) {
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered ? "filter on" : "filter off");
        EngineRig rig;
        const FileTime now = static_cast<FileTime>(rig.clock.Now());
        rig.drives.File("C:\\src\\new.txt", std::string(5000, 'n'), now - 6 * 86400);
        rig.drives.File("C:\\src\\old.txt", std::string(5000, 'o'), now - 8 * 86400);
        rig.CheckNBjours.value = filtered ? 1 : 0;
        rig.TextNBJOURS.caption = "7";
        rig.engine.RecomputeDateLim();
        rig.fs.allocationUnit = 4096;
        rig.fs.freeSpace = 8 * kKiB;
        if (!filtered) rig.dialogs.ExpectBox(NoRoom("16 Ko", "8 Ko"), Answer::No);
        rig.Run("C:\\src", "E:\\dst");
        EXPECT_EQ(rig.dialogs.Pending(), 0u);
        EXPECT_EQ(rig.drives.Tree("E:\\dst"), filtered ? Strings{"new.txt"} : Strings{});
    }
}

// Many tiny files on a stick's large clusters take far more than their sizes.
TEST(FitCheck, TinyFilesOnLargeClusters) {
    EngineRig rig;
    for (int i = 0; i < 10; ++i) rig.drives.File("C:\\src\\f" + std::to_string(i) + ".txt", "tiny", kT0);
    rig.fs.allocationUnit = 128 * kKiB;
    rig.fs.freeSpace = kMiB;
    rig.dialogs.ExpectBox(NoRoom("1,3 Mo", "1 Mo"), Answer::No);
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.dialogs.Pending(), 0u);
    EXPECT_EQ(rig.drives.Tree("E:\\dst"), Strings{});
}

// A run that copies reads each source's status once: the room check's
// reading serves the copy pass, the file in hand's too.
// The first copy comes at the first file, or after stretches of files read
// together and left as they are.
TEST(FitCheck, EachSourceIsReadOnceInARunThatCopies) {
    for (int upToDate : {0, 700}) {
        SCOPED_TRACE(upToDate);
        EngineRig rig;
        rig.fs.freeSpace = kGiB;
        for (int i = 0; i < 1500; ++i) {
            const std::string name = "f" + std::to_string(1000 + i) + ".txt";
            rig.drives.File("C:\\src\\" + name, "x", kT0);
            if (i < upToDate) rig.drives.File("E:\\dst\\" + name, "x", kT0);
        }
        rig.QueFaireSelected = 1;
        rig.Run("C:\\src", "E:\\dst");
        ASSERT_EQ(rig.Label3.caption, std::to_string(1500 - upToDate) + " fichiers copiés");
        for (const std::string& source : rig.Found()) EXPECT_EQ(rig.fs.Count(FsOp::Stat, source), 1u) << source;
    }
}

// The stop command, clicked while the sizes are read (the pass's second
// yield: the first is at its first file's start), ends the run there.
TEST(FitCheck, AStopDuringTheCheckCopiesNothing) {
    EngineRig rig;
    rig.drives.File("C:\\src\\a.txt", "a", kT0);
    rig.fs.freeSpace = 0;
    int passYields = 0;
    rig.dialogs.onDoEvents = [&](int) {
        if (rig.lstFoundFiles.ListCount() > 0 && ++passYields == 2) rig.engine.cmdExit_Click();
    };
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.drives.Tree("E:\\dst"), Strings{});
    EXPECT_EQ(rig.Label1.caption, "Mise à jour arrêtée.");
}

}  // namespace
}  // namespace pilkor::testing
