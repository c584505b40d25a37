#pragma once
// The copy pass: each found file in walk order is filtered, mapped, decided
// by the existing-file choice, copied, checked by size, counted and listed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/DiskRules.h"
#include "engine/FitCheck.h"
#include "engine/StatusStretch.h"
#include "engine/UpdateRun.h"

namespace pilkor {

class CopyPass : RunPart {
public:
    explicit CopyPass(UpdateRun& run) : RunPart(run), fitCheck_(run) {}

    // Every file of the found list, until the end or a stop.
    void CopyFoundFiles();
    // The first free "name(n).ext" beside p, n from 1 to 100.
    Result<std::string> NextFreeName(std::string_view p);
    // One more cell of the strip PB, and the destination in hand in Label5.
    void ShowProgress(int i);
    // Ends the run with the disk-full box, its reason the failure if any,
    // titled for the copy in hand.
    void DiskFullEnd(const Failure* copyFailure);
    // Commits the copies the file system left pending; each one it gave up
    // is counted no more and listed as not copied.
    void CommitPending();

private:
    enum class FileOutcome { Skipped, Decided, EndPass };

    // One file of the pass; false when the pass must end.
    bool CopyOneFile(int i);
    // The plan of the file in B (FilePlan.h), and the copy it decides.
    FileOutcome ProcessFile();
    // The status of the source in hand, as the room check or the stretch
    // read it, or read now.
    Result<FileStatus> SourceStatus();
    // The status of the destination in hand (A), as the stretch read it,
    // or read now; a missing folder is asked about, and read again on Retry.
    Result<FileStatus> DestinationInHand();
    // After a box: what was read before it may have changed meanwhile.
    void ForgetStatuses();
    // "Voulez vous remplacer ...": the answer for the destination in A.
    Answer AskToReplace();
    // Copies B to A, with the time the disk keeps for its source's, and
    // checks it by size; false when the disk-full end was taken.
    bool CopyDecided(bool destinationExisted, FileTime sourceModified);
    // Before the first copy or question of the pass, whether what is left
    // to copy fits on the destination's disk; false when the run stops
    // there. A pass that copies nothing never asks. `inHand`: the status of
    // the source in hand, already read.
    bool RoomChecked(const FileStatus& inHand);
    // Lists the file in hand as not copied, for `reason`, and counts it.
    void LeaveOut(std::string_view reason);
    // The copies a commit gave up: each one un-counted and listed as not
    // copied; a failing device ends the run with the disk-full box about the
    // first. False when it did.
    bool TakeGivenUp(std::vector<GivenUpCopy> givenUp);
    void DiskFullEnd(const Failure* copyFailure, const std::string& title);
    // The title of the boxes about the copy in hand.
    std::string CopyErrorTitle() const;
    // The copy handler: the Abort, Retry and Ignore box for a missing path.
    // True when the user asks to retry the failing step.
    bool RetryAfter(const Failure& failure);
    // Runs a step of the pass, again for as long as its box is answered Retry.
    template <class Step>
    auto WithRetry(Step step) {
        auto result = step();
        while (!result && RetryAfter(result.failure())) result = step();
        return result;
    }

    CaseTwins twins_;
    FitCheck fitCheck_;
    StatusStretch stretch_;
    bool roomChecked_ = false;
};

}  // namespace pilkor
