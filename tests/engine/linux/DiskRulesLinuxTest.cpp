// Names a Linux source holds that a Windows disk cannot: refused names and
// names differing only in case, onto a destination whose disk says it keeps
// Windows's rules. Each is told and passed over, every other file is copied,
// and a second run says the same and changes nothing.

#include <gtest/gtest.h>

#include "engine/CounterText.h"
#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

TEST(DiskRulesOnLinux, RefusedNamesAndCaseTwinsAreToldAndEveryOtherFileIsCopied) {
    EngineRig rig;
    VolumeRules stick;
    stick.ignoresCase = true;
    stick.windowsNames = true;
    rig.fs.volumeRules = stick;
    // Walk order: the subfolder "x?y" first, then the folder's own files.
    rig.drives.File("C:\\src\\x?y\\in.txt", "in", kT0);
    rig.drives.File("C:\\src\\a:b.txt", "colon", kT0);
    rig.drives.File("C:\\src\\PHOTO.JPG", "first", kT0);
    rig.drives.File("C:\\src\\Photo.jpg", "second", kT0);
    rig.drives.File("C:\\src\\photo.jpg", "third", kT0);
    rig.drives.File("C:\\src\\zèbre.txt", "z", kT0);

    const Strings expected = {
        "Non Copié (Caractère interdit sur ce disque : « ? ») E:\\dst\\x?y\\in.txt",
        "Non Copié (Caractère interdit sur ce disque : « : ») E:\\dst\\a:b.txt",
        "E:\\dst\\PHOTO.JPG",
        "Non Copié (Même nom que « PHOTO.JPG » aux majuscules près) E:\\dst\\Photo.jpg",
        "Non Copié (Même nom que « PHOTO.JPG » aux majuscules près) E:\\dst\\photo.jpg",
        "E:\\dst\\zèbre.txt",
    };
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.Copied(), expected);
    EXPECT_EQ(rig.drives.Tree("E:\\dst"), (Strings{"PHOTO.JPG", "zèbre.txt"}));  // no folder "x?y"
    EXPECT_EQ(rig.drives.Read("E:\\dst\\PHOTO.JPG"), "first");
    EXPECT_EQ(rig.Label3.caption, "2 fichiers copiés");
    EXPECT_EQ(rig.Label1.caption, LeftOutStatus(4));

    // Stable: the same file is kept, nothing is copied again, the same is
    // told. (The picker empties both lists before a pair is opened again.)
    rig.lstFoundFiles.Clear();
    rig.List1.Clear();
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.Copied(), (Strings{expected[0], expected[1], expected[3], expected[4]}));
    EXPECT_EQ(rig.drives.Read("E:\\dst\\PHOTO.JPG"), "first");
    EXPECT_EQ(rig.Label3.caption, " 0 fichier copié");
    EXPECT_EQ(rig.Label1.caption, LeftOutStatus(4));
}

// Folders whose names differ only in case are one folder on such a disk:
// the spelling met first is copied, every file below the other is listed
// with the clash, and the room check counts only what is copied.
TEST(DiskRulesOnLinux, CaseTwinFoldersKeepTheFirstSpelling) {
    EngineRig rig;
    VolumeRules stick;
    stick.ignoresCase = true;
    stick.allocationUnit = 4096;
    rig.fs.volumeRules = stick;
    // Walk order: "photos" (its subfolder first), then "Photos".
    rig.drives.File("C:\\src\\Photos\\a.jpg", "Pa", kT0);
    rig.drives.File("C:\\src\\Photos\\b.jpg", "Pb", kT0);
    rig.drives.File("C:\\src\\photos\\a.jpg", "pa", kT0);
    rig.drives.File("C:\\src\\photos\\sub\\c.jpg", "pc", kT0);
    rig.drives.File("C:\\src\\z.txt", "z", kT0);
    // Room for the three files copied, not for the five found.
    rig.fs.freeSpace = 3 * 4096;
    rig.Run("C:\\src", "E:\\dst");
    const std::string clash = "Non Copié (Même nom que « photos » aux majuscules près) E:\\dst\\Photos\\";
    EXPECT_EQ(rig.Copied(), (Strings{"E:\\dst\\photos\\sub\\c.jpg", "E:\\dst\\photos\\a.jpg", clash + "a.jpg",
                                     clash + "b.jpg", "E:\\dst\\z.txt"}));
    EXPECT_EQ(rig.drives.Read("E:\\dst\\photos\\a.jpg"), "pa");
    EXPECT_FALSE(rig.drives.Exists("E:\\dst\\Photos\\a.jpg"));
    EXPECT_EQ(rig.Label1.caption, LeftOutStatus(2));
}

}  // namespace
}  // namespace pilkor::testing
