#pragma once
// How a file's time on the destination's disk compares with its source's, and
// which time a copy is given there.
//
// Most disks keep universal time: the two times compare as they are. FAT
// keeps the wall time of a clock, with no zone. The host turns it into the
// universal time it reports by one offset whatever the file's date (Windows:
// the offset in force now, so every time shifts by an hour at each change of
// daylight-saving time; Linux: the offset the mount was given). So on such a
// disk a copy is written to hold its source's wall time at the source's own
// date in the local zone, which reads back the same in every season and on
// every host, and a time found there is read back into the moments it can
// stand for.

#include <cstdint>

#include "platform/Clock.h"
#include "platform/FileSystem.h"

namespace pilkor {

struct DiskTimes {
    // The disk keeps wall times; the host reports them less hostOffset
    // (seconds east of universal time) and writes them by the same offset.
    bool wallClock = false;
    std::int64_t hostOffset = 0;
    // The local zone: its offset at a date turns that date into a wall time.
    const Clock* zone = nullptr;
};

// The times of the disk whose rules are `rules`, read in `zone`'s local time.
DiskTimes TimesOf(const VolumeRules& rules, const Clock& zone);

// "Remplacer si plus récent": whether the source, modified at `source`, is
// newer than the file found at its destination, reported at `destination`.
// FAT keeps times to 2 seconds, so closer times are the same time. On a disk
// of wall times the time found may stand for several moments: written by
// this program (the source's wall time at its date), by a host that reads
// it with the offset in force now, by a host that keeps no zone, or, in the
// hour that happens twice in autumn, either of its two moments. The source
// is unchanged when it matches one of them; otherwise it is newer when it is
// newer than the earliest, so that no change is ever left behind: where the
// answer cannot be known, the file is copied.
bool SourceIsNewer(FileTime source, FileTime destination, const DiskTimes& times);

// The time a copy of a source modified at `source` is given, as the host
// takes it, so that the disk holds the source's wall time at its date.
FileTime TimeToWrite(FileTime source, const DiskTimes& times);

}  // namespace pilkor
