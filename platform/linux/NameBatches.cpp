#include "platform/linux/NameBatches.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/linux/LinuxErrors.h"

namespace pilkor::posix {

NameBatches::~NameBatches() {
    // Copies nobody settled (a test's file system dropped mid-run) keep no
    // temporary file behind.
    Abandon();
    if (syncFd_ >= 0) ::close(syncFd_);
}

Status NameBatches::Prepare(const std::string& hostDestination, const std::function<void()>& whileWaiting) {
    // Copies come folder by folder: one status read per folder is enough.
    const std::string_view folderPart = std::string_view(hostDestination).substr(0, hostDestination.rfind('/'));
    if (syncFd_ >= 0 && !lastFolder_.empty() && folderPart == lastFolder_) return {};
    const std::string hostFolder = FolderOf(hostDestination);
    struct stat folder;
    // A missing folder is told as the copy's own failure would tell it.
    if (::stat(hostFolder.c_str(), &folder) != 0) return HostFailure(errno, hostDestination);
    const auto device = static_cast<std::uint64_t>(folder.st_dev);
    lastFolder_ = hostFolder;
    if (syncFd_ >= 0 && device == device_) return {};
    if (Status settled = Settle(whileWaiting); !settled) return settled;
    if (syncFd_ >= 0) ::close(syncFd_);
    syncFd_ = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (syncFd_ < 0) return HostFailure(errno, hostFolder);
    device_ = device;
    return {};
}

Status NameBatches::Add(WrittenFile written, std::string hostDestination, std::uint64_t bytes,
                        const std::function<void()>& whileWaiting) {
    std::string place = PathKey(hostDestination).folded();
    waiting_.insert(place);
    filling_.entries.push_back({std::move(written), std::move(hostDestination), std::move(place)});
    filling_.bytes += bytes;
    if (filling_.entries.size() < kBatchFiles && filling_.bytes < kBatchBytes) return {};
    return Cycle(whileWaiting);
}

Status NameBatches::Settle(const std::function<void()>& whileWaiting) {
    if (Empty()) return {};
    if (Status named = Cycle(whileWaiting); !named) return named;
    if (Status named = NameSynced(whileWaiting); !named) return named;
    // The names given last go to the device at once: on FAT a name given
    // over an older file frees that file's clusters, and until the new
    // entry is written too a pulled stick would hold the name over nothing.
    // (Between batches, the next batch's sync does the same.)
    StartSync();
    return NameSynced(whileWaiting);
}

Status NameBatches::Cycle(const std::function<void()>& whileWaiting) {
    if (Status named = NameSynced(whileWaiting); !named) return named;
    if (!filling_.entries.empty()) StartSync();
    return {};
}

void NameBatches::StartSync() {
    inFlight_ = std::exchange(filling_, Batch{});  // none: the names given last
    synced_.emplace(work_, syncFd_);
}

Status NameBatches::NameSynced(const std::function<void()>& whileWaiting) {
    if (!synced_) return {};
    const int error = synced_->Wait(whileWaiting);
    synced_.reset();
    if (error)
        return Fail(
            HostFailure(error, inFlight_.entries.empty() ? lastFolder_ : inFlight_.entries.front().destination));
    for (Entry& entry : inFlight_.entries) {
        waiting_.erase(waiting_.find(entry.place));
        const Status placed = PutInPlace(entry.written, entry.destination);
        entry.written = {};  // let go of, named or not
        if (placed) continue;
        // Removed meanwhile with its folder by another program: it went as
        // the named file would have gone, and the others are not its to lose.
        const FailureKind kind = placed.failure().kind;
        if (kind == FailureKind::FileNotFound || kind == FailureKind::PathNotFound) continue;
        return Fail(placed.failure());
    }
    inFlight_ = {};
    return {};
}

void NameBatches::Release() {
    if (!Empty() || synced_ || syncFd_ < 0) return;
    ::close(syncFd_);
    syncFd_ = -1;
    lastFolder_.clear();
}

bool NameBatches::HoldsTemporary(const std::string& hostPath) const {
    for (const Batch* batch : {&inFlight_, &filling_})
        for (const Entry& entry : batch->entries)
            if (!entry.written.temporary.empty() && entry.written.temporary == hostPath) return true;
    return false;
}

Status NameBatches::Fail(Failure failure) {
    Abandon();
    // A device that failed may come back as another file system: the next
    // copy opens a descriptor on it afresh.
    Release();
    return failure;
}

void NameBatches::Abandon() {
    // A sync under way finishes on its own; its batch is given up all the same.
    synced_.reset();
    for (Batch* batch : {&inFlight_, &filling_}) {
        for (const Entry& entry : batch->entries)
            if (entry.written.fd >= 0 || !entry.written.temporary.empty()) Discard(entry.written);
        *batch = {};
    }
    waiting_.clear();
}

}  // namespace pilkor::posix
