// The copy pass: the existing-file choices, the question, read-only refusals,
// free names, failed and mismatched copies, the Abort/Retry/Ignore box, the
// recent filter, a stop from a yield, and the texts the user reads.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/CounterText.h"
#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

const std::string kSrc = "C:\\src\\a.txt";
const std::string kDst = "E:\\dst\\a.txt";
const std::string kRenamed = "E:\\dst\\a(1).txt";

enum class Dest { Absent, Older, Newer, WithinTwoSeconds, ReadOnlyOlder };
enum class Outcome { Copied, Left, Refused, Renamed };

TEST(ExistingFileChoice, DecidesByTheDestinationFound) {
    const struct {
        int choice;
        Dest dest;
        Outcome outcome;
    } cases[] = {
        {0, Dest::Absent, Outcome::Copied},
        {0, Dest::Older, Outcome::Copied},
        {0, Dest::Newer, Outcome::Copied},
        {0, Dest::WithinTwoSeconds, Outcome::Copied},
        {0, Dest::ReadOnlyOlder, Outcome::Refused},
        {1, Dest::Absent, Outcome::Copied},
        {1, Dest::Older, Outcome::Copied},
        {1, Dest::Newer, Outcome::Left},
        {1, Dest::WithinTwoSeconds, Outcome::Left},
        {1, Dest::ReadOnlyOlder, Outcome::Refused},
        {3, Dest::Absent, Outcome::Copied},
        {3, Dest::Older, Outcome::Left},
        {3, Dest::Newer, Outcome::Left},
        {3, Dest::ReadOnlyOlder, Outcome::Refused},
        {4, Dest::Absent, Outcome::Copied},
        {4, Dest::Older, Outcome::Renamed},
        {4, Dest::Newer, Outcome::Renamed},
        {4, Dest::ReadOnlyOlder, Outcome::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("choice " + std::to_string(c.choice) + ", destination case " +
                     std::to_string(static_cast<int>(c.dest)));
        EngineRig rig;
        rig.drives.File(kSrc, "source", kT0);
        rig.drives.Folder("E:\\dst");
        switch (c.dest) {
            case Dest::Absent:
                break;
            case Dest::Older:
                rig.drives.File(kDst, "old", kT0 - 10);
                break;
            case Dest::Newer:
                rig.drives.File(kDst, "new", kT0 + 10);
                break;
            case Dest::WithinTwoSeconds:
                rig.drives.File(kDst, "fat", kT0 - 1);
                break;
            case Dest::ReadOnlyOlder:
                rig.drives.File(kDst, "ro", kT0 - 10);
                rig.drives.ReadOnly(kDst);
                break;
        }
        const std::string before = c.dest == Dest::Absent ? "" : rig.drives.Read(kDst);
        rig.QueFaireSelected = c.choice;
        rig.Run("C:\\src", "E:\\dst");

        switch (c.outcome) {
            case Outcome::Copied:
                EXPECT_EQ(rig.drives.Read(kDst), "source");
                EXPECT_EQ(rig.drives.TimeOf(kDst), kT0);
                EXPECT_EQ(rig.Copied(), Strings{kDst});
                EXPECT_EQ(rig.Label3.caption, "1 fichier copié");
                break;
            case Outcome::Left:
                EXPECT_EQ(rig.drives.Read(kDst), before);
                EXPECT_TRUE(rig.Copied().empty());
                EXPECT_EQ(rig.Label3.caption, " 0 fichier copié");
                break;
            case Outcome::Refused:
                EXPECT_EQ(rig.drives.Read(kDst), before);
                EXPECT_EQ(rig.Copied(), Strings{"Non Copié (Lecture Seule) " + kDst});
                EXPECT_EQ(rig.Label3.caption, " 0 fichier copié");
                break;
            case Outcome::Renamed:
                EXPECT_EQ(rig.drives.Read(kDst), before);
                EXPECT_EQ(rig.drives.Read(kRenamed), "source");
                EXPECT_EQ(rig.Copied(), Strings{kRenamed});
                EXPECT_EQ(rig.Label3.caption, "1 fichier copié");
                break;
        }
        EXPECT_FALSE(rig.drives.Exists(c.outcome == Outcome::Renamed ? "E:\\dst\\a(2).txt" : kRenamed));
        // A file left out is no success: the status says so.
        EXPECT_EQ(rig.Label1.caption, c.outcome == Outcome::Refused ? LeftOutStatus(1) : kUpdateDone);
    }
}

TEST(ExistingFileChoice, AskAnswersYesNoAndCancel) {
    const MessageBoxRequest question{"Voulez vous remplacer " + kDst + " ? déja existant.", Buttons::YesNoCancel,
                                     Icon::Question, 1, "Fichier existant"};
    const struct {
        Answer answer;
        const char* content;
        const char* status;
        bool drawsCells;
    } cases[] = {
        {Answer::Yes, "source", "Mise à jour effectuée avec succès", true},
        {Answer::No, "old", "Mise à jour effectuée avec succès", true},
        {Answer::Cancel, "old", "Mise à jour arrêtée.", false},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        rig.drives.File(kSrc, "source", kT0);
        rig.drives.File("C:\\src\\b.txt", "b", kT0);
        rig.drives.File(kDst, "old", kT0 + 10);
        rig.QueFaireSelected = 2;
        rig.dialogs.ExpectBox(question, c.answer);
        rig.Open("C:\\src", "E:\\dst");
        rig.engine.RunUpdate();  // without the run command, which clears the strip at the end
        const auto cellsDrawn = std::count(rig.PB.filled.begin(), rig.PB.filled.end(), true);
        EXPECT_EQ(rig.drives.Read(kDst), c.content);
        EXPECT_EQ(rig.Label1.caption, c.status);
        // Cancel ends the pass at once: b.txt is not reached and no cell is drawn.
        EXPECT_EQ(rig.drives.Exists("E:\\dst\\b.txt"), c.answer != Answer::Cancel);
        EXPECT_EQ(cellsDrawn > 0, c.drawsCells);
    }
}

TEST(NextFreeName, NumbersTheFileOwnName) {
    EngineRig rig;
    rig.drives.File("E:\\B\\a.jpg");
    rig.drives.File("E:\\B\\b(1).jpg");
    rig.drives.Folder("E:\\B\\c(1).jpg");   // a folder does not take the name
    rig.drives.File("E:\\B\\.cfg(1).txt");  // nor a hidden file
    const struct {
        const char* p;
        const char* free;
    } cases[] = {
        {"E:\\B\\a.jpg", "E:\\B\\a(1).jpg"},       {"E:\\B\\b.jpg", "E:\\B\\b(2).jpg"},
        {"E:\\B\\c.jpg", "E:\\B\\c(1).jpg"},       {"E:\\B\\.cfg.txt", "E:\\B\\.cfg(1).txt"},
        {"E:\\B\\README", "E:\\B\\README(1)"},     {"E:\\Photos.old\\data", "E:\\Photos.old\\data(1)"},
        {"E:\\B\\x.tar.gz", "E:\\B\\x.tar(1).gz"}, {"E:\\missing\\a.jpg", "E:\\missing\\a(1).jpg"},
    };
    for (const auto& c : cases) {
        auto name = rig.engine.copyPass().NextFreeName(c.p);
        ASSERT_TRUE(name.ok()) << c.p;
        EXPECT_EQ(*name, c.free) << c.p;
    }
}

TEST(NextFreeName, WithoutAFreeNameTheFileIsNotCopiedAndTheExistingOneIsKept) {
    for (bool searchFails : {false, true}) {
        SCOPED_TRACE(searchFails ? "search fails" : "all 100 names taken");
        EngineRig rig;
        rig.drives.File(kSrc, "source", kT0);
        rig.drives.File(kDst, "kept", kT0 - 10);
        if (searchFails)
            rig.fs.FailAlways(FsOp::Stat, kRenamed, MakeFailure(FailureKind::OtherFailure, "Erreur", "EIO"));
        else
            for (int n = 1; n <= 100; ++n) rig.drives.File("E:\\dst\\a(" + std::to_string(n) + ").txt", "n");
        rig.QueFaireSelected = 4;
        rig.Run("C:\\src", "E:\\dst");
        EXPECT_EQ(rig.drives.Read(kDst), "kept");
        EXPECT_EQ(rig.Copied(), Strings{"Non Copié (Aucun nom libre) " + kDst});
        EXPECT_EQ(rig.Label3.caption, " 0 fichier copié");
        EXPECT_EQ(rig.Label1.caption, "Mise à jour terminée : 1 fichier non copié, voir la liste des fichiers copiés.");
    }
}

// The pass reads the statuses of its next files together, before their
// turn: none may hide what was written since.
TEST(StatusesReadTogether, AFileCopiedUnderAFreeNameIsFoundByTheLaterSourceOfThatName) {
    // "k3" is copied under the free name "k3(1)", which the source "k3(1)",
    // next in the walk, then finds taken. Ten pairs: several share a stretch.
    EngineRig rig;
    for (int n = 0; n < 10; ++n) {
        const std::string name = "k" + std::to_string(n);
        rig.drives.File("C:\\src\\" + name, "new " + name, kT0);
        rig.drives.File("C:\\src\\" + name + "(1)", "second " + name, kT0);
        rig.drives.File("E:\\dst\\" + name, "old " + name, kT0 - 10);
    }
    rig.QueFaireSelected = 4;
    rig.Run("C:\\src", "E:\\dst");
    for (int n = 0; n < 10; ++n) {
        const std::string name = "k" + std::to_string(n);
        EXPECT_EQ(rig.drives.Read("E:\\dst\\" + name), "old " + name);
        EXPECT_EQ(rig.drives.Read("E:\\dst\\" + name + "(1)"), "new " + name);
        EXPECT_EQ(rig.drives.Read("E:\\dst\\" + name + "(1)(1)"), "second " + name);
    }
    EXPECT_EQ(rig.Label3.caption, "20 fichiers copiés");
}

TEST(StatusesReadTogether, FilesPutInTheDestinationWhileAQuestionIsOpenAreAskedAbout) {
    EngineRig rig;
    for (int n = 0; n < 10; ++n) rig.drives.File("C:\\src\\f" + std::to_string(n) + ".txt", "source", kT0);
    rig.drives.File("E:\\dst\\f5.txt", "old", kT0 - 10);
    rig.QueFaireSelected = 2;
    const auto question = [](int n) {
        const std::string path = "E:\\dst\\f" + std::to_string(n) + ".txt";
        return MessageBoxRequest{"Voulez vous remplacer " + path + " ? déja existant.", Buttons::YesNoCancel,
                                 Icon::Question, 1, "Fichier existant"};
    };
    rig.dialogs.ExpectBox(question(5), Answer::Yes);
    for (int n = 6; n < 10; ++n) rig.dialogs.ExpectBox(question(n), Answer::No);
    bool put = false;
    rig.dialogs.onBox = [&](const MessageBoxRequest&) {
        if (put) return;
        put = true;
        for (int n = 6; n < 10; ++n) rig.drives.File("E:\\dst\\f" + std::to_string(n) + ".txt", "put meanwhile");
    };
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.dialogs.shown.size(), 5U);
    for (int n = 6; n < 10; ++n) EXPECT_EQ(rig.drives.Read("E:\\dst\\f" + std::to_string(n) + ".txt"), "put meanwhile");
    EXPECT_EQ(rig.drives.Read("E:\\dst\\f5.txt"), "source");
    EXPECT_EQ(rig.Label3.caption, "6 fichiers copiés");
}

