#pragma once
// The syncs that put a Linux file system's pending copies on the device, as
// a test wants them: held back until the test lets them go (to act while a
// commit waits for the device), or failing as a device that fails does. And
// a Linux file system over the drives of a TempDrives with such syncs and
// batches as small as the test wants.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/linux/LinuxFileSystem.h"
#include "tests/support/TempDrives.h"

namespace pilkor::testing {

class HeldSyncs {
public:
    // The call to give the file system; it may outlive this object's owner
    // on the file system's helper thread.
    posix::SyncCall Call();
    // Syncs begun from now on wait until Let.
    void Hold();
    // Every sync held goes on, and those after it too.
    void Let();
    // The next syncs fail with these errno values, in turn.
    void FailNext(int error);
    // Whether a sync waits, held, now (the file system's commit waits for it).
    bool Waiting() const;
    // The syncs begun so far.
    int Started() const;

private:
    struct Shared {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
        int waiting = 0;
        int started = 0;
        std::deque<int> failures;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

// A Linux file system over the drives `letters` of `drives` (the program in
// C:\Pilkor), its own apart from drives.fs().
std::unique_ptr<LinuxFileSystem> LinuxFileSystemOver(const TempDrives& drives, std::string_view letters,
                                                     posix::BatchLimits batches, posix::SyncCall sync = {});

}  // namespace pilkor::testing
