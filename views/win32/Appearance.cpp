/*
 * Turns design colours and fonts into GDI objects at the current DPI. Fonts are cached by face,
 * size, weight and underline, and brushes by COLORREF, so repeated painting reuses the same
 * handles. The caches own every handle: fonts are dropped when the DPI changes or the object is
 * destroyed, and brushes only on destruction.
 */
#include "views/win32/Appearance.h"

#include <cmath>

#include "platform/win32/Win32Paths.h"
#include "views/common/Appearance.h"

namespace pilkor::win32 {

COLORREF ColourRef(Colour colour) {
    // A system colour is read at each call, so it follows the current system setting.
    if (views::IsSystemColour(colour)) return GetSysColor(views::SystemColourIndex(colour));
    const views::Rgb rgb = views::RgbOf(colour);
    return RGB(rgb.red, rgb.green, rgb.blue);
}

Appearance::~Appearance() {
    DropFonts();
    for (auto& [colour, brush] : brushes_) DeleteObject(brush);
}

void Appearance::SetDpi(int dpi) {
    if (dpi == dpi_) return;
    DropFonts();
    dpi_ = dpi;
}

void Appearance::DropFonts() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
    fonts_.clear();
}

HFONT Appearance::FontOf(const Font& font) {
    const auto key = std::make_tuple(font.face, font.points, font.bold, font.underline);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    LOGFONTW look{};
    // A negative lfHeight asks for the character height rather than the cell height: 9 points at
    // 96 dpi gives -lround(12.0) = -12.
    look.lfHeight = -static_cast<LONG>(std::lround(font.points * dpi_ / 72.0));
    look.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    look.lfUnderline = font.underline ? TRUE : FALSE;
    look.lfCharSet = DEFAULT_CHARSET;
    look.lfQuality = CLEARTYPE_QUALITY;
    const std::wstring face = Wide(font.face);
    wcsncpy(look.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    HFONT made = CreateFontIndirectW(&look);
    fonts_.emplace(key, made);
    return made;
}

HBRUSH Appearance::BrushOf(COLORREF colour) {
    if (auto found = brushes_.find(colour); found != brushes_.end()) return found->second;
    HBRUSH made = CreateSolidBrush(colour);
    brushes_.emplace(colour, made);
    return made;
}

}  // namespace pilkor::win32
