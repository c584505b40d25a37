#pragma once
// Whole updates onto a real stick. run-on-stick mounts a disk image with the
// real driver of its file system and hands over, through the environment,
// the stick's folder, a scratch folder for sources off the stick, and the
// commands that pull the stick out and plug it back in. The stick is drive
// E:, the host's root C:, as the program sees them on a desktop.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "controls/AnsweringDialogs.h"
#include "engine/UpdateEngine.h"
#include "platform/linux/LinuxFileSystem.h"
#include "tests/support/FakeClock.h"

namespace pilkor::testing {

namespace stdfs = std::filesystem;

// What run-on-stick gives the tests.
struct Stick {
    std::string fileSystem;  // "FAT32", "exFAT", "NTFS"
    stdfs::path mount;       // the stick's folder on the host
    stdfs::path scratch;     // sources live here, off the stick
    std::string pull;        // the device fails from now on
    std::string plug;        // unmounted, the device back, mounted again
    std::string remount;     // mounted again with the options that follow

    // Nothing when a variable is missing: the program was started without
    // run-on-stick.
    static std::optional<Stick> FromEnvironment();
    // The stick's own time step: FAT keeps even seconds.
    std::int64_t TimeStep() const { return fileSystem == "FAT32" ? 2 : 1; }
};

// The stick of this run; every test skips without one.
const Stick* TheStick();

// A shell command; false when it fails (its output goes to the test's log).
bool RunCommand(const std::string& command);

// The Linux backend, with a hook where a stick can be pulled out: before
// the nth Copy begins, or when the end-of-run Flush begins.
class PullingFileSystem : public LinuxFileSystem {
public:
    using LinuxFileSystem::LinuxFileSystem;

    // Runs as a Copy begins, once `copies` counts it (from 1).
    std::function<void()> beforeCopy;
    std::function<void()> beforeFlush;
    int copies = 0;
    // The destination of every Copy begun, in order.
    std::vector<std::string> copiedTo;

    Result<CopyOutcome> Copy(std::string_view source, std::string_view destination, bool destinationFoundAbsent,
                             const std::function<bool()>& keepGoing, std::optional<FileTime> modified) override;
    Status Flush(std::string_view path, const std::function<void()>& whileWaiting) override;
};

// Answers every box as an unattended run does and keeps each one shown.
class RecordingDialogs : public AnsweringDialogs {
public:
    RecordingDialogs() { tellBoxes = false; }
    std::vector<MessageBoxRequest> shown;
    // The answer to a question (Yes or No).
    Answer yesNo = Answer::Yes;
    Answer MessageBox(const MessageBoxRequest& request) override {
        shown.push_back(request);
        if (request.buttons == Buttons::YesNo) return yesNo;
        return AnsweringDialogs::MessageBox(request);
    }
};

// The drives of a desktop with the stick plugged in: C: is "/", E: the
// stick, which must be mounted to be a drive.
DriveTable StickDrives(const Stick& stick);

// The file system of a StickRun, built before the controls that list
// through it.
struct StickFiles {
    StickFiles(DriveTable drives, posix::BatchLimits batches)
        : files(std::move(drives), "C:\\", std::string(), posix::ReadAheadClock{}, batches) {}
    PullingFileSystem files;
};

// The controls a window gives the engine, a file system over `drives`, and
// dialogs that answer and keep every box: one program as a user starts it.
class StickRun : private StickFiles, public UpdateControls {
public:
    // batches: when the backend's batch of pending copies is due (smaller
    // than a real run's, so that a small tree fills several).
    explicit StickRun(DriveTable drives, posix::BatchLimits batches = {});
    explicit StickRun(posix::BatchLimits batches = {}) : StickRun(StickDrives(*TheStick()), batches) {}

    // A click on "&Mise à jour" after opening the pair source -> destination
    // (host paths), with the existing-file option QueFaire.
    void Update(const stdfs::path& source, const stdfs::path& destination, int choice = 1);
    // The same with the destination written in the program's form.
    void Update(const stdfs::path& source, const std::string& destination, int choice = 1);

    // The program's form of a host path ("E:\Photos\a.jpg").
    std::string Windows(const stdfs::path& hostPath) const;
    // The copied list's lines that tell a copy (not a file left out).
    std::vector<std::string> CopiedFiles() const;
    std::string Status() const { return Label1.caption; }

    PullingFileSystem& fs() { return files; }
    // In universal time unless a test gives it a zone.
    FakeClock& clock() { return clock_; }
    RecordingDialogs dialogs;

private:
    FakeClock clock_;
    UpdateState state_;
    UpdateEngine engine_{state_, *this, files, dialogs, clock_};
};

// A test on the stick; skipped when the program runs without one.
class StickTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TheStick()) GTEST_SKIP() << "no stick: run-on-stick starts this program";
    }
    const Stick& stick() const { return *TheStick(); }
    // Fresh folders named for the test: a source off the stick, a
    // destination on it.
    stdfs::path Source(const std::string& name) const;
    stdfs::path OnStick(const std::string& name) const;
};

// Files on either side, by host path. Times are seconds and nanoseconds.
void WriteFile(const stdfs::path& path, const std::string& contents, std::int64_t seconds,
               std::int64_t nanoseconds = 0);
std::string ReadFile(const stdfs::path& path);
std::int64_t ModifiedSeconds(const stdfs::path& path);
// Every regular file below a folder, by path from it ("sous/a.txt"), sorted.
std::vector<std::string> FilesBelow(const stdfs::path& folder);
// How the files below `copy` differ from those below `original`, one line
// per file missing or in excess: a whole listing would be cut short.
std::vector<std::string> TreeDifferences(const stdfs::path& original, const stdfs::path& copy);
// Everything below a folder whose name marks what a copy stands on while
// under way: a temporary copy, an older file moved aside.
std::vector<std::string> LeftoversBelow(const stdfs::path& folder);
// A fresh folder for one test, removed first if a test before left it.
stdfs::path FreshFolder(const stdfs::path& path);

// What the status says when a run left files out, as the user reads it.
std::string ExpectedLeftOutStatus(std::size_t filesLeftOut);
// The copied list's line for a file left out.
std::string LeftOutLine(const std::string& reason, const std::string& destination);

}  // namespace pilkor::testing
