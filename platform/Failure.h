#pragma once
// What a failing platform operation reports: the category the program tells
// apart, a French description for messages, and the host's reason behind it.

#include <string>

namespace pilkor {

enum class FailureKind {
    OtherFailure = 0,
    ListFull = 7,       // the found list can take no more entries
    Interrupted = 18,   // the caller asked an operation under way to stop (a copy abandoned)
    FileNotFound = 53,  // the file is missing but its folder exists
    // This one file cannot be copied for a reason of its own (its name or
    // size on the destination's disk, a source held by another program or
    // unreadable): the run tells it and goes on with the next file.
    FileRefused = 70,
    PathNotFound = 76,  // a folder named in the path does not exist
};

struct Failure {
    FailureKind kind = FailureKind::OtherFailure;
    std::string description;  // French, as a message box shows it
    std::string hostReason;   // the operating system's own words, may be empty

    int Number() const { return static_cast<int>(kind); }
};

// A failure of the given category with its standard French description.
Failure MakeFailure(FailureKind kind, std::string hostReason = {});
// A failure with a description of the caller's choosing (OtherFailure cases,
// such as those below).
Failure MakeFailure(FailureKind kind, std::string description, std::string hostReason);

// The descriptions every backend gives the same host failures.
inline constexpr const char* kPermissionDenied = "Permission refusée";
inline constexpr const char* kDiskFull = "Disque plein";
inline constexpr const char* kFileTooLarge = "Fichier trop volumineux pour ce disque";
inline constexpr const char* kDeviceUnavailable = "Périphérique non disponible";
inline constexpr const char* kBadFileName = "Nom de fichier incorrect";
inline constexpr const char* kFileInUse = "Fichier utilisé par un autre programme";
inline constexpr const char* kSourceUnreadable = "Lecture du fichier source refusée";
inline constexpr const char* kNameRefusedByDisk = "Nom refusé par ce disque";
inline constexpr const char* kSourceChanged = "Fichier source modifié pendant sa copie";

}  // namespace pilkor
