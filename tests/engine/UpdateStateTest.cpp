// The update state: the leading-number reading, the recent-files cut-off,
// the path mapping and the stop command.

#include <gtest/gtest.h>

#include "engine/UpdateEngine.h"
#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"", 0},        {"abc", 0},    {"30", 30},          {" 7", 7},        {"1 5", 15},        {"1,5", 1},
        {"-2", -2},     {"- 2", -2},   {"+3", 3},           {"--2", 0},       {"2.5", 2.5},       {".5", 0.5},
        {"1 . 5", 1.5}, {"1e2", 100},  {"1E+2x", 100},      {"1e", 1},        {"1e-", 1},         {"12abc", 12},
        {"3 jours", 3}, {"1e-400", 0}, {"0.00000e-400", 0}, {"1e400", 1e308}, {"-1e400", -1e308},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.number) << '"' << c.text << '"';
}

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
        EXPECT_DOUBLE_EQ(rig.state.DateLim, now - c.days * 86400) << '"' << c.text << '"';
    }
    // A cut-off no date can hold is a failure that leaves the last one.
    for (const char* text : {"1e400", "99999999"}) {
        rig.TextNBJOURS.caption = text;
        rig.engine.RecomputeDateLim();
        EXPECT_DOUBLE_EQ(rig.state.DateLim, now - 0.5 * 86400) << text;
    }
}

TEST(PathMapping, JoinsWhatFollowsSourceToDestinationWithOneSeparator) {
    EngineRig rig;
    const struct {
        const char* source;
        const char* destination;
        const char* p;
        const char* mapped;
    } cases[] = {
        {"C:\\Photos", "E:\\Backup", "C:\\Photos\\Rome\\a.jpg", "E:\\Backup\\Rome\\a.jpg"},
        {"C:\\Photos", "E:\\Backup", "C:\\Photos", "E:\\Backup"},
        {"C:\\Photos", "E:\\", "C:\\Photos\\Rome", "E:\\Rome"},
        {"C:\\Photos", "E:\\", "C:\\Photos", "E:\\"},
        {"C:\\", "E:\\Backup", "C:\\x", "E:\\Backup\\x"},
        {"C:\\", "E:\\Backup", "C:\\", "E:\\Backup"},
        {"C:\\Photos\\", "E:\\Backup", "C:\\Photos", "E:\\Backup"},
        {"C:\\Photos\\", "E:\\Backup", "C:\\Photos\\x", "E:\\Backup\\x"},
        {"C:\\Photos", "E:\\Backup\\", "C:\\Photos\\x", "E:\\Backup\\x"},
    };
    for (const auto& c : cases) {
        rig.state.Source = c.source;
        rig.state.Destination = c.destination;
        auto mapped = rig.engine.MapToDestination(c.p);
        ASSERT_TRUE(mapped.ok()) << c.source << " | " << c.p;
        EXPECT_EQ(*mapped, c.mapped) << c.source << " -> " << c.destination << " | " << c.p;
    }
}

TEST(PathMapping, APathOutsideSourceHasNoDestination) {
    EngineRig rig;
    rig.state.Source = "C:\\Photos";
    rig.state.Destination = "E:\\Backup";
    for (const char* p : {"C:\\Photos2\\x", "C:\\Pho", "D:\\Photos\\x", "C:\\photos\\x", ""}) {
        auto mapped = rig.engine.MapToDestination(p);
        ASSERT_FALSE(mapped.ok()) << p << " -> " << mapped.value();
        EXPECT_EQ(mapped.failure().kind, FailureKind::OtherFailure);
    }
}

TEST(StopCommand, AFirstClickStopsTheRunAndASecondEndsTheProgram) {
    EngineRig rig;
    rig.state.EnCours = true;
    rig.cmdExit.caption = "Arrêter";
    rig.engine.cmdExit_Click();
    EXPECT_FALSE(rig.state.EnCours);
    EXPECT_EQ(rig.cmdExit.caption, "&Quitter");
    EXPECT_EQ(rig.dialogs.programEnds, 0);
    rig.engine.cmdExit_Click();
    EXPECT_EQ(rig.dialogs.programEnds, 1);
}

}  // namespace
}  // namespace pilkor::testing
