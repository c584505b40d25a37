/*
 * Gives the program's dialogs their Windows form: message boxes through MessageBoxW, input boxes,
 * beeps, message pumping during runs, and opening addresses and help through the shell. A box with
 * a deadline is counted down by a thread hook and a timer, which reach the box only through the
 * global countingBox. Help opens a .chm through HTML Help when it can, and otherwise writes the
 * manual from a resource into a temporary folder and opens it. owner_ is the window that owns
 * boxes and shell calls.
 */
#include "views/win32/Win32Dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/win32/Win32Paths.h"
#include "views/common/Boxes.h"
#include "views/win32/resources/ResourceIds.h"
#include "window/Unattended.h"

namespace pilkor::win32 {

namespace {

std::wstring TitleOf(std::string_view title) { return Wide(views::BoxTitle(title)); }

// The control of a system message box that shows its text.
constexpr int kBoxTextId = 0xFFFF;

// The control id of the button for an answer, used to press it when a countdown ends.
int ButtonIdOf(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return IDOK;
        case Answer::Yes:
            return IDYES;
        case Answer::No:
            return IDNO;
        case Answer::Cancel:
            return IDCANCEL;
        case Answer::Abort:
            return IDABORT;
        case Answer::Retry:
            return IDRETRY;
        case Answer::Ignore:
            return IDIGNORE;
    }
    return IDOK;
}

// A box of a run that closes by itself: found as it becomes active, its
// countdown line rewritten at each tick of a timer its modal loop runs, and
// its harmless button pressed when the time is out. Boxes are modal: one
// counts down at a time.
struct Countdown {
    const MessageBoxRequest* request = nullptr;
    const Clock* clock = nullptr;
    std::wstring text;  // the box's own text, without the countdown line
    // Set by the hook when the box becomes active; until then ticks do nothing.
    HWND box = nullptr;
    HHOOK hook = nullptr;
    UINT_PTR timer = 0;
};
// Global because the hook and timer callbacks get no user pointer. It points at MessageBox's local
// Countdown only while MessageBoxW runs.
Countdown* countingBox = nullptr;

// The seconds shown never drop below 1, even when the deadline has already passed when the box
// opens.
std::wstring CountdownText(const Countdown& countdown, double secondsLeft) {
    return countdown.text + L"\n\n" +
           Wide(AutoAnswerText(countdown.request->harmless, static_cast<int>(std::max(1.0, secondsLeft))));
}

// Rounded up, so a deadline 2.8 seconds away shows 3, and 0 is reached only once the deadline has
// passed.
double SecondsLeft(const Countdown& countdown) {
    return std::ceil(countdown.request->answerBy - countdown.clock->Now());
}

// The first window activated on this thread while counting is taken as the box; later activations
// are ignored because `box` is already set.
LRESULT CALLBACK FindCountingBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && countingBox && !countingBox->box) countingBox->box = reinterpret_cast<HWND>(wParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Called from the box's modal loop. Once time is out, the timer is killed first so the button is
// pressed only once. The click is posted as BN_CLICKED from that button, so MessageBoxW returns
// its id.
void CALLBACK CountdownTick(HWND, UINT, UINT_PTR, DWORD) {
    Countdown* countdown = countingBox;
    if (!countdown || !countdown->box) return;
    const double left = SecondsLeft(*countdown);
    if (left > 0) {
        SetDlgItemTextW(countdown->box, kBoxTextId, CountdownText(*countdown, left).c_str());
        return;
    }
    KillTimer(nullptr, countdown->timer);
    countdown->timer = 0;
    const int id = ButtonIdOf(countdown->request->harmless);
    PostMessageW(countdown->box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(countdown->box, id)));
}

UINT ButtonsOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return MB_OK;
        case Buttons::YesNo:
            return MB_YESNO;
        case Buttons::YesNoCancel:
            return MB_YESNOCANCEL;
        case Buttons::AbortRetryIgnore:
            return MB_ABORTRETRYIGNORE;
    }
    return MB_OK;
}

