/*
 * Keeps a copy of what a widget last showed of a control or of a list, and reports what differs
 * from the control now. ShownControl::Update compares each group of fields, copies only the groups
 * that differ and returns the flags a binding acts on. ShownRows::Update tells a list widget
 * whether to empty itself and from which row to append.
 */
#include "views/common/ShownControl.h"

namespace pilkor::views {

ControlChanges ShownControl::Update(const Control& c) {
    Control& s = shown_;
    // Before the first Update, or after Forget, every flag is set whatever the copy holds.
    const bool all = !known_;
    ControlChanges changed;
    changed.geometry = all || c.left != s.left || c.top != s.top || c.width != s.width || c.height != s.height;
    changed.font = all || c.font.face != s.font.face || c.font.points != s.font.points || c.font.bold != s.font.bold ||
                   c.font.underline != s.font.underline;
    changed.caption = all || c.caption != s.caption;
    changed.layout = all || c.alignment != s.alignment || c.wordWrap != s.wordWrap || c.autoSize != s.autoSize ||
                     c.transparent != s.transparent;
    changed.colours =
        all || c.foreColour != s.foreColour || c.backColour != s.backColour || c.transparent != s.transparent;
    changed.tooltip = all || c.tooltip != s.tooltip;
    changed.pointer = all || c.mousePointer != s.mousePointer;
    changed.picture = all || c.picture != s.picture;
    changed.enabled = all || c.enabled != s.enabled;
    changed.visible = all || c.visible != s.visible;
    // A new caption alone needs a relayout only for a control that sizes itself to its text.
    changed.relayout = changed.geometry || changed.font || changed.layout || (changed.caption && c.autoSize);

    // Only what changed is copied: a run changes a few captions per file.
    if (changed.geometry) s.left = c.left, s.top = c.top, s.width = c.width, s.height = c.height;
    if (changed.font) s.font = c.font;
    if (changed.caption) s.caption = c.caption;
    if (changed.layout) s.alignment = c.alignment, s.wordWrap = c.wordWrap, s.autoSize = c.autoSize;
    if (changed.colours) s.foreColour = c.foreColour, s.backColour = c.backColour;
    // Transparency belongs to both the layout and the colours, so it is copied when either group
    // differs.
    if (changed.layout || changed.colours) s.transparent = c.transparent;
    if (changed.tooltip) s.tooltip = c.tooltip;
    if (changed.pointer) s.mousePointer = c.mousePointer;
    if (changed.picture) s.picture = c.picture;
    if (changed.enabled) s.enabled = c.enabled;
    if (changed.visible) s.visible = c.visible;
    known_ = true;
    return changed;
}

ShownRows::Step ShownRows::Update(const std::vector<std::string>& rows) {
    Step step;
    // For example, with count_ 3 and last_ "c", the rows a,b,c,d still hold "c" at rows[2], so
    // from is 3 and count_ becomes 4 with last_ "d". The rows a,b are fewer, so the widget is
    // cleared and filled again from row 0.
    if (rows.size() < count_ || (count_ > 0 && rows[count_ - 1] != last_)) {
        step.clear = true;
        count_ = 0;
    }
    step.from = count_;
    if (rows.size() > count_) {
        count_ = rows.size();
        last_ = rows.back();
    }
    return step;
}

}  // namespace pilkor::views
