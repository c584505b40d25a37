// Takes pictures of the native window in its main states, for the README:
// the picker, a run in progress, the main surface after a run, the copied
// list, the editor, the folder picker, the About panel, and the system's
// input box and question box over the window. The window works on a small
// made-up machine in a temporary folder: a system drive with a user's photos,
// and a USB stick that holds Pilkor and its action files.
//
//   pilkor_win32_shots <output folder>
//
// The pictures are taken from the screen, so the window must be shown on a
// desktop nothing else covers (tools/build-windows runs it on Wine's virtual
// desktop).

#include "views/win32/Win32.h"
#include <objbase.h>
#include <wincodec.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Clock.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Paths.h"
#include "views/common/ShotScript.h"
#include "views/common/SyncingDialogs.h"
#include "views/win32/Application.h"
#include "views/win32/PilkorView.h"
#include "views/win32/Win32Dialogs.h"
#include "window/Pilkor.h"

namespace {

namespace fs = std::filesystem;
using namespace pilkor;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "pilkor_win32_shots: %s\n", why.c_str());
    std::exit(1);
}

// Writes what the screen shows of a window (its frame included) as a PNG file.
void SavePicture(HWND hwnd, const fs::path& file) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    GdiFlush();
    RECT r;
    GetWindowRect(hwnd, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, canvas);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    SelectObject(memory, old);

    IWICImagingFactory* factory = nullptr;
    IWICBitmap* bitmap = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    bool saved =
        SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateBitmapFromHBITMAP(canvas, nullptr, WICBitmapIgnoreAlpha, &bitmap)) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromFilename(file.wstring().c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
        SUCCEEDED(frame->WriteSource(bitmap, nullptr)) && SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    for (IUnknown* object : std::initializer_list<IUnknown*>{frame, encoder, stream, bitmap, factory})
        if (object) object->Release();
    DeleteObject(canvas);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!saved) Fail("cannot write " + file.string());
    std::printf("%s\n", file.string().c_str());
}

// Answers every box through the program's own dialogs; a yield also lets
// the window paint and can take a picture.
class ShotDialogs : public Dialogs {
public:
    explicit ShotDialogs(win32::Win32Dialogs& desktop) : desktop_(desktop) {}

    Answer MessageBox(const MessageBoxRequest& request) override { return desktop_.MessageBox(request); }
    std::string InputBox(std::string_view prompt, std::string_view title) override {
        return desktop_.InputBox(prompt, title);
    }
    void Beep() override {}
    void DoEvents() override {
        desktop_.DoEvents();
        ++yields;
        if (atYield) atYield(yields);
    }
    // Runs at every yield with its number from 1.
    std::function<void(int)> atYield;
    int yields = 0;
    void OpenAddress(std::string_view, std::string_view, std::string_view) override {}
    void OpenHelp(std::string_view) override {}
    void EndProgram() override {}

private:
    win32::Win32Dialogs& desktop_;
};

// The next system box shown by this thread is pictured, then answered with
// Enter, or with `typed` in its text box first.
class NextBox {
public:
    NextBox(fs::path file, std::wstring typed = {}) : file_(std::move(file)), typed_(std::move(typed)) {
        current_ = this;
        hook_ = SetWindowsHookExW(WH_CBT, &NextBox::Hook, nullptr, GetCurrentThreadId());
    }
    ~NextBox() {
        UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && current_ && !current_->seen_) {
            wchar_t kind[16] = {};
            GetClassNameW(reinterpret_cast<HWND>(wParam), kind, 16);
            if (std::wstring_view(kind) == L"#32770") {
                current_->seen_ = true;
                SetTimer(reinterpret_cast<HWND>(wParam), 1, 200, &NextBox::Shown);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static void CALLBACK Shown(HWND box, UINT, UINT_PTR timer, DWORD) {
        KillTimer(box, timer);
        if (!current_) return;
        if (!current_->typed_.empty()) {
            for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                wchar_t kind[16] = {};
                GetClassNameW(child, kind, 16);
                if (std::wstring_view(kind) == L"Edit")
                    SendMessageW(child, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(current_->typed_.c_str()));
            }
        }
        SavePicture(box, current_->file_);
        PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(box, WM_KEYUP, VK_RETURN, 0);
    }

    static inline NextBox* current_ = nullptr;
    fs::path file_;
    std::wstring typed_;
    HHOOK hook_ = nullptr;
    bool seen_ = false;
};

// The pictures of the Win32 view, named "windows-" and the state.
class Shots {
public:
    Shots(win32::PilkorView& view, ShotDialogs& dialogs, fs::path folder)
        : view_(view), dialogs_(dialogs), folder_(std::move(folder)) {}

