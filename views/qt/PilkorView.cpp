#include "views/qt/PilkorView.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <set>

#include "views/qt/Bindings.h"
#include "views/qt/Pictures.h"
#include "views/qt/SyncingDialogs.h"
#include "views/qt/Twips.h"

namespace pilkor::qt {

namespace {
// The engine's work controls lie outside the visible part of the window and
// take no input: the walk cursor and the found list. They get no widget.
const std::set<std::string, std::less<>> kWorkControls = {"Dir1", "File1", "lstFoundFiles"};
}  // namespace

PilkorView::PilkorView(Pilkor& window, SyncingDialogs& dialogs) : window_(window), dialogs_(dialogs) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(WindowIcon());

    const std::vector<Control*> controls = window_.AllControls();
    std::set<std::string, std::less<>> panels;
    for (const Control* control : controls)
        if (!control->parent.empty()) panels.insert(control->parent);

    const OptionSelected optionSelected = [this](const Control& option) {
        return window_.QueFaire[window_.QueFaireSelected].name == option.name;
    };
    // In the window's order: a panel comes before what it holds, and a later
    // control lies in front of an earlier one, as Qt stacks siblings.
    for (Control* control : controls) {
        if (kWorkControls.contains(control->name)) continue;
        QWidget* parent = this;
        if (!control->parent.empty()) {
            auto found = byName_.find(control->parent);
            if (found == byName_.end()) continue;  // inside a panel that is not drawn
            parent = found->second->widget();
        }
        auto binding = MakeBinding(*control, panels.contains(control->name), parent, *this, optionSelected);
        binding->widget()->setObjectName(QString::fromStdString(control->name));
        byName_[control->name] = binding.get();
        bindings_.push_back(std::move(binding));
    }

    dialogs_.SetSync([this] { Sync(); });
    Sync();
}

PilkorView::~PilkorView() { dialogs_.SetSync({}); }

void PilkorView::Start() {
    Dispatch([this] { window_.Load(); });
    move(Px(window_.designLeft), Px(window_.designTop));
    show();
}

void PilkorView::Sync() {
    if (window_.title != shownTitle_) {
        setWindowTitle(QString::fromStdString(window_.title));
        shownTitle_ = window_.title;
    }
    if (window_.width != shownWidth_ || window_.height != shownHeight_) {
        setFixedSize(ClientSize(window_.width, window_.height));
        shownWidth_ = window_.width;
        shownHeight_ = window_.height;
    }
    for (const auto& binding : bindings_) binding->Sync();
}

QWidget* PilkorView::WidgetOf(std::string_view name) const {
    auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : found->second->widget();
}

template <class Event>
void PilkorView::Dispatch(Event&& event) {
    event();
    Sync();
}

void PilkorView::Click(const std::string& name) {
    Dispatch([&] { window_.Click(name); });
}

void PilkorView::Change(const std::string& name) {
    Dispatch([&] { window_.Change(name); });
}

// F1 reaches the window from any widget: none of them takes that key, so it
// goes up to the window.
void PilkorView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        Dispatch([this] { window_.KeyDown(Key::F1); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void PilkorView::closeEvent(QCloseEvent* event) {
    Dispatch([this] { window_.Unload(); });
    event->accept();
}

}  // namespace pilkor::qt
