// What the Windows backend's copy costs beside a plain CopyFileExW: the
// same files copied by each in turn, first into an empty folder, then over
// the copies of the first pass. Pilkor's time holds the end-of-run flush, as
// a run waits for it; it is also told apart. Prints the times and their
// ratios.
//
// Built with the Windows build (the target pilkor_copy_cost), run by hand:
//   pilkor_copy_cost.exe [small files] [large files] [MiB per large file] [rounds]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/HostFileSystem.h"
#include "platform/win32/Win32Paths.h"

namespace {

using Clock = std::chrono::steady_clock;
using pilkor::win32::LongPath;

struct Tree {
    std::string folder;
    std::vector<std::string> names;
};

std::string TemporaryFolder() {
    wchar_t path[MAX_PATH + 1];
    ::GetTempPathW(MAX_PATH + 1, path);
    std::string folder = pilkor::win32::Narrow(path);
    if (folder.back() == '\\') folder.pop_back();
    return folder;
}

void WriteFile(const std::string& path, std::size_t size) {
    const HANDLE file = ::CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    std::string block(std::min<std::size_t>(size, 1 << 20), 'x');
    for (std::size_t left = size; left > 0;) {
        const DWORD n = static_cast<DWORD>(std::min(left, block.size()));
        DWORD written;
        ::WriteFile(file, block.data(), n, &written, nullptr);
        left -= n;
    }
    ::CloseHandle(file);
}

void RemoveFolder(const std::string& folder) {
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileW((LongPath(folder) + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = LongPath(folder) + L"\\" + name;
            ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileW(path.c_str());
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(LongPath(folder).c_str());
}

Tree MakeTree(const std::string& folder, int count, std::size_t size) {
    ::CreateDirectoryW(LongPath(folder).c_str(), nullptr);
    Tree tree{folder, {}};
    for (int i = 0; i < count; ++i) {
        tree.names.push_back("file" + std::to_string(i) + ".bin");
        WriteFile(folder + "\\" + tree.names.back(), size);
    }
    return tree;
}

using CopyOne = std::function<bool(const std::string& from, const std::string& to, bool absent)>;
// What a run does once its files are copied: the flush.
using AfterCopies = std::function<void(const std::string& destination)>;

// Seconds for copying the tree into `destination` twice: into an empty
// folder, then over the first copies.
std::pair<double, double> Time(const Tree& tree, const std::string& destination, const CopyOne& copy,
                               const AfterCopies& after = {}) {
    RemoveFolder(destination);
    ::CreateDirectoryW(LongPath(destination).c_str(), nullptr);
    std::pair<double, double> seconds;
    for (int pass = 0; pass < 2; ++pass) {
        const auto start = Clock::now();
        for (const std::string& name : tree.names) {
            if (!copy(tree.folder + "\\" + name, destination + "\\" + name, pass == 0)) {
                std::fprintf(stderr, "copy failed: %s\n", name.c_str());
                std::exit(1);
            }
        }
        if (after) after(destination);
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        (pass == 0 ? seconds.first : seconds.second) = elapsed;
    }
    RemoveFolder(destination);
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int small = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int large = argc > 2 ? std::atoi(argv[2]) : 8;
    const std::size_t largeMiB = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 64;
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 5;

    const std::string base = TemporaryFolder() + "\\pilkor-copy-cost";
    ::CreateDirectoryW(LongPath(base).c_str(), nullptr);
    const Tree trees[] = {MakeTree(base + "\\small", small, 4096), MakeTree(base + "\\large", large, largeMiB << 20)};
    const char* treeNames[] = {"small files (4 KiB)", "large files"};

    auto fs = pilkor::MakeHostFileSystem();
    const CopyOne pilkorCopy = [&](const std::string& from, const std::string& to, bool absent) {
        return fs->Copy(from, to, absent).ok();
    };
    double flushSeconds = 0;
    const AfterCopies flush = [&](const std::string& destination) {
        const auto start = Clock::now();
        if (!fs->Flush(destination, [] {})) {
            std::fprintf(stderr, "flush failed: %s\n", destination.c_str());
            std::exit(1);
        }
        flushSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    };
    const CopyOne plainCopy = [](const std::string& from, const std::string& to, bool) {
        return ::CopyFileExW(LongPath(from).c_str(), LongPath(to).c_str(), nullptr, nullptr, nullptr, 0) != 0;
    };

    for (int t = 0; t < 2; ++t) {
        std::vector<double> ours[2], plain[2];
        flushSeconds = 0;
        for (int round = 0; round < rounds; ++round) {
            // In turn, and each first every other round, so that neither
            // always runs while the disk writes back what the other wrote.
            std::pair<double, double> a, b;
            if (round % 2 == 0) {
                a = Time(trees[t], base + "\\to-pilkor", pilkorCopy, flush);
                b = Time(trees[t], base + "\\to-plain", plainCopy);
            } else {
                b = Time(trees[t], base + "\\to-plain", plainCopy);
                a = Time(trees[t], base + "\\to-pilkor", pilkorCopy, flush);
            }
            ours[0].push_back(a.first), ours[1].push_back(a.second);
            plain[0].push_back(b.first), plain[1].push_back(b.second);
        }
        for (int pass = 0; pass < 2; ++pass) {
            const double o = Median(ours[pass]), p = Median(plain[pass]);
            std::printf("%-22s %-16s pilkor %7.3f s  CopyFileExW %7.3f s  ratio %.2f\n", treeNames[t],
                        pass == 0 ? "into empty" : "over old copies", o, p, o / p);
        }
        std::printf("%-22s end-of-run flush %7.3f s a pass on average\n", treeNames[t], flushSeconds / (2 * rounds));
    }
    RemoveFolder(trees[0].folder);
    RemoveFolder(trees[1].folder);
    ::RemoveDirectoryW(LongPath(base).c_str());
}