TEST(StatusesReadTogether, AFilePutInTheDestinationDuringALargeCopyIsKept) {
    EngineRig rig;
    // Small files first: the room check comes with the first, and the large
    // file and the one after it are read in one stretch.
    for (int n = 0; n < 8; ++n) rig.drives.File("C:\\src\\" + std::to_string(n) + ".txt", "small", kT0);
    rig.drives.File("C:\\src\\large.bin", std::string(2 * kCopyPiece + 10, 'L'), kT0);
    rig.drives.File("C:\\src\\later.txt", "source", kT0);
    rig.drives.Folder("E:\\dst");
    rig.QueFaireSelected = 3;  // an existing file is left as it is
    rig.dialogs.onDoEvents = [&](int) {
        if (rig.fs.Count(FsOp::Copy) == 9 && !rig.drives.Exists("E:\\dst\\later.txt"))
            rig.drives.File("E:\\dst\\later.txt", "put meanwhile", kT0 + 10);
    };
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.drives.Read("E:\\dst\\later.txt"), "put meanwhile");
    EXPECT_EQ(rig.Label3.caption, "9 fichiers copiés");
}

TEST(FailedCopy, IsNeverCountedAndNeverDestroysTheDestination) {
    // The older destination has the source's size: a size check alone would
    // take the failed copy for a good one.
    EngineRig rig;
    rig.drives.File(kSrc, "source", kT0);
    rig.drives.File(kDst, "SOURCE", kT0 - 10);
    rig.drives.File("C:\\src\\b.txt", "b", kT0);
    rig.fs.Fail(FsOp::Copy, kDst, MakeFailure(FailureKind::OtherFailure, "Disque plein", "ENOSPC"));
    rig.dialogs.ExpectBox(DiskFullBox(kSrc, kDst, "Disque plein"), Answer::Ok);
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.drives.Read(kDst), "SOURCE");
    EXPECT_TRUE(rig.Copied().empty());
    EXPECT_EQ(rig.Label3.caption, " 0 fichier copié");
    EXPECT_FALSE(rig.drives.Exists("E:\\dst\\b.txt"));  // the pass is over
    EXPECT_EQ(rig.fs.Count(FsOp::Delete, kDst), 0u);
    EXPECT_EQ(rig.Label1.caption, "Mise à jour arrêtée.");
    EXPECT_EQ(rig.cmdExit.caption, "&Quitter");
}

