// The stick pulled out during a run that replaces an older backup, at a
// chosen copy (the pending copies come in batches small enough that the
// tree fills several, so that a pull falls between two, or within one while
// the one before it is synced) or as the run's end waits for the device: the
// run says it succeeded only if the whole update is on the stick; plugged
// back in, the stick holds under each name the older file or the whole new
// one with its time, never a part; the next run completes and leaves nothing
// hidden behind.

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tests/sticks/StickRig.h"

namespace pilkor::testing {
namespace {

constexpr int kFolders = 10;
constexpr int kFilesPerFolder = 30;
constexpr int kNewFiles = 20;
constexpr int kCopiesOfTheUpdate = kFolders * kFilesPerFolder + kNewFiles;
constexpr std::int64_t kOlderTime = 1'600'000'000;
// Five batches and a part.
constexpr posix::BatchLimits kSmallBatches{64, std::uint64_t{1} << 30};
constexpr std::int64_t kNewerTime = kOlderTime + 1'000;

std::string FilePath(int folder, int file) {
    return "dossier é " + std::to_string(folder) + "/fichier à " + std::to_string(file) + ".txt";
}

// Contents whose length differs from one version to the other, so that a
// short or mixed file cannot pass for either.
std::string Contents(const std::string& path, int version, int seed) {
    const std::size_t length = static_cast<std::size_t>((seed * 733 + version * 4099) % 9000);
    std::string text = "v" + std::to_string(version) + " " + path + "\n";
    while (text.size() < length) text += static_cast<char>('a' + (text.size() + static_cast<std::size_t>(seed)) % 26);
    return text;
}

struct Version {
    std::string contents;
    std::int64_t time;
};

struct TreeFile {
    std::string path;
    std::optional<Version> older;  // none for a file new in the update
    Version newer;
};

std::vector<TreeFile> Tree() {
    std::vector<TreeFile> tree;
    int seed = 0;
    for (int folder = 0; folder < kFolders; ++folder)
        for (int file = 0; file < kFilesPerFolder; ++file, ++seed) {
            const std::string path = FilePath(folder, file);
            tree.push_back(
                {path, Version{Contents(path, 1, seed), kOlderTime}, Version{Contents(path, 2, seed), kNewerTime}});
        }
    for (int file = 0; file < kNewFiles; ++file, ++seed) {
        const std::string path = "nouveaux/nouveau " + std::to_string(file) + ".txt";
        tree.push_back({path, std::nullopt, Version{Contents(path, 2, seed), kNewerTime}});
    }
    return tree;
}

struct PullPoint {
    const char* name;
    int copy;  // the copy that begins with the stick pulled; 0: the end-of-run flush
};

class StickPullTest : public StickTest, public ::testing::WithParamInterface<PullPoint> {};

TEST_P(StickPullTest, APulledStickHoldsWholeFilesAndTheNextRunCompletes) {
    const PullPoint point = GetParam();
    const std::string name = std::string("pull ") + point.name;
    const stdfs::path source = Source(name), destination = OnStick(name);
    const std::vector<TreeFile> tree = Tree();
    for (const TreeFile& file : tree)
        if (file.older) WriteFile(source / file.path, file.older->contents, file.older->time);

    // One program all along, as the user who pulls the stick and plugs it back.
    StickRun run(kSmallBatches);
    run.Update(source, destination);
    ASSERT_EQ(run.Status(), kUpdateDone) << "the older tree could not be put on the stick";

    for (const TreeFile& file : tree) WriteFile(source / file.path, file.newer.contents, file.newer.time);
    bool pulled = false;
    auto pull = [&] {
        if (!pulled) pulled = RunCommand(stick().pull);
    };
    run.fs().copies = 0;
    if (point.copy > 0)
        run.fs().beforeCopy = [&] {
            if (run.fs().copies == point.copy) pull();
        };
    else  // the end-of-run flush, not the one that puts the run's mark on the stick first
        run.fs().beforeFlush = [&] {
            if (run.fs().copies > 0) pull();
        };
    run.Update(source, destination);
    run.fs().beforeCopy = nullptr;
    run.fs().beforeFlush = nullptr;
    ASSERT_TRUE(pulled) << "the run ended before its pull point, after " << run.fs().copies << " copies";
    // A copy begun with the stick out fails. At the run's end, the last
    // batch's sync may have put everything on the stick already.
    if (point.copy > 0) {
        EXPECT_NE(run.Status(), kUpdateDone);
    }
    std::cout << "pulled at " << point.name << ": " << run.Status() << " | " << run.Label3.caption << " | "
              << run.dialogs.shown.size() << " boxes\n";

    ASSERT_TRUE(RunCommand(stick().plug));
    int older = 0, newer = 0, absent = 0;
    for (const TreeFile& file : tree) {
        const stdfs::path onStick = destination / file.path;
        if (!stdfs::exists(onStick)) {
            EXPECT_FALSE(file.older) << file.path << ": the older file is lost";
            ++absent;
            continue;
        }
        const std::string contents = ReadFile(onStick);
        const std::int64_t time = ModifiedSeconds(onStick);
        const Version* found = nullptr;
        for (const Version* version : {file.older ? &*file.older : nullptr, &file.newer})
            if (version && contents == version->contents) found = version;
        if (!found) {
            ADD_FAILURE() << file.path << ": "
                          << (contents.starts_with("<") ? contents : std::to_string(contents.size()) + " bytes")
                          << ", neither version (" << (file.older ? file.older->contents.size() : 0) << " or "
                          << file.newer.contents.size() << " bytes)";
            continue;
        }
        EXPECT_LT(std::abs(time - found->time), stick().TimeStep())
            << file.path << ": its contents with the time " << time << " in place of " << found->time;
        ++(found == &file.newer ? newer : older);
    }
    std::cout << "after the pull: " << newer << " new, " << older << " older, " << absent << " absent\n";
    if (run.Status() == kUpdateDone) {
        EXPECT_EQ(newer, kCopiesOfTheUpdate) << "the run said it succeeded, but the stick holds older files";
    }
    // The pulled run's mark reached the stick before its first write: the
    // next run tells it before anything else, goes on ("Oui"), and its end
    // takes the mark away.
    EXPECT_TRUE(stdfs::exists(destination / ".pilkor-en-cours"));
    const std::size_t boxesBefore = run.dialogs.shown.size();

    run.Update(source, destination);
    ASSERT_GT(run.dialogs.shown.size(), boxesBefore);
    EXPECT_EQ(run.dialogs.shown[boxesBefore].title, "Mise à jour inachevée");
    EXPECT_FALSE(stdfs::exists(destination / ".pilkor-en-cours"));
    EXPECT_EQ(run.Status(), kUpdateDone);
    // That run swept every folder, those it copied nothing into too: no
    // older file stays aside, no temporary file stays.
    EXPECT_EQ(TreeDifferences(source, destination), std::vector<std::string>{});
    for (const TreeFile& file : tree) {
        EXPECT_EQ(ReadFile(destination / file.path), file.newer.contents) << file.path;
        EXPECT_LT(std::abs(ModifiedSeconds(destination / file.path) - file.newer.time), stick().TimeStep())
            << file.path;
    }
    EXPECT_EQ(LeftoversBelow(destination), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(PullPoints, StickPullTest,
                         ::testing::Values(PullPoint{"first copy", 1},
                                           PullPoint{"between batches", 2 * kSmallBatches.files + 1},
                                           PullPoint{"middle", kCopiesOfTheUpdate / 2},
                                           PullPoint{"last copy", kCopiesOfTheUpdate}, PullPoint{"flush", 0}),
                         [](const ::testing::TestParamInfo<PullPoint>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) name += c == ' ' ? '_' : c;
                             return name;
                         });

}  // namespace
}  // namespace pilkor::testing
