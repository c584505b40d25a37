#pragma once
// How the design's colours and fonts look on this desktop.

#include <QColor>
#include <QFont>
#include <QPalette>

#include "controls/Controls.h"

namespace pilkor::qt {

// &H00BBGGRR& as it is; &H800000nn& from the palette, the system colour
// nn read as the nearest palette role (2, the active title bar, is the
// highlight colour).
QColor ToQColor(Colour colour, const QPalette& palette);

// The design's faces drawn with metric-compatible fonts: Arial with
// Liberation Sans, Comic Sans MS with Comic Neue. Installs the substitutions
// once for the application.
void InstallFontSubstitutions();
QFont ToQFont(const Font& font);

}  // namespace pilkor::qt
