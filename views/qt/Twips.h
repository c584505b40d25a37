#pragma once
// The design's twips on the Qt view: at 96 dpi, since Qt scales its pixels
// to the monitor itself.

#include <QSize>

#include "views/common/Twips.h"

namespace pilkor::qt {

using views::kBorderTwips;
using views::kTitleBarTwips;

inline int Px(int twips) { return views::Px(twips); }

inline QSize ClientSize(int outerWidthTwips, int outerHeightTwips) {
    const views::PixelSize size = views::ClientSize(outerWidthTwips, outerHeightTwips);
    return {size.width, size.height};
}

}  // namespace pilkor::qt
