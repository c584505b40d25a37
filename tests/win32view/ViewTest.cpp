// The native controls as designed: place, size, font, colours, pictures and
// tooltips from the window's values, a later control in front of an earlier
// one; the progress strip; the window at another DPI; the keys.

#include <cmath>
#include <map>

#include "tests/win32view/Win32World.h"
#include "views/common/DrawnControls.h"
#include "views/common/Twips.h"
#include "window/ControlNames.h"

namespace pilkor::testing {
namespace {

using ViewTest = Win32World;

RECT RectInParent(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    // GetWindowRect gives screen coordinates; mapping its two corners from the screen (a null
    // source) into the parent's client area gives the offsets that the design's left and top are
    // measured in.
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Whether `front` lies in front of `back`, two controls of one parent.
bool InFront(HWND front, HWND back) {
    // GW_HWNDNEXT steps to the sibling just below in the z-order, so meeting `back` on the way
    // down means `front` is above it. If `back` is above `front`, or is not a sibling, the walk
    // ends and returns false.
    for (HWND below = GetWindow(front, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT))
        if (below == back) return true;
    return false;
}

// The colour of one pixel of a control as it paints itself.
COLORREF PixelOf(HWND hwnd, int x, int y) {
    RECT r;
    GetClientRect(hwnd, &r);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The bitmap is made compatible with the screen, not with the memory DC, because a new memory
    // DC starts with a one-pixel monochrome bitmap. PrintWindow then renders the control even when
    // it is covered or off screen.
    HBITMAP canvas = CreateCompatibleBitmap(screen, r.right, r.bottom);
    HGDIOBJ old = SelectObject(memory, canvas);
    PrintWindow(hwnd, memory, PW_CLIENTONLY);
    const COLORREF colour = GetPixel(memory, x, y);
    // The original bitmap goes back into the DC before the canvas is deleted, since GDI does not
    // delete a bitmap that is still selected into a DC.
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colour;
}

TEST_F(ViewTest, EveryControlHasItsDesignedPlaceSizeAndFontAndLiesInFrontOfEarlierOnes) {
    view.Start();
    // At 96 dpi a pixel is 15 twips, and that is the scale at which the designed twips are
    // compared below.
    EXPECT_EQ(view.dpi(), 96);
    const std::vector<views::DrawnControl> drawn = views::DrawnControls(window);
    // A floor on the count keeps the loop from passing vacuously on a short or empty list.
    ASSERT_GT(drawn.size(), 50u);
    // Holds, for each parent name, the window of the last control met. Each control must lie in
    // front of the previous control of its parent.
    std::map<std::string, HWND> lastOfParent;
    for (const views::DrawnControl& d : drawn) {
        const Control& c = *d.control;
        SCOPED_TRACE(c.name);
        HWND hwnd = view.HandleOf(c.name);
        // A shape has no window of its own, so no handle is expected and nothing else about it is
        // checked.
        if (c.kind == ControlKind::Shape) {
            EXPECT_EQ(hwnd, nullptr) << "a shape is drawn by its panel";
            continue;
        }
        ASSERT_NE(hwnd, nullptr);
        const RECT at = RectInParent(hwnd);
        EXPECT_EQ(at.left, views::Px(c.left));
        EXPECT_EQ(at.top, views::Px(c.top));
        // Auto-sized controls are only checked for their place. The drive list keeps its width
        // check, but its height is not compared.
        if (!c.autoSize) {
            EXPECT_EQ(at.right - at.left, views::Px(c.width));
            if (c.kind != ControlKind::DriveList) {
                EXPECT_EQ(at.bottom - at.top, views::Px(c.height));
            }
        }

        if (!d.isPanel && c.kind != ControlKind::PictureBox) {
            LOGFONTW font{};
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof(font), &font);
            EXPECT_EQ(win32::Narrow(font.lfFaceName), c.font.face);
            // A negative lfHeight is the character height in pixels: 9.75 points at 96 dpi give
            // 9.75 × 96 / 72 = 13, so -13.
            EXPECT_EQ(font.lfHeight, -std::lround(c.font.points * 96 / 72));
            // Bold is read as a weight of at least FW_BOLD (700), not as exactly 700.
            EXPECT_EQ(font.lfWeight >= FW_BOLD, c.font.bold);
            EXPECT_EQ(font.lfUnderline != 0, c.font.underline);
        }
        // operator[] inserts a null handle for the first control of a parent, so that control has
        // nothing to compare with. The reference is then overwritten with the current handle.
        HWND& earlier = lastOfParent[c.parent];
        if (earlier) {
            EXPECT_TRUE(InFront(hwnd, earlier));
        }
        earlier = hwnd;
    }
    // The About panel and the picker in front of the main surface they cover.
    EXPECT_TRUE(InFront(H("Frame4"), H(named::kRun)));
    EXPECT_TRUE(InFront(H("Frame1"), H(named::kRun)));
    // Sized to its text.
    const RECT days = RectInParent(H("LabJR"));
    // The bounds are loose: the label must be wider than 10 pixels and no more than 10 pixels past
    // its designed width.
    EXPECT_GT(days.right - days.left, 10);
    EXPECT_LT(days.right - days.left, views::Px(window.LabJR.width) + 10);
}

TEST_F(ViewTest, ColoursPicturesAndTooltipsAreTheDesigns) {
    view.Start();
    // A scratch DC on which the parent's WM_CTLCOLORSTATIC handler sets the label's text colour;
    // GetTextColor then reads it back.
    HDC dc = CreateCompatibleDC(nullptr);
    const auto textColour = [&](std::string_view name) {
        HWND label = H(name);
        SendMessageW(GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(label));
        return GetTextColor(dc);
    };
    // RGB builds 0x00BBGGRR, the same byte order as the designed literal, so its C0 high byte is
    // blue.
    EXPECT_EQ(textColour("Label1"), RGB(0, 0, 0xC0));  // &H00C00000&
    EXPECT_EQ(textColour("Label8"), RGB(0x80, 0, 0x80));
    EXPECT_EQ(textColour("Labe"), RGB(0, 0, 0xFF));
    // This label is expected to show the system's button text colour.
    EXPECT_EQ(textColour("lblCount"), GetSysColor(COLOR_BTNTEXT));
    DeleteDC(dc);
    // The quit button's designed grey face.
    EXPECT_EQ(PixelOf(H(named::kQuitOrStop), 4, 4), RGB(0xC0, 0xC0, 0xC0));

    // The graphical buttons show their pictures; the window's icon is given
    // to three of them on load.
    for (const char* name : {named::kRun, named::kHelp, named::kOpen, named::kReopen, named::kCancel,
                             named::kPickSource, named::kPickDestination}) {
        // Zero-initialised, so himl stays null unless the button reports an image list.
        BUTTON_IMAGELIST images{};
        SendMessageW(H(name), BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&images));
        EXPECT_NE(images.himl, nullptr) << name;
    }
    BUTTON_IMAGELIST none{};
    SendMessageW(H(named::kAbout), BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&none));
    EXPECT_EQ(none.himl, nullptr);

