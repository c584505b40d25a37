#include "views/win32/PilkorView.h"

#include <set>

#include "platform/win32/Win32Paths.h"
#include "views/common/DrawnControls.h"
#include "views/common/Twips.h"
#include "views/win32/Dpi.h"
#include "views/win32/Pictures.h"
#include "views/win32/Win32Dialogs.h"

namespace pilkor::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"Pilkor";
// A fixed single border with a title bar and the system menu's close box,
// without minimise and maximise boxes.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;
// Identifiers of the controls in WM_COMMAND: clear of IDOK and IDCANCEL,
// which the dialog keys send to the window.
constexpr int kFirstControlId = 100;
// What the program was started with, handled once the message loop runs.
constexpr UINT kStartMessage = WM_APP + 1;

bool Pressed(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

PilkorView::PilkorView(Pilkor& window, views::SyncingDialogs& dialogs, Win32Dialogs& desktop)
    : window_(window),
      dialogs_(dialogs),
      desktop_(desktop),
      events_(window, [this] { Sync(); }),
      context_{look_, events_, nullptr} {
    RegisterWindowClass(kWindowClass, &PilkorView::Procedure, CS_DBLCLKS, WindowIcon(32), WindowIcon(16),
                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    RegisterControlClasses(&PilkorView::Procedure);
    hwnd_ = CreateWindowExW(kWindowExStyle, kWindowClass, L"", kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                            nullptr, nullptr, GetModuleHandleW(nullptr), this);
    look_.SetDpi(DpiOf(hwnd_));
    ShowIcons();
    context_.tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);

    drawn_ = views::DrawnControls(window_);
    const std::vector<views::DrawnControl>& drawn = drawn_;
    const OptionSelected optionSelected = [this](const Control& option) {
        return views::OptionSelected(window_, option);
    };
    // In the window's order: a panel comes before what it holds.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        Control& control = *drawn[i].control;
        HWND parent = hwnd_;
        const Control* parentControl = nullptr;
        if (!control.parent.empty()) {
            const Binding* panel = byName_.at(control.parent);
            parent = panel->hwnd();
            parentControl = &panel->control();
        }
        // Option buttons that follow one another in a panel form one group;
        // the group starts at the last of them, which lies first in z-order.
        std::size_t next = i + 1;
        while (next < drawn.size() && drawn[next].control->parent != control.parent) ++next;
        const bool optionFollows = control.kind == ControlKind::OptionButton && next < drawn.size() &&
                                   drawn[next].control->kind == ControlKind::OptionButton;
        const BindingPlace place{parent, kFirstControlId + static_cast<int>(i), drawn[i].isPanel, !optionFollows};
        auto binding = MakeBinding(control, place, context_, optionSelected);
        binding->SetParentControl(parentControl);
        if (binding->hwnd()) {
            byHandle_[binding->hwnd()] = binding.get();
            // A later control lies in front of an earlier one.
            SetWindowPos(binding->hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        } else {
            shapes_.emplace_back(parent, binding.get());
        }
        byName_[control.name] = binding.get();
        bindings_.push_back(std::move(binding));
    }

    desktop_.SetOwner(hwnd_);
    desktop_.SetPreTranslate([this](MSG& msg) { return PreTranslate(msg); });
    dialogs_.SetSync([this] { Sync(); });
    Sync();
}

PilkorView::~PilkorView() {
    dialogs_.SetSync({});
    desktop_.SetPreTranslate({});
    desktop_.SetOwner(nullptr);
    // What the controls still send while they go is no longer theirs to
    // handle; the controls go before the panels that hold them, then the
    // window.
    byHandle_.clear();
    shapes_.clear();
    while (!bindings_.empty()) bindings_.pop_back();
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

void PilkorView::Start(const CommandLine& line) {
    events_.Load();
    SetWindowPos(hwnd_, nullptr, look_.Px(window_.designLeft), look_.Px(window_.designTop), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    commandLine_ = line;
    if (!line.AsksNothing()) PostMessageW(hwnd_, kStartMessage, 0, 0);
}

int PilkorView::Run() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (PreTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void PilkorView::Sync() {
    if (window_.title != shownTitle_) {
        SetWindowTextW(hwnd_, Wide(window_.title).c_str());
        shownTitle_ = window_.title;
    }
    if (window_.width != shownWidth_ || window_.height != shownHeight_) ShowSize();
    const std::set<const Control*> behind = views::ControlsOutOfReach(drawn_, views::ClientHeightTwips(window_.height));
    for (const auto& binding : bindings_) binding->Sync(behind.contains(&binding->control()));
    KeepFocusReachable();
}

void PilkorView::ShowSize(const RECT* suggested) {
    const views::PixelSize size = views::ClientSize(window_.width, window_.height, look_.dpi());
    const RECT client{0, 0, size.width, size.height};
    const RECT outer = OuterRect(client, kWindowStyle, kWindowExStyle, look_.dpi());
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!suggested) flags |= SWP_NOMOVE;
    int width = outer.right - outer.left, height = outer.bottom - outer.top;
    SetWindowPos(hwnd_, nullptr, suggested ? suggested->left : 0, suggested ? suggested->top : 0, width, height, flags);
    // Where the frame drawn differs from the one computed for this DPI (a
    // system that scales only some of it), the client is made exact.
    RECT shown;
    GetClientRect(hwnd_, &shown);
    if (shown.right != size.width || shown.bottom != size.height) {
        width += size.width - shown.right;
        height += size.height - shown.bottom;
        SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    shownWidth_ = window_.width;
    shownHeight_ = window_.height;
}

void PilkorView::ShowIcons() {
    const int dpi = look_.dpi();
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(WindowIcon(SystemMetric(SM_CXSMICON, dpi))));
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(WindowIcon(SystemMetric(SM_CXICON, dpi))));
}

// The window moved to a monitor of another DPI: every measure, font and
// picture is shown again at the new size.
void PilkorView::ChangeDpi(int dpi, const RECT& suggested) {
    look_.SetDpi(dpi);
    ShowIcons();
    ShowSize(&suggested);
    for (const auto& binding : bindings_) binding->Forget();
    Sync();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

HWND PilkorView::HandleOf(std::string_view name) const {
    auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : found->second->hwnd();
}

Binding* PilkorView::BindingOf(HWND hwnd) const {
    auto found = byHandle_.find(hwnd);
    return found == byHandle_.end() ? nullptr : found->second;
}

bool PilkorView::PreTranslate(MSG& msg) {
    if (!hwnd_ || (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd))) return false;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && !Pressed(VK_SHIFT) && !Pressed(VK_CONTROL)) {
        events_.KeyDown(Key::F1);
        return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && !Pressed(VK_CONTROL) && !Pressed(VK_MENU)) {
        MoveFocus(!Pressed(VK_SHIFT));
        return true;
    }
    return IsDialogMessageW(hwnd_, &msg) != FALSE;
}

// Tab goes through the controls in the window's order, as they were
// designed, not in z-order (a later control lies in front).
void PilkorView::MoveFocus(bool forward) {
    std::vector<HWND> stops;
    int current = -1;
    HWND focus = GetFocus();
    for (const auto& binding : bindings_) {
        HWND h = binding->hwnd();
        if (!h || !binding->TakesFocus() || !IsWindowVisible(h)) continue;
        bool enabled = true;
        for (HWND up = h; up && up != hwnd_; up = GetParent(up)) enabled = enabled && IsWindowEnabled(up);
        if (!enabled) continue;
        if (focus && (focus == h || IsChild(h, focus))) current = static_cast<int>(stops.size());
        stops.push_back(h);
    }
    if (stops.empty()) return;
    const int count = static_cast<int>(stops.size());
    const int next = current < 0 ? (forward ? 0 : count - 1) : (current + (forward ? 1 : count - 1)) % count;
    HWND target = stops[static_cast<std::size_t>(next)];
    SendMessageW(hwnd_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    SetFocus(target);
    if (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(target, EM_SETSEL, 0, -1);
}

// A control that hides or turns disabled gives the focus back to the window,
// so that the keys still reach it.
void PilkorView::KeepFocusReachable() {
    HWND focus = GetFocus();
    if (!focus || focus == hwnd_ || !IsChild(hwnd_, focus)) return;
    bool reachable = IsWindowVisible(focus) != FALSE;
    for (HWND up = focus; reachable && up && up != hwnd_; up = GetParent(up)) reachable = IsWindowEnabled(up) != FALSE;
    if (!reachable) SetFocus(hwnd_);
}

void PilkorView::PaintShapes(HWND parent, HDC dc) {
    for (const auto& [shapeParent, shape] : shapes_)
        if (shapeParent == parent) DrawShape(*shape, dc);
}

LRESULT CALLBACK PilkorView::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE && !GetParent(hwnd)) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    // The window holds the view; its panels and the strip reach it through it.
    HWND root = GetAncestor(hwnd, GA_ROOT);
    auto* view = reinterpret_cast<PilkorView*>(GetWindowLongPtrW(root ? root : hwnd, GWLP_USERDATA));
    if (!view) return DefWindowProcW(hwnd, message, wParam, lParam);
    return view->Route(hwnd, message, wParam, lParam);
}

LRESULT PilkorView::Route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (Binding* from = BindingOf(reinterpret_cast<HWND>(lParam))) from->Command(HIWORD(wParam));
            return 0;  // IDOK and IDCANCEL from the dialog keys do nothing
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            LRESULT result = 0;
            if (Binding* from = BindingOf(header->hwndFrom); from && from->Notify(*header, result)) return result;
            break;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            if (Binding* from = BindingOf(reinterpret_cast<HWND>(lParam))) {
                if (HBRUSH brush = from->Colours(reinterpret_cast<HDC>(wParam)))
                    return reinterpret_cast<LRESULT>(brush);
            }
            break;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (Binding* from = BindingOf(item->hwndItem); from && from->DrawItem(*item)) return TRUE;
            break;
        }
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                if (Binding* under = BindingOf(reinterpret_cast<HWND>(wParam))) {
                    if (HCURSOR pointer = under->Pointer()) {
                        SetCursor(pointer);
                        return TRUE;
                    }
                }
            }
            break;
        case WM_ERASEBKGND:
            if (Binding* self = BindingOf(hwnd); self && self->EraseBackground(reinterpret_cast<HDC>(wParam))) return 1;
            break;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            if (Binding* self = BindingOf(hwnd)) self->Paint(dc);
            PaintShapes(hwnd, dc);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:  // drawn into another device: a picture of the window
            if (Binding* self = BindingOf(hwnd)) {
                HDC dc = reinterpret_cast<HDC>(wParam);
                if (!self->EraseBackground(dc)) break;
                self->Paint(dc);
                PaintShapes(hwnd, dc);
                return 0;
            }
            break;
        default:
            break;
    }
    if (hwnd != hwnd_) return DefWindowProcW(hwnd, message, wParam, lParam);

    switch (message) {
        case WM_CLOSE:
            events_.Unload();
            return 0;
        case kStartMessage:
            if (const std::optional<int> exitCode = events_.StartWith(commandLine_)) PostQuitMessage(*exitCode);
            return 0;
        case WM_ACTIVATE:
            // The focus comes back to the control that had it.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                focus_ = focus && IsChild(hwnd_, focus) ? focus : nullptr;
            } else if (focus_ && IsWindow(focus_) && IsWindowVisible(focus_) && IsWindowEnabled(focus_)) {
                SetFocus(focus_);
                return 0;
            }
            break;
        case WM_DPICHANGED:
            ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace pilkor::win32
