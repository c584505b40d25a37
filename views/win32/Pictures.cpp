/*
 * Turns a picture name into an icon resource and its size at 96 dpi, scales that size to the DPI
 * asked, and loads the icon from the program's own module. Every loaded icon, window icon and
 * pointer is kept in a function-local map, so each name, DPI or size is loaded only once.
 * IconPointer builds on Picture("icon").
 */
#include "views/win32/Pictures.h"

#include <map>
#include <string>
#include <utility>

#include "views/win32/resources/ResourceIds.h"

namespace pilkor::win32 {

namespace {

struct Design {
    int id;
    int width, height;  // pixels at 96 dpi
};

// Unknown names, and "", return false and leave `design` untouched; the callers then give a zero
// size or nullptr.
bool DesignOf(std::string_view name, Design& design) {
    if (name == "icon")
        design = {IDI_PILKOR, 32, 32};
    else if (name == "run")
        design = {IDI_RUN, 32, 32};
    else if (name == "swap")
        design = {IDI_SWAP, 32, 32};
    else if (name == "help")
        design = {IDI_HELP, 48, 48};
    else if (name == "folder")
        design = {IDI_FOLDER, 15, 13};
    else
        return false;
    return true;
}

// LoadImageW scales the icon resource to the size asked; the result is null when loading fails.
HICON Load(int id, int width, int height) {
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
}

}  // namespace

SIZE PictureSize(std::string_view name, int dpi) {
    Design design{};
    if (!DesignOf(name, design)) return {0, 0};
    // MulDiv scales by dpi/96: "help" at 120 dpi gives 48*120/96 = 60 pixels a side.
    return {MulDiv(design.width, dpi, USER_DEFAULT_SCREEN_DPI), MulDiv(design.height, dpi, USER_DEFAULT_SCREEN_DPI)};
}

HICON Picture(std::string_view name, int dpi) {
    // Keyed by name and DPI, so a move to another monitor loads new icons; a null result is kept
    // too and is not retried.
    static std::map<std::pair<std::string, int>, HICON> loaded;
    Design design{};
    if (!DesignOf(name, design)) return nullptr;
    const auto key = std::make_pair(std::string(name), dpi);
    if (auto found = loaded.find(key); found != loaded.end()) return found->second;
    const SIZE size = PictureSize(name, dpi);
    HICON icon = Load(design.id, size.cx, size.cy);
    loaded.emplace(key, icon);
    return icon;
}

HICON WindowIcon(int size) {
    // Keyed by pixel size, as callers pass system metrics such as the small icon's width.
    static std::map<int, HICON> loaded;
    if (auto found = loaded.find(size); found != loaded.end()) return found->second;
    HICON icon = Load(IDI_PILKOR, size, size);
    loaded.emplace(size, icon);
    return icon;
}

HCURSOR IconPointer(int dpi) {
    static std::map<int, HCURSOR> made;
    if (auto found = made.find(dpi); found != made.end()) return found->second;
    HCURSOR pointer = nullptr;
    ICONINFO info{};
    // GetIconInfo hands back the icon's bitmaps for the caller to delete; with fIcon FALSE,
    // CreateIconIndirect builds a cursor whose hotspot is the top left corner.
    if (HICON icon = Picture("icon", dpi); icon && GetIconInfo(icon, &info)) {
        info.fIcon = FALSE;
        info.xHotspot = 0;
        info.yHotspot = 0;
        pointer = reinterpret_cast<HCURSOR>(CreateIconIndirect(&info));
        if (info.hbmMask) DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
    }
    // A failed build is kept as nullptr for this DPI.
    made.emplace(dpi, pointer);
    return pointer;
}

}  // namespace pilkor::win32
