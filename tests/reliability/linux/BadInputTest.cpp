// Input the program does not choose: odd names in the source tree, trees that
// are deep, loop or are large, and action files that are not what they
// should be. Each ends in a correct copy or a clear French message, never in
// a crash, a hang or a wrong file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CounterText.h"
#include "platform/linux/DriveTable.h"
#include "tests/engine/EngineRig.h"
#include "tests/window/WindowFixture.h"

namespace pilkor::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Strings = std::vector<std::string>;

void WriteHostFile(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

std::string ReadHostFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every entry of a host tree, names as the bytes they are: "dir/", "dir/file=contents",
// "link -> target" for a symbolic link. Sorted.
Strings HostTree(const fs::path& root) {
    Strings entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = fs::relative(it->path(), root).native();
        const fs::file_status status = it->symlink_status();
        if (fs::is_symlink(status))
            entries.push_back(relative + " -> " + fs::read_symlink(it->path()).native());
        else if (fs::is_directory(status))
            entries.push_back(relative + "/");
        else
            entries.push_back(relative + "=" + ReadHostFile(it->path()));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Names a Linux tree may hold, as host bytes. Each file holds its own name.
TEST(BadInput, OddNamesAreCopiedByteForByte) {
    const Strings files = {
        "\xC3\x89t\xC3\xA9 \xC3\xA0 No\xC3\xABl.txt",  // "Été à Noël.txt"
        " a  b .txt",
        "blank at the end ",
        "-rf.txt",
        "--help",
        std::string(251, 'n') + ".txt",  // 255 bytes
        [] {
            std::string s;
            for (int i = 0; i < 127; ++i) s += "\xC3\xA9";
            return s + "x";
        }(),  // 255 bytes, 128 letters
        "back\\slash.txt",
        "\xE9t\xE9 en Latin-1.txt",  // not UTF-8
        "\xFF\xFE\x80.bin",
        "what?.txt",
        "a*b.txt",
        "x:y.txt",
        "CON.txt",
        "line\nbreak.txt",
        "tab\there.txt",
        "a.txt.pilkor-tmp",  // looks like ours, but not hidden: a user's file
        "noext",
        "dots...",
        "back\xEF\x81\x9Cslash.txt",  // what the name above shows as, held by a name itself
    };
    const Strings folders = {"Vacances d'\xC3\xA9t\xC3\xA9",
                             " dossier ",
                             "-x",
                             "c\\d",
                             "c\xEF\x81\x9C"
                             "d",
                             "\xE9t\xE9",
                             "x:y"};

    EngineRig rig;
    const fs::path src = rig.drives.Host("C:\\S");
    for (const std::string& file : files) WriteHostFile(src / file, file);
    for (const std::string& folder : folders)
        for (const std::string& file : {files[0], files[3], files[7], files[8]})
            WriteHostFile(src / folder / file, folder + "/" + file);
    rig.Run("C:\\S", "E:\\D");

    EXPECT_EQ(HostTree(rig.drives.Host("E:\\D")), HostTree(src));
    const std::size_t total = files.size() + 4 * folders.size();
    EXPECT_EQ(rig.Found().size(), total);
    EXPECT_EQ(rig.Label3.caption, std::to_string(total) + " fichiers copiés");
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");

    // A second run finds every copy up to date.
    rig.Run("C:\\S", "E:\\D");
    EXPECT_EQ(rig.Label3.caption, " 0 fichier copié");
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
}

// A hundred levels of 60-byte names: deeper than the host's longest path.
// The folders the host can reach are walked; the first one it cannot is
// reported and the walk goes on. When the destination's paths run out first,
// the user is asked about its folders, and the first copy into one ends the
// run, saying why. Nothing that existed is touched.
TEST(BadInput, ATreeDeeperThanTheLongestHostPathIsReportedAndNothingIsLost) {
    const std::string level(60, 'n');
    const std::string longName(100, 's');
    for (bool destinationLonger : {false, true}) {
        SCOPED_TRACE(destinationLonger ? "the destination's paths are longer" : "paths of the same length");
        EngineRig rig;
        // Made level by level from an open folder, as no full path can reach the bottom.
        const std::string root = rig.drives.Host("C:\\S");
        fs::create_directories(root);
        int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
        for (int i = 0; i <= 100 && folder >= 0; ++i) {
            const int file = ::openat(folder, "file.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ASSERT_EQ(::write(file, "x", 1), 1);
            ::close(file);
            ::mkdirat(folder, level.c_str(), 0755);
            const int next = ::openat(folder, level.c_str(), O_RDONLY | O_DIRECTORY);
            ::close(folder);
            folder = next;
        }
        ::close(folder);
        // The deepest level whose folder path the host still takes: the walk
        // cannot enter the one below, which it tells and passes over; that
        // level's own file is still listed.
        int reachable = 0;
        while (root.size() + (level.size() + 1) * (reachable + 1) < PATH_MAX) ++reachable;
        std::string deepestFolder = "C:\\S";
        for (int i = 0; i < reachable; ++i) deepestFolder += "\\" + level;
        const std::string deepest = deepestFolder + "\\file.txt";

        const std::string destination = destinationLonger ? "E:\\" + longName + "\\D" : "E:\\D";
        if (destinationLonger) rig.dialogs.ExpectBox(FolderErrorBox(), Answer::Yes);
        rig.dialogs.ExpectBox({"Nom ou chemin trop long", Buttons::Ok, Icon::Critical, 1, "Erreur"}, Answer::Ok);
        if (destinationLonger)
            rig.dialogs.ExpectBox(DiskFullBox(deepest, destination + deepest.substr(4), "Nom ou chemin trop long"),
                                  Answer::Ok);
        rig.Run("C:\\S", destination);

        ASSERT_EQ(rig.Found().size(), static_cast<std::size_t>(reachable + 1));
        EXPECT_EQ(rig.Found().front(), deepest);
        const std::string unread = "Dossier non lu (Nom ou chemin trop long) " + deepestFolder + "\\" + level;
        EXPECT_NE(std::find(rig.Copied().begin(), rig.Copied().end(), unread), rig.Copied().end());
        if (destinationLonger) {
            EXPECT_EQ(rig.Label3.caption, " 0 fichier copié");
            EXPECT_EQ(rig.Label1.caption, "Mise à jour arrêtée.");
        } else {
            EXPECT_EQ(rig.Label3.caption, std::to_string(reachable + 1) + " fichiers copiés");
            EXPECT_EQ(rig.drives.Read("E:\\D" + deepest.substr(4)), "x");
            EXPECT_EQ(rig.drives.Read("E:\\D\\file.txt"), "x");
            EXPECT_EQ(rig.Label1.caption, LeftOutStatus(0, 1));
        }
    }
}

// Links to folders are not walked, whatever they point at: an ancestor, the
// link itself, a cycle of links, nothing, a folder outside the tree. A link to
// a file is copied as the file.
TEST(BadInput, SymbolicLinkLoopsAreNotFollowed) {
    EngineRig rig;
    rig.drives.File("C:\\S\\a.txt", "a", kT0);
    rig.drives.File("C:\\S\\sub\\b.txt", "b", kT0);
    rig.drives.File("C:\\other\\o.txt", "o", kT0);
    rig.drives.Link("C:\\S\\sub\\up", "C:\\S");
    rig.drives.Link("C:\\S\\self", "C:\\S\\self");
    rig.drives.Link("C:\\S\\x", "C:\\S\\y");
    rig.drives.Link("C:\\S\\y", "C:\\S\\x");
    rig.drives.Link("C:\\S\\dangling", "C:\\S\\nothing");
    rig.drives.Link("C:\\S\\outside", "C:\\other");
    rig.drives.Link("C:\\S\\linkfile.txt", "C:\\S\\a.txt");
    rig.Run("C:\\S", "E:\\D");
    EXPECT_EQ(rig.drives.Tree("E:\\D"), (Strings{"a.txt", "linkfile.txt", "sub\\", "sub\\b.txt"}));
    EXPECT_EQ(HostTree(rig.drives.Host("E:\\D")), (Strings{"a.txt=a", "linkfile.txt=a", "sub/", "sub/b.txt=b"}));
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
}

// Ten folders of a thousand files; a second run copies nothing again. (A
// hundred thousand files take minutes of disk time on a shared machine:
// BENCH_FILES=100000 bench/run copies and checks that many.)
TEST(BadInput, TenThousandFilesAreAllCopied) {
    constexpr int kFolders = 10, kPerFolder = 1000;
    EngineRig rig;
    const fs::path src = rig.drives.Host("C:\\S");
    for (int f = 0; f < kFolders; ++f) {
        const fs::path folder = src / ("f" + std::to_string(f));
        fs::create_directories(folder);
        for (int i = 0; i < kPerFolder; ++i) {
            const std::string name = std::to_string(i);
            std::ofstream(folder / name, std::ios::binary) << name;
        }
    }
    rig.Run("C:\\S", "E:\\D");
    EXPECT_EQ(rig.lblCount.caption, " 10000");
    EXPECT_EQ(rig.Label3.caption, "10000 fichiers copiés");
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
    const fs::path dst = rig.drives.Host("E:\\D");
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dst))
        if (entry.is_regular_file()) ++files;
    EXPECT_EQ(files, 10'000u);
    EXPECT_EQ(ReadHostFile(dst / "f9" / "999"), "999");

    rig.Run("C:\\S", "E:\\D");
    EXPECT_EQ(rig.Label3.caption, " 0 fichier copié");
}

// Action files beside the program, chosen in the picker; a usable one is
// opened and run. Names are host bytes.
TEST(BadInput, ActionFilesEndInAClearMessageOrACorrectRun) {
    enum class Ends { Runs, Corrupt, SourceMissing };
    struct Case {
        const char* what;
        std::string name;
        std::string bytes;
        Ends ends;
    };
    const std::string pair = "C:\\src\r\nE:\\dst\r\n";
    const Case cases[] = {
        {"binary", "binaire.txt", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0"s, Ends::SourceMissing},
        {"empty", "vide.txt", "", Ends::Corrupt},
        {"one line", "une ligne.txt", "C:\\src\r\n", Ends::Corrupt},
        {"a line of 1 MB", "long.txt", std::string(1 << 20, 'x') + "\r\nE:\\dst\r\n", Ends::Corrupt},
        {"a line of 1 MB after the pair", "long après.txt", pair + std::string(1 << 20, 'x'), Ends::Runs},
        {"UTF-16 with a byte-order mark", "utf16.txt",
         "\xFF\xFE"
         "C\0:\0\\\0s\0r\0c\0\r\0\n\0E\0:\0\\\0d\0s\0t\0"s,
         Ends::Runs},
        {"UTF-8 with a byte-order mark", "bom.txt", "\xEF\xBB\xBF" + pair, Ends::Runs},
        {"CR only", "cr.txt", "C:\\src\rE:\\dst\r", Ends::Runs},
        {"LF only, no last line end", "lf.txt", "C:\\src\nE:\\dst", Ends::Runs},
        {"NUL bytes in a line", "zero.txt", "C:\\src\0\r\nE:\\dst\r\n"s, Ends::SourceMissing},
        // Windows opens a device for this name: never read, as for a missing file.
        {"a Windows device name", "nul.txt", pair, Ends::Corrupt},
        {"accents in the name", "\xC3\x89t\xC3\xA9 \xC3\xA0 Rome.txt", pair, Ends::Runs},
        {"a leading dash", "-rf.txt", pair, Ends::Runs},
        {"a backslash in the name", "a\\b.txt", pair, Ends::Runs},
        {"a name that is not UTF-8", "\xE9t\xE9.txt", pair, Ends::Runs},
        {"a name of 255 bytes", std::string(251, 'n') + ".txt", pair, Ends::Runs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window window;
        window.drives.File("C:\\src\\a.txt", "a", kT0);
        WriteHostFile(fs::path(window.drives.Host("C:\\Pilkor")) / c.name, c.bytes);
        window.w.Load();
        window.Choose(DriveTable::HostNameToWindows(c.name));
        Pilkor& w = window.w;
        switch (c.ends) {
            case Ends::Runs:
                EXPECT_EQ(w.Label8.caption, "C:\\src\r\nVers\r\nE:\\dst");
                ASSERT_TRUE(w.Command10.enabled);
                w.Click("Command10");
                w.Click("Command3");
                EXPECT_EQ(window.drives.Read("E:\\dst\\a.txt"), "a");
                EXPECT_EQ(w.Label1.caption, "Mise à jour effectuée avec succès");
                break;
            case Ends::Corrupt:
                EXPECT_EQ(w.Label8.caption, "Fichier corrompu");
                EXPECT_EQ(w.Label1.caption, "Fichier corrompu");
                EXPECT_FALSE(w.Command10.enabled);
                break;
            case Ends::SourceMissing:
                EXPECT_TRUE(w.Label8.caption.starts_with("Dossier ''(")) << ::testing::PrintToString(w.Label8.caption);
                EXPECT_TRUE(w.Label8.caption.ends_with(" '') inexistant"))
                    << ::testing::PrintToString(w.Label8.caption);
                EXPECT_FALSE(w.Command10.enabled);
                EXPECT_TRUE(w.Command15.visible);
                break;
        }
        if (c.ends != Ends::Runs) {
            EXPECT_FALSE(window.drives.Exists("E:\\dst"));
        }
        EXPECT_EQ(ReadHostFile(fs::path(window.drives.Host("C:\\Pilkor")) / c.name), c.bytes);  // never rewritten
    }
}

}  // namespace
}  // namespace pilkor::testing
