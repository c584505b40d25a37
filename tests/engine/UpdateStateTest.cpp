// The update state: the recent-files cut-off and the stop command.

#include <gtest/gtest.h>

#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

TEST(DateLim, IsNowMinusTheDaysTheTextBeginsWith) {
    EngineRig rig;
    const double now = rig.clock.Now();
    const struct {
        const char* text;
        double days;
    } cases[] = {
        {"30", 30}, {"", 0}, {" 7", 7}, {"1 5", 15}, {"1,5", 1}, {"-2", -2}, {"0.5", 0.5},
    };
    for (const auto& c : cases) {
        rig.TextNBJOURS.caption = c.text;
        rig.engine.RecomputeDateLim();
        // DateLim is the clock's now minus the text's leading number of days, 86400 seconds each;
        // "1 5" reads as 15 days, "1,5" as 1, "-2" puts the cut-off two days ahead.
        EXPECT_DOUBLE_EQ(rig.state.DateLim, now - c.days * 86400) << '"' << c.text << '"';
    }
    // A cut-off no date can hold is a failure that leaves the last one.
    for (const char* text : {"1e400", "99999999"}) {
        rig.TextNBJOURS.caption = text;
        rig.engine.RecomputeDateLim();
        // Both texts give a cut-off out of range, so DateLim keeps the last one set, 0.5 day
        // before now, from the first loop's last case.
        EXPECT_DOUBLE_EQ(rig.state.DateLim, now - 0.5 * 86400) << text;
    }
}

TEST(StopCommand, AFirstClickStopsTheRunAndASecondEndsTheProgram) {
    EngineRig rig;
    rig.drives.File("C:\\src\\a.txt", "a", kT0);
    rig.drives.File("C:\\src\\b.txt", "b", kT0);
    rig.Open("C:\\src", "E:\\dst");
    bool clicked = false;
    rig.dialogs.onDoEvents = [&](int) {
        // The click is made only once, at the first yield while EnCours is set, so it falls inside
        // the run.
        if (clicked || !rig.state.EnCours) return;
        clicked = true;
        EXPECT_EQ(rig.cmdExit.caption, "Arrêter");
        rig.engine.cmdExit_Click();
        EXPECT_FALSE(rig.state.EnCours);
        EXPECT_EQ(rig.cmdExit.caption, "&Quitter");
    };
    rig.Run();
    EXPECT_EQ(rig.dialogs.programEnds, 0);
    EXPECT_EQ(rig.Label1.caption, "Mise à jour arrêtée.");
    EXPECT_EQ(rig.engine.report().stopReason(), StopReason::StopCommand);
    // With the run over, the button reads "&Quitter" and this second click ends the program, once.
    rig.engine.cmdExit_Click();
    EXPECT_EQ(rig.dialogs.programEnds, 1);
}

}  // namespace
}  // namespace pilkor::testing
