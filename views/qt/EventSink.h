#pragma once
// Where the widgets send what the user does, by the control's design name.

#include <string>

namespace pilkor::qt {

class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void Click(const std::string& name) = 0;
    // The widget has already written the new value into its control.
    virtual void Change(const std::string& name) = 0;
};

}  // namespace pilkor::qt
