/*
 * Chooses the program and help folders from the executable's folder and the XDG environment
 * values, asking the host only through the probe's three calls. A writable folder that is not
 * beside an installed manual keeps both; otherwise the data folder under XDG_DATA_HOME or HOME is
 * made and used, and help is looked for beside the manual when one exists.
 */
#include "platform/linux/ProgramPlace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pilkor {

namespace {

std::string WithoutTrailingSlash(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

// "/usr" for "/usr/bin"; nothing when the folder is not named bin.
std::string PrefixOfBin(const std::string& folder) {
    const auto cut = folder.rfind('/');
    if (cut == std::string::npos || folder.substr(cut + 1) != "bin") return {};
    // For "/bin" the cut is at 0, so the prefix is the root itself.
    return cut == 0 ? std::string("/") : folder.substr(0, cut);
}

std::string Join(const std::string& folder, std::string_view name) {
    // A slash is added only when missing, so joining "share/pilkor" to "/" gives "/share/pilkor".
    return folder + (folder.ends_with('/') ? "" : "/") + std::string(name);
}

bool IsHostFolder(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool MakeHostFolders(const std::string& folder) {
    // Starts past the leading slash, so for "/a/b" the steps are "/a", then "/a/b": at npos,
    // substr takes the whole path and the loop ends.
    for (std::size_t cut = folder.find('/', 1);; cut = folder.find('/', cut + 1)) {
        const std::string step = folder.substr(0, cut);
        // EEXIST is also reported when a file stands in the way, which the final folder check then
        // turns into false.
        if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (cut == std::string::npos) break;
    }
    return IsHostFolder(folder);
}

}  // namespace

PlaceProbe PlaceProbe::OfThisMachine() {
    return {[](const std::string& folder) { return ::access(folder.c_str(), W_OK) == 0; }, IsHostFolder,
            MakeHostFolders};
}

ProgramPlace FindProgramPlace(std::string_view executableFolder, std::string_view dataHome, std::string_view home,
                              const PlaceProbe& probe) {
    const std::string own = WithoutTrailingSlash(executableFolder);
    const std::string prefix = PrefixOfBin(own);
    const std::string manual = prefix.empty() ? std::string() : Join(prefix, kInstalledManualFolder);
    const bool besideManual = !manual.empty() && probe.isFolder(manual);
    // For "/usr/bin" beside "/usr/share/pilkor", besideManual holds and the writable test is
    // skipped, so even a writable installed copy moves to the data folder.
    if (!besideManual && probe.writable(own)) return {own, own};

    const std::string helpFolder = besideManual ? manual : own;
    std::string data;
    if (IsAbsolute(dataHome))
        data = WithoutTrailingSlash(dataHome);
    else if (IsAbsolute(home))
        data = Join(WithoutTrailingSlash(home), ".local/share");
    // helpFolder still points at the manual when one was found.
    if (data.empty()) return {own, helpFolder};
    std::string folder = Join(data, "Pilkor");
    // A folder that cannot be made is still the place: saving there fails
    // with the program's own message, which beats writing beside /usr/bin.
    probe.makeFolders(folder);
    return {std::move(folder), helpFolder};
}

}  // namespace pilkor
