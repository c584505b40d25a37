#pragma once
// Action files: two-line files in the program directory naming a source and a
// destination folder, either absolute or in the drive-relative "ROOT:" form.

#include <string>
#include <string_view>
#include <utility>

#include "controls/Controls.h"
#include "engine/UpdateState.h"
#include "platform/FileSystem.h"

namespace pilkor {

enum class OpenOutcome { Loaded, SourceMissing, Corrupt };
enum class SaveOutcome { Refused, Saved, SaveFailed };
enum class SwapOutcome { Swapped, SwapFailed };

// The program directory and the name with one "\" between them.
std::string ActionFilePath(std::string_view programDirectory, std::string_view FICinfo);
// "ROOT…" (any case) takes the program's drive letter.
std::string ResolveRoot(std::string_view line, std::string_view programDirectory);
// Whether a typed name may become an action file inside the program
// directory, portably: no separator, drive, wildcard, quote, pipe or control
// character; no trailing dot or blank; no Windows device name (CON, NUL,
// COM1...); and not a designation of blanks or dots alone before ".txt"
// (".txt" itself, what an empty designation gives, is a name).
bool IsSafeActionFileName(std::string_view FICinfo);

// The operations that open, read back, save and swap a pair. They set the
// update state and place the walk cursor (Dir1, then File1); none shows a
// message. An action file whose name is not safe is neither read nor
// written: reading it is as for a missing file, saving it is SaveFailed.
class PairActions {
public:
    PairActions(UpdateState& state, FolderListing& Dir1, FileListing& File1, FileSystem& fs);

    // Applies the action file FICinfo for the picker: Source, then the
    // presence test, the cursor, Destination and Delta. A line that cannot be
    // read leaves its variable unchanged.
    OpenOutcome OpenPair();
    // The two lines as stored, without ROOT resolution, for the editor; a
    // missing file or line gives "".
    std::pair<std::string, std::string> ReadPairLines();
    // Writes FICinfo and applies it as read back. Refused writes nothing;
    // SaveFailed after the write (cursor move failed) has set Source only.
    SaveOutcome SavePair(const std::string& line1, const std::string& line2);
    // Exchanges Source and Destination; SwapFailed keeps them exchanged with
    // Delta and the cursor unchanged.
    SwapOutcome SwapPair();

    // The folder where FICinfo is read and saved: the program directory,
    // unless the program was started on an action file kept elsewhere
    // (empty: the program directory).
    void UseFolder(std::string folder) { folder_ = std::move(folder); }

private:
    struct StoredLines;
    StoredLines ReadStoredLines();
    bool SourcePresent();
    // Dir1 then File1; on any failure both stay where they were.
    Status MoveCursor(std::string_view folder);
    std::string ActionFolder() const;

    UpdateState& s_;
    FolderListing& Dir1_;
    FileListing& File1_;
    FileSystem& fs_;
    std::string folder_;
};

}  // namespace pilkor
