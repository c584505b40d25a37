#pragma once
// The data of small copies, moved on a thread of its own while the
// program's thread goes on with the next file: its decisions, its boxes, the
// files it opens and the names it gives stay there. A copy handed over owns
// its source's descriptor and closes it; its destination's descriptor stays
// its caller's, not to be touched until the copy is done (Pending::Wait).
// At most kUnderWay copies are under way at once, each of at most one piece
// (kCopyPiece): what a stop or a commit waits for is bounded, and so are the
// descriptors held. Copies go over in groups of kGroup, so that the two
// threads meet once per group, not once per file.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Result.h"
#include "platform/linux/BackgroundWork.h"
#include "platform/linux/Closers.h"

namespace pilkor::posix {

// What a copy handed over did: its failure, if any, and, as the copy
// itself read them, the bytes it wrote and the source's length; and the
// close of a file written under its temporary name, handed on at once.
struct CopiedData {
    Status status;
    std::uint64_t writtenSize = 0;
    std::uint64_t sourceSize = 0;
    std::optional<Closers::Pending> closed;
};

class CopyWorker {
public:
    static constexpr std::size_t kGroup = 16;
    static constexpr std::size_t kUnderWay = 4 * kGroup;

    // A copy handed over, until its caller has waited for it.
    class Pending {
    public:
        // Until the copy is done, calling whileWaiting (if any) every few
        // dozen milliseconds; then what it did, for its caller to take.
        CopiedData& Wait(const std::function<void()>& whileWaiting = {}) const;

    private:
        friend class CopyWorker;
        CopyWorker* worker_ = nullptr;
        BackgroundWork::Ticket group_ = 0;
        std::shared_ptr<CopiedData> data_;
    };

    CopyWorker() : work_(BackgroundWork::AtEnd::Wait) {}
    CopyWorker(const CopyWorker&) = delete;
    CopyWorker& operator=(const CopyWorker&) = delete;

    // Waits, calling whileWaiting, until one more copy may be handed over;
    // true when it had to wait (whileWaiting ran).
    bool MakeRoom(const std::function<void()>& whileWaiting);
    // Hands the copy over; MakeRoom first.
    Pending Hand(std::function<CopiedData()> copy);

private:
    // The group being formed goes to the thread.
    void SendForming();
    void WaitFor(BackgroundWork::Ticket group, const std::function<void()>& whileWaiting);

    BackgroundWork work_;
    // The copies of the group being formed, which will run as the job of
    // ticket formingTicket_ (this worker alone posts to work_).
    std::vector<std::function<void()>> forming_;
    BackgroundWork::Ticket formingTicket_ = 1;
    // The groups sent and maybe still running, oldest first, with their sizes.
    std::deque<std::pair<BackgroundWork::Ticket, std::size_t>> sent_;
    std::size_t copiesSent_ = 0;
};

}  // namespace pilkor::posix
