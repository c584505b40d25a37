#include "engine/FitCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/CopyChoices.h"
#include "engine/DiskRules.h"
#include "engine/PathMapping.h"
#include "platform/WinPath.h"

namespace pilkor {

std::uint64_t RoomTally::Rounded(std::uint64_t size) const {
    const std::uint64_t units = size / unit_ + (size % unit_ != 0 ? 1 : 0);
    return units * unit_;
}

void RoomTally::Add(const PlannedWrite& write) {
    written_ += Rounded(write.size);
    if (write.replaces) freed_ += Rounded(*write.replaces);
}

std::uint64_t RoomNeeded(std::span<const PlannedWrite> writes, std::uint64_t unit) {
    RoomTally tally(unit);
    for (const PlannedWrite& write : writes) tally.Add(write);
    return tally.Needed();
}

std::string SizeText(std::uint64_t bytes, Rounding rounding) {
    constexpr double kKo = 1024.0;
    constexpr double kMo = kKo * 1024.0;
    constexpr double kGo = kMo * 1024.0;
    const double value = static_cast<double>(bytes);
    const char* unitName = "Ko";
    double unit = kKo;
    bool tenths = false;
    if (value >= kGo) {
        unitName = "Go";
        unit = kGo;
        tenths = true;
    } else if (value >= kMo) {
        unitName = "Mo";
        unit = kMo;
        tenths = value < 10 * kMo;
    }
    const double scaled = value / unit * (tenths ? 10.0 : 1.0);
    const double rounded = rounding == Rounding::Up     ? std::ceil(scaled)
                           : rounding == Rounding::Down ? std::floor(scaled)
                                                        : std::round(scaled);
    const auto figure = static_cast<std::uint64_t>(rounded);
    std::string text = std::to_string(tenths ? figure / 10 : figure);
    if (tenths && figure % 10 != 0) text += "," + std::to_string(figure % 10);
    return text + " " + unitName;
}

MessageBoxRequest NoRoomBox(std::uint64_t needed, std::uint64_t freeSpace, std::string_view destination) {
    const std::string disk = winpath::HasDrive(destination)
                                 ? "le disque " + std::string(1, winpath::UpperLetter(destination[0])) + ":"
                                 : "le disque de la destination";
    std::string need = SizeText(needed);
    std::string free = SizeText(freeSpace);
    // Within the figures' precision a need over the free room must still
    // read as more.
    if (need == free) {
        need = SizeText(needed, Rounding::Up);
        free = SizeText(freeSpace, Rounding::Down);
    }
    return {"Cette mise à jour a besoin d'environ " + need + " sur " + disk + ", qui n'a que " + free +
                " de libre.\nElle risque de s'arrêter en cours de route, disque plein.\n\nContinuer quand même ?",
            Buttons::YesNo,
            Icon::Question,
            2,
            "Place insuffisante",
            Answer::No};
}

void FitCheck::Check(int first) {
    if (first >= c_.lstFoundFiles.ListCount()) return;
    // Read after the walk, which made the destination's folders. A disk
    // that does not tell its free room is given the benefit of the doubt.
    const Result<std::uint64_t> freeSpace = fs_.FreeSpaceAt(s_.Destination);
    if (!freeSpace) return;
    const std::uint64_t unit = run_.rules.allocationUnit;
    // Most runs fit by far: the sources' sizes settle it, and the
    // destinations are read only for a run that might not fit.
    std::optional<std::uint64_t> needed = RoomAtMost(first, unit);
    if (needed && *needed > *freeSpace) needed = RoomToWrite(first, unit);
    fs_.ReadStatusesAhead({});
    if (!needed || !s_.EnCours || *needed <= *freeSpace) return;
    const MessageBoxRequest box = NoRoomBox(*needed, *freeSpace, s_.Destination);
    if (dialogs_.MessageBox(box) == Answer::Yes) return;
    s_.EnCours = false;
    // The figures the person was shown: the box's first line.
    run_.report.Stop(StopReason::RoomRefused, box.text.substr(0, box.text.find('\n')));
}

bool FitCheck::NextStretch(int from, bool destinationsToo) {
    dialogs_.DoEvents();
    if (!s_.EnCours || run_.programEnding) return false;
    const int end = std::min(from + kReadAheadFiles, c_.lstFoundFiles.ListCount());
    fs_.ReadStatusesAhead(StatusesToRead(c_, s_, from, end, destinationsToo));
    return true;
}

std::optional<std::uint64_t> FitCheck::RoomAtMost(int first, std::uint64_t unit) {
    RoomTally tally(unit);
    const int count = c_.lstFoundFiles.ListCount();
    for (int i = first; i < count; ++i) {
        if ((i - first) % kReadAheadFiles == 0 && !NextStretch(i, /*destinationsToo=*/false)) return std::nullopt;
        // A source that cannot be read now is the copy pass's to tell.
        const Result<FileStatus> source = fs_.Stat(c_.lstFoundFiles.items[i]);
        if (source && !TooOldForFilter(c_, s_, source->modified)) tally.Add({source->size, std::nullopt});
    }
    return tally.Needed();
}

std::optional<std::uint64_t> FitCheck::RoomToWrite(int first, std::uint64_t unit) {
    RoomTally tally(unit);
    const int count = c_.lstFoundFiles.ListCount();
    for (int i = first; i < count; ++i) {
        if ((i - first) % kReadAheadFiles == 0 && !NextStretch(i, /*destinationsToo=*/true)) return std::nullopt;
        const std::string& source = c_.lstFoundFiles.items[i];
        const Result<FileStatus> status = fs_.Stat(source);
        if (!status || TooOldForFilter(c_, s_, status->modified)) continue;
        if (const std::optional<PlannedWrite> write = PlannedFor(source, *status)) tally.Add(*write);
    }
    return tally.Needed();
}

std::optional<PlannedWrite> FitCheck::PlannedFor(const std::string& source, const FileStatus& status) {
    // What the copy pass leaves out takes no room: a file it cannot place,
    // a name or a size the disk refuses, a read-only file it may not replace.
    Result<std::string> destination = MapToDestination(s_.Source, s_.Destination, source);
    if (!destination || WhyDiskRefuses(run_.rules, s_.Destination, *destination) ||
        status.size > run_.rules.largestFile)
        return std::nullopt;
    const PlannedWrite write{status.size, std::nullopt};
    const Result<FileStatus> existing = fs_.Stat(*destination);
    if (!CountsAsFile(*destination, existing)) return write;
    if (existing->attributes & kAttrReadOnly) return std::nullopt;
    switch (c_.QueFaireSelected) {
        case kReplace:
        case kAsk:  // counted as replaced: the user may say yes to each
            return PlannedWrite{status.size, existing->size};
        case kReplaceIfNewer:
            if (SourceIsNewer(status.modified, existing->modified, run_.times))
                return PlannedWrite{status.size, existing->size};
            return std::nullopt;
        case kRename:  // beside the existing file, which stays
            return write;
        case kLeave:
        default:
            return std::nullopt;
    }
}

}  // namespace pilkor
