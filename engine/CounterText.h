#pragma once
// The found and copied counters live only as label texts; each step reads the
// number back from the text and writes the next one.

#include <string>
#include <string_view>

namespace pilkor {

// A number as the labels write it: integers without a fraction.
std::string NumberText(double value);

// " 12": the found counter after one more file.
std::string NextFoundCount(std::string_view current);
// "12 fichiers copiés": the copied counter after one more file.
std::string NextCopiedCount(std::string_view current);

// The status of a run that left files out or did not read folders: how
// many, and where to see which.
std::string LeftOutStatus(int filesLeftOut, int foldersUnread = 0);

// The copied list's line for a folder the walk could not read.
std::string FolderUnreadLine(std::string_view folder, std::string_view reason);
// Why the walk stopped finding files.
inline constexpr const char* kListFullReason = "La zone de liste est pleine";

inline constexpr const char* kNoFileCopied = " 0 fichier copié";

}  // namespace pilkor
