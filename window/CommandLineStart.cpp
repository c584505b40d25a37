// A start on an action file named on the command line: the picker, "Ouvre"
// and "&Mise à jour" as a user clicks them, and with --fermer the boxes that
// answer themselves, the exit code and the record of the run.

#include <algorithm>

#include "actions/PairActions.h"
#include "engine/UpdateEngine.h"
#include "window/Pilkor.h"
#include "window/RunRecord.h"

namespace pilkor {

std::optional<int> Pilkor::StartWith(const CommandLine& line) {
    // Nobody may be at the screen of a run that closes by itself, nor of a
    // start that ends at its refusal: no box may wait there for ever.
    if (line.closeAtEnd || !line.refusal.empty()) dialogs_.AnswerBoxesAfter(autoAnswerDelay);
    if (!line.refusal.empty()) {
        dialogs_.MessageBox({line.refusal, Buttons::Ok, Icon::Critical, 1, "", Answer::Ok});
        // Started by a scheduler, the record is where the refusal is read.
        Record(SummaryOfUnstarted(line.actionFile.value_or(kCommandLineNamed),
                                  line.refusal.substr(0, line.refusal.find('\n'))));
        return kExitStopped;
    }
    if (!line.actionFile) return std::nullopt;

    const std::string& typed = *line.actionFile;
    if (line.closeAtEnd && runStartLine_.empty()) runStartLine_ = RecordRunStart(fs_, clock_, typed);
    const std::optional<FoundActionFile> found = FindActionFile(typed, fs_);
    if (!found) {
        const std::string unknown = UnknownActionFileText(typed);
        dialogs_.MessageBox({unknown, Buttons::Ok, Icon::Critical, 1, "", Answer::Ok});
        if (!line.closeAtEnd) return std::nullopt;
        return CloseUnstarted(typed, unknown.substr(0, unknown.find('\n')));
    }
    if (!ChooseActionFile(*found)) {
        // The picker shows why; a run that closes by itself tells it in a box
        // too, as nobody may be looking at the picker.
        if (!line.closeAtEnd) return std::nullopt;
        dialogs_.MessageBox({"Le fichier d'action « " + found->name + " » ne peut pas être lancé :\n" + Label8.caption,
                             Buttons::Ok, Icon::Critical, 1, "", Answer::Ok});
        return CloseUnstarted(found->name, Label8.caption);
    }
    if (line.closeAtEnd) {
        // Closed while it runs (the window, "&Quitter", "Abandonner"), the
        // program ends at once: its line is written first.
        dialogs_.beforeEnd = [this, name = found->name] {
            RunSummary run = SummaryOfRun(name, engine_->report(), dialogs_.autoAnswered());
            run.status = kUpdateStopped;
            if (run.why.empty()) run.why = WhyItStopped(StopReason::ProgramEnding);
            Record(run);
            endRecorded_ = true;
        };
    }
    Click(named::kOpen);
    Click(named::kRun);
    if (!line.closeAtEnd) return std::nullopt;
    dialogs_.beforeEnd = nullptr;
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
    if (!endRecorded_) Record(SummaryOfRun(actionFile, report, dialogs_.autoAnswered()));
    return ExitCodeOf(report.End());
}

int Pilkor::CloseUnstarted(const std::string& actionFile, const std::string& why) {
    Record(SummaryOfUnstarted(actionFile, why));
    return kExitStopped;
}

void Pilkor::Record(const RunSummary& run) {
    // A record that cannot be written takes nothing from the run: the exit
    // code still tells how it ended, and its lines go to the error output.
    // Dated when the run started, as its start line was: a box answered an
    // hour later does not move the run.
    const std::string moment =
        runStartLine_.empty() ? RecordMoment(clock_.Local(clock_.Now())) : std::string(MomentOfLine(runStartLine_));
    WriteToRunRecord(fs_, RunRecordLines(moment, run), runStartLine_);
    runStartLine_.clear();
}

}  // namespace pilkor
