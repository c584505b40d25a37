/*
 * Wraps a real file system so that each call is first recorded, then checked against the test's
 * failure rules, and only then passed on to the same operation of the inner one. Intercept is the
 * single point where rules are counted and calls logged; Pass builds on it, returning the chosen
 * failure instead of running the real call, and calling afterCall only when the real call ran.
 * Rules keep their own counters across the whole life of the double, so the order of calls decides
 * which one fails.
 */
#include "tests/support/FaultyFileSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace pilkor::testing {

namespace stdfs = std::filesystem;

// Returns the double itself so that several rules can be chained in one statement.
FaultyFileSystem& FaultyFileSystem::Fail(FsOp op, std::string path, Failure failure, int nth, int times) {
    rules_.push_back({op, std::move(path), std::move(failure), nth, times});
    return *this;
}

// An empty path counts every call of the operation; calls failed by a rule are counted too.
std::size_t FaultyFileSystem::Count(FsOp op, std::string_view path) const {
    std::size_t count = 0;
    for (const Call& call : calls)
        if (call.op == op && (path.empty() || call.path == path)) ++count;
    return count;
}

const Failure* FaultyFileSystem::Intercept(FsOp op, std::string_view path, std::string_view other) {
    const Failure* failure = nullptr;
    // Every matching rule counts this call, even once an earlier rule has already supplied the
    // failure, so each rule's window stays true to the calls it meets. With nth 3 and times 2, the
    // third and fourth matching calls fail.
    for (Rule& rule : rules_) {
        if (rule.op != op || (!rule.path.empty() && rule.path != path)) continue;
        ++rule.seen;
        const bool inWindow = rule.seen >= rule.nth && (rule.times < 0 || rule.seen < rule.nth + rule.times);
        if (inWindow && !failure) failure = &rule.failure;
    }
    // Logged whether or not it failed, so calls.back() is this call's record when Pass runs
    // afterCall.
    calls.push_back({op, std::string(path), std::string(other), failure != nullptr});
    return failure;
}

template <class R, class Run>
R FaultyFileSystem::Pass(FsOp op, std::string_view path, std::string_view other, Run run) {
    // A failed call never reaches the inner file system, and afterCall does not run for it.
    if (const Failure* failure = Intercept(op, path, other)) return *failure;
    R result = run();
    if (afterCall) afterCall(calls.back());
    return result;
}

Result<std::vector<std::string>> FaultyFileSystem::ListFolders(std::string_view folder) {
    return Pass<Result<std::vector<std::string>>>(FsOp::ListFolders, folder, {},
                                                  [&] { return inner_.ListFolders(folder); });
}

Result<std::vector<std::string>> FaultyFileSystem::ListFiles(std::string_view folder, std::string_view pattern) {
    return Pass<Result<std::vector<std::string>>>(FsOp::ListFiles, folder, pattern,
                                                  [&] { return inner_.ListFiles(folder, pattern); });
}

Result<FolderContents> FaultyFileSystem::ListFolder(std::string_view folder, std::string_view filePattern) {
    // One reading records two calls, ListFolders and then ListFiles, unless the first one fails;
    // afterCall sees only the ListFiles record.
    if (const Failure* failure = Intercept(FsOp::ListFolders, folder)) return *failure;
    return Pass<Result<FolderContents>>(FsOp::ListFiles, folder, filePattern,
                                        [&] { return inner_.ListFolder(folder, filePattern); });
}

Result<std::string> FaultyFileSystem::Search(std::string_view path, bool foldersToo) {
    return Pass<Result<std::string>>(FsOp::Search, path, {}, [&] { return inner_.Search(path, foldersToo); });
}

Result<FileStatus> FaultyFileSystem::Stat(std::string_view path) {
    return Pass<Result<FileStatus>>(FsOp::Stat, path, {}, [&] { return inner_.Stat(path); });
}

