#pragma once
// A sync of a whole file system (syncfs) handed to the backend's work aside,
// so that the window goes on answering while a slow stick takes seconds. The
// job owns what it uses: it may be given up (a batch abandoned, the program
// ending) while the device still works; its waiter is its one owner, and a
// commit asked for during the wait leaves it alone.

#include <functional>
#include <memory>

#include "platform/linux/BackgroundWork.h"

namespace pilkor::posix {

// Syncs the file system of an open descriptor: 0 or the errno. Tests hold
// one back to see what the window does meanwhile.
using SyncCall = std::function<int(int fd)>;

class SyncAside {
public:
    // Starts the sync of the file system that holds the open descriptor fd,
    // through a duplicate of its own: fd may be closed meanwhile, and a write
    // error met since fd was opened is told. Through `sync`, else syncfs.
    SyncAside(BackgroundWork& work, int fd, const SyncCall& sync = {});
    // Waits, calling whileWaiting (if any) every few dozen milliseconds; 0 or
    // the errno of the sync.
    int Wait(const std::function<void()>& whileWaiting);

private:
    BackgroundWork& work_;
    BackgroundWork::Ticket ticket_;
    std::shared_ptr<int> error_;
};

}  // namespace pilkor::posix
