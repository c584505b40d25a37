/*
 * Support code for the stick tests. A Stick is read once from six environment variables, and tests
 * skip without one. StickRun puts a PullingFileSystem under an UpdateEngine: each Copy is counted
 * and recorded, and test hooks run before the Linux backend does the work. Update sets the
 * controls as a freshly opened pair would, then clicks the update button. The file helpers set
 * modification times, read through plain system calls that turn failures into bracketed text, and
 * list files and leftovers sorted for comparison.
 */
#include "tests/sticks/StickRig.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/CounterText.h"
#include "platform/LeftoverNames.h"

namespace pilkor::testing {

std::optional<Stick> Stick::FromEnvironment() {
    // All six must be set and non-empty; any one missing yields no stick rather than a half-filled
    // one.
    const char* values[6] = {std::getenv("PILKOR_STICK_FS"),     std::getenv("PILKOR_STICK_MOUNT"),
                             std::getenv("PILKOR_STICK_SOURCE"), std::getenv("PILKOR_STICK_PULL"),
                             std::getenv("PILKOR_STICK_PLUG"),   std::getenv("PILKOR_STICK_REMOUNT")};
    for (const char* value : values)
        if (!value || !*value) return std::nullopt;
    return Stick{values[0], values[1], values[2], values[3], values[4], values[5]};
}

const Stick* TheStick() {
    // A function-local static, so the environment is read on the first call only and every later
    // call returns the same pointer.
    static const std::optional<Stick> stick = Stick::FromEnvironment();
    return stick ? &*stick : nullptr;
}

bool RunCommand(const std::string& command) {
    // What the test printed so far comes before what the command prints.
    std::fflush(nullptr);
    const int status = std::system(command.c_str());
    // -1 means the shell could not be started; a command ended by a signal is not WIFEXITED and
    // also counts as failing.
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Result<CopyOutcome> PullingFileSystem::Copy(std::string_view source, std::string_view destination,
                                            bool destinationFoundAbsent, const std::function<bool()>& keepGoing,
                                            std::optional<FileTime> modified) {
    // Counted and recorded before the hook runs, so beforeCopy sees `copies` equal to this copy's
    // number (1 for the first), which the pull test compares with its pull point.
    ++copies;
    copiedTo.emplace_back(destination);
    if (beforeCopy) beforeCopy();
    // The hook runs before the real copy, so a stick pulled there makes this very copy start on a
    // failing device.
    return LinuxFileSystem::Copy(source, destination, destinationFoundAbsent, keepGoing, modified);
}

Status PullingFileSystem::Flush(std::string_view path, const std::function<void()>& whileWaiting) {
    if (beforeFlush) beforeFlush();
    return LinuxFileSystem::Flush(path, whileWaiting);
}

DriveTable StickDrives(const Stick& stick) {
    return DriveTable({DriveMount{'C', "/", "/", false}, DriveMount{'E', stick.mount.string(), "CLE", true}});
}

StickRun::StickRun(DriveTable drives, posix::BatchLimits batches)
    : StickFiles(std::move(drives), batches), UpdateControls(files) {
    lblCount.caption = "0";
    Label3.caption = kNoFileCopied;
    cmdExit.caption = kQuit;
    TextNBJOURS.caption = "30";
}

std::string StickRun::Windows(const stdfs::path& hostPath) const {
    // A host path on neither drive gives readable text instead of failing, so a wrong path shows
    // up in the assertion that compares it.
    return files.table().ToWindows(hostPath.string()).value_or("(nowhere: " + hostPath.string() + ")");
}

void StickRun::Update(const stdfs::path& source, const stdfs::path& destination, int choice) {
    Update(source, Windows(destination), choice);
}

void StickRun::Update(const stdfs::path& source, const std::string& destination, int choice) {
    // As the opening of a pair from the picker leaves things: Source,
    // Destination, the mapping's difference, the cursor on Source, the found
    // list, its counter and the copied list empty.
    state_.Source = Windows(source);
    state_.Destination = destination;
    // For example, "C:\src\names" (12 characters) and "E:\names" (8) give 4.
    state_.Delta = static_cast<std::int16_t>(state_.Source.size() - destination.size());
    // An ASSERT in a void function returns from it, so a source the lists cannot open leaves the
    // update unclicked.
    ASSERT_TRUE(Dir1.SetPath(state_.Source).ok()) << state_.Source;
    ASSERT_TRUE(File1.SetPath(state_.Source).ok()) << state_.Source;
    lstFoundFiles.Clear();
    lblCount.caption = "0";
    List1.Clear();
    QueFaireSelected = choice;
    engine_.Command3_Click();
}

std::vector<std::string> StickRun::CopiedFiles() const {
    std::vector<std::string> copied;
    for (const std::string& line : List1.items)
        if (!line.starts_with("Non Copié")) copied.push_back(line);
    return copied;
}

void WriteFile(const stdfs::path& path, const std::string& contents, std::int64_t seconds, std::int64_t nanoseconds) {
    stdfs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
    // UTIME_OMIT keeps the access time; only the modification time is set.
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), static_cast<long>(nanoseconds)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

std::string ReadFile(const stdfs::path& path) {
    // Read plainly: a stick can fail a read (EIO), which a stream would
    // throw from.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Failures come back as text starting with "<", which the pull test prints as it is.
    if (fd < 0) return "<cannot open: " + std::string(std::strerror(errno)) + ">";
    std::string contents;
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0) {
            // The bytes read so far are dropped; only their count stays in the message.
            contents =
                "<cannot read after " + std::to_string(contents.size()) + " bytes: " + std::strerror(errno) + ">";
            break;
        }
        if (got == 0) break;
        contents.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return contents;
}

std::int64_t ModifiedSeconds(const stdfs::path& path) {
    struct stat status;
    // -1 when the file cannot be examined.
    return ::stat(path.c_str(), &status) == 0 ? status.st_mtim.tv_sec : -1;
}

std::vector<std::string> FilesBelow(const stdfs::path& folder) {
    std::vector<std::string> found;
    std::error_code error;
    // An error ends the walk quietly, so a missing folder gives an empty list.
    for (auto it = stdfs::recursive_directory_iterator(folder, error); !error && it != stdfs::end(it);
         it.increment(error))
        if (it->is_regular_file()) found.push_back(it->path().lexically_relative(folder).string());
    // Sorted so that TreeDifferences can use set_difference and tests can compare with Sorted
    // lists.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> TreeDifferences(const stdfs::path& original, const stdfs::path& copy) {
    const std::vector<std::string> expected = FilesBelow(original), found = FilesBelow(copy);
    std::vector<std::string> missing, excess, differences;
    std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(), std::back_inserter(missing));
    std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(), std::back_inserter(excess));
    for (const std::string& file : missing) differences.push_back("missing: " + file);
    for (const std::string& file : excess) differences.push_back("in excess: " + file);
    return differences;
}

