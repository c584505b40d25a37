#pragma once
// The statuses of the copy pass's next stretch of found files, read
// together: first the sources the room check has not read, then the
// destinations that will be compared (a source the filter lets through,
// outside the folders the run made), each in one request to the file
// system, which may read them on two processors at once. A re-run that
// copies nothing spends most of its time in these reads.
//
// Each status serves once, in place of a read at the file's turn, and only
// while it may still be true: none after a box (the disk may have changed
// while it was shown) or a copy that yielded (a large file: another program
// had time to write there), and no destination at a path a copy of the
// pass wrote since (a free name "(1)" taken, a case twin).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FitCheck.h"
#include "engine/UpdateRun.h"

namespace pilkor {

class StatusStretch {
public:
    // How many found files one stretch covers at most: their reads take a
    // small part of the tenth of a second in which a stop must be seen, even
    // on a slow stick, and many times what handing them over costs. After a
    // box a stretch covers one file, and each next one twice as many: a pass
    // that asks at every file reads each status about once, not 128 times.
    static constexpr int kMostFiles = 1024;

    // Reads the stretch that begins at found file `i`, unless `i` is in the
    // stretch read last. `fitCheck`: the sources it holds are not read again.
    void Cover(UpdateRun& run, int i, const FitCheck& fitCheck);
    // The status read of found file `i`'s source, once.
    std::optional<Result<FileStatus>> TakeSource(int i);
    // That status, left in place; nothing if it was not read or failed.
    std::optional<FileStatus> PeekSource(int i);
    // Found file `i`'s destination as the stretch mapped it, once.
    std::optional<std::string> TakeDestinationPath(int i);
    // The status read of found file `i`'s destination (at `destination`),
    // once, if nothing was written there since.
    std::optional<Result<FileStatus>> TakeDestination(int i, std::string_view destination);
    // A copy was made at `destination` (or tried).
    void Wrote(std::string_view destination);
    // After a box: nothing read before it serves.
    void Forget();

private:
    struct Entry {
        std::optional<Result<FileStatus>> source;
        std::string destinationPath;
        bool mapped = false;
        std::optional<Result<FileStatus>> destination;
    };
    Entry* At(int i);

    int first_ = 0;
    int length_ = 1;
    std::vector<Entry> entries_;
    // What the pass wrote since the stretch was read, letters folded.
    std::vector<std::string> written_;
};

}  // namespace pilkor
