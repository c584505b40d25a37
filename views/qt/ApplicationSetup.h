#pragma once
// What the application needs before the window is built: the program's
// name and icon, the design's fonts, and French in Qt's own texts (the
// buttons of message boxes: "Oui", "Non", "Annuler"...); and the arguments
// it was started with.

#include <string>
#include <vector>

class QApplication;

namespace pilkor::qt {

void SetUpApplication(QApplication& app);

// The arguments after the program's name, in UTF-8; a relative path (one
// with a "/") made absolute from the current folder, so that the window can
// place it on a drive.
std::vector<std::string> CommandLineArguments();

}  // namespace pilkor::qt
