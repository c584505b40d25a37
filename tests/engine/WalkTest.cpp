// The walk: its order, the destination folders it makes, the folder-error
// question, a full found list, a folder it cannot read, a file list on
// another pattern, and a walk declined.

#include <gtest/gtest.h>

#include "engine/CounterText.h"
#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

// S holds a and b; b holds c.
void MakeTree(TempDrives& drives) {
    drives.File("C:\\S\\s1.txt", "s1");
    drives.File("C:\\S\\s2.txt", "s2");
    drives.File("C:\\S\\a\\a1.txt", "a1");
    drives.File("C:\\S\\b\\b1.txt", "b1");
    drives.File("C:\\S\\b\\c\\c1.txt", "c1");
    drives.File("C:\\S\\b\\c\\c2.txt", "c2");
}

TEST(Walk, ListsFilesInPostOrderLastSubfolderFirstAndMirrorsEveryFolder) {
    EngineRig rig;
    MakeTree(rig.drives);
    rig.drives.File("C:\\S\\.hidden", "h");
    rig.drives.Folder("C:\\S\\empty");
    rig.Run("C:\\S", "E:\\D");

    EXPECT_EQ(rig.Found(), (Strings{"C:\\S\\b\\c\\c1.txt", "C:\\S\\b\\c\\c2.txt", "C:\\S\\b\\b1.txt",
                                    "C:\\S\\a\\a1.txt", "C:\\S\\s1.txt", "C:\\S\\s2.txt"}));
    EXPECT_EQ(rig.lblCount.caption, " 6");
    EXPECT_EQ(rig.drives.Tree("E:\\D"), (Strings{"a\\", "a\\a1.txt", "b\\", "b\\b1.txt", "b\\c\\", "b\\c\\c1.txt",
                                                 "b\\c\\c2.txt", "empty\\", "s1.txt", "s2.txt"}));
    EXPECT_EQ(rig.Dir1.path, "C:\\S");  // the cursor is back where it started
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
}

TEST(Walk, ASourceOnADriveRootListsItsFilesWithOneSeparator) {
    EngineRig rig;
    rig.drives.File("F:\\r.txt", "r");
    rig.drives.File("F:\\sub\\s.txt", "s");
    rig.Run("F:\\", "E:\\D");
    EXPECT_EQ(rig.Found(), (Strings{"F:\\sub\\s.txt", "F:\\r.txt"}));
    EXPECT_EQ(rig.drives.Tree("E:\\D"), (Strings{"r.txt", "sub\\", "sub\\s.txt"}));
}

TEST(MakeFolderPath, CreatesEveryMissingLevelOfADeepPath) {
    EngineRig rig;
    rig.drives.Folder("E:\\Backup");
    rig.engine.walk().MakeFolderPath("E:\\Backup\\1\\2\\3\\4\\5\\6\\7");
    EXPECT_TRUE(rig.drives.Exists("E:\\Backup\\1\\2\\3\\4\\5\\6\\7"));
    // An existing path costs one attempt.
    rig.fs.calls.clear();
    rig.engine.walk().MakeFolderPath("E:\\Backup\\1\\2\\3\\4\\5\\6\\7");
    EXPECT_EQ(rig.fs.Count(FsOp::CreateFolder), 1u);
}

// A destination typed with "/" ("E:\Backup/2024") gets its levels too.
TEST(MakeFolderPath, ForwardSlashesSeparateLevelsToo) {
    EngineRig rig;
    rig.engine.walk().MakeFolderPath("E:\\Backup/2024/Rome");
    EXPECT_TRUE(rig.drives.Exists("E:\\Backup\\2024\\Rome"));
}

TEST(Walk, CopiesATreeDeeperThanFiveLevels) {
    EngineRig rig;
    rig.drives.File("C:\\S\\1\\2\\3\\4\\5\\6\\deep.txt", "deep");
    rig.Run("C:\\S", "E:\\Backup");
    EXPECT_EQ(rig.drives.Read("E:\\Backup\\1\\2\\3\\4\\5\\6\\deep.txt"), "deep");
    EXPECT_EQ(rig.Label3.caption, "1 fichier copié");
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
}

