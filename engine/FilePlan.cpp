/*
 * Decides each found file's plan in two stages. PlanFromSource settles what the source alone
 * decides. When it does not, PlanFile weighs the file found at the destination against the
 * existing-file choice and the disk's largest file.
 */
#include "engine/FilePlan.h"

namespace pilkor {

namespace {
bool IsMissing(const Failure& failure) {
    return failure.kind == FailureKind::FileNotFound || failure.kind == FailureKind::PathNotFound;
}
FilePlan LeaveOut(std::string reason) {
    FilePlan plan;
    plan.kind = PlanKind::LeaveOut;
    plan.reason = std::move(reason);
    return plan;
}
}  // namespace

std::optional<FilePlan> PlanFromSource(const SourceFacts& source) {
    if (!source.status) {
        // Deleted since the walk found it: there is nothing left to copy.
        if (IsMissing(source.status.failure())) return FilePlan{};
        // Any other failure to read the source is listed with its own description.
        return LeaveOut(source.status.failure().description);
    }
    // A filtered file is left silently, before any refused name is reported.
    if (source.tooOld) return FilePlan{};
    if (source.refused) return LeaveOut(*source.refused);
    return std::nullopt;
}

FilePlan PlanFile(const SourceFacts& source, bool present, const Result<FileStatus>& destination,
                  const PlanRules& rules) {
    if (auto settled = PlanFromSource(source)) return *settled;
    const std::uint64_t size = source.status->size;
    FilePlan plan;
    plan.kind = PlanKind::Write;
    plan.size = size;
    if (present) {
        // A read-only file there is left out under every choice, Rename and Leave included.
        if (destination->attributes & kAttrReadOnly) return LeaveOut("Lecture Seule");
        switch (rules.choice) {
            case kReplace:
                plan.replaces = destination->size;
                break;
            case kReplaceIfNewer:
                // Up to date: nothing is written and nothing is listed.
                if (!SourceIsNewer(source.status->modified, destination->modified, rules.times)) return FilePlan{};
                plan.replaces = destination->size;
                break;
            case kAsk:
                plan.kind = PlanKind::Ask;
                plan.replaces = destination->size;
                break;
            case kRename:
                // No replaced size: the copy stands beside the file there under a free name.
                plan.underFreeName = true;
                break;
            case kLeave:
            default:
                return FilePlan{};
        }
    }
    // Known before a byte is written, rather than after 4 GiB, and before
    // the user is asked about a copy the disk cannot hold.
    if (size > rules.largestFile) return LeaveOut(kFileTooLarge);
    return plan;
}

}  // namespace pilkor