// "Succès" means the stick may be pulled out: what the run wrote is flushed to
// the destination's device first, the window yielding and saying so meanwhile;
// a flush that fails is the disk-full end with its reason.
TEST(Flush, TheRunEndsOnlyOnceWhatItWroteIsOnTheDevice) {
    EngineRig rig;
    rig.drives.File(kSrc, "source", kT0);
    int yieldsWhileFlushing = 0;
    rig.dialogs.onDoEvents = [&](int) {
        if (rig.Label5.caption == "Enregistrement des données sur le disque de destination...") ++yieldsWhileFlushing;
    };
    rig.Run("C:\\src", "E:\\dst");
    // The run's own, between the flushes of its mark (on the device before
    // the first write, and gone once the run is).
    EXPECT_EQ(rig.fs.Count(FsOp::Flush, "E:\\"), 3u);
    EXPECT_GE(yieldsWhileFlushing, 2);    // the window answers while the device works
    EXPECT_EQ(rig.Label5.caption, kDst);  // the last file again once done, as it was shown
    EXPECT_EQ(rig.Label5.foreColour, kRed);
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");

    // Nothing written, nothing to wait for.
    rig.Run();
    EXPECT_EQ(rig.fs.Count(FsOp::Flush), 3u);

    rig.drives.File(kSrc, "newer", kT0 + 10);
    rig.fs.Fail(FsOp::Flush, "E:\\",
                MakeFailure(FailureKind::OtherFailure, "Erreur d'entrée/sortie sur le périphérique", "EIO"), 2);
    rig.dialogs.ExpectBox(DiskFullBox(kSrc, kDst, "Erreur d'entrée/sortie sur le périphérique"), Answer::Ok);
    rig.Run();
    EXPECT_EQ(rig.Label1.caption, "Mise à jour arrêtée.");
    EXPECT_EQ(rig.cmdExit.caption, "&Quitter");
}

