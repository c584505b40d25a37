#pragma once
// The window and its Qt view on temporary drives, answered by a script. The
// view's tests click, type and read the widgets as a user would, and look at
// the files on disk.

#include <functional>
#include <string>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDrives.h"
#include "tests/views/YieldingScript.h"
#include "views/common/SyncingDialogs.h"
#include "views/qt/ApplicationSetup.h"
#include "views/qt/PilkorView.h"
#include "views/qt/Twips.h"
#include "window/Pilkor.h"

namespace pilkor::testing {

// One application for the whole test program, drawing offscreen.
inline QApplication& TheApplication() {
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = [] {
        auto* created = new QApplication(argc, argv);
        qt::SetUpApplication(*created);
        return created;
    }();
    return *app;
}

// What a user does to the widgets and what they show, in the terms every
// view's tests use (tests/views/ViewFlows.h).
class GuiWorld : public ::testing::Test {
public:
    QWidget* W(std::string_view name) {
        QWidget* widget = view.WidgetOf(name);
        EXPECT_NE(widget, nullptr) << "no widget for " << name;
        return widget;
    }
    template <class T>
    T* As(std::string_view name) {
        T* widget = qobject_cast<T*>(W(name));
        EXPECT_NE(widget, nullptr) << name << " is not the expected kind of widget";
        return widget;
    }
    bool Drawn(std::string_view name) const { return view.WidgetOf(name) != nullptr; }
    std::string Title() const { return view.windowTitle().toStdString(); }
    std::string LabelText(std::string_view name) { return As<QLabel>(name)->text().toStdString(); }
    std::string ButtonText(std::string_view name) { return As<QAbstractButton>(name)->text().toStdString(); }
    std::string BoxText(std::string_view name) { return As<QLineEdit>(name)->text().toStdString(); }
    bool Shown(std::string_view name) { return W(name)->isVisible(); }
    bool Enabled(std::string_view name) { return W(name)->isEnabled(); }
    bool Checked(std::string_view name) { return As<QAbstractButton>(name)->isChecked(); }

    // A button, check box or option button clicked; a link label clicked.
    void Click(std::string_view name) { QTest::mouseClick(W(name), Qt::LeftButton); }
    // A click, or a double click, on the row of a list that shows `text`.
    void ClickRow(std::string_view name, const std::string& text, bool twice = false) {
        auto* list = As<QListWidget>(name);
        const auto rows = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
        ASSERT_FALSE(rows.isEmpty()) << "no row \"" << text << "\" in " << name;
        const QPoint at = list->visualItemRect(rows.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    std::vector<std::string> Rows(std::string_view name) {
        std::vector<std::string> rows;
        auto* list = As<QListWidget>(name);
        for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
        return rows;
    }
    // What a text box holds replaced by typing over it.
    void Type(std::string_view name, const std::string& text) {
        auto* box = As<QLineEdit>(name);
        box->selectAll();
        QTest::keyClicks(box, QString::fromStdString(text));
    }
    void PressF1(std::string_view name) { QTest::keyClick(W(name), Qt::Key_F1); }
    void CloseWindow() { view.close(); }
    std::string DriveText(std::string_view name) { return As<QComboBox>(name)->currentText().toStdString(); }
    void ChooseNextDrive(std::string_view name) { QTest::keyClick(As<QComboBox>(name), Qt::Key_Down); }
    bool PointerIsDesigned(std::string_view name) { return W(name)->cursor().shape() == Qt::BitmapCursor; }

    using Pixels = std::pair<int, int>;  // width, height
    Pixels ClientSize() const { return {view.width(), view.height()}; }
    // The view's client area for a window height in twips.
    static Pixels ClientFor(int heightTwips) {
        const views::PixelSize size = views::ClientSize(8865, heightTwips);
        return {size.width, size.height};
    }

    QApplication& app = TheApplication();
    TempDrives drives{"CEF", "C:\\Pilkor"};
    FakeClock clock;
    ScriptedDialogs script;
    YieldingScript desktop{script, [] { QCoreApplication::processEvents(); }};
    views::SyncingDialogs dialogs{desktop};
    Pilkor window{drives.fs(), dialogs, clock};
    qt::PilkorView view{window, dialogs};
};

}  // namespace pilkor::testing
