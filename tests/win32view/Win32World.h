#pragma once
// The window and its native Win32 view on temporary drives, answered by a
// script. The tests drive the native controls with the messages a user's
// mouse and keyboard make them send (BM_CLICK, WM_SETTEXT, a list's
// selection and its notification, a double click, keys through the
// window's own message handling), read them back, and look at the files on
// disk.

#include "views/win32/Win32.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/Win32Paths.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDrives.h"
#include "tests/views/YieldingScript.h"
#include "views/common/SyncingDialogs.h"
#include "views/win32/Pictures.h"
#include "views/win32/PilkorView.h"
#include "views/win32/Win32Dialogs.h"
#include "window/Pilkor.h"

namespace pilkor::testing {

using Pixels = std::pair<int, int>;  // width, height

// The messages waiting for the window, handled as the program's message
// loop handles them.
inline void PumpPending(win32::PilkorView& view) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (view.PreTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

inline std::string WindowText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return win32::Narrow(text);
}

// What a user does to the native controls, and what they show.
class Win32Driver {
public:
    explicit Win32Driver(win32::PilkorView& view) : view_(view) {}

    HWND H(std::string_view name) {
        HWND hwnd = view_.HandleOf(name);
        EXPECT_NE(hwnd, nullptr) << "no native control for " << name;
        return hwnd;
    }
    bool Drawn(std::string_view name) const { return view_.HandleOf(name) != nullptr; }
    std::string Title() const { return WindowText(view_.hwnd()); }
    // A label's lines end with "\n" here, as every view's tests read them.
    std::string LabelText(std::string_view name) {
        std::string text = WindowText(H(name));
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
        return text;
    }
    std::string ButtonText(std::string_view name) { return WindowText(H(name)); }
    std::string BoxText(std::string_view name) { return WindowText(H(name)); }
    bool Shown(std::string_view name) { return IsWindowVisible(H(name)) != FALSE; }
    bool Enabled(std::string_view name) { return IsWindowEnabled(H(name)) != FALSE; }
    bool Checked(std::string_view name) { return SendMessageW(H(name), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    // A button, check box or option button clicked; a link label clicked.
    void Click(std::string_view name) {
        HWND hwnd = H(name);
        wchar_t kind[32] = {};
        GetClassNameW(hwnd, kind, 32);
        if (std::wstring_view(kind) == WC_STATICW) {
            SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            SendMessageW(hwnd, WM_LBUTTONUP, 0, 0);
        } else {
            SendMessageW(hwnd, BM_CLICK, 0, 0);
        }
    }
    // The row of a list that shows `text` chosen, as the list reports a
    // click; `twice`: then double-clicked.
    void ClickRow(std::string_view name, const std::string& text, bool twice = false) {
        HWND list = H(name);
        const LRESULT row = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(win32::Wide(text).c_str()));
        ASSERT_NE(row, LB_ERR) << "no row \"" << text << "\" in " << name;
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        Notify(list, LBN_SELCHANGE);
        if (twice) Notify(list, LBN_DBLCLK);
    }
    std::vector<std::string> Rows(std::string_view name) {
        HWND list = H(name);
        std::vector<std::string> rows;
        const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::wstring row(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
            row.resize(
                static_cast<std::size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()))));
            rows.push_back(win32::Narrow(row));
        }
        return rows;
    }
    // What a text box holds replaced, as typing over a selection does.
    void Type(std::string_view name, const std::string& text) {
        SendMessageW(H(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(win32::Wide(text).c_str()));
    }
    void PressF1(std::string_view name) {
        PostMessageW(H(name), WM_KEYDOWN, VK_F1, 0);
        PumpPending(view_);
    }
    void CloseWindow() { SendMessageW(view_.hwnd(), WM_CLOSE, 0, 0); }

    std::string DriveText(std::string_view name) {
        HWND box = H(name);
        const LRESULT chosen = SendMessageW(box, CB_GETCURSEL, 0, 0);
        if (chosen == CB_ERR) return {};
        wchar_t text[260] = {};
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT;
        item.iItem = chosen;
        item.pszText = text;
        item.cchTextMax = 260;
        SendMessageW(box, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        return win32::Narrow(text);
    }
    // The next drive of the list chosen, as the Down key does on it.
    void ChooseNextDrive(std::string_view name) {
        HWND box = H(name);
        const LRESULT chosen = SendMessageW(box, CB_GETCURSEL, 0, 0);
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(chosen + 1), 0);
        Notify(box, CBN_SELCHANGE);
    }

    Pixels ClientSize() const {
        RECT r;
        GetClientRect(view_.hwnd(), &r);
        return {r.right - r.left, r.bottom - r.top};
    }
    // The client area for a window height in twips, at 96 dpi: the design's
    // outer size less a 4-pixel border and a 22-pixel title bar.
    static Pixels ClientFor(int heightTwips) { return {(8865 - 120) / 15, (heightTwips - 120 - 330) / 15}; }

    bool PointerIsDesigned(std::string_view name) {
        HWND hwnd = H(name);
        POINT centre{4, 4};
        ClientToScreen(hwnd, &centre);
        SetCursorPos(centre.x, centre.y);
        SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor() == win32::IconPointer(view_.dpi());
    }

    // The notification a control sends its parent.
    static void Notify(HWND control, int code) {
        SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                     reinterpret_cast<LPARAM>(control));
    }

private:
    win32::PilkorView& view_;
};

// The window answered by a script.
class Win32World : public ::testing::Test, public Win32Driver {
public:
    Win32World() : Win32Driver(view) {}

    TempDrives drives{"CEF", "C:\\Pilkor"};
    FakeClock clock;
    ScriptedDialogs script;
    // The view's boxes belong to the window and its yields handle the
    // window's keys through it; the script answers the boxes.
    win32::Win32Dialogs pump;
    YieldingScript desktop{script, [this] { pump.DoEvents(); }};
    views::SyncingDialogs dialogs{desktop};
    Pilkor window{drives.fs(), dialogs, clock};
    win32::PilkorView view{window, dialogs, pump};
};

}  // namespace pilkor::testing
