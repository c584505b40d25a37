// The desktop's dialogs on Windows: the system's message boxes with the
// buttons, icon, default button and title asked, in French; the input box;
// yields that handle the window's messages; the shell and the help.

#include <fstream>
#include <map>
#include <sstream>

#include "tests/support/FakeClock.h"
#include "tests/views/MessageBoxCases.h"
#include "tests/win32view/BoxWatcher.h"
#include "tests/win32view/Win32World.h"

namespace pilkor::testing {
namespace {

// The system's French captions; Wine says "Répéter" where Windows says
// "Recommencer".
const std::map<Answer, std::vector<std::string>>& Captions() {
    // Built once on first call. Retry accepts two captions, so either system passes. The Escape
    // part of the first test clicks the first caption listed for an answer.
    static const std::map<Answer, std::vector<std::string>> captions = {
        {Answer::Ok, {"OK"}},          {Answer::Yes, {"Oui"}},          {Answer::No, {"Non"}},
        {Answer::Cancel, {"Annuler"}}, {Answer::Abort, {"Abandonner"}}, {Answer::Retry, {"Recommencer", "Répéter"}},
        {Answer::Ignore, {"Ignorer"}},
    };
    return captions;
}

bool IsCaptionOf(Answer answer, const std::string& caption) {
    // at() throws std::out_of_range for an answer missing from the table; it does not return
    // false.
    const auto& known = Captions().at(answer);
    return std::find(known.begin(), known.end(), caption) != known.end();
}

// Each case shows two boxes: the first is answered with Enter, the second with Escape followed by
// a click on the harmless button.
TEST(Win32DialogsTest, MessageBoxesShowWhatIsAskedInFrenchAndKeepEscapeHarmless) {
    win32::Win32Dialogs dialogs;
    for (const MessageBoxCase& c : MessageBoxCases()) {
        SCOPED_TRACE(c.request.text);
        // A fresh watcher for each case keeps `seen` to this case's boxes, so exactly one box is
        // expected after the Enter answer.
        BoxWatcher boxes;
        boxes.Expect({});  // Enter
        EXPECT_EQ(dialogs.MessageBox(c.request), c.onEnter);
        ASSERT_EQ(boxes.seen.size(), 1u);
        const SeenBox& seen = boxes.seen[0];
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.text, c.request.text);
        ASSERT_EQ(seen.buttons.size(), c.buttons.size());
        for (std::size_t i = 0; i < c.buttons.size(); ++i)
            EXPECT_TRUE(IsCaptionOf(c.buttons[i], seen.buttons[i])) << seen.buttons[i];
        // The requested default button counts from 1. For a request with default 2 on
        // Oui/Non/Annuler, index 1 is checked, so the default caption must be "Non".
        EXPECT_EQ(seen.defaultButton, seen.buttons[static_cast<std::size_t>(c.request.defaultButton - 1)]);
        EXPECT_EQ(seen.hasIcon, c.request.icon != Icon::None);

        // Escape, then the harmless button: whether Escape closes the box
        // or does nothing, the answer is the harmless one.
        boxes.Expect({Captions().at(c.onEscape).front(), [](HWND box) {
                          // The keys are posted rather than sent, so they are queued on the box's
                          // own message loop. The watcher then clicks the caption given first in
                          // the expectation.
                          PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0);
                          PostMessageW(box, WM_KEYUP, VK_ESCAPE, 0);
                      }});
        EXPECT_EQ(dialogs.MessageBox(c.request), c.onEscape);
    }
}