    HWND Control(const char* name) {
        HWND hwnd = view_.HandleOf(name);
        if (!hwnd) Fail(std::string("no control ") + name);
        return hwnd;
    }
    void Click(const char* name) { SendMessageW(Control(name), BM_CLICK, 0, 0); }
    // A row chosen, as a click does; `twice`: then double-clicked.
    void ClickRow(const char* name, const std::string& text, bool twice = false) {
        HWND list = Control(name);
        const LRESULT row = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(win32::Wide(text).c_str()));
        if (row == LB_ERR) Fail("no row " + text + " in " + name);
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        Notify(list, LBN_SELCHANGE);
        if (twice) Notify(list, LBN_DBLCLK);
    }
    void Save(const std::string& file) {
        Pump();
        SavePicture(view_.hwnd(), Path(file));
    }
    fs::path Path(const std::string& file) const { return folder_ / ("windows-" + file); }
    // The run command with "Demander" chosen: pictured halfway, and the
    // system's question about the file already on the stick.
    void Run() {
        Click(named::kAsk);
        dialogs_.atYield = [this](int yield) {
            if (yield != 40) return;
            view_.Sync();
            Save("en-cours.png");
        };
        {
            NextBox question(Path("question.png"));
            Click(named::kRun);
        }
        dialogs_.atYield = nullptr;
    }

private:
    static void Notify(HWND control, int code) {
        SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                     reinterpret_cast<LPARAM>(control));
    }
    void Pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (view_.PreTranslate(msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    win32::PilkorView& view_;
    ShotDialogs& dialogs_;
    fs::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    win32::SetUpApplication();
    const fs::path output = fs::absolute(argv[1]);
    fs::create_directories(output);

    wchar_t temporary[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temporary);
    const fs::path machine = fs::path(temporary) / ("pilkor-shots-" + std::to_string(GetCurrentProcessId()));
    const fs::path c = machine / "c", d = machine / "d";
    views::MakeShotMachine(c, d);
    // Already on the stick: the question of "Demander".
    views::WriteShotFile(d / "Photos" / fs::path(u8"Fond d'écran.png"), "older");
    Win32FileSystem files("D:\\Pilkor",
                          {{'C', win32::Narrow(c.wstring()), "SYSTEME"}, {'D', win32::Narrow(d.wstring()), "CLE"}});
    SystemClock clock;
    win32::Win32Dialogs desktop;
    ShotDialogs shotDialogs(desktop);
    views::SyncingDialogs dialogs(shotDialogs);
    Pilkor window(files, dialogs, clock);
    win32::PilkorView view(window, dialogs, desktop);
    view.Start();
    SetForegroundWindow(view.hwnd());
    Shots shots(view, shotDialogs, output);
    views::TakeShots(shots);

    // A new action file named in the system's input box, from the picker.
    shots.Click(named::kAboutOk);
    shots.Click(named::kReopen);
    {
        NextBox name(shots.Path("nouveau.png"), L"Musique vers la clé");
        shots.Click(named::kNewFile);
    }
    std::error_code ignored;
    fs::remove_all(machine, ignored);
    return 0;
}
