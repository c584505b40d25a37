/*
 * Binds four kinds of list to native controls. Text lists and file lists are plain list boxes that
 * share ListBoxBinding's selection handling, the folder list is an owner-drawn list box that also
 * takes Enter, and the drive list is an extended combo box with shell pictures. SyncValue compares
 * what was last shown with the control's data and refills the native list only when the two
 * differ. The user's choice is written into the control before Click or Change is raised. The Make
 * functions at the end create each binding.
 */
#include "views/win32/ListBindings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/WinPath.h"
#include "platform/win32/Win32Paths.h"
#include "window/FolderRows.h"

namespace pilkor::win32 {

namespace {

// LBS_NOTIFY sends the LBN_SELCHANGE and LBN_DBLCLK codes on to Command; LBS_NOINTEGRALHEIGHT
// keeps the box at its exact placement instead of rounding it to whole rows.
constexpr DWORD kListStyle = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;

DWORD Group(const BindingPlace& place) { return place.groupStart ? WS_GROUP : 0; }

// Pixels with the font currently selected into `dc`; a failed call leaves the zeroed size, so the
// result is 0.
int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// A list box whose chosen row, by a click or a keyboard move of the
// selection, is the user's: it is written into the control's listIndex, then
// Click is raised; the program's own selection is not reported.
template <class Listing>
class ListBoxBinding : public Binding {
public:
    // `Listing` must be a Control that has a listIndex and a name; the native box is created here,
    // in the constructor.
    ListBoxBinding(Listing& listing, const BindingPlace& place, ViewContext& view, DWORD style)
        : Binding(listing, view, place.parent), listing_(listing) {
        Create(WC_LISTBOXW, kListStyle | style | Group(place), WS_EX_CLIENTEDGE, place.id);
    }

    void Command(int code) override {
        // Selections made while Sync writes are the program's own and are skipped. LB_GETCURSEL
        // gives -1 when no row is selected, and that -1 is written as it is.
        if (code != LBN_SELCHANGE || syncing_) return;
        listing_.listIndex = static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0));
        view_.events.Click(listing_.name);
    }
    HBRUSH Colours(HDC dc) override { return BoxColours(control_, dc, view_.look); }
    bool TakesFocus() const override { return true; }

protected:
    // A list has no caption to show.
    void ShowCaption(const std::wstring&) override {}
    // Comparing first means an unchanged selection sends nothing; a listIndex of -1 clears the
    // selection.
    void ShowSelection() {
        if (static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)) != listing_.listIndex)
            SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(listing_.listIndex), 0);
    }

    Listing& listing_;
};

// A list of texts. The copied list only grows during a run, so new entries
// are appended; anything else rebuilds the list. It scrolls sideways to
// its longest entry.
class TextListBinding : public ListBoxBinding<TextList> {
public:
    TextListBinding(TextList& list, const BindingPlace& place, ViewContext& view)
        : ListBoxBinding(list, place, view, WS_HSCROLL) {}

protected:
    // After a change of font or layout, every width has to be measured again from the first entry.
    void ShowLayout() override { widest_ = 0, measured_ = 0, MeasureNew(); }
    void SyncValue() override {
        const auto& items = listing_.items;
        // step.clear asks for an empty box; step.from is the first entry the box does not hold
        // yet. For example, 3 entries shown and 5 now gives from = 3, so entries 3 and 4 are
        // appended.
        const views::ShownRows::Step step = rows_.Update(items);
        if (step.clear) {
            SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
            widest_ = 0, measured_ = 0;
        }
        if (items.size() > step.from) {
            // Redraw is held back only when two or more entries arrive; a single append repaints
            // on its own.
            const bool many = items.size() - step.from > 1;
            if (many) SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
            for (std::size_t i = step.from; i < items.size(); ++i)
                SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(items[i]).c_str()));
            MeasureNew();
            if (many) {
                SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
                InvalidateRect(hwnd_, nullptr, TRUE);
            }
        }
        ShowSelection();
    }

