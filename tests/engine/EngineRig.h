#pragma once
// What the window gives the engine, on temporary drives: the update state,
// every control the engine touches, scripted dialogs, a fixed clock, and a
// file system that fails what a test asks it to fail.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/UpdateEngine.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDrives.h"

namespace pilkor::testing {

// A time well in the past for source files, to the second.
inline constexpr FileTime kT0 = 1'700'000'000;

// The boxes of the copy pass, as the user sees them.
inline MessageBoxRequest PathNotFoundBox(const std::string& B, const std::string& A) {
    return {" Chemin d'accès introuvable(EàC)", Buttons::AbortRetryIgnore, Icon::None, 1,
            "Erreur en copiant " + B + " vers " + A};
}
inline MessageBoxRequest DiskFullBox(const std::string& B, const std::string& A, const std::string& reason = "") {
    return {"Le disque me semble plein ... " + (reason.empty() ? std::string() : "\n" + reason), Buttons::Ok,
            Icon::Critical, 1, "Erreur en copiant " + B + " vers " + A};
}
inline MessageBoxRequest FolderErrorBox() {
    return {"Il y a eu des erreurs, continuer ?", Buttons::YesNoCancel, Icon::Question, 1, "Erreurs"};
}

// The drives come first: the controls' walk cursor lists through them. The
// file system is the drives' own unless the rig is given another over them.
using Backend = std::function<std::unique_ptr<FileSystem>(TempDrives&)>;
struct RigDrives {
    explicit RigDrives(const Backend& backend) : own(backend ? backend(drives) : nullptr) {}
    TempDrives drives{"CEF"};
    std::unique_ptr<FileSystem> own;
    FaultyFileSystem fs{own ? *own : drives.fs()};
};

// The rig is the controls the engine works with, so a test reads them by
// their design names (rig.Label1, rig.List1...). Its clock tells the local
// zone, which counts only on a disk that keeps wall times.
template <class ZoneClock>
class ZonedEngineRig : public RigDrives, public UpdateControls {
public:
    ScriptedDialogs dialogs;
    ZoneClock clock;
    UpdateState state;
    UpdateEngine engine{state, *this, fs, dialogs, clock};

    explicit ZonedEngineRig(const Backend& backend = {}) : RigDrives(backend), UpdateControls(fs) {
        lblCount.caption = "0";
        Label3.caption = "0 Fichiers copiés";
        cmdExit.caption = kQuit;
        Command1.visible = false;
        Command7.visible = false;
        Command8.visible = false;
        TextNBJOURS.caption = "30";
    }

    // As the opening of a pair leaves things: Source, Destination, Delta and
    // the cursor on Source.
    void Open(const std::string& source, const std::string& destination) {
        state.Source = source;
        state.Destination = destination;
        state.Delta = static_cast<std::int16_t>(source.size() - destination.size());
        ASSERT_TRUE(Dir1.SetPath(source).ok()) << source;
        ASSERT_TRUE(File1.SetPath(source).ok()) << source;
    }

    // The whole run, as a click on "&Mise à jour".
    void Run() { engine.Command3_Click(); }
    void Run(const std::string& source, const std::string& destination) {
        Open(source, destination);
        Run();
    }

    const std::vector<std::string>& Found() const { return lstFoundFiles.items; }
    const std::vector<std::string>& Copied() const { return List1.items; }
};

// A fixed clock in Paris's zone.
using EngineRig = ZonedEngineRig<ParisClock>;

}  // namespace pilkor::testing
