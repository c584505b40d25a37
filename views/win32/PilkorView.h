#pragma once
// The native Win32 view of the window Pilkor: one native control per
// control, placed as designed at the monitor's DPI, in a window with a fixed
// single border whose client height follows the window's height. Clicks,
// changes and keys become the window's events; after each event, and at the
// yields of a run, the controls' values are copied onto the native controls.

#include "views/win32/Win32.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "views/common/DrawnControls.h"
#include "views/common/EventSink.h"
#include "views/common/SyncingDialogs.h"
#include "views/win32/Appearance.h"
#include "views/win32/Bindings.h"
#include "window/Pilkor.h"

namespace pilkor::win32 {

class Win32Dialogs;

class PilkorView {
public:
    // `dialogs` must be the dialogs the window was built with: the view
    // copies the controls through it before boxes and at yields. `desktop`
    // is the desktop's dialogs behind them: its boxes belong to this window
    // and its yields handle the window's keys.
    PilkorView(Pilkor& window, views::SyncingDialogs& dialogs, Win32Dialogs& desktop);
    ~PilkorView();
    PilkorView(const PilkorView&) = delete;
    PilkorView& operator=(const PilkorView&) = delete;

    // The window's load sequence, then the window shows. What the program
    // was started with follows once the message loop runs; with --fermer
    // the loop then ends with the run's exit code.
    void Start(const CommandLine& line = {});
    // Copies every control's values onto its native control (only what changed).
    void Sync();
    // The message loop, until the program ends.
    int Run();
    // What the window does with a message before it is dispatched: F1
    // anywhere in the window, Tab in the window's order, the dialog keys
    // (mnemonics, arrows among option buttons). True when it took it.
    bool PreTranslate(MSG& msg);

    HWND hwnd() const { return hwnd_; }
    int dpi() const { return look_.dpi(); }
    // The native control of a control; nullptr for the hidden work controls.
    HWND HandleOf(std::string_view name) const;

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    Binding* BindingOf(HWND hwnd) const;
    void ShowSize(const RECT* suggested = nullptr);
    void ShowIcons();
    void ChangeDpi(int dpi, const RECT& suggested);
    void PaintShapes(HWND parent, HDC dc);
    void MoveFocus(bool forward);
    void KeepFocusReachable();

    Pilkor& window_;
    views::SyncingDialogs& dialogs_;
    Win32Dialogs& desktop_;
    views::WindowEvents events_;
    Appearance look_;
    ViewContext context_;
    HWND hwnd_ = nullptr;
    HWND focus_ = nullptr;  // the control that had the focus when the window was left
    std::vector<views::DrawnControl> drawn_;
    std::vector<std::unique_ptr<Binding>> bindings_;  // in the window's order
    std::unordered_map<std::string, Binding*> byName_;
    std::unordered_map<HWND, Binding*> byHandle_;
    std::vector<std::pair<HWND, const Binding*>> shapes_;  // drawn by their parent
    CommandLine commandLine_;
    std::string shownTitle_;
    int shownWidth_ = -1;
    int shownHeight_ = -1;
};

}  // namespace pilkor::win32
