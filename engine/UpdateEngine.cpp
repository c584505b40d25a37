#include "engine/UpdateEngine.h"

#include <cmath>

#include "engine/LeadingNumber.h"
#include "engine/RunMark.h"
#include "platform/WinPath.h"

namespace pilkor {

namespace {
// The range of dates the cut-off can hold: 1 January 100 to 31 December 9999.
constexpr double kFirstDate = -59'011'459'200.0;
constexpr double kLastDate = 253'402'300'799.0;
constexpr double kSecondsPerDay = 86'400.0;
}  // namespace

UpdateEngine::UpdateEngine(UpdateState& state, UpdateControls& controls, FileSystem& fs, Dialogs& dialogs,
                           const Clock& clock)
    : run_{state, controls, fs, dialogs},
      s_(run_.state),
      c_(run_.controls),
      clock_(clock),
      cursor_(c_.Dir1, c_.File1),
      walk_(run_, cursor_),
      copyPass_(run_) {}

void UpdateEngine::Command3_Click() {
    c_.Command3.visible = false;
    c_.Command7.visible = false;
    c_.Command8.visible = false;
    run_.report.Start();
    if (!s_.Source.empty() && !s_.Destination.empty()) {
        running_ = true;
        RunUpdate();
        running_ = false;
        c_.PB.Clear();
    }
    if (endWhenUnwound_) EndProgram();
}

void UpdateEngine::cmdExit_Click() {
    if (!run_.exitStopsRun) {
        EndProgram();
        return;
    }
    s_.EnCours = false;
    run_.report.Stop(StopReason::StopCommand);
    run_.ShowExitCommand(false);
}

void UpdateEngine::EndProgram() {
    // From a yield of the run, ending here would give up the copies already
    // whole that wait for their names, and could cut a commit waiting for
    // the device in two: the run stops, and the program ends once the run
    // has unwound, committed them and flushed what it wrote (its mark then
    // goes, as at any run's end).
    if (running_) {
        s_.EnCours = false;
        run_.report.Stop(StopReason::ProgramEnding);
        endWhenUnwound_ = true;
        return;
    }
    endWhenUnwound_ = false;
    run_.fs.AbandonUnfinished();
    run_.dialogs.EndProgram();
}

void UpdateEngine::RecomputeDateLim() {
    const double days = LeadingNumber(c_.TextNBJOURS.caption);
    const double limit = clock_.Now() - days * kSecondsPerDay;
    // A cut-off outside the dates a clock can show is a failure: keep the last one.
    if (std::isfinite(limit) && limit >= kFirstDate && limit <= kLastDate) s_.DateLim = limit;
}

void UpdateEngine::RunUpdate() {
    run_.programEnding = false;
    // The cursor is where the last opening of a pair left it; walking any
    // other folder with a mapping made for Source would copy the wrong tree.
    if (!cursor_.ReadyOn(s_.Source)) {
        run_.report.Stop(StopReason::SourceUnreachable);
        c_.Label1.caption = run_.report.StatusText();
        c_.Command7.visible = true;
        return;
    }
    if (!DestinationDriveIsThere()) return;
    VolumeRules hostRules;
    hostRules.ignoresCase = run_.fs.IgnoresCase();
    run_.rules = run_.fs.VolumeRulesAt(s_.Destination).value_or(hostRules);
    run_.times = TimesOf(run_.rules, clock_);
    run_.wroteToDestination = false;
    run_.madeFolders.clear();
    if (!EarlierRunEnded(run_)) {
        run_.report.Stop(StopReason::EarlierRunUnfinished);
        c_.Label1.caption = run_.report.StatusText();
        c_.Command7.visible = true;
        return;
    }
    walk_.StartScan();
    copyPass_.CopyFoundFiles();
    if (FlushDestination()) RemoveRunMark(run_);
    c_.Command1.visible = true;
    // Whatever cleared the run flag stopped the run, told or not.
    if (!s_.EnCours) run_.report.Stop(StopReason::StopCommand);
    run_.report.Finish();
    c_.Label1.caption = run_.report.StatusText();
    c_.Command7.visible = true;
}

bool UpdateEngine::DestinationDriveIsThere() {
    if (!winpath::HasDrive(s_.Destination)) return true;
    const std::string root = winpath::DriveRootOf(s_.Destination);
    if (run_.fs.Stat(root)) return true;
    // The stick not plugged in, or under another letter: nothing is written,
    // and the person is told what to do rather than that a disk is full.
    const std::string drive = std::string(1, winpath::UpperLetter(root[0])) + ":";
    run_.dialogs.MessageBox({"Le lecteur " + drive +
                                 " de la destination est absent : la clé ou le disque n'est pas branché, "
                                 "ou il a reçu une autre lettre.\nBranchez-le, puis rouvrez ce fichier d'action. "
                                 "Si sa lettre a changé, corrigez la destination avec « Paramètres ».",
                             Buttons::Ok, Icon::Critical, 1, "Lecteur absent", Answer::Ok});
    run_.report.Stop(StopReason::DriveAbsent, drive);
    c_.Label1.caption = run_.report.StatusText();
    c_.Command7.visible = true;
    return false;
}

bool UpdateEngine::FlushDestination() {
    // "Abandonner" ends the program at once. A window closed during the run
    // has the run's writes flushed as at its end, so that a run whose
    // copies all reached the device leaves no mark.
    if (run_.programEnding) return false;
    if (!run_.wroteToDestination) return true;
    // "Succès" is a promise that the stick may be pulled out: what this run
    // wrote must be on the device first, however long a slow stick takes.
    const std::string shown = c_.Label5.caption;
    const Colour shownColour = c_.Label5.foreColour;
    c_.Label5.caption = kFlushing;
    c_.Label5.foreColour = kBlack;
    run_.dialogs.DoEvents();
    const std::string drive = winpath::HasDrive(s_.Destination) ? winpath::DriveRootOf(s_.Destination) : s_.Destination;
    const Status flushed = run_.fs.Flush(drive, [this] { run_.dialogs.DoEvents(); });
    if (run_.programEnding) return false;
    c_.Label5.caption = shown;
    c_.Label5.foreColour = shownColour;
    // A run already stopped says so; only a success must not stand on a
    // failed flush.
    if (!flushed && s_.EnCours) copyPass_.DiskFullEnd(&flushed.failure());
    return flushed.ok();
}

}  // namespace pilkor