// A source rewritten shorter while it is copied (a program saving it
// meanwhile): the copy comes out short and never takes the name. An older
// file stays byte for byte as it was, a new name stays free, and the run
// ends as on a full disk without deleting anything.
// A large source saved again while it is copied: the copy comes out short
// and never takes the name. The disk is not full: the file is told, the run
// goes on to the next one, and the next run copies it whole.
TEST(FailedCopy, ASourceRewrittenDuringItsCopyLeavesTheOlderFileWhole) {
    for (bool existedBefore : {false, true}) {
        SCOPED_TRACE(existedBefore ? "destination existed" : "destination new");
        EngineRig rig;
        rig.drives.File(kSrc, std::string(3 * kCopyPiece, 's'), kT0);
        rig.drives.File("C:\\src\\b.txt", "next", kT0);
        const std::string older(kCopyPiece / 2, 'o');
        if (existedBefore) rig.drives.File(kDst, older, kT0 - 10);
        rig.fs.RewriteSourceDuringCopy(kDst, "saved again");
        rig.QueFaireSelected = 0;
        rig.Run("C:\\src", "E:\\dst");
        EXPECT_EQ(rig.drives.Exists(kDst), existedBefore);
        if (existedBefore) {
            EXPECT_EQ(rig.drives.Read(kDst), older);
            EXPECT_EQ(rig.drives.TimeOf(kDst), kT0 - 10);
        }
        EXPECT_EQ(rig.drives.Tree("E:\\dst"), existedBefore ? (Strings{"a.txt", "b.txt"}) : Strings{"b.txt"});
        EXPECT_EQ(rig.fs.Count(FsOp::Delete, kDst), 0u);
        EXPECT_EQ(rig.Copied(),
                  (Strings{"Non Copié (Fichier source modifié pendant sa copie) E:\\dst\\a.txt", "E:\\dst\\b.txt"}));
        EXPECT_EQ(rig.Label3.caption, "1 fichier copié");
        EXPECT_EQ(rig.Label1.caption, LeftOutStatus(1));

        rig.lstFoundFiles.Clear();
        rig.List1.Clear();
        rig.Run("C:\\src", "E:\\dst");
        EXPECT_EQ(rig.drives.Read(kDst), "saved again");
        EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
    }
}

