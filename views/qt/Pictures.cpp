#include "views/qt/Pictures.h"

#include <QFile>

#include "views/common/Appearance.h"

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
    for (int size : views::kIconSizes) icon.addFile(QString(":/pictures/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap Picture(std::string_view name) {
    EnsureResources();
    const std::string_view file = views::PictureFile(name);
    if (file.empty()) return {};
    return QPixmap(QStringLiteral(":/pictures/") + QLatin1String(file.data(), qsizetype(file.size())));
}

QCursor IconPointer() { return QCursor(Picture("icon"), 0, 0); }

}  // namespace pilkor::qt
