// A run killed in the middle of a copy: the headless update driver is started
// as a child process and killed (SIGKILL, nothing of ours runs after it) while
// it writes a large file over an older copy. The older copy must still be
// there, whole; the next run must complete and leave no temporary file.

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pilkor::testing {
namespace {

namespace fs = std::filesystem;

// Builds without the driver (the toolkit-free sanitizer build) skip the test.
#ifdef PILKOR_UPDATE_DRIVER
constexpr std::uintmax_t kBigSize = std::uintmax_t{128} << 20;
constexpr time_t kOldTime = 1'600'000'000;

// A fresh folder under /tmp, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = "/tmp/pilkor-crash-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void WriteFile(const fs::path& path, const std::string& contents, std::optional<time_t> modified = std::nullopt) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
    if (modified) {
        const timespec times[2] = {{0, UTIME_OMIT}, {*modified, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
}

// Real data (no holes), different from one MiB to the next, so that neither
// the kernel nor the file system can make the copy instant.
void WriteBigFile(const fs::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string block(1 << 20, '\0');
    for (std::uintmax_t mib = 0; mib < (kBigSize >> 20); ++mib) {
        for (std::size_t i = 0; i < block.size(); i += 8) block[i] = static_cast<char>(mib * 31 + i / 8);
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool SameContents(const fs::path& a, const fs::path& b) {
    std::ifstream in1(a, std::ios::binary), in2(b, std::ios::binary);
    std::string block1(1 << 20, '\0'), block2(1 << 20, '\0');
    for (;;) {
        in1.read(block1.data(), static_cast<std::streamsize>(block1.size()));
        in2.read(block2.data(), static_cast<std::streamsize>(block2.size()));
        if (in1.gcount() != in2.gcount()) return false;
        if (in1.gcount() == 0) return true;
        if (block1.compare(0, static_cast<std::size_t>(in1.gcount()), block2, 0,
                           static_cast<std::size_t>(in2.gcount())) != 0)
            return false;
    }
}

// Every entry of a tree whose name marks it as one of our temporary files.
std::vector<std::string> TemporaryFilesIn(const fs::path& tree) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(tree)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".pilkor-tmp") != std::string::npos) found.push_back(entry.path().string());
    }
    return found;
}

// The headless driver updating destination from source, its messages in log.
pid_t StartUpdate(const fs::path& source, const fs::path& destination, const fs::path& log) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
    }
    ::execl(PILKOR_UPDATE_DRIVER, PILKOR_UPDATE_DRIVER, source.c_str(), destination.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
}

int WaitForExit(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

time_t ModificationTime(const fs::path& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? status.st_mtim.tv_sec : 0;
}

std::optional<std::uintmax_t> SizeOf(const fs::path& path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return static_cast<std::uintmax_t>(status.st_size);
}

// Watches the temporary file of `destination` and kills the driver once it
// holds part of the copy; the driver is stopped first, so that the test
// knows the copy was really under way when the kill came. False when the
// copy ended before it could be caught.
bool KillInTheMiddleOfTheCopy(pid_t child, const fs::path& destination) {
    const fs::path temporary = destination.parent_path() / ("." + destination.filename().string() + ".pilkor-tmp");
    for (;;) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) return false;
        const auto written = SizeOf(temporary);
        if (written && *written > 0 && *written < kBigSize) {
            ::kill(child, SIGSTOP);
            ::waitpid(child, &status, WUNTRACED);
            const auto stillWritten = SizeOf(temporary);
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return stillWritten && *stillWritten < kBigSize;
        }
        ::sched_yield();
    }
}

#endif  // PILKOR_UPDATE_DRIVER

TEST(Crash, AKillDuringACopyLeavesTheOlderFileAndTheNextRunCompletes) {
#ifndef PILKOR_UPDATE_DRIVER
    GTEST_SKIP() << "the headless update driver is built with bench/";
#else
    // A caught kill depends on timing; a copy that ended too soon is tried again.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        ScratchFolder scratch;
        ASSERT_FALSE(scratch.path().empty());
        const fs::path src = scratch.path() / "src", dst = scratch.path() / "dst";
        // Walk order: sub\c.txt, a.txt, big.bin, z.txt.
        WriteFile(src / "a.txt", "new a");
        WriteFile(src / "sub" / "c.txt", "new c");
        WriteBigFile(src / "big.bin");
        WriteFile(src / "z.txt", "new z");
        WriteFile(dst / "big.bin", "the older copy, kept whole", kOldTime);
        WriteFile(dst / "z.txt", "older z", kOldTime);

        const pid_t child = StartUpdate(src, dst, scratch.path() / "first.log");
        ASSERT_GT(child, 0);
        if (!KillInTheMiddleOfTheCopy(child, dst / "big.bin")) continue;

        // The older copy is whole; a copy made before the kill is whole or
        // not there yet (its name waits for its data to be on the device);
        // the file after it is untouched. What the kill left besides is
        // hidden temporary files, which the next run removes.
        EXPECT_EQ(ReadFile(dst / "big.bin"), "the older copy, kept whole");
        EXPECT_EQ(ModificationTime(dst / "big.bin"), kOldTime);
        for (const auto& [name, contents] : {std::pair{"sub/c.txt", "new c"}, std::pair{"a.txt", "new a"}}) {
            if (fs::exists(dst / name)) {
                EXPECT_EQ(ReadFile(dst / name), contents) << name;
            }
        }
        EXPECT_EQ(ReadFile(dst / "z.txt"), "older z");
        EXPECT_FALSE(TemporaryFilesIn(dst).empty());
        // The run's mark stays: the next run knows this one did not end.
        EXPECT_TRUE(fs::exists(dst / ".pilkor-en-cours"));

        // The next run tells it (its one box, answered "Oui"), completes, and
        // takes the mark away.
        const int exitCode = WaitForExit(StartUpdate(src, dst, scratch.path() / "second.log"));
        const std::string log = ReadFile(scratch.path() / "second.log");
        EXPECT_EQ(exitCode, 1) << log;
        EXPECT_NE(log.find("box: Mise à jour inachevée | "), std::string::npos) << log;
        EXPECT_NE(log.find("Mise à jour effectuée avec succès"), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(dst / ".pilkor-en-cours"));
        EXPECT_TRUE(SameContents(src / "big.bin", dst / "big.bin"));
        EXPECT_EQ(ReadFile(dst / "sub" / "c.txt"), "new c");
        EXPECT_EQ(ReadFile(dst / "a.txt"), "new a");
        EXPECT_EQ(ReadFile(dst / "z.txt"), "new z");
        EXPECT_EQ(TemporaryFilesIn(dst), std::vector<std::string>{});
        return;
    }
    FAIL() << "the copy always ended before the driver could be killed in its middle";
#endif
}

}  // namespace
}  // namespace pilkor::testing
