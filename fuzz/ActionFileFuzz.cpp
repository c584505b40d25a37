// The action-file reader under arbitrary bytes. The bytes are the action file
// C:\Pilkor\Photos.txt of a small in-memory disk; they reach the platform's
// own text reader, as every backend's ReadLines does, in pieces of a size the
// input chooses (as a file arrives block by block), then the pair operations
// of the picker and the editor run on them. Input: one byte for the piece size, one byte of flags (a pair held
// before opening; the file made long by repeating the rest), the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actions/PairActions.h"
#include "fuzz/FuzzCheck.h"
#include "platform/TextLines.h"
#include "platform/WinPath.h"

namespace pilkor {
namespace {

constexpr std::string_view kActionFile = "C:\\Pilkor\\Photos.txt";

// What the platform's own reader makes of a file's bytes handed over `piece`
// bytes at a time, with the bounds of every backend.
Result<std::vector<std::string>> ReadInPieces(std::string_view bytes, std::size_t maxLines, std::size_t piece) {
    return ReadTextLines(
        [&](std::span<char> buffer) -> Result<std::size_t> {
            const std::size_t n = std::min({piece, buffer.size(), bytes.size()});
            bytes.copy(buffer.data(), n);
            bytes.remove_prefix(n);
            return n;
        },
        maxLines, kMaxTextLine);
}

// A disk with a usable pair (C:\src, E:\dst), a file at the root of C: and
// the action file; a drive other than C: and E: cannot be searched.
class ServedFileSystem : public FileSystem {
public:
    ServedFileSystem(std::string bytes, std::size_t piece) : bytes_(std::move(bytes)), piece_(piece) {}

    const std::string& bytes() const { return bytes_; }

    std::string ProgramDirectory() const override { return "C:\\Pilkor"; }
    std::vector<DriveInfo> Drives() const override { return {{'C', "/"}, {'E', "E"}}; }
    std::optional<std::string> HostPathOf(std::string_view) const override { return std::nullopt; }

    Result<std::vector<std::string>> ListFolders(std::string_view folder) override {
        if (!folders_.contains(std::string(folder))) return MakeFailure(FailureKind::PathNotFound);
        std::vector<std::string> inside;
        for (const std::string& each : folders_)
            if (each != folder && winpath::FolderOf(each) == folder) inside.push_back(each);
        return inside;
    }
    Result<std::vector<std::string>> ListFiles(std::string_view folder, std::string_view) override {
        if (!folders_.contains(std::string(folder))) return MakeFailure(FailureKind::PathNotFound);
        auto found = files_.find(std::string(folder));
        return found == files_.end() ? std::vector<std::string>{} : found->second;
    }
    Result<std::string> Search(std::string_view path, bool foldersToo) override {
        if (winpath::HasDrive(path) && !IsOurDrive(path[0])) return MakeFailure(FailureKind::OtherFailure);
        const std::string folder = winpath::FolderOf(path);
        const std::string name(winpath::NameOf(path));
        if (name == "*.*" || name.empty()) {
            if (!folders_.contains(folder)) return std::string();
            if (foldersToo && !winpath::IsDriveRoot(folder)) return std::string(".");
            auto found = files_.find(folder);
            return found == files_.end() || found->second.empty() ? std::string() : found->second.front();
        }
        if (foldersToo && folders_.contains(std::string(path))) return name;
        auto found = files_.find(folder);
        if (found == files_.end()) return std::string();
        for (const std::string& file : found->second)
            if (file == name) return name;
        return std::string();
    }
    Result<FileStatus> Stat(std::string_view) override { return MakeFailure(FailureKind::OtherFailure); }
    Result<FolderContents> ListFolder(std::string_view folder, std::string_view pattern) override {
        auto folders = ListFolders(folder);
        if (!folders) return folders.failure();
        auto files = ListFiles(folder, pattern);
        if (!files) return files.failure();
        return FolderContents{std::move(folders).value(), std::move(files).value()};
    }
    Result<CopyOutcome> Copy(std::string_view, std::string_view, bool, const std::function<bool()>&,
                             std::optional<FileTime>) override {
        return MakeFailure(FailureKind::OtherFailure);
    }
    Status Delete(std::string_view) override { return MakeFailure(FailureKind::OtherFailure); }
    Status CreateFolder(std::string_view) override { return MakeFailure(FailureKind::OtherFailure); }

    Result<std::vector<std::string>> ReadLines(std::string_view path, std::size_t maxLines) override {
        if (path != kActionFile) return MakeFailure(FailureKind::FileNotFound);
        // The same file is read several times over; it is cut once.
        if (auto known = read_.find(maxLines); known != read_.end()) return known->second;
        auto inPieces = ReadInPieces(bytes_, maxLines, piece_);
        // Where the blocks end must not change what is read.
        auto whole = ReadInPieces(bytes_, maxLines, std::numeric_limits<std::size_t>::max());
        FUZZ_CHECK(inPieces.ok() == whole.ok());
        if (inPieces) FUZZ_CHECK(*inPieces == *whole);
        read_.emplace(maxLines, inPieces);
        return inPieces;
    }
    Status WriteLines(std::string_view path, const std::vector<std::string>& lines) override {
        if (path != kActionFile) return MakeFailure(FailureKind::PathNotFound);
        bytes_.clear();
        read_.clear();
        for (const std::string& line : lines) bytes_ += line + "\r\n";
        return {};
    }

private:
    static bool IsOurDrive(char letter) { return letter == 'C' || letter == 'c' || letter == 'E' || letter == 'e'; }

