#pragma once
// Answers the system's own boxes as a user would: a hook of the test's
// thread sees each dialog box as it becomes active and sets a timer on it;
// once the box's own modal loop runs the timer, the box is read as shown
// (title, text, buttons, default button, icon) and Enter is pressed on it,
// or one of its buttons clicked. Nothing sleeps: the answer waits in the
// box's own message queue until its modal loop reads it.

#include "views/win32/Win32.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/Win32Paths.h"

namespace pilkor::testing {

struct SeenBox {
    std::string title;
    std::string text;                  // the message, or the input box's prompt
    std::vector<std::string> buttons;  // from the left, without "&"
    std::string defaultButton;
    bool hasIcon = false;
};

class BoxWatcher {
public:
    // What to do with the next box: press Enter (an empty button), or click
    // the button of that caption; `before` runs first, with the box.
    struct Reply {
        std::string button;
        std::function<void(HWND box)> before;
        // Nobody answers: the box is only read.
        bool leftUnanswered = false;
    };

    BoxWatcher() {
        current_ = this;
        hook_ = SetWindowsHookExW(WH_CBT, &BoxWatcher::Hook, nullptr, GetCurrentThreadId());
    }
    ~BoxWatcher() {
        UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    void Expect(Reply reply) { replies_.push_back(std::move(reply)); }
    std::vector<SeenBox> seen;

    static std::string Text(HWND hwnd) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
        return win32::Narrow(text);
    }

private:
    static std::string WithoutMnemonic(std::string caption) {
        std::erase(caption, '&');
        return caption;
    }

    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && current_) current_->Activated(reinterpret_cast<HWND>(wParam));
        if (code == HCBT_DESTROYWND && current_) current_->answered_.erase(reinterpret_cast<HWND>(wParam));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    void Activated(HWND box) {
        wchar_t kind[16] = {};
        GetClassNameW(box, kind, 16);
        if (std::wstring_view(kind) != L"#32770" || answered_.count(box)) return;
        answered_.insert(box);
        SetTimer(box, kTimer, USER_TIMER_MINIMUM, &BoxWatcher::Shown);
    }

    static void CALLBACK Shown(HWND box, UINT, UINT_PTR timer, DWORD) {
        KillTimer(box, timer);
        if (current_) current_->Answer(box);
    }

    void Answer(HWND box) {
        SeenBox read;
        read.title = Text(box);
        struct Button {
            int left;
            HWND hwnd;
            std::string caption;
        };
        std::vector<Button> buttons;
        const LRESULT defaultId = SendMessageW(box, DM_GETDEFID, 0, 0);
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t childKind[16] = {};
            GetClassNameW(child, childKind, 16);
            const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
            if (!(style & WS_VISIBLE)) continue;
            if (std::wstring_view(childKind) == L"Button") {
                RECT r;
                GetWindowRect(child, &r);
                buttons.push_back({r.left, child, WithoutMnemonic(Text(child))});
                // The default button shows as such; the box may not have told
                // its dialog yet.
                if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ||
                    (HIWORD(defaultId) == DC_HASDEFID && GetDlgCtrlID(child) == LOWORD(defaultId)))
                    read.defaultButton = buttons.back().caption;
            } else if (std::wstring_view(childKind) == L"Static") {
                if ((style & SS_TYPEMASK) == SS_ICON)
                    read.hasIcon = read.hasIcon || SendMessageW(child, STM_GETICON, 0, 0);
                else if (read.text.empty())
                    read.text = Text(child);
            }
        }
        std::sort(buttons.begin(), buttons.end(), [](const Button& a, const Button& b) { return a.left < b.left; });
        for (const Button& b : buttons) read.buttons.push_back(b.caption);
        seen.push_back(read);

        Reply reply;
        if (!replies_.empty()) {
            reply = std::move(replies_.front());
            replies_.pop_front();
        } else {
            ADD_FAILURE() << "unexpected box \"" << read.title << "\": " << read.text;
        }
        if (reply.before) reply.before(box);
        if (reply.leftUnanswered) return;
        for (const Button& b : buttons)
            if (!reply.button.empty() && b.caption == reply.button) return (void)PostMessageW(b.hwnd, BM_CLICK, 0, 0);
        if (!reply.button.empty()) ADD_FAILURE() << "no button \"" << reply.button << "\" in \"" << read.title << "\"";
        PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(box, WM_KEYUP, VK_RETURN, 0);
    }

    static constexpr UINT_PTR kTimer = 0x5041;
    static inline BoxWatcher* current_ = nullptr;
    HHOOK hook_ = nullptr;
    std::deque<Reply> replies_;
    std::set<HWND> answered_;
};

}  // namespace pilkor::testing
