// What the room check between the walk and the copy pass costs, alone: a
// walk of SOURCE towards DESTINATION, then the check on a disk with room
// enough (the sources' sizes settle it) and on one with no room (every
// destination read too). Run by hand on a tree made by pilkor_bench_tree:
//
//   pilkor_fit_cost SOURCE DESTINATION
//
// Prints the seconds each step took, the walk's beside them.

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "controls/AnsweringDialogs.h"
#include "engine/FitCheck.h"
#include "engine/Walk.h"
#include "engine/WalkCursor.h"
#include "platform/linux/LinuxFileSystem.h"

namespace pilkor {
namespace {

// The host's file system, on a disk whose free room the driver chooses.
class RoomFileSystem : public LinuxFileSystem {
public:
    using LinuxFileSystem::LinuxFileSystem;
    std::uint64_t freeRoom = 0;
    Result<std::uint64_t> FreeSpaceAt(std::string_view) override { return freeRoom; }
};

double SecondsOf(const auto& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pilkor_fit_cost SOURCE DESTINATION\n";
        return 2;
    }
    std::string hostPaths[2];
    for (int i = 0; i < 2; ++i) {
        hostPaths[i] = std::filesystem::absolute(argv[i + 1]).lexically_normal().string();
        if (hostPaths[i].size() > 1 && hostPaths[i].back() == '/') hostPaths[i].pop_back();
    }

    RoomFileSystem fs(DriveTable({DriveMount{'C', "/", "/"}}), "C:\\");
    AnsweringDialogs dialogs;
    dialogs.tellBoxes = false;
    UpdateState state;
    UpdateControls controls(fs);
    controls.QueFaireSelected = 0;  // "Remplacer"
    UpdateRun run{state, controls, fs, dialogs};
    auto source = fs.table().ToWindows(hostPaths[0]);
    auto destination = fs.table().ToWindows(hostPaths[1]);
    if (!source || !destination || !controls.Dir1.SetPath(*source) || !controls.File1.SetPath(*source)) {
        std::cerr << "Source inexistante\n";
        return 1;
    }
    state.Source = *source;
    state.Destination = *destination;
    run.rules = fs.VolumeRulesAt(state.Destination).value_or(VolumeRules{});

    WalkCursor cursor(controls.Dir1, controls.File1);
    Walk walk(run, cursor);
    FitCheck check(run);
    const double walked = SecondsOf([&] { walk.StartScan(); });
    fs.freeRoom = UINT64_MAX;
    const double roomEnough = SecondsOf([&] { check.Check(0, {}); });
    fs.freeRoom = 0;
    const double noRoom = SecondsOf([&] { check.Check(0, {}); });
    std::cout << "files " << controls.lstFoundFiles.ListCount() << " | walk " << walked << " s | check, room enough "
              << roomEnough << " s | check, no room " << noRoom << " s (" << dialogs.boxes << " box)\n";
    return 0;
}

}  // namespace
}  // namespace pilkor

int main(int argc, char** argv) { return pilkor::Main(argc, argv); }
