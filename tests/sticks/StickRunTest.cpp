// Whole updates onto the stick: a tree copied and copied again, file times
// as the stick keeps them, a file too large for it, the stick's drive absent.

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/WindowsNames.h"
#include "tests/sticks/StickRig.h"

namespace pilkor::testing {
namespace {

constexpr std::int64_t kSourceTime = 1'600'000'000;

struct TimedFile {
    std::string path;  // from the source folder
    std::int64_t seconds;
    std::int64_t nanoseconds;
};

// Odd seconds and fractions that FAT cannot keep, an even second it can, a
// date before 2000 that every stick's format holds.
const std::vector<TimedFile> kTimedFiles = {
    {"pair.txt", kSourceTime, 0},
    {"impair.txt", kSourceTime + 1, 0},
    {"fraction.txt", kSourceTime + 3, 700'000'000},
    {"presque la seconde.txt", kSourceTime + 5, 999'999'999},
    {"sous dossier/été 1990.txt", 631'152'001, 500'000'000},
    {"sous dossier/à la fin.txt", kSourceTime + 7, 1},
};

TEST_F(StickTest, TheStickReportsItsOwnRules) {
    StickRun run;
    const stdfs::path stickFolder = OnStick("rules");
    const auto rules = run.fs().VolumeRulesAt(run.Windows(stickFolder));
    ASSERT_TRUE(rules.ok());
    std::cout << stick().fileSystem << " rules: ignoresCase=" << rules->ignoresCase
              << " windowsNames=" << rules->windowsNames << " largestFile=" << rules->largestFile << '\n';
    if (stick().fileSystem == "NTFS") return;  // the mount's options decide: told above
    EXPECT_TRUE(rules->ignoresCase);
    EXPECT_TRUE(rules->windowsNames);
    if (stick().fileSystem == "FAT32") {
        EXPECT_EQ(rules->largestFile, kFat32LargestFile);
    }
    // Asking wrote nothing that stays.
    EXPECT_EQ(FilesBelow(stickFolder), std::vector<std::string>{});
    EXPECT_EQ(LeftoversBelow(stickFolder), std::vector<std::string>{});
}

TEST_F(StickTest, ATreeIsCopiedWholeThenLeftAsItIs) {
    const stdfs::path source = Source("plain"), destination = OnStick("plain");
    for (int folder = 0; folder < 4; ++folder)
        for (int file = 0; file < 6; ++file)
            WriteFile(source / ("dossier é " + std::to_string(folder)) / ("fichier à " + std::to_string(file) + ".txt"),
                      std::string(static_cast<std::size_t>(folder * 1000 + file * 97), static_cast<char>('a' + file)),
                      kSourceTime + 2 * folder);
    WriteFile(source / "vide.txt", "", kSourceTime);

    StickRun run;
    run.Update(source, destination);
    EXPECT_EQ(run.Status(), kUpdateDone);
    EXPECT_EQ(run.CopiedFiles().size(), 25u);
    EXPECT_EQ(TreeDifferences(source, destination), std::vector<std::string>{});
    for (const std::string& file : FilesBelow(source))
        EXPECT_EQ(ReadFile(destination / file), ReadFile(source / file)) << file;

    run.Update(source, destination);
    EXPECT_EQ(run.Status(), kUpdateDone);
    EXPECT_EQ(run.CopiedFiles(), std::vector<std::string>{});
    EXPECT_EQ(run.dialogs.shown.size(), 0u);
    EXPECT_EQ(LeftoversBelow(destination), std::vector<std::string>{});
}

// "Remplacer si plus récent" must not take the stick's rounding of a time
// for an older file: the second run copies nothing.
TEST_F(StickTest, TimesAreKeptToTheSticksStepAndASecondRunCopiesNothing) {
    const stdfs::path source = Source("times"), destination = OnStick("times");
    for (const TimedFile& file : kTimedFiles)
        WriteFile(source / file.path, "contenu de " + file.path, file.seconds, file.nanoseconds);

    StickRun run;
    run.Update(source, destination, 1);
    EXPECT_EQ(run.Status(), kUpdateDone);
    EXPECT_EQ(run.CopiedFiles().size(), kTimedFiles.size());
    for (const TimedFile& file : kTimedFiles) {
        const std::int64_t onStick = ModifiedSeconds(destination / file.path);
        EXPECT_LT(std::abs(onStick - file.seconds), stick().TimeStep())
            << file.path << ": the stick says " << onStick << ", the source " << file.seconds;
    }

    run.Update(source, destination, 1);
    EXPECT_EQ(run.Status(), kUpdateDone);
    EXPECT_EQ(run.CopiedFiles(), std::vector<std::string>{}) << "copied again: " << run.Label3.caption;
    EXPECT_EQ(run.dialogs.shown.size(), 0u);
}

TEST_F(StickTest, AFileTooLargeForTheStickIsListedAndNeverWritten) {
    if (stick().fileSystem != "FAT32") GTEST_SKIP() << "only FAT32 holds no file of 4 GiB";
    const stdfs::path source = Source("large"), destination = OnStick("large");
    WriteFile(source / "a avant.txt", "avant", kSourceTime);
    WriteFile(source / "gros.bin", "", kSourceTime);
    stdfs::resize_file(source / "gros.bin", kFat32LargestFile + 1);  // a hole: nothing on the disk
    WriteFile(source / "z après.txt", "après", kSourceTime);

    StickRun run;
    run.Update(source, destination);
    const std::string big = run.Windows(destination) + "\\gros.bin";
    EXPECT_EQ(run.List1.items, (std::vector<std::string>{run.Windows(destination / "a avant.txt"),
                                                         LeftOutLine("Fichier trop volumineux pour ce disque", big),
                                                         run.Windows(destination / "z après.txt")}));
    EXPECT_EQ(run.Status(), ExpectedLeftOutStatus(1));
    EXPECT_EQ(run.dialogs.shown.size(), 0u);
    // Refused before a byte was written: no copy of it was even begun.
    for (const std::string& copied : run.fs().copiedTo) EXPECT_NE(copied, big);
    EXPECT_EQ(FilesBelow(destination), (std::vector<std::string>{"a avant.txt", "z après.txt"}));
    EXPECT_EQ(LeftoversBelow(destination), std::vector<std::string>{});
}

// The stick tells its cluster and its free room; a run that needs more is
// told before anything is written, and "Non" leaves the stick as it was.
TEST_F(StickTest, ARunThatWillNotFitIsToldBeforeAnyCopy) {
    const stdfs::path source = Source("room"), destination = OnStick("room");
    StickRun run;
    const auto rules = run.fs().VolumeRulesAt(run.Windows(destination));
    const auto freeRoom = run.fs().FreeSpaceAt(run.Windows(destination));
    ASSERT_TRUE(rules.ok());
    ASSERT_TRUE(freeRoom.ok());
    std::cout << stick().fileSystem << " room: allocationUnit=" << rules->allocationUnit << " free=" << *freeRoom
              << '\n';
    const std::uint64_t unit = rules->allocationUnit;
    EXPECT_TRUE(unit >= 512 && (unit & (unit - 1)) == 0) << unit;
    EXPECT_LT(*freeRoom, std::uint64_t{64} << 20);

    // Two files larger together than the whole stick; holes, so that the
    // source takes no room on the host either.
    for (const char* name : {"un.bin", "deux.bin"}) {
        WriteFile(source / name, "", kSourceTime);
        stdfs::resize_file(source / name, std::uint64_t{40} << 20);
    }
    run.dialogs.yesNo = Answer::No;
    run.Update(source, destination);
    ASSERT_EQ(run.dialogs.shown.size(), 1u);
    EXPECT_EQ(run.dialogs.shown[0].title, "Place insuffisante");
    EXPECT_TRUE(run.dialogs.shown[0].text.starts_with(
        "Cette mise à jour a besoin d'environ 80 Mo sur le disque E:, qui n'a que "))
        << run.dialogs.shown[0].text;
    EXPECT_EQ(run.fs().copies, 0);
    EXPECT_EQ(run.Status(), kUpdateStopped);
    EXPECT_EQ(FilesBelow(destination), std::vector<std::string>{});
    EXPECT_EQ(LeftoversBelow(destination), std::vector<std::string>{});
}

// The stick's letter unknown, or standing for a folder where nothing is
// mounted: the run is declined before anything is written.
TEST_F(StickTest, ARunToAnAbsentStickIsDeclined) {
    const stdfs::path source = Source("absent");
    WriteFile(source / "a.txt", "a", kSourceTime);
    const stdfs::path notMounted = FreshFolder(stick().scratch / "pas monté");
    const std::vector<std::string> onStickBefore = FilesBelow(stick().mount);

    struct Case {
        const char* what;
        DriveTable drives;
    };
    const Case cases[] = {
        {"no drive E:", DriveTable({DriveMount{'C', "/", "/", false}})},
        {"E: not mounted",
         DriveTable({DriveMount{'C', "/", "/", false}, DriveMount{'E', notMounted.string(), "CLE", true}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StickRun run(c.drives);
        run.Update(source, std::string("E:\\absent"));
        ASSERT_EQ(run.dialogs.shown.size(), 1u);
        EXPECT_EQ(run.dialogs.shown[0].title, "Lecteur absent");
        EXPECT_EQ(run.Status(), "Lecteur E: absent : mise à jour annulée.");
        EXPECT_EQ(run.List1.items, std::vector<std::string>{});
        EXPECT_TRUE(stdfs::is_empty(notMounted));
        EXPECT_EQ(FilesBelow(stick().mount), onStickBefore);
        EXPECT_FALSE(stdfs::exists(stick().mount / "absent"));
    }
}

}  // namespace
}  // namespace pilkor::testing
