/*
 * Decides, before the copy pass writes, whether the run's writes fit in the destination disk's
 * free room, and asks the user when they do not. RoomTally adds writes in whole allocation units
 * and keeps the peak of written minus freed room, freeing a replaced file's room only one naming
 * batch late. Check first tallies the source sizes alone (RoomAtMost), then plans each file
 * against its destination (RoomToWrite) only when that tally passes the free room. The source
 * statuses read on the way stay in sources_, indexed from first_, for the copy pass to take once
 * each.
 */
#include "engine/FitCheck.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/CopyChoices.h"
#include "engine/DestinationFolders.h"
#include "engine/DiskRules.h"
#include "engine/FilePlan.h"
#include "engine/PathMapping.h"
#include "platform/WinPath.h"

namespace pilkor {

// Rounds up to whole units: with unit 4096, 1 byte and 4096 bytes both give 4096, 4097 gives 8192
// and 0 gives 0. The constructor keeps unit_ at least 1, so the division never meets zero.
std::uint64_t RoomTally::Rounded(std::uint64_t size) const {
    const std::uint64_t units = size / unit_ + (size % unit_ != 0 ? 1 : 0);
    return units * unit_;
}

// The peak is taken before this write's batch frees anything. With a batch full at 2 files, and
// 4096-byte writes of which the first replaces a 4096-byte file: after the second write that room
// moves to replacedInBatchBefore_, and only after the fourth does freed_ reach 4096, so the peak
// is already 16384 and a fifth write stays at 16384.
void RoomTally::Add(const PlannedWrite& write) {
    written_ += Rounded(write.size);
    // freed_ can pass written_ when replaced files are larger than their copies; the test keeps
    // the unsigned difference from wrapping.
    peak_ = std::max(peak_, written_ > freed_ ? written_ - freed_ : 0);
    if (write.replaces) replacedInBatch_ += Rounded(*write.replaces);
    ++filesInBatch_;
    bytesInBatch_ += write.size;
    if (filesInBatch_ < batch_.files && bytesInBatch_ < batch_.bytes) return;
    // This batch is full: the one before it takes its names, and the files
    // those replaced are gone.
    freed_ += replacedInBatchBefore_;
    replacedInBatchBefore_ = replacedInBatch_;
    replacedInBatch_ = 0;
    filesInBatch_ = 0;
    bytesInBatch_ = 0;
}

std::uint64_t RoomNeeded(std::span<const PlannedWrite> writes, std::uint64_t unit, NamingBatch batch) {
    RoomTally tally(unit, batch);
    for (const PlannedWrite& write : writes) tally.Add(write);
    return tally.Needed();
}

// Below 1 Mo every size reads in Ko. Go always has a tenth, Mo only below 10 Mo, and a zero tenth
// is left out. For 1342177280 bytes scaled is 12.5: to the nearest that gives 13, "1,3 Go", and
// rounded down it gives 12, "1,2 Go".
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
    // Check keeps this text up to its first line break as the stop detail, so the figures must
    // stay on that first line.
    return {"Cette mise à jour a besoin d'environ " + need + " sur " + disk + ", qui n'a que " + free +
                " de libre.\nElle risque de s'arrêter en cours de route, disque plein.\n\nContinuer quand même ?",
            Buttons::YesNo,
            Icon::Question,
            2,
            "Place insuffisante",
            Answer::No};
}

void FitCheck::Check(int first, const CaseTwins& twins, const ReadAlready& readAlready) {
    sources_.clear();
    first_ = first;
    if (first >= c_.lstFoundFiles.ListCount()) return;
    // Read after the walk, which made the destination's folders. A disk
    // that does not tell its free room is given the benefit of the doubt.
    const Result<std::uint64_t> freeSpace = fs_.FreeSpaceAt(s_.Destination);
    if (!freeSpace) return;
    const std::uint64_t unit = run_.rules.allocationUnit;
    // Most runs fit by far: the sources' sizes settle it, and the
    // destinations are read only for a run that might not fit.
    std::optional<std::uint64_t> needed = RoomAtMost(first, unit, readAlready);
    // RoomToWrite reads the statuses RoomAtMost has just put in sources_. When RoomAtMost was
    // stopped, needed is empty and this step is skipped.
    if (needed && *needed > *freeSpace) needed = RoomToWrite(first, unit, twins);
    if (!needed || !s_.EnCours || *needed <= *freeSpace) return;
    const MessageBoxRequest box = NoRoomBox(*needed, *freeSpace, s_.Destination);
    const Answer answer = dialogs_.MessageBox(box);
    // While the box was shown the sources may have changed.
    sources_.clear();
    if (answer == Answer::Yes) return;
    s_.EnCours = false;
    // The figures the person was shown: the box's first line.
    run_.report.Stop(StopReason::RoomRefused, box.text.substr(0, box.text.find('\n')));
}

