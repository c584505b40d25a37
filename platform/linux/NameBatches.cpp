#include "platform/linux/NameBatches.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/linux/LinuxErrors.h"

namespace pilkor::posix {

namespace {

// A naming refused for a reason of that one copy (its folder gone, a folder
// or a read-only file standing at its name) gives up that copy alone; a
// failing device is the device's.
Failure NamingFailure(int error, const std::string& hostPath) {
    Failure failure = HostFailure(error, hostPath);
    switch (error) {
        case EIO:
        case ENOSPC:
        case EDQUOT:
        case EROFS:
        case ENODEV:
        case ENXIO:
        case ENOMEDIUM:
            return failure;
        default:
            failure.kind = FailureKind::FileRefused;
            return failure;
    }
}

}  // namespace

class NameBatches::WaitingNow {
public:
    explicit WaitingNow(bool& flag) : flag_(flag) { flag_ = true; }
    ~WaitingNow() { flag_ = false; }
    WaitingNow(const WaitingNow&) = delete;
    WaitingNow& operator=(const WaitingNow&) = delete;

private:
    bool& flag_;
};

NameBatches::~NameBatches() {
    // Copies nobody committed (a test's file system dropped mid-run) keep no
    // temporary file behind.
    Abandon();
    if (syncFd_ >= 0) ::close(syncFd_);
}

Status NameBatches::Prepare(const std::string& hostDestination, const std::function<void()>& whileWaiting,
                            std::optional<std::uint64_t> folderDevice) {
    // Copies come folder by folder: one status read per folder is enough.
    const std::string_view folderPart = std::string_view(hostDestination).substr(0, hostDestination.rfind('/'));
    if (syncFd_ >= 0 && !lastFolder_.empty() && folderPart == lastFolder_) return {};
    const std::string hostFolder = FolderOf(hostDestination);
    if (!folderDevice) {
        struct stat folder;
        // A missing folder is told as the copy's own failure would tell it.
        if (::stat(hostFolder.c_str(), &folder) != 0) return HostFailure(errno, hostDestination);
        folderDevice = static_cast<std::uint64_t>(folder.st_dev);
    }
    const std::uint64_t device = *folderDevice;
    lastFolder_ = hostFolder;
    if (syncFd_ >= 0 && device == device_) return {};
    // The descriptor of another file system cannot be taken while the
    // copies of the last one wait for theirs.
    if (waitingNow_) return HostFailure(EBUSY, hostDestination);
    Settle(whileWaiting);
    if (syncFd_ >= 0) ::close(syncFd_);
    syncFd_ = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (syncFd_ < 0) return HostFailure(errno, hostFolder);
    device_ = device;
    return {};
}

void NameBatches::Add(WrittenFile written, const PathKey& key, std::uint64_t bytes, std::string source,
                      std::string destination, std::optional<CopyWorker::Pending> data,
                      std::optional<Closers::Pending> closed) {
    const std::size_t folder = key.FolderHash();
    waiting_.insert(key.hash());
    waitingFolders_.insert(folder);
    filling_.entries.push_back({std::move(written), key.host(), key.hash(), folder, std::move(source),
                                std::move(destination), -1, std::move(data), std::move(closed)});
    filling_.bytes += bytes;
}

void NameBatches::CommitDue(const std::function<void()>& whileWaiting) {
    if (waitingNow_ || !Due()) return;
    const WaitingNow waiting(waitingNow_);
    Cycle(whileWaiting);
}

bool NameBatches::Settle(const std::function<void()>& whileWaiting) {
    if (waitingNow_ || Empty()) return false;
    const WaitingNow waiting(waitingNow_);
    Cycle(whileWaiting);
    if (synced_ && SyncDone(whileWaiting)) {
        RemoveAsides(asidesInSync_);
        NameInFlight();
    }
    // The names given last go to the device, and only then do the older
    // files moved aside for them go.
    StartSync(whileWaiting);
    if (!SyncDone(whileWaiting)) return false;
    RemoveAsides(asidesInSync_);
    return true;
}

void NameBatches::Cycle(const std::function<void()>& whileWaiting) {
    if (synced_ && SyncDone(whileWaiting)) {
        // The names given before this sync began are on the device: the
        // room of the older files they replaced may be taken now.
        RemoveAsides(asidesInSync_);
        NameInFlight();
    }
    if (!filling_.entries.empty()) StartSync(whileWaiting);
}

CopiedData NameBatches::DataOf(Entry& entry, const std::function<void()>& whileWaiting) {
    CopiedData data = std::move(entry.data->Wait(whileWaiting));
    entry.data.reset();
    // Its temporary file's close was asked for already: never twice, as its
    // descriptor's number may be another file's by now.
    if (data.closed) {
        entry.written.unclosed = -1;
        entry.closed = std::move(data.closed);
    }
    return data;
}

void NameBatches::TakeCopiedData(const std::function<void()>& whileWaiting) {
    std::vector<Entry>& entries = filling_.entries;
    for (Entry& entry : entries) {
        if (!entry.data) continue;
        const CopiedData data = DataOf(entry, whileWaiting);
        if (!data.status.ok())
            GiveUp(entry, data.status.failure());
        else if (data.writtenSize != data.sourceSize)
            // The source rewritten while it was read: the next run copies it
            // again, whole.
            GiveUp(entry, MakeFailure(FailureKind::FileRefused, kSourceChanged, {}));
    }
    // Given up: nothing left to name.
    std::erase_if(entries, [](const Entry& entry) { return entry.written.fd < 0 && entry.written.temporary.empty(); });
}

void NameBatches::StartSync(const std::function<void()>& whileWaiting) {
    TakeCopiedData(whileWaiting);
    inFlight_ = std::exchange(filling_, Batch{});  // none: the names given last
    for (std::string& aside : asides_) asidesInSync_.push_back(std::move(aside));
    asides_.clear();
    namedInSync_ = std::exchange(named_, {});
    // The temporary files' closes, asked for as each was written, are waited
    // for first, on the sync's side: a close that fails keeps its copy from
    // its name.
    std::vector<Closers::Pending> closes;
    for (Entry& entry : inFlight_.entries) {
        if (!entry.closed) continue;
        entry.closeSlot = static_cast<int>(closes.size());
        closes.push_back(std::move(*entry.closed));
        entry.closed.reset();
    }
    closeErrors_ = std::make_shared<std::vector<int>>();
    if (closes.empty()) {
        synced_.emplace(work_, syncFd_, sync_);
        return;
    }
    SyncCall closeThenSync = [closes = std::move(closes), errors = closeErrors_, sync = sync_](int fd) {
        for (const Closers::Pending& close : closes) errors->push_back(close.Wait());
        if (sync) return sync(fd);
        return ::syncfs(fd) == 0 ? 0 : errno;
    };
    synced_.emplace(work_, syncFd_, closeThenSync);
}

bool NameBatches::SyncDone(const std::function<void()>& whileWaiting) {
    const int error = synced_->Wait(whileWaiting);
    synced_.reset();
    if (!error) {
        namedInSync_.clear();
        return true;
    }
    // The data of the batch in flight may not be on the device: those copies
    // are given up. The names given before may not be there either: those
    // copies are given up too (the run counts them no more, and the next
    // run copies them again), and the older files they replaced stay aside
    // for the next run's sweep.
    for (Named& named : namedInSync_)
        givenUp_.push_back(
            {std::move(named.source), std::move(named.destination), HostFailure(error, named.hostDestination)});
    namedInSync_.clear();
    for (Entry& entry : inFlight_.entries) GiveUp(entry, HostFailure(error, entry.hostDestination));
    inFlight_ = {};
    asidesInSync_.clear();
    return false;
}

void NameBatches::NameInFlight() {
    for (Entry& entry : inFlight_.entries) {
        // A late write error (a full disk seen only at the close) means the
        // file may lack data: it never gets the name.
        // A synced batch had its closes made first, one told per slot.
        if (entry.closeSlot >= 0) {
            if (const int error = (*closeErrors_)[static_cast<std::size_t>(entry.closeSlot)]) {
                GiveUp(entry, HostFailure(error, entry.hostDestination));
                continue;
            }
        }
        // Nothing stood there when the copy was written (a first copy): no
        // older file to move aside, and no status read to spend finding so.
        std::string aside;
        if (const int error = entry.written.was == FileWas::Absent ? 0 : MoveAside(entry.hostDestination, aside)) {
            GiveUp(entry, NamingFailure(error, entry.hostDestination));
            continue;
        }
        const int error = NameWritten(entry.written, entry.hostDestination);
        entry.written = {};  // let go of, named or not
        if (error) {
            // The older file takes its name back.
            if (!aside.empty()) ::rename(aside.c_str(), entry.hostDestination.c_str());
            GiveUp(entry, NamingFailure(error, entry.hostDestination));
            continue;
        }
        Forget(entry);
        if (!aside.empty()) asides_.push_back(std::move(aside));
        named_.push_back({std::move(entry.source), std::move(entry.destination), std::move(entry.hostDestination)});
    }
    inFlight_ = {};
}

void NameBatches::GiveUp(Entry& entry, Failure failure) {
    Forget(entry);
    if (entry.written.fd >= 0 || !entry.written.temporary.empty()) Discard(entry.written, work_);
    entry.written = {};
    givenUp_.push_back({std::move(entry.source), std::move(entry.destination), std::move(failure)});
}

void NameBatches::Forget(const Entry& entry) {
    if (auto waiting = waiting_.find(entry.place); waiting != waiting_.end()) waiting_.erase(waiting);
    if (auto folder = waitingFolders_.find(entry.folder); folder != waitingFolders_.end())
        waitingFolders_.erase(folder);
}

void NameBatches::RemoveAsides(std::vector<std::string>& asides) {
    for (const std::string& aside : asides) ::unlink(aside.c_str());
    asides.clear();
}

void NameBatches::Release() {
    if (!Empty() || syncFd_ < 0) return;
    ::close(syncFd_);
    syncFd_ = -1;
    lastFolder_.clear();
}

bool NameBatches::HoldsHidden(const std::string& hostPath) const {
    const std::string place = PathKey(hostPath).folded();
    const auto same = [&](const std::string& path) { return !path.empty() && PathKey(path).folded() == place; };
    for (const Batch* batch : {&inFlight_, &filling_})
        for (const Entry& entry : batch->entries)
            if (same(entry.written.temporary)) return true;
    for (const std::vector<std::string>* asides : {&asidesInSync_, &asides_})
        for (const std::string& aside : *asides)
            if (same(aside)) return true;
    return false;
}

void NameBatches::Abandon() {
    if (waitingNow_) return;
    // A sync under way finishes on its own; its batch is given up all the
    // same. The older files moved aside stay: the new names that replaced
    // them may not be on the device, and the next run's sweep sees to them.
    synced_.reset();
    for (Batch* batch : {&inFlight_, &filling_}) {
        for (Entry& entry : batch->entries) {
            // The copy worker writes to it until it is done.
            if (entry.data) DataOf(entry, {});
            if (entry.written.fd >= 0 || !entry.written.temporary.empty()) Discard(entry.written, work_);
        }
        *batch = {};
    }
    waiting_.clear();
    waitingFolders_.clear();
    asidesInSync_.clear();
    asides_.clear();
    namedInSync_.clear();
    named_.clear();
}

}  // namespace pilkor::posix
