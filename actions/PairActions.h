#pragma once
// Action files: two-line files in the program directory naming a source and a
// destination folder, either absolute or in the drive-relative "ROOT:" form.

#include <string>
#include <string_view>
#include <utility>

#include "engine/UpdateState.h"
#include "platform/Controls.h"
#include "platform/FileSystem.h"

namespace pilkor {

enum class OpenOutcome { Loaded, SourceMissing, Corrupt };
enum class SaveOutcome { Refused, Saved, SaveFailed };
enum class SwapOutcome { Swapped, SwapFailed };

// The program directory and the name with one "\" between them.
std::string ActionFilePath(std::string_view programDirectory, std::string_view FICinfo);
// "ROOT…" (any case) takes the program's drive letter.
std::string ResolveRoot(std::string_view line, std::string_view programDirectory);
// Whether a typed name may become an action file inside the program directory.
bool IsSafeActionFileName(std::string_view FICinfo);

class PairActions {
public:
    PairActions(UpdateState& state, FolderListing& Dir1, FileListing& File1, FileSystem& fs);

    OpenOutcome OpenPair();
    std::pair<std::string, std::string> ReadPairLines();
    SaveOutcome SavePair(const std::string& line1, const std::string& line2);
    SwapOutcome SwapPair();

private:
    Status MoveCursor(std::string_view folder);

    UpdateState& s_;
    FolderListing& Dir1_;
    FileListing& File1_;
    FileSystem& fs_;
};

}  // namespace pilkor