std::vector<std::string> LeftoversBelow(const stdfs::path& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (auto it = stdfs::recursive_directory_iterator(folder, error); !error && it != stdfs::end(it);
         it.increment(error))
        if (const std::string name = it->path().filename().string();
            leftovers::IsTemporaryName(name) || leftovers::IsAsideName(name))
            found.push_back(it->path().lexically_relative(folder).string());
    return found;
}

stdfs::path FreshFolder(const stdfs::path& path) {
    stdfs::remove_all(path);
    stdfs::create_directories(path);
    return path;
}

stdfs::path StickTest::Source(const std::string& name) const { return FreshFolder(stick().scratch / name); }

stdfs::path StickTest::OnStick(const std::string& name) const { return FreshFolder(stick().mount / name); }

std::string ExpectedLeftOutStatus(std::size_t filesLeftOut) {
    // Singular only for exactly one; zero reads "0 fichiers non copiés".
    const std::string files =
        filesLeftOut == 1 ? "1 fichier non copié" : std::to_string(filesLeftOut) + " fichiers non copiés";
    return "Mise à jour terminée : " + files + ", voir la liste des fichiers copiés.";
}

std::string LeftOutLine(const std::string& reason, const std::string& destination) {
    return "Non Copié (" + reason + ") " + destination;
}

}  // namespace pilkor::testing
