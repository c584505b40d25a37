#pragma once
// The Qt view of the window Pilkor: one widget per control, placed as
// designed, in a fixed-size window whose height follows the window's.
// Clicks, changes and keys become the window's events; after each event, and
// at the yields of a run, the controls' values are copied onto the widgets.

#include <QWidget>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "window/Pilkor.h"
#include "views/qt/EventSink.h"

namespace pilkor::qt {

class Binding;
class SyncingDialogs;

class PilkorView : public QWidget, private EventSink {
    Q_OBJECT
public:
    // `dialogs` must be the dialogs the window was built with: the view
    // copies the controls through it before boxes and at yields.
    PilkorView(Pilkor& window, SyncingDialogs& dialogs);
    ~PilkorView() override;

    // The window's load sequence, then the window shows.
    void Start();
    // Copies every control's values onto its widget (only what changed).
    void Sync();
    // The widget that draws a control; nullptr for the hidden work controls.
    QWidget* WidgetOf(std::string_view name) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Click(const std::string& name) override;
    void Change(const std::string& name) override;
    template <class Event>
    void Dispatch(Event&& event);

    Pilkor& window_;
    SyncingDialogs& dialogs_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::unordered_map<std::string, Binding*> byName_;
    std::string shownTitle_;
    int shownWidth_ = -1;
    int shownHeight_ = -1;
};

}  // namespace pilkor::qt
