#pragma once
// One native control per control of the window, and how the control's values
// reach it. A binding remembers what it last showed and touches the control
// only where the value changed, so that copying every control is cheap
// enough to do at every throttled yield of a run. The control's parent
// (the window or a panel) passes the control's notifications, colour
// requests and drawing requests on to its binding.

#include "views/win32/Win32.h"

#include <functional>
#include <memory>
#include <string>

#include "controls/Controls.h"
#include "views/common/EventSink.h"
#include "views/common/ShownControl.h"
#include "views/win32/Appearance.h"

namespace pilkor::win32 {

// What every binding reaches of the view.
struct ViewContext {
    Appearance& look;
    views::EventSink& events;
    HWND tooltip = nullptr;  // the tooltip control of the window
};

class Binding {
public:
    // `parent`: the window or panel the native control lies in.
    Binding(Control& control, ViewContext& view, HWND parent) : control_(control), view_(view), parent_(parent) {}
    virtual ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    Control& control() const { return control_; }
    // The native control; nullptr for a shape, which its parent draws.
    HWND hwnd() const { return hwnd_; }

    // Copies the control's values onto the native control, only what changed.
    // `behindPanel`: the control lies wholly behind a shown panel, so it
    // takes no focus, no Tab stop and no access key.
    void Sync(bool behindPanel = false);
    // Shows everything again at the next Sync: after a change of DPI.
    void Forget() { shown_.Forget(); }

    // The colours of the parent's background, for controls drawn over it.
    void SetParentControl(const Control* parent) { parentControl_ = parent; }
    COLORREF ParentBack() const;

    // From the parent: a WM_COMMAND notification code.
    virtual void Command(int) {}
    virtual bool Notify(const NMHDR&, LRESULT&) { return false; }
    // WM_CTLCOLOR*: sets the colours into `dc`, returns the background brush,
    // or nullptr for the control's natural colours.
    virtual HBRUSH Colours(HDC dc);
    virtual bool DrawItem(const DRAWITEMSTRUCT&) { return false; }
    // The control's own drawing, for the program's own window classes.
    virtual bool Paint(HDC) { return false; }
    virtual bool EraseBackground(HDC) { return false; }
    // The mouse pointer over the control; nullptr for the usual one.
    virtual HCURSOR Pointer() const;
    // Whether Tab stops on it (an option button only when selected).
    virtual bool TakesFocus() const { return false; }

protected:
    void Create(const wchar_t* className, DWORD style, DWORD exStyle, int id);
    // Where the native control goes, in pixels inside its parent.
    virtual RECT Placement() const;
    virtual void ShowCaption(const std::wstring& text);
    virtual void ShowPicture(const std::string&) {}
    virtual void ShowLayout() {}  // alignment, word wrap, auto size
    virtual void SyncValue() {}

    Control& control_;
    ViewContext& view_;
    HWND hwnd_ = nullptr;
    HWND parent_;
    const Control* parentControl_ = nullptr;
    // Set while Sync writes into the control: what the control then reports
    // is the program's doing, not the user's.
    bool syncing_ = false;

private:
    void UpdateTooltip();

    views::ShownControl shown_;
    bool shownBehindPanel_ = false;
    bool hasTooltip_ = false;
};

struct BindingPlace {
    HWND parent;
    int id;           // the control's identifier in WM_COMMAND
    bool isPanel;     // some control lies inside this one
    bool groupStart;  // WS_GROUP: the first of its run of option buttons in z-order, or any other control
};

// The native control for a control, by its kind.
// Whether an option button is the selected one of its group.
using OptionSelected = std::function<bool(const Control&)>;
std::unique_ptr<Binding> MakeBinding(Control& control, const BindingPlace& place, ViewContext& view,
                                     const OptionSelected& optionSelected);

// The colours of a text box or a list: its natural ones (nullptr), or the
// design's where it gives them.
HBRUSH BoxColours(const Control& control, HDC dc, Appearance& look);

// Draws a shape binding into its parent's painting; nothing for other kinds.
void DrawShape(const Binding& binding, HDC dc);

// Registers a window class of the program, once.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, UINT style = 0, HICON icon = nullptr,
                         HICON smallIcon = nullptr, HBRUSH background = nullptr);
// The window classes of the program's own controls (panels, the progress
// strip).
void RegisterControlClasses(WNDPROC procedure);
inline constexpr wchar_t kPanelClass[] = L"PilkorPanel";
inline constexpr wchar_t kStripClass[] = L"PilkorStrip";

}  // namespace pilkor::win32
