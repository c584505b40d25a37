#include "engine/DiskTimes.h"

#include <algorithm>
#include <array>

namespace pilkor {

namespace {

// FAT's step: a time is kept to 2 seconds.
constexpr FileTime kSameTime = 2;
// Longer than any zone's offset, shorter than the time between two changes.
constexpr FileTime kDay = 86'400;

std::int64_t OffsetAt(const DiskTimes& times, FileTime moment) {
    return times.zone ? times.zone->UtcOffsetAt(static_cast<double>(moment)) : 0;
}

// The moments a wall time stands for in the local zone: one most of the
// year, two in the hour that happens twice, and in the hour skipped in
// spring (a time no local clock showed) the moment each offset around it gives.
std::array<FileTime, 2> LocalMoments(FileTime wall, const DiskTimes& times) {
    const std::int64_t before = OffsetAt(times, wall - kDay);
    const std::int64_t after = OffsetAt(times, wall + kDay);
    const bool beforeFits = OffsetAt(times, wall - before) == before;
    const bool afterFits = OffsetAt(times, wall - after) == after;
    if (beforeFits && !afterFits) return {wall - before, wall - before};
    if (afterFits && !beforeFits) return {wall - after, wall - after};
    return {wall - before, wall - after};
}

}  // namespace

DiskTimes TimesOf(const VolumeRules& rules, const Clock& zone) {
    return DiskTimes{rules.wallClockTimes, rules.wallClockOffset, &zone};
}

bool SourceIsNewer(FileTime source, FileTime destination, const DiskTimes& times) {
    if (!times.wallClock) return source - destination >= kSameTime;
    const FileTime wall = destination + times.hostOffset;
    const std::array<FileTime, 2> local = LocalMoments(wall, times);
    const std::array<FileTime, 4> moments = {local[0], local[1], destination, wall};
    const auto same = [source](FileTime moment) { return source - moment < kSameTime && moment - source < kSameTime; };
    if (std::any_of(moments.begin(), moments.end(), same)) return false;
    return source - *std::min_element(moments.begin(), moments.end()) >= kSameTime;
}

FileTime TimeToWrite(FileTime source, const DiskTimes& times) {
    if (!times.wallClock) return source;
    return source + OffsetAt(times, source) - times.hostOffset;
}

}  // namespace pilkor
