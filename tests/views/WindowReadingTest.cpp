#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/window/WindowFixture.h"
#include "views/common/DrawnControls.h"
#include "views/common/EventSink.h"
#include "views/common/SyncingDialogs.h"
#include "views/common/Twips.h"
#include "window/ControlNames.h"

namespace pilkor::views {
namespace {

using testing::Window;

TEST(DrawnControls, EveryControlButTheWorkControlsPanelsBeforeWhatTheyHold) {
    Window world;
    std::set<std::string> drawn, panels;
    for (const DrawnControl& d : DrawnControls(world.w)) {
        const Control& c = *d.control;
        EXPECT_TRUE(c.parent.empty() || drawn.contains(c.parent)) << c.name << " before its panel " << c.parent;
        drawn.insert(c.name);
        if (d.isPanel) panels.insert(c.name);
    }
    for (const char* work : {"Dir1", "File1", "lstFoundFiles"}) EXPECT_FALSE(drawn.contains(work)) << work;
    EXPECT_EQ(drawn.size(), world.w.AllControls().size() - 3);
    // A picture box that holds controls is a panel; the progress strip holds none.
    EXPECT_EQ(panels, (std::set<std::string>{"Frame1", "Frame2", "Frame3", "Frame4", "Frame5", "Picture1"}));
}

TEST(ControlsOutOfReach, AreBehindAShownPanelOrBelowTheWindowAndChangeWithThem) {
    Window world;
    world.drives.Folder("C:\\src");
    world.ActionFile("Photos.txt", "C:\\src", "E:\\dst");
    world.w.Load();
    auto behind = [&] {
        std::set<std::string> names;
        const int clientHeight = ClientHeightTwips(world.w.height);
        for (const Control* c : ControlsOutOfReach(DrawnControls(world.w), clientHeight)) names.insert(c->name);
        return names;
    };
    // The picker lies over the main surface: its "&Quitter" is the only one
    // the user reaches.
    std::set<std::string> names = behind();
    for (const char* covered :
         {named::kQuitOrStop, named::kRun, named::kSettings, named::kAbout, named::kReplace, named::kRecentOnly})
        EXPECT_TRUE(names.contains(covered)) << covered;
    // Labels, shapes and panels take no focus: nothing to keep from them.
    for (const char* reachable : {named::kPickerQuit, named::kActionFiles, named::kHelp, "Label1", "Frame2", "PB"})
        EXPECT_FALSE(names.contains(reachable)) << reachable;

    world.Choose("Photos.txt");
    world.w.Click(named::kOpen);  // nothing lies over the main surface,
    // and the copied list lies below the window until it grows to show it.
    EXPECT_EQ(behind(), std::set<std::string>{"List1"});
    // Grown for it, the window shows the copied list whole.
    world.w.Click(named::kRun);
    world.w.Click(named::kShowCopied);
    EXPECT_EQ(behind(), std::set<std::string>{});
    world.w.Click(named::kShowCopied);

    // The folder picker lies over the editor's boxes and its save command.
    world.w.Click(named::kSettings);
    world.w.Click(named::kPickSource);
    names = behind();
    for (const char* covered : {"Text1", "Text2", named::kSave}) EXPECT_TRUE(names.contains(covered)) << covered;
    for (const char* reachable : {"Label7", named::kCurrentDrive, named::kFolderOk, "Dir2", "Drive1"})
        EXPECT_FALSE(names.contains(reachable)) << reachable;
    world.w.Click(named::kFolderOk);
    EXPECT_EQ(behind(), std::set<std::string>{});
}

TEST(OptionSelected, IsTheOneOptionTheWindowSelected) {
    Window world;
    world.w.QueFaireSelected = 3;
    for (const Control& option : world.w.QueFaire)
        EXPECT_EQ(OptionSelected(world.w, option), option.name == named::kDoNothing) << option.name;
    EXPECT_FALSE(OptionSelected(world.w, world.w.Command3));
}

// The window's desktop as the syncing dialogs see it: records what reaches it.
class Recorder : public Dialogs {
public:
    std::vector<std::string>& log;
    explicit Recorder(std::vector<std::string>& l) : log(l) {}
    Answer MessageBox(const MessageBoxRequest& request) override {
        log.push_back("box " + request.text);
        return Answer::Ok;
    }
    std::string InputBox(std::string_view, std::string_view) override {
        log.push_back("input");
        return {};
    }
    void Beep() override { log.push_back("beep"); }
    void DoEvents() override { log.push_back("yield"); }
    void OpenAddress(std::string_view, std::string_view, std::string_view) override { log.push_back("address"); }
    void OpenHelp(std::string_view) override { log.push_back("help"); }
    void EndProgram() override { log.push_back("end"); }
};

// The user sees the window as it is when a box shows, and the result of a
// handler as soon as it ends.
TEST(SyncingDialogs, CopiesTheControlsBeforeEveryBoxAndAfterEveryEvent) {
    std::vector<std::string> log;
    Recorder desktop(log);
    SyncingDialogs dialogs(desktop);
    dialogs.SetSync([&] { log.push_back("sync"); });

    MessageBoxRequest box;
    box.text = "Fin";
    dialogs.MessageBox(box);
    dialogs.InputBox("Nom ?", "");
    dialogs.OpenHelp("C:\\Pilkor\\Pilkor.chm");
    dialogs.Beep();
    EXPECT_EQ(log, (std::vector<std::string>{"sync", "box Fin", "sync", "input", "sync", "help", "beep"}));

    testing::TempDrives drives("CEF", "C:\\Pilkor");
    testing::FakeClock clock;
    Pilkor window(drives.fs(), dialogs, clock);
    bool aboutShownAtSync = false;
    WindowEvents events(window, [&] { aboutShownAtSync = window.Frame4.visible; });
    events.Load();
    EXPECT_FALSE(aboutShownAtSync);
    events.Click(named::kAbout);
    EXPECT_TRUE(aboutShownAtSync);
}

}  // namespace
}  // namespace pilkor::views
