// The window object: its construction, the list of its controls, and the
// dispatch of the view's events to the handlers named after them.

#include "window/Pilkor.h"

#include <cctype>
#include <map>

#include "actions/PairActions.h"
#include "engine/UpdateEngine.h"

namespace pilkor {

Pilkor::Pilkor(FileSystem& fs, Dialogs& dialogs, const Clock& clock)
    : UpdateControls(fs), fs_(fs), dialogs_(dialogs, clock), clock_(clock) {
    Design();
    File2.fs = &fs;
    Dir2.fs = &fs;
    engine_ = std::make_unique<UpdateEngine>(state, *this, fs, dialogs_, clock);
    pairs_ = std::make_unique<PairActions>(state, Dir1, File1, fs);
}

Pilkor::~Pilkor() = default;

std::vector<Control*> Pilkor::AllControls() { return all_; }

Control* Pilkor::Find(std::string_view name) {
    for (Control* control : all_)
        if (control->name == name) return control;
    return nullptr;
}

// A control the user can reach: shown and enabled, and so is every panel
// that holds it.
bool Pilkor::Reachable(const Control& control) {
    const Control* c = &control;
    while (c) {
        if (!c->visible || !c->enabled) return false;
        c = c->parent.empty() ? nullptr : Find(c->parent);
    }
    return true;
}

namespace {

// "Command11(1)" -> index 1; -1 for a name that is not an array element.
int IndexOf(std::string_view name) {
    auto open = name.find('(');
    if (open == std::string_view::npos || name.back() != ')' || open + 2 > name.size() - 1) return -1;
    int index = 0;
    for (char c : name.substr(open + 1, name.size() - open - 2)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        index = index * 10 + (c - '0');
    }
    return index;
}

}  // namespace

void Pilkor::Click(std::string_view name) {
    Control* control = Find(name);
    if (!control || !Reachable(*control)) return;

    if (name.starts_with("QueFaire(")) return QueFaire_Click(IndexOf(name));
    if (name.starts_with("Command11(")) return Command11_Click(IndexOf(name));

    using Handler = void (Pilkor::*)();
    static const std::map<std::string_view, Handler> handlers = {
        {"Command1", &Pilkor::Command1_Click},
        {"Command2", &Pilkor::Command2_Click},
        {"CheckNBjours", &Pilkor::CheckNBjours_Click},
        {"Command3", &Pilkor::Command3_Click},
        {"cmdExit", &Pilkor::cmdExit_Click},
        {"Command8", &Pilkor::Command8_Click},
        {"Command12", &Pilkor::Command12_Click},
        {"Command14", &Pilkor::Command14_Click},
        {"Labe", &Pilkor::Labe_Click},
        {"Label10", &Pilkor::Label10_Click},
        {"File2", &Pilkor::File2_Click},
        {"Command10", &Pilkor::Command10_Click},
        {"Command9", &Pilkor::Command9_Click},
        {"Command6", &Pilkor::Command6_Click},
        {"Command16", &Pilkor::Command16_Click},
        {"Command15", &Pilkor::Command15_Click},
        {"Command5", &Pilkor::Command5_Click},
        {"Command17", &Pilkor::Command17_Click},
        {"Command7", &Pilkor::Command7_Click},
        {"Check1", &Pilkor::Check1_Click},
        {"Command13", &Pilkor::Command13_Click},
        {"Command4", &Pilkor::Command4_Click},
    };
    if (auto handler = handlers.find(name); handler != handlers.end()) (this->*handler->second)();
}

void Pilkor::DblClick(std::string_view) {
    // No control of the window handles a double-click; the folder list turns
    // one into a Change of its path.
}

void Pilkor::Change(std::string_view name) {
    Control* control = Find(name);
    if (!control || !Reachable(*control)) return;
    if (name == "TextNBJOURS")
        TextNBJOURS_Change();
    else if (name == "Drive1")
        Drive1_Change();
    else if (name == "Dir2")
        Dir2_Open();
}

void Pilkor::KeyDown(Key key) {
    if (key == Key::F1) OpenHelp();
}

void Pilkor::Unload() { engine_->EndProgram(); }

}  // namespace pilkor
