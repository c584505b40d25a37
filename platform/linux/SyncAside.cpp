#include "platform/linux/SyncAside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

namespace pilkor::posix {

SyncAside::SyncAside(int fd) {
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    auto promise = std::make_shared<std::promise<int>>();
    done_ = promise->get_future();
    std::thread([own, promise] {
        const int error = own < 0 ? EBADF : ::syncfs(own) == 0 ? 0 : errno;
        if (own >= 0) ::close(own);
        promise->set_value(error);
    }).detach();
}

int SyncAside::Wait(const std::function<void()>& whileWaiting) {
    while (done_.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        if (whileWaiting) whileWaiting();
    return done_.get();
}

}  // namespace pilkor::posix