TEST(FailedCopy, ASourceThatGrowsBeforeItsCopyIsCopiedWhole) {
    EngineRig rig;
    rig.drives.Folder("E:\\dst");  // not made by the run: its files' statuses are read
    rig.drives.File(kSrc, "source", kT0);
    rig.drives.File("C:\\src\\z.txt", "z", kT0);
    rig.fs.afterCall = [&](const FaultyFileSystem::Call& call) {
        if (call.op == FsOp::Stat && call.path == kDst) rig.drives.File(kSrc, "source, longer now", kT0);
    };
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.drives.Read(kDst), "source, longer now");
    EXPECT_EQ(rig.drives.Read("E:\\dst\\z.txt"), "z");
    EXPECT_EQ(rig.Label3.caption, "2 fichiers copiés");
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
}

TEST(FailedCopy, ASourceChangedWhileTheQuestionWasOpenIsCopiedAsItIsNow) {
    EngineRig rig;
    rig.drives.File(kSrc, "source", kT0);
    rig.drives.File(kDst, "old", kT0 - 10);
    rig.QueFaireSelected = 2;
    rig.fs.afterCall = [&](const FaultyFileSystem::Call& call) {
        if (call.op == FsOp::Stat && call.path == kDst && rig.dialogs.shown.empty())
            rig.drives.File(kSrc, "source, saved again", kT0 + 5);
    };
    rig.dialogs.ExpectBox({"Voulez vous remplacer " + kDst + " ? déja existant.", Buttons::YesNoCancel, Icon::Question,
                           1, "Fichier existant"},
                          Answer::Yes);
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.drives.Read(kDst), "source, saved again");
    EXPECT_EQ(rig.Label3.caption, "1 fichier copié");
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
}

