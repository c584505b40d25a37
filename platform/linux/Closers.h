#pragma once
// The closes of files written under their temporary names, made away from
// the thread that wrote them and as soon as it did. Most closes take
// microseconds and are made at once, where they are asked for. Once one
// waits (a FAT stick mounted with "flush", as desktops mount one, sleeps a
// tenth of a second at each close of a file written: the kernel's wait, not
// the device's), the next ones go to threads that only wait, up to kThreads
// at once, so that their waits overlap each other and the copies that
// follow. A close is never dropped: the threads end once the closes handed
// to them are made, also after their owner is gone.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace pilkor::posix {

// Closes a descriptor: 0 or the errno (::close when none; tests hold one).
using CloseCall = std::function<int(int fd)>;
// The steady clock (tests set one).
using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

class Closers {
public:
    // Each thread only waits, in a few KiB of memory. With the kernel's wait
    // stood in for (bench/flush-emulated), a first copy of 1,500 small files
    // took 1.53 s with 128 at once, 0.95 s with 256, 0.78 s with 512 (peak
    // memory 7.3, 8.6 and 10.9 MiB), against 2.21 s when each batch's closes
    // started only when the batch was due.
    static constexpr std::size_t kThreads = 256;
    // A close that took this long waited for the kernel's sake: the next
    // ones will too.
    static constexpr std::chrono::milliseconds kSlowClose{10};

    struct Shared;
    struct Slot;

    // A close asked for, made or under way.
    class Pending {
    public:
        // Until the close is made; then its errno, or 0.
        int Wait() const;

    private:
        friend class Closers;
        std::shared_ptr<Shared> shared_;
        std::shared_ptr<Slot> slot_;
    };

    explicit Closers(CloseCall close = {}, SteadyNow now = {});
    ~Closers();
    Closers(const Closers&) = delete;
    Closers& operator=(const Closers&) = delete;

    // Closes fd, now or aside; from any thread.
    Pending Close(int fd);

private:
    static void Run(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
};

}  // namespace pilkor::posix
