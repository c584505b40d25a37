#pragma once
// The design measures are twips, 1440 to an inch: at 96 dpi a pixel is 15
// twips, at 144 dpi 10. A view that follows the monitor's DPI passes it; the
// default is 96 dpi.

namespace pilkor::views {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kDefaultDpi = 96;

// Pixels for a measure in twips, cut toward zero as the design counts them.
constexpr int Px(int twips, int dpi = kDefaultDpi) {
    return static_cast<int>(static_cast<long long>(twips) * dpi / kTwipsPerInch);
}

// The design's window sizes are outer sizes: a fixed single border of 4
// pixels on each side and a 22-pixel title bar (at 96 dpi). The client area
// is what is left, so the About panel (8745 twips) fills the client width
// exactly and the window heights HP, HG and HL end just below the panels
// they show.
inline constexpr int kBorderTwips = 60;
inline constexpr int kTitleBarTwips = 330;

// The height of the client area, in twips, for an outer window height.
inline constexpr int ClientHeightTwips(int outerHeightTwips) {
    return outerHeightTwips - 2 * kBorderTwips - kTitleBarTwips;
}

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The client area of a window of the design's outer size.
constexpr PixelSize ClientSize(int outerWidthTwips, int outerHeightTwips, int dpi = kDefaultDpi) {
    return {Px(outerWidthTwips - 2 * kBorderTwips, dpi), Px(outerHeightTwips - 2 * kBorderTwips - kTitleBarTwips, dpi)};
}

}  // namespace pilkor::views
