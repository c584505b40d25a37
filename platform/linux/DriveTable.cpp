/*
 * Maps Windows-form paths and names to host paths through a table of drive letters, each standing
 * for a host root. Names move between the two forms with a reversible escape: a host "\" shows as
 * a private-use character, and a private character the host name already holds is prefixed by an
 * escape character. Locate splits a completed path into names and appends each one's host form to
 * its drive's root. ToWindows goes the other way, picking the longest containing root.
 * AddNewMounts gives new mount points the first free letters from D: and keeps letters already
 * given.
 */
#include "platform/linux/DriveTable.h"

#include <algorithm>
#include <utility>

#include "platform/WinPath.h"

namespace pilkor {

namespace {

constexpr std::string_view kPrivateBackslash = "\xEF\x81\x9C";  // U+F05C
// Put before a private-use backslash, or before itself, that a host name
// holds as such, so that two host names never show as the same name.
constexpr std::string_view kPrivateEscape = "\xEF\x81\x9D";  // U+F05D
// Both private characters share their first byte, so one byte search rules out both at once.
static_assert(kPrivateBackslash.front() == kPrivateEscape.front());
// What a host name may hold that its Windows form writes otherwise.
constexpr char kTranslatedBytes[] = {'\\', kPrivateBackslash.front()};
// Each parent ends in "/", so a prefix match stops at a folder boundary.
constexpr std::string_view kMountParents[] = {"/media/", "/run/media/", "/mnt/"};

// The host form of a Windows name, written at the end of `out`.
void AppendHostName(std::string& out, std::string_view windowsName) {
    // Without that first byte the name holds no private character, and it is copied unchanged.
    if (windowsName.find(kPrivateBackslash.front()) == std::string_view::npos) {
        out += windowsName;
        return;
    }
    out.reserve(out.size() + windowsName.size());
    for (std::size_t i = 0; i < windowsName.size();) {
        const std::string_view rest = windowsName.substr(i);
        // The text after an escape, or empty where no escape starts here.
        const std::string_view next = rest.starts_with(kPrivateEscape) ? rest.substr(kPrivateEscape.size()) : "";
        // An escape followed by either private character gives that character alone, dropping the
        // escape; an escape followed by anything else falls through and is copied byte by byte.
        if (next.starts_with(kPrivateBackslash) || next.starts_with(kPrivateEscape)) {
            out += next.substr(0, kPrivateEscape.size());
            i += 2 * kPrivateEscape.size();
        } else if (rest.starts_with(kPrivateBackslash)) {
            out += '\\';
            i += kPrivateBackslash.size();
        } else {
            out += rest.front();
            ++i;
        }
    }
}

// `hostPath` followed by one "/" and the host form of a Windows name.
void AppendChild(std::string& hostPath, std::string_view windowsName) {
    // A "/" is added only where it is missing, so the root "/" plus "x" gives "/x", not "//x".
    if (hostPath.empty() || hostPath.back() != '/') hostPath += '/';
    AppendHostName(hostPath, windowsName);
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool RootContains(std::string_view root, std::string_view hostPath) {
    // A root of "/" holds every absolute path; any other root needs a boundary after it, so
    // "/media/a" holds "/media/a/b" but not "/media/ab".
    if (root == "/") return !hostPath.empty() && hostPath.front() == '/';
    return hostPath.substr(0, root.size()) == root && (hostPath.size() == root.size() || hostPath[root.size()] == '/');
}

}  // namespace

DriveTable::DriveTable(std::vector<DriveMount> drives) : drives_(std::move(drives)) {
    for (DriveMount& drive : drives_) {
        // Normalized once so that Find compares letters directly and roots compare as prefixes.
        drive.letter = winpath::UpperLetter(drive.letter);
        drive.hostRoot = WithoutTrailingSlash(std::move(drive.hostRoot));
    }
}

namespace {
// The mount points that are drives of their own, sorted by path, once each.
std::vector<std::string> VolumeMounts(const std::vector<std::string>& mountPoints) {
    std::vector<std::string> volumes;
    for (const std::string& point : mountPoints) {
        std::string path = WithoutTrailingSlash(point);
        for (std::string_view parent : kMountParents) {
            // Strictly longer than the parent, so the parent folder itself never becomes a drive.
            if (path.size() > parent.size() && path.compare(0, parent.size(), parent) == 0) {
                volumes.push_back(path);
                break;
            }
        }
    }
    std::sort(volumes.begin(), volumes.end());
    // A point listed twice, or with and without a trailing "/", counts once after sorting.
    volumes.erase(std::unique(volumes.begin(), volumes.end()), volumes.end());
    return volumes;
}
}  // namespace

DriveTable DriveTable::FromMountPoints(const std::vector<std::string>& mountPoints) {
    DriveTable table(std::vector<DriveMount>{{'C', "/", "/"}});
    table.AddNewMounts(mountPoints);
    return table;
}

std::vector<char> DriveTable::AddNewMounts(const std::vector<std::string>& mountPoints) {
    std::vector<char> added;
    for (const std::string& path : VolumeMounts(mountPoints)) {
        // A drive is recognized by its host root, so a known mount keeps its letter.
        const bool known = std::any_of(drives_.begin(), drives_.end(),
                                       [&](const DriveMount& drive) { return drive.hostRoot == path; });
        if (known) continue;
        char letter = 'D';
        while (letter <= 'Z' && Find(letter)) ++letter;
        // Past Z no letter is free, and the remaining mount points are left out.
        if (letter > 'Z') break;
        // The label is the mount's last name in Windows form; the drive must be mounted.
        drives_.push_back({letter, path, HostNameToWindows(path.substr(path.rfind('/') + 1)), true});
        added.push_back(letter);
    }
    // Kept in letter order, so drives() lists D: before E: whatever order mounts appeared.
    std::sort(drives_.begin(), drives_.end(),
              [](const DriveMount& a, const DriveMount& b) { return a.letter < b.letter; });
    return added;
}

const DriveMount* DriveTable::Find(char letter) const {
    letter = winpath::UpperLetter(letter);
    for (const DriveMount& drive : drives_) {
        if (drive.letter == letter) return &drive;
    }
    return nullptr;
}

Result<HostLocation> DriveTable::Locate(std::string_view windowsPath, std::string_view currentFolder) const {
    // A NUL would silently cut the host path short: Windows refuses such names.
    if (windowsPath.find('\0') != std::string_view::npos) {
        return MakeFailure(FailureKind::OtherFailure, kBadFileName, {});
    }
    const std::string full = winpath::Complete(windowsPath, currentFolder);
    // A path that is still without a drive after completion lands nowhere.
    if (!winpath::HasDrive(full)) return MakeFailure(FailureKind::PathNotFound);
    const char letter = winpath::UpperLetter(full[0]);
    // The names after "X:", with separators already read by winpath::Names.
    const std::vector<std::string_view> names = winpath::Names(std::string_view(full).substr(2));

    const DriveMount* drive = Find(letter);
    if (!drive) return MakeFailure(FailureKind::PathNotFound);
    // With no names, the path is the drive's root and hostPath is the root itself.
    HostLocation location{drive->hostRoot, letter, names.empty()};
    for (std::string_view name : names) {
        AppendChild(location.hostPath, name);
    }
    return location;
}

Result<std::string> DriveTable::ToHost(std::string_view windowsPath, std::string_view currentFolder) const {
    auto location = Locate(windowsPath, currentFolder);
    if (!location) return location.failure();
    return std::move(location).value().hostPath;
}

std::optional<std::string> DriveTable::ToWindows(std::string_view hostPath) const {
    const DriveMount* best = nullptr;
    for (const DriveMount& drive : drives_) {
        // The longest containing root wins: for "/media/u/S/a", both "/" and "/media/u/S" contain
        // it, and the mount gives its own letter with "\a".
        if (RootContains(drive.hostRoot, hostPath) && (!best || drive.hostRoot.size() > best->hostRoot.size())) {
            best = &drive;
        }
    }
    if (!best) return std::nullopt;

    std::string windows{best->letter, ':'};
    // With root "/", the rest keeps its leading "/", which yields an empty name that the loop
    // skips.
    std::string_view rest = hostPath.substr(best->hostRoot == "/" ? 0 : best->hostRoot.size());
    while (!rest.empty()) {
        const std::size_t cut = rest.find('/');
        const std::string_view name = rest.substr(0, cut);
        // Empty names and "." are dropped; ".." stays as text.
        if (!name.empty() && name != ".") windows += '\\' + HostNameToWindows(name);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    // A path at the drive's root ends as "X:\", not "X:".
    if (windows.size() == 2) windows += '\\';
    return windows;
}

std::string DriveTable::CompletePath(std::string_view windowsPath, std::string_view currentFolder) {
    return winpath::Complete(windowsPath, currentFolder);
}

std::string DriveTable::HostNameToWindows(std::string_view hostName) {
    // Nearly every name has nothing to translate; both private characters
    // start with the same byte. A loop, since find_first_of calls memchr on
    // its set for each byte of the name.
    if (std::none_of(hostName.begin(), hostName.end(),
                     [](char c) { return c == kTranslatedBytes[0] || c == kTranslatedBytes[1]; }))
        return std::string(hostName);
    std::string out;
    out.reserve(hostName.size());
    for (std::size_t i = 0; i < hostName.size();) {
        const std::string_view rest = hostName.substr(i);
        // A host "\" becomes the private backslash.
        if (rest.front() == '\\') {
            out += kPrivateBackslash;
            ++i;
        } else if (rest.starts_with(kPrivateBackslash) || rest.starts_with(kPrivateEscape)) {
            out += kPrivateEscape;
            out += rest.substr(0, kPrivateEscape.size());
            i += kPrivateEscape.size();
        } else {
            out += rest.front();
            ++i;
        }
    }
    return out;
}

std::string DriveTable::WindowsNameToHost(std::string_view windowsName) {
    std::string out;
    AppendHostName(out, windowsName);
    return out;
}

std::string DriveTable::HostChild(std::string_view hostFolder, std::string_view windowsName) {
    std::string child;
    child.reserve(hostFolder.size() + 1 + windowsName.size());
    child += hostFolder;
    AppendChild(child, windowsName);
    return child;
}

}  // namespace pilkor