// A box of a run that closes by itself shows how long it waits, then takes
// its harmless answer when the time is out, though Enter would say Oui.
TEST(Win32DialogsTest, ABoxThatAnswersItselfCountsDownThenTakesItsHarmlessAnswer) {
    // The clock starts at 1000 and the request's deadline is 1060, so the box must announce 60 s
    // (1060 − 1000).
    FakeClock clock(1000.0);
    win32::Win32Dialogs dialogs;
    dialogs.SetClock(clock);
    // The default button is 1, "Oui", which Enter would pick. The harmless answer is No, and
    // 1060.0 is the moment the box answers itself.
    const MessageBoxRequest request{"Continuer quand même ?", Buttons::YesNo, Icon::Question, 1,
                                    "Place insuffisante",     Answer::No,     1060.0};
    BoxWatcher boxes;
    // The caption is empty and the box is left unanswered, so the watcher only moves the clock to
    // the deadline. The box then has to close by itself with No.
    boxes.Expect({"", [&](HWND) { clock.Set(1060.0); }, /*leftUnanswered=*/true});
    EXPECT_EQ(dialogs.MessageBox(request), Answer::No);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "Continuer quand même ?\n\nRéponse automatique « Non » dans 60 s");

    // A person answers sooner: their answer.
    clock.Set(1000.0);
    // With the clock back at 1000, the deadline is 60 s away again. The empty expectation answers
    // with Enter, which gives the default "Oui" before the time is out.
    boxes.Expect({});
    EXPECT_EQ(dialogs.MessageBox(request), Answer::Yes);
}

TEST(Win32DialogsTest, TheInputBoxReturnsWhatIsTypedAndNothingWhenCancelled) {
    win32::Win32Dialogs dialogs;
    BoxWatcher boxes;
    // Builds a watcher action that sets the text of every Edit child of the box through WM_SETTEXT
    // before the box is answered.
    const auto type = [](const wchar_t* text) {
        return [text](HWND box) {
            for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                wchar_t kind[16] = {};
                GetClassNameW(child, kind, 16);
                if (std::wstring_view(kind) == L"Edit")
                    SendMessageW(child, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
            }
        };
    };
    boxes.Expect({"OK", type(L"Photos été")});
    EXPECT_EQ(dialogs.InputBox("Désignation de l'action", "Nouveau fichier"), "Photos été");
    boxes.Expect({"", type(L"Entrée")});  // Enter is OK
    EXPECT_EQ(dialogs.InputBox("Désignation de l'action", "Nouveau fichier"), "Entrée");
    // Cancel discards the typed "abandonné" and returns an empty string. The empty title passed
    // here is shown as "Pilkor", as checked for the third box.
    boxes.Expect({"Annuler", type(L"abandonné")});
    EXPECT_EQ(dialogs.InputBox("Désignation de l'action", ""), "");

    ASSERT_EQ(boxes.seen.size(), 3u);
    EXPECT_EQ(boxes.seen[0].title, "Nouveau fichier");
    EXPECT_EQ(boxes.seen[0].text, "Désignation de l'action");
    EXPECT_EQ(boxes.seen[0].buttons, (std::vector<std::string>{"OK", "Annuler"}));
    EXPECT_EQ(boxes.seen[0].defaultButton, "OK");
    EXPECT_EQ(boxes.seen[2].title, "Pilkor");
}

TEST(Win32DialogsTest, YieldsHandleTheWindowsMessagesAtMostEveryFewMilliseconds) {
    win32::Win32Dialogs dialogs;
    // A hidden popup window (no WS_VISIBLE) serves only as a target for posted messages.
    HWND target = CreateWindowExW(0, L"STATIC", L"avant", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    int seen = 0;
    // The hook counts only WM_APP messages addressed to the test window.
    dialogs.SetPreTranslate([&](MSG& msg) {
        if (msg.hwnd == target && msg.message == WM_APP) ++seen;
        return msg.message == WM_APP;
    });
    PostMessageW(target, WM_APP, 0, 0);
    dialogs.DoEvents();
    EXPECT_EQ(seen, 1) << "a posted message is handled at the yield, through the window's own handling";
    PostMessageW(target, WM_APP, 0, 0);
    // Within kEventsInterval of the previous yield nothing is handled. The message stays queued
    // for the yield after the wait.
    dialogs.DoEvents();  // at once again: too soon
    EXPECT_EQ(seen, 1);
    const auto start = std::chrono::steady_clock::now();
    // Spins until a full interval has passed since `start`, so the next DoEvents is no longer too
    // soon and handles the message posted earlier.
    while (std::chrono::steady_clock::now() - start < win32::Win32Dialogs::kEventsInterval) {
    }
    dialogs.DoEvents();
    EXPECT_EQ(seen, 2);
    DestroyWindow(target);
}

TEST(Win32DialogsTest, AddressesGoToTheShellWithTheVerbAndTheProgramsFolder) {
    TempDrives drives{"CE", "E:\\Pilkor"};
    // The constructor takes a function that maps program paths such as E:\Pilkor to the host
    // folders of the temporary drives.
    win32::Win32Dialogs dialogs([&](std::string_view path) { return drives.fs().HostPathOf(path); });
    std::vector<win32::Win32Dialogs::ShellRequest> asked;
    // Replacing `shell` records each request instead of handing it to the system.
    dialogs.shell = [&](const win32::Win32Dialogs::ShellRequest& request) { asked.push_back(request); };
    dialogs.OpenAddress("Open", "mailto:auteur@pilkor.fr", "E:\\Pilkor");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].verb, L"Open");
    EXPECT_EQ(asked[0].file, L"mailto:auteur@pilkor.fr");
    EXPECT_EQ(asked[0].parameters, L"");
    // The working folder goes through the path function, so it is the host folder behind
    // E:\Pilkor, not the program path.
    EXPECT_EQ(win32::Narrow(asked[0].folder), drives.Host("E:\\Pilkor"));
}

