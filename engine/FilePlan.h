#pragma once
// What the update does with one found file, decided once from what is known
// of it: the source's status, the recent-files filter, what the destination's
// disk refuses, what stands at the destination and the existing-file choice.
// The copy pass acts on the plan; the room check adds the plans up. Neither
// decides a copy on its own.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/CopyChoices.h"
#include "engine/DiskTimes.h"
#include "platform/FileSystem.h"

namespace pilkor {

enum class PlanKind {
    Leave,     // nothing to do, nothing to tell (filtered, up to date, kept)
    LeaveOut,  // not copied, for `reason`, listed "Non Copié"
    Ask,       // the user is asked whether the copy replaces the file there
    Write,     // copied
};

struct FilePlan {
    PlanKind kind = PlanKind::Leave;
    std::string reason;  // LeaveOut
    // Ask, Write: the bytes the copy writes, and the file it replaces under
    // the same name (the copy stands beside it until it takes that name).
    std::uint64_t size = 0;
    std::optional<std::uint64_t> replaces;
    // Write: under the first free "name(n).ext", beside the file there.
    bool underFreeName = false;

    bool operator==(const FilePlan&) const = default;
};

// What is known of a found file before its destination is read.
struct SourceFacts {
    const Result<FileStatus>& status;
    // The recent-files filter leaves it out (read only when the status is).
    bool tooOld = false;
    // Why the destination's disk cannot take it (a name it refuses, a name
    // it takes for an earlier file's), if it cannot.
    std::optional<std::string> refused;
};

// The plan settled before the destination is read, if the source settles it:
// a source gone since the walk or filtered out is left, one that cannot be
// read or whose name the disk refuses is left out.
std::optional<FilePlan> PlanFromSource(const SourceFacts& source);

// What the plan is decided by besides the file: the existing-file choice,
// and the destination disk's largest file and times.
struct PlanRules {
    ExistingFileChoice choice = kReplaceIfNewer;
    std::uint64_t largestFile = UINT64_MAX;
    DiskTimes times{};
};

// The plan once the destination is read: `present` when a file stands there
// (CountsAsFile), with its status.
FilePlan PlanFile(const SourceFacts& source, bool present, const Result<FileStatus>& destination,
                  const PlanRules& rules);

// A plan that writes (or may: a question counts as replacing).
inline bool Writes(const FilePlan& plan) { return plan.kind == PlanKind::Write || plan.kind == PlanKind::Ask; }

}  // namespace pilkor