// The destination folder of a cannot be tested: each answer to the question.
// A backup kept inside its source: each run copies the source and nothing of
// the backup itself, however often it runs and however the folder is typed.
TEST(Walk, LeavesOutADestinationInsideTheSource) {
    struct Case {
        const char* destination;  // as typed in the action file
        const char* onDisk;       // the folder the walk meets
    };
    std::vector<Case> cases{{"C:\\S\\Sauvegarde", "C:\\S\\Sauvegarde"},
                            {"C:\\S\\Sauvegarde\\", "C:\\S\\Sauvegarde"},
                            {"C:\\S\\b\\Bak", "C:\\S\\b\\Bak"}};
    // Where names ignore case, the folder as typed may differ from it as listed.
    if (EngineRig().fs.IgnoresCase()) cases.push_back({"c:\\s\\SAUVEGARDE", "C:\\S\\Sauvegarde"});
    for (const Case& c : cases) {
        EngineRig rig;
        MakeTree(rig.drives);
        rig.drives.Folder(c.onDisk);
        for (int run = 0; run < 3; ++run) {
            rig.Open("C:\\S", c.destination);
            rig.Run();
            ASSERT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès") << c.destination;
        }
        Strings expected{"a\\",          "a\\a1.txt",    "b\\",    "b\\b1.txt", "b\\c\\",
                         "b\\c\\c1.txt", "b\\c\\c2.txt", "s1.txt", "s2.txt"};
        EXPECT_EQ(rig.drives.Tree(c.onDisk), expected) << c.destination;
        for (const std::string& found : rig.Found())
            EXPECT_EQ(found.find(c.onDisk + std::string("\\")), std::string::npos) << found;
    }
}

TEST(FolderErrorQuestion, YesGoesOnAndIsNotAskedAgainNoStopsCancelLeavesTheFolderAlone) {
    const Failure unreadable = MakeFailure(FailureKind::OtherFailure, "Erreur d'entrée/sortie", "EIO");
    {
        SCOPED_TRACE("Yes");
        EngineRig rig;
        MakeTree(rig.drives);
        rig.fs.FailAlways(FsOp::Stat, "E:\\D\\a", unreadable);
        rig.dialogs.ExpectBox(FolderErrorBox(), Answer::Yes);
        rig.Run("C:\\S", "E:\\D");
        EXPECT_EQ(rig.dialogs.beeps, 1);
        EXPECT_TRUE(rig.state.arer);
        EXPECT_EQ(rig.title, "Erreurs !!!");
        EXPECT_EQ(rig.drives.Read("E:\\D\\a\\a1.txt"), "a1");
        EXPECT_EQ(rig.Label3.caption, "6 fichiers copiés");
        EXPECT_EQ(rig.Label1.caption, LeftOutStatus(0, 1));
        EXPECT_EQ(rig.Copied().front(), "Dossier non lu (Erreur d'entrée/sortie) E:\\D\\a");
        // Later runs pass the same error without a box, but still count it.
        rig.List1.Clear();
        rig.Run("C:\\S", "E:\\D");
        EXPECT_EQ(rig.dialogs.Pending(), 0u);
        EXPECT_EQ(rig.Copied(), Strings{"Dossier non lu (Erreur d'entrée/sortie) E:\\D\\a"});
        EXPECT_EQ(rig.Label1.caption, LeftOutStatus(0, 1));
    }
    {
        SCOPED_TRACE("No");
        EngineRig rig;
        MakeTree(rig.drives);
        rig.fs.FailAlways(FsOp::Stat, "E:\\D\\a", unreadable);
        rig.dialogs.ExpectBox(FolderErrorBox(), Answer::No);
        rig.Run("C:\\S", "E:\\D");
        EXPECT_FALSE(rig.state.arer);
        EXPECT_EQ(rig.title, "Erreurs !!!");
        // b was walked before a; the walk ends at a's entry and nothing is copied.
        EXPECT_EQ(rig.Found(), (Strings{"C:\\S\\b\\c\\c1.txt", "C:\\S\\b\\c\\c2.txt", "C:\\S\\b\\b1.txt"}));
        EXPECT_FALSE(rig.drives.Exists("E:\\D\\b\\b1.txt"));
        EXPECT_EQ(rig.Label3.caption, " 0 fichier copié");
        EXPECT_EQ(rig.Label1.caption, "Mise à jour arrêtée.");
    }
    {
        SCOPED_TRACE("Cancel");
        EngineRig rig;
        MakeTree(rig.drives);
        rig.fs.Fail(FsOp::Stat, "E:\\D\\a", unreadable);  // once: the next test of a passes
        rig.dialogs.ExpectBox(FolderErrorBox(), Answer::Cancel);
        rig.Run("C:\\S", "E:\\D");
        EXPECT_FALSE(rig.state.arer);
        EXPECT_EQ(rig.title, "Pilkor");
        EXPECT_EQ(rig.drives.Read("E:\\D\\a\\a1.txt"), "a1");
        EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
    }
}

