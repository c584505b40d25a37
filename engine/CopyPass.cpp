#include "engine/CopyPass.h"

#include "engine/CopyChoices.h"
#include "engine/DestinationFolders.h"
#include "engine/DiskRules.h"
#include "engine/FilePlan.h"
#include "engine/PathMapping.h"
#include "engine/RunMark.h"
#include "platform/WinPath.h"

namespace pilkor {

namespace {
bool IsMissing(const Failure& failure) {
    return failure.kind == FailureKind::FileNotFound || failure.kind == FailureKind::PathNotFound;
}
}  // namespace

void CopyPass::CopyFoundFiles() {
    twins_.Forget();
    ForgetStatuses();
    roomChecked_ = false;
    const int last = c_.lstFoundFiles.ListCount() - 1;
    for (int i = 0; i <= last; ++i)
        if (!CopyOneFile(i)) break;
    // At the end, at a stop or before the program ends: the copies already
    // whole keep their names.
    CommitPending();
    run_.ShowExitCommand(false);
}

void CopyPass::CommitPending() {
    if (run_.programEnding) return;
    TakeGivenUp(fs_.Commit([this] { dialogs_.DoEvents(); }));
}

bool CopyPass::TakeGivenUp(std::vector<GivenUpCopy> givenUp) {
    bool deviceFailed = false;
    for (GivenUpCopy& copy : givenUp) {
        run_.report.CopyUndone(copy.destination, copy.failure.description);
        // One copy refused its name: the others go on. A failing device ends
        // the run, telling the first copy it gave up.
        if (copy.failure.kind == FailureKind::FileRefused || deviceFailed) continue;
        deviceFailed = true;
        run_.mark.deviceFailed = true;
        if (s_.EnCours) DiskFullEnd(&copy.failure, "Erreur en copiant " + copy.source + " vers " + copy.destination);
    }
    return !deviceFailed;
}

bool CopyPass::CopyOneFile(int i) {
    c_.Label5.foreColour = kBlack;
    dialogs_.DoEvents();
    if (!s_.EnCours) return false;

    c_.lstFoundFiles.listIndex = i;
    s_.B = i < c_.lstFoundFiles.ListCount() ? c_.lstFoundFiles.items[i] : std::string();
    switch (ProcessFile()) {
        case FileOutcome::EndPass:
            return false;
        case FileOutcome::Decided:
            dialogs_.DoEvents();
            break;
        case FileOutcome::Skipped:
            break;
    }
    ShowProgress(i);
    return true;
}

CopyPass::FileOutcome CopyPass::ProcessFile() {
    // Every file of a folder is seen by the twin check, in order, so that the
    // same one is kept at every run, whatever the filter lets through.
    const std::optional<std::string> twin =
        run_.rules.ignoresCase && !fs_.IgnoresCase() ? twins_.EarlierTwinOf(s_.B) : std::optional<std::string>();
    stretch_.Cover(run_, c_.lstFoundFiles.listIndex, fitCheck_);
    // The source's time and size are read whatever the filter, once: the
    // room check may have read them already.
    Result<FileStatus> source = SourceStatus();
    if (run_.programEnding) return FileOutcome::EndPass;

    // A file whose destination cannot be formed is skipped, never copied elsewhere.
    std::optional<std::string> mappedBefore = stretch_.TakeDestinationPath(c_.lstFoundFiles.listIndex);
    Result<std::string> mapped = mappedBefore ? Result<std::string>(std::move(*mappedBefore))
                                              : MapToDestination(s_.Source, s_.Destination, s_.B);
    if (!mapped) return FileOutcome::Skipped;
    SourceFacts facts{source, source && TooOldForFilter(c_, s_, source->modified), {}};
    // What the destination's disk cannot take is told and passed over: one
    // such file must not stop every backup at it.
    if (source && !facts.tooOld) facts.refused = WhyDiskCannotTake(run_.rules, s_.Destination, *mapped, twin);
    if (const std::optional<FilePlan> settled = PlanFromSource(facts)) {
        if (settled->kind == PlanKind::LeaveOut) {
            s_.A = std::move(mapped).value();
            LeaveOut(settled->reason);
        }
        return FileOutcome::Skipped;
    }
    s_.A = std::move(mapped).value();

    // One status read answers presence, read-only bit and time. A missing
    // destination folder is the one failure the user is asked about.
    Result<FileStatus> destination = DestinationInHand();
    if (run_.programEnding) return FileOutcome::EndPass;
    const FilePlan plan = PlanFile(facts, CountsAsFile(s_.A, destination), destination, PlanRulesOf(run_));
    if (plan.kind == PlanKind::LeaveOut) {
        LeaveOut(plan.reason);
        return FileOutcome::Skipped;
    }
    if (plan.kind == PlanKind::Leave) return FileOutcome::Decided;
    if (!RoomChecked(*source)) return FileOutcome::EndPass;
    if (plan.kind == PlanKind::Ask) {
        switch (AskToReplace()) {
            case Answer::Yes:
                break;
            case Answer::Cancel:
                s_.EnCours = false;
                run_.report.Stop(StopReason::Cancelled);
                return FileOutcome::EndPass;
            default:
                // Nobody chose: the existing file is kept, and the person
                // told which files still wait for their choice.
                if (dialogs_.LastAnswerWasAutomatic()) LeaveOut("Fichier existant, réponse automatique « Non »");
                return FileOutcome::Decided;
        }
    }
    if (plan.underFreeName) {
        Result<std::string> freeName = WithRetry([&] { return NextFreeName(s_.A); });
        if (run_.programEnding) return FileOutcome::EndPass;
        if (!freeName) {
            // The existing file is the one this choice keeps: never replace it.
            LeaveOut("Aucun nom libre");
            return FileOutcome::Decided;
        }
        s_.A = std::move(freeName).value();
    }
    // Whether anything stood at the target before this copy; a free name was free.
    const bool existedBefore = !plan.underFreeName && destination.ok();
    if (!CopyDecided(existedBefore, source->modified)) return FileOutcome::EndPass;
    return FileOutcome::Decided;
}

Result<FileStatus> CopyPass::SourceStatus() {
    const int i = c_.lstFoundFiles.listIndex;
    if (std::optional<FileStatus> served = fitCheck_.TakeSourceStatus(i)) return *served;
    std::optional<Result<FileStatus>> read = stretch_.TakeSource(i);
    Result<FileStatus> source = read ? std::move(*read) : fs_.Stat(s_.B);
    while (!source && RetryAfter(source.failure())) source = fs_.Stat(s_.B);
    return source;
}

Result<FileStatus> CopyPass::DestinationInHand() {
    std::optional<Result<FileStatus>> read = stretch_.TakeDestination(c_.lstFoundFiles.listIndex, s_.A);
    Result<FileStatus> destination = read ? std::move(*read) : DestinationStatus(run_, s_.A);
    while (!destination && RetryAfter(destination.failure())) destination = DestinationStatus(run_, s_.A);
    return destination;
}

void CopyPass::ForgetStatuses() {
    fitCheck_.ForgetSourceStatuses();
    stretch_.Forget();
}

Answer CopyPass::AskToReplace() {
    const Answer answer =
        dialogs_.MessageBox({"Voulez vous remplacer " + s_.A + " ? déja existant.", Buttons::YesNoCancel,
                             Icon::Question, 1, "Fichier existant", Answer::No});
    // While the box was shown the disks may have changed.
    ForgetStatuses();
    return answer;
}

bool CopyPass::CopyDecided(bool destinationExisted, FileTime sourceModified) {
    c_.Label5.foreColour = kRed;
    // Between the pieces of a large file the window yields, so that it
    // repaints and its stop command is seen; a stop abandons the copy.
    bool yielded = false;
    const auto keepGoing = [this, &yielded] {
        yielded = true;
        dialogs_.DoEvents();
        return s_.EnCours;
    };
    MarkBeforeWrite(run_);
    // On a disk of wall times the copy holds its source's wall time at its date.
    const std::optional<FileTime> modified =
        run_.times.wallClock ? std::optional(TimeToWrite(sourceModified, run_.times)) : std::nullopt;
    stretch_.Wrote(s_.A);
    // A retry follows a box: what the destination was then is no longer known.
    Result<CopyOutcome> copied =
        fs_.Copy(s_.B, s_.A, /*destinationFoundAbsent=*/!destinationExisted, keepGoing, modified);
    while (!copied && RetryAfter(copied.failure())) copied = fs_.Copy(s_.B, s_.A, false, keepGoing, modified);
    // A copy that took its time (a large file, a device that waited): the
    // destinations read with it may have changed meanwhile.
    if (yielded) stretch_.Forget();
    if (run_.programEnding) return false;
    // Stopped during the copy: the destination is as it was, and the run
    // ends as any stopped run.
    if (!copied && copied.failure().kind == FailureKind::Interrupted) return false;
    if (copied) run_.wroteToDestination = true;
    // This one file cannot be copied (held by another program, unreadable,
    // refused by the disk): told, and the run goes on.
    if (!copied && copied.failure().kind == FailureKind::FileRefused) {
        LeaveOut(copied.failure().description);
        return true;
    }
    if (!copied) {
        // A source deleted since its status was read is skipped, as one
        // deleted before its turn is: there is nothing left to copy.
        if (const Result<FileStatus> again = fs_.Stat(s_.B); !again && IsMissing(again.failure())) return true;
        // Nothing was written: the destination is as it was.
        DiskFullEnd(&copied.failure());
        return false;
    }
    // The copy is checked against the source as the copy itself read it: a
    // source that grew since its status was read (a log being written) is
    // copied whole. One that came out short had its source rewritten while
    // it was read (a full disk fails the write instead): the file system
    // never names it, so whatever stood at A is as it was, and the file is
    // told and passed over, as a small file is when its batch is named.
    if (copied->writtenSize != copied->sourceSize) {
        LeaveOut(kSourceChanged);
        return true;
    }

    run_.report.Copied(s_.A);
    // A batch of pending copies may be due for its names; one given up is
    // counted no more.
    return TakeGivenUp(fs_.CommitDue([this] { dialogs_.DoEvents(); }));
}

void CopyPass::DiskFullEnd(const Failure* copyFailure) { DiskFullEnd(copyFailure, CopyErrorTitle()); }

void CopyPass::DiskFullEnd(const Failure* copyFailure, const std::string& title) {
    s_.EnCours = false;
    const std::string reason = copyFailure ? copyFailure->description : std::string();
    run_.report.Stop(StopReason::DiskFull, reason);
    std::string text = "Le disque me semble plein ... ";
    // The host's reason, so that a refusal is not taken for a full disk.
    if (!reason.empty()) text += "\n" + reason;
    dialogs_.MessageBox({text, Buttons::Ok, Icon::Critical, 1, title, Answer::Ok});
    run_.ShowExitCommand(false);
}

bool CopyPass::RoomChecked(const FileStatus& inHand) {
    if (roomChecked_) return s_.EnCours;
    roomChecked_ = true;
    // Counted from the file in hand: those before it take no room.
    const int first = c_.lstFoundFiles.listIndex;
    fitCheck_.Check(first, twins_, [&](int i) { return i == first ? std::optional(inHand) : stretch_.PeekSource(i); });
    // Its box may have been shown: the stretch is read again.
    stretch_.Forget();
    return s_.EnCours;
}

void CopyPass::LeaveOut(std::string_view reason) { run_.report.LeftOut(s_.A, reason); }

std::string CopyPass::CopyErrorTitle() const { return "Erreur en copiant " + s_.B + " vers " + s_.A; }

bool CopyPass::RetryAfter(const Failure& failure) {
    if (run_.programEnding || failure.kind != FailureKind::PathNotFound) return false;
    const Answer answer = dialogs_.MessageBox({" " + failure.description + "(EàC)", Buttons::AbortRetryIgnore,
                                               Icon::None, 1, CopyErrorTitle(), Answer::Ignore});
    ForgetStatuses();
    if (answer == Answer::Abort) {
        // The copies already whole keep their names; the program then ends.
        CommitPending();
        run_.programEnding = true;
        s_.EnCours = false;
        run_.report.Stop(StopReason::ProgramEnding);
        fs_.AbandonUnfinished();
        dialogs_.EndProgram();
        return false;
    }
    return answer == Answer::Retry;
}

Result<std::string> CopyPass::NextFreeName(std::string_view p) {
    // The dot of the file's own name: one in a folder name does not count.
    const auto slash = p.rfind('\\');
    auto dot = p.rfind('.');
    if (dot != std::string_view::npos && slash != std::string_view::npos && dot < slash) dot = std::string_view::npos;
    const std::string_view head = dot == std::string_view::npos ? p : p.substr(0, dot);
    const std::string_view tail = dot == std::string_view::npos ? std::string_view() : p.substr(dot);

    for (int n = 1; n <= 100; ++n) {
        std::string candidate(head);
        candidate += '(';
        candidate += std::to_string(n);
        candidate += ')';
        candidate += tail;
        Result<FileStatus> status = fs_.Stat(candidate);
        if (!status && !IsMissing(status.failure())) return status.failure();
        if (!CountsAsFile(candidate, status)) return candidate;
    }
    return MakeFailure(FailureKind::OtherFailure, "Aucun nom libre", "");
}

void CopyPass::ShowProgress(int i) {
    c_.PB.SetScale(c_.lstFoundFiles.ListCount());
    c_.PB.FillBox(i, i + 1);
    c_.Label5.caption = s_.A;
    dialogs_.DoEvents();
}

}  // namespace pilkor
