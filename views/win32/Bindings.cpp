/*
 * Ties each design Control to a Win32 child window. MakeBinding picks a Binding subclass by the
 * control's kind, and the constructor creates the window. Sync then pushes only the parts of the
 * Control that shown_ reports as changed. Notifications flow the other way: Command turns
 * WM_COMMAND codes into the view's Click or Change events, writing the user's new value into the
 * Control first. The syncing_ flag keeps the program's own updates from being echoed back as user
 * events. Fonts and brushes come from the view's shared Appearance, which owns their handles.
 */
#include "views/win32/Bindings.h"

#include <set>
#include <vector>

#include "platform/win32/Win32Paths.h"
#include "views/common/Appearance.h"
#include "views/win32/ListBindings.h"
#include "views/win32/Pictures.h"

namespace pilkor::win32 {

// The binding owns its window, so destroying the binding removes the child window.
Binding::~Binding() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void Binding::Create(const wchar_t* className, DWORD style, DWORD exStyle, int id) {
    // The window starts at zero size; Sync places it when a geometry change is reported. A child
    // window's HMENU argument carries its control id, which WM_COMMAND reports back.
    hwnd_ = CreateWindowExW(exStyle, className, L"", WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, parent_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

RECT Binding::Placement() const {
    const Appearance& look = view_.look;
    const Control& c = control_;
    // Design measures are twips converted at the monitor's DPI, and the coordinates are relative
    // to the parent window's client area.
    const int left = look.Px(c.left), top = look.Px(c.top);
    return {left, top, left + look.Px(c.width), top + look.Px(c.height)};
}

void Binding::ShowCaption(const std::wstring& text) { SetWindowTextW(hwnd_, text.c_str()); }

COLORREF Binding::ParentBack() const {
    // With no parent control the background is the system button face.
    return ColourRef(parentControl_ ? parentControl_->backColour : kSystemButtonFace);
}

// Sets the DC's text colour, greyed while the window is disabled, and returns the brush for the
// background. A transparent control draws no background of its own and gets its parent's colour.
HBRUSH Binding::Colours(HDC dc) {
    const Control& c = control_;
    SetTextColor(dc, IsWindowEnabled(hwnd_) ? ColourRef(c.foreColour) : GetSysColor(COLOR_GRAYTEXT));
    if (c.transparent) {
        SetBkMode(dc, TRANSPARENT);
        return view_.look.BrushOf(ParentBack());
    }
    const COLORREF back = ColourRef(c.backColour);
    SetBkColor(dc, back);
    return view_.look.BrushOf(back);
}

HBRUSH BoxColours(const Control& c, HDC dc, Appearance& look) {
    // Returns null when the design sets neither colour; when only a foreground colour is set, the
    // background falls back to the system window colour.
    if (!views::HasDesignFore(c) && !views::HasDesignBack(c)) return nullptr;
    if (views::HasDesignFore(c)) SetTextColor(dc, ColourRef(c.foreColour));
    const COLORREF back = views::HasDesignBack(c) ? ColourRef(c.backColour) : GetSysColor(COLOR_WINDOW);
    SetBkColor(dc, back);
    return look.BrushOf(back);
}

// Only the design pointer "icon" is handled here; any other value gives null.
HCURSOR Binding::Pointer() const { return control_.mousePointer == "icon" ? IconPointer(view_.look.dpi()) : nullptr; }

void Binding::Sync(bool behindPanel) {
    const Control& c = control_;
    // shown_ remembers what was last pushed, so each step below runs only for the parts that
    // changed since the previous Sync.
    const views::ControlChanges changed = shown_.Update(c);
    // Marks the window changes below as the program's own, so the Command handlers of check boxes,
    // options and text boxes ignore the notifications those changes cause.
    syncing_ = true;
    if (changed.geometry && hwnd_) {
        const RECT at = Placement();
        SetWindowPos(hwnd_, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (changed.font && hwnd_)
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(view_.look.FontOf(c.font)), TRUE);
    if (changed.caption) ShowCaption(Wide(c.caption));
    if (changed.relayout) ShowLayout();
    if (changed.colours && hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
    if (changed.tooltip) UpdateTooltip();
    if (changed.picture) ShowPicture(c.picture);
    // A disabled window takes neither the focus nor its access key; one
    // wholly behind a panel cannot be seen, so nothing shows it greyed.
    if ((changed.enabled || behindPanel != shownBehindPanel_) && hwnd_)
        EnableWindow(hwnd_, c.enabled && !behindPanel ? TRUE : FALSE);
    shownBehindPanel_ = behindPanel;
    // Runs on every Sync, not only on a reported change, because the user can change a window's
    // value directly; each override compares before it writes.
    SyncValue();
    // SW_SHOWNA shows the window without activating it.
    if (changed.visible && hwnd_) ShowWindow(hwnd_, c.visible ? SW_SHOWNA : SW_HIDE);
    // A control without a window of its own (a shape) is drawn by its parent.
    if (!hwnd_ && (changed.geometry || changed.visible)) InvalidateRect(parent_, nullptr, TRUE);
    syncing_ = false;
}

void Binding::UpdateTooltip() {
    // Nothing to attach to when the view has no tooltip window or the control has no window of its
    // own.
    if (!hwnd_ || !view_.tooltip) return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // With TTF_IDISHWND, uId is the control's window handle; TTF_SUBCLASS makes the tooltip watch
    // that window's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = parent_;
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    // text must stay alive across the SendMessage calls below, which take a pointer into it.
    std::wstring text = Wide(control_.tooltip);
    tool.lpszText = text.data();
    if (text.empty()) {
        // An empty tooltip removes the tool. hasTooltip_ holds the result of the add, so an add
        // that failed is tried again on the next change.
        if (hasTooltip_) SendMessageW(view_.tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        hasTooltip_ = false;
    } else if (hasTooltip_) {
        SendMessageW(view_.tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
        hasTooltip_ = SendMessageW(view_.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
    }
}

namespace {

// The size of a text in a control's font: on one line, or wrapped at `width`.
SIZE TextExtent(HWND hwnd, const std::wstring& text, int width) {
    // Measures in the font last given to the control by WM_SETFONT, selected into the control's DC
    // and restored afterwards.
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    RECT r{0, 0, width > 0 ? width : 0, 0};
    // An empty text is measured as one space, so an auto-sized label keeps one line's height
    // instead of shrinking to zero.
    const std::wstring shown = text.empty() ? L" " : text;
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return {r.right - r.left, r.bottom - r.top};
}

// Replaces only the style bits under mask. An unchanged style skips the write; after a change the
// window is invalidated, because SetWindowLongPtr does not repaint it.
void SetStyleBits(HWND hwnd, LONG_PTR mask, LONG_PTR bits) {
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    const LONG_PTR wanted = (style & ~mask) | bits;
    if (wanted == style) return;
    SetWindowLongPtrW(hwnd, GWL_STYLE, wanted);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// A label: a static text with the design's colours, left or centred,
// wrapped at its width unless it sizes itself to a single line. A link
// label reports clicks and shows the hand unless the design gives a pointer.
class LabelBinding : public Binding {
public:
    LabelBinding(Control& control, const BindingPlace& place, ViewContext& view)
        : Binding(control, view, place.parent) {
        const bool link = control.kind == ControlKind::LinkLabel;
        // A label with a tooltip must see the mouse for it to show.
        const DWORD notify = link || !control.tooltip.empty() ? SS_NOTIFY : 0;
        // SS_NOPREFIX shows & as written rather than as an access-key underline.
        Create(WC_STATICW, SS_NOPREFIX | notify | (place.groupStart ? WS_GROUP : 0), 0, place.id);
    }

    void Command(int code) override {
        // A plain label with SS_NOTIFY (given for its tooltip) also sends STN_CLICKED; only a link
        // label turns it into Click.
        if (code == STN_CLICKED && control_.kind == ControlKind::LinkLabel) view_.events.Click(control_.name);
    }
    HCURSOR Pointer() const override {
        // A pointer set by the design takes priority over the link's hand.
        if (HCURSOR designed = Binding::Pointer()) return designed;
        return control_.kind == ControlKind::LinkLabel ? LoadCursorW(nullptr, IDC_HAND) : nullptr;
    }

protected:
    void ShowLayout() override {
        const Control& c = control_;
        // Centred alignment wins. An auto-sized label without wrapping gets SS_LEFTNOWORDWRAP, so
        // its single line is never broken; any other label gets SS_LEFT, which wraps.
        const LONG_PTR align = c.alignment == Alignment::Centre ? SS_CENTER
                               : (c.autoSize && !c.wordWrap)    ? SS_LEFTNOWORDWRAP
                                                                : SS_LEFT;
        // SS_TYPEMASK covers the whole static type field, so switching among these three styles
        // clears the previous one.
        SetStyleBits(hwnd_, SS_TYPEMASK, align);
        if (!c.autoSize) return;
        RECT at = Placement();
        const std::wstring text = Wide(c.caption);
        const SIZE size = TextExtent(hwnd_, text, c.wordWrap ? at.right - at.left : 0);
        // The top-left corner stays fixed. A wrapping label keeps its designed width and takes the
        // wrapped height; a single-line label takes the text's own width and height.
        SetWindowPos(hwnd_, nullptr, 0, 0, c.wordWrap ? at.right - at.left : size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
};

// Paints a picture centred above a caption wrapped at the button's width,
// for a push button drawn by the program (one with a designed colour).
void DrawDesignedButton(const DRAWITEMSTRUCT& item, const Control& control, Appearance& look) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    // Background in the design colour, then the 3D edge: sunken while pressed, raised otherwise.
    FillRect(dc, &r, look.BrushOf(ColourRef(control.backColour)));
    DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // The content area is inset by 4 x 3 pixels designed at 96 dpi; at 192 dpi that becomes 8 x 6.
    InflateRect(&r, -look.Scaled(4), -look.Scaled(3));
    // While pressed, the content shifts one pixel right and down.
    if (pressed) OffsetRect(&r, 1, 1);
    const std::wstring caption = Wide(control.caption);
    HGDIOBJ old = SelectObject(dc, look.FontOf(control.font));
    RECT measured = r;
    // This pass only measures (DT_CALCRECT draws nothing), giving the wrapped caption's height so
    // the picture and text can be centred together.
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured, DT_CALCRECT | DT_CENTER | DT_WORDBREAK);
    // An empty caption takes no height, so a picture on its own is centred in the whole button.
    const int textHeight = caption.empty() ? 0 : measured.bottom - measured.top;
    int top = r.top + (r.bottom - r.top - textHeight) / 2;
    if (HICON picture = Picture(control.picture, look.dpi())) {
        const SIZE size = PictureSize(control.picture, look.dpi());
        // Picture and caption are centred as one block. For example, with content 40 high, a
        // picture 16 high and text 14 high, top = (40 - 16 - 14) / 2 = 5, and the text then starts
        // 21 below r.top.
        top = r.top + (r.bottom - r.top - size.cy - textHeight) / 2;
        DrawIconEx(dc, r.left + (r.right - r.left - size.cx) / 2, top, picture, size.cx, size.cy, 0, nullptr,
                   DI_NORMAL);
        top += size.cy;
    }
    RECT text{r.left, top, r.right, top + textHeight};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : ColourRef(control.foreColour));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_WORDBREAK | ((item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0));
    SelectObject(dc, old);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        // The focus rectangle comes from the full item rectangle, so it does not move with the
        // pressed shift.
        InflateRect(&focus, -look.Scaled(3), -look.Scaled(3));
        DrawFocusRect(dc, &focus);
    }
}

// The pictures of a graphical button: the picture, and a greyed copy for the
// disabled state.
HIMAGELIST ButtonImages(HICON icon, SIZE size) {
    // Six images, one for each button state, added by the loop below.
    HIMAGELIST list = ImageList_Create(size.cx, size.cy, ILC_COLOR32, 6, 0);
    if (!list) return nullptr;
    HBITMAP greyed = nullptr;
    ICONINFO info{};
    // GetIconInfo hands out the icon's bitmaps, which this function deletes once it is done with
    // them.
    if (GetIconInfo(icon, &info)) {
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        format.bmiHeader.biWidth = size.cx;
        // A negative height makes a top-down DIB, so the first row in bits is the picture's top
        // row.
        format.bmiHeader.biHeight = -size.cy;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC dc = GetDC(nullptr);
        greyed = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        BITMAP colour{};
        // The grey copy is made only when the icon's colour bitmap has exactly the requested size
        // and every row is read; otherwise the disabled state uses the normal icon.
        if (greyed && info.hbmColor && GetObjectW(info.hbmColor, sizeof(colour), &colour) &&
            colour.bmWidth == size.cx && colour.bmHeight == size.cy &&
            GetDIBits(dc, info.hbmColor, 0, size.cy, bits, &format, DIB_RGB_COLORS) == size.cy) {
            auto* pixel = static_cast<BYTE*>(bits);
            for (int i = 0; i < size.cx * size.cy; ++i, pixel += 4) {
                // The bytes are blue, green, red, alpha, weighted 11/59/30. Example: blue 50,
                // green 100, red 200, alpha 255 gives grey 124, light 158, alpha 127 and channels
                // 158 * 127 / 255 = 78.
                const BYTE grey = static_cast<BYTE>((pixel[0] * 11 + pixel[1] * 59 + pixel[2] * 30) / 100);
                // Halving and adding 96 squeezes grey into 96..223, a washed-out tone.
                const BYTE light = static_cast<BYTE>(grey / 2 + 96);
                // Half the opacity, so the disabled picture also looks faded.
                pixel[3] = static_cast<BYTE>(pixel[3] / 2);
                // Premultiplied as the image list keeps them.
                pixel[0] = pixel[1] = pixel[2] = static_cast<BYTE>(light * pixel[3] / 255);
            }
        } else if (greyed) {
            DeleteObject(greyed);
            greyed = nullptr;
        }
        ReleaseDC(nullptr, dc);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
    }
    // Normal, hot, pressed, disabled, default, stylus hot.
    for (int state = 0; state < 6; ++state) {
        // Index 3 is the disabled state, the only one that gets the grey copy when there is one.
        if (state == 3 && greyed)
            ImageList_Add(list, greyed, nullptr);
        else
            ImageList_AddIcon(list, icon);
    }
    // The image list keeps its own copy of what was added, so the grey bitmap can be deleted here.
    if (greyed) DeleteObject(greyed);
    return list;
}

// A push button, plain or graphical (a picture above the caption); with a
// designed background colour it is drawn by the program.
class ButtonBinding : public Binding {
public:
    ButtonBinding(Control& control, const BindingPlace& place, ViewContext& view)
        : Binding(control, view, place.parent) {
        // Decided once at creation: a background colour the design sets later does not switch the
        // button to owner drawing.
        ownerDrawn_ = views::HasDesignBack(control);
        const DWORD kind = ownerDrawn_ ? BS_OWNERDRAW : BS_PUSHBUTTON | BS_MULTILINE;
        Create(WC_BUTTONW, kind | WS_TABSTOP | (place.groupStart ? WS_GROUP : 0), 0, place.id);
    }
    ~ButtonBinding() override {
        if (images_) ImageList_Destroy(images_);
    }

    void Command(int code) override {
        if (code == BN_CLICKED) view_.events.Click(control_.name);
    }
    // The brush fills the area round the button in the parent's colour.
    HBRUSH Colours(HDC) override { return view_.look.BrushOf(ParentBack()); }
    bool DrawItem(const DRAWITEMSTRUCT& item) override {
        if (!ownerDrawn_) return false;
        DrawDesignedButton(item, control_, view_.look);
        return true;
    }
    bool TakesFocus() const override { return true; }

protected:
    void ShowPicture(const std::string& name) override {
        // An owner-drawn button reads its picture at each paint, so a repaint is enough.
        if (ownerDrawn_) return InvalidateRect(hwnd_, nullptr, TRUE), void();
        BUTTON_IMAGELIST images{};
        // The old list is detached from the button before it is destroyed, so the button never
        // holds a destroyed list.
        if (HIMAGELIST old = images_) {
            images_ = nullptr;
            SendMessageW(hwnd_, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&images));
            ImageList_Destroy(old);
        }
        HICON picture = Picture(name, view_.look.dpi());
        if (!picture) return;
        images_ = ButtonImages(picture, PictureSize(name, view_.look.dpi()));
        images.himl = images_;
        // A picture alone is centred; with a caption it sits on top, with a scaled 2 pixel margin
        // above it.
        images.uAlign = control_.caption.empty() ? BUTTON_IMAGELIST_ALIGN_CENTER : BUTTON_IMAGELIST_ALIGN_TOP;
        images.margin = {0, view_.look.Scaled(2), 0, 0};
        SendMessageW(hwnd_, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&images));
    }

private:
    bool ownerDrawn_ = false;
    HIMAGELIST images_ = nullptr;
};

// A check box: the box writes its new value, then raises Click. The
// graphical one is a push button that stays pushed in while ticked.
class CheckBinding : public Binding {
public:
    CheckBinding(CheckBox& box, const BindingPlace& place, ViewContext& view)
        : Binding(box, view, place.parent), box_(box) {
        const DWORD look = box.kind == ControlKind::GraphicalCheckBox ? BS_PUSHLIKE : 0;
        Create(WC_BUTTONW, BS_AUTOCHECKBOX | BS_MULTILINE | look | WS_TABSTOP | (place.groupStart ? WS_GROUP : 0), 0,
               place.id);
    }

    void Command(int code) override {
        if (code != BN_CLICKED || syncing_) return;
        // BS_AUTOCHECKBOX has already toggled the box when BN_CLICKED arrives, so the new value is
        // read from the window.
        box_.value = SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
        view_.events.Click(box_.name);
    }
    HBRUSH Colours(HDC dc) override {
        SetTextColor(dc, ColourRef(control_.foreColour));
        SetBkMode(dc, TRANSPARENT);
        return view_.look.BrushOf(ParentBack());
    }
    bool TakesFocus() const override { return true; }

protected:
    void SyncValue() override {
        const WPARAM wanted = box_.value != 0 ? BST_CHECKED : BST_UNCHECKED;
        // Compared first, so an unchanged value sends no message.
        if (static_cast<WPARAM>(SendMessageW(hwnd_, BM_GETCHECK, 0, 0)) != wanted)
            SendMessageW(hwnd_, BM_SETCHECK, wanted, 0);
    }

private:
    CheckBox& box_;
};

// An option button of the group in its panel: a click selects it, and the
// view then checks the selected one and clears the others.
class OptionBinding : public Binding {
public:
    OptionBinding(Control& control, const BindingPlace& place, ViewContext& view, OptionSelected selected)
        : Binding(control, view, place.parent), selected_(std::move(selected)) {
        Create(WC_BUTTONW, BS_AUTORADIOBUTTON | BS_MULTILINE | WS_TABSTOP | (place.groupStart ? WS_GROUP : 0), 0,
               place.id);
    }

    void Command(int code) override {
        // The click only raises the event; SyncValue later sets the check from the view's
        // selection, overriding the radio button's own automatic toggle.
        if (code == BN_CLICKED && !syncing_) view_.events.Click(control_.name);
    }
    HBRUSH Colours(HDC dc) override {
        SetTextColor(dc, ColourRef(control_.foreColour));
        SetBkMode(dc, TRANSPARENT);
        return view_.look.BrushOf(ParentBack());
    }
    // Reports that it takes the focus only while it is the selected option of its group.
    bool TakesFocus() const override { return selected_ && selected_(control_); }

protected:
    void SyncValue() override {
        // With an empty selected_, the option always shows unchecked.
        const WPARAM wanted = selected_ && selected_(control_) ? BST_CHECKED : BST_UNCHECKED;
        if (static_cast<WPARAM>(SendMessageW(hwnd_, BM_GETCHECK, 0, 0)) != wanted)
            SendMessageW(hwnd_, BM_SETCHECK, wanted, 0);
    }

private:
    OptionSelected selected_;
};

// A one-line text box. What the user types is written into the control's
// caption, then Change is raised; the program's own changes are not.
class TextBoxBinding : public Binding {
public:
    TextBoxBinding(Control& control, const BindingPlace& place, ViewContext& view)
        : Binding(control, view, place.parent) {
        const DWORD align = control.alignment == Alignment::Centre ? ES_CENTER : ES_LEFT;
        // ES_AUTOHSCROLL lets the text run past the box's width on its one line.
        Create(WC_EDITW, ES_AUTOHSCROLL | align | WS_TABSTOP | (place.groupStart ? WS_GROUP : 0), WS_EX_CLIENTEDGE,
               place.id);
    }

    void Command(int code) override {
        if (code != EN_CHANGE || syncing_) return;
        // The caption is written before Change is raised, so handlers read the new text.
        control_.caption = Narrow(Text());
        view_.events.Change(control_.name);
    }
    HBRUSH Colours(HDC dc) override { return BoxColours(control_, dc, view_.look); }
    bool TakesFocus() const override { return true; }

protected:
    // Empty: the text reaches the window only through SyncValue, which writes it only when it
    // differs from what the box holds.
    void ShowCaption(const std::wstring&) override {}
    // Compared with what the box holds, which the user changes.
    void SyncValue() override {
        const std::wstring wanted = Wide(control_.caption);
        if (Text() != wanted) SetWindowTextW(hwnd_, wanted.c_str());
    }

private:
    std::wstring Text() const {
        // Sized at the length plus one for the null GetWindowTextW writes, then cut to the count
        // actually copied.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
        return text;
    }
};

// The progress strip: a sunken box in which the filled pixel columns of the
// strip are painted in the fill colour; what is drawn stays until cleared.
class ProgressBinding : public Binding {
public:
    ProgressBinding(ProgressStrip& strip, const BindingPlace& place, ViewContext& view)
        : Binding(strip, view, place.parent), strip_(strip) {
        Create(kStripClass, place.groupStart ? WS_GROUP : 0, 0, place.id);
    }

    // Nothing to erase: Paint covers every pixel of the client area.
    bool EraseBackground(HDC) override { return true; }
    bool Paint(HDC dc) override {
        RECT r;
        GetClientRect(hwnd_, &r);
        const int width = r.right - r.left, height = r.bottom - r.top;
        // Drawn off screen, then shown at once: no flicker at each cell.
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP canvas = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ old = SelectObject(memory, canvas);
        FillRect(memory, &r, view_.look.BrushOf(ColourRef(strip_.backColour)));
        RECT inner = r;
        InflateRect(&inner, -2, -2);
        const int innerWidth = inner.right - inner.left;
        // One flag per designed column, scaled onto the inner width. With 200 flags on an inner
        // width of 100, filled flags 10..19 become x1 = inner.left + 5 and x2 = inner.left + 10.
        const int columns = static_cast<int>(strip_.filled.size());
        HBRUSH fill = view_.look.BrushOf(ColourRef(strip_.fillColour));
        // The strip keeps one flag per pixel column of its designed width;
        // runs of filled columns are painted scaled onto the inner area.
        for (int from = 0; from < columns;) {
            if (!strip_.filled[from]) {
                ++from;
                continue;
            }
            int to = from;
            while (to < columns && strip_.filled[to]) ++to;
            const int x1 = inner.left + from * innerWidth / columns;
            const int x2 = inner.left + to * innerWidth / columns;
            // At least one pixel wide, so a run narrower than a screen pixel still shows.
            RECT box{x1, inner.top, std::max(x1 + 1, x2), inner.bottom};
            FillRect(memory, &box, fill);
            from = to;
        }
        // The edge is drawn last, over the fill; the fill already stays 2 pixels inside it.
        DrawEdge(memory, &r, EDGE_SUNKEN, BF_RECT);
        BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(canvas);
        DeleteDC(memory);
        return true;
    }

protected:
    void SyncValue() override {
        // Repaints only when drawCount differs from the count last shown; painted_ forces the
        // first repaint even if drawCount starts at 0.
        if (strip_.drawCount == shownDrawCount_ && painted_) return;
        // FALSE skips erasing, since Paint fills everything.
        InvalidateRect(hwnd_, nullptr, FALSE);
        shownDrawCount_ = strip_.drawCount;
        painted_ = true;
    }

private:
    ProgressStrip& strip_;
    std::uint64_t shownDrawCount_ = 0;
    bool painted_ = false;
};

// A borderless panel, or a picture box holding controls with its sunken
// border; controls inside are placed from its top left corner.
class PanelBinding : public Binding {
public:
    PanelBinding(Control& control, const BindingPlace& place, ViewContext& view)
        : Binding(control, view, place.parent) {
        // WS_EX_CONTROLPARENT lets Tab navigation step into the panel's children; WS_CLIPCHILDREN
        // keeps the panel's painting off them.
        Create(kPanelClass, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (place.groupStart ? WS_GROUP : 0), WS_EX_CONTROLPARENT,
               place.id);
    }

    bool EraseBackground(HDC dc) override {
        RECT r;
        GetClientRect(hwnd_, &r);
        FillRect(dc, &r, view_.look.BrushOf(ColourRef(control_.backColour)));
        return true;
    }
    bool Paint(HDC dc) override {
        // Only a picture box gets the sunken border; a plain panel paints nothing beyond its
        // background.
        if (control_.kind != ControlKind::PictureBox) return false;
        RECT r;
        GetClientRect(hwnd_, &r);
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
        return true;
    }

protected:
    void ShowCaption(const std::wstring&) override {}
};

// A rectangle drawn by its parent, behind the parent's controls.
class ShapeBinding : public Binding {
public:
    // Creates no window: hwnd_ stays empty, so Sync invalidates the parent instead, and the parent
    // draws the shape through DrawShape.
    ShapeBinding(Control& control, const BindingPlace& place, ViewContext& view)
        : Binding(control, view, place.parent) {}

    // Draws the shape in its parent's painting.
    void Draw(HDC dc) const {
        if (!control_.visible) return;
        const RECT at = Placement();
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(DC_PEN));
        // DC_PEN takes its colour from SetDCPenColor, and NULL_BRUSH leaves the inside unfilled,
        // so only the outline is drawn.
        SetDCPenColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, at.left, at.top, at.right, at.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
    }

protected:
    void ShowCaption(const std::wstring&) override {}
};

// Used for kinds the switch does not name: an empty static window that still gets its place and
// visibility from Sync.
class PlainBinding : public Binding {
public:
    PlainBinding(Control& control, const BindingPlace& place, ViewContext& view)
        : Binding(control, view, place.parent) {
        Create(WC_STATICW, 0, 0, place.id);
    }
};

}  // namespace

void DrawShape(const Binding& binding, HDC dc) {
    // Bindings that are not shapes are skipped, so a parent can call this for every child binding
    // while it paints.
    if (auto* shape = dynamic_cast<const ShapeBinding*>(&binding)) shape->Draw(dc);
}

std::unique_ptr<Binding> MakeBinding(Control& control, const BindingPlace& place, ViewContext& view,
                                     const OptionSelected& optionSelected) {
    switch (control.kind) {
        case ControlKind::Label:
        case ControlKind::LinkLabel:
            return std::make_unique<LabelBinding>(control, place, view);
        case ControlKind::Button:
        case ControlKind::GraphicalButton:
            return std::make_unique<ButtonBinding>(control, place, view);
        case ControlKind::TextBox:
            return std::make_unique<TextBoxBinding>(control, place, view);
        case ControlKind::CheckBox:
        case ControlKind::GraphicalCheckBox:
            return std::make_unique<CheckBinding>(static_cast<CheckBox&>(control), place, view);
        case ControlKind::OptionButton:
            return std::make_unique<OptionBinding>(control, place, view, optionSelected);
        case ControlKind::List:
            return MakeTextListBinding(static_cast<TextList&>(control), place, view);
        case ControlKind::FileList:
            return MakeFileListBinding(static_cast<FileListing&>(control), place, view);
        case ControlKind::FolderList:
            return MakeFolderListBinding(static_cast<FolderListing&>(control), place, view);
        case ControlKind::DriveList:
            return MakeDriveListBinding(static_cast<DriveListing&>(control), place, view);
        case ControlKind::PictureBox:
            // A picture box that is not a panel is the progress strip; one marked as a panel falls
            // through to PanelBinding.
            if (!place.isPanel)
                return std::make_unique<ProgressBinding>(static_cast<ProgressStrip&>(control), place, view);
            [[fallthrough]];
        case ControlKind::Panel:
            return std::make_unique<PanelBinding>(control, place, view);
        case ControlKind::Shape:
            return std::make_unique<ShapeBinding>(control, place, view);
    }
    return std::make_unique<PlainBinding>(control, place, view);
}

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, UINT style, HICON icon, HICON smallIcon,
                         HBRUSH background) {
    // Remembers the classes registered in this process, so each is registered once; a failed
    // registration is not recorded and will be tried again. std::less<> lets contains look up a
    // wchar_t pointer without building a wstring.
    static std::set<std::wstring, std::less<>> registered;
    if (registered.contains(name)) return;
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof(kind);
    kind.style = style;
    kind.lpfnWndProc = procedure;
    kind.hInstance = GetModuleHandleW(nullptr);
    kind.hIcon = icon;
    kind.hIconSm = smallIcon;
    kind.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    kind.hbrBackground = background;
    kind.lpszClassName = name;
    if (RegisterClassExW(&kind)) registered.insert(name);
}

void RegisterControlClasses(WNDPROC procedure) {
    RegisterWindowClass(kPanelClass, procedure);
    RegisterWindowClass(kStripClass, procedure);
}

}  // namespace pilkor::win32
