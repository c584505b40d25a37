#pragma once
// The record of one run: what it found, copied and left out, the source
// folders it could not read, and why it ended early. It is the one place a
// run's results live: the counters, the copied list and the status line are
// drawn from it as it goes, and whoever reads the run's end (the exit code,
// the record of the runs that close by themselves) reads it here, never
// from a caption.

#include <string>
#include <string_view>
#include <vector>

#include "engine/UpdateControls.h"

namespace pilkor {

// Why a run ended before its end.
enum class StopReason {
    None,                  // it went to its end
    StopCommand,           // "Arrêter"
    Cancelled,             // "Annuler" to a question of the copy pass
    FolderErrors,          // "Non" to "Il y a eu des erreurs, continuer ?"
    WalkFailed,            // the walk could not start (its first listing failed)
    RoomRefused,           // "Non" to "Place insuffisante"; the detail holds its figures
    DiskFull,              // "Le disque me semble plein ..."; the detail holds its reason
    ProgramEnding,         // "Abandonner" in a copy box, the window closed or "&Quitter"
    DriveAbsent,           // declined: the destination's drive is not there; the detail names it
    SourceUnreachable,     // declined: the walk cursor no longer stands on the source
    EarlierRunUnfinished,  // "Non" to "Mise à jour inachevée": the last run there did not end
};

// How a run ended, as a program that waits for it tells it.
enum class RunEnd {
    Done,          // everything found is on the destination
    FilesLeftOut,  // it went to its end, with files left out or folders unread
    Stopped,       // stopped, declined, or never started
};

class RunReport {
public:
    // The record shows itself on these controls.
    explicit RunReport(UpdateControls& shown) : shown_(shown) {}

    // A new run: nothing found, copied, left out; the copied counter shows it.
    void Start();

    // The walk found one more source file: listed in the found list
    // lstFoundFiles, whose length the found counter shows. Fails when the
    // list is full.
    Status Found(std::string source);
    // A file is on the destination: counted in Label3, listed in List1.
    void Copied(std::string_view destination);
    // A file not copied for a reason of its own: "Non Copié (reason) destination".
    void LeftOut(std::string_view destination, std::string_view reason);
    // A copy counted before its naming or its check failed: it no longer
    // counts as copied, and is listed as left out.
    void CopyUndone(std::string_view destination, std::string_view reason);
    // A source folder the walk could not read: none of its files was found.
    void FolderUnread(std::string_view folder, std::string_view reason);
    // The run ends early; the first reason given is the one kept.
    void Stop(StopReason why, std::string detail = {});
    // The run came to its status line: a record never finished tells a run
    // that never started.
    void Finish() { finished_ = true; }

    int found() const { return found_; }
    int copied() const { return copied_; }
    int filesLeftOut() const { return filesLeftOut_; }
    int foldersUnread() const { return foldersUnread_; }
    // The "Non Copié" and unread-folder lines, in the order they came.
    const std::vector<std::string>& leftOutLines() const { return leftOutLines_; }
    bool stopped() const { return stopReason_ != StopReason::None; }
    StopReason stopReason() const { return stopReason_; }
    const std::string& stopDetail() const { return stopDetail_; }

    RunEnd End() const;
    // What Label1 says at the end of the run.
    std::string StatusText() const;

private:
    void List(std::string line);

    UpdateControls& shown_;
    int found_ = 0;
    int copied_ = 0;
    int filesLeftOut_ = 0;
    int foldersUnread_ = 0;
    std::vector<std::string> leftOutLines_;
    StopReason stopReason_ = StopReason::None;
    std::string stopDetail_;
    bool finished_ = false;
};

// The line of the copied list for a file left out, and for a folder not read.
std::string LeftOutLine(std::string_view destination, std::string_view reason);
std::string UnreadFolderLine(std::string_view folder, std::string_view reason);

}  // namespace pilkor
