#pragma once
// The program's pictures by the names the window gives them: "icon" (the
// window's icon), "run", "swap", "help", "folder".

#include <string_view>

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace pilkor::qt {

QIcon WindowIcon();
// The picture of a graphical button; a null pixmap for "" or an unknown name.
QPixmap Picture(std::string_view name);
// The link labels' custom pointer: the window's icon, pointing from its top
// left corner.
QCursor IconPointer();

}  // namespace pilkor::qt
