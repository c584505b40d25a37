#pragma once
// A picture of a window with its frame: a title bar with the icon, the title
// and a close button, and a thin border, around the window's client area.

#include <QImage>
#include <QWidget>

namespace pilkor::qt {

// The frame's measures are those the design's outer sizes count on (a 22
// pixel title bar and a 4 pixel border), so the picture has the window's
// design size.
QImage FramedPicture(QWidget& window);

}  // namespace pilkor::qt
