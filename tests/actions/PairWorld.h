#pragma once
// A program on temporary drives with its update state, its walk cursor and
// the pair operations, all going through a file system that can be told to
// fail chosen calls.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "actions/PairActions.h"
#include "tests/support/TempDrives.h"

namespace pilkor::testing {

// Forwards to the real service unless `fails(operation, path)` says the call
// fails, with an OtherFailure as an unreadable drive would give.
class FailingFileSystem : public FileSystem {
public:
    explicit FailingFileSystem(FileSystem& real) : real_(real) {}

    std::function<bool(std::string_view operation, std::string_view path)> fails;

    std::string ProgramDirectory() const override { return real_.ProgramDirectory(); }
    std::vector<DriveInfo> Drives() const override { return real_.Drives(); }
    Result<std::vector<std::string>> ListFolders(std::string_view folder) override {
        if (Fails("ListFolders", folder)) return Injected();
        return real_.ListFolders(folder);
    }
    Result<std::vector<std::string>> ListFiles(std::string_view folder, std::string_view pattern) override {
        if (Fails("ListFiles", folder)) return Injected();
        return real_.ListFiles(folder, pattern);
    }
    Result<std::string> Search(std::string_view path, bool foldersToo) override {
        if (Fails("Search", path)) return Injected();
        return real_.Search(path, foldersToo);
    }
    Result<FileStatus> Stat(std::string_view path) override {
        if (Fails("Stat", path)) return Injected();
        return real_.Stat(path);
    }
    Status Copy(std::string_view source, std::string_view destination) override {
        if (Fails("Copy", destination)) return Injected();
        return real_.Copy(source, destination);
    }
    Status Delete(std::string_view path) override {
        if (Fails("Delete", path)) return Injected();
        return real_.Delete(path);
    }
    Status CreateFolder(std::string_view path) override {
        if (Fails("CreateFolder", path)) return Injected();
        return real_.CreateFolder(path);
    }
    Result<std::vector<std::string>> ReadLines(std::string_view path, std::size_t maxLines) override {
        if (Fails("ReadLines", path)) return Injected();
        return real_.ReadLines(path, maxLines);
    }
    Status WriteLines(std::string_view path, const std::vector<std::string>& lines) override {
        if (Fails("WriteLines", path)) return Injected();
        return real_.WriteLines(path, lines);
    }

private:
    bool Fails(std::string_view operation, std::string_view path) const { return fails && fails(operation, path); }
    static Failure Injected() { return MakeFailure(FailureKind::OtherFailure, "injected"); }

    FileSystem& real_;
};

// Drives C:, E: and F:, with C:\src and E:\dst as a usable pair, a file at
// the root of C: (a root is never empty in practice) and the cursor on the
// program directory, where the window leaves it at start.
struct PairWorld {
    explicit PairWorld(std::string programDirectory = "C:\\Pilkor")
        : drives("CEF", programDirectory), fs(drives.fs()), actions(state, Dir1, File1, fs) {
        drives.File("C:\\boot.ini", "");
        drives.File("C:\\src\\a.txt", "a");
        drives.Folder("C:\\src\\sub");
        drives.Folder("E:\\dst");
        Dir1.fs = &fs;
        File1.fs = &fs;
        EXPECT_TRUE(Dir1.SetPath(programDirectory));
        EXPECT_TRUE(File1.SetPath(programDirectory));
    }

    // The action file FICinfo with exactly these bytes.
    void ActionFile(std::string_view bytes, std::string name = "Photos.txt") {
        state.FICinfo = name;
        drives.File(ActionFilePath(fs.ProgramDirectory(), name), bytes);
    }

    // Where the cursor stands; both of its listings must agree.
    std::string Cursor() const {
        EXPECT_EQ(Dir1.path, File1.path) << "Dir1 and File1 apart";
        return Dir1.path;
    }

    TempDrives drives;
    FailingFileSystem fs;
    UpdateState state;
    FolderListing Dir1;
    FileListing File1;
    PairActions actions;
};

}  // namespace pilkor::testing
