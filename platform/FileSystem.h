#pragma once
// The file-system service: every operation takes and returns Windows-form
// paths ("C:\Photos\a.jpg") and reports failures in the program's categories.
// Hidden entries (a name starting with ".") and system entries (anything that
// is neither a regular file nor a folder) are never listed nor matched.
// A symbolic link to a folder is not a subfolder; a link to a file is a file.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Result.h"

namespace pilkor {

inline constexpr std::uint32_t kAttrReadOnly = 1;
inline constexpr std::uint32_t kAttrFolder = 16;

// Seconds since 1970-01-01 UTC; file times are read to the second.
using FileTime = std::int64_t;

// One status read answers presence, kind, time, size and attributes together.
struct FileStatus {
    bool isFolder = false;
    FileTime modified = 0;
    std::uint64_t size = 0;
    std::uint32_t attributes = 0;  // kAttrReadOnly, kAttrFolder
};

// A folder's two listings from one reading.
struct FolderContents {
    std::vector<std::string> folders;  // subfolders as full paths, as ListFolders gives them
    std::vector<std::string> files;    // names of the matching files, as ListFiles gives them
};

// What a copy did: the size of the file it left at the destination, as the
// copy wrote it (no second reading of the path); the source's size as the
// copy read it, its length when the copy ended (a source that grew or shrank
// meanwhile is copied as it then was); and whether no file stood at the
// destination before (the copy brought it into being). A copy that came out
// short has writtenSize below sourceSize.
struct CopyOutcome {
    std::uint64_t writtenSize = 0;
    std::uint64_t sourceSize = 0;
    bool created = false;
};

// How long copies may wait for their names: in batches of this many files
// or bytes, a batch's names given once the next batch is full. The Linux
// backend names its copies so (two batches of unnamed files held open stay
// well below the 1024 descriptors a process may have); the Windows backend
// names each copy at once, so a room count made with it is safe for both.
struct NamingBatch {
    std::size_t files = 400;
    std::uint64_t bytes = std::uint64_t{64} << 20;
};

// A pending copy that a commit gave up: its destination keeps what it held.
// Its failure is FileRefused for a trouble of that one copy (its name
// refused, its folder gone meanwhile, its data refused as too large, its
// source rewritten while it was read); any other kind is the device's own (a
// sync or a write that failed), which gives up the copies whose data it held.
struct GivenUpCopy {
    std::string source;       // as the copy named it
    std::string destination;  // as the copy named it
    Failure failure;
};

// What the disk that holds a folder can keep, as the disk itself tells it.
struct VolumeRules {
    // Names that differ only in case name one entry (FAT, exFAT, Windows).
    bool ignoresCase = false;
    // Names are refused as Windows refuses them (WhyWindowsRefusesName).
    bool windowsNames = false;
    // The largest file it holds (FAT32: 4 GiB less one byte).
    std::uint64_t largestFile = UINT64_MAX;
    // The room a file takes is counted in these units (a cluster on FAT and
    // exFAT, often 32 KiB to 1 MiB on a large stick): a file of one byte
    // takes a whole one.
    std::uint64_t allocationUnit = 1;
    // The disk keeps each file's time as a clock's wall time, with no zone
    // (FAT). The host reports the wall time less wallClockOffset (seconds
    // east) as the file's universal time, one offset whatever the file's
    // date, and writes a time by the same offset: Windows takes the offset
    // in force now, vfat the one its mount was given.
    bool wallClockTimes = false;
    std::int64_t wallClockOffset = 0;
};

struct DriveInfo {
    char letter = 'C';  // upper case
    std::string label;  // the volume's name as a user knows it ("CLE"), or "/" for C:
};

// A hold on the update of one file (FileSystem::HoldUpdate): held, or not
// held because another holder has it now. A held one is let go when it is
// destroyed, or when the process ends, however it ends.
class UpdateHold {
public:
    UpdateHold() = default;  // not held
    static UpdateHold Held(std::function<void()> letGo = {}) {
        UpdateHold hold;
        hold.held_ = true;
        hold.letGo_ = std::move(letGo);
        return hold;
    }
    UpdateHold(UpdateHold&& other) noexcept
        : held_(std::exchange(other.held_, false)), letGo_(std::exchange(other.letGo_, nullptr)) {}
    UpdateHold& operator=(UpdateHold&& other) noexcept {
        if (this != &other) {
            LetGo();
            held_ = std::exchange(other.held_, false);
            letGo_ = std::exchange(other.letGo_, nullptr);
        }
        return *this;
    }
    ~UpdateHold() { LetGo(); }