// Indexes from first_. An index before it, one past the statuses read, or any index after a clear
// gives nothing; the slot is emptied, so a second take gives nothing too.
std::optional<FileStatus> FitCheck::TakeSourceStatus(int i) {
    if (i < first_ || i - first_ >= static_cast<int>(sources_.size())) return std::nullopt;
    return std::exchange(sources_[static_cast<std::size_t>(i - first_)], std::nullopt);
}

bool FitCheck::Yield() {
    dialogs_.DoEvents();
    return s_.EnCours && !run_.programEnding;
}

// sources_ gets one slot per found file from first, which Check has made less than the count. Each
// group of kFilesPerYield yields once, takes what readAlready gives, and reads the rest in one
// StatMany call whose results follow the order of paths, so readFor[k] is the slot of read[k]. A
// failed read leaves its slot empty and uncounted.
std::optional<std::uint64_t> FitCheck::RoomAtMost(int first, std::uint64_t unit, const ReadAlready& readAlready) {
    RoomTally tally(unit);
    const int count = c_.lstFoundFiles.ListCount();
    const std::vector<std::string>& found = c_.lstFoundFiles.items;
    sources_.assign(static_cast<std::size_t>(count - first), std::nullopt);
    std::vector<std::string_view> paths;
    std::vector<std::size_t> readFor;
    for (int from = first; from < count; from += kFilesPerYield) {
        if (!Yield()) {
            sources_.clear();
            return std::nullopt;
        }
        // Read together: the file system may read them on two processors.
        paths.clear();
        readFor.clear();
        for (int i = from; i < std::min(count, from + kFilesPerYield); ++i) {
            const std::size_t at = static_cast<std::size_t>(i - first);
            if (readAlready) sources_[at] = readAlready(i);
            if (sources_[at]) continue;
            paths.push_back(found[static_cast<std::size_t>(i)]);
            readFor.push_back(at);
        }
        // A source that cannot be read now is the copy pass's to tell.
        std::vector<Result<FileStatus>> read = fs_.StatMany(paths);
        for (std::size_t k = 0; k < read.size(); ++k)
            if (read[k]) sources_[readFor[k]] = *read[k];
    }
    for (const std::optional<FileStatus>& source : sources_)
        if (source && !TooOldForFilter(c_, s_, source->modified)) tally.Add({source->size, std::nullopt});
    return tally.Needed();
}

// Case twins are looked up only when the rules ignore case and the file system does not. A file
// whose source was not read, that lies outside the source, or that PlanFromSource settles is not
// counted, and its destination is never read. Every other file is planned against its
// destination's status and counted only when its plan writes.
std::optional<std::uint64_t> FitCheck::RoomToWrite(int first, std::uint64_t unit, CaseTwins twins) {
    RoomTally tally(unit);
    const int count = c_.lstFoundFiles.ListCount();
    const bool twinsMatter = run_.rules.ignoresCase && !fs_.IgnoresCase();
    for (int i = first; i < count; ++i) {
        if ((i - first) % kFilesPerYield == 0 && !Yield()) return std::nullopt;
        const std::string& path = c_.lstFoundFiles.items[i];
        const std::optional<std::string> twin = twinsMatter ? twins.EarlierTwinOf(path) : std::nullopt;
        const std::optional<FileStatus>& read = sources_[static_cast<std::size_t>(i - first_)];
        if (!read) continue;
        const Result<FileStatus> source = *read;
        Result<std::string> destination = MapToDestination(s_.Source, s_.Destination, path);
        if (!destination) continue;
        SourceFacts facts{source, TooOldForFilter(c_, s_, source->modified), {}};
        if (!facts.tooOld) facts.refused = WhyDiskCannotTake(run_.rules, s_.Destination, *destination, twin);
        if (PlanFromSource(facts)) continue;
        const Result<FileStatus> existing = DestinationStatus(run_, *destination);
        const FilePlan plan = PlanFile(facts, CountsAsFile(*destination, existing), existing, PlanRulesOf(run_));
        if (Writes(plan)) tally.Add({plan.size, plan.replaces});
    }
    return tally.Needed();
}

}  // namespace pilkor
