/*
 * Builds one image of a window as if framed: the widget's own grab is drawn beneath a painted
 * title bar, and an even border surrounds both. Every colour comes from the window's palette. The
 * picture is wider than the grab by twice the border and taller by twice the border plus the title
 * height, so the client area lands at (border, border + title).
 */
#include "WindowFrame.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include "views/qt/Twips.h"

namespace pilkor::qt {

QImage FramedPicture(QWidget& window) {
    const int border = Px(kBorderTwips), title = Px(kTitleBarTwips);
    const QPixmap client = window.grab();
    // Filled with the palette's window colour first, so the border strips that nothing else covers
    // come out opaque.
    QImage picture(client.width() + 2 * border, client.height() + 2 * border + title, QImage::Format_ARGB32);
    const QPalette& palette = window.palette();
    picture.fill(palette.color(QPalette::Window));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    const QRect bar(border, border, client.width(), title);
    const QColor caption = palette.color(QPalette::Highlight);
    QLinearGradient fill(bar.topLeft(), bar.topRight());
    fill.setColorAt(0, caption.darker(130));
    fill.setColorAt(1, caption.lighter(140));
    p.fillRect(bar, fill);
    // The 16 x 16 icon sits 3 pixels in and is centred in height; with a 22 pixel title it starts
    // (22 - 16) / 2 = 3 below the bar's top.
    p.drawPixmap(QRect(bar.left() + 3, bar.top() + (title - 16) / 2, 16, 16), window.windowIcon().pixmap(16, 16));
    QFont font("Liberation Sans");
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(palette.color(QPalette::HighlightedText));
    // The text box starts 24 in, past the icon, and ends 30 short of the right, clear of the close
    // button drawn next.
    p.drawText(bar.adjusted(24, 0, -30, 0), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());

    // The close button, the only one of a fixed-size window.
    const QRect close(bar.right() - 20, bar.top() + 3, 18, title - 6);
    p.setPen(palette.color(QPalette::Shadow));
    p.setBrush(palette.color(QPalette::Button));
    p.drawRoundedRect(close, 2, 2);
    p.setPen(QPen(palette.color(QPalette::ButtonText), 1.6));
    p.drawLine(close.center() + QPoint(-4, -4), close.center() + QPoint(4, 4));
    p.drawLine(close.center() + QPoint(-4, 4), close.center() + QPoint(4, -4));

    p.drawPixmap(border, border + title, client);
    p.setPen(palette.color(QPalette::Dark));
    p.setBrush(Qt::NoBrush);
    // The -1 puts the outline's right and bottom lines on the image's last column and row instead
    // of just outside it.
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

}  // namespace pilkor::qt
