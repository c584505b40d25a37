/*
 * Makes the desktop's dialogs copy the controls onto the widgets first: always before a box or
 * help, and at a yield only once kYieldSyncInterval has passed since the last copy.
 */
#include "views/common/SyncingDialogs.h"

namespace pilkor::views {

void SyncingDialogs::SyncNow() {
    if (sync_) sync_();
    // The time stamp is taken after every copy, whatever its cause, so the next yield waits its
    // full interval.
    lastSync_ = std::chrono::steady_clock::now();
}

Answer SyncingDialogs::MessageBox(const MessageBoxRequest& request) {
    SyncNow();
    return desktop_.MessageBox(request);
}

std::string SyncingDialogs::InputBox(std::string_view prompt, std::string_view title) {
    SyncNow();
    return desktop_.InputBox(prompt, title);
}

void SyncingDialogs::DoEvents() {
    if (std::chrono::steady_clock::now() - lastSync_ >= kYieldSyncInterval) SyncNow();
    desktop_.DoEvents();
}

void SyncingDialogs::OpenHelp(std::string_view helpFile) {
    SyncNow();
    desktop_.OpenHelp(helpFile);
}

}  // namespace pilkor::views