TEST(Win32DialogsTest, HelpOpensTheCompiledHelpOrElseTheManualWrittenOut) {
    TempDrives drives{"CE", "E:\\Pilkor"};
    win32::Win32Dialogs dialogs([&](std::string_view path) { return drives.fs().HostPathOf(path); });
    std::vector<std::wstring> compiled;
    bool compiledOpens = true;
    // The stub's return value lets the test choose whether HTML Help succeeds.
    dialogs.htmlHelp = [&](const std::wstring& chm) {
        compiled.push_back(chm);
        return compiledOpens;
    };
    std::vector<win32::Win32Dialogs::ShellRequest> shown;
    dialogs.shell = [&](const win32::Win32Dialogs::ShellRequest& request) { shown.push_back(request); };
    dialogs.manualFolder = win32::Wide(drives.Host("C:\\Aide"));

    drives.File("E:\\Pilkor\\Pilkor.chm", "ITSF");
    dialogs.OpenHelp("E:\\Pilkor\\Pilkor.chm");
    ASSERT_EQ(compiled.size(), 1u);
    EXPECT_EQ(win32::Narrow(compiled[0]), drives.Host("E:\\Pilkor\\Pilkor.chm"));
    EXPECT_TRUE(shown.empty());

    // HTML Help cannot show it, or there is none: the manual opens.
    compiledOpens = false;
    // Three calls follow: HTML Help fails, the path is empty, the file is gone. Only the first
    // reaches htmlHelp, taking its count from 1 to 2, and all three open the manual.
    dialogs.OpenHelp("E:\\Pilkor\\Pilkor.chm");
    dialogs.OpenHelp("");
    drives.Remove("E:\\Pilkor\\Pilkor.chm");
    dialogs.OpenHelp("E:\\Pilkor\\Pilkor.chm");
    EXPECT_EQ(compiled.size(), 2u) << "a missing help file is not handed to HTML Help";
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& request : shown) {
        EXPECT_EQ(request.verb, L"open");
        EXPECT_EQ(win32::Narrow(request.file), drives.Host("C:\\Aide\\aide.html"));
    }
    // The manual is written into manualFolder as aide.html.
    const std::string manual = drives.Read("C:\\Aide\\aide.html");
    for (const char* topic : {"fichier d'action", "Fichiers récents", "ROOT:", "Mise à jour arrêtée."})
        EXPECT_NE(manual.find(topic), std::string::npos) << topic;
    // Its pictures travel inside it: a browser shows them with no other file.
    std::size_t pictures = 0;
    // Each search restarts one character past the last "<img ", so every tag is visited once.
    for (std::size_t at = manual.find("<img "); at != std::string::npos; at = manual.find("<img ", at + 1)) {
        const std::size_t source = manual.find("src=\"", at);
        ASSERT_NE(source, std::string::npos);
        // The offset +5 skips `src="`, and 22 is the length of "data:image/png;base64,". Each
        // picture must therefore be embedded rather than linked.
        EXPECT_EQ(manual.compare(source + 5, 22, "data:image/png;base64,"), 0) << manual.substr(source, 40);
        ++pictures;
    }
    EXPECT_GE(pictures, 4u);
    EXPECT_EQ(manual.find("Sous Linux"), std::string::npos) << "the Windows manual keeps paragraphs of Linux only";
}

}  // namespace
}  // namespace pilkor::testing
