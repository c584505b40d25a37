/*
 * Shows the window Pilkor as Qt widgets: one binding per drawn control, created in the window's
 * order, kept both in a list and by name. Clicks, changes and keys reach the window through
 * events_, which is given Sync as its callback, so each event is followed by a copy of the
 * controls' values onto the widgets. The dialogs get the same callback and lose it in the
 * destructor, so a later box or yield does not call into a destroyed view. Start must be called
 * once construction is done.
 */
#include "views/qt/PilkorView.h"

#include <set>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include "views/common/DrawnControls.h"
#include "views/qt/Bindings.h"
#include "views/qt/Pictures.h"
#include "views/qt/Twips.h"

namespace pilkor::qt {

PilkorView::PilkorView(Pilkor& window, views::SyncingDialogs& dialogs)
    : window_(window), dialogs_(dialogs), events_(window, [this] { Sync(); }) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(WindowIcon());

    const OptionSelected optionSelected = [this](const Control& option) {
        return views::OptionSelected(window_, option);
    };
    // In the window's order: a panel comes before what it holds, and a later
    // control lies in front of an earlier one, as Qt stacks siblings.
    drawn_ = views::DrawnControls(window_);
    for (const views::DrawnControl& drawn : drawn_) {
        Control& control = *drawn.control;
        // at() throws when the parent has no binding yet. That cannot happen here because the
        // order puts a panel before what it holds.
        QWidget* parent = control.parent.empty() ? this : byName_.at(control.parent)->widget();
        auto binding = MakeBinding(control, drawn.isPanel, parent, events_, optionSelected);
        binding->widget()->setObjectName(QString::fromStdString(control.name));
        byName_[control.name] = binding.get();
        bindings_.push_back(std::move(binding));
    }

    dialogs_.SetSync([this] { Sync(); });
    Sync();
}

PilkorView::~PilkorView() { dialogs_.SetSync({}); }

void PilkorView::Start(const CommandLine& line) {
    events_.Load();
    move(Px(window_.designLeft), Px(window_.designTop));
    show();
    if (line.AsksNothing()) return;
    // A zero-delay timer defers the command line until the event loop runs. `line` is captured by
    // copy because the caller's argument may be gone by then.
    QTimer::singleShot(0, this, [this, line] {
        if (const std::optional<int> exitCode = events_.StartWith(line)) QCoreApplication::exit(*exitCode);
    });
}

void PilkorView::Sync() {
    if (shownTitle_.Changed(window_.title)) setWindowTitle(QString::fromStdString(window_.title));
    // Width and height are compared as a pair, so a change to either one resizes the window.
    // ClientSize turns the outer size in twips into client pixels.
    if (shownSize_.Changed({window_.width, window_.height})) setFixedSize(ClientSize(window_.width, window_.height));
    const std::set<const Control*> behind = views::ControlsOutOfReach(drawn_, views::ClientHeightTwips(window_.height));
    // Each binding is told whether its control is among those out of reach of the current client
    // height.
    for (const auto& binding : bindings_) binding->Sync(behind.contains(&binding->control()));
}

QWidget* PilkorView::WidgetOf(std::string_view name) const {
    auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : found->second->widget();
}

// F1 reaches the window from any widget: none of them takes that key, so it
// goes up to the window.
void PilkorView::keyPressEvent(QKeyEvent* event) {
    // Only a plain F1 is taken; F1 with any modifier goes to QWidget's default handling.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        events_.KeyDown(Key::F1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void PilkorView::closeEvent(QCloseEvent* event) {
    events_.Unload();
    event->accept();
}

}  // namespace pilkor::qt