UINT IconOf(Icon icon) {
    switch (icon) {
        case Icon::None:
            return 0;
        case Icon::Critical:
            return MB_ICONERROR;
        case Icon::Question:
            return MB_ICONQUESTION;
    }
    return 0;
}

// Buttons 2 and 3 are honoured; any other value makes the first button the default.
UINT DefaultOf(int button) {
    switch (button) {
        case 2:
            return MB_DEFBUTTON2;
        case 3:
            return MB_DEFBUTTON3;
        default:
            return MB_DEFBUTTON1;
    }
}

void ShellExecuteRequest(HWND owner, const Win32Dialogs::ShellRequest& request) {
    // An empty folder passes nullptr, so the shell uses the current folder; the result is not
    // checked.
    ShellExecuteW(owner, request.verb.c_str(), request.file.c_str(), request.parameters.c_str(),
                  request.folder.empty() ? nullptr : request.folder.c_str(), SW_SHOWNORMAL);
}

bool HtmlHelpOpens(HWND owner, const std::wstring& chm) {
    using HtmlHelpCall = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
    // hhctrl.ocx is loaded on the first call and kept; when it or HtmlHelpW is missing, every call
    // returns false.
    static const HtmlHelpCall call = [] {
        HMODULE library = LoadLibraryW(L"hhctrl.ocx");
        return library ? reinterpret_cast<HtmlHelpCall>(reinterpret_cast<void*>(GetProcAddress(library, "HtmlHelpW")))
                       : nullptr;
    }();
    constexpr UINT kDisplayTopic = 0;  // HH_DISPLAY_TOPIC
    return call && call(owner, chm.c_str(), kDisplayTopic, 0) != nullptr;
}

// Copies a raw data resource into `path`, replacing any file there; false when the resource is
// missing or fewer bytes were written.
bool WriteResource(int id, const std::wstring& path) {
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!found) return false;
    HGLOBAL loaded = LoadResource(self, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(self, found);
    if (!data) return false;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, data, size, &written, nullptr) && written == size;
    CloseHandle(file);
    return ok;
}

std::wstring TemporaryFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    // GetTempPathW returns 0 on failure or a larger size when the buffer is too short; either
    // leaves the folder empty.
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    std::wstring folder(buffer, length > 0 && length <= MAX_PATH ? length : 0);
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return folder + L"Pilkor";
}

}  // namespace

// shell and htmlHelp capture `this`, so an owner set later through SetOwner is the one used.
Win32Dialogs::Win32Dialogs(HostPath hostPath) : hostPath_(std::move(hostPath)) {
    shell = [this](const ShellRequest& request) { ShellExecuteRequest(owner_, request); };
    htmlHelp = [this](const std::wstring& chm) { return HtmlHelpOpens(owner_, chm); };
    manualFolder = TemporaryFolder() + L"\\Aide";
}

Answer Win32Dialogs::MessageBox(const MessageBoxRequest& request) {
    const UINT style = ButtonsOf(request.buttons) | IconOf(request.icon) | DefaultOf(request.defaultButton);
    std::wstring text = Wide(request.text);
    Countdown countdown;
    // A zero or negative answerBy shows a plain box without a countdown.
    if (request.answerBy > 0) {
        countdown = {&request, clock_, text};
        // Written with the box's text from the start, so that the box is
        // sized for it.
        text = CountdownText(countdown, SecondsLeft(countdown));
        // Set before the hook and the box exist, so that the first activation and every tick find
        // it.
        countingBox = &countdown;
        countdown.hook = SetWindowsHookExW(WH_CBT, FindCountingBox, nullptr, GetCurrentThreadId());
        countdown.timer = SetTimer(nullptr, 0, static_cast<UINT>(kCountdownTick.count()), CountdownTick);
    }
    const int pressed = MessageBoxW(owner_, text.c_str(), TitleOf(request.title).c_str(), style);
    // Once the box has returned, the timer and hook go and countingBox is cleared, so nothing
    // refers to the local Countdown.
    if (countdown.timer) KillTimer(nullptr, countdown.timer);
    if (countdown.hook) UnhookWindowsHookEx(countdown.hook);
    countingBox = nullptr;
    // Escape closes some boxes as Cancel even where they have no such button
    // (Wine's Yes/No and Abort/Retry/Ignore boxes).
    const Buttons b = request.buttons;
    // IDOK or IDCANCEL from a box without that button, or an unknown id, becomes the harmless
    // answer: Escape in a Yes/No box gives HarmlessAnswer(YesNo).
    switch (pressed) {
        case IDOK:
            return b == Buttons::Ok ? Answer::Ok : views::HarmlessAnswer(b);
        case IDYES:
            return Answer::Yes;
        case IDNO:
            return Answer::No;
        case IDCANCEL:
            return b == Buttons::YesNoCancel ? Answer::Cancel : views::HarmlessAnswer(b);
        case IDABORT:
            return Answer::Abort;
        case IDRETRY:
            return Answer::Retry;
        case IDIGNORE:
            return Answer::Ignore;
        default:
            return views::HarmlessAnswer(b);
    }
}

