/*
 * Reads ahead, in batched StatMany calls, the source and destination statuses the copy pass needs
 * for a stretch of found files, and hands each out once. Cover starts a new stretch at a file
 * outside the current one and skips the sources FitCheck already holds. The Take methods move
 * entries out, and Wrote records the folded names written during the stretch so that their
 * read-ahead destination statuses are withheld. Forget drops everything and starts the lengths
 * over.
 */
#include "engine/StatusStretch.h"

#include <algorithm>
#include <utility>

#include "engine/CopyChoices.h"
#include "engine/DestinationFolders.h"
#include "engine/PathMapping.h"
#include "platform/WindowsNames.h"

namespace pilkor {

void StatusStretch::Cover(UpdateRun& run, int i, const FitCheck& fitCheck) {
    if (At(i)) return;
    const std::vector<std::string>& found = run.controls.lstFoundFiles.items;
    // Each stretch after the first is twice as long, up to kMostFiles: after Forget they cover 1,
    // 2, 4, 8 files and so on.
    if (!entries_.empty()) length_ = std::min(kMostFiles, length_ * 2);
    const int end = std::min(static_cast<int>(found.size()), i + length_);
    first_ = i;
    // With i past the end of the list the stretch is empty rather than negative.
    entries_.assign(static_cast<std::size_t>(std::max(end - i, 0)), Entry{});
    written_.clear();

    // Sources first, destinations last, in one request where they can be:
    // the file system's two processors then each read one tree. With the
    // recent-files filter on, the sources are read first, since only the
    // destinations of the files it lets through are compared.
    std::vector<std::string_view> paths;
    std::vector<std::size_t> sourceOf;
    for (int j = i; j < end; ++j) {
        // A source FitCheck holds is left out of the read, so its entry's source stays empty and
        // TakeSource gives nothing for it.
        if (fitCheck.PeekSourceStatus(j)) continue;
        paths.push_back(found[static_cast<std::size_t>(j)]);
        sourceOf.push_back(static_cast<std::size_t>(j - i));
    }
    const bool filtered = run.controls.CheckNBjours.value == 1;
    std::vector<Result<FileStatus>> read;
    const auto takeSources = [&] {
        for (std::size_t k = 0; k < sourceOf.size(); ++k) entries_[sourceOf[k]].source = std::move(read[k]);
    };
    // The sources go in their own request and paths is emptied, so the second request holds
    // destinations only.
    if (filtered) {
        read = run.fs.StatMany(paths);
        takeSources();
        paths.clear();
    }

    std::vector<std::size_t> destinationOf;
    for (int j = i; j < end; ++j) {
        const std::size_t at = static_cast<std::size_t>(j - i);
        Entry& entry = entries_[at];
        if (filtered) {
            // A source unreadable here and not held by FitCheck is not compared either.
            std::optional<FileStatus> source = PeekSource(j);
            if (!source) source = fitCheck.PeekSourceStatus(j);
            // A file the filter leaves out is never compared.
            if (!source || TooOldForFilter(run.controls, run.state, source->modified)) continue;
        }
        Result<std::string> mapped = MapToDestination(run.state.Source, run.state.Destination, found[j]);
        if (!mapped) continue;
        entry.destinationPath = std::move(mapped).value();
        entry.mapped = true;
        // Such an entry keeps its mapped path but gets no destination status.
        if (!NeedsStatusRead(run, entry.destinationPath)) continue;
        // entries_ keeps its place until the next stretch: the view holds.
        paths.push_back(entry.destinationPath);
        destinationOf.push_back(at);
    }
    read = run.fs.StatMany(paths);
    if (!filtered) {
        takeSources();
        // That one request held the sources first; dropping their results lines read[k] up with
        // destinationOf[k].
        read.erase(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(sourceOf.size()));
    }
    for (std::size_t k = 0; k < destinationOf.size(); ++k) entries_[destinationOf[k]].destination = std::move(read[k]);
}

StatusStretch::Entry* StatusStretch::At(int i) {
    if (i < first_ || i - first_ >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<std::size_t>(i - first_)];
}

std::optional<Result<FileStatus>> StatusStretch::TakeSource(int i) {
    Entry* entry = At(i);
    if (!entry) return std::nullopt;
    return std::exchange(entry->source, std::nullopt);
}

std::optional<FileStatus> StatusStretch::PeekSource(int i) {
    const Entry* entry = At(i);
    if (!entry || !entry->source || !*entry->source) return std::nullopt;
    return **entry->source;
}

std::optional<std::string> StatusStretch::TakeDestinationPath(int i) {
    Entry* entry = At(i);
    if (!entry || !entry->mapped) return std::nullopt;
    entry->mapped = false;
    return std::move(entry->destinationPath);
}

// The status is taken out even when it is withheld. A destination written during this stretch,
// matched by folded name, has a stale status, so nothing is given back for it.
std::optional<Result<FileStatus>> StatusStretch::TakeDestination(int i, std::string_view destination) {
    Entry* entry = At(i);
    if (!entry || !entry->destination) return std::nullopt;
    std::optional<Result<FileStatus>> status = std::exchange(entry->destination, std::nullopt);
    if (!written_.empty() && std::ranges::find(written_, FoldedName(destination)) != written_.end())
        return std::nullopt;
    return status;
}

void StatusStretch::Wrote(std::string_view destination) {
    if (!entries_.empty()) written_.push_back(FoldedName(destination));
}

void StatusStretch::Forget() {
    length_ = 1;
    entries_.clear();
    written_.clear();
}

}  // namespace pilkor