    HWND tips = nullptr;
    // Tooltip windows are top-level, so walking the thread's top-level windows finds them. The
    // lambda captures nothing and so converts to the callback pointer. Returning TRUE keeps the
    // walk going, which leaves the last tooltip met in `tips`.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM found) {
            wchar_t kind[32] = {};
            GetClassNameW(hwnd, kind, 32);
            if (std::wstring_view(kind) == TOOLTIPS_CLASSW) *reinterpret_cast<HWND*>(found) = hwnd;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tips));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 3) << "CheckNBjours, Labe and Label10";
    wchar_t tip[200] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = GetParent(H("Labe"));
    // A tool is looked up by its owner window and its id. Here the id is the label's own handle,
    // so this finds the tool only if it was registered with the control as its id.
    tool.uId = reinterpret_cast<UINT_PTR>(H("Labe"));
    tool.lpszText = tip;
    // wParam gives the size of the buffer in characters.
    SendMessageW(tips, TTM_GETTEXTW, 200, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(win32::Narrow(tip), "Site Officiel.");
}

TEST_F(ViewTest, TheProgressStripPaintsItsCellsInTheActiveTitleBarColourAndTheTitleFollowsTheWindow) {
    view.Start();
    // With a scale of 4, the test expects each cell to be a quarter of the strip. On a 200-pixel
    // strip, x 25 lies mid-way in the first cell and x 150 starts the fourth cell, so only the
    // first is expected to be filled.
    window.PB.SetScale(4);
    window.PB.FillBox(0, 1);
    window.title = "Erreurs !!!";
    // Sync pushes the model's changes to the native controls; without it the strip and the title
    // would still show their earlier state.
    view.Sync();
    HWND strip = H("PB");
    RECT r;
    GetClientRect(strip, &r);
    EXPECT_EQ(PixelOf(strip, r.right / 8, r.bottom / 2), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(PixelOf(strip, r.right * 3 / 4, r.bottom / 2), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Title(), "Erreurs !!!");

    // Clearing empties the filled cell. r is reused, since the strip keeps its size.
    window.PB.Clear();
    view.Sync();
    EXPECT_EQ(PixelOf(strip, r.right / 8, r.bottom / 2), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ViewTest, OnAMonitorOfAnotherDpiEveryMeasureAndFontFollows) {
    view.Start();
    RECT suggested;
    GetWindowRect(view.hwnd(), &suggested);
    // wParam carries the new dpi for x and for y, and lParam the suggested window rectangle;
    // passing the current rectangle keeps the window where it is. 144 dpi is 150% of 96.
    SendMessageW(view.hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(view.dpi(), 144);
    // 8865 by 3540 twips is the outer size passed to ClientSize; the width is the same one that
    // ClientFor uses at 96 dpi.
    const views::PixelSize client = views::ClientSize(8865, 3540, 144);
    EXPECT_EQ(ClientSize(), Pixels(client.width, client.height));
    const RECT run = RectInParent(H(named::kRun));
    EXPECT_EQ(run.left, 141);  // 1410 twips, 10 a pixel
    EXPECT_EQ(run.right - run.left, 142);
    LOGFONTW font{};
    // At 144 dpi the font is rebuilt: 9.75 × 144 / 72 = 19.5 pixels, which rounds to 20.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(H(named::kRun), WM_GETFONT, 0, 0)), sizeof(font), &font);
    EXPECT_EQ(font.lfHeight, -20);  // Arial 9.75
    // The next window height too.
    window.height = window.state.HL;
    view.Sync();
    EXPECT_EQ(ClientSize().second, views::ClientSize(8865, 8070, 144).height);
}

TEST_F(ViewTest, TabFollowsTheDesignsOrderAndMnemonicsClick) {
    // Puts an action file in the program's folder before the view starts.
    drives.File("C:\\Pilkor\\Photos.txt", "C:\\src\r\nE:\\dst\r\n");
    view.Start();
    SetForegroundWindow(view.hwnd());
    SetFocus(H(named::kActionFiles));
    // Shift is faked by setting its bit in the thread's key state, which the key handling reads.
    // The bit is cleared afterwards so that later keys go unshifted.
    const auto tab = [&](bool back = false) {
        if (back) {
            BYTE keys[256] = {};
            GetKeyboardState(keys);
            keys[VK_SHIFT] = 0x80;
            SetKeyboardState(keys);
        }
        // Posted rather than sent, so the key passes through PumpPending and therefore through the
        // view's PreTranslate, which runs before the message is dispatched.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        PumpPending(view);
        if (back) {
            BYTE keys[256] = {};
            GetKeyboardState(keys);
            keys[VK_SHIFT] = 0;
            SetKeyboardState(keys);
        }
        return GetFocus();
    };
    // Paramètres is hidden, Efface and Ouvre disabled until a file is chosen.
    EXPECT_EQ(tab(), H(named::kHelp));
    EXPECT_EQ(tab(), H(named::kNewFile));
    EXPECT_EQ(tab(true), H(named::kHelp));
    EXPECT_EQ(tab(true), H(named::kActionFiles));
    // Nothing of the main surface behind the picker takes the focus.
    SetFocus(H(named::kNewFile));
    // From kNewFile the focus moves to kPickerQuit and then wraps round to kActionFiles.
    EXPECT_EQ(tab(), H(named::kPickerQuit));
    EXPECT_EQ(tab(), H(named::kActionFiles));

    // Alt+Q: the picker's "&Quitter".
    PostMessageW(H(named::kActionFiles), WM_SYSKEYDOWN, 'Q', 1 << 29);  // translated into its character
    PumpPending(view);
    // The script counts the program's ends, so a count of one shows that Alt+Q reached the quit
    // command.
    EXPECT_EQ(script.programEnds, 1);
}

}  // namespace
}  // namespace pilkor::testing
