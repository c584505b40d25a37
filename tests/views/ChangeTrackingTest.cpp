/*
 * Checks what ShownControl and ShownRows report as changed between one Update call and the next.
 * ShownControl compares a Control with the last one it reported and returns one flag per aspect.
 * Its first Update reports every aspect, an unchanged Update reports none, and Forget makes the
 * next Update report every aspect again. ShownRows compares a row list with the last one it saw
 * and answers whether to clear the list and from which row to add. Describe turns the flags into a
 * string, so each expectation is a single comparison.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "views/common/ShownControl.h"

namespace pilkor::views {
namespace {

// Joins the names of the set flags in a fixed order, one space apart, so geometry and relayout
// give "geometry relayout" and no flags give "".
std::string Describe(const ControlChanges& c) {
    std::string out;
    auto add = [&](bool on, const char* name) {
        if (on) out += out.empty() ? name : std::string(" ") + name;
    };
    add(c.geometry, "geometry"), add(c.font, "font"), add(c.caption, "caption"), add(c.layout, "layout");
    add(c.colours, "colours"), add(c.tooltip, "tooltip"), add(c.pointer, "pointer"), add(c.picture, "picture");
    add(c.enabled, "enabled"), add(c.visible, "visible"), add(c.relayout, "relayout");
    return out;
}

// Describe's result with every flag set, which is what a first Update or an Update after Forget
// must give.
const std::string kEverything = "geometry font caption layout colours tooltip pointer picture enabled visible relayout";

Control Label() {
    Control c;
    c.name = "lblCount";
    c.left = 120, c.top = 240, c.width = 1500, c.height = 255;
    c.caption = "0";
    return c;
}

// "tag only" expects an empty report, so a tag change must set no flag.
TEST(ShownControl, ReportsEverythingFirstThenOnlyWhatChangedOnce) {
    struct Case {
        const char* what;
        std::function<void(Control&)> change;
        std::string expected;
    } cases[] = {
        {"moved", [](Control& c) { c.left += 15; }, "geometry relayout"},
        {"resized", [](Control& c) { c.height = 500; }, "geometry relayout"},
        {"bold", [](Control& c) { c.font.bold = true; }, "font relayout"},
        {"caption", [](Control& c) { c.caption = "12"; }, "caption"},
        {"caption, auto size", [](Control& c) { c.autoSize = true, c.caption = "12"; }, "caption layout relayout"},
        {"centred", [](Control& c) { c.alignment = Alignment::Centre; }, "layout relayout"},
        {"transparent", [](Control& c) { c.transparent = true; }, "layout colours relayout"},
        {"red text", [](Control& c) { c.foreColour = kRed; }, "colours"},
        {"tooltip", [](Control& c) { c.tooltip = "Aide"; }, "tooltip"},
        {"pointer", [](Control& c) { c.mousePointer = "icon"; }, "pointer"},
        {"picture", [](Control& c) { c.picture = "run"; }, "picture"},
        {"disabled", [](Control& c) { c.enabled = false; }, "enabled"},
        {"hidden", [](Control& c) { c.visible = false; }, "visible"},
        {"tag only", [](Control& c) { c.tag = "x"; }, ""},
    };
    for (const Case& c : cases) {
        // A fresh control and tracker for each case, so no case sees state left by another.
        Control control = Label();
        ShownControl shown;
        EXPECT_EQ(Describe(shown.Update(control)), kEverything) << c.what;
        EXPECT_EQ(Describe(shown.Update(control)), "") << c.what;
        c.change(control);
        EXPECT_EQ(Describe(shown.Update(control)), c.expected) << c.what;
        EXPECT_EQ(Describe(shown.Update(control)), "") << c.what << ", again";
        // The control is unchanged here, so the full report that follows can come only from
        // Forget.
        shown.Forget();
        EXPECT_EQ(Describe(shown.Update(control)), kEverything) << c.what << ", forgotten";
    }
}

// The copied list grows during a run: only new rows are added; any other
// change shows the list again from its first row.
TEST(ShownRows, AppendsWhatTheListGainedAndRebuildsOnAnyOtherChange) {
    struct Step {
        std::vector<std::string> rows;
        bool clear;
        // The first row Update must add; with clear set, the whole list is shown again.
        std::size_t from;
    } steps[] = {
        {{}, false, 0},
        {{"C:\\a.txt"}, false, 0},
        {{"C:\\a.txt", "C:\\b.txt", "C:\\c.txt"}, false, 1},
        {{"C:\\a.txt", "C:\\b.txt", "C:\\c.txt"}, false, 3},
        {{"C:\\a.txt", "C:\\b.txt", "C:\\x.txt"}, true, 0},
        {{"C:\\a.txt", "C:\\b.txt", "C:\\x.txt", "C:\\y.txt"}, false, 3},
        {{"C:\\a.txt"}, true, 0},
        {{}, true, 0},
        {{}, false, 0},
    };
    // One tracker for all steps, so each step is compared with the one before it. Going from one
    // row to three keeps the first row, so nothing is cleared and rows are added from 1. Changing
    // the third row clears the list and adds from 0.
    ShownRows shown;
    int n = 0;
    for (const Step& step : steps) {
        const ShownRows::Step got = shown.Update(step.rows);
        EXPECT_EQ(got.clear, step.clear) << "step " << n;
        EXPECT_EQ(got.from, step.from) << "step " << n;
        ++n;
    }
}

}  // namespace
}  // namespace pilkor::views
