// The program's own dialogs behind the native window: the system's input
// box and message boxes, answered as a user would; the stop command while a
// run yields; F1 and the compiled help; quitting.

#include "tests/win32view/BoxWatcher.h"
#include "tests/win32view/Win32World.h"
#include "window/ControlNames.h"
#include "window/PairText.h"

namespace pilkor::testing {
namespace {

// The program's dialogs, but the end of the program is recorded, not done,
// and nothing is handed to the shell or to HTML Help.
class RecordingDialogs : public win32::Win32Dialogs {
public:
    explicit RecordingDialogs(HostPath hostPath) : Win32Dialogs(std::move(hostPath)) {
        shell = [this](const ShellRequest& request) { opened.push_back(request.file); };
        htmlHelp = [this](const std::wstring& chm) {
            opened.push_back(chm);
            return true;
        };
    }
    void EndProgram() override { ++ends; }
    int ends = 0;
    std::vector<std::wstring> opened;
};

class RealWindowTest : public ::testing::Test, public Win32Driver {
public:
    RealWindowTest() : Win32Driver(view) {}

    // Types into the text box of the box before it is answered.
    static std::function<void(HWND)> Typing(std::wstring text) {
        return [text](HWND box) {
            for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                wchar_t kind[16] = {};
                GetClassNameW(child, kind, 16);
                if (std::wstring_view(kind) == L"Edit")
                    SendMessageW(child, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            }
        };
    }

    TempDrives drives{"CEF", "C:\\Pilkor"};
    FakeClock clock;
    RecordingDialogs desktop{[this](std::string_view path) { return drives.fs().HostPathOf(path); }};
    views::SyncingDialogs dialogs{desktop};
    Pilkor window{drives.fs(), dialogs, clock};
    win32::PilkorView view{window, dialogs, desktop};
    BoxWatcher boxes;
};

TEST_F(RealWindowTest, ANewActionFileNamedInTheInputBoxPickedSavedAndRunWithAQuestion) {
    drives.File("C:\\Photos\\Rome\\a.jpg", "rome");
    drives.File("C:\\Photos\\b.jpg", "bee");
    drives.File("E:\\Sauvegarde\\b.jpg", "older");
    view.Start();

    boxes.Expect({"OK", Typing(L"Photos")});
    Click(named::kNewFile);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].title, "Nouveau fichier");
    EXPECT_EQ(boxes.seen[0].text, "Désignation de l'action (Exemple: Photos disquette vers disque dur )");
    EXPECT_TRUE(Shown("Frame5"));
    EXPECT_EQ(LabelText("Label7"), "Photos.txt");

    Click(named::kPickSource);
    ClickRow("Dir2", "C:\\", true);
    ClickRow("Dir2", "Photos", true);
    Click(named::kCurrentDrive);
    EXPECT_EQ(LabelText("Label6"), "ROOT:\\Photos");
    Click(named::kFolderOk);
    EXPECT_EQ(BoxText("Text1"), "ROOT:\\Photos");

    Click(named::kPickDestination);
    Click(named::kCurrentDrive);
    ChooseNextDrive("Drive1");
    // Enter on a row of the folder list moves there, as a double click does.
    HWND folders = H("Dir2");
    SendMessageW(folders, LB_SETCURSEL,
                 static_cast<WPARAM>(SendMessageW(folders, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(L"Sauvegarde"))),
                 0);
    SendMessageW(folders, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(LabelText("Label6"), "E:\\Sauvegarde");
    Click(named::kFolderOk);
    Click(named::kSave);
    EXPECT_EQ(drives.Read("C:\\Pilkor\\Photos.txt"), "ROOT:\\Photos\r\nE:\\Sauvegarde\r\n");
    EXPECT_EQ(LabelText("Label1"), PairText("C:\\Photos", "E:\\Sauvegarde"));

    // The existing file is asked about in the system's box, which belongs to
    // the window and keeps it disabled while it shows.
    Click(named::kAsk);
    bool windowDisabled = false;
    HWND owner = nullptr;
    boxes.Expect({"Non", [&](HWND box) {
                      windowDisabled = !IsWindowEnabled(view.hwnd());
                      owner = GetWindow(box, GW_OWNER);
                  }});
    Click(named::kRun);
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_EQ(boxes.seen[1].title, "Fichier existant");
    EXPECT_EQ(boxes.seen[1].text, "Voulez vous remplacer E:\\Sauvegarde\\b.jpg ? déja existant.");
    EXPECT_EQ(boxes.seen[1].buttons, (std::vector<std::string>{"Oui", "Non", "Annuler"}));
    EXPECT_TRUE(windowDisabled);
    EXPECT_EQ(owner, view.hwnd());
    EXPECT_TRUE(IsWindowEnabled(view.hwnd()));

    EXPECT_EQ(drives.Read("E:\\Sauvegarde\\Rome\\a.jpg"), "rome");
    EXPECT_EQ(drives.Read("E:\\Sauvegarde\\b.jpg"), "older");
    EXPECT_EQ(LabelText("Label1"), "Mise à jour effectuée avec succès");
    EXPECT_EQ(LabelText("lblCount"), " 2");
    EXPECT_EQ(LabelText("Label3"), "1 fichier copié");
    EXPECT_EQ(Rows("List1"), std::vector<std::string>{"E:\\Sauvegarde\\Rome\\a.jpg"});
}

TEST_F(RealWindowTest, TheStopCommandAnswersWhileTheRunYieldsAndQuittingEndsTheProgram) {
    for (int i = 0; i < 40; ++i) drives.File("C:\\src\\d" + std::to_string(i) + "\\f.txt", "data");
    drives.File("C:\\Pilkor\\Photos.txt", "C:\\src\r\nE:\\dst\r\n");
    view.Start();
    ClickRow(named::kActionFiles, "Photos.txt");
    Click(named::kOpen);

    // The user's click waits in the queue until the run's first yield.
    PostMessageW(H(named::kQuitOrStop), BM_CLICK, 0, 0);
    Click(named::kRun);
    EXPECT_EQ(LabelText("Label1"), "Mise à jour arrêtée.");
    EXPECT_LT(drives.Exists("E:\\dst") ? drives.Tree("E:\\dst").size() : 0u, 80u);
    EXPECT_EQ(desktop.ends, 0);

    Click(named::kQuitOrStop);
    EXPECT_EQ(desktop.ends, 1);
    CloseWindow();
    EXPECT_EQ(desktop.ends, 2);
}

TEST_F(RealWindowTest, F1AnywhereAndTheHelpButtonOpenTheCompiledHelpBesideTheProgram) {
    drives.File("C:\\Pilkor\\Pilkor.chm", "ITSF");
    view.Start();
    PressF1(named::kActionFiles);
    Click(named::kHelp);
    ASSERT_EQ(desktop.opened.size(), 2u);
    for (const auto& opened : desktop.opened) EXPECT_EQ(win32::Narrow(opened), drives.Host("C:\\Pilkor\\Pilkor.chm"));
}

}  // namespace
}  // namespace pilkor::testing
