// An installed copy on Linux, from where the program finds itself to the
// action files it saves and lists: the user's data folder is its program
// directory, and "ROOT:" means that folder's drive.

#include "platform/linux/LinuxFileSystem.h"
#include "tests/window/WindowFixture.h"
#include "window/ControlNames.h"

namespace pilkor::testing {
namespace {

TEST(InstalledCopy, SavesAndListsItsActionFilesInTheUsersDataFolder) {
    TempDrives machine("C", "C:\\");  // C: stands for the machine's "/"
    machine.Folder("C:\\usr\\bin");
    machine.File("C:\\usr\\share\\pilkor\\aide.html", "<html>");
    machine.Folder("C:\\home\\marie\\Photos");
    const std::string slash = machine.Host("C:\\");
    const auto StartedFromUsrBin = [&] {
        return LinuxFileSystem::Placed(
            DriveTable({{'C', slash, "/"}}),
            FindProgramPlace(slash + "/usr/bin", "", slash + "/home/marie", PlaceProbe::OfThisMachine()));
    };
    ScriptedDialogs dialogs;
    FakeClock clock;

    const auto fs = StartedFromUsrBin();
    EXPECT_EQ(fs->ProgramDirectory(), "C:\\home\\marie\\.local\\share\\Pilkor");
    EXPECT_TRUE(machine.Exists("C:\\home\\marie\\.local\\share\\Pilkor"));  // made on the first start
    Pilkor first(*fs, dialogs, clock);
    first.Load();
    EXPECT_EQ(first.helpFile, "C:\\usr\\share\\pilkor\\Pilkor.chm");
    dialogs.ExpectInput("Désignation de l'action (Exemple: Photos disquette vers disque dur )", "Nouveau fichier",
                        "Photos");
    first.Click(named::kNewFile);
    first.Text1.caption = "C:\\home\\marie\\Photos";
    first.Text2.caption = "ROOT:\\Sauvegarde";
    first.Click(named::kSave);
    EXPECT_EQ(machine.Read("C:\\home\\marie\\.local\\share\\Pilkor\\Photos.txt"),
              "C:\\home\\marie\\Photos\r\nROOT:\\Sauvegarde\r\n");
    EXPECT_EQ(first.state.Destination, "C:\\Sauvegarde");
    EXPECT_EQ(machine.Tree("C:\\usr\\bin"), std::vector<std::string>{});

    // The next start lists it and opens it.
    const auto again = StartedFromUsrBin();
    Pilkor second(*again, dialogs, clock);
    second.Load();
    ASSERT_EQ(second.File2.names, std::vector<std::string>{"Photos.txt"});
    second.File2.listIndex = 0;
    second.Click(named::kActionFiles);
    EXPECT_EQ(second.state.Source, "C:\\home\\marie\\Photos");
    EXPECT_EQ(second.state.Destination, "C:\\Sauvegarde");
}

}  // namespace
}  // namespace pilkor::testing
