#pragma once
// The record of the runs that closed by themselves (--fermer): one line per
// run, followed by the files it left out, appended to "Pilkor.log" in the
// program directory. Its name does not end in ".txt", so the picker never
// takes it for an action file; its lines are written as the program writes
// its other text files (UTF-8, CR LF), which Notepad reads.

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "engine/RunReport.h"
#include "platform/FileSystem.h"

namespace pilkor {

inline constexpr const char* kRunRecordName = "Pilkor.log";
// Past this size the record keeps its newer half, from a run's first line.
inline constexpr std::size_t kRunRecordLimit = 256 * 1024;

// One run as its line tells it.
struct RunSummary {
    std::string actionFile;            // its name, or the text that named it
    std::string found;                 // the found counter ("120")
    std::string copied;                // the copied counter ("15 fichiers copiés")
    std::string status;                // the status label
    std::vector<std::string> leftOut;  // the "Non Copié" lines of the copied list
};

// A run as its record tells it, and a run that could not start, for `why`.
RunSummary SummaryOfRun(std::string actionFile, const RunReport& report);
RunSummary SummaryOfUnstarted(std::string actionFile, std::string why);

// "13/12/2026 21:05:33 | Photos.txt | Fichiers à copier: 120 | 15 fichiers
// copiés | Mise à jour effectuée avec succès", then each file left out,
// indented.
std::vector<std::string> RunRecordLines(const std::tm& when, const RunSummary& run);

// The record's lines after the newer ones are added: when they pass `limit`
// bytes as written, the older lines go, down to half the limit, cut before
// the first line of a run; the newest run is kept whole.
std::vector<std::string> KeptRunRecord(std::vector<std::string> record, const std::vector<std::string>& added,
                                       std::size_t limit = kRunRecordLimit);

// Appends a run's lines to the record in `folder`. A record that cannot be
// read starts again; one that cannot be written is left as it was.
Status AppendToRunRecord(FileSystem& fs, std::string_view folder, const std::vector<std::string>& added);

}  // namespace pilkor
