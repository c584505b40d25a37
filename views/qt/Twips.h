#pragma once
// The design measures are twips; at 96 dpi a pixel is 15 twips.

#include <QSize>

namespace pilkor::qt {

inline constexpr int kTwipsPerPixel = 15;
inline int Px(int twips) { return twips / kTwipsPerPixel; }

// The design's window sizes are outer sizes: a fixed single border of 4
// pixels on each side and a 22-pixel title bar. The client area is what is
// left, so the About panel (8745 twips) fills the client width exactly and
// the window heights HP, HG and HL end just below the panels they show.
inline constexpr int kBorderTwips = 60;
inline constexpr int kTitleBarTwips = 330;

inline QSize ClientSize(int outerWidthTwips, int outerHeightTwips) {
    return {Px(outerWidthTwips - 2 * kBorderTwips), Px(outerHeightTwips - 2 * kBorderTwips - kTitleBarTwips)};
}

}  // namespace pilkor::qt
