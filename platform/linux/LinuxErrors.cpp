/*
 * Maps an errno value met on a host path to one of the program's failure kinds, always keeping
 * strerror's text as the reason. For ENOENT, HostFailure asks ParentIsFolder whether the entry's
 * folder exists. ENOTDIR is always a missing path. Any other value DescriptionOf knows becomes
 * OtherFailure with its description added.
 */
#include "platform/linux/LinuxErrors.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace pilkor::posix {

namespace {

// The parent is the text before the last '/': "/a" gives "/", and a path with no slash gives
// false. stat follows links, so a link to a folder counts as a folder.
bool ParentIsFolder(const std::string& hostPath) {
    const auto cut = hostPath.rfind('/');
    if (cut == std::string::npos) return false;
    const std::string parent = cut == 0 ? std::string("/") : hostPath.substr(0, cut);
    struct stat status;
    return ::stat(parent.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

const char* DescriptionOf(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return kPermissionDenied;
        case ENOSPC:
        case EDQUOT:
            return kDiskFull;
        // A file larger than the destination's file system can hold (4 GiB on FAT).
        case EFBIG:
            return kFileTooLarge;
        case ENODEV:
        case ENXIO:
        case ENOMEDIUM:
            return kDeviceUnavailable;
        case EIO:
            return "Erreur d'entrée/sortie sur le périphérique";
        case ENAMETOOLONG:
            return "Nom ou chemin trop long";
        case EMFILE:
        case ENFILE:
            return "Trop de fichiers ouverts";
        default:
            // Null means no description of its own, and HostFailure then keeps only the host text.
            return nullptr;
    }
}

}  // namespace

Failure HostFailure(int error, const std::string& hostPath) {
    std::string reason = std::strerror(error);
    if (error == ENOENT) {
        // For example, a missing "/mnt/usb/x.txt" whose "/mnt/usb" is a folder gives FileNotFound;
        // a missing "/mnt/usb" gives PathNotFound.
        return MakeFailure(ParentIsFolder(hostPath) ? FailureKind::FileNotFound : FailureKind::PathNotFound,
                           std::move(reason));
    }
    if (error == ENOTDIR) return MakeFailure(FailureKind::PathNotFound, std::move(reason));
    if (const char* description = DescriptionOf(error)) {
        return MakeFailure(FailureKind::OtherFailure, description, std::move(reason));
    }
    return MakeFailure(FailureKind::OtherFailure, std::move(reason));
}

}  // namespace pilkor::posix
