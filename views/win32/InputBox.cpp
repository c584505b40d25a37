// The input box, built in memory as a dialog template: the prompt at the top
// left, "OK" and "Annuler" on the right, the text box along the bottom.

#include <string>
#include <vector>

#include "platform/win32/Win32Paths.h"
#include "views/common/Boxes.h"
#include "views/win32/Win32Dialogs.h"

namespace pilkor::win32 {

namespace {

// The class ordinals a dialog template uses for the system's button, edit and static controls.
constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;
// The prompt and the text box need their own identifiers, while the buttons use IDOK and IDCANCEL
// so that Enter and Escape reach them.
constexpr WORD kPromptId = 100, kTextId = 101;

// A dialog template: the dialog's header, then each control, every part
// starting on a four-byte boundary.
class DialogTemplate {
public:
    // The header is laid out word by word: style and extended style, the control count, the
    // position and size, then the menu, class and title arrays, and finally the point size and
    // face that DS_SETFONT requires.
    DialogTemplate(DWORD style, short width, short height, std::wstring_view face, WORD points) {
        DWord(style | DS_SETFONT);
        DWord(0);             // extended style
        // Style and extended style take two words each, so this count sits at word index 4, which
        // Add increments.
        words_.push_back(0);  // number of controls, counted in Add
        Short(0), Short(0), Short(width), Short(height);
        words_.push_back(0);  // no menu
        words_.push_back(0);  // the dialog class
        String(L"");          // title, set when shown
        words_.push_back(points);
        String(face);
    }

    // Each item starts with Align, then holds its style, extended style, rectangle and identifier,
    // then its class as 0xFFFF followed by an ordinal, then its text.
    void Add(WORD kind, std::wstring_view text, DWORD style, short x, short y, short width, short height, WORD id) {
        Align();
        DWord(WS_CHILD | WS_VISIBLE | style);
        DWord(0);
        Short(x), Short(y), Short(width), Short(height);
        words_.push_back(id);
        words_.push_back(0xFFFF);
        words_.push_back(kind);
        String(text);
        words_.push_back(0);  // no creation data
        // Bumps the header's control count at word index 4.
        ++words_[4];
    }

    // The pointer lives only as long as this object and only while no Add follows, since adding
    // can move the vector's storage.
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    // Words are two bytes, so an odd count means the next part would start two bytes past a
    // four-byte boundary.
    void Align() {
        if (words_.size() % 2) words_.push_back(0);
    }
    void DWord(DWORD value) {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void Short(short value) { words_.push_back(static_cast<WORD>(value)); }
    void String(std::wstring_view text) {
        for (wchar_t c : text) words_.push_back(static_cast<WORD>(c));
        words_.push_back(0);
    }

    std::vector<WORD> words_;
};

struct InputState {
    std::wstring prompt, title, typed;
};

// The state pointer arrives as lParam of WM_INITDIALOG and is kept in DWLP_USER, so that
// WM_COMMAND can reach it later.
INT_PTR CALLBACK InputProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* state = reinterpret_cast<InputState*>(lParam);
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            SetWindowTextW(dialog, state->title.c_str());
            SetDlgItemTextW(dialog, kPromptId, state->prompt.c_str());
            SetFocus(GetDlgItem(dialog, kTextId));
            // TRUE would let the dialog put the focus on its first tab stop, the OK button.
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                auto* state = reinterpret_cast<InputState*>(GetWindowLongPtrW(dialog, DWLP_USER));
                HWND box = GetDlgItem(dialog, kTextId);
                // The buffer leaves room for the terminator; the resize then keeps only what
                // GetWindowTextW actually copied.
                std::wstring typed(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
                typed.resize(
                    static_cast<std::size_t>(GetWindowTextW(box, typed.data(), static_cast<int>(typed.size()))));
                state->typed = std::move(typed);
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            // The dialog also reports Escape and the close box as IDCANCEL.
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            break;
    }
    // FALSE leaves every other message to the default dialog handling.
    return FALSE;
}

}  // namespace

// Cancelling and confirming an empty box both return an empty string. With all sizes in dialog
// units, each edge keeps a margin of 7: the buttons span 178 to 225 of the width of 232, and the
// text box spans 62 to 75 of the height of 82.
std::string ShowInputBox(HWND owner, std::string_view prompt, std::string_view title) {
    // Dialog units of the shell's dialog font.
    DialogTemplate form(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_FIXEDSYS, 232, 82,
                        L"MS Shell Dlg", 8);
    // The prompt ends at 7 + 164 = 171, which leaves a gap of 7 before the buttons; SS_NOPREFIX
    // shows any & in the prompt as it is.
    form.Add(kStatic, L"", SS_LEFT | SS_NOPREFIX, 7, 7, 164, 48, kPromptId);
    form.Add(kButton, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 178, 7, 47, 14, IDOK);
    form.Add(kButton, L"Annuler", BS_PUSHBUTTON | WS_TABSTOP, 178, 25, 47, 14, IDCANCEL);
    form.Add(kEdit, L"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 7, 62, 218, 13, kTextId);
    // The state lives on the stack for the whole modal call, which returns only after EndDialog.
    InputState state{Wide(prompt), Wide(views::BoxTitle(title)), {}};
    const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), form.get(), owner, InputProcedure,
                                                   reinterpret_cast<LPARAM>(&state));
    return answer == IDOK ? Narrow(state.typed) : std::string();
}

}  // namespace pilkor::win32