TEST(CopyHandler, AMissingDestinationFolderAsksAbortRetryOrIgnore) {
    // A file stands where the destination folder should be: the folder can
    // never be made, and every step on a path inside it finds no path.
    const std::string B = "C:\\src\\sub\\x.txt", A = "E:\\dst\\sub\\x.txt";
    {
        SCOPED_TRACE("Ignore");
        EngineRig rig;
        rig.drives.File(B, "x", kT0);
        rig.drives.File("E:\\dst\\sub", "a file");
        rig.dialogs
            .ExpectBox(PathNotFoundBox(B, A), Answer::Ignore)  // reading A's status
            .ExpectBox(PathNotFoundBox(B, A), Answer::Ignore)  // the copy
            .ExpectBox(DiskFullBox(B, A, "Chemin d'accès introuvable"), Answer::Ok);
        rig.Run("C:\\src", "E:\\dst");
        EXPECT_EQ(rig.drives.Read("E:\\dst\\sub"), "a file");
        EXPECT_EQ(rig.Label1.caption, "Mise à jour arrêtée.");
    }
    {
        SCOPED_TRACE("Abort");
        EngineRig rig;
        // The last subfolder first: "zz" is copied before "sub" fails.
        rig.drives.File("C:\\src\\zz\\w.txt", "w", kT0);
        rig.drives.File(B, "x", kT0);
        rig.drives.File("C:\\src\\y.txt", "y", kT0);
        rig.drives.File("E:\\dst\\sub", "a file");
        rig.dialogs.ExpectBox(PathNotFoundBox(B, A), Answer::Abort);
        rig.Run("C:\\src", "E:\\dst");
        EXPECT_EQ(rig.dialogs.programEnds, 1);
        EXPECT_EQ(rig.drives.Read("E:\\dst\\zz\\w.txt"), "w");  // whole copies keep their names
        EXPECT_FALSE(rig.drives.Exists("E:\\dst\\y.txt"));      // nothing more is done
        EXPECT_EQ(rig.Label1.caption, "Mise à jour arrêtée.");
    }
    {
        SCOPED_TRACE("Retry after the drive is back");
        EngineRig rig;
        rig.drives.File(kSrc, "source", kT0);
        rig.fs.Fail(FsOp::Copy, kDst, MakeFailure(FailureKind::PathNotFound));
        rig.dialogs.ExpectBox(PathNotFoundBox(kSrc, kDst), Answer::Retry);
        rig.Run("C:\\src", "E:\\dst");
        EXPECT_EQ(rig.drives.Read(kDst), "source");
        EXPECT_EQ(rig.Label3.caption, "1 fichier copié");
        EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
    }
}

TEST(CopyPass, AFoundEntryOutsideSourceIsSkippedNotCopiedElsewhere) {
    EngineRig rig;
    rig.drives.File(kSrc, "source", kT0);
    rig.drives.File("C:\\x", "stray", kT0);
    rig.drives.File("C:\\src2\\y.txt", "sibling", kT0);
    rig.drives.Folder("E:\\dst2");
    rig.QueFaireSelected = 0;  // "Le Remplacer": any destination in hand would be overwritten
    rig.Open("C:\\src", "E:\\dst");
    rig.engine.walk().StartScan();
    // Entries of an earlier walk of another pair, which the found list keeps
    // until the picker is entered.
    ASSERT_TRUE(rig.lstFoundFiles.AddItem("C:\\x").ok());
    ASSERT_TRUE(rig.lstFoundFiles.AddItem("C:\\src2\\y.txt").ok());
    rig.engine.copyPass().CopyFoundFiles();
    ASSERT_TRUE(rig.fs.Flush("E:\\", [] {}).ok());
    EXPECT_EQ(rig.drives.Read(kDst), "source");
    EXPECT_EQ(rig.drives.Tree("E:\\dst"), Strings{"a.txt"});
    EXPECT_EQ(rig.drives.Tree("E:\\dst2"), Strings{});
    EXPECT_EQ(rig.Copied(), Strings{kDst});
    EXPECT_EQ(rig.Label3.caption, "1 fichier copié");
}

// A folder the run made holds nothing but the run's own copies: its files'
// destinations are not read. One that stood before the run is read, file by
// file, and the existing-file choice is kept there; at the next run every
// folder stands, and every destination is read.
TEST(CopyPass, ReadsNoDestinationInAFolderTheRunMade) {
    EngineRig rig;
    rig.QueFaireSelected = 3;  // "Ne rien faire": a file found is kept
    rig.drives.File("C:\\src\\kept.txt", "new", kT0);
    rig.drives.File("C:\\src\\sub\\a.txt", "a", kT0);
    rig.drives.File("C:\\src\\sub\\deeper\\b.txt", "b", kT0);
    rig.drives.File("E:\\dst\\kept.txt", "old", kT0);
    const Strings destinations = {"E:\\dst\\kept.txt", "E:\\dst\\sub\\a.txt", "E:\\dst\\sub\\deeper\\b.txt"};
    const auto reads = [&] {
        std::vector<std::size_t> counts;
        for (const std::string& path : destinations) counts.push_back(rig.fs.Count(FsOp::Stat, path));
        rig.fs.calls.clear();
        return counts;
    };
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(reads(), (std::vector<std::size_t>{1, 0, 0}));
    EXPECT_EQ(rig.drives.Read("E:\\dst\\kept.txt"), "old");
    EXPECT_EQ(rig.drives.Read("E:\\dst\\sub\\deeper\\b.txt"), "b");
    EXPECT_EQ(rig.Label3.caption, "2 fichiers copiés");

    rig.drives.File("C:\\src\\sub\\a.txt", "a, changed", kT0 + 10);
    rig.lstFoundFiles.Clear();  // as the picker leaves it before a pair is opened again
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(reads(), (std::vector<std::size_t>{1, 1, 1}));
    EXPECT_EQ(rig.drives.Read("E:\\dst\\sub\\a.txt"), "a");  // kept, as the choice says
    EXPECT_EQ(rig.Label3.caption, " 0 fichier copié");
}

