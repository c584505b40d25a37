#pragma once
// Where a view's widgets send what the user does, by the control's design name.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "window/Pilkor.h"

namespace pilkor::views {

class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void Click(const std::string& name) = 0;
    // The widget has already written the new value into its control.
    virtual void Change(const std::string& name) = 0;
    // A key the window handles wherever the focus is (F1).
    virtual void KeyDown(Key key) = 0;
};

// The events on their way to the window: each calls the window's handler,
// then copies the controls onto the widgets, so that the end of a handler
// always shows its result.
class WindowEvents : public EventSink {
public:
    WindowEvents(Pilkor& window, std::function<void()> sync) : window_(window), sync_(std::move(sync)) {}

    // The window's load sequence, before the window shows.
    void Load() {
        Dispatch([this] { window_.Load(); });
    }
    void Click(const std::string& name) override {
        Dispatch([&] { window_.Click(name); });
    }
    void Change(const std::string& name) override {
        Dispatch([&] { window_.Change(name); });
    }
    void KeyDown(Key key) override {
        Dispatch([&] { window_.KeyDown(key); });
    }
    // What the program was started with, once the window shows; the exit
    // code when the program must close now.
    std::optional<int> StartWith(const CommandLine& line) {
        std::optional<int> exitCode;
        Dispatch([&] { exitCode = window_.StartWith(line); });
        return exitCode;
    }
    // The user closes the window.
    void Unload() {
        Dispatch([this] { window_.Unload(); });
    }

private:
    template <class Event>
    void Dispatch(Event&& event) {
        event();
        if (sync_) sync_();
    }

    Pilkor& window_;
    std::function<void()> sync_;
};

}  // namespace pilkor::views
