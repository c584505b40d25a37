/*
 * Builds sync calls that share one state block with their HeldSyncs through a shared_ptr, so a
 * call kept on a file system's helper thread stays valid after its HeldSyncs is gone. Each call
 * counts itself and then returns the next queued failure at once, or waits while held before
 * running syncfs. Hold, Let and FailNext change that state under one mutex. LinuxFileSystemOver
 * builds a file system over chosen letters of a TempDrives.
 */
#include "tests/support/linux/HeldSyncs.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace pilkor::testing {

posix::SyncCall HeldSyncs::Call() {
    return [shared = shared_](int fd) {
        std::unique_lock lock(shared->mutex);
        ++shared->started;
        // A queued failure wins over a hold: that call returns without waiting and without
        // touching the device.
        if (!shared->failures.empty()) {
            const int error = shared->failures.front();
            shared->failures.pop_front();
            return error;
        }
        ++shared->waiting;
        shared->changed.notify_all();
        shared->changed.wait(lock, [&] { return !shared->held; });
        --shared->waiting;
        lock.unlock();
        // The lock is released before syncfs, so Hold, Let and Waiting never block on a real sync.
        return ::syncfs(fd) == 0 ? 0 : errno;
    };
}

void HeldSyncs::Hold() {
    std::lock_guard lock(shared_->mutex);
    shared_->held = true;
}

// The flag is cleared under the lock and the waiters are woken afterwards; each one rechecks held
// before it goes on.
void HeldSyncs::Let() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->held = false;
    }
    shared_->changed.notify_all();
}

void HeldSyncs::FailNext(int error) {
    std::lock_guard lock(shared_->mutex);
    shared_->failures.push_back(error);
}

bool HeldSyncs::Waiting() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->waiting > 0;
}

int HeldSyncs::Started() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->started;
}

std::unique_ptr<LinuxFileSystem> LinuxFileSystemOver(const TempDrives& drives, std::string_view letters,
                                                     posix::BatchLimits batches, posix::SyncCall sync) {
    std::vector<DriveMount> mounts;
    for (char letter : letters) {
        // Trailing slashes are stripped except a lone "/", so "/tmp/pilkor-C-XXXXXX/" becomes
        // "/tmp/pilkor-C-XXXXXX".
        std::string root = drives.Host(std::string(1, letter) + ":\\");
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        mounts.push_back({letter, root, std::string(1, letter)});
    }
    // It gets an empty ReadAheadClock instead of the drives' readAheadTime_, so AgeReadAhead on
    // drives does not reach it.
    return std::make_unique<LinuxFileSystem>(DriveTable(std::move(mounts)), "C:\\Pilkor", std::string(),
                                             posix::ReadAheadClock{}, batches, std::move(sync));
}

}  // namespace pilkor::testing
