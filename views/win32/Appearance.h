#pragma once
// How the design's measures, fonts and colours look on this monitor: twips
// become pixels at the monitor's DPI (15 twips a pixel at 96 dpi, 10 at
// 144), points become font heights alike, and &H00BBGGRR& colours are
// COLORREF values as they are (&H800000nn& reads the system colour nn).

#include "views/win32/Win32.h"

#include <map>
#include <tuple>

#include "controls/Controls.h"
#include "views/common/Twips.h"

namespace pilkor::win32 {

COLORREF ColourRef(Colour colour);

class Appearance {
public:
    explicit Appearance(int dpi = USER_DEFAULT_SCREEN_DPI) : dpi_(dpi) {}
    ~Appearance();
    Appearance(const Appearance&) = delete;
    Appearance& operator=(const Appearance&) = delete;

    int dpi() const { return dpi_; }
    // A new monitor: the fonts are made again at their new size.
    void SetDpi(int dpi);
    int Px(int twips) const { return views::Px(twips, dpi_); }
    // Pixels designed at 96 dpi, at this monitor's DPI.
    int Scaled(int pixels) const { return MulDiv(pixels, dpi_, USER_DEFAULT_SCREEN_DPI); }

    HFONT FontOf(const Font& font);
    HBRUSH BrushOf(COLORREF colour);

private:
    void DropFonts();

    int dpi_;
    std::map<std::tuple<std::string, double, bool, bool>, HFONT> fonts_;
    std::map<COLORREF, HBRUSH> brushes_;
};

}  // namespace pilkor::win32
