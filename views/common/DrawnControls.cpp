/*
 * Chooses which of the window's controls a view draws and finds the drawn ones the keyboard cannot
 * reach. DrawnControls walks AllControls in order and keeps a control only when its holder was
 * already kept. ControlsOutOfReach turns each control's position into window coordinates by adding
 * its holder's, then marks shown, focusable controls lying below the client area or wholly inside
 * a later shown panel that does not hold them. OptionSelected checks an option button against the
 * QueFaire group's selected index.
 */
#include "views/common/DrawnControls.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

namespace pilkor::views {

bool IsWorkControl(std::string_view name) {
    static constexpr std::array<std::string_view, 3> kWorkControls = {"Dir1", "File1", "lstFoundFiles"};
    for (std::string_view work : kWorkControls)
        if (name == work) return true;
    return false;
}

std::vector<DrawnControl> DrawnControls(Pilkor& window) {
    const std::vector<Control*> controls = window.AllControls();
    // A control is a panel when any control, work controls included, names it as its parent.
    std::set<std::string, std::less<>> panels;
    for (const Control* control : controls)
        if (!control->parent.empty()) panels.insert(control->parent);

    std::vector<DrawnControl> drawn;
    std::set<std::string, std::less<>> drawnNames;
    for (Control* control : controls) {
        if (IsWorkControl(control->name)) continue;
        // drawnNames holds only earlier entries, so a control listed before its holder is dropped,
        // like one inside a work control.
        if (!control->parent.empty() && !drawnNames.contains(control->parent)) continue;
        drawn.push_back({control, panels.contains(control->name)});
        drawnNames.insert(control->name);
    }
    return drawn;
}

namespace {

struct Placed {
    const Control* control;
    bool isPanel;
    int left, top, right, bottom;  // in the window, twips
    bool shown;                    // visible, and every panel holding it too
    std::vector<const Control*> holders;
};

bool TakesFocus(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::LinkLabel:
        case ControlKind::PictureBox:
        case ControlKind::Panel:
        case ControlKind::Shape:
            return false;
        default:
            return true;
    }
}

}  // namespace

std::set<const Control*> ControlsOutOfReach(const std::vector<DrawnControl>& drawn, int clientHeightTwips) {
    std::vector<Placed> placed;
    std::map<std::string, std::size_t, std::less<>> byName;
    for (const DrawnControl& d : drawn) {
        const Control& c = *d.control;
        Placed p{&c, d.isPanel, c.left, c.top, 0, 0, c.visible, {}};
        // Holders are looked up among earlier entries only. For example, a holder at left 120 and
        // a control at left 60 give 180. The holder chain is copied, then the immediate holder is
        // added.
        if (auto holder = byName.find(c.parent); holder != byName.end()) {
            const Placed& h = placed[holder->second];
            p.left += h.left;
            p.top += h.top;
            p.shown = p.shown && h.shown;
            p.holders = h.holders;
            p.holders.push_back(h.control);
        }
        p.right = p.left + c.width;
        p.bottom = p.top + c.height;
        byName.emplace(c.name, placed.size());
        placed.push_back(std::move(p));
    }

    std::set<const Control*> behind;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& c = placed[i];
        if (!c.shown || !TakesFocus(c.control->kind)) continue;
        // For example, with a client height of 4000, a control at top 4200 is out of reach without
        // any panel check.
        if (c.top >= clientHeightTwips) {
            behind.insert(c.control);
            continue;
        }
        // Only panels after this control are drawn in front of it.
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& panel = placed[j];
            if (!panel.isPanel || !panel.shown) continue;
            if (std::find(c.holders.begin(), c.holders.end(), panel.control) != c.holders.end()) continue;
            // The control must lie wholly inside the panel; a partial overlap leaves it reachable.
            if (c.left >= panel.left && c.top >= panel.top && c.right <= panel.right && c.bottom <= panel.bottom) {
                behind.insert(c.control);
                break;
            }
        }
    }
    return behind;
}

bool OptionSelected(const Pilkor& window, const Control& option) {
    // A selected index of -1 or past the group's end matches no option.
    const int selected = window.QueFaireSelected;
    return selected >= 0 && selected < static_cast<int>(window.QueFaire.size()) &&
           window.QueFaire[static_cast<std::size_t>(selected)].name == option.name;
}

}  // namespace pilkor::views
