#pragma once
// How the Linux backend tells the times of a FAT disk: vfat turns the wall
// time the disk holds into universal time by one offset, the mount's
// ("tz=UTC", "time_offset=MINUTES") or else the kernel's time zone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pilkor::posix {

// The offset, in seconds east of universal time, by which vfat mounted with
// these options ("rw,relatime,...,time_offset=60") reads and writes wall
// times; `kernelMinutesWest` is the kernel's zone, which counts where the
// options set none.
std::int64_t FatWallOffset(std::string_view mountOptions, int kernelMinutesWest);

// The file-system type and its own options of the mount of device
// major:minor, from the text of /proc/self/mountinfo; nothing when no line
// names that device.
struct MountOptions {
    std::string type;
    std::string options;
};
std::optional<MountOptions> MountOptionsOf(std::string_view mountinfo, unsigned major, unsigned minor);

// The kernel's time zone (what "settimeofday" was last told), in minutes
// west of universal time.
int KernelMinutesWest();

}  // namespace pilkor::posix
