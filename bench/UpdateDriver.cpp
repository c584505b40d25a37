// A whole update without a window: the engine with the controls a window
// would give it, on host folders seen as drive C:, every box answered at once
// (Yes to questions, Ignore to Abort/Retry/Ignore, OK otherwise).
//
//   pilkor_bench [--choice 0-4] [--recent DAYS] [--no-read-ahead listings]
//                [--no-batch-sync] [--no-copy-worker] SOURCE DESTINATION
//
// --no-read-ahead listings leaves the file system's hint of a walk unheard,
// to measure what the listings done ahead buy. --no-batch-sync makes none of the file system's
// syncs (each batch of copies is named without its data on the device, and
// the flushes do nothing; bench/run's sync -f after every tool puts it all
// there): what the durability of the copies costs, never a way to run the
// program.
// --no-copy-worker moves every copy's data on the program's own thread, as
// with a single processor: what the copy worker buys.
// Prints what the user would read at the end; exits 0 when the update
// reports success and no box was shown.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/AnsweringDialogs.h"
#include "engine/UpdateEngine.h"
#include "platform/linux/LinuxFileSystem.h"

namespace pilkor {
namespace {

int Usage() {
    std::cerr << "usage: pilkor_bench [--choice 0-4] [--recent DAYS] [--no-read-ahead listings] "
                 "[--no-batch-sync] [--no-copy-worker] SOURCE "
                 "DESTINATION\n";
    return 2;
}

// The host's file system, deaf to the hints switched off.
class SomeHintsUnheard : public LinuxFileSystem {
public:
    SomeHintsUnheard(DriveTable table, bool listings, posix::SyncCall batchSync)
        : LinuxFileSystem(std::move(table), "C:\\", {}, {}, {}, std::move(batchSync)), listings_(listings) {}
    void ReadListingsAhead(std::string_view folder, std::string_view filePattern) override {
        if (listings_) LinuxFileSystem::ReadListingsAhead(folder, filePattern);
    }

private:
    bool listings_;
};

// The host's root as C:; the source's folder as D:, a folder of the PC's
// own disk; and the file system that holds the destination, if another, as
// E:, as a stick would be: the run's flushes are then the destination's, as
// a user's are, and the program makes sure the drive is still mounted before
// it reads or writes there, as on a stick, and only there.
DriveTable DrivesFor(const std::string& source, const std::string& destination) {
    std::vector<DriveMount> drives{DriveMount{'C', "/", "/"}, DriveMount{'D', source, "D"}};
    std::filesystem::path place = destination;
    struct stat status;
    while (place.has_parent_path() && ::stat(place.c_str(), &status) != 0) place = place.parent_path();
    const dev_t device = status.st_dev;
    for (struct stat parent;
         place != place.root_path() && ::stat(place.parent_path().c_str(), &parent) == 0 && parent.st_dev == device;)
        place = place.parent_path();
    if (place != place.root_path()) drives.push_back(DriveMount{'E', place.string(), "E", /*mustBeMounted=*/true});
    return DriveTable(std::move(drives));
}

int Main(int argc, char** argv) {
    int choice = 1;
    std::string recentDays;
    bool listingsAhead = true, copyWorker = true;
    posix::SyncCall batchSync;
    std::string hostPaths[2];
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--choice" && i + 1 < argc)
            choice = std::atoi(argv[++i]);
        else if (arg == "--recent" && i + 1 < argc)
            recentDays = argv[++i];
        else if (arg == "--no-read-ahead" && i + 1 < argc) {
            const std::string_view which = argv[++i];
            if (which != "listings") return Usage();
            listingsAhead = false;
        } else if (arg == "--no-batch-sync") {
            batchSync = [](int) { return 0; };
        } else if (arg == "--no-copy-worker") {
            copyWorker = false;
        } else if (positional < 2 && !arg.starts_with("--"))
            hostPaths[positional++] = std::filesystem::absolute(arg).lexically_normal().string();
        else
            return Usage();
    }
    if (positional != 2 || choice < 0 || choice > 4) return Usage();
    for (std::string& path : hostPaths)
        if (path.size() > 1 && path.back() == '/') path.pop_back();

    SomeHintsUnheard fs(DrivesFor(hostPaths[0], hostPaths[1]), listingsAhead, std::move(batchSync));
    if (!copyWorker) fs.CopyOnOneThread();
    AnsweringDialogs dialogs;
    SystemClock clock;

    UpdateState state;
    UpdateControls controls(fs);
    controls.lblCount.caption = "0";
    controls.cmdExit.caption = kQuit;
    controls.QueFaireSelected = choice;
    UpdateEngine engine(state, controls, fs, dialogs, clock);
    if (!recentDays.empty()) {
        controls.CheckNBjours.value = 1;
        controls.TextNBJOURS.caption = recentDays;
        engine.RecomputeDateLim();
    }

    // As the opening of a pair: Source, Destination and the cursor on Source.
    auto source = fs.table().ToWindows(hostPaths[0]);
    auto destination = fs.table().ToWindows(hostPaths[1]);
    if (!source || !destination) return Usage();
    state.Source = *source;
    state.Destination = *destination;
    if (!controls.Dir1.SetPath(state.Source) || !controls.File1.SetPath(state.Source)) {
        std::cerr << "Source inexistante : " << state.Source << '\n';
        return 1;
    }

    engine.Command3_Click();
    if (dialogs.ended) return 3;

    std::cerr << "trouvés:" << controls.lblCount.caption << " | " << controls.Label3.caption << " | "
              << controls.Label1.caption << '\n';
    return engine.report().End() == RunEnd::Done && dialogs.boxes == 0 ? 0 : 1;
}

}  // namespace
}  // namespace pilkor

int main(int argc, char** argv) { return pilkor::Main(argc, argv); }