// A source whose status cannot be read, other than gone, is listed and
// counted; one gone since the walk is passed over.
TEST(CopyPass, ASourceThatCannotBeReadIsLeftOutAndOneGoneIsPassedOver) {
    EngineRig rig;
    rig.drives.File("C:\\src\\a.txt", "a", kT0);
    rig.drives.File("C:\\src\\b.txt", "b", kT0);
    rig.drives.File("C:\\src\\c.txt", "c", kT0);
    rig.fs.FailAlways(FsOp::Stat, "C:\\src\\a.txt",
                      MakeFailure(FailureKind::OtherFailure, "Permission refusée", "EACCES"));
    rig.fs.FailAlways(FsOp::Stat, "C:\\src\\b.txt", MakeFailure(FailureKind::FileNotFound));
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.Copied(), (Strings{"Non Copié (Permission refusée) E:\\dst\\a.txt", "E:\\dst\\c.txt"}));
    EXPECT_EQ(rig.Label1.caption, LeftOutStatus(1));
}

TEST(RecentFilter, SkipsOlderFilesButDrawsTheirCell) {
    EngineRig rig;
    const FileTime now = static_cast<FileTime>(rig.clock.Now());
    rig.drives.File("C:\\src\\new.txt", "n", now - 6 * 86400);
    rig.drives.File("C:\\src\\old.txt", "o", now - 8 * 86400);
    rig.CheckNBjours.value = 1;
    rig.TextNBJOURS.caption = "7";
    rig.engine.RecomputeDateLim();
    rig.Open("C:\\src", "E:\\dst");
    rig.engine.RunUpdate();
    EXPECT_EQ(rig.drives.Tree("E:\\dst"), Strings{"new.txt"});
    EXPECT_EQ(rig.Label3.caption, "1 fichier copié");
    EXPECT_EQ(rig.Label5.caption, "E:\\dst\\new.txt");  // the skipped file shows no destination
    EXPECT_TRUE(std::all_of(rig.PB.filled.begin(), rig.PB.filled.end(), [](bool cell) { return cell; }));

    // "-2" puts the cut-off two days ahead: every file is skipped.
    rig.TextNBJOURS.caption = "-2";
    rig.engine.RecomputeDateLim();
    rig.drives.Remove("E:\\dst\\new.txt");
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_EQ(rig.drives.Tree("E:\\dst"), Strings{});
    EXPECT_EQ(rig.Label3.caption, " 0 fichier copié");
}

