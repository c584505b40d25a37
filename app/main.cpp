// Starts Pilkor: the file system of this machine, the window and its Qt view.

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "window/qt/Twips.h"

namespace {
bool HasDisplay() {
    auto set = [](const char* name) { const char* v = std::getenv(name); return v && *v; };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}
}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fprintf(stderr, "pilkor : aucun affichage disponible (DISPLAY n'est pas défini), la fenêtre ne peut pas s'ouvrir.\n");
        return 2;
    }
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Pilkor");
    window.setFixedSize(pilkor::qt::Px(8865), pilkor::qt::Px(3540));
    window.show();
    return app.exec();
}
