#include "window/RunRecord.h"

#include <limits>

#include "engine/CounterText.h"
#include "platform/WinPath.h"

namespace pilkor {

namespace {

constexpr std::string_view kSeparator = " | ";
constexpr std::string_view kIndent = "    ";
constexpr std::size_t kLineEnd = 2;  // CR LF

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

bool StartsARun(const std::string& line) { return !line.empty() && !line.starts_with(kIndent); }

std::size_t WrittenSize(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + kLineEnd;
    return size;
}

}  // namespace

RunSummary SummaryOfRun(std::string actionFile, const RunReport& report) {
    return {std::move(actionFile), NumberText(report.found()), CopiedCountText(report.copied()), report.StatusText(),
            report.leftOutLines()};
}

RunSummary SummaryOfUnstarted(std::string actionFile, std::string why) {
    return {std::move(actionFile), NumberText(0), CopiedCountText(0), std::move(why), {}};
}

std::vector<std::string> RunRecordLines(const std::tm& when, const RunSummary& run) {
    char moment[64] = {};
    std::strftime(moment, sizeof moment, "%d/%m/%Y %H:%M:%S", &when);
    std::string first = moment;
    for (const std::string& part : {OneLine(run.actionFile), "Fichiers à copier: " + OneLine(run.found),
                                    OneLine(run.copied), OneLine(run.status)}) {
        first += kSeparator;
        first += part;
    }
    std::vector<std::string> lines{std::move(first)};
    for (const std::string& leftOut : run.leftOut) lines.push_back(std::string(kIndent) + OneLine(leftOut));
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

Status AppendToRunRecord(FileSystem& fs, std::string_view folder, const std::vector<std::string>& added) {
    const std::string path = winpath::Join(folder, kRunRecordName);
    auto record = fs.ReadLines(path, std::numeric_limits<std::size_t>::max());
    return fs.WriteLines(path, KeptRunRecord(record ? std::move(record).value() : std::vector<std::string>{}, added));
}

}  // namespace pilkor
