#include "window/RunRecord.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <thread>

#include "engine/CounterText.h"
#include "platform/TextLines.h"
#include "platform/WinPath.h"

namespace pilkor {

namespace {

constexpr std::string_view kSeparator = " | ";
constexpr std::string_view kIndent = "    ";
constexpr std::size_t kLineEnd = 2;  // CR LF

bool IsMissing(const Failure& failure) {
    return failure.kind == FailureKind::FileNotFound || failure.kind == FailureKind::PathNotFound;
}

// A label's text on one line, without the blanks the counters lead with.
std::string OneLine(std::string_view text) {
    std::string line;
    for (char c : text) {
        const bool lineEnd = c == '\r' || c == '\n';
        if (lineEnd && (line.empty() || line.back() == ' ')) continue;
        line += lineEnd ? ' ' : c;
    }
    const auto first = line.find_first_not_of(' ');
    const auto last = line.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

// Every byte that is not part of a UTF-8 sequence as "\xHH": the record
// stays UTF-8, and a reader never takes it for another encoding.
std::string WithBytesEscaped(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const std::size_t length = Utf8SequenceAt(text, i, code);
        if (length > 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i++]);
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

bool StartsARun(const std::string& line) { return !line.empty() && !line.starts_with(kIndent); }

std::size_t WrittenSize(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + kLineEnd;
    return size;
}

}  // namespace

RunSummary SummaryOfRun(std::string actionFile, const RunReport& report,
                        const std::vector<AutoAnswered>& autoAnswered) {
    std::string why = WhyItStopped(report);
    for (const AutoAnswered& box : autoAnswered) {
        if (!why.empty()) why += " ; ";
        why += "réponse automatique « " + AnswerName(box.answer) + " » à « " + box.box + " »";
    }
    return {std::move(actionFile), report.found(), report.copied(),
            report.StatusText(),   std::move(why), report.leftOutLines()};
}

RunSummary SummaryOfUnstarted(std::string actionFile, std::string why) {
    return {std::move(actionFile), 0, 0, std::move(why), {}, {}};
}

std::string WhyItStopped(const RunReport& report) { return WhyItStopped(report.stopReason(), report.stopDetail()); }

std::string WhyItStopped(StopReason reason, const std::string& detail) {
    const auto withDetail = [&](std::string text) { return detail.empty() ? text : text + " : " + detail; };
    switch (reason) {
        case StopReason::None:
        case StopReason::DriveAbsent:  // the status names the drive
        case StopReason::SourceUnreachable:
            return {};
        case StopReason::StopCommand:
            return "« Arrêter » cliqué";
        case StopReason::Cancelled:
            return "« Annuler » à « Fichier existant »";
        case StopReason::FolderErrors:
            return "« Non » à « Il y a eu des erreurs, continuer ? »";
        case StopReason::WalkFailed:
            return withDetail("Dossier source illisible");
        case StopReason::RoomRefused:
            return withDetail("« Non » à « Place insuffisante »");
        case StopReason::DiskFull:
            return withDetail("Le disque me semble plein ...");
        case StopReason::ProgramEnding:
            return "programme fermé pendant la mise à jour (fenêtre fermée, « Quitter » ou « Abandonner »)";
        case StopReason::EarlierRunUnfinished:
            return "« Non » à « Mise à jour inachevée »";
    }
    return {};
}

std::string RunStartLine(const std::tm& when, std::string_view actionFile) {
    return RecordMoment(when) + std::string(kSeparator) + OneLine(actionFile) + std::string(kSeparator) +
           "Mise à jour commencée, jamais terminée";
}

std::string RecordMoment(const std::tm& when) {
    char moment[64] = {};
    std::strftime(moment, sizeof moment, "%d/%m/%Y %H:%M:%S", &when);
    return moment;
}

std::string_view MomentOfLine(std::string_view line) { return line.substr(0, line.find(kSeparator)); }

std::vector<std::string> RunRecordLines(const std::tm& when, const RunSummary& run) {
    return RunRecordLines(RecordMoment(when), run);
}

std::vector<std::string> RunRecordLines(std::string_view moment, const RunSummary& run) {
    std::string first(moment);
    for (const std::string& part : {OneLine(run.actionFile), "Fichiers à copier: " + std::to_string(run.found),
                                    FilesCopiedText(run.copied), OneLine(run.status), OneLine(run.why)}) {
        if (part.empty()) continue;
        first += kSeparator;
        first += part;
    }
    std::vector<std::string> lines{WithBytesEscaped(first)};
    for (const std::string& leftOut : run.leftOut)
        lines.push_back(WithBytesEscaped(std::string(kIndent) + OneLine(leftOut)));
    return lines;
}

std::vector<std::string> KeptRunRecord(std::vector<std::string> record, const std::vector<std::string>& added,
                                       std::size_t limit) {
    const std::size_t newest = record.size();
    record.insert(record.end(), added.begin(), added.end());
    std::size_t size = WrittenSize(record);
    if (size <= limit) return record;
    // The first line kept: past half the limit, at a run's first line, never
    // past the newest run's.
    std::size_t cut = 0;
    while (cut < newest && (size > limit / 2 || !StartsARun(record[cut]))) size -= record[cut++].size() + kLineEnd;
    record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(cut));
    return record;
}

namespace {

// The name a record that could not be read is kept under, from the moment
// of the run that found it: "Pilkor illisible 15-01-2027 07-00-00.log" (no
// ".txt", so the picker never lists it); " (2)" and on when taken, so that
// no history kept aside is ever replaced.
std::string UnreadableRecordPath(FileSystem& fs, std::string_view folder, const std::vector<std::string>& added) {
    std::string moment(added.empty() ? std::string_view() : MomentOfLine(added.front()));
    std::replace(moment.begin(), moment.end(), '/', '-');
    std::replace(moment.begin(), moment.end(), ':', '-');
    const std::string base = moment.empty() ? "Pilkor illisible" : "Pilkor illisible " + moment;
    std::string path = winpath::Join(folder, base + ".log");
    for (int n = 2; fs.Stat(path) && n < 1000; ++n)
        path = winpath::Join(folder, base + " (" + std::to_string(n) + ").log");
    return path;
}

Status KeepUnreadableRecordAside(FileSystem& fs, std::string_view folder, const std::string& path,
                                 const std::vector<std::string>& added) {
    const std::string aside = UnreadableRecordPath(fs, folder, added);
    Result<CopyOutcome> copied = fs.Copy(path, aside);
    if (!copied) return copied.failure();
    const std::vector<GivenUpCopy> givenUp = fs.Commit({});
    if (!givenUp.empty()) return givenUp.front().failure;
    // A short copy would not keep the history whole.
    if (copied->writtenSize != copied->sourceSize) return MakeFailure(FailureKind::OtherFailure);
    return {};
}

// The hold on the record's update, tried again while another run has it,
// until kRecordWaitLimit has passed.
Result<UpdateHold> HoldRecord(FileSystem& fs, const std::string& path, const RecordWait& wait) {
    static const SystemClock hostClock;
    const Clock& clock = wait.clock ? *wait.clock : hostClock;
    const double giveUpAt = clock.Now() + kRecordWaitLimit;
    for (;;) {
        Result<UpdateHold> hold = fs.HoldUpdate(path);
        if (!hold || hold->held()) return hold;
        if (clock.Now() >= giveUpAt)
            return MakeFailure(FailureKind::OtherFailure, kFileInUse, "held by another run for too long");
        if (wait.pause)
            wait.pause(kRecordRetryPause);
        else
            std::this_thread::sleep_for(std::chrono::duration<double>(kRecordRetryPause));
    }
}

}  // namespace

Status AppendToRunRecord(FileSystem& fs, std::string_view folder, const std::vector<std::string>& added,
                         std::string_view replacing, const RecordWait& wait) {
    const std::string path = winpath::Join(folder, kRunRecordName);
    // Another run ending at the same moment reads and writes the whole
    // record too: one after the other, each writes from what the other left.
    Result<UpdateHold> hold = HoldRecord(fs, path, wait);
    if (!hold) return hold.failure();
    Result<std::vector<std::string>> record = fs.ReadLines(path, std::numeric_limits<std::size_t>::max());
    std::vector<std::string> lines;
    if (record) {
        lines = std::move(record).value();
    } else if (!IsMissing(record.failure())) {
        // Its history is worth more than this run's line: it is kept
        // aside, byte for byte, before a new record starts; a record
        // that cannot even be copied is never overwritten.
        if (Status kept = KeepUnreadableRecordAside(fs, folder, path, added); !kept) return kept;
    }
    if (!replacing.empty()) {
        const auto start = std::find(lines.rbegin(), lines.rend(), replacing);
        if (start != lines.rend()) lines.erase(std::next(start).base());
    }
    return fs.WriteLines(path, KeptRunRecord(std::move(lines), added));
}

void WriteToRunRecord(FileSystem& fs, const std::vector<std::string>& added, std::string_view replacing) {
    const Status written = AppendToRunRecord(fs, fs.ProgramDirectory(), added, replacing);
    if (written) return;
    const Failure& failure = written.failure();
    std::fprintf(stderr, "Pilkor : %s n'a pas pu être écrit (%s%s%s) :\n", kRunRecordName, failure.description.c_str(),
                 failure.hostReason.empty() ? "" : ", ", failure.hostReason.c_str());
    for (const std::string& line : added) std::fprintf(stderr, "%s\n", line.c_str());
}

std::string RecordRunStart(FileSystem& fs, const Clock& clock, std::string_view actionFile) {
    std::string line = RunStartLine(clock.Local(clock.Now()), actionFile);
    WriteToRunRecord(fs, {line});
    return line;
}

void RecordUnstarted(FileSystem& fs, const Clock& clock, std::string actionFile, std::string why,
                     std::string_view startLine) {
    WriteToRunRecord(
        fs, RunRecordLines(clock.Local(clock.Now()), SummaryOfUnstarted(std::move(actionFile), std::move(why))),
        startLine);
}

}  // namespace pilkor
