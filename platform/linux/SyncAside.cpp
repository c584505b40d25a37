/*
 * Duplicates the descriptor and posts a job that syncs the file system behind it, storing 0 or the
 * errno in an int shared with the job; Wait returns that int once the ticket is done.
 */
#include "platform/linux/SyncAside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace pilkor::posix {

SyncAside::SyncAside(BackgroundWork& work, int fd, const SyncCall& sync)
    : work_(work), error_(std::make_shared<int>(0)) {
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    // The job captures copies of the shared result and of the duplicate, not this object.
    ticket_ = work_.Post([own, error = error_, sync] {
        if (own < 0)
            *error = EBADF;
        else if (sync)
            *error = sync(own);
        else
            *error = ::syncfs(own) == 0 ? 0 : errno;
        if (own >= 0) ::close(own);
    });
}

int SyncAside::Wait(const std::function<void()>& whileWaiting) {
    work_.Wait(ticket_, whileWaiting);
    return *error_;
}

}  // namespace pilkor::posix
