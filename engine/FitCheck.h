#pragma once
// Whether what a run is about to write fits on the destination's disk, told
// before the copy pass's first copy or question: the files it will copy,
// each counted in whole allocation units (a file of one byte takes a whole
// cluster), less what the files they replace take.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/UpdateRun.h"

namespace pilkor {

// A file the copy pass will write: its size, and the size of the file it
// replaces under the same name, if any.
struct PlannedWrite {
    std::uint64_t size = 0;
    std::optional<std::uint64_t> replaces;
};

// The room writes take on a disk that counts in `unit` bytes, added up as
// they come.
class RoomTally {
public:
    explicit RoomTally(std::uint64_t unit) : unit_(unit > 1 ? unit : 1) {}
    void Add(const PlannedWrite& write);
    // What is written less what is freed; nothing when the files shrink.
    std::uint64_t Needed() const { return written_ > freed_ ? written_ - freed_ : 0; }

private:
    std::uint64_t Rounded(std::uint64_t size) const;

    std::uint64_t unit_;
    std::uint64_t written_ = 0;
    std::uint64_t freed_ = 0;
};

// The room `writes` take on a disk counting in `unit` bytes.
std::uint64_t RoomNeeded(std::span<const PlannedWrite> writes, std::uint64_t unit);

// A size as the box tells it: "800 Mo", "1,2 Go", "12 Ko" (binary units,
// as Windows shows them), to the nearest figure, or up or down.
enum class Rounding { Nearest, Up, Down };
std::string SizeText(std::uint64_t bytes, Rounding rounding = Rounding::Nearest);

// The box that tells a run it will not fit.
MessageBoxRequest NoRoomBox(std::uint64_t needed, std::uint64_t freeSpace, std::string_view destination);

class FitCheck : RunPart {
public:
    explicit FitCheck(UpdateRun& run) : RunPart(run) {}

    // Before the pass's first copy or question, for the found files from
    // `first` on. A run that fits goes on without a word; one that does not
    // asks the user, and "Non" stops it (EnCours false). A stop clicked
    // meanwhile stops it too.
    void Check(int first);

private:
    // The statuses read together ahead of their turn, as the copy pass does.
    static constexpr int kReadAheadFiles = 128;

    // The room if every file the filter lets through is copied and replaces
    // nothing: the sources' statuses alone. Nothing when stopped.
    std::optional<std::uint64_t> RoomAtMost(int first, std::uint64_t unit);
    // The room of what the existing-file choice will copy, each destination
    // read. Nothing when stopped.
    std::optional<std::uint64_t> RoomToWrite(int first, std::uint64_t unit);
    // The write the copy pass will make of the found file `source`, if any.
    std::optional<PlannedWrite> PlannedFor(const std::string& source, const FileStatus& status);
    // Yields, then reads the statuses of a stretch of found files ahead;
    // false when the run was stopped meanwhile.
    bool NextStretch(int from, bool destinationsToo);
};

}  // namespace pilkor