private:
    // The sideways extent: the width of the longest entry measured so far.
    void MeasureNew() {
        // measured_ counts the entries already measured, so each entry is measured once; the count
        // is capped by both the box and the items.
        const auto& items = listing_.items;
        const std::size_t count = static_cast<std::size_t>(SendMessageW(hwnd_, LB_GETCOUNT, 0, 0));
        if (measured_ >= count) return;
        HDC dc = GetDC(hwnd_);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
        for (; measured_ < count && measured_ < items.size(); ++measured_)
            widest_ = std::max(widest_, TextWidth(dc, Wide(items[measured_])));
        SelectObject(dc, old);
        ReleaseDC(hwnd_, dc);
        // The extent never shrinks here; only a clear or ShowLayout resets widest_. The scaled 6
        // is a margin past the longest text.
        SendMessageW(hwnd_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest_ + view_.look.Scaled(6)), 0);
    }

    views::ShownRows rows_;
    int widest_ = 0;
    std::size_t measured_ = 0;
};

// A file list: the names of the listing's folder that match its pattern.
class FileListBinding : public ListBoxBinding<FileListing> {
public:
    FileListBinding(FileListing& listing, const BindingPlace& place, ViewContext& view)
        : ListBoxBinding(listing, place, view, 0) {}

protected:
    void SyncValue() override {
        // The whole box is refilled whenever the names differ from those last shown, with redraw
        // held back meanwhile.
        if (names_.Changed(listing_.names)) {
            SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
            SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
            for (const auto& name : listing_.names)
                SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
            SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(hwnd_, nullptr, TRUE);
        }
        ShowSelection();
    }

private:
    views::Shown<std::vector<std::string>> names_;
};

// The shell's small folder pictures, closed and open.
HICON FolderIcon(bool open) {
    // Cached by the `open` index, 0 for closed and 1 for open. `loaded` is kept apart so that a
    // failed lookup is not retried and the icon then stays nullptr.
    static HICON icons[2] = {nullptr, nullptr};
    static bool loaded[2] = {false, false};
    if (!loaded[open]) {
        SHFILEINFOW info{};
        const UINT flags = SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES | (open ? SHGFI_OPENICON : 0);
        // With SHGFI_USEFILEATTRIBUTES, the name does not have to exist: the directory attribute
        // alone picks the folder picture.
        if (SHGetFileInfoW(L"dossier", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info), flags)) icons[open] = info.hIcon;
        loaded[open] = true;
    }
    return icons[open];
}

// The classic folder list: the drive root and each folder down to the
// current one shown open, then the current folder's subfolders, indented by
// depth. A double click or Enter on a row writes its path into the listing
// and raises Change; the window refuses a folder it cannot read.
class FolderListBinding : public Binding {
public:
    FolderListBinding(FolderListing& listing, const BindingPlace& place, ViewContext& view)
        : Binding(listing, view, place.parent), listing_(listing) {
        // Owner drawing lets DrawItem paint icons and indents; LBS_HASSTRINGS keeps the names in
        // the box. The subclass catches Enter.
        Create(WC_LISTBOXW, kListStyle | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | Group(place), WS_EX_CLIENTEDGE,
               place.id);
        SetWindowSubclass(hwnd_, &FolderListBinding::KeyProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    // Removes the subclass so that the key procedure no longer reaches this object once it is
    // gone.
    ~FolderListBinding() override { RemoveWindowSubclass(hwnd_, &FolderListBinding::KeyProcedure, 0); }

    void Command(int code) override {
        // A double click with no selection gives -1, which Choose rejects.
        if (code == LBN_DBLCLK) Choose(static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)));
    }
    HBRUSH Colours(HDC dc) override { return BoxColours(control_, dc, view_.look); }
    bool TakesFocus() const override { return true; }

