// Where the program keeps its action files: beside itself when the user may
// write there, in the user's data folder when it is installed.

#include <sys/stat.h>

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "platform/linux/ProgramPlace.h"
#include "tests/support/TempDrives.h"

namespace pilkor {
namespace {

// A made-up machine: the installed manuals there are, and the folders made.
struct Machine {
    std::set<std::string> folders = {"/usr/share/pilkor", "/home/marie/.local/share/pilkor"};
    bool ownFolderWritable = false;
    std::vector<std::string> made;

    PlaceProbe Probe() {
        return {[this](const std::string&) { return ownFolderWritable; },
                [this](const std::string& f) { return folders.contains(f); },
                [this](const std::string& f) {
                    made.push_back(f);
                    return true;
                }};
    }
};

TEST(ProgramPlace, BesideAWritableCopyInTheDataFolderForAnInstalledOne) {
    struct Case {
        const char* executableFolder;
        bool writable;  // the user may write the program's own folder
        const char* dataHome;
        const char* home;
        const char* programFolder;
        const char* helpFolder;
    };
    const Case cases[] = {
        // Portable: the folder of ./run, a stick, a bin folder of the user's own.
        {"/home/marie/Pilkor", true, "", "/home/marie", "/home/marie/Pilkor", "/home/marie/Pilkor"},
        {"/media/marie/CLE", true, "/home/marie/.data", "/home/marie", "/media/marie/CLE", "/media/marie/CLE"},
        {"/home/marie/bin", true, "", "/home/marie", "/home/marie/bin", "/home/marie/bin"},
        // Installed from the package: help beside the installed manual.
        {"/usr/bin", false, "", "/home/marie", "/home/marie/.local/share/Pilkor", "/usr/share/pilkor"},
        {"/usr/bin/", false, "", "/home/marie/", "/home/marie/.local/share/Pilkor", "/usr/share/pilkor"},
        {"/usr/bin", false, "/home/marie/.data/", "/home/marie", "/home/marie/.data/Pilkor", "/usr/share/pilkor"},
        {"/usr/bin", false, "donnees", "/home/marie", "/home/marie/.local/share/Pilkor", "/usr/share/pilkor"},
        // Run by root, who may write /usr/bin: the manual beside it tells.
        {"/usr/bin", true, "", "/root", "/root/.local/share/Pilkor", "/usr/share/pilkor"},
        // Installed in the user's own prefix (cmake --install --prefix ~/.local).
        {"/home/marie/.local/bin", true, "", "/home/marie", "/home/marie/.local/share/Pilkor",
         "/home/marie/.local/share/pilkor"},
        // A folder the user may not write, without an installed manual.
        {"/opt/pilkor", false, "", "/home/marie", "/home/marie/.local/share/Pilkor", "/opt/pilkor"},
        // Installed, and no home to keep the files in: its own folder.
        {"/usr/bin", false, "", "", "/usr/bin", "/usr/share/pilkor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.executableFolder) + " XDG_DATA_HOME=" + c.dataHome + " HOME=" + c.home);
        Machine machine;
        machine.ownFolderWritable = c.writable;
        const ProgramPlace place = FindProgramPlace(c.executableFolder, c.dataHome, c.home, machine.Probe());
        EXPECT_EQ(place.programFolder, c.programFolder);
        EXPECT_EQ(place.helpFolder, c.helpFolder);
        // The data folder is made on the first start; a copy that keeps its
        // own folder makes nothing.
        const bool ownFolder = std::string_view(c.executableFolder).starts_with(c.programFolder);
        EXPECT_EQ(machine.made, ownFolder ? std::vector<std::string>{} : std::vector<std::string>{c.programFolder});
    }
}

TEST(ProgramPlace, TheMachinesProbeMakesTheDataFolderForTheUserAlone) {
    testing::TempDrives drives("C");
    const std::string root = drives.Host("C:\\");
    const PlaceProbe probe = PlaceProbe::OfThisMachine();
    const std::string data = root + "/home/marie/.local/share/Pilkor";

    ASSERT_TRUE(probe.makeFolders(data));
    EXPECT_TRUE(probe.isFolder(data));
    EXPECT_TRUE(probe.makeFolders(data));  // there already
    struct stat status;
    ASSERT_EQ(::stat(data.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(probe.writable(data));
    EXPECT_FALSE(probe.isFolder(root + "/nulle"));

    drives.File("C:\\fichier", "x");
    EXPECT_FALSE(probe.makeFolders(root + "/fichier/Pilkor"));
    if (testing::TempDrives::PermissionsApply()) {
        drives.Folder("C:\\lecture");
        drives.ReadOnly("C:\\lecture");
        EXPECT_FALSE(probe.writable(root + "/lecture"));
    }
}

}  // namespace
}  // namespace pilkor
