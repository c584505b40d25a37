// A start on an action file named on the command line: the picker, "Ouvre"
// and "&Mise à jour" as a user clicks them, and with --fermer the exit code
// and the record of the run.

#include <algorithm>

#include "actions/PairActions.h"
#include "engine/UpdateEngine.h"
#include "window/Pilkor.h"
#include "window/RunRecord.h"

namespace pilkor {

std::optional<int> Pilkor::StartWith(const CommandLine& line) {
    if (!line.refusal.empty()) {
        dialogs_.MessageBox({line.refusal, Buttons::Ok, Icon::Critical, 1, ""});
        return kExitStopped;
    }
    if (!line.actionFile) return std::nullopt;

    const std::string& typed = *line.actionFile;
    const std::optional<FoundActionFile> found = FindActionFile(typed, fs_);
    if (!found) {
        const std::string unknown = UnknownActionFileText(typed);
        dialogs_.MessageBox({unknown, Buttons::Ok, Icon::Critical, 1, ""});
        if (!line.closeAtEnd) return std::nullopt;
        return CloseUnstarted(typed, unknown.substr(0, unknown.find('\n')));
    }
    if (!ChooseActionFile(*found)) {
        // The picker shows why; a run that closes by itself tells it in a box
        // too, as nobody may be looking at the picker.
        if (!line.closeAtEnd) return std::nullopt;
        dialogs_.MessageBox({"Le fichier d'action « " + found->name + " » ne peut pas être lancé :\n" + Label8.caption,
                             Buttons::Ok, Icon::Critical, 1, ""});
        return CloseUnstarted(found->name, Label8.caption);
    }
    Click(named::kOpen);
    Click(named::kRun);
    if (!line.closeAtEnd) return std::nullopt;
    return CloseAfterRun(found->name);
}

bool Pilkor::ChooseActionFile(const FoundActionFile& found) {
    // An action file kept outside the program directory: the picker, the
    // editor and a save work in its folder, as they do in the program
    // directory.
    if (found.folder != File2.path) {
        if (!File2.SetPath(found.folder)) return false;
        pairs_->UseFolder(found.folder);
    }
    const auto listed = std::find(File2.names.begin(), File2.names.end(), found.name);
    if (listed == File2.names.end()) return false;
    File2.listIndex = static_cast<int>(listed - File2.names.begin());
    Click(named::kActionFiles);
    return Command10.enabled;
}

int Pilkor::CloseAfterRun(const std::string& actionFile) {
    const RunReport& report = engine_->report();
    Record(SummaryOfRun(actionFile, report));
    return ExitCodeOf(report.End());
}

int Pilkor::CloseUnstarted(const std::string& actionFile, const std::string& why) {
    Record(SummaryOfUnstarted(actionFile, why));
    return kExitStopped;
}

void Pilkor::Record(const RunSummary& run) {
    // A record that cannot be written takes nothing from the run: the exit
    // code still tells how it ended.
    (void)AppendToRunRecord(fs_, fs_.ProgramDirectory(), RunRecordLines(clock_.Local(clock_.Now()), run));
}

}  // namespace pilkor
