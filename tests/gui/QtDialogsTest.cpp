// The desktop's dialogs through Qt: French buttons, the default button the
// program asks for, a harmless answer to Escape, the title, and the help.

#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include "tests/gui/GuiWorld.h"
#include "views/qt/HelpWindow.h"
#include "views/qt/QtDialogs.h"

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

TEST(QtDialogsTest, MessageBoxesSpeakFrenchAndKeepEscapeHarmless) {
    TheApplication();
    qt::QtDialogs dialogs;
    struct Case {
        MessageBoxRequest request;
        std::string title;
        std::vector<std::string> buttons;
        std::string defaultButton;
        Answer onEnter, onEscape;
    };
    const Case cases[] = {
        {{"Effacer le fichier '' a.txt''", Buttons::YesNo, Icon::Critical, 2, "Effacement"},
         "Effacement", {"Non", "Oui"}, "Non", Answer::No, Answer::No},
        {{"Il y a eu des erreurs, continuer ?", Buttons::YesNoCancel, Icon::Question, 1, "Erreurs"},
         "Erreurs", {"Annuler", "Non", "Oui"}, "Oui", Answer::Yes, Answer::Cancel},
        // Abort ends the program: Escape must not choose it.
        {{" Chemin d'accès introuvable(EàC)", Buttons::AbortRetryIgnore, Icon::None, 1, "Erreur en copiant"},
         "Erreur en copiant", {"Abandonner", "Ignorer", "Réessayer"}, "Abandonner", Answer::Abort, Answer::Ignore},
        {{" La zone de liste est pleine. Recherche abandonnée...", Buttons::Ok, Icon::None, 1, ""},
         "Pilkor", {"OK"}, "OK", Answer::Ok, Answer::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.text);
        Seen seen;
        EXPECT_EQ(ShowAndPress(dialogs, c.request, Qt::Key_Return, seen), c.onEnter);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
        Seen ignored;
        EXPECT_EQ(ShowAndPress(dialogs, c.request, Qt::Key_Escape, ignored), c.onEscape);
    }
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
