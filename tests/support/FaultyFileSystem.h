#pragma once
// A file system that passes every call to a real one (each operation to the
// same operation, so the program's own code paths run), except the calls a
// test chooses to fail: "the third Copy fails with Disque plein", "every
// Stat of E:\dst\a.txt fails". Every call is recorded, and a hook can run
// after each one (to change the disk while an operation is under way).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace pilkor::testing {

enum class FsOp {
    ListFolders,
    ListFiles,
    Search,
    Stat,
    Copy,
    Commit,
    Delete,
    CreateFolder,
    ReadLines,
    WriteLines,
    HoldUpdate,
    Flush,
    SweepLeftovers
};

class FaultyFileSystem : public FileSystem {
public:
    explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

    struct Call {
        FsOp op;
        std::string path;   // the path the call is about; for Copy, the destination
        std::string other;  // for Copy, the source
        bool failed;        // failed by a rule of this double
    };

    // Fails calls of `op` on `path` ("" for any path; Copy is matched by its
    // destination): the `nth` matching call (from 1) and the `times` - 1
    // matching calls after it; times < 0 fails every one from the nth on.
    FaultyFileSystem& Fail(FsOp op, std::string path, Failure failure, int nth = 1, int times = 1);
    // Every matching call fails.
    FaultyFileSystem& FailAlways(FsOp op, std::string path, Failure failure) {
        return Fail(op, std::move(path), std::move(failure), 1, -1);
    }
    void ClearFaults() { rules_.clear(); }
    // The source of the copy onto `destination` is rewritten in place with
    // `contents` while the copy reads it (between its first two pieces: a
    // source over kCopyPiece), as a program that saves it meanwhile would.
    void RewriteSourceDuringCopy(std::string destination, std::string contents) {
        rewrites_.push_back({std::move(destination), std::move(contents)});
    }

    // The disk's rules as this double tells them (a FAT stick, say), in
    // place of the real disk's.
    std::optional<VolumeRules> volumeRules;
    // The room a file takes is counted in this unit (a stick's cluster), over
    // the rules told.
    std::optional<std::uint64_t> allocationUnit;
    // The bytes the disk tells free, in place of the real disk's.
    std::optional<std::uint64_t> freeSpace;
    // The disk tells no free room (the run takes it as room enough).
    bool freeSpaceUnknown = false;

    std::vector<Call> calls;
    // Runs after every call that reached the real file system.
    std::function<void(const Call&)> afterCall;

    std::size_t Count(FsOp op, std::string_view path = {}) const;

    std::string ProgramDirectory() const override { return inner_.ProgramDirectory(); }
    std::vector<DriveInfo> Drives() const override { return inner_.Drives(); }
    std::optional<std::string> HostPathOf(std::string_view path) const override { return inner_.HostPathOf(path); }
    std::optional<std::string> FromHostPath(std::string_view hostPath) const override {
        return inner_.FromHostPath(hostPath);
    }
    std::string HelpFolder() const override { return inner_.HelpFolder(); }
    bool IgnoresCase() const override { return inner_.IgnoresCase(); }
    Result<VolumeRules> VolumeRulesAt(std::string_view path) override {
        Result<VolumeRules> rules = volumeRules ? *volumeRules : inner_.VolumeRulesAt(path);
        if (rules && allocationUnit) rules.value().allocationUnit = *allocationUnit;
        return rules;
    }
    Result<std::uint64_t> FreeSpaceAt(std::string_view path) override {
        if (freeSpaceUnknown) return MakeFailure(FailureKind::OtherFailure, "", "free space unknown");
        if (freeSpace) return *freeSpace;
        return inner_.FreeSpaceAt(path);
    }
    void AbandonUnfinished() override { inner_.AbandonUnfinished(); }
    Result<std::vector<std::string>> ListFolders(std::string_view folder) override;
    Result<std::vector<std::string>> ListFiles(std::string_view folder, std::string_view pattern) override;
    // One reading of both listings: a rule on ListFolders or on ListFiles of
    // the folder fails it, as it would fail either listing.
    Result<FolderContents> ListFolder(std::string_view folder, std::string_view filePattern) override;
    Result<std::string> Search(std::string_view path, bool foldersToo) override;
    Result<FileStatus> Stat(std::string_view path) override;
    Result<CopyOutcome> Copy(std::string_view source, std::string_view destination, bool destinationFoundAbsent = false,
                             const std::function<bool()>& keepGoing = {},
                             std::optional<FileTime> modified = std::nullopt) override;
    // Recorded once per call (path ""); passed on.
    std::vector<GivenUpCopy> Commit(const std::function<void()>& whileWaiting) override;
    std::vector<GivenUpCopy> CommitDue(const std::function<void()>& whileWaiting) override {
        return inner_.CommitDue(whileWaiting);
    }
    Status Delete(std::string_view path) override;
    Status CreateFolder(std::string_view path) override;
    Status Flush(std::string_view path, const std::function<void()>& whileWaiting) override;
    // Recorded; a rule that fails it leaves the leftovers where they are.
    void SweepLeftovers(std::string_view folder) override;
    Result<std::vector<std::string>> ReadLines(std::string_view path, std::size_t maxLines) override;
    Status WriteLines(std::string_view path, const std::vector<std::string>& lines) override;
    // Met by the rules of WriteLines.
    Status WriteMark(std::string_view path, const std::vector<std::string>& lines) override;
    Result<UpdateHold> HoldUpdate(std::string_view path) override;

private:
    struct Rule {
        FsOp op;
        std::string path;
        Failure failure;
        int nth;
        int times;
        int seen = 0;
    };
    // The failure of the first rule this call meets, if any; records the call.
    const Failure* Intercept(FsOp op, std::string_view path, std::string_view other = {});
    template <class R, class Run>
    R Pass(FsOp op, std::string_view path, std::string_view other, Run run);

    FileSystem& inner_;
    std::vector<Rule> rules_;
    struct Rewrite {
        std::string destination;
        std::string contents;
    };
    std::vector<Rewrite> rewrites_;
};

}  // namespace pilkor::testing
