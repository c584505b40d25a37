#pragma once
// The window's controls as values. The engine and the action files see only
// these; the window object owns one per control with its design values, and
// the Qt view draws them. Measures are twips, colours &H00BBGGRR& values
// (or &H800000nn& for system colours).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Result.h"

namespace pilkor {

using Colour = std::uint32_t;
inline constexpr Colour kBlack = 0x00000000;
inline constexpr Colour kRed = 0x000000FF;
inline constexpr Colour kSystemButtonText = 0x80000012;
inline constexpr Colour kSystemButtonFace = 0x8000000F;
inline constexpr Colour kSystemActiveTitleBar = 0x80000002;

enum class ControlKind {
    Label,
    LinkLabel,
    Button,
    GraphicalButton,
    TextBox,
    CheckBox,
    GraphicalCheckBox,
    OptionButton,
    List,
    FolderList,
    FileList,
    DriveList,
    PictureBox,
    Panel,
    Shape,
};

enum class Alignment { Left, Centre };

struct Font {
    std::string face = "Arial";
    double points = 8.25;
    bool bold = false;
    bool underline = false;
};

// What every control has: the design values and the state the handlers change.
struct Control {
    std::string name;  // design name: "Command3", "QueFaire(1)"
    ControlKind kind = ControlKind::Label;
    std::string parent;  // the panel it lies in, "" for the window
    int left = 0, top = 0, width = 0, height = 0;
    Font font;
    std::string caption;  // caption of buttons and labels, text of text boxes
    Colour foreColour = kSystemButtonText;
    Colour backColour = kSystemButtonFace;
    bool transparent = false;
    Alignment alignment = Alignment::Left;
    bool wordWrap = false;
    bool autoSize = false;
    std::string tooltip;
    std::string tag;
    bool visible = true;
    bool enabled = true;
    // Pictures and pointers by name, which the view maps to its resources:
    // "icon" (the window's icon), "run", "swap", "help", "folder"; "" for none.
    std::string picture;
    std::string mousePointer;  // "" for the default pointer, "icon" for the custom one

    void Move(int newLeft, int newTop) {
        left = newLeft;
        top = newTop;
    }
};

// An ordered list of texts (list box). Appending past the capacity fails
// with ListFull.
struct TextList : Control {
    std::vector<std::string> items;
    std::size_t capacity = 4'000'000;
    int listIndex = -1;  // the selected entry, -1 for none

    Status AddItem(std::string text);
    void Clear() {
        items.clear();
        listIndex = -1;
    }
    int ListCount() const { return static_cast<int>(items.size()); }
};

// A folder list: a current folder and its subfolders. Moving to a folder that
// is missing or cannot be read fails and leaves it where it was.
struct FolderListing : Control {
    FileSystem* fs = nullptr;
    std::string path;                     // current folder, Windows form
    std::vector<std::string> subfolders;  // full paths, sorted

    Status SetPath(std::string_view folder);
    Status Refresh() { return SetPath(path); }
    int ListCount() const { return static_cast<int>(subfolders.size()); }
};

// A file list: the names of a folder's files that match a pattern.
struct FileListing : Control {
    FileSystem* fs = nullptr;
    std::string path;
    std::string pattern = "*.*";
    std::vector<std::string> names;
    int listIndex = -1;
    // Names listed whenever such a file is there, even where the host counts
    // them as hidden: the action file ".txt" that an empty designation saves
    // must show in the picker on Linux too.
    std::vector<std::string> listedEvenIfHidden;

    Status SetPath(std::string_view folder);
    Status Refresh() { return SetPath(path); }
    int ListCount() const { return static_cast<int>(names.size()); }
    std::string SelectedName() const;
};

// Moves a folder list and the file list that follows it to a folder, with
// one reading of it: both move, or neither does when the folder cannot be read.
Status MoveTogether(FolderListing& folders, FileListing& files, std::string_view folder);

// A drive list: the drives of the file system, shown as "c: [/]".
struct DriveListing : Control {
    std::vector<DriveInfo> drives;
    char drive = 'C';  // the chosen drive, upper case
    static std::string Entry(const DriveInfo& drive);
};

// A check box: 0 clear, 1 ticked.
struct CheckBox : Control {
    int value = 0;
};

// The progress strip: a picture box given a user scale and drawn with boxes.
// What is drawn is kept at the strip's pixel width, not one record per draw.
struct ProgressStrip : Control {
    int pixelWidth = 574;
    double scaleRight = 1;
    std::vector<bool> filled;  // one per pixel column
    Colour fillColour = kSystemActiveTitleBar;
    std::uint64_t drawCount = 0;  // grows at every change, for views

    void SetScale(double right);
    // A box from user x1 to x2 over the whole height.
    void FillBox(double x1, double x2);
    void Clear();
};

}  // namespace pilkor
