// Trees for the benchmark, the same at every run (a fixed seed).
//
//   pilkor_bench_tree small DIR FILES DEPTH FANOUT   files of 1 to 16 KiB in a
//                                                    tree DEPTH levels deep
//   pilkor_bench_tree large DIR COUNT MIB            COUNT files of MIB MiB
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
    if (args.size() == 5 && args[0] == "small") return Small(args[1], std::stoi(args[2]), std::stoi(args[3]), std::stoi(args[4]));
    if (args.size() == 4 && args[0] == "large") return Large(args[1], std::stoi(args[2]), std::stoi(args[3]));
    if (args.size() == 3 && args[0] == "change") return Change(args[1], std::stoi(args[2]));
    std::cerr << "usage: pilkor_bench_tree small DIR FILES DEPTH FANOUT | large DIR COUNT MIB | change DIR PERCENT\n";
    return 2;
}
