#pragma once
// The design's colours and pictures as every view reads them.

#include <array>
#include <cstdint>
#include <string_view>

#include "controls/Controls.h"

namespace pilkor::views {

// Colours are &H00BBGGRR& values, or &H800000nn& for the system colour nn
// (the Windows COLOR_ index: 15 the button face, 18 the button text...).
constexpr bool IsSystemColour(Colour colour) { return (colour & 0x80000000u) != 0; }
constexpr int SystemColourIndex(Colour colour) { return static_cast<int>(colour & 0xFFu); }
struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
};
constexpr Rgb RgbOf(Colour colour) {
    return {static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
            static_cast<std::uint8_t>((colour >> 16) & 0xFF)};
}

// A control's default colours (button text on button face) stand for the
// natural colours of its kind of widget; any other value is the design's
// own and is painted as it is.
constexpr bool HasDesignFore(const Control& control) { return control.foreColour != kSystemButtonText; }
constexpr bool HasDesignBack(const Control& control) { return control.backColour != kSystemButtonFace; }

// The program's pictures by the names the window gives them ("icon",
// "run", "swap", "help", "folder"): the file in views/common/pictures/, or
// "" for "" and an unknown name. The window's icon comes in three sizes,
// icon-16.png, icon-32.png and icon-48.png; "icon" is the 32-pixel one.
std::string_view PictureFile(std::string_view name);
inline constexpr std::array<int, 3> kIconSizes = {16, 32, 48};

}  // namespace pilkor::views
