/*
 * Turns the design's colours and fonts into Qt's. A system colour is looked up in the widget's
 * palette through its role, and any other colour is built from its red, green and blue parts. A
 * font keeps its face and lets Qt replace a face the desktop lacks with the substitutions
 * installed at start.
 */
#include "views/qt/Appearance.h"

#include "views/common/Appearance.h"

namespace pilkor::qt {

namespace {
// An index not listed here falls back to the window colour, so every system colour gets some
// palette role.
QPalette::ColorRole SystemRole(int index) {
    switch (index) {
        case 0x01:
            return QPalette::Window;  // desktop
        case 0x02:
            return QPalette::Highlight;  // active title bar
        case 0x04:
            return QPalette::Window;  // menu
        case 0x05:
            return QPalette::Base;  // window background
        case 0x07:
            return QPalette::WindowText;  // menu text
        case 0x08:
            return QPalette::Text;  // window text
        case 0x09:
            return QPalette::HighlightedText;  // active title text
        case 0x0D:
            return QPalette::Highlight;
        case 0x0E:
            return QPalette::HighlightedText;
        case 0x0F:
            return QPalette::Button;  // button face
        case 0x10:
            return QPalette::Dark;  // button shadow
        case 0x11:
            return QPalette::PlaceholderText;  // grey text
        case 0x12:
            return QPalette::ButtonText;
        case 0x14:
            return QPalette::Light;  // button highlight
        case 0x15:
            return QPalette::Shadow;  // 3D dark shadow
        case 0x17:
            return QPalette::ToolTipText;
        case 0x18:
            return QPalette::ToolTipBase;
        default:
            return QPalette::Window;
    }
}
}  // namespace

QColor ToQColor(Colour colour, const QPalette& palette) {
    // The Active group is read even for an inactive window, so a system colour looks the same in
    // both.
    if (views::IsSystemColour(colour))
        return palette.color(QPalette::Active, SystemRole(views::SystemColourIndex(colour)));
    const views::Rgb rgb = views::RgbOf(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

void InstallFontSubstitutions() {
    // Qt uses a substitute only when the named family cannot be found, so a desktop that has Arial
    // still draws Arial.
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
}

QFont ToQFont(const Font& font) {
    QFont qfont(QString::fromStdString(font.face));
    // The size is set in fractional points, so a design size such as 8.25 is kept as it is.
    qfont.setPointSizeF(font.points);
    qfont.setBold(font.bold);
    qfont.setUnderline(font.underline);
    return qfont;
}

}  // namespace pilkor::qt
