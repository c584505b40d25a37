// A ticked graphical check box ("Lecteur Courant") looks plainly pushed in.

#include <QImage>

#include "tests/gui/GuiWorld.h"
#include "views/qt/Widgets.h"

namespace pilkor::testing {
namespace {

// The mean grey of the face, inside the edge.
double FaceGrey(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    double sum = 0;
    int count = 0;
    for (int y = 6; y < image.height() - 6; ++y)
        for (int x = 6; x < image.width() - 6; ++x, ++count) sum += qGray(image.pixel(x, y));
    return sum / count;
}

TEST(PushedIn, ATickedGraphicalCheckBoxIsPlainlyDarkerThanAClearOne) {
    TheApplication();
    qt::DesignButton box(nullptr);
    box.setCheckable(true);
    box.resize(100, 55);
    const double clear = FaceGrey(box);
    box.setChecked(true);
    const double ticked = FaceGrey(box);
    EXPECT_GT(clear - ticked, 40.0) << "clear " << clear << ", ticked " << ticked;
}

}  // namespace
}  // namespace pilkor::testing
