#pragma once
// A sync of a whole file system (syncfs) run on a helper thread, so that the
// window goes on answering while a slow stick takes seconds; nobody has to
// wait for the thread when the program ends (a promise's future does not
// wait for its thread as std::async's does).

#include <functional>
#include <future>

namespace pilkor::posix {

class SyncAside {
public:
    // Starts the sync of the file system that holds the open descriptor fd,
    // through a duplicate of its own: fd may be closed meanwhile, and a write
    // error met since fd was opened is told.
    explicit SyncAside(int fd);
    // Waits, calling whileWaiting (if any) every few dozen milliseconds; 0 or
    // the errno of the sync.
    int Wait(const std::function<void()>& whileWaiting);

private:
    std::future<int> done_;
};

}  // namespace pilkor::posix
