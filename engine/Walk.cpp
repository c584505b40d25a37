#include "engine/Walk.h"

#include "engine/CounterText.h"
#include "engine/DestinationFolders.h"
#include "engine/DiskRules.h"
#include "engine/PathMapping.h"
#include "engine/RunMark.h"
#include "platform/WinPath.h"

namespace pilkor {

void Walk::StartScan() {
    run_.ShowExitCommand(true);
    if (c_.File1.pattern != "*.*") {
        c_.File1.pattern = "*.*";
        // File1 still holds the names of the other pattern: a walk over them
        // would leave files out and still end in success, so it stops here.
        if (auto reread = cursor_.MoveTo(c_.Dir1.path, /*reread=*/true); !reread) {
            ScanFailed(c_.Dir1.path, reread.failure(), "");
            s_.EnCours = false;
            run_.report.Stop(StopReason::WalkFailed, reread.failure().description);
            return;
        }
    }
    s_.EnCours = true;
    foundFolder_.clear();
    foldersRecorded_.clear();
    cursor_.Forget();
    const std::string top = c_.Dir1.path;  // a copy: the walk moves the cursor
    fs_.ReadListingsAhead(top, c_.File1.pattern);
    ScanFolder(top, "");
    fs_.ReadListingsAhead({}, {});
    cursor_.Forget();  // what an abandoned walk left
    // The file listing follows the cursor already; this only re-reads it
    // when the two came apart.
    cursor_.Rejoin();
}

bool Walk::ScanFolder(const std::string& NewPath, const std::string& BackUp) {
    dialogs_.DoEvents();
    if (!s_.EnCours) return true;

    int n = c_.Dir1.ListCount();
    MirrorFolder();
    while (n > 0 && s_.EnCours) {
        const std::string OldPath = c_.Dir1.path;
        if (auto moved = cursor_.MoveTo(NewPath); !moved) return ScanFailed(NewPath, moved.failure(), BackUp);
        MirrorFolder();
        if (c_.Dir1.ListCount() > 0) {
            if (n > c_.Dir1.ListCount())  // the folder lost subfolders while the walk yielded
                return ScanFailed(NewPath, MakeFailure(FailureKind::PathNotFound), BackUp);
            const std::string subfolder = c_.Dir1.subfolders[n - 1];
            if (IsDestinationFolder(subfolder)) {
                // A backup kept inside its source is not part of what it backs
                // up: entering it would copy every earlier backup into the next.
                --n;
                continue;
            }
            // This folder's listing waits for the cursor to come back.
            const std::size_t parkedBefore = cursor_.Parked();
            cursor_.Park();
            if (auto moved = cursor_.MoveTo(subfolder); !moved) {
                // Both lists stay on this folder: an unreadable subfolder
                // is told and passed over, and its siblings and this
                // folder's own files are still found.
                if (cursor_.Parked() > parkedBefore) cursor_.Unpark();
                if (FolderUnread(subfolder, moved.failure())) return true;
                --n;
                continue;
            }
            MirrorFolder();
            const std::string here = c_.Dir1.path;  // a copy: the visit moves the cursor
            if (ScanFolder(here, OldPath)) return true;
            // A visit that could not come back here leaves this listing unused.
            cursor_.Forget(parkedBefore);
        }
        --n;
    }

    const std::string folder = c_.Dir1.path;
    for (const std::string& name : c_.File1.names) {
        if (auto added = run_.report.Found(winpath::Join(folder, name)); !added)
            return ScanFailed(folder, added.failure(), BackUp);
    }
    if (!BackUp.empty()) {
        if (auto moved = cursor_.MoveTo(BackUp); !moved) return ScanFailed(BackUp, moved.failure(), BackUp);
    }
    return false;
}

bool Walk::IsDestinationFolder(std::string_view folder) const {
    const std::string_view destination = winpath::WithoutTrailingSeparator(s_.Destination);
    // Where names ignore case (Windows), the destination as typed may differ
    // in case from the folder as listed.
    return folder == destination ||
           (fs_.IgnoresCase() && winpath::UpperAscii(folder) == winpath::UpperAscii(destination));
}

bool Walk::FolderUnread(const std::string& folder, const Failure& failure) {
    if (failure.kind == FailureKind::ListFull) {
        dialogs_.MessageBox(
            {" La zone de liste est pleine. Recherche abandonnée...", Buttons::Ok, Icon::None, 1, "", Answer::Ok});
        // The folders not visited yet are not found: the run copies what
        // was, and does not call itself a success.
        RecordFolderUnread(folder, kListFullReason);
        return true;
    }
    dialogs_.MessageBox({failure.description, Buttons::Ok, Icon::Critical, 1, "Erreur", Answer::Ok});
    RecordFolderUnread(folder, failure.description);
    return false;
}

bool Walk::ScanFailed(const std::string& folder, const Failure& failure, const std::string& BackUp) {
    if (FolderUnread(folder, failure)) return true;
    // Back where the enclosing visit expects the cursor, as after a completed
    // visit. A run starts with both lists on its folder, so every folder the
    // walk went down from is parked: the move takes the listing kept there
    // and reads nothing, so it has no failure to tell.
    if (!BackUp.empty()) (void)cursor_.MoveTo(BackUp);
    return false;
}

void Walk::RecordFolderUnread(const std::string& folder, std::string_view reason) {
    // A visit meets its folder again after each subfolder: told once.
    if (!foldersRecorded_.insert(folder).second) return;
    run_.report.FolderUnread(folder, reason);
}

void Walk::MirrorFolder() {
    auto mapped = MapToDestination(s_.Source, s_.Destination, c_.Dir1.path);
    if (!mapped) {
        // Without a destination there is nothing to look for nor to create.
        if (FolderError() == FolderErrorOutcome::GoOn) RecordFolderUnread(c_.Dir1.path, mapped.failure().description);
        return;
    }
    s_.A = std::move(mapped).value();
    // A visit mirrors its folder again after each subfolder's visit, which
    // found or made a folder below it: the folder is there.
    if (winpath::IsSameOrInside(foundFolder_, s_.A)) {
        s_.B = winpath::NameOf(s_.A);
        return;
    }

    // One status read tells whether the folder exists; a missing folder on
    // the way is an answer, not a failure, as for a search.
    auto status = fs_.Stat(s_.A);
    if (status && status->isFolder) {
        s_.B = winpath::NameOf(s_.A);
        foundFolder_ = s_.A;
        // The last run here did not end: what its copies left goes from
        // every folder, whether this run copies into it or not.
        if (run_.mark.earlierUnfinished) fs_.SweepLeftovers(s_.A);
        return;
    }
    s_.B.clear();
    // A folder the disk cannot name is not made: the copy pass tells each of
    // its files.
    if (WhyDiskRefuses(run_.rules, s_.Destination, s_.A)) return;
    if (!status && status.failure().kind != FailureKind::FileNotFound &&
        status.failure().kind != FailureKind::PathNotFound) {
        if (FolderError() == FolderErrorOutcome::LeaveMirrorFolder) return;
        // Gone on past an error, told or not (a "Oui" holds for the
        // program's life): the run does not call itself a success.
        if (s_.EnCours) RecordFolderUnread(s_.A, status.failure().description);
    }
    MakeFolderPath(s_.A);
}

Walk::FolderErrorOutcome Walk::FolderError() {
    if (s_.arer) return FolderErrorOutcome::GoOn;
    dialogs_.Beep();
    const Answer answer = dialogs_.MessageBox(
        {"Il y a eu des erreurs, continuer ?", Buttons::YesNoCancel, Icon::Question, 1, "Erreurs", Answer::No});
    if (answer == Answer::Cancel) return FolderErrorOutcome::LeaveMirrorFolder;
    if (answer == Answer::Yes) {
        s_.arer = true;
    } else {
        s_.EnCours = false;
        run_.report.Stop(StopReason::FolderErrors);
    }
    c_.title = "Erreurs !!!";
    return FolderErrorOutcome::GoOn;
}

void Walk::MakeFolderPath(std::string_view p) {
    MarkBeforeWrite(run_);
    CreateDestinationFolder(run_, p);
}

}  // namespace pilkor