    std::string bytes_;
    std::size_t piece_;
    std::map<std::size_t, Result<std::vector<std::string>>> read_;
    std::set<std::string> folders_{"C:\\", "C:\\Pilkor", "C:\\src", "C:\\src\\sub", "E:\\", "E:\\dst"};
    std::map<std::string, std::vector<std::string>> files_{
        {"C:\\", {"boot.ini"}}, {"C:\\src", {"a.txt"}}, {"C:\\Pilkor", {"Photos.txt"}}};
};

struct Program {
    explicit Program(ServedFileSystem& disk) : fs(disk), actions(state, Dir1, File1, disk) {
        Dir1.fs = &disk;
        File1.fs = &disk;
        FUZZ_CHECK(Dir1.SetPath("C:\\Pilkor").ok() && File1.SetPath("C:\\Pilkor").ok());
        state.FICinfo = "Photos.txt";
    }
    std::string Cursor() const {
        FUZZ_CHECK(Dir1.path == File1.path);
        return Dir1.path;
    }

    ServedFileSystem& fs;
    UpdateState state;
    FolderListing Dir1;
    FileListing File1;
    PairActions actions;
};

std::optional<std::int16_t> Difference(const std::string& a, const std::string& b) {
    const auto d = static_cast<long long>(a.size()) - static_cast<long long>(b.size());
    if (d < std::numeric_limits<std::int16_t>::min() || d > std::numeric_limits<std::int16_t>::max()) return {};
    return static_cast<std::int16_t>(d);
}

void CheckLines(const Result<std::vector<std::string>>& lines, std::size_t maxLines) {
    if (!lines) return;
    FUZZ_CHECK(lines->size() <= maxLines);
    for (const std::string& line : *lines) {
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(IsValidUtf8(line));
    }
}

void CheckOpenPair(ServedFileSystem& disk, bool holdingPair) {
    Program program(disk);
    if (holdingPair) {
        program.state.Source = "C:\\src\\sub";
        program.state.Destination = "E:\\dst";
        program.state.Delta = 4;
        FUZZ_CHECK(program.Dir1.SetPath("C:\\src\\sub").ok() && program.File1.SetPath("C:\\src\\sub").ok());
    }
    const UpdateState before = program.state;
    const std::string cursorBefore = program.Cursor();

    auto two = disk.ReadLines(kActionFile, 2);
    auto one = disk.ReadLines(kActionFile, 1);
    CheckLines(two, 2);
    CheckLines(one, 1);
    std::optional<std::string> line1, line2;
    if (two && !two->empty()) line1 = (*two)[0];
    if (two && two->size() >= 2) line2 = (*two)[1];
    if (!two && one && !one->empty()) line1 = (*one)[0];

    const OpenOutcome outcome = program.actions.OpenPair();
    const UpdateState& after = program.state;
    FUZZ_CHECK(after.Source == ResolveRoot(line1.value_or(before.Source), "C:\\Pilkor"));
    if (outcome == OpenOutcome::SourceMissing) {
        FUZZ_CHECK(after.Destination == before.Destination);
        FUZZ_CHECK(after.Delta == before.Delta);
        FUZZ_CHECK(program.Cursor() == cursorBefore);
    } else {
        FUZZ_CHECK(after.Destination == ResolveRoot(line2.value_or(before.Destination), "C:\\Pilkor"));
        FUZZ_CHECK(program.Cursor() == cursorBefore || program.Cursor() == after.Source);
        const bool bothGiven = !after.Source.empty() && !after.Destination.empty();
        FUZZ_CHECK((outcome == OpenOutcome::Loaded) == bothGiven);
        const auto delta = Difference(after.Source, after.Destination);
        FUZZ_CHECK(after.Delta == (bothGiven && delta ? *delta : before.Delta));
    }

    FUZZ_CHECK(program.actions.ReadPairLines() == std::make_pair(line1.value_or(""), line2.value_or("")));

    // Two swaps bring the folders back, whatever each swap reports.
    const std::string source = after.Source, destination = after.Destination;
    (void)program.actions.SwapPair();
    FUZZ_CHECK(after.Source == destination && after.Destination == source);
    (void)program.actions.SwapPair();
    FUZZ_CHECK(after.Source == source && after.Destination == destination);
}

// The editor saves what it was given back: the lines read back unchanged.
void CheckSaveRoundTrip(ServedFileSystem& disk) {
    Program program(disk);
    const auto [line1, line2] = program.actions.ReadPairLines();
    const std::string stored = disk.bytes();
    FUZZ_CHECK(program.actions.SavePair("", line2) == SaveOutcome::Refused);
    FUZZ_CHECK(disk.bytes() == stored);
    if (line1.empty() || line2.empty()) return;

    FUZZ_CHECK(program.actions.SavePair(line1, line2) != SaveOutcome::Refused);
    FUZZ_CHECK(disk.bytes() == line1 + "\r\n" + line2 + "\r\n");
    // A line made longer than a line may be by decoding cannot be read back;
    // a first line starting with a byte-order mark loses it.
    if (line1.size() > kMaxTextLine || line2.size() > kMaxTextLine || line1.starts_with("\xEF\xBB\xBF")) return;
    FUZZ_CHECK(program.actions.ReadPairLines() == std::make_pair(line1, line2));
}

}  // namespace
}  // namespace pilkor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::size_t piece = 1 + data[0] % 64;
    const bool holdingPair = (data[1] & 1) != 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    // Lines longer than a line may be, without inputs that long.
    if ((data[1] & 2) != 0 && !bytes.empty()) {
        const std::string unit = bytes;
        while (bytes.size() <= pilkor::kMaxTextLine + 1) bytes += unit;
        piece *= 1024;  // the block boundaries are explored with short files
    }

    pilkor::ServedFileSystem disk(bytes, piece);
    pilkor::CheckOpenPair(disk, holdingPair);
    pilkor::CheckSaveRoundTrip(disk);
    return 0;
}
