#pragma once
// The design measures are twips; at 96 dpi a pixel is 15 twips.

namespace pilkor::qt {

inline constexpr int kTwipsPerPixel = 15;
inline int Px(int twips) { return twips / kTwipsPerPixel; }

}  // namespace pilkor::qt
