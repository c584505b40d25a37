#pragma once
// What a view last showed of a control. A binding touches its widget only
// where the control changed since, so that copying every control is cheap
// enough to do at every throttled yield of a run.

#include <cstddef>
#include <string>
#include <vector>

#include "controls/Controls.h"

namespace pilkor::views {

// The aspects of a control that differ from what its widget shows.
struct ControlChanges {
    bool geometry = false;  // left, top, width, height
    bool font = false;
    bool caption = false;
    bool layout = false;   // alignment, word wrap, auto size, transparency
    bool colours = false;  // fore and back colours, transparency
    bool tooltip = false;
    bool pointer = false;  // the mouse pointer
    bool picture = false;
    bool enabled = false;
    bool visible = false;
    // The text is to be laid out again: the box moved or resized, the font
    // or the layout changed, or the caption of a control that sizes itself
    // to its text.
    bool relayout = false;
};

class ShownControl {
public:
    // What differs between `control` and what was last shown (everything
    // the first time and after Forget); `control` is then what is shown.
    ControlChanges Update(const Control& control);
    // The next Update reports everything: the widget is to be shown afresh.
    void Forget() { known_ = false; }

private:
    Control shown_;
    bool known_ = false;
};

// A value as last shown: Changed tells whether `now` differs from it, or
// nothing was shown yet, and remembers `now`.
template <class T>
class Shown {
public:
    bool Changed(const T& now) {
        if (known_ && now == value_) return false;
        value_ = now;
        known_ = true;
        return true;
    }
    void Forget() { known_ = false; }

private:
    T value_{};
    bool known_ = false;
};

// The rows of a list that only grows while it is shown (the copied list
// during a run): the new rows are appended; a list that got shorter, or
// whose last shown row changed, is shown again from its first row.
class ShownRows {
public:
    struct Step {
        bool clear = false;    // empty the widget first
        std::size_t from = 0;  // then add rows[from] to the end
    };
    Step Update(const std::vector<std::string>& rows);

private:
    std::size_t count_ = 0;
    std::string last_;
};

}  // namespace pilkor::views