    bool DrawItem(const DRAWITEMSTRUCT& item) override {
        HDC dc = item.hDC;
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        // An empty list that has the focus asks for row -1; only the focus rectangle is drawn
        // then. Rows beyond rows_ are treated the same way.
        if (item.itemID == static_cast<UINT>(-1) || item.itemID >= rows_.size()) {
            if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
            return true;
        }
        const FolderRow& row = rows_[item.itemID];
        const Appearance& look = view_.look;
        FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        const int iconSize = look.Scaled(16);
        // Each level indents by Scaled(10): a row at level 2 starts two such steps to the right of
        // a level-0 row.
        int x = item.rcItem.left + look.Scaled(2) + row.level * look.Scaled(10);
        const int y = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - iconSize) / 2;
        if (HICON icon = FolderIcon(row.open)) DrawIconEx(dc, x, y, icon, iconSize, iconSize, 0, nullptr, DI_NORMAL);
        x += iconSize + look.Scaled(3);
        RECT text{x, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
        const std::wstring name = Wide(row.name);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
        return true;
    }

protected:
    void ShowCaption(const std::wstring&) override {}
    void ShowLayout() override {
        HDC dc = GetDC(hwnd_);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(hwnd_, dc);
        // A row is as tall as the taller of the text and the 16-pixel icon, plus 2, all scaled.
        const int height = std::max<int>(metrics.tmHeight, view_.look.Scaled(16)) + view_.look.Scaled(2);
        SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, height);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void SyncValue() override {
        // The rows are rebuilt only when the path or the subfolders differ from what was last
        // shown.
        if (folder_.Changed({listing_.path, listing_.subfolders})) Rebuild();
    }

private:
    void Choose(int row) {
        // Rejects -1, meaning no selection, and any stale index.
        if (row < 0 || row >= static_cast<int>(rows_.size())) return;
        listing_.path = rows_[static_cast<std::size_t>(row)].path;
        // The handler may refuse the folder and put the path back, which is why Rebuild reads the
        // listing only afterwards.
        view_.events.Change(listing_.name);
        Rebuild();  // also when the window refused the folder: the rows show where it stays
    }

    void Rebuild() {
        rows_ = FolderRows(listing_);
        SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
        SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
        int current = -1;
        for (const FolderRow& row : rows_) {
            const LRESULT at = SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(row.name).c_str()));
            if (row.current) current = static_cast<int>(at);
        }
        SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
        // Records what is now shown, since Choose rebuilds outside SyncValue; without this, the
        // next Sync would rebuild the same rows again.
        folder_.Changed({listing_.path, listing_.subfolders});
    }

    // Enter on a row moves there, as a double click does.
    static LRESULT CALLBACK KeyProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
        auto* binding = reinterpret_cast<FolderListBinding*>(self);
        // Before handing a key on, a dialog manager asks with WM_GETDLGCODE whether the control
        // wants it; claiming Enter keeps the key from going to a default button.
        if (message == WM_GETDLGCODE && lParam) {
            const auto* msg = reinterpret_cast<const MSG*>(lParam);
            if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
                return DefSubclassProc(hwnd, message, wParam, lParam) | DLGC_WANTMESSAGE;
        }
        if (message == WM_KEYDOWN && wParam == VK_RETURN) {
            binding->Choose(static_cast<int>(SendMessageW(hwnd, LB_GETCURSEL, 0, 0)));
            return 0;
        }
        // The character that Enter produces is dropped as well, so that the list box does not also
        // handle it.
        if (message == WM_CHAR && wParam == L'\r') return 0;
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }

    FolderListing& listing_;
    std::vector<FolderRow> rows_;
    // The path and subfolders as last shown, compared as one pair.
    views::Shown<std::pair<std::string, std::vector<std::string>>> folder_;
};

