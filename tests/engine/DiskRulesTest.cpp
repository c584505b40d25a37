// What the destination's disk cannot take: a drive that is not there, a file
// larger than the disk holds, a file the host refuses for itself. Each is
// told in words a person understands, and only the file concerned is left.

#include <gtest/gtest.h>

#include "engine/CounterText.h"
#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

// A stick not plugged in (a letter no drive holds), or plugged in under
// another letter: the run is declined before anything is written, and the
// person is told which drive and what to do; never that a disk is full.
TEST(DiskRules, ADestinationOnAnAbsentDriveIsDeclinedBeforeAnythingIsWritten) {
    EngineRig rig;
    rig.drives.File("C:\\src\\a.txt", "a", kT0);
    rig.dialogs.ExpectBox(
        {"Le lecteur Q: de la destination est absent : la clé ou le disque n'est pas branché, ou il a "
         "reçu une autre lettre.\nBranchez-le, puis rouvrez ce fichier d'action. Si sa lettre a "
         "changé, corrigez la destination avec « Paramètres ».",
         Buttons::Ok, Icon::Critical, 1, "Lecteur absent"},
        Answer::Ok);
    rig.Run("C:\\src", "q:\\Sauvegarde");
    EXPECT_EQ(rig.Label1.caption, "Lecteur Q: absent : mise à jour annulée.");
    EXPECT_TRUE(rig.Command7.visible);
    EXPECT_TRUE(rig.Found().empty());
    for (FsOp op : {FsOp::Copy, FsOp::CreateFolder, FsOp::WriteLines, FsOp::Flush}) EXPECT_EQ(rig.fs.Count(op), 0u);
}

// A source held by another program (or one the user may not read) is that
// file's own trouble: it is listed with its reason, and the others are copied.
TEST(DiskRules, AFileRefusedForItselfIsListedAndTheRunGoesOn) {
    EngineRig rig;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) rig.drives.File(std::string("C:\\src\\") + name, name, kT0);
    rig.fs.Fail(FsOp::Copy, "E:\\dst\\b.txt", MakeFailure(FailureKind::FileRefused, kFileInUse, "sharing violation"));
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.Copied(),
              (Strings{"E:\\dst\\a.txt", "Non Copié (Fichier utilisé par un autre programme) E:\\dst\\b.txt",
                       "E:\\dst\\c.txt"}));
    EXPECT_EQ(rig.drives.Tree("E:\\dst"), (Strings{"a.txt", "c.txt"}));
    EXPECT_EQ(rig.Label3.caption, "2 fichiers copiés");
    EXPECT_EQ(rig.Label1.caption, "Mise à jour terminée : 1 fichier non copié, voir la liste des fichiers copiés.");
}

// A file larger than the disk holds (FAT32: 4 GiB) is refused before a byte
// is written, under every choice that would copy it; one that is left
// anyway is not mentioned.
TEST(DiskRules, AFileLargerThanTheDiskHoldsIsRefusedBeforeItIsWritten) {
    for (int choice : {0, 1, 3, 4}) {
        SCOPED_TRACE("choice " + std::to_string(choice));
        EngineRig rig;
        VolumeRules rules;
        rules.largestFile = 4;
        rig.fs.volumeRules = rules;
        rig.drives.File("C:\\src\\big.bin", "12345", kT0);
        rig.drives.File("C:\\src\\small.txt", "1234", kT0);
        rig.drives.File("E:\\dst\\big.bin", "old", kT0 - 100);
        rig.QueFaireSelected = choice;
        rig.Run("C:\\src", "E:\\dst");
        EXPECT_EQ(rig.fs.Count(FsOp::Copy, "E:\\dst\\big.bin"), 0u);
        EXPECT_EQ(rig.drives.Read("E:\\dst\\big.bin"), "old");
        EXPECT_EQ(rig.drives.Read("E:\\dst\\small.txt"), "1234");
        const std::string refused = "Non Copié (Fichier trop volumineux pour ce disque) E:\\dst\\big";
        if (choice == 3) {
            EXPECT_EQ(rig.Copied(), Strings{"E:\\dst\\small.txt"});
            EXPECT_EQ(rig.Label1.caption, kUpdateDone);
        } else {
            EXPECT_EQ(rig.Copied(), (Strings{refused + ".bin", "E:\\dst\\small.txt"}));
            EXPECT_EQ(rig.Label1.caption, LeftOutStatus(1));
        }
    }
}

TEST(DiskRules, TheStatusCountsEveryFileLeftOut) {
    EXPECT_EQ(LeftOutStatus(1), "Mise à jour terminée : 1 fichier non copié, voir la liste des fichiers copiés.");
    EXPECT_EQ(LeftOutStatus(452), "Mise à jour terminée : 452 fichiers non copiés, voir la liste des fichiers copiés.");
}

}  // namespace
}  // namespace pilkor::testing
