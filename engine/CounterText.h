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
// The copied counter after a copy counted was given up.
std::string PreviousCopiedCount(std::string_view current);

// The status of a run that left files out: how many, and where to see which.
std::string LeftOutStatus(int filesLeftOut);

inline constexpr const char* kNoFileCopied = " 0 fichier copié";

}  // namespace pilkor
