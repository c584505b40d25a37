#pragma once
// Whether what a run is about to write fits on the destination's disk, told
// before the copy pass's first copy or question: the files it will copy,
// each counted in whole allocation units (a file of one byte takes a whole
// cluster), at the peak of the run: a copy stands whole beside the file it
// replaces until it takes its name, so the replaced file's room counts as
// free only once that name is surely given.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DiskRules.h"
#include "engine/UpdateRun.h"

namespace pilkor {

// A file the copy pass will write: its size, and the size of the file it
// replaces under the same name, if any.
struct PlannedWrite {
    std::uint64_t size = 0;
    std::optional<std::uint64_t> replaces;
};

// The room writes take on a disk that counts in `unit` bytes, added up as
// they come, at its peak.
class RoomTally {
public:
    explicit RoomTally(std::uint64_t unit, NamingBatch batch = {}) : unit_(unit > 1 ? unit : 1), batch_(batch) {}
    void Add(const PlannedWrite& write);
    // The most that is written and not yet freed at any moment; nothing
    // when the files shrink.
    std::uint64_t Needed() const { return peak_; }

private:
    std::uint64_t Rounded(std::uint64_t size) const;

    std::uint64_t unit_;
    NamingBatch batch_;
    std::uint64_t written_ = 0;
    std::uint64_t freed_ = 0;
    std::uint64_t peak_ = 0;
    // The room the files replaced by the batch being filled and by the one
    // before it take: freed once their names are given.
    std::uint64_t replacedInBatch_ = 0;
    std::uint64_t replacedInBatchBefore_ = 0;
    std::size_t filesInBatch_ = 0;
    std::uint64_t bytesInBatch_ = 0;
};

// The room `writes` take on a disk counting in `unit` bytes.
std::uint64_t RoomNeeded(std::span<const PlannedWrite> writes, std::uint64_t unit, NamingBatch batch = {});

// A size as the box tells it: "800 Mo", "1,2 Go", "12 Ko" (binary units,
// as Windows shows them), to the nearest figure, or up or down.
enum class Rounding { Nearest, Up, Down };
std::string SizeText(std::uint64_t bytes, Rounding rounding = Rounding::Nearest);

// The box that tells a run it will not fit.
MessageBoxRequest NoRoomBox(std::uint64_t needed, std::uint64_t freeSpace, std::string_view destination);

class FitCheck : RunPart {
public:
    explicit FitCheck(UpdateRun& run) : RunPart(run) {}

    // The status of found file i's source if it was read already (the file
    // in hand's, those the pass read together with it).
    using ReadAlready = std::function<std::optional<FileStatus>(int i)>;

    // Before the pass's first copy or question, for the found files from
    // `first` on, whose case twins are told by `twins` (the pass's, as it
    // stands at `first`), the sources read already not read again.
    // A run that fits goes on without a word; one that does not asks the
    // user, and "Non" stops it (EnCours false). A stop clicked meanwhile
    // stops it too.
    void Check(int first, const CaseTwins& twins, const ReadAlready& readAlready = {});

    // The status the check read of the found file `i`, given once: the copy
    // pass reads each source once. Nothing when it was not read or failed.
    std::optional<FileStatus> TakeSourceStatus(int i);
    // That status, left in place; nothing when it was not read, failed or
    // was taken.
    std::optional<FileStatus> PeekSourceStatus(int i) const {
        if (i < first_ || i - first_ >= static_cast<int>(sources_.size())) return std::nullopt;
        return sources_[static_cast<std::size_t>(i - first_)];
    }
    // After a box: the disk may have changed while it was shown.
    void ForgetSourceStatuses() { sources_.clear(); }

private:
    // The files read between two of the window's yields, together: as many
    // as a stretch of the copy pass (StatusStretch.h).
    static constexpr int kFilesPerYield = 1024;

    // The room if every file the filter lets through is copied and replaces
    // nothing: the sources' statuses alone, kept for the copy pass. Nothing
    // when stopped.
    std::optional<std::uint64_t> RoomAtMost(int first, std::uint64_t unit, const ReadAlready& readAlready);
    // The room of what the plans of the files will write, each destination
    // read. Nothing when stopped.
    std::optional<std::uint64_t> RoomToWrite(int first, std::uint64_t unit, CaseTwins twins);
    // Yields; false when the run was stopped meanwhile.
    bool Yield();

    // The sources' statuses read, from the found file first_ on.
    int first_ = 0;
    std::vector<std::optional<FileStatus>> sources_;
};

}  // namespace pilkor
