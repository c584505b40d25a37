// While a run waits for the device to take a batch of copies, the window's
// events run: F1 and every control the user can reach are pressed then, and
// the copies waiting for their names must come out of it as if nothing had
// been pressed (and nothing pressed may wait for the device without
// yielding: the test would never end).

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/WinPath.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDrives.h"
#include "tests/support/linux/HeldSyncs.h"
#include "window/ControlNames.h"
#include "window/Pilkor.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

TEST(CommitWait, F1AndEveryReachableControlDuringTheWaitLeaveThePendingCopiesAlone) {
    TempDrives drives;
    HeldSyncs syncs;
    auto fs = LinuxFileSystemOver(drives, "CEF", posix::BatchLimits{3, std::uint64_t{1} << 30}, syncs.Call());
    ScriptedDialogs dialogs;
    FakeClock clock;
    Pilkor w(*fs, dialogs, clock);
    Strings names;
    for (int i = 1; i <= 8; ++i) {
        names.push_back(std::to_string(i) + ".txt");
        drives.File("C:\\Photos\\" + names.back(), "photo " + std::to_string(i), 1'700'000'000);
    }
    drives.File("C:\\Pilkor\\Photos.txt", "C:\\Photos\r\nE:\\Sauvegarde\r\n");
    w.Load();
    w.File2.listIndex = 0;
    w.Click(named::kActionFiles);
    w.Click(named::kOpen);

    // The first batch's sync is held: the pass goes on beside it, then its
    // commit of the next batch waits for it, yielding. Every yield meanwhile
    // presses F1 and every control the user can reach; once the pass can only
    // be in that wait, the sync goes on.
    syncs.Hold();
    int yieldsWhileHeld = 0;
    int pressed = 0;
    dialogs.onDoEvents = [&](int) {
        if (!syncs.Waiting()) return;
        Strings reachable;
        for (Control* control : w.AllControls())
            if (control->name != named::kQuitOrStop && w.Reachable(*control)) reachable.push_back(control->name);
        w.KeyDown(Key::F1);
        for (const std::string& name : reachable) {
            w.Click(name);
            w.Change(name);
            ++pressed;
        }
        if (++yieldsWhileHeld == 30) syncs.Let();
    };
    w.Click(named::kRun);

    EXPECT_EQ(yieldsWhileHeld, 30);
    EXPECT_GT(pressed, 30);
    EXPECT_EQ(w.Label1.caption, "Mise à jour effectuée avec succès");
    EXPECT_EQ(w.Label3.caption, "8 fichiers copiés");
    EXPECT_EQ(drives.Tree("E:\\Sauvegarde"), names);
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(drives.Read("E:\\Sauvegarde\\" + std::to_string(i) + ".txt"), "photo " + std::to_string(i));
    EXPECT_EQ(dialogs.programEnds, 0);
}

}  // namespace
}  // namespace pilkor::testing
