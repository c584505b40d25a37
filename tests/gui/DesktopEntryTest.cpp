// The desktop entry of the package names the window the program opens, so
// the desktop shows the window under the entry's name and icon, and hands the
// program the action file it is given.

#include <filesystem>
#include <fstream>
#include <map>

#include <QGuiApplication>

#include "tests/gui/GuiWorld.h"

namespace pilkor::testing {
namespace {

std::map<std::string, std::string> DesktopEntryKeys(const std::filesystem::path& file) {
    std::map<std::string, std::string> keys;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto equal = line.find('=');
        if (equal != std::string::npos && line[0] != '#') keys.emplace(line.substr(0, equal), line.substr(equal + 1));
    }
    return keys;
}

TEST(DesktopEntry, NamesTheWindowTheProgramOpens) {
    TheApplication();
    const std::string id = QGuiApplication::desktopFileName().toStdString();
    const auto file = std::filesystem::path(__FILE__).parent_path() / "../../packaging/linux" / (id + ".desktop");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const auto keys = DesktopEntryKeys(file);
    // X11 gives the window the application's name as its class; Wayland the
    // desktop file name as its id.
    EXPECT_EQ(keys.at("StartupWMClass"), QApplication::applicationName().toStdString());
    EXPECT_EQ(keys.at("Icon"), id);
    // An action file given to the entry (dropped onto it) is run at once.
    EXPECT_EQ(keys.at("Exec"), "pilkor %f");
}

}  // namespace
}  // namespace pilkor::testing
