/*
 * Prepares the Qt application before the window exists: its name, desktop id and icon, the font
 * substitutions, and French as the default locale with Qt's own French texts. It also turns the
 * process arguments into UTF-8 strings, with relative paths made absolute.
 */
#include "views/qt/ApplicationSetup.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "views/qt/Appearance.h"
#include "views/qt/Pictures.h"

namespace pilkor::qt {

void SetUpApplication(QApplication& app) {
    // The class of the window (WM_CLASS) and its Wayland id: what the desktop
    // entry packaging/linux/fr.pilkor.Pilkor.desktop names.
    QApplication::setApplicationName("Pilkor");
    QGuiApplication::setDesktopFileName("fr.pilkor.Pilkor");
    QApplication::setWindowIcon(WindowIcon());
    InstallFontSubstitutions();
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);
    // Debian's qt6-translations-l10n; without it the buttons stay English.
    auto* translator = new QTranslator(&app);
    if (translator->load(french, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

std::vector<std::string> CommandLineArguments() {
    std::vector<std::string> arguments;
    const QStringList given = QCoreApplication::arguments();
    // The loop starts at 1 to skip the program's own name.
    for (qsizetype i = 1; i < given.size(); ++i) {
        const QString& argument = given[i];
        // For example, "actions/a.txt" started in /home/u becomes "/home/u/actions/a.txt", and
        // "../b/c.txt" becomes "/home/b/c.txt". An argument without "/", such as "a.txt", or one
        // starting with "-" is passed through unchanged.
        const bool relativePath = argument.contains('/') && !argument.startsWith('/') && !argument.startsWith('-');
        arguments.push_back(
            (relativePath ? QDir::cleanPath(QDir::current().absoluteFilePath(argument)) : argument).toStdString());
    }
    return arguments;
}

}  // namespace pilkor::qt
