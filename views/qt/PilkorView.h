#pragma once
// The Qt view of the window Pilkor: one widget per control, placed as
// designed, in a fixed-size window whose height follows the window's.
// Clicks, changes and keys become the window's events; after each event, and
// at the yields of a run, the controls' values are copied onto the widgets.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QWidget>

#include "views/common/DrawnControls.h"
#include "views/common/EventSink.h"
#include "views/common/ShownControl.h"
#include "views/common/SyncingDialogs.h"
#include "window/Pilkor.h"

namespace pilkor::qt {

class Binding;

class PilkorView : public QWidget {
    Q_OBJECT
public:
    // `dialogs` must be the dialogs the window was built with: the view
    // copies the controls through it before boxes and at yields.
    PilkorView(Pilkor& window, views::SyncingDialogs& dialogs);
    ~PilkorView() override;

    // The window's load sequence, then the window shows. What the program
    // was started with follows once the event loop runs; with --fermer the
    // loop then ends with the run's exit code.
    void Start(const CommandLine& line = {});
    // Copies every control's values onto its widget (only what changed).
    void Sync();
    // The widget that draws a control; nullptr for the hidden work controls.
    QWidget* WidgetOf(std::string_view name) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Pilkor& window_;
    views::SyncingDialogs& dialogs_;
    views::WindowEvents events_;
    std::vector<views::DrawnControl> drawn_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::unordered_map<std::string, Binding*> byName_;
    views::Shown<std::string> shownTitle_;
    views::Shown<std::pair<int, int>> shownSize_;
};

}  // namespace pilkor::qt
