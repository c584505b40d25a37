#pragma once
// What the application needs before the window is built: the program's
// name and icon, the design's fonts, and French in Qt's own texts (the
// buttons of message boxes: "Oui", "Non", "Annuler"...).

class QApplication;

namespace pilkor::qt {

void SetUpApplication(QApplication& app);

}  // namespace pilkor::qt