TEST(Walk, AFullFoundListEndsTheWalkAndTheFilesFoundAreStillCopied) {
    EngineRig rig;
    MakeTree(rig.drives);
    rig.lstFoundFiles.capacity = 2;
    rig.dialogs.ExpectBox({" La zone de liste est pleine. Recherche abandonnée...", Buttons::Ok, Icon::None, 1, ""},
                          Answer::Ok);
    rig.Run("C:\\S", "E:\\D");
    EXPECT_EQ(rig.Found(), (Strings{"C:\\S\\b\\c\\c1.txt", "C:\\S\\b\\c\\c2.txt"}));
    EXPECT_EQ(rig.lblCount.caption, " 2");
    EXPECT_FALSE(rig.drives.Exists("E:\\D\\a"));  // never visited
    EXPECT_EQ(rig.drives.Read("E:\\D\\b\\c\\c2.txt"), "c2");
    EXPECT_EQ(rig.Label3.caption, "2 fichiers copiés");
    // What the walk never reached is not up to date.
    EXPECT_EQ(rig.Copied(), (Strings{"Dossier non lu (La zone de liste est pleine) C:\\S\\b", "E:\\D\\b\\c\\c1.txt",
                                     "E:\\D\\b\\c\\c2.txt"}));
    EXPECT_EQ(rig.Label1.caption, LeftOutStatus(0, 1));
}

// A folder that cannot be read is told, listed and passed over: its
// siblings and its parent's own files are still found and copied, and the
// run does not call itself a success.
TEST(Walk, AFolderThatCannotBeReadIsPassedOverAndCounted) {
    const struct {
        const char* unreadable;
        Strings found;
    } cases[] = {
        {"C:\\S\\b\\c", {"C:\\S\\b\\b1.txt", "C:\\S\\a\\a1.txt", "C:\\S\\s1.txt", "C:\\S\\s2.txt"}},
        {"C:\\S\\b", {"C:\\S\\a\\a1.txt", "C:\\S\\s1.txt", "C:\\S\\s2.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unreadable);
        EngineRig rig;
        MakeTree(rig.drives);
        rig.fs.FailAlways(FsOp::ListFolders, c.unreadable,
                          MakeFailure(FailureKind::OtherFailure, "Permission refusée", "EACCES"));
        rig.dialogs.ExpectBox({"Permission refusée", Buttons::Ok, Icon::Critical, 1, "Erreur"}, Answer::Ok);
        rig.Run("C:\\S", "E:\\D");
        EXPECT_EQ(rig.dialogs.Pending(), 0u);
        EXPECT_EQ(rig.Found(), c.found);
        Strings listed = c.found;
        for (std::string& file : listed) file.replace(0, 4, "E:\\D");
        listed.insert(listed.begin(), "Dossier non lu (Permission refusée) " + std::string(c.unreadable));
        EXPECT_EQ(rig.Copied(), listed);
        EXPECT_EQ(rig.Dir1.path, "C:\\S");
        EXPECT_EQ(rig.Label1.caption, LeftOutStatus(0, 1));
    }
}

// The walk lists every file: a file list left on another pattern is read
// again for all files, and a folder that cannot be read then stops the run
// rather than walk the names of the other pattern.
TEST(Walk, AFileListOnAnotherPatternIsReadAgainOrTheRunStops) {
    for (bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "folder readable" : "folder unreadable");
        EngineRig rig;
        rig.drives.File("C:\\S\\a.jpg", "a");
        rig.drives.File("C:\\S\\b.txt", "b");
        rig.Open("C:\\S", "E:\\D");
        rig.File1.pattern = "*.jpg";
        ASSERT_TRUE(rig.File1.Refresh().ok());
        if (!readable) {
            rig.fs.FailAlways(FsOp::ListFiles, "C:\\S",
                              MakeFailure(FailureKind::OtherFailure, "Permission refusée", "EACCES"));
            rig.dialogs.ExpectBox({"Permission refusée", Buttons::Ok, Icon::Critical, 1, "Erreur"}, Answer::Ok);
        }
        rig.engine.walk().StartScan();
        EXPECT_EQ(rig.Found(), readable ? (Strings{"C:\\S\\a.jpg", "C:\\S\\b.txt"}) : Strings{});
        EXPECT_EQ(rig.state.EnCours, readable);
    }
}

TEST(Walk, IsDeclinedWhenTheCursorCannotStartOnSource) {
    for (bool sourceGone : {false, true}) {
        SCOPED_TRACE(sourceGone ? "source removed after opening" : "cursor on another folder");
        EngineRig rig;
        MakeTree(rig.drives);
        rig.drives.File("C:\\other\\o.txt", "o");
        rig.Open("C:\\S", "E:\\D");
        if (sourceGone)
            rig.drives.Remove("C:\\S");
        else
            ASSERT_TRUE(rig.Dir1.SetPath("C:\\other").ok());
        rig.Run();
        EXPECT_EQ(rig.Label1.caption, "Dossier source inaccessible : mise à jour annulée.");
        EXPECT_TRUE(rig.Found().empty());
        EXPECT_FALSE(rig.drives.Exists("E:\\D"));
        EXPECT_TRUE(rig.Command7.visible);
        EXPECT_FALSE(rig.Command3.visible);
        EXPECT_EQ(rig.cmdExit.caption, "&Quitter");
    }
}

}  // namespace
}  // namespace pilkor::testing
