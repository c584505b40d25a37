#pragma once
// Which of the window's controls a view draws, and what it reads of the
// window to draw them.

#include <set>
#include <string_view>
#include <vector>

#include "controls/Controls.h"
#include "window/Pilkor.h"

namespace pilkor::views {

// The engine's work controls lie outside the visible part of the window and
// take no input: the walk cursor (Dir1, File1) and the found list
// (lstFoundFiles). A view gives them no widget.
bool IsWorkControl(std::string_view name);

struct DrawnControl {
    Control* control = nullptr;
    // Some control lies inside this one: a picture box that holds controls
    // is a panel, one that holds none is the progress strip.
    bool isPanel = false;
};

// The controls a view draws, in the window's order: a panel comes before
// what it holds, and a later control lies in front of an earlier one. The
// work controls are left out, and so is whatever lies inside a control
// that is not drawn.
std::vector<DrawnControl> DrawnControls(Pilkor& window);

// The drawn controls that could take the focus or an access key (buttons,
// boxes, lists; not labels, shapes nor panels) but that the user can neither
// see nor reach: wholly behind a shown panel drawn in front of them (a later
// panel that does not hold them), or wholly below the window's client area
// (`clientHeightTwips`, as the window's height leaves it). A view gives them
// no keyboard focus and no access key: the picker's "&Quitter" then answers
// Alt+Q, not the main surface's one behind it, and the editor's boxes take
// no typing while the folder picker lies over them.
std::set<const Control*> ControlsOutOfReach(const std::vector<DrawnControl>& drawn, int clientHeightTwips);

// Whether an option button is the selected one of its group.
bool OptionSelected(const Pilkor& window, const Control& option);

}  // namespace pilkor::views
