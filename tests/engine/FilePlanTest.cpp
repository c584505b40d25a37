// One plan per found file: what the copy pass does with it and what the room
// check counts, from the source, the filter, the disk's refusals, what stands
// at the destination and the existing-file choice.

#include <gtest/gtest.h>

#include "engine/FilePlan.h"
#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

// Each value builds one destination for the loop below: Nothing and Unreadable stand for no
// readable file, while the other four give a 200-byte status whose time or read-only bit differs.
enum class There { Nothing, Older, Newer, SameTime, ReadOnly, Unreadable };

// Builds the plan for a copy of size bytes; replaces carries the size of the file it overwrites,
// and underFreeName marks a copy written beside that file under a new name.
FilePlan Write(std::uint64_t size, std::optional<std::uint64_t> replaces = {}, bool underFreeName = false) {
    FilePlan plan;
    plan.kind = PlanKind::Write;
    plan.size = size;
    plan.replaces = replaces;
    plan.underFreeName = underFreeName;
    return plan;
}
// Same as Write with a replaced size, but with the kind switched so the user is asked first.
FilePlan Ask(std::uint64_t size, std::uint64_t replaces) {
    FilePlan plan = Write(size, replaces);
    plan.kind = PlanKind::Ask;
    return plan;
}
FilePlan LeaveOut(std::string reason) {
    FilePlan plan;
    plan.kind = PlanKind::LeaveOut;
    plan.reason = std::move(reason);
    return plan;
}
// The default plan is expected when a file is simply passed over: a source gone since the walk, a
// filtered file, or a newer one already there. It is distinct from LeaveOut, which carries a
// reason.
const FilePlan kNothing{};

TEST(FilePlan, DecidesEachFileOnce) {
    const Failure gone = MakeFailure(FailureKind::FileNotFound);
    const Failure denied = MakeFailure(FailureKind::OtherFailure, "Permission refusée", "EACCES");
    // The source status used by most cases: 300 bytes at kT0. Its size shows up as the 300 in each
    // expected Write.
    const FileStatus source{false, kT0, 300, 0};
    const struct {
        const char* what;
        Result<FileStatus> source;
        bool tooOld;
        std::optional<std::string> refused;
        There there;
        ExistingFileChoice choice;
        std::uint64_t largestFile;
        FilePlan plan;
    } cases[] = {
        {"a new file", source, false, {}, There::Nothing, kReplaceIfNewer, UINT64_MAX, Write(300)},
        {"a source gone since the walk", gone, false, {}, There::Nothing, kReplace, UINT64_MAX, kNothing},
        {"a source that cannot be read",
         denied,
         false,
         {},
         There::Nothing,
         kReplace,
         UINT64_MAX,
         LeaveOut("Permission refusée")},
        {"older than the recent-files filter", source, true, {}, There::Nothing, kReplace, UINT64_MAX, kNothing},
        {"filtered out before its name is judged", source, true, "Nom réservé", There::Nothing, kReplace, UINT64_MAX,
         kNothing},
        {"a name the disk refuses", source, false, "Nom réservé", There::Nothing, kReplace, UINT64_MAX,
         LeaveOut("Nom réservé")},
        {"replace", source, false, {}, There::Newer, kReplace, UINT64_MAX, Write(300, 200)},
        {"replace if newer: older there",
         source,
         false,
         {},
         There::Older,
         kReplaceIfNewer,
         UINT64_MAX,
         Write(300, 200)},
        {"replace if newer: newer there", source, false, {}, There::Newer, kReplaceIfNewer, UINT64_MAX, kNothing},
        {"replace if newer: the same time", source, false, {}, There::SameTime, kReplaceIfNewer, UINT64_MAX, kNothing},
        {"ask", source, false, {}, There::Older, kAsk, UINT64_MAX, Ask(300, 200)},
        {"ask with nothing there copies", source, false, {}, There::Nothing, kAsk, UINT64_MAX, Write(300)},
        {"leave", source, false, {}, There::Older, kLeave, UINT64_MAX, kNothing},
        {"a new name beside the file there",
         source,
         false,
         {},
         There::Older,
         kRename,
         UINT64_MAX,
         Write(300, {}, true)},
        {"read-only there", source, false, {}, There::ReadOnly, kReplace, UINT64_MAX, LeaveOut("Lecture Seule")},
        {"read-only there, left anyway",
         source,
         false,
         {},
         There::ReadOnly,
         kLeave,
         UINT64_MAX,
         LeaveOut("Lecture Seule")},
        {"a destination that cannot be read is written",
         source,
         false,
         {},
         There::Unreadable,
         kLeave,
         UINT64_MAX,
         Write(300)},
        {"too large for the disk", source, false, {}, There::Nothing, kReplace, 299, LeaveOut(kFileTooLarge)},
        {"too large, and not asked about", source, false, {}, There::Older, kAsk, 299, LeaveOut(kFileTooLarge)},
        {"too large, but left anyway", source, false, {}, There::Older, kLeave, 299, kNothing},
    };
    // Each case sets its destination, then checks the full plan and the early plan made from the
    // source facts alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Older and Newer sit 100 seconds either side of the source. SameTime is kT0 + 1, one
        // second after it, yet replace-if-newer still expects nothing.
        const FileTime time = c.there == There::Older ? kT0 - 100 : c.there == There::Newer ? kT0 + 100 : kT0 + 1;
        const std::uint32_t attributes = c.there == There::ReadOnly ? kAttrReadOnly : 0;
        const Result<FileStatus> destination =
            c.there == There::Unreadable ? Result<FileStatus>(denied) : FileStatus{false, time, 200, attributes};
        // An unreadable destination is not counted as present. So even under kLeave the expected
        // plan is Write(300), with nothing replaced.
        const bool present = c.there != There::Nothing && c.there != There::Unreadable;
        const SourceFacts facts{c.source, c.tooOld, c.refused};
        // The largest file the disk takes is c.largestFile. At 299, the 300-byte source is
        // refused, unless kLeave already keeps an older file there.
        const FilePlan plan = PlanFile(facts, present, destination, {c.choice, c.largestFile, {}});
        // Kind and reason are compared first, so a mismatch names the differing field before the
        // whole plan is compared.
        EXPECT_EQ(plan.kind, c.plan.kind);
        EXPECT_EQ(plan.reason, c.plan.reason);
        EXPECT_EQ(plan, c.plan);
        // What the source settles is settled before the destination is read.
        const std::optional<FilePlan> early = PlanFromSource(facts);
        if (early) {
            EXPECT_EQ(*early, c.plan);
        }
        // The early plan exists exactly when the source failed, was too old, or was refused. When
        // too old and refused at once, the expected plan is nothing, so the filter comes before
        // the name.
        EXPECT_EQ(early.has_value(), !c.source || c.tooOld || c.refused.has_value());
    }
}

}  // namespace
}  // namespace pilkor::testing
