// FAT times across a change of hour, with the kernel's vfat: a host turns
// the stick's wall times into universal time by the offset it was given (a
// Windows PC by the one in force now), so a change of hour is a mount with
// another offset. A run after it copies exactly the files that changed.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/sticks/StickRig.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

// Summer and winter of 2026, in Paris.
constexpr std::int64_t kSummer = Utc(2026, 7, 15, 16, 0);
constexpr std::int64_t kWinter = Utc(2026, 1, 15, 17, 0);

// The stick mounted as a host of Paris in one season reads it.
bool MountWithOffset(const Stick& stick, int minutesEast) {
    return RunCommand(stick.remount + " time_offset=" + std::to_string(minutesEast));
}

TEST_F(StickTest, FatTimesAcrossAChangeOfHour) {
    if (stick().fileSystem != "FAT32") GTEST_SKIP() << "FAT alone keeps wall times";
    const struct {
        const char* what;
        int before;  // the mount's offset at the first backup, in minutes
        int after;   // and at the runs that follow
    } changes[] = {{"autumn", 120, 60}, {"spring", 60, 120}, {"from universal time", 0, 60}};
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        const stdfs::path source = Source(std::string("heures ") + change.what);
        const stdfs::path destination = OnStick(std::string("heures ") + change.what);
        WriteFile(source / "photo.jpg", "photo", kSummer - 3 * 86'400);
        WriteFile(source / "hiver.txt", "hiver", kWinter);
        WriteFile(source / "note.txt", "note", kSummer);
        ASSERT_TRUE(MountWithOffset(stick(), change.before));
        {
            StickRun run;
            run.clock().SetZone(ParisOffsetAt);
            run.Update(source, destination);
            EXPECT_EQ(run.CopiedFiles().size(), 3u) << run.Status();
        }
        // Saved again 20 minutes after its backup, then the hour changes.
        WriteFile(source / "note.txt", "note changée", kSummer + 1'200);
        ASSERT_TRUE(MountWithOffset(stick(), change.after));
        for (const bool again : {false, true}) {
            StickRun run;
            run.clock().SetZone(ParisOffsetAt);
            run.Update(source, destination);
            EXPECT_EQ(run.CopiedFiles(), again ? Strings{} : Strings{run.Windows(destination / "note.txt")})
                << run.Status();
            EXPECT_EQ(run.Status(), "Mise à jour effectuée avec succès");
        }
        EXPECT_EQ(ReadFile(destination / "note.txt"), "note changée");
        // Each copy holds its source's wall time in Paris at its date.
        const auto wall = [&](const char* name) { return ModifiedSeconds(destination / name) + change.after * 60; };
        EXPECT_EQ(wall("photo.jpg"), kSummer - 3 * 86'400 + 7'200);
        EXPECT_EQ(wall("hiver.txt"), kWinter + 3'600);
        EXPECT_EQ(wall("note.txt"), kSummer + 1'200 + 7'200);
    }
    // The stick as the other tests know it.
    ASSERT_TRUE(RunCommand(stick().remount));
}

}  // namespace
}  // namespace pilkor::testing
