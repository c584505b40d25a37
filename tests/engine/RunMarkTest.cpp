// The mark of a run under way: on the device before the run's first write,
// gone once the run has ended; a run that finds the mark of one that did not
// end says so before it copies anything.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/RunMark.h"
#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

const std::string kMark = "E:\\dst\\.pilkor-en-cours";

std::size_t FirstCall(const FaultyFileSystem& fs, FsOp op, const std::string& path = {}) {
    const auto found = std::find_if(fs.calls.begin(), fs.calls.end(), [&](const FaultyFileSystem::Call& call) {
        return call.op == op && (path.empty() || call.path == path);
    });
    return static_cast<std::size_t>(found - fs.calls.begin());
}

TEST(RunMark, IsOnTheDeviceBeforeTheFirstWriteAndGoneOnceTheRunEnds) {
    EngineRig rig;
    rig.drives.File("C:\\src\\sub\\a.txt", "a", kT0);
    rig.drives.Folder("E:\\dst");
    rig.Run("C:\\src", "E:\\dst");
    ASSERT_EQ(rig.Label1.caption, kUpdateDone);
    const std::size_t marked = FirstCall(rig.fs, FsOp::WriteLines, kMark);
    const std::size_t onDevice = FirstCall(rig.fs, FsOp::Flush, "E:\\");
    ASSERT_LT(marked, rig.fs.calls.size());
    EXPECT_LT(marked, onDevice);
    EXPECT_LT(onDevice, FirstCall(rig.fs, FsOp::CreateFolder));
    EXPECT_LT(onDevice, FirstCall(rig.fs, FsOp::Copy));
    EXPECT_FALSE(rig.drives.Exists(kMark));
    EXPECT_EQ(rig.Found(), Strings{"C:\\src\\sub\\a.txt"});  // never found as a file of the drive

    // A run that writes nothing needs no mark.
    rig.fs.calls.clear();
    rig.Run();
    EXPECT_EQ(rig.Label1.caption, kUpdateDone);
    EXPECT_EQ(rig.fs.Count(FsOp::WriteLines), 0u);
    EXPECT_EQ(rig.fs.Count(FsOp::Flush), 0u);

    // The first run to a destination makes its folder, then the mark there.
    rig.drives.Remove("E:\\dst");
    rig.Run();
    EXPECT_EQ(rig.drives.Read("E:\\dst\\sub\\a.txt"), "a");
    EXPECT_EQ(rig.fs.Count(FsOp::WriteLines, kMark), 2u);
    EXPECT_FALSE(rig.drives.Exists(kMark));
}

// The stick pulled out before the run's end: its flush fails, and the mark
// stays. The next run tells it before any copy: "Non" writes nothing more,
// "Oui" goes on, and that run's end removes the mark.
TEST(RunMark, ARunThatDidNotEndIsToldAtTheNextStart) {
    EngineRig rig;
    rig.drives.File("C:\\src\\a.txt", "a", kT0);
    rig.fs.Fail(FsOp::Flush, "E:\\", MakeFailure(FailureKind::OtherFailure, "Périphérique non disponible", "EIO"), 2);
    rig.dialogs.ExpectBox(DiskFullBox("C:\\src\\a.txt", "E:\\dst\\a.txt", "Périphérique non disponible"), Answer::Ok);
    rig.Run("C:\\src", "E:\\dst");
    ASSERT_TRUE(rig.drives.Exists(kMark));

    rig.drives.File("C:\\src\\b.txt", "b", kT0);
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Oui" : "Non");
        rig.fs.calls.clear();
        rig.dialogs.ExpectBox(UnfinishedRunBox("E:\\dst"), answer);
        rig.Run();
        EXPECT_EQ(rig.dialogs.Pending(), 0u);
        if (answer == Answer::No) {
            EXPECT_EQ(rig.fs.Count(FsOp::Copy) + rig.fs.Count(FsOp::CreateFolder), 0u);
            EXPECT_FALSE(rig.drives.Exists("E:\\dst\\b.txt"));
            EXPECT_TRUE(rig.drives.Exists(kMark));
            EXPECT_EQ(rig.Label1.caption, kUpdateStopped);
        } else {
            EXPECT_EQ(rig.drives.Read("E:\\dst\\b.txt"), "b");
            EXPECT_FALSE(rig.drives.Exists(kMark));
            EXPECT_EQ(rig.Label1.caption, kUpdateDone);
        }
    }
}

