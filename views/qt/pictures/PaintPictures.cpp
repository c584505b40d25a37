// Paints the program's own pictures into PNG files: the window icon (also the
// link labels' pointer and the picture of Ouvre, Ouvrir and Annuler), and the
// pictures of the run, swap, help and folder-picker buttons. Run once when a
// picture changes; the PNG files are kept in the sources as resources.
//
//   pilkor_paint_pictures <output folder>

#include <cmath>
#include <cstdio>
#include <functional>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QColor kOutline(60, 48, 20);
const QColor kFolderLight(255, 222, 120);
const QColor kFolderDark(230, 170, 40);
const QColor kGreenLight(120, 210, 90);
const QColor kGreenDark(30, 130, 40);

// A folder in the box (x, y, w, h) of a 32-unit design square.
void Folder(QPainter& p, QRectF box) {
    const double x = box.x(), y = box.y(), w = box.width(), h = box.height();
    QPainterPath back;
    back.moveTo(x, y + h * 0.12);
    back.lineTo(x + w * 0.38, y + h * 0.12);
    back.lineTo(x + w * 0.46, y + h * 0.26);
    back.lineTo(x + w, y + h * 0.26);
    back.lineTo(x + w, y + h);
    back.lineTo(x, y + h);
    back.closeSubpath();
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(kFolderDark);
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(x, y + h);
    front.lineTo(x + w * 0.1, y + h * 0.42);
    front.lineTo(x + w, y + h * 0.42);
    front.lineTo(x + w, y + h);
    front.closeSubpath();
    QLinearGradient shine(x, y + h * 0.42, x, y + h);
    shine.setColorAt(0, kFolderLight);
    shine.setColorAt(1, kFolderDark);
    p.setBrush(shine);
    p.drawPath(front);
}

// A thick arrow along a circle arc, from angle a0 to a1 (degrees,
// counter-clockwise), head at a1.
void ArcArrow(QPainter& p, QPointF centre, double radius, double a0, double a1, double thickness, const QColor& light,
              const QColor& dark) {
    auto at = [&](double r, double deg) {
        double rad = deg * M_PI / 180.0;
        return QPointF(centre.x() + r * std::cos(rad), centre.y() - r * std::sin(rad));
    };
    const double inner = radius - thickness / 2, outer = radius + thickness / 2;
    const double dir = a1 > a0 ? 1 : -1;
    const double headLen = 40 * dir;  // degrees of arc covered by the head
    const double bodyEnd = a1 - headLen;
    QPainterPath path;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        double a = a0 + (bodyEnd - a0) * i / steps;
        if (i == 0)
            path.moveTo(at(outer, a));
        else
            path.lineTo(at(outer, a));
    }
    path.lineTo(at(outer + thickness * 0.55, bodyEnd));
    path.lineTo(at(radius, a1));
    path.lineTo(at(inner - thickness * 0.55, bodyEnd));
    for (int i = steps; i >= 0; --i) path.lineTo(at(inner, a0 + (bodyEnd - a0) * i / steps));
    path.closeSubpath();
    QLinearGradient fill(centre.x(), centre.y() - outer, centre.x(), centre.y() + outer);
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    p.setPen(QPen(dark.darker(150), 1.0));
    p.setBrush(fill);
    p.drawPath(path);
}

// A straight thick arrow from `from` to `to`.
void StraightArrow(QPainter& p, QPointF from, QPointF to, double thickness, const QColor& light, const QColor& dark) {
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    const double head = thickness * 1.6;
    const QPointF neck = to - u * head;
    QPolygonF shape;
    shape << from + n * thickness / 2 << neck + n * thickness / 2 << neck + n * thickness * 1.15 << to
          << neck - n * thickness * 1.15 << neck - n * thickness / 2 << from - n * thickness / 2;
    QLinearGradient fill(from + n * thickness, from - n * thickness);
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    p.setPen(QPen(dark.darker(150), 1.0));
    p.setBrush(fill);
    p.drawPolygon(shape);
}

// The window icon: a folder brought up to date, a green circling arrow on it.
void PaintIcon(QPainter& p) {
    Folder(p, QRectF(1.5, 3.5, 26, 22));
    ArcArrow(p, QPointF(21.5, 21.5), 7.0, 200, -60, 4.2, kGreenLight, kGreenDark);
}

// Run: a folder's contents carried into another folder.
void PaintRun(QPainter& p) {
    Folder(p, QRectF(1.5, 15.5, 14, 13));
    Folder(p, QRectF(16.5, 15.5, 14, 13));
    ArcArrow(p, QPointF(16, 17), 9.5, 165, 15, 4.0, kGreenLight, kGreenDark);
}

// Swap: two arrows going opposite ways.
void PaintSwap(QPainter& p) {
    StraightArrow(p, QPointF(3, 10), QPointF(30, 10), 6, QColor(120, 170, 240), QColor(30, 80, 170));
    StraightArrow(p, QPointF(29, 22), QPointF(2, 22), 6, QColor(250, 190, 110), QColor(200, 100, 20));
}

// Help: a question mark on a blue disc.
void PaintHelp(QPainter& p) {
    QRadialGradient disc(QPointF(12, 11), 18);
    disc.setColorAt(0, QColor(120, 170, 250));
    disc.setColorAt(1, QColor(20, 70, 170));
    p.setPen(QPen(QColor(15, 45, 110), 1.0));
    p.setBrush(disc);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(22);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2.5, 28, 28), Qt::AlignCenter, "?");
}

bool Save(const QString& folder, const QString& name, int width, int height,
          const std::function<void(QPainter&)>& paint, double designWidth = 32, double designHeight = 32) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(width / designWidth, height / designHeight);
    paint(p);
    p.end();
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString out = argv[1];
    bool ok = true;
    for (int size : {16, 32, 48}) ok &= Save(out, QString("icon-%1.png").arg(size), size, size, PaintIcon);
    ok &= Save(out, "run.png", 32, 32, PaintRun);
    ok &= Save(out, "swap.png", 32, 32, PaintSwap);
    ok &= Save(out, "help.png", 48, 48, PaintHelp);
    // The small folder of the folder-picker buttons, 15 x 13 pixels.
    ok &= Save(
        out, "folder.png", 15, 13, [](QPainter& p) { Folder(p, QRectF(0.5, 0.5, 13.5, 12)); }, 15, 13);
    return ok ? 0 : 1;
}
