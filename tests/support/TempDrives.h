#pragma once
// Temporary drives for tests: each letter is a fresh temporary folder, and
// the file-system service sees them as "C:\", "E:\"... Tests speak Windows
// paths: drives.File("C:\\src\\a.txt", "abc", t0).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PosixFileSystem.h"

namespace pilkor::testing {

class TempDrives {
public:
    // Drives for each letter of `letters`; the program directory is created.
    explicit TempDrives(std::string_view letters = "CEF", std::string programDirectory = "C:\\Pilkor");
    ~TempDrives();
    TempDrives(const TempDrives&) = delete;
    TempDrives& operator=(const TempDrives&) = delete;

    PosixFileSystem& fs() { return *fs_; }
    // The host path of a Windows path on these drives.
    std::string Host(std::string_view windowsPath) const;
    const DriveTable& table() const { return fs_->table(); }

    // Creates a file (and its missing folders) with contents and, when given,
    // a modification time.
    void File(std::string_view windowsPath, std::string_view contents = "",
              std::optional<FileTime> modified = std::nullopt);
    void Folder(std::string_view windowsPath);
    void ReadOnly(std::string_view windowsPath, bool readOnly = true);
    void SetTime(std::string_view windowsPath, FileTime modified);
    void Remove(std::string_view windowsPath);  // a file or a whole folder
    // Entries the program must not list: a named pipe, and a symbolic link to
    // another path on these drives (dangling when the target is missing).
    void Fifo(std::string_view windowsPath);
    void Link(std::string_view windowsPath, std::string_view windowsTarget);
    // Takes away or gives back the owner's right to read (and enter) a folder.
    void Unreadable(std::string_view windowsPath, bool unreadable = true);
    // False as root, who reads and writes everything: tests that need a
    // permission refused skip then.
    static bool PermissionsApply();

    bool Exists(std::string_view windowsPath) const;
    std::string Read(std::string_view windowsPath) const;
    FileTime TimeOf(std::string_view windowsPath) const;
    // Every entry under a folder, hidden ones included, as paths relative to
    // it with "\" ("a\b.txt"), sorted; folders end with "\".
    std::vector<std::string> Tree(std::string_view windowsFolder) const;

private:
    std::vector<std::string> roots_;
    std::unique_ptr<PosixFileSystem> fs_;
};

}  // namespace pilkor::testing
