// Where the update may write, under arbitrary paths: the mapping of a source
// path onto the destination, the folders MakeFolderPath creates for it, and
// the drive table's translation of Windows paths into host paths.
// Input: one byte of flags, then Source, Destination and a path, separated
// by line feeds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "controls/AnsweringDialogs.h"
#include "engine/PathMapping.h"
#include "engine/UpdateEngine.h"
#include "fuzz/FuzzCheck.h"
#include "platform/WinPath.h"
#include "platform/linux/DriveTable.h"

namespace pilkor {
namespace {

constexpr std::string_view kCurrentFolder = "C:\\Pilkor";

using winpath::IsSeparator;

// A path as Windows resolves it: its drive (upper case) and its names, with
// "." dropped and ".." going up but never above the root. Relative paths are
// taken from kCurrentFolder.
struct Resolved {
    char drive = 'C';
    std::vector<std::string> names;

    bool Within(const Resolved& folder) const {  // the folder itself or below it
        if (drive != folder.drive || names.size() < folder.names.size()) return false;
        for (std::size_t i = 0; i < folder.names.size(); ++i)
            if (names[i] != folder.names[i]) return false;
        return true;
    }
    bool operator<(const Resolved& other) const {
        return drive != other.drive ? drive < other.drive : names < other.names;
    }
    bool operator==(const Resolved& other) const = default;
};

void AddNames(std::string_view text, std::vector<std::string>& names) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsSeparator(text[i])) ++i;
        const std::string name(text.substr(start, i - start));
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else {
            names.push_back(name);
        }
    }
}

Resolved Resolve(std::string_view path) {
    Resolved resolved;
    std::string_view rest = path;
    if (winpath::HasDrive(path)) {
        resolved.drive = winpath::UpperLetter(path[0]);
        rest.remove_prefix(2);
        if (resolved.drive == 'C' && (rest.empty() || !IsSeparator(rest.front())))
            AddNames(kCurrentFolder.substr(2), resolved.names);
    } else if (rest.empty() || !IsSeparator(rest.front())) {
        AddNames(kCurrentFolder.substr(2), resolved.names);
    }
    AddNames(rest, resolved.names);
    return resolved;
}

// Absolute: a drive letter, a colon and a separator.
bool IsAbsolute(std::string_view path) { return winpath::HasDrive(path) && path.size() > 2 && IsSeparator(path[2]); }

// Folders as a set of resolved paths on drives C: and E:; records every
// folder it is asked to create.
class FolderModel : public FileSystem {
public:
    std::set<Resolved> folders{{'C', {}}, {'E', {}}, {'C', {"Pilkor"}}};
    std::vector<Resolved> created;

    std::string ProgramDirectory() const override { return std::string(kCurrentFolder); }
    std::vector<DriveInfo> Drives() const override { return {{'C', "/"}, {'E', "E"}}; }
    std::optional<std::string> HostPathOf(std::string_view) const override { return std::nullopt; }
    Status CreateFolder(std::string_view path) override {
        const Resolved folder = Resolve(path);
        if (folders.contains(folder) || (folder.drive != 'C' && folder.drive != 'E'))
            return MakeFailure(FailureKind::OtherFailure);
        Resolved parent = folder;
        if (parent.names.empty()) return MakeFailure(FailureKind::OtherFailure);
        parent.names.pop_back();
        if (!folders.contains(parent)) return MakeFailure(FailureKind::PathNotFound);
        folders.insert(folder);
        created.push_back(folder);
        return {};
    }
    void MakeExist(const Resolved& folder) {
        Resolved level{folder.drive, {}};
        for (const std::string& name : folder.names) {
            level.names.push_back(name);
            folders.insert(level);
        }
    }

    Result<std::vector<std::string>> ListFolders(std::string_view) override { return Unused(); }
    Result<std::vector<std::string>> ListFiles(std::string_view, std::string_view) override { return Unused(); }
    Result<std::string> Search(std::string_view, bool) override { return Unused(); }
    Result<FileStatus> Stat(std::string_view) override { return Unused(); }
    Result<FolderContents> ListFolder(std::string_view, std::string_view) override { return Unused(); }
    Result<CopyOutcome> Copy(std::string_view, std::string_view, bool, const std::function<bool()>&,
                             std::optional<FileTime>) override {
        return Unused();
    }
    Status Delete(std::string_view) override { return Unused(); }
    Result<std::vector<std::string>> ReadLines(std::string_view, std::size_t) override { return Unused(); }
    Status WriteLines(std::string_view, const std::vector<std::string>&) override { return Unused(); }

private:
    static Failure Unused() {
        FUZZ_CHECK(!"the folder making uses no other file operation");
        return MakeFailure(FailureKind::OtherFailure);
    }
};