    bool held() const { return held_; }

private:
    void LetGo() {
        if (letGo_) std::exchange(letGo_, nullptr)();
        held_ = false;
    }
    bool held_ = false;
    std::function<void()> letGo_;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The folder that holds the program: "D:\Pilkor", or "D:\" on a root.
    virtual std::string ProgramDirectory() const = 0;
    // The drives there are now, by letter.
    virtual std::vector<DriveInfo> Drives() const = 0;
    // Two names that differ only in case name the same entry (Windows);
    // false where the host keeps them apart (Linux).
    virtual bool IgnoresCase() const { return false; }
    // The rules of the disk that holds `path`, or of the nearest folder
    // above it that exists. Asked once per run, before anything is written
    // (a backend may write and remove a probe file to learn the case rule of
    // an empty disk). By default, the host's case rule and nothing more.
    virtual Result<VolumeRules> VolumeRulesAt(std::string_view path);
    // The bytes this user may still write on the disk that holds `path`, or
    // the nearest folder above it that exists. By default unknown (a failure),
    // which a caller takes as room enough.
    virtual Result<std::uint64_t> FreeSpaceAt(std::string_view path);
    // Where a path lives in the host's own terms, for a desktop service that
    // opens it (the help file beside the program); empty when it is nowhere.
    virtual std::optional<std::string> HostPathOf(std::string_view path) const = 0;
    // The inverse: the path a user of the host knows ("/media/marie/CLE/x")
    // in the program's form ("D:\x"); nothing when no drive holds it, or on a
    // host whose own paths are the program's already.
    virtual std::optional<std::string> FromHostPath(std::string_view) const { return std::nullopt; }
    // Where the help file is looked for: the program directory, or for an
    // installed copy the folder of its installed manual.
    virtual std::string HelpFolder() const { return ProgramDirectory(); }

    // Subfolders of a folder as full paths, sorted by name ignoring case
    // (ties by bytes). Fails when the folder is missing or unreadable.
    virtual Result<std::vector<std::string>> ListFolders(std::string_view folder) = 0;
    // Names of the files of a folder matching a pattern ("*.*", "*.txt"),
    // sorted like ListFolders.
    virtual Result<std::vector<std::string>> ListFiles(std::string_view folder, std::string_view pattern) = 0;
    // ListFolders and ListFiles of one folder at once, from one reading of
    // the folder. Fails as ListFolders does.
    virtual Result<FolderContents> ListFolder(std::string_view folder, std::string_view filePattern) = 0;
    // The first match's name, or "" when nothing matches. The last component
    // may hold "*" and "?"; a path ending in "\" matches that folder's
    // entries; a path in a missing folder gives "" without failing. Fails only
    // where the path cannot be searched (an unknown or unreadable drive).
    virtual Result<std::string> Search(std::string_view path, bool foldersToo) = 0;

    // Time, size and attributes in one read. A missing file whose folder
    // exists is FileNotFound; a missing folder on the way is PathNotFound.
    virtual Result<FileStatus> Stat(std::string_view path) = 0;
    // The statuses of several paths, in their order, each as Stat answers
    // it: a backend may read them at once on several processors (the copy
    // pass asks for the sources and destinations of its next files
    // together). By default one after the other through Stat.
    virtual std::vector<Result<FileStatus>> StatMany(std::span<const std::string_view> paths);
    // A hint from a caller about to list a whole tree with ListFolder and
    // this file pattern, folder by folder, depth first and the last subfolder
    // first, in place of the tree it named before (none: nothing named
    // answers any more): a backend may list its folders now, beside the
    // caller, and answer the next ListFolder of each, written as its parent's
    // listing wrote it, once from that listing while it is fresh (a tenth of
    // a second at most). Its own writes in a folder are never hidden. By
    // default nothing is listed ahead.
    virtual void ReadListingsAhead(std::string_view /*folder*/, std::string_view /*filePattern*/) {}

    // The destination gets the source's contents, time and read-only state,
    // replacing an existing file. Written under a temporary name beside the
    // destination (or as an unnamed file); on any failure the destination is
    // as it was and no temporary file is left. As on Windows, a read-only
    // destination is refused, and so is a source that is no file. A caller
    // whose own status read just found nothing at the destination says so
    // (destinationFoundAbsent), which spares the backend a read of its own; a
    // file that appeared there meanwhile is still handled as any existing
    // file.
    //
    // A large file is copied in pieces of kCopyPiece bytes; between two
    // pieces the copy calls keepGoing (the window's yield, so that it repaints
    // and its stop command is seen). When keepGoing answers false the copy is
    // abandoned: its temporary file is removed, the destination is as it
    // was, and it fails as Interrupted.
    //
    // A copy that came out short (writtenSize differs from sourceSize: the
    // source was rewritten while it was read) never takes the destination's
    // name: its temporary file is removed and the destination keeps what it
    // held.
    //
    // A whole copy may be left pending: complete under its hidden name, the
    // destination still holding what it held, until a commit gives it its
    // name (Commit, CommitDue). A backend may even leave the data of a copy
    // of at most kCopyPiece bytes to be written beside its caller: the
    // outcome then tells the copy whole, and one whose data fails or comes
    // out short is given up before any commit names it, and told as the
    // copies a commit gives up are. A backend that leaves copies pending commits
    // them on its own before any other operation reads or writes a place
    // where one waits (Flush commits them all); what such a commit gave up is
    // told by the next Commit or CommitDue. A source held by another program
    // or that may not be read fails as FileRefused: the caller goes on with
    // its next file.
    //
    // The copy is given `modified` as its time when the caller names one (a
    // disk that keeps wall times), else the source's own.
    virtual Result<CopyOutcome> Copy(std::string_view source, std::string_view destination,
                                     bool destinationFoundAbsent = false, const std::function<bool()>& keepGoing = {},
                                     std::optional<FileTime> modified = std::nullopt) = 0;
    // Gives every pending copy its name: the copies' data and times on the
    // device, then their names, then the names on the device, before any
    // later copy can take the room an older file gave up. Calls whileWaiting
    // every few dozen milliseconds while the device works. Tells the copies
    // given up, by this commit or by one the backend made on its own since
    // the last call: their destinations keep what they held. A commit asked
    // for while another waits for the device (from whileWaiting) does
    // nothing and tells nothing: the one that waits goes on.
    virtual std::vector<GivenUpCopy> Commit(const std::function<void()>& /*whileWaiting*/) { return {}; }
    // After each copy: commits what the backend's own batch calls for (a
    // batch of copies full), if anything, and tells the copies given up as
    // Commit does.
    virtual std::vector<GivenUpCopy> CommitDue(const std::function<void()>& /*whileWaiting*/) { return {}; }
    // One file; a folder or a read-only file is refused, as Windows does.
    virtual Status Delete(std::string_view path) = 0;
    // One folder; fails when it exists or its parent is missing.
    virtual Status CreateFolder(std::string_view path) = 0;

