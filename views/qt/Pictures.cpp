#include "views/qt/Pictures.h"

#include <QFile>

// The resources live in this static library; make sure they are registered
// in every program that links it.
static void InitPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace pilkor::qt {

namespace {
void EnsureResources() {
    static const bool once = (InitPictureResources(), true);
    (void)once;
}
}  // namespace

QIcon WindowIcon() {
    EnsureResources();
    QIcon icon;
    for (int size : {16, 32, 48}) icon.addFile(QString(":/pictures/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap Picture(std::string_view name) {
    EnsureResources();
    if (name == "icon") return QPixmap(":/pictures/icon-32.png");
    if (name == "run" || name == "swap" || name == "help" || name == "folder")
        return QPixmap(QString(":/pictures/%1.png").arg(QLatin1String(name.data(), qsizetype(name.size()))));
    return {};
}

QCursor IconPointer() {
    return QCursor(Picture("icon"), 0, 0);
}

}  // namespace pilkor::qt
