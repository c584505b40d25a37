#pragma once
// Temporary drives for tests: each letter is a fresh temporary folder, and
// the host's file-system service sees them as "C:\", "E:\"... Tests speak
// Windows paths: drives.File("C:\\src\\a.txt", "abc", t0). Each backend
// provides its own (on Linux a drive table of temporary folders, on Windows
// a table of letters that stand for temporary folders, since the system
// drive C: cannot be given to another folder), so one test runs over both.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace pilkor::testing {

class TempDrives {
public:
    // Drives for each letter of `letters`; the program directory is created.
    explicit TempDrives(std::string_view letters = "CEF", std::string programDirectory = "C:\\Pilkor");
    ~TempDrives();
    TempDrives(const TempDrives&) = delete;
    TempDrives& operator=(const TempDrives&) = delete;

    FileSystem& fs() { return *fs_; }
    // Another file-system service over the same drives, as another run of
    // the program on this machine has its own.
    std::unique_ptr<FileSystem> AnotherFileSystem() const;
    // The host path of a Windows path on these drives.
    std::string Host(std::string_view windowsPath) const;

    // Creates a file (and its missing folders) with contents and, when given,
    // a modification time.
    void File(std::string_view windowsPath, std::string_view contents = "",
              std::optional<FileTime> modified = std::nullopt);
    void Folder(std::string_view windowsPath);
    void ReadOnly(std::string_view windowsPath, bool readOnly = true);
    void SetTime(std::string_view windowsPath, FileTime modified);
    void Remove(std::string_view windowsPath);  // a file or a whole folder

    // Entries the program must never list nor match, made the host's way:
    // a hidden file ("secret" becomes ".secret" on Linux, a file with the
    // hidden attribute on Windows) and a system entry (a named pipe on Linux,
    // a file with the system attribute on Windows). Each returns the entry's
    // Windows path.
    std::string HiddenFile(std::string_view folder, std::string_view name, std::string_view contents = "");
    std::string SystemEntry(std::string_view folder, std::string_view name);

    // Linux only: a named pipe, a symbolic link to another path on these
    // drives (dangling when the target is missing), and a folder whose
    // owner may not read or enter it.
    void Fifo(std::string_view windowsPath);
    void Link(std::string_view windowsPath, std::string_view windowsTarget);
    void Unreadable(std::string_view windowsPath, bool unreadable = true);
    // False where rights are not enforced (root on Linux): tests that need a
    // permission refused skip then.
    static bool PermissionsApply();

    // What a backend reads ahead, aside (the Linux one does): Settle waits
    // until it has read all it will of what was named; Age makes every
    // reading made so far too old to answer, as time passing would. The
    // clock of the readings moves only then.
    void SettleReadAhead();
    void AgeReadAhead();

    bool Exists(std::string_view windowsPath) const;
    std::string Read(std::string_view windowsPath) const;
    FileTime TimeOf(std::string_view windowsPath) const;
    // Every entry under a folder, hidden ones included, as paths relative to
    // it with "\" ("a\b.txt"), sorted; folders end with "\".
    std::vector<std::string> Tree(std::string_view windowsFolder) const;

private:
    std::vector<char> letters_;
    std::vector<std::string> roots_;  // the host folder behind each letter
    // The clock of the readings made ahead, in milliseconds.
    std::shared_ptr<std::atomic<std::int64_t>> readAheadTime_ = std::make_shared<std::atomic<std::int64_t>>(0);
    std::unique_ptr<FileSystem> fs_;
};

}  // namespace pilkor::testing
