#pragma once
// The texts of the found and copied counters and of a run that left work
// undone, made from the run's record (RunReport).

#include <string>

namespace pilkor {

// A number as the labels write it: integers without a fraction.
std::string NumberText(double value);

// " 12": the found counter.
std::string FoundCountText(int found);
// "12 fichiers copiés", "1 fichier copié", " 0 fichier copié": the copied
// counter.
std::string CopiedCountText(int copied);
// "0 fichier copié", "1 fichier copié", "2 fichiers copiés": a count of
// copied files in a sentence, as the record of the runs writes it.
std::string FilesCopiedText(int copied);

// The status of a run that went to its end with files left out or source
// folders it could not read: how many, and where to see which.
std::string LeftOutStatus(int filesLeftOut, int foldersUnread = 0);

// Why the walk stopped finding files.
inline constexpr const char* kListFullReason = "La zone de liste est pleine";

inline constexpr const char* kNoFileCopied = " 0 fichier copié";

}  // namespace pilkor
