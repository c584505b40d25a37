#include "engine/RunMark.h"

#include "engine/DestinationFolders.h"
#include "platform/WinPath.h"

namespace pilkor {

std::string RunMarkPath(const std::string& destination) {
    return winpath::Join(winpath::WithoutTrailingSeparator(destination), kRunMarkName);
}

MessageBoxRequest UnfinishedRunBox(const std::string& destination) {
    const std::string disk = winpath::HasDrive(destination)
                                 ? "le disque " + std::string(1, winpath::UpperLetter(destination[0])) + ":"
                                 : "la destination";
    return {"La dernière mise à jour vers " + disk +
                " ne s'est pas terminée (clé retirée trop tôt, Pilkor fermé de force ou ordinateur éteint). "
                "Le système de fichiers de la clé a pu être abîmé, sans que Pilkor puisse le voir.\n"
                "Faites-le vérifier avant de continuer : sous Windows, clic droit sur le lecteur dans "
                "l'Explorateur, Propriétés, Outils, « Vérifier » (« Analyser et réparer »), ou chkdsk /f ; "
                "sous Linux, fsck sur la clé démontée.\n\nContinuer la mise à jour quand même ?",
            Buttons::YesNo,
            Icon::Question,
            2,
            "Mise à jour inachevée",
            Answer::No};
}

namespace {
// Puts what the drive holds on its device. A slow stick may take seconds
// even for one small file: the window answers meanwhile, as in the run's
// other flushes, and a stop pressed then is seen by the step that follows.
void FlushDrive(UpdateRun& run) {
    const std::string& destination = run.state.Destination;
    (void)run.fs.Flush(winpath::HasDrive(destination) ? winpath::DriveRootOf(destination) : destination,
                       [&run] { run.dialogs.DoEvents(); });
}
}  // namespace

bool EarlierRunEnded(UpdateRun& run) {
    run.mark = {};
    run.mark.path = RunMarkPath(run.state.Destination);
    // Only a mark that is there stops the run.
    if (!run.fs.Stat(run.mark.path)) return true;
    if (run.dialogs.MessageBox(UnfinishedRunBox(run.state.Destination)) != Answer::Yes) return false;
    // The mark stays until this run ends, and this run sweeps every folder
    // of its walk for what that one left.
    run.mark.written = true;
    run.mark.earlierUnfinished = true;
    return true;
}

void MarkBeforeWrite(UpdateRun& run) {
    if (run.mark.written || run.mark.refused || run.mark.path.empty()) return;
    const std::vector<std::string> lines{"Pilkor : mise à jour en cours vers " + run.state.Destination};
    Status written = run.fs.WriteMark(run.mark.path, lines);
    if (!written && written.failure().kind == FailureKind::PathNotFound) {
        // The first run to this destination: its folder is made first.
        CreateDestinationFolder(run, run.state.Destination);
        written = run.fs.WriteMark(run.mark.path, lines);
    }
    if (!written) {
        run.mark.refused = true;
        return;
    }
    run.mark.written = true;
    run.wroteToDestination = true;
    // On the device before the first write it stands for.
    FlushDrive(run);
}

void RemoveRunMark(UpdateRun& run) {
    if (!run.mark.written || run.mark.deviceFailed) return;
    if (!run.fs.Delete(run.mark.path)) return;
    run.mark.written = false;
    FlushDrive(run);
}

}  // namespace pilkor