// A click on the stop command at a given yield: the walk yields at each
// folder's entry (2 here), the pass at each file's start, after each file is
// decided and in its progress cell. (A disk that tells no free room has no
// room check, which yields too. The yields while a flush waits for the
// device are as many as the device takes: they are not counted.)
TEST(StopCommand, StopsTheRunAtTheYieldItWasClickedIn) {
    const struct {
        int yield;
        std::size_t found;
        const char* copied;
    } cases[] = {
        {1, 0, " 0 fichier copié"}, {2, 0, " 0 fichier copié"}, {3, 3, " 0 fichier copié"},  {4, 3, "1 fichier copié"},
        {5, 3, "1 fichier copié"},  {6, 3, "1 fichier copié"},  {7, 3, "2 fichiers copiés"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stop at yield " + std::to_string(c.yield));
        EngineRig rig;
        rig.fs.freeSpaceUnknown = true;
        rig.drives.File("C:\\src\\sub\\1.txt", "1", kT0);
        rig.drives.File("C:\\src\\2.txt", "2", kT0);
        rig.drives.File("C:\\src\\3.txt", "3", kT0);
        std::string captionWhenStopped;
        int yield = 0;
        rig.dialogs.onDoEvents = [&](int) {
            if (!rig.fs.calls.empty() && rig.fs.calls.back().op == FsOp::Flush) return;
            if (++yield != c.yield) return;
            EXPECT_EQ(rig.cmdExit.caption, "Arrêter");
            rig.engine.cmdExit_Click();
            captionWhenStopped = rig.cmdExit.caption;
        };
        rig.Run("C:\\src", "E:\\dst");
        EXPECT_EQ(captionWhenStopped, "&Quitter");
        EXPECT_EQ(rig.Found().size(), c.found);
        EXPECT_EQ(rig.Label3.caption, c.copied);
        EXPECT_EQ(rig.Label1.caption, "Mise à jour arrêtée.");
        EXPECT_EQ(rig.dialogs.programEnds, 0);
    }
}

TEST(RunCommand, ShowsTheCountersAndTextsAsTheUserReadsThem) {
    EngineRig rig;
    rig.drives.File("C:\\src\\1.txt", "1", kT0);
    rig.drives.File("C:\\src\\2.txt", "2", kT0);
    rig.drives.File("C:\\src\\sub\\3.txt", "3", kT0);
    rig.Open("C:\\src", "E:\\dst");
    rig.Command3.visible = rig.Command7.visible = rig.Command8.visible = true;
    std::vector<std::string> copiedTexts;
    rig.dialogs.onDoEvents = [&](int) {
        if (copiedTexts.empty() || copiedTexts.back() != rig.Label3.caption) copiedTexts.push_back(rig.Label3.caption);
        EXPECT_FALSE(rig.Command3.visible || rig.Command7.visible || rig.Command8.visible);
    };
    rig.Run();
    EXPECT_EQ(rig.lblCount.caption, " 3");
    EXPECT_EQ(copiedTexts, (Strings{" 0 fichier copié", "1 fichier copié", "2 fichiers copiés", "3 fichiers copiés"}));
    EXPECT_EQ(rig.Copied(), (Strings{"E:\\dst\\sub\\3.txt", "E:\\dst\\1.txt", "E:\\dst\\2.txt"}));
    EXPECT_EQ(rig.Label5.caption, "E:\\dst\\2.txt");
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
    EXPECT_EQ(rig.cmdExit.caption, "&Quitter");
    EXPECT_TRUE(rig.Command1.visible);
    EXPECT_TRUE(rig.Command7.visible);
    EXPECT_FALSE(rig.Command3.visible);
    EXPECT_TRUE(std::none_of(rig.PB.filled.begin(), rig.PB.filled.end(), [](bool cell) { return cell; }));

    // A second run goes over the same entries again, and finds them equal.
    rig.Open("C:\\src", "E:\\dst");
    rig.Run();
    EXPECT_EQ(rig.lblCount.caption, " 6");
    EXPECT_EQ(rig.Label3.caption, " 0 fichier copié");
    EXPECT_EQ(rig.Copied().size(), 3u);
}

TEST(RunCommand, WithoutAPairOnlyHidesTheCommandsAndResetsTheCounter) {
    for (const auto& [source, destination] : {std::pair{"", "E:\\dst"}, std::pair{"C:\\src", ""}}) {
        EngineRig rig;
        rig.state.Source = source;
        rig.state.Destination = destination;
        rig.Run();
        EXPECT_EQ(rig.Label3.caption, " 0 fichier copié");
        EXPECT_FALSE(rig.Command3.visible);
        EXPECT_EQ(rig.Label1.caption, "");
        EXPECT_EQ(rig.dialogs.doEventsCount, 0);
    }
}

TEST(RunCommand, AnEmptySourceCopiesNothingAndSucceeds) {
    EngineRig rig;
    rig.drives.Folder("C:\\src");
    rig.Run("C:\\src", "E:\\dst");
    EXPECT_TRUE(rig.Found().empty());
    EXPECT_TRUE(rig.drives.Exists("E:\\dst"));
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
    EXPECT_TRUE(rig.Command1.visible);
}

}  // namespace
}  // namespace pilkor::testing