// A run that finds the mark of one that did not end sweeps every destination
// folder its walk finds, those it copies nothing into too: an older file
// left aside takes back its free name (its source deleted since), one whose
// name holds the new file goes, and so does a copy's temporary file. A run
// that finds no mark lists no folder for it.
TEST(RunMark, TheRunAfterOneThatDidNotEndSweepsEveryFolderOfItsWalk) {
    EngineRig rig;
    rig.drives.File("C:\\src\\a.txt", "a", kT0);
    rig.drives.File("C:\\src\\vieux\\b.txt", "b", kT0);
    rig.drives.File("C:\\src\\vieux\\sous\\c.txt", "c", kT0);
    rig.Run("C:\\src", "E:\\dst");
    rig.drives.File("C:\\src\\vieux\\sous\\c.txt", "c2", kT0 + 10);
    rig.Run();
    ASSERT_EQ(rig.Label1.caption, kUpdateDone);
    EXPECT_EQ(rig.fs.Count(FsOp::SweepLeftovers), 0u);

    ASSERT_TRUE(rig.drives.fs().WriteMark(kMark, {"a run pulled out"}).ok());
    rig.drives.File("E:\\dst\\vieux\\.b.txt.pilkor-old", "older b");
    rig.drives.File("E:\\dst\\vieux\\.d.txt.pilkor-old", "older d", kT0);
    rig.drives.File("E:\\dst\\vieux\\sous\\.c.txt.pilkor-tmp", "c");
    rig.fs.calls.clear();
    rig.dialogs.ExpectBox(UnfinishedRunBox("E:\\dst"), Answer::Yes);
    rig.Run();
    EXPECT_EQ(rig.Label1.caption, kUpdateDone);
    EXPECT_EQ(rig.fs.Count(FsOp::Copy), 0u);
    Strings swept;
    for (const FaultyFileSystem::Call& call : rig.fs.calls)
        if (call.op == FsOp::SweepLeftovers) swept.push_back(call.path);
    std::sort(swept.begin(), swept.end());
    EXPECT_EQ(swept, (Strings{"E:\\dst", "E:\\dst\\vieux", "E:\\dst\\vieux\\sous"}));
    EXPECT_EQ(rig.drives.Tree("E:\\dst"),
              (Strings{"a.txt", "vieux\\", "vieux\\b.txt", "vieux\\d.txt", "vieux\\sous\\", "vieux\\sous\\c.txt"}));
    EXPECT_EQ(rig.drives.Read("E:\\dst\\vieux\\d.txt"), "older d");
    EXPECT_EQ(rig.drives.Read("E:\\dst\\vieux\\b.txt"), "b");
}

// The window answers while the mark goes to the device, as in every other
// flush of the run: "Arrêter" pressed then stops the run at its next file
// (the copy in hand, which the mark was written for, is made), and that
// run's end takes the mark away.
TEST(RunMark, TheWindowAnswersWhileTheMarkGoesToTheDevice) {
    EngineRig rig;
    rig.drives.File("C:\\src\\a.txt", "a", kT0);
    rig.drives.File("C:\\src\\b.txt", "b", kT0);
    rig.drives.Folder("E:\\dst");
    int stops = 0;
    rig.dialogs.onDoEvents = [&](int) {
        const auto& calls = rig.fs.calls;
        const bool markFlushed = calls.size() >= 2 && calls.back().op == FsOp::Flush &&
                                 calls[calls.size() - 2].op == FsOp::WriteLines &&
                                 calls[calls.size() - 2].path == kMark;
        if (markFlushed && rig.state.EnCours) {
            ++stops;
            rig.engine.cmdExit_Click();
        }
    };
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(rig.Label1.caption, kUpdateStopped);
    EXPECT_EQ(rig.drives.Tree("E:\\dst"), Strings{"a.txt"});
}

// A destination that refuses the mark is written without one.
TEST(RunMark, ADiskThatRefusesTheMarkIsWrittenWithoutOne) {
    EngineRig rig;
    rig.drives.File("C:\\src\\a.txt", "a", kT0);
    rig.fs.FailAlways(FsOp::WriteLines, kMark, MakeFailure(FailureKind::OtherFailure, "Permission refusée", "EACCES"));
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.drives.Read("E:\\dst\\a.txt"), "a");
    EXPECT_EQ(rig.fs.Count(FsOp::WriteLines, kMark), 1u);
    EXPECT_EQ(rig.Label1.caption, kUpdateDone);
}

TEST(RunMark, TheBoxTellsHowToHaveTheStickChecked) {
    const MessageBoxRequest box = UnfinishedRunBox("e:\\Sauvegarde");
    EXPECT_EQ(box.title, "Mise à jour inachevée");
    EXPECT_EQ(box.buttons, Buttons::YesNo);
    EXPECT_EQ(box.defaultButton, 2);  // "Non": what writes nothing more
    EXPECT_EQ(box.text,
              "La dernière mise à jour vers le disque E: ne s'est pas terminée (clé retirée trop tôt, Pilkor fermé "
              "de force ou ordinateur éteint). Le système de fichiers de la clé a pu être abîmé, sans que Pilkor "
              "puisse le voir.\nFaites-le vérifier avant de continuer : sous Windows, clic droit sur le lecteur "
              "dans l'Explorateur, Propriétés, Outils, « Vérifier » (« Analyser et réparer »), ou chkdsk /f ; sous "
              "Linux, fsck sur la clé démontée.\n\nContinuer la mise à jour quand même ?");
}

}  // namespace
}  // namespace pilkor::testing