    // At most maxLines lines, line ends (CR LF, LF or CR) removed. Valid UTF-8
    // is taken as is; a file opening with a UTF-16 byte-order mark is read as
    // UTF-16; anything else is read as Windows-1252. Reading is
    // bounded: a line longer than kMaxTextLine bytes is a failure.
    virtual Result<std::vector<std::string>> ReadLines(std::string_view path, std::size_t maxLines) = 0;
    // Replaces the file (never left half written; a read-only file is
    // refused); each line is written in UTF-8 followed by CR LF. Written
    // under a temporary name of this process's own: another process
    // writing the same file at the same moment never takes it.
    virtual Status WriteLines(std::string_view path, const std::vector<std::string>& lines) = 0;
    // Holds the update of the file at `path` (which need not exist) against
    // every other hold of that path, in this process or another on this
    // machine. A file of the program's own that several runs read, change
    // and write whole (the record of the runs) is updated under the hold,
    // so that no run writes from a reading that another run's write has
    // made stale. Never waits: a hold that is not held says that another
    // holds it now, for the moments its update takes; the caller tries
    // again. Fails where nothing can be held beside the path (its folder
    // missing, or not writable). Each backend keeps the hold in a hidden
    // file of its own beside the path. By default always held: a host of
    // one process.
    virtual Result<UpdateHold> HoldUpdate(std::string_view /*path*/) { return UpdateHold::Held(); }
    // WriteLines for a small file of the program's own that no listing
    // shows: its name starts with a dot (hidden on Linux), and a host that
    // hides by an attribute sets it (Windows).
    virtual Status WriteMark(std::string_view path, const std::vector<std::string>& lines) {
        return WriteLines(path, lines);
    }

    // Makes sure that everything written on the drive that holds `path` is
    // on the device, so that a stick pulled out right after loses nothing.
    // On a slow stick this may take seconds: the backend calls whileWaiting
    // every few dozen milliseconds meanwhile (the window's yield). Copies
    // still waiting for their names get them first. The Windows backend,
    // which may not flush a volume without administrator rights, flushes the
    // folders it wrote in and the drive's root.
    virtual Status Flush(std::string_view path, const std::function<void()>& whileWaiting);

    // A run that did not end (the stick pulled out, the program killed, the
    // PC off) may have left in a folder the hidden files its copies stood
    // on (platform/LeftoverNames.h): a copy's temporary file, an older file
    // moved aside for the copy that replaced it. Each older file whose name
    // is free takes it back; the rest are removed; this run's own pending
    // copies are spared. A backend may sweep on its own a folder it copies
    // into (the Linux one does); a caller that knows the last run did not
    // end asks it for every folder. Nothing is told: a leftover that cannot
    // be removed is passed over. By default nothing is swept.
    virtual void SweepLeftovers(std::string_view /*folder*/) {}

    // The program ends at once: a copy under way and copies still pending
    // are given up, their temporary files removed; each destination keeps
    // what it held. A caller that keeps the complete copies commits them
    // first. Does nothing while a commit waits for the device.
    virtual void AbandonUnfinished() {}

    // Conveniences over Stat, for the callers that ask one thing.
    Result<FileTime> ModificationTime(std::string_view path);
    Result<std::uint64_t> Size(std::string_view path);
    Result<std::uint32_t> Attributes(std::string_view path);
};

inline constexpr std::size_t kMaxTextLine = 32767;

// The piece of a large file that a copy writes between two calls of its
// keepGoing: small enough that the window answers at once, even on a slow
// stick, large enough that asking costs nothing beside the copy.
inline constexpr std::uint64_t kCopyPiece = std::uint64_t{1} << 20;

}  // namespace pilkor
