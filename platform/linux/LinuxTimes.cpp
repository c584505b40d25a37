/*
 * Finds time-zone offsets on the host: the offset local time has at a given moment, the offset a
 * vfat mount applies (taken from its options, else from the kernel's zone), the type and options
 * of a device's mount in mountinfo text, and the kernel's zone itself. A small field splitter is
 * shared by the two parsers.
 */
#include "platform/linux/LinuxTimes.h"

#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <charconv>
#include <ctime>

#include "platform/Clock.h"

namespace pilkor {

// tm_gmtoff counts seconds east of universal time, so a host at UTC+2 gives 7200; if localtime_r
// fails, the result is 0.
std::int64_t HostUtcOffsetAt(std::int64_t moment) {
    const auto whole = static_cast<std::time_t>(moment);
    std::tm broken{};
    if (!::localtime_r(&whole, &broken)) return 0;
    return broken.tm_gmtoff;
}

namespace posix {

namespace {

// Returns the text before the first separator and moves `text` past it: "a,b" gives "a" and leaves
// "b". With no separator, the whole rest is returned and `text` becomes empty.
std::string_view NextField(std::string_view& text, char separator) {
    const auto cut = text.find(separator);
    const std::string_view field = text.substr(0, cut);
    text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    return field;
}

}  // namespace

std::int64_t FatWallOffset(std::string_view mountOptions, int kernelMinutesWest) {
    // The first option that settles the offset wins: "tz=UTC" gives 0, and "time_offset=60" gives
    // 3600. A value that does not parse whole as an int, such as "60x", is skipped and the scan
    // goes on.
    while (!mountOptions.empty()) {
        const std::string_view option = NextField(mountOptions, ',');
        if (option == "tz=UTC") return 0;
        constexpr std::string_view kOffset = "time_offset=";
        if (!option.starts_with(kOffset)) continue;
        const std::string_view value = option.substr(kOffset.size());
        int minutes = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), minutes);
        if (error == std::errc() && end == value.data() + value.size()) return std::int64_t{minutes} * 60;
    }
    // The kernel counts minutes west, so the sign flips: 60 west gives -3600.
    return -std::int64_t{kernelMinutesWest} * 60;
}

std::optional<MountOptions> MountOptionsOf(std::string_view mountinfo, unsigned major, unsigned minor) {
    // Matched against the third field, which mountinfo writes as "8:1" for major 8, minor 1.
    const std::string device = std::to_string(major) + ":" + std::to_string(minor);
    while (!mountinfo.empty()) {
        std::string_view line = NextField(mountinfo, '\n');
        // "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw,errors=continue"
        NextField(line, ' ');
        // This skips the mount ID and the parent ID; the next field is the device.
        NextField(line, ' ');
        if (NextField(line, ' ') != device) continue;
        // The optional fields end at " - ". After it come the type, the mount source and the super
        // options.
        const auto dash = line.find(" - ");
        if (dash == std::string_view::npos) continue;
        std::string_view rest = line.substr(dash + 3);
        MountOptions found;
        found.type = std::string(NextField(rest, ' '));
        // This skips the mount source, so `options` holds the file system's own options, such as
        // "rw,errors=continue".
        NextField(rest, ' ');
        found.options = std::string(NextField(rest, ' '));
        return found;
    }
    return std::nullopt;
}

int KernelMinutesWest() {
    // The C library may no longer fill the zone; the kernel still does.
    struct timeval now {};
    struct timezone zone {};
    // If the call fails, the zone is reported as 0, meaning universal time.
    if (::syscall(SYS_gettimeofday, &now, &zone) != 0) return 0;
    return zone.tz_minuteswest;
}

}  // namespace posix

}  // namespace pilkor
