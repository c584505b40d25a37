#pragma once
// The backend's one way of working beside the program: a thread that runs
// the jobs handed to it in turn (status reads ahead, listings ahead, the
// syncs that put copies on the device). A job ends on its own: it never
// waits for the program's thread, so that the program may always wait for
// it. Each read ahead stops its own job through a flag of its own, then
// waits for its ticket.

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace pilkor::posix {

class BackgroundWork {
public:
    using Ticket = std::uint64_t;
    // What the end of the owner does to a job still running: waits for it,
    // or leaves it to end by itself (a sync of a stick that hangs must not
    // keep the program from closing; such a job owns everything it uses).
    enum class AtEnd { Wait, Leave };

    explicit BackgroundWork(AtEnd atEnd);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Runs after the jobs handed before it.
    Ticket Post(std::function<void()> job);
    // Until the job of `ticket` and those before it have run, calling
    // whileWaiting (if any) every few dozen milliseconds.
    void Wait(Ticket ticket, const std::function<void()>& whileWaiting = {});
    // Until every job handed so far has run.
    void Drain();

    // Whether work aside can pay: a read ahead with a single processor
    // would only take turns with the program.
    static bool HelpsOnThisHost() { return std::thread::hardware_concurrency() > 1; }

private:
    struct Shared;
    static void Run(const std::shared_ptr<Shared>& shared);

    AtEnd atEnd_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace pilkor::posix
