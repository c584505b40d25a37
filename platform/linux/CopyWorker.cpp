/*
 * Gathers handed-over copies into a forming group and posts each group to work_ as one job, so the
 * two threads meet once per group. formingTicket_ is the ticket the forming group will get, since
 * only this worker posts and tickets go up by one. sent_ and copiesSent_ count what is posted and
 * not yet waited for. MakeRoom waits on the oldest groups to keep copies under kUnderWay, and Wait
 * sends a still-forming group before waiting on it.
 */
#include "platform/linux/CopyWorker.h"

#include <utility>

namespace pilkor::posix {

CopiedData& CopyWorker::Pending::Wait(const std::function<void()>& whileWaiting) const {
    worker_->WaitFor(group_, whileWaiting);
    return *data_;
}

void CopyWorker::WaitFor(BackgroundWork::Ticket group, const std::function<void()>& whileWaiting) {
    // A copy still in the forming group has no job yet; posting the group first gives the wait a
    // job to end on.
    if (group == formingTicket_) SendForming();
    work_.Wait(group, whileWaiting);
}

bool CopyWorker::MakeRoom(const std::function<void()>& whileWaiting) {
    bool waited = false;
    // For example, 48 copies sent and 16 forming make 64, which is kUnderWay, so the oldest group
    // is waited for.
    while (copiesSent_ + forming_.size() >= kUnderWay) {
        // If every counted copy is still forming, it is sent so there is a group to wait on.
        if (sent_.empty()) SendForming();
        // Groups end in the order they were sent.
        work_.Wait(sent_.front().first, [&] {
            waited = true;
            if (whileWaiting) whileWaiting();
        });
        copiesSent_ -= sent_.front().second;
        sent_.pop_front();
    }
    return waited;
}

CopyWorker::Pending CopyWorker::Hand(std::function<CopiedData()> copy) {
    Pending pending;
    pending.worker_ = this;
    // The ticket its group will have once posted, which WaitFor compares against.
    pending.group_ = formingTicket_;
    pending.data_ = std::make_shared<CopiedData>();
    // The result lives in a shared CopiedData that both the job and the Pending hold, so it
    // outlives the moved group.
    forming_.push_back([copy = std::move(copy), data = pending.data_] { *data = copy(); });
    if (forming_.size() >= kGroup) SendForming();
    return pending;
}

void CopyWorker::SendForming() {
    if (forming_.empty()) return;
    const std::size_t size = forming_.size();
    const BackgroundWork::Ticket ticket = work_.Post([copies = std::move(forming_)] {
        for (const std::function<void()>& copy : copies) copy();
    });
    forming_.clear();
    // Tickets rise by one per Post, so the next group's ticket is known in advance.
    formingTicket_ = ticket + 1;
    sent_.emplace_back(ticket, size);
    copiesSent_ += size;
}

}  // namespace pilkor::posix