// The drive list: a drop-down of "c: [LABEL]" entries with each drive's
// picture from the shell. The user's choice is written into the listing,
// then Change is raised; the window may send a refused drive back.
class DriveListBinding : public Binding {
public:
    DriveListBinding(DriveListing& listing, const BindingPlace& place, ViewContext& view)
        : Binding(listing, view, place.parent), listing_(listing) {
        // A drop-down list allows no typing. The system image list that SHGetFileInfoW returns
        // supplies the pictures that DriveImage indexes.
        Create(WC_COMBOBOXEXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | Group(place), 0, place.id);
        SHFILEINFOW info{};
        auto images = reinterpret_cast<HIMAGELIST>(
            SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
        if (images) SendMessageW(hwnd_, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    }

    void Command(int code) override {
        if (code != CBN_SELCHANGE || syncing_) return;
        const int index = static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
        // shownDrives_ runs parallel to the box's rows, so its index maps a row to a drive letter;
        // -1 or a stale row is ignored.
        if (index < 0 || index >= static_cast<int>(shownDrives_.size())) return;
        listing_.drive = shownDrives_[static_cast<std::size_t>(index)];
        view_.events.Change(listing_.name);
    }
    bool TakesFocus() const override { return true; }

protected:
    // The height of the list when it drops down: a dozen drives.
    RECT Placement() const override {
        RECT at = Binding::Placement();
        // The height of a combo box includes its dropped-down list, so this gives the list its
        // height, not the closed box.
        at.bottom = at.top + view_.look.Scaled(240);
        return at;
    }
    void ShowCaption(const std::wstring&) override {}
    void SyncValue() override {
        // The entry texts are rebuilt at each Sync only to compare them; the box is refilled only
        // when they differ.
        std::vector<std::string> entries;
        entries.reserve(listing_.drives.size());
        for (const auto& drive : listing_.drives) entries.push_back(DriveListing::Entry(drive));
        if (entries_.Changed(entries)) {
            SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
            shownDrives_.clear();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                std::wstring text = Wide(entries[i]);
                COMBOBOXEXITEMW item{};
                item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
                item.iItem = static_cast<INT_PTR>(i);
                item.pszText = text.data();
                item.iImage = item.iSelectedImage = DriveImage(listing_.drives[i].letter);
                SendMessageW(hwnd_, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
                shownDrives_.push_back(listing_.drives[i].letter);
            }
        }
        // Stays -1 when the listing's drive is not shown, which clears the box's selection; with
        // duplicate letters, the last row wins.
        int index = -1;
        for (std::size_t i = 0; i < shownDrives_.size(); ++i)
            if (shownDrives_[i] == listing_.drive) index = static_cast<int>(i);
        // Compared with the box itself: the window may send a refused drive back.
        if (static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)) != index)
            SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }

private:
    static int DriveImage(char letter) {
        SHFILEINFOW info{};
        // I_IMAGENONE shows the entry without a picture when the shell has none for the drive.
        if (!SHGetFileInfoW(Wide(winpath::DriveRoot(letter)).c_str(), 0, &info, sizeof(info),
                            SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
            return I_IMAGENONE;
        return info.iIcon;
    }

    DriveListing& listing_;
    views::Shown<std::vector<std::string>> entries_;
    std::vector<char> shownDrives_;
};

}  // namespace

// Each Make function creates its binding, whose constructor also creates the native control.
std::unique_ptr<Binding> MakeTextListBinding(TextList& list, const BindingPlace& place, ViewContext& view) {
    return std::make_unique<TextListBinding>(list, place, view);
}

std::unique_ptr<Binding> MakeFileListBinding(FileListing& listing, const BindingPlace& place, ViewContext& view) {
    return std::make_unique<FileListBinding>(listing, place, view);
}

std::unique_ptr<Binding> MakeFolderListBinding(FolderListing& listing, const BindingPlace& place, ViewContext& view) {
    return std::make_unique<FolderListBinding>(listing, place, view);
}

std::unique_ptr<Binding> MakeDriveListBinding(DriveListing& listing, const BindingPlace& place, ViewContext& view) {
    return std::make_unique<DriveListBinding>(listing, place, view);
}

}  // namespace pilkor::win32
