// The desktop's dialogs through Qt: French buttons, the default button the
// program asks for, a harmless answer to Escape, the title, and the help.

#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include "tests/gui/GuiWorld.h"
#include "tests/support/FakeClock.h"
#include "tests/views/MessageBoxCases.h"
#include "views/qt/HelpWindow.h"
#include "views/qt/QtDialogs.h"
#include "window/Unattended.h"

namespace pilkor::testing {
namespace {

struct Seen {
    std::string title;
    std::vector<std::string> buttons;  // sorted, mnemonics removed
    std::string defaultButton;
};

// Shows the box, reads it as the user sees it, then presses `key` on it.
Answer ShowAndPress(qt::QtDialogs& dialogs, const MessageBoxRequest& request, Qt::Key key, Seen& seen) {
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return ADD_FAILURE() << "no message box shown";
        seen.title = box->windowTitle().toStdString();
        for (QAbstractButton* button : box->buttons()) seen.buttons.push_back(button->text().remove('&').toStdString());
        std::sort(seen.buttons.begin(), seen.buttons.end());
        if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text().remove('&').toStdString();
        QTest::keyClick(box, key);
    });
    return dialogs.MessageBox(request);
}

// Qt's French captions are the program's own names of the answers.
std::string Caption(Answer answer) { return AnswerName(answer); }

TEST(QtDialogsTest, MessageBoxesSpeakFrenchAndKeepEscapeHarmless) {
    TheApplication();
    qt::QtDialogs dialogs;
    for (const MessageBoxCase& c : MessageBoxCases()) {
        SCOPED_TRACE(c.request.text);
        Seen seen;
        EXPECT_EQ(ShowAndPress(dialogs, c.request, Qt::Key_Return, seen), c.onEnter);
        EXPECT_EQ(seen.title, c.title);
        // Qt places the buttons by the desktop's rules: compared in any order.
        std::vector<std::string> captions;
        for (Answer answer : c.buttons) captions.push_back(Caption(answer));
        std::sort(captions.begin(), captions.end());
        EXPECT_EQ(seen.buttons, captions);
        EXPECT_EQ(seen.defaultButton, Caption(c.buttons[static_cast<std::size_t>(c.request.defaultButton - 1)]));
        Seen ignored;
        EXPECT_EQ(ShowAndPress(dialogs, c.request, Qt::Key_Escape, ignored), c.onEscape);
    }
}

// A box of a run that closes by itself shows how long it waits, then takes
// its harmless answer when the time is out; a person there answers sooner.
TEST(QtDialogsTest, ABoxThatAnswersItselfCountsDownThenTakesItsHarmlessAnswer) {
    TheApplication();
    FakeClock clock(1000.0);
    qt::QtDialogs dialogs;
    dialogs.SetClock(clock);
    const MessageBoxRequest request{"Continuer quand même ?", Buttons::YesNo, Icon::Question, 1,
                                    "Place insuffisante",     Answer::No,     1060.0};
    std::string shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return ADD_FAILURE() << "no message box shown";
        shown = box->informativeText().toStdString();
        clock.Set(1060.0);  // nobody answered in time
    });
    EXPECT_EQ(dialogs.MessageBox(request), Answer::No);
    EXPECT_EQ(shown, "Réponse automatique « Non » dans 60 s");

    clock.Set(1000.0);
    Seen seen;
    EXPECT_EQ(ShowAndPress(dialogs, request, Qt::Key_Return, seen), Answer::Yes);
}

TEST(QtDialogsTest, WithoutACompiledHelpFileTheManualOpens) {
    TheApplication();
    qt::QtDialogs dialogs([](std::string_view) { return std::optional<std::string>("/nonexistent/Pilkor.chm"); });
    dialogs.OpenHelp("C:\\Pilkor\\Pilkor.chm");
    ASSERT_NE(dialogs.help(), nullptr);
    EXPECT_TRUE(dialogs.help()->isVisible());
    const QString manual = dialogs.help()->browser()->toPlainText();
    for (const char* topic : {"fichier d'action", "Fichiers récents", "ROOT:", "Mise à jour arrêtée."})
        EXPECT_TRUE(manual.contains(QString::fromUtf8(topic))) << topic;
}

}  // namespace
}  // namespace pilkor::testing
