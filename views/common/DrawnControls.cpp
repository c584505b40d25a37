#include "views/common/DrawnControls.h"

#include <array>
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
    std::set<std::string, std::less<>> panels;
    for (const Control* control : controls)
        if (!control->parent.empty()) panels.insert(control->parent);

    std::vector<DrawnControl> drawn;
    std::set<std::string, std::less<>> drawnNames;
    for (Control* control : controls) {
        if (IsWorkControl(control->name)) continue;
        if (!control->parent.empty() && !drawnNames.contains(control->parent)) continue;
        drawn.push_back({control, panels.contains(control->name)});
        drawnNames.insert(control->name);
    }
    return drawn;
}

bool OptionSelected(const Pilkor& window, const Control& option) {
    const int selected = window.QueFaireSelected;
    return selected >= 0 && selected < static_cast<int>(window.QueFaire.size()) &&
           window.QueFaire[static_cast<std::size_t>(selected)].name == option.name;
}

}  // namespace pilkor::views
