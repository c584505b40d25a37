// How the Linux backend learns the offset vfat reads and writes wall times
// with: the mount's own options, else the kernel's zone.

#include <gtest/gtest.h>

#include "platform/linux/LinuxTimes.h"

namespace pilkor::posix {
namespace {

// Each case gives mount options and the kernel's minutes west, and expects seconds east.
// time_offset is in minutes and overrides the kernel: 120 gives 7200 and -300 gives -18000. tz=UTC
// forces 0. Without either, the kernel decides, so -60 minutes west gives 3600.
TEST(FatTimes, TheMountsOffsetElseTheKernelsZone) {
    const struct {
        const char* options;
        int kernelMinutesWest;
        std::int64_t offset;
    } cases[] = {
        {"rw,uid=1000,fmask=0022,codepage=437,shortname=mixed,utf8,errors=remount-ro", 0, 0},
        {"rw,uid=1000,fmask=0022,codepage=437,shortname=mixed,utf8,errors=remount-ro", -60, 3'600},
        {"rw,fmask=0022,time_offset=120,shortname=mixed", -60, 7'200},
        {"rw,time_offset=-300", 0, -18'000},
        {"rw,tz=UTC,utf8", -120, 0},
        {"rw,time_offset=12x", 60, -3'600},  // unreadable: the kernel's zone
        {"", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FatWallOffset(c.options, c.kernelMinutesWest), c.offset) << c.options << " " << c.kernelMinutesWest;
}

TEST(FatTimes, FindsTheMountOfADevice) {
    const char* mountinfo =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
        "40 22 8:17 / /media/marie/CLE rw,nosuid,nodev,relatime shared:20 - vfat /dev/sdb1 "
        "rw,uid=1000,gid=1000,fmask=0022,time_offset=60,shortname=mixed,utf8,errors=remount-ro\n"
        "41 22 0:45 / /media/marie/EXFAT rw,nosuid shared:21 - fuseblk /dev/sdc1 rw,user_id=0\n";
    // The device is picked by major and minor number, 8:17 here, against each line's third field.
    // The type and options are the fields after the lone dash.
    const auto fat = MountOptionsOf(mountinfo, 8, 17);
    ASSERT_TRUE(fat);
    EXPECT_EQ(fat->type, "vfat");
    EXPECT_EQ(fat->options, "rw,uid=1000,gid=1000,fmask=0022,time_offset=60,shortname=mixed,utf8,errors=remount-ro");
    EXPECT_EQ(FatWallOffset(fat->options, 0), 3'600);
    EXPECT_EQ(MountOptionsOf(mountinfo, 0, 45)->type, "fuseblk");
    // 8:33 matches no line, and an empty table matches nothing.
    EXPECT_FALSE(MountOptionsOf(mountinfo, 8, 1 + 16 * 2));
    EXPECT_FALSE(MountOptionsOf("", 8, 17));
}

}  // namespace
}  // namespace pilkor::posix