Result<CopyOutcome> FaultyFileSystem::Copy(std::string_view source, std::string_view destination,
                                           bool destinationFoundAbsent, const std::function<bool()>& keepGoing,
                                           std::optional<FileTime> modified) {
    // Recorded with the destination as its path, which is how rules and Count match copies.
    return Pass<Result<CopyOutcome>>(FsOp::Copy, destination, source, [&] {
        const auto rewrite = std::find_if(rewrites_.begin(), rewrites_.end(),
                                          [&](const Rewrite& r) { return r.destination == destination; });
        if (rewrite == rewrites_.end())
            return inner_.Copy(source, destination, destinationFoundAbsent, keepGoing, modified);
        bool rewritten = false;
        // Wraps keepGoing so the source is rewritten the first time the inner copy asks whether to
        // go on; the rewrite stays registered and applies again to every later copy onto the same
        // destination.
        const std::function<bool()> rewriting = [&] {
            if (!rewritten) {
                rewritten = true;
                const std::string host = inner_.HostPathOf(source).value_or("");
                // Building the path from a u8string reads the host bytes as UTF-8, so names such
                // as "é" open the right file.
                std::ofstream out(stdfs::path(std::u8string(host.begin(), host.end())),
                                  std::ios::binary | std::ios::trunc);
                out << rewrite->contents;
            }
            return keepGoing ? keepGoing() : true;
        };
        return inner_.Copy(source, destination, destinationFoundAbsent, rewriting, modified);
    });
}

std::vector<GivenUpCopy> FaultyFileSystem::Commit(const std::function<void()>& whileWaiting) {
    // Recorded only: a rule can never fail Commit, and afterCall does not run for it.
    Intercept(FsOp::Commit, {});
    return inner_.Commit(whileWaiting);
}

Status FaultyFileSystem::Delete(std::string_view path) {
    return Pass<Status>(FsOp::Delete, path, {}, [&] { return inner_.Delete(path); });
}

Status FaultyFileSystem::CreateFolder(std::string_view path) {
    return Pass<Status>(FsOp::CreateFolder, path, {}, [&] { return inner_.CreateFolder(path); });
}

Status FaultyFileSystem::Flush(std::string_view path, const std::function<void()>& whileWaiting) {
    return Pass<Status>(FsOp::Flush, path, {}, [&] {
        // Runs the waiting callback before the real flush, even when the flush itself would return
        // at once.
        whileWaiting();  // as a slow device makes the run wait
        return inner_.Flush(path, whileWaiting);
    });
}

void FaultyFileSystem::SweepLeftovers(std::string_view folder) {
    // A failing rule leaves no trace beyond the record, since the sweep reports no outcome.
    if (Intercept(FsOp::SweepLeftovers, folder)) return;
    inner_.SweepLeftovers(folder);
    if (afterCall) afterCall(calls.back());
}

Result<std::vector<std::string>> FaultyFileSystem::ReadLines(std::string_view path, std::size_t maxLines) {
    return Pass<Result<std::vector<std::string>>>(FsOp::ReadLines, path, {},
                                                  [&] { return inner_.ReadLines(path, maxLines); });
}

Status FaultyFileSystem::WriteLines(std::string_view path, const std::vector<std::string>& lines) {
    return Pass<Status>(FsOp::WriteLines, path, {}, [&] { return inner_.WriteLines(path, lines); });
}

Status FaultyFileSystem::WriteMark(std::string_view path, const std::vector<std::string>& lines) {
    // Logged as WriteLines, so its rules and Count cover marks as well.
    return Pass<Status>(FsOp::WriteLines, path, {}, [&] { return inner_.WriteMark(path, lines); });
}

Result<UpdateHold> FaultyFileSystem::HoldUpdate(std::string_view path) {
    return Pass<Result<UpdateHold>>(FsOp::HoldUpdate, path, {}, [&] { return inner_.HoldUpdate(path); });
}

}  // namespace pilkor::testing