std::string Win32Dialogs::InputBox(std::string_view prompt, std::string_view title) {
    return ShowInputBox(owner_, prompt, title);
}

void Win32Dialogs::Beep() { MessageBeep(MB_OK); }

void Win32Dialogs::DoEvents() {
    const auto now = std::chrono::steady_clock::now();
    // Pumps at most once per kEventsInterval; calls in between return at once.
    if (now - lastEvents_ < kEventsInterval) return;
    lastEvents_ = now;
    // What is pending now, not what keeps coming meanwhile.
    MSG msg;
    // At most 1000 messages per call, so a steady stream cannot hold up the run.
    for (int handled = 0; handled < 1000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++handled) {
        if (msg.message == WM_QUIT) {
            // WM_QUIT is posted again so that the message loop outside this pump still sees it and
            // ends.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The view's hook handles F1, Tab and the dialog keys before dispatch.
        if (preTranslate_ && preTranslate_(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Win32Dialogs::OpenAddress(std::string_view verb, std::string_view address, std::string_view workingFolder) {
    std::optional<std::string> folder;
    // A working folder that hostPath_ cannot map, or that no mapping is given for, is passed as it
    // stands.
    if (hostPath_ && !workingFolder.empty()) folder = hostPath_(workingFolder);
    shell({Wide(verb), Wide(address), L"", Wide(folder ? *folder : workingFolder)});
}

void Win32Dialogs::OpenHelp(std::string_view helpFile) {
    if (!helpFile.empty()) {
        std::optional<std::string> host = hostPath_ ? hostPath_(helpFile) : std::optional<std::string>(helpFile);
        if (host) {
            const std::wstring chm = Wide(*host);
            const DWORD attributes = GetFileAttributesW(chm.c_str());
            // The .chm is used only when it exists as a file and HTML Help opens it; an empty
            // name, a failed mapping or a failed open falls back to the manual.
            if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) && htmlHelp(chm))
                return;
        }
    }
    OpenManual();
}

void Win32Dialogs::OpenManual() {
    const std::wstring page = manualFolder + L"\\aide.html";
    // Both levels are created in turn; a folder that already exists makes CreateDirectoryW fail
    // without harm.
    const std::wstring parent = manualFolder.substr(0, manualFolder.find_last_of(L'\\'));
    CreateDirectoryW(parent.c_str(), nullptr);
    CreateDirectoryW(manualFolder.c_str(), nullptr);
    // The page is written again on each call; only a failed write leads to the error box.
    if (WriteResource(IDR_MANUAL, page)) {
        shell({L"open", page, L"", manualFolder});
        return;
    }
    MessageBoxW(owner_,
                L"L'aide de Pilkor n'a pas pu s'ouvrir : le fichier Pilkor.chm doit se trouver à côté de Pilkor.exe.",
                TitleOf({}).c_str(), MB_OK | MB_ICONERROR);
}

void Win32Dialogs::EndProgram() {
    // Flushes every C output stream before ExitProcess ends the process with endCode_.
    std::fflush(nullptr);
    ExitProcess(static_cast<UINT>(endCode_));
}

}  // namespace pilkor::win32
