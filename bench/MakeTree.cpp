// Trees for the benchmark, the same at every run (a fixed seed).
//
//   pilkor_bench_tree small DIR FILES DEPTH FANOUT   files of 1 to 16 KiB in a
//                                                    tree DEPTH levels deep
//   pilkor_bench_tree large DIR COUNT MIB            COUNT files of MIB MiB
//   pilkor_bench_tree real DIR FILES                 a tree like a real one: most
//                                                    files under 4 KiB and a few
//                                                    large, wide folders beside deep
//                                                    ones, some links to files
//   pilkor_bench_tree change DIR PERCENT             rewrites that share of the
//                                                    files, newer by a minute, and
//                                                    prints their paths

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::mt19937_64 random64(20260101);

const std::string& Pool() {
    static const std::string pool = [] {
        std::string bytes(4 << 20, '\0');
        for (char& c : bytes) c = static_cast<char>(random64());
        return bytes;
    }();
    return pool;
}

void Write(const fs::path& path, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string& pool = Pool();
    while (size > 0) {
        const std::size_t offset = random64() % (pool.size() / 2);
        const std::size_t n = std::min(size, pool.size() - offset);
        out.write(pool.data() + offset, static_cast<std::streamsize>(n));
        size -= n;
    }
    if (!out) {
        std::cerr << "cannot write " << path << '\n';
        std::exit(1);
    }
}

void Folders(const fs::path& at, int depth, int fanout, std::vector<fs::path>& all) {
    all.push_back(at);
    if (depth == 0) return;
    for (int i = 0; i < fanout; ++i) {
        const fs::path sub = at / ("dossier" + std::to_string(i));
        fs::create_directories(sub);
        Folders(sub, depth - 1, fanout, all);
    }
}

int Small(const fs::path& dir, int files, int depth, int fanout) {
    std::vector<fs::path> folders;
    fs::create_directories(dir);
    Folders(dir, depth, fanout, folders);
    for (int i = 0; i < files; ++i) {
        const fs::path& folder = folders[static_cast<std::size_t>(i) % folders.size()];
        Write(folder / ("fichier" + std::to_string(i) + ".dat"), 1024 + random64() % (15 * 1024 + 1));
    }
    return 0;
}

int Large(const fs::path& dir, int count, int mebibytes) {
    fs::create_directories(dir);
    for (int i = 0; i < count; ++i)
        Write(dir / ("gros" + std::to_string(i) + ".bin"), static_cast<std::size_t>(mebibytes) << 20);
    return 0;
}

// A size as a real tree has them: more than half under 1 KiB (some empty),
// most of the rest under 64 KiB, a few of several MiB.
std::size_t RealSize() {
    const unsigned draw = random64() % 1000;
    const auto between = [](std::size_t low, std::size_t high) { return low + random64() % (high - low + 1); };
    if (draw < 30) return 0;
    if (draw < 560) return between(1, 1023);
    if (draw < 860) return between(1024, 4095);
    if (draw < 970) return between(4096, 64 << 10);
    if (draw < 999) return between(64 << 10, 512 << 10);
    return between(1 << 20, 8 << 20);
}

std::string RealName(int i) {
    static const char* const stems[] = {"index", "README", "libcore", "icon_48x48", "Makefile",  "notes de réunion",
                                        "photo", "config", "module",  "data",       "CHANGELOG", "test_case"};
    static const char* const extensions[] = {".html", "",      ".so.1", ".png", "",    ".txt",
                                             ".jpg",  ".json", ".py",   ".bin", ".md", ".cpp"};
    const std::size_t kind = random64() % std::size(stems);
    return std::string(stems[kind]) + "-" + std::to_string(i) + extensions[kind];
}

// Wide folders of hundreds of entries, chains a dozen levels deep, and an
// ordinary tree of folders of a few dozen files; about 2 % of the files are
// symbolic links to other files of the tree.
int Real(const fs::path& dir, int files) {
    std::vector<fs::path> wide, deep, ordinary;
    for (int i = 0; i < 8; ++i) wide.push_back(dir / "share" / ("icons-" + std::to_string(i)));
    for (int chain = 0; chain < 20; ++chain) {
        fs::path at = dir / "src" / ("projet" + std::to_string(chain));
        const int levels = 8 + static_cast<int>(random64() % 7);
        for (int level = 0; level < levels; ++level) {
            at /= "niveau" + std::to_string(level);
            deep.push_back(at);
        }
    }
    std::vector<fs::path> stack{dir / "docs"};
    while (!stack.empty() && ordinary.size() < 400) {
        const fs::path at = stack.back();
        stack.pop_back();
        ordinary.push_back(at);
        if (at.string().size() - dir.string().size() > 40) continue;
        const int subfolders = 2 + static_cast<int>(random64() % 6);
        for (int i = 0; i < subfolders; ++i)
            stack.push_back(at / ("dossier " + std::to_string(ordinary.size()) + "-" + std::to_string(i)));
    }
    for (const auto* group : {&wide, &deep, &ordinary})
        for (const fs::path& folder : *group) fs::create_directories(folder);

    std::vector<fs::path> written;
    for (int i = 0; i < files; ++i) {
        // A third of the files in the wide folders, a sixth in the deep chains.
        const unsigned where = random64() % 6;
        const std::vector<fs::path>& group = where < 2 ? wide : where < 3 ? deep : ordinary;
        const fs::path path = group[random64() % group.size()] / RealName(i);
        if (!written.empty() && random64() % 50 == 0) {
            fs::create_symlink(fs::relative(written[random64() % written.size()], path.parent_path()), path);
            continue;
        }
        Write(path, RealSize());
        written.push_back(path);
    }
    return 0;
}

int Change(const fs::path& dir, int percent) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    const std::size_t step = std::max<std::size_t>(1, 100 / std::max(1, percent));
    const auto newer = fs::file_time_type::clock::now() + std::chrono::minutes(1);
    for (std::size_t i = 0; i < files.size(); i += step) {
        Write(files[i], fs::file_size(files[i]));
        fs::last_write_time(files[i], newer);
        std::cout << fs::relative(files[i], dir).string() << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 5 && args[0] == "small")
        return Small(args[1], std::stoi(args[2]), std::stoi(args[3]), std::stoi(args[4]));
    if (args.size() == 4 && args[0] == "large") return Large(args[1], std::stoi(args[2]), std::stoi(args[3]));
    if (args.size() == 3 && args[0] == "real") return Real(args[1], std::stoi(args[2]));
    if (args.size() == 3 && args[0] == "change") return Change(args[1], std::stoi(args[2]));
    std::cerr << "usage: pilkor_bench_tree small DIR FILES DEPTH FANOUT | large DIR COUNT MIB | real DIR FILES | "
                 "change DIR PERCENT\n";
    return 2;
}
