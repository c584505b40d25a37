#pragma once
// The record of the runs that closed by themselves (--fermer): one line per
// run, followed by the files it left out, appended to "Pilkor.log" in the
// program directory. Its name does not end in ".txt", so the picker never
// takes it for an action file; its lines are written as the program writes
// its other text files (UTF-8, CR LF), which Notepad reads.

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/RunReport.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "window/Unattended.h"

namespace pilkor {

inline constexpr const char* kRunRecordName = "Pilkor.log";
// Past this size the record keeps its newer half, from a run's first line.
inline constexpr std::size_t kRunRecordLimit = 256 * 1024;

// How long a run waits for the record while another run updates it: that
// run holds it for the moments it reads and rewrites it (milliseconds; a
// second or so on a slow disk). Past this the run gives up rather than
// write over the other's lines: its lines go to the error output.
inline constexpr double kRecordWaitLimit = 10.0;
// The pause between two tries.
inline constexpr double kRecordRetryPause = 0.02;

// How a writer waits while another run holds the record: by default on the
// host's clock, sleeping between two tries; a test gives its own.
struct RecordWait {
    const Clock* clock = nullptr;
    std::function<void(double seconds)> pause;
};

// One run as its line tells it.
struct RunSummary {
    std::string actionFile;  // its name, or the text that named it
    int found = 0;           // files found
    int copied = 0;          // files copied
    std::string status;      // the status line, or why it could not start
    // Why it ended so, where the status does not say it all: the box
    // answered, the disk's reason, the window closed. Empty for a run that
    // went to its end with nobody's answer missing.
    std::string why;
    std::vector<std::string> leftOut;  // the "Non Copié" and "Dossier non lu" lines
};

// A run as its record tells it, with the boxes that answered themselves;
// a run that could not start, for `why`.
RunSummary SummaryOfRun(std::string actionFile, const RunReport& report, const std::vector<AutoAnswered>& autoAnswered);
RunSummary SummaryOfUnstarted(std::string actionFile, std::string why);
// Why a run ended early, in a person's words; empty when it did not.
std::string WhyItStopped(const RunReport& report);
std::string WhyItStopped(StopReason reason, const std::string& detail = {});

// "13/12/2026 21:05:33 | Photos.txt | Fichiers à copier: 120 | 15 fichiers
// copiés | Mise à jour effectuée avec succès", then after " | " why it ended
// so when there is more to tell, then each file left out, indented. Bytes
// that are not UTF-8 (a Linux name) are written as "\xHH", so that the
// record stays UTF-8 for every reader.
std::vector<std::string> RunRecordLines(const std::tm& when, const RunSummary& run);
// The same, dated with `moment` as a line of the record writes it: a run's
// lines keep the moment it started, whenever it ended.
std::vector<std::string> RunRecordLines(std::string_view moment, const RunSummary& run);
// "13/12/2026 21:05:33": the moment a line of the record starts with.
std::string RecordMoment(const std::tm& when);
std::string_view MomentOfLine(std::string_view line);
// The line written as a run starts, replaced by its lines when it ends: a run
// killed or crashed leaves it.
std::string RunStartLine(const std::tm& when, std::string_view actionFile);

// The record's lines after the newer ones are added: when they pass `limit`
// bytes as written, the older lines go, down to half the limit, cut before
// the first line of a run; the newest run is kept whole.
std::vector<std::string> KeptRunRecord(std::vector<std::string> record, const std::vector<std::string>& added,
                                       std::size_t limit = kRunRecordLimit);

// The start line of a run that closes by itself, written in the record of
// the program directory; the line written.
std::string RecordRunStart(FileSystem& fs, const Clock& clock, std::string_view actionFile);
// The line of a run that could not start, for `why`, in place of its start line.
void RecordUnstarted(FileSystem& fs, const Clock& clock, std::string actionFile, std::string why,
                     std::string_view startLine);

// Appends a run's lines to the record in `folder`, in place of the line
// `replacing` (its start line) when given. The record is read, trimmed and
// written whole under the file system's hold on its update
// (FileSystem::HoldUpdate), so that two runs ending at once both keep their
// lines: a run finding it held tries again, and past kRecordWaitLimit
// fails, having written nothing. A record that cannot be read is copied
// aside first, byte for byte ("Pilkor illisible <moment>.log"), then a new
// record starts; one that cannot even be copied is never overwritten (its
// history is kept, this run's lines are not written); one that cannot be
// written is left as it was.
Status AppendToRunRecord(FileSystem& fs, std::string_view folder, const std::vector<std::string>& added,
                         std::string_view replacing = {}, const RecordWait& wait = {});
// The same in the program directory; lines that could not be written go to
// the error output, where a scheduler's log or a terminal shows them.
void WriteToRunRecord(FileSystem& fs, const std::vector<std::string>& added, std::string_view replacing = {});

}  // namespace pilkor
