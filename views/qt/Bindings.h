#pragma once
// One widget per control and how the control's values reach it. A binding
// remembers what it last showed and touches the widget only where the
// control changed, so that copying every control is cheap enough to do at
// every throttled yield of a run.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "controls/Controls.h"
#include "views/common/EventSink.h"
#include "views/common/ShownControl.h"

namespace pilkor::qt {

using views::EventSink;

class Binding {
public:
    Binding(Control& control, QWidget* widget) : control_(control), widget_(widget) {}
    virtual ~Binding() = default;
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }

    // Copies the control's values onto the widget, only what changed.
    // `behindPanel`: the control lies wholly behind a shown panel, so its
    // widget takes no focus and no access key.
    void Sync(bool behindPanel = false);

protected:
    virtual void ShowCaption(const QString&) {}
    virtual void ShowPicture(const std::string&) {}
    virtual void ShowLayout() {}  // alignment, word wrap, auto size
    // The palette roles of the fore and back colours for this kind.
    virtual QPalette::ColorRole ForeRole() const { return QPalette::WindowText; }
    virtual QPalette::ColorRole BackRole() const { return QPalette::Window; }
    // The kind's own value: a list's items, a box's tick, the strip.
    virtual void SyncValue() {}

    Control& control_;
    QWidget* widget_;

private:
    void ShowColours();

    views::ShownControl shown_;
    bool shownBehindPanel_ = false;
};

// Whether an option button is the selected one of its group.
using OptionSelected = std::function<bool(const Control&)>;

// The widget for a control, by its kind, placed in `parent`. `isPanel`: some
// control lies inside this one (a picture box that holds controls is a
// panel, one that holds none is the progress strip).
std::unique_ptr<Binding> MakeBinding(Control& control, bool isPanel, QWidget* parent, EventSink& events,
                                     const OptionSelected& optionSelected);

}  // namespace pilkor::qt
