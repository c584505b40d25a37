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

}  // namespace
}  // namespace pilkor::testing
