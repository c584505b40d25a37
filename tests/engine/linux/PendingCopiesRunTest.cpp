// Runs over the Linux backend, whose copies wait for their names: what a
// commit gives up is counted no more, the copied list shows exactly the
// files on the destination, and a program closed during a run keeps the
// copies already whole.

#include <cerrno>

#include <gtest/gtest.h>

#include "engine/CounterText.h"
#include "tests/engine/EngineRig.h"
#include "tests/support/linux/HeldSyncs.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

// The copied list's lines that tell a copy, sorted, against the files on
// the destination.
Strings CopiedLines(const EngineRig& rig) {
    Strings copied;
    for (const std::string& line : rig.Copied())
        if (!line.starts_with("Non Copié")) copied.push_back(line);
    std::sort(copied.begin(), copied.end());
    return copied;
}

// One naming in the middle of a batch fails (a folder now stands at the
// name) and another finds its folder gone: those two are listed as not
// copied and counted no more; every other file is copied and listed.
TEST(PendingCopiesRun, AFailedNamingLeavesTheListAndCountersAsTheDestinationIs) {
    EngineRig rig;
    // The walk's order: the subfolder "sub" first, then a to e.
    rig.drives.File("C:\\src\\sub\\s.txt", "s", kT0);
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        rig.drives.File(std::string("C:\\src\\") + name, name, kT0);
    rig.fs.afterCall = [&](const FaultyFileSystem::Call& call) {
        if (call.op != FsOp::Copy) return;
        if (call.path == "E:\\dst\\c.txt") rig.drives.Folder("E:\\dst\\c.txt");
        if (call.path == "E:\\dst\\sub\\s.txt") rig.drives.Remove("E:\\dst\\sub");
    };
    rig.Run("C:\\src", "E:\\dst");

    EXPECT_EQ(CopiedLines(rig), (Strings{"E:\\dst\\a.txt", "E:\\dst\\b.txt", "E:\\dst\\d.txt", "E:\\dst\\e.txt"}));
    EXPECT_EQ(rig.drives.Tree("E:\\dst"), (Strings{"a.txt", "b.txt", "c.txt\\", "d.txt", "e.txt"}));
    EXPECT_EQ(rig.Label3.caption, "4 fichiers copiés");
    EXPECT_EQ(rig.Copied().size(), 6u);
    EXPECT_EQ(rig.Copied()[4], "Non Copié (Chemin d'accès introuvable) E:\\dst\\sub\\s.txt");
    EXPECT_TRUE(rig.Copied()[5].starts_with("Non Copié (")) << rig.Copied()[5];
    EXPECT_TRUE(rig.Copied()[5].ends_with(") E:\\dst\\c.txt")) << rig.Copied()[5];
    EXPECT_EQ(rig.Label1.caption, LeftOutStatus(2));
}

// The device fails the sync of the first batch: its copies, counted when
// written, are counted no more; the box names the first of them, and the
// run stops. Whatever the list shows as copied is on the destination, and
// the run's mark stays there for the next run to sweep what the failed
// commit left.
TEST(PendingCopiesRun, ASyncThatFailsGivesUpItsBatchAndEndsTheRun) {
    HeldSyncs syncs;
    syncs.FailNext(0);  // the run's mark, put on the device before the copies
    syncs.FailNext(EIO);
    EngineRig rig([&](TempDrives& drives) {
        return LinuxFileSystemOver(drives, "CEF", posix::BatchLimits{2, std::uint64_t{1} << 30}, syncs.Call());
    });
    for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt", "5.txt", "6.txt"})
        rig.drives.File(std::string("C:\\src\\") + name, name, kT0);
    rig.dialogs.ExpectBox(DiskFullBox("C:\\src\\1.txt", "E:\\dst\\1.txt", "Erreur d'entrée/sortie sur le périphérique"),
                          Answer::Ok);
    rig.Run("C:\\src", "E:\\dst");

    EXPECT_EQ(rig.Label1.caption, "Mise à jour arrêtée.");
    EXPECT_EQ(rig.drives.Tree("E:\\dst"), (Strings{".pilkor-en-cours", "3.txt", "4.txt"}));
    EXPECT_EQ(CopiedLines(rig), (Strings{"E:\\dst\\3.txt", "E:\\dst\\4.txt"}));
    EXPECT_EQ(rig.Label3.caption, "2 fichiers copiés");
    EXPECT_EQ(rig.Copied().back(), "Non Copié (Erreur d'entrée/sortie sur le périphérique) E:\\dst\\2.txt");
}

// The window closed (or "&Quitter") while a large file is being copied: the
// run stops, the copy in hand is given up, the copies already whole keep
// their names, what the run wrote is flushed, and only then does the
// program end. The mark of the run goes with a flush that succeeds, as at
// any run's end; it stays when the commit's sync or the flush fails.
TEST(PendingCopiesRun, TheProgramClosedDuringARunKeepsTheCopiesAlreadyWhole) {
    struct Case {
        const char* name;
        int syncError;  // errno of the commit's sync, or 0
        bool flushFails;
        Strings tree;  // the destination once the program ended
    };
    const Case cases[] = {
        {"everything on the device", 0, false, {"a.txt", "b.bin"}},
        {"the commit's sync fails", EIO, false, {".pilkor-en-cours", "b.bin"}},
        {"the flush fails", 0, true, {".pilkor-en-cours", "a.txt", "b.bin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldSyncs syncs;
        EngineRig rig([&](TempDrives& drives) {
            return LinuxFileSystemOver(drives, "CEF", posix::BatchLimits{100, std::uint64_t{1} << 30}, syncs.Call());
        });
        rig.drives.File("C:\\src\\a.txt", "a", kT0);
        rig.drives.File("C:\\src\\b.bin", std::string(3 * kCopyPiece, 'b'), kT0);
        rig.drives.File("C:\\src\\c.txt", "c", kT0);
        rig.drives.File("E:\\dst\\b.bin", "older b", kT0 - 10);
        rig.QueFaireSelected = 0;
        // The first flush puts the mark on the device; the second is the end's.
        if (c.flushFails)
            rig.fs.Fail(FsOp::Flush, "E:\\",
                        MakeFailure(FailureKind::OtherFailure, "Périphérique non disponible", "EIO"), 2);
        rig.dialogs.onDoEvents = [&](int) {
            if (rig.state.A == "E:\\dst\\b.bin" && rig.Label5.foreColour == kRed && rig.dialogs.programEnds == 0 &&
                rig.state.EnCours) {
                if (c.syncError) syncs.FailNext(c.syncError);
                rig.engine.EndProgram();
            }
            EXPECT_EQ(rig.dialogs.programEnds, 0) << "the program ended before its run unwound";
        };
        rig.Run("C:\\src", "E:\\dst");

        EXPECT_EQ(rig.dialogs.programEnds, 1);
        EXPECT_EQ(rig.dialogs.Pending(), 0u);
        EXPECT_EQ(rig.drives.Tree("E:\\dst"), c.tree);
        EXPECT_EQ(rig.drives.Read("E:\\dst\\b.bin"), "older b");
        EXPECT_EQ(CopiedLines(rig), c.syncError ? Strings{} : Strings{"E:\\dst\\a.txt"});
    }
}

}  // namespace
}  // namespace pilkor::testing
