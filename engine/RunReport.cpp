/*
 * Keeps a run's counts, its left-out lines and its stop reason, and mirrors them on the window's
 * controls as they change. Label3 and lblCount show the copied and found counts, and List1 shows
 * copied files alongside left-out and unread-folder lines. End and StatusText derive the outcome
 * and the final status line from this state alone.
 */
#include "engine/RunReport.h"

#include <algorithm>

#include "engine/CounterText.h"

namespace pilkor {

namespace {
constexpr std::string_view kLeftOutOpening = "Non Copié (";
constexpr std::string_view kUnreadOpening = "Dossier non lu (";

std::string Line(std::string_view opening, std::string_view reason, std::string_view place) {
    std::string line(opening);
    line += reason;
    line += ") ";
    line += place;
    return line;
}
}  // namespace

std::string LeftOutLine(std::string_view destination, std::string_view reason) {
    return Line(kLeftOutOpening, reason, destination);
}

std::string UnreadFolderLine(std::string_view folder, std::string_view reason) {
    return Line(kUnreadOpening, reason, folder);
}

void RunReport::Start() {
    found_ = 0;
    copied_ = 0;
    filesLeftOut_ = 0;
    foldersUnread_ = 0;
    leftOutLines_.clear();
    stopReason_ = StopReason::None;
    stopDetail_.clear();
    finished_ = false;
    shown_.Label3.caption = CopiedCountText(0);
}

// found_ rises only when the list took the item, and the counter shows the list's own count.
Status RunReport::Found(std::string source) {
    if (Status added = shown_.lstFoundFiles.AddItem(std::move(source)); !added) return added;
    ++found_;
    shown_.lblCount.caption = FoundCountText(shown_.lstFoundFiles.ListCount());
    return {};
}

void RunReport::Copied(std::string_view destination) {
    ++copied_;
    shown_.Label3.caption = CopiedCountText(copied_);
    // The copy is done and counted; a full copied list only shows less.
    (void)shown_.List1.AddItem(std::string(destination));
}

void RunReport::LeftOut(std::string_view destination, std::string_view reason) {
    ++filesLeftOut_;
    List(LeftOutLine(destination, reason));
}

// The search runs from the end, so the latest listing goes; std::next(listed).base() is the
// forward iterator to that same element. copied_ never drops below zero, and LeftOut then counts
// and lists the file.
void RunReport::CopyUndone(std::string_view destination, std::string_view reason) {
    // The latest listing of that destination is the copy being undone.
    auto& items = shown_.List1.items;
    const auto listed = std::find(items.rbegin(), items.rend(), destination);
    if (listed != items.rend()) items.erase(std::next(listed).base());
    if (copied_ > 0) --copied_;
    shown_.Label3.caption = CopiedCountText(copied_);
    LeftOut(destination, reason);
}

void RunReport::FolderUnread(std::string_view folder, std::string_view reason) {
    ++foldersUnread_;
    List(UnreadFolderLine(folder, reason));
}

// A later stop, or None, leaves the first reason and its detail as they are.
void RunReport::Stop(StopReason why, std::string detail) {
    if (stopped() || why == StopReason::None) return;
    stopReason_ = why;
    stopDetail_ = std::move(detail);
}

// leftOutLines_ keeps every line even when List1 refuses it.
void RunReport::List(std::string line) {
    leftOutLines_.push_back(line);
    // The copied list only shows what happened: a full list passes over it.
    (void)shown_.List1.AddItem(std::move(line));
}

// A run never finished counts as stopped even with no reason given. Unread folders alone are
// enough for FilesLeftOut.
RunEnd RunReport::End() const {
    if (stopped() || !finished_) return RunEnd::Stopped;
    return filesLeftOut_ > 0 || foldersUnread_ > 0 ? RunEnd::FilesLeftOut : RunEnd::Done;
}

std::string RunReport::StatusText() const {
    switch (End()) {
        case RunEnd::Done:
            return kUpdateDone;
        case RunEnd::FilesLeftOut:
            return LeftOutStatus(filesLeftOut_, foldersUnread_);
        case RunEnd::Stopped:
            break;
    }
    // Only these two stops have lines of their own; for a missing drive the detail goes into the
    // line.
    switch (stopReason_) {
        case StopReason::DriveAbsent:
            return "Lecteur " + stopDetail_ + " absent : mise à jour annulée.";
        case StopReason::SourceUnreachable:
            return "Dossier source inaccessible : mise à jour annulée.";
        default:
            return kUpdateStopped;
    }
}

}  // namespace pilkor