class FixedClock : public Clock {
public:
    double Now() const override { return 1'700'000'000; }
};

struct EngineOnModel {
    FolderModel fs;
    AnsweringDialogs dialogs;
    FixedClock clock;
    UpdateState state;
    UpdateControls controls{fs};
    UpdateEngine engine{state, controls, fs, dialogs, clock};

    EngineOnModel() { dialogs.tellBoxes = false; }
};

// Names as a listing gives them: no separator, no NUL, never "." nor "..".
bool AreListedNames(std::string_view rest) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && rest[i] != '\\') continue;
        const std::string_view name = rest.substr(start, i - start);
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
            name.find('\0') != std::string_view::npos)
            return false;
        start = i + 1;
    }
    return true;
}

// A folder written without "." or ".." names: a destination typed as
// "E:\a\..\b" has its folder "a" made on the way, as Windows would.
bool IsPlainFolder(std::string_view path) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !IsSeparator(path[i])) continue;
        const std::string_view name = path.substr(start, i - start);
        if (name == "." || name == ".." || name.find('\0') != std::string_view::npos) return false;
        start = i + 1;
    }
    return true;
}

void CheckMapping(std::string_view source, std::string_view destination, std::string_view rest, bool destinationExists,
                  bool insideSource) {
    EngineOnModel run;
    run.state.Source = std::string(source);
    run.state.Destination = std::string(destination);
    const std::string p = insideSource ? winpath::Join(source, rest) : std::string(rest);

    const Result<std::string> mapped = MapToDestination(run.state.Source, run.state.Destination, p);
    if (!mapped) return;
    const std::string textualDestination(winpath::WithoutTrailingSeparator(destination));
    FUZZ_CHECK(mapped->starts_with(textualDestination));

    // A path the walk can meet lands under the destination folder itself,
    // and the folders made for it are the destination's own or lie below it.
    if (!insideSource || !IsAbsolute(destination) || !IsPlainFolder(destination) || !AreListedNames(rest)) return;
    const Resolved target = Resolve(*mapped);
    const Resolved home = Resolve(destination);
    FUZZ_CHECK(target.Within(home));

    if (destinationExists) run.fs.MakeExist(home);
    run.engine.walk().MakeFolderPath(*mapped);
    for (const Resolved& folder : run.fs.created) {
        FUZZ_CHECK(target.Within(folder));
        if (destinationExists) FUZZ_CHECK(folder.Within(home) && !(folder == home));
    }
    if (home.drive == 'C' || home.drive == 'E') FUZZ_CHECK(run.fs.folders.contains(target));
}

// A Windows path never reaches a host path outside its drive's folder.
void CheckDriveTable(std::string_view path) {
    static const DriveTable table({{'C', "/fuzz/c", "c"}, {'E', "/fuzz/e", "e"}});
    const Result<std::string> host = table.ToHost(path, kCurrentFolder);
    if (!host) return;
    const std::string& h = *host;
    FUZZ_CHECK(h.find('\0') == std::string::npos);
    const bool onC = h == "/fuzz/c" || h.starts_with("/fuzz/c/");
    const bool onE = h == "/fuzz/e" || h.starts_with("/fuzz/e/");
    FUZZ_CHECK(onC || onE);
    const std::string_view below = std::string_view(h).substr(7);
    FUZZ_CHECK(below.find("//") == std::string_view::npos);
    FUZZ_CHECK(!below.ends_with("/") && !below.ends_with("/.") && !below.ends_with("/.."));
    FUZZ_CHECK(below.find("/./") == std::string_view::npos && below.find("/../") == std::string_view::npos);

    const std::optional<std::string> back = table.ToWindows(h);
    FUZZ_CHECK(back.has_value());
    const Result<std::string> again = table.ToHost(*back, kCurrentFolder);
    FUZZ_CHECK(again.ok() && *again == h);
}

}  // namespace
}  // namespace pilkor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t flags = data[0];
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string_view parts[3];
    for (int i = 0; i < 2; ++i) {
        const std::size_t cut = text.find('\n');
        if (cut == std::string_view::npos) return 0;
        parts[i] = text.substr(0, cut);
        text.remove_prefix(cut + 1);
    }
    parts[2] = text;

    pilkor::CheckMapping(parts[0], parts[1], parts[2], (flags & 1) != 0, (flags & 2) != 0);
    pilkor::CheckDriveTable(parts[2]);
    pilkor::CheckDriveTable(parts[1]);
    return 0;
}
