#include "actions/PairActions.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/WinPath.h"

namespace pilkor {

namespace {

// Len(Source) - Len(Destination), or nothing when it does not fit Delta.
std::optional<std::int16_t> LengthDifference(const std::string& source, const std::string& destination) {
    const auto difference = static_cast<long long>(source.size()) - static_cast<long long>(destination.size());
    if (difference < std::numeric_limits<std::int16_t>::min() || difference > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(difference);
}

}  // namespace

// A line that cannot be read (missing file, end of file, unreadable line) is
// absent, so that the operation can leave its variable unchanged.
struct PairActions::StoredLines {
    std::optional<std::string> line1;
    std::optional<std::string> line2;
};

PairActions::PairActions(UpdateState& state, FolderListing& Dir1, FileListing& File1, FileSystem& fs)
    : s_(state), Dir1_(Dir1), File1_(File1), fs_(fs) {}

PairActions::StoredLines PairActions::ReadStoredLines() {
    StoredLines stored;
    if (!IsSafeActionFileName(s_.FICinfo)) return stored;
    const std::string path = ActionFilePath(ActionFolder(), s_.FICinfo);
    auto lines = fs_.ReadLines(path, 2);
    // A second line that cannot be read still leaves the first one.
    if (!lines) lines = fs_.ReadLines(path, 1);
    if (!lines) return stored;
    if (lines->size() >= 1) stored.line1 = (*lines)[0];
    if (lines->size() >= 2) stored.line2 = (*lines)[1];
    return stored;
}

std::string PairActions::ActionFolder() const { return folder_.empty() ? fs_.ProgramDirectory() : folder_; }

bool PairActions::SourcePresent() {
    // Both searches always run: a drive that cannot be searched makes the
    // source missing even when the other search found something.
    auto asEntry = fs_.Search(s_.Source, true);
    auto filesInside = fs_.Search(winpath::Join(s_.Source, "*.*"), false);
    if (!asEntry || !filesInside) return false;
    return !asEntry->empty() || !filesInside->empty();
}

Status PairActions::MoveCursor(std::string_view folder) {
    // An empty text names no folder; the listings would take it as the
    // current folder.
    if (folder.empty()) return MakeFailure(FailureKind::PathNotFound);
    return MoveTogether(Dir1_, File1_, folder);
}

OpenOutcome PairActions::OpenPair() {
    const std::string programDirectory = fs_.ProgramDirectory();
    StoredLines stored = ReadStoredLines();

    if (stored.line1) s_.Source = std::move(*stored.line1);
    s_.Source = ResolveRoot(s_.Source, programDirectory);
    if (!SourcePresent()) return OpenOutcome::SourceMissing;

    // A source that passes the presence test but cannot be entered (a file,
    // an unreadable folder) leaves the cursor where it was; the run declines
    // such a pair.
    (void)MoveCursor(s_.Source);
    if (stored.line2) s_.Destination = std::move(*stored.line2);
    s_.Destination = ResolveRoot(s_.Destination, programDirectory);

    if (s_.Source.empty() || s_.Destination.empty()) return OpenOutcome::Corrupt;
    if (auto delta = LengthDifference(s_.Source, s_.Destination)) s_.Delta = *delta;
    return OpenOutcome::Loaded;
}

std::pair<std::string, std::string> PairActions::ReadPairLines() {
    StoredLines stored = ReadStoredLines();
    return {stored.line1.value_or(""), stored.line2.value_or("")};
}

SaveOutcome PairActions::SavePair(const std::string& line1, const std::string& line2) {
    if (line1.empty() || line2.empty()) return SaveOutcome::Refused;
    if (!IsSafeActionFileName(s_.FICinfo)) return SaveOutcome::SaveFailed;

    const std::string programDirectory = fs_.ProgramDirectory();
    const std::string path = ActionFilePath(ActionFolder(), s_.FICinfo);
    if (!fs_.WriteLines(path, {line1, line2})) return SaveOutcome::SaveFailed;

    // The state comes from the file as stored, as when it is opened.
    auto stored = fs_.ReadLines(path, 2);
    if (!stored || stored->empty()) return SaveOutcome::SaveFailed;
    s_.Source = ResolveRoot((*stored)[0], programDirectory);
    if (!MoveCursor(s_.Source)) return SaveOutcome::SaveFailed;
    if (stored->size() < 2) return SaveOutcome::SaveFailed;
    s_.Destination = ResolveRoot((*stored)[1], programDirectory);

    auto delta = LengthDifference(s_.Source, s_.Destination);
    if (!delta) return SaveOutcome::SaveFailed;
    s_.Delta = *delta;
    if (!MoveCursor(s_.Source)) return SaveOutcome::SaveFailed;
    return SaveOutcome::Saved;
}

SwapOutcome PairActions::SwapPair() {
    std::swap(s_.Source, s_.Destination);  // the action file itself is not changed
    if (!MoveCursor(s_.Source)) return SwapOutcome::SwapFailed;
    auto delta = LengthDifference(s_.Source, s_.Destination);
    if (!delta) return SwapOutcome::SwapFailed;
    s_.Delta = *delta;
    return SwapOutcome::Swapped;
}

}  // namespace pilkor
