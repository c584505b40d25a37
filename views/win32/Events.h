#pragma once
// Where the native controls send what the user does, by the control's
// design name.

#include <string>

namespace pilkor::win32 {

class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void Click(const std::string& name) = 0;
    // The control has already written the new value into its control.
    virtual void Change(const std::string& name) = 0;
};

}  // namespace pilkor::win32
