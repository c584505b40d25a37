// The program itself, started as a desktop shortcut, a timer or a cron line
// starts it: `pilkor --fermer NAME` runs that action file in its window,
// closes, and tells by its exit code how the run ended; the run is added to
// Pilkor.log beside the action files.

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#ifndef PILKOR_PROGRAM
#error "PILKOR_PROGRAM: the path of the program pilkor"
#endif

extern char** environ;

namespace pilkor::testing {
namespace {

namespace stdfs = std::filesystem;

void Write(const stdfs::path& file, const std::string& contents) {
    stdfs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
}

std::string Read(const stdfs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A host folder as the program names it: "/" is C:.
std::string OnC(const stdfs::path& folder) {
    std::string path = "C:" + folder.string();
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// A copy of the program in a folder of its own, which is then its program
// directory, with a source tree and a destination beside it.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string made = (stdfs::temp_directory_path() / "pilkor-program-XXXXXX").string();
        ASSERT_NE(::mkdtemp(made.data()), nullptr);
        root = made;
        program = root / "Pilkor";
        source = root / "source";
        destination = root / "copie";
        stdfs::create_directories(program);
        stdfs::create_directories(destination);
        stdfs::copy_file(PILKOR_PROGRAM, program / "pilkor");
        Write(source / "a.txt", "nouveau a");
        Write(source / "Rome" / "b.txt", "nouveau b");
        Write(program / "Essai.txt", OnC(source) + "\r\n" + OnC(destination) + "\r\n");
    }
    void TearDown() override {
        std::error_code ignored;
        stdfs::remove_all(root, ignored);
    }

    // The program's exit code, or -1 when it did not exit by itself; with
    // no display, as cron starts it without DISPLAY; with more settings.
    int Run(const std::vector<std::string>& arguments, bool withDisplay = true,
            const std::vector<std::string>& moreSettings = {}) {
        std::vector<std::string> words{(program / "pilkor").string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> settings;
        for (char** setting = environ; *setting; ++setting) {
            const std::string_view named(*setting);
            if (named.starts_with("DISPLAY=") || named.starts_with("WAYLAND_DISPLAY=") ||
                named.starts_with("QT_QPA_PLATFORM="))
                continue;
            settings.emplace_back(named);
        }
        if (withDisplay) settings.emplace_back("QT_QPA_PLATFORM=offscreen");
        settings.insert(settings.end(), moreSettings.begin(), moreSettings.end());
        std::vector<char*> environment;
        for (std::string& setting : settings) environment.push_back(setting.data());
        environment.push_back(nullptr);
        pid_t child = 0;
        if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environment.data()) != 0) return -1;
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    std::string Record() { return Read(program / "Pilkor.log"); }

    stdfs::path root, program, source, destination;
};

// The action file by a path relative to the current folder, without ".txt".
TEST_F(ProgramTest, ASuccessfulRunClosesWithZero) {
    const stdfs::path current = stdfs::current_path();
    stdfs::current_path(root);
    EXPECT_EQ(Run({"--fermer", "./Pilkor/Essai"}), 0);
    stdfs::current_path(current);
    EXPECT_EQ(Read(destination / "Rome" / "b.txt"), "nouveau b");
    const std::string record = Record();
    EXPECT_NE(record.find(" | Essai.txt | Fichiers à copier: 2 | 2 fichiers copiés | Mise à jour effectuée avec "
                          "succès\r\n"),
              std::string::npos)
        << record;
}

TEST_F(ProgramTest, AReadOnlyFileLeftOutClosesWithOne) {
    Write(destination / "a.txt", "ancien a");
    stdfs::last_write_time(destination / "a.txt", stdfs::last_write_time(source / "a.txt") - std::chrono::hours(24));
    ::chmod((destination / "a.txt").c_str(), 0444);
    EXPECT_EQ(Run({"--fermer", (program / "Essai.txt").string()}), 1);
    EXPECT_EQ(Read(destination / "a.txt"), "ancien a");
    EXPECT_EQ(Read(destination / "Rome" / "b.txt"), "nouveau b");
    EXPECT_NE(Record().find("\r\n    Non Copié (Lecture Seule) " + OnC(destination / "a.txt") + "\r\n"),
              std::string::npos)
        << Record();
}

// A run that cannot start without a box: the source is a file, which the
// walk cannot enter.
TEST_F(ProgramTest, ARunThatCannotStartClosesWithTwo) {
    Write(root / "fichier", "pas un dossier");
    Write(program / "Essai.txt", OnC(root / "fichier") + "\r\n" + OnC(destination) + "\r\n");
    EXPECT_EQ(Run({"--fermer", "Essai.txt"}), 2);
    EXPECT_NE(Record().find(" | Essai.txt | Fichiers à copier: 0 | 0 fichier copié | Dossier source inaccessible : "
                            "mise à jour annulée.\r\n"),
              std::string::npos)
        << Record();
}

// A box nobody answers answers itself: the destination is on a drive that
// is not there, and the box that says so takes its "OK" once its time is
// out (shortened for the test); the run closes with 2 and its line names
// the box and the answer.
TEST_F(ProgramTest, ABoxNobodyAnswersAnswersItselfAndClosesWithTwo) {
    Write(program / "Essai.txt", OnC(source) + "\r\nZ:\\Sauvegarde\r\n");
    EXPECT_EQ(Run({"--fermer", "Essai"}, /*withDisplay=*/true, {"PILKOR_AUTO_ANSWER_DELAY=1"}), 2);
    EXPECT_NE(Record().find(" | Essai.txt | Fichiers à copier: 0 | 0 fichier copié | Lecteur Z: absent : mise à jour "
                            "annulée. | réponse automatique « OK » à « Lecteur absent »\r\n"),
              std::string::npos)
        << Record();
}

// Started by cron without a display: nothing can show, and the record says
// so, in place of the run's start line.
TEST_F(ProgramTest, WithoutADisplayTheRunIsRecordedAndClosesWithTwo) {
    EXPECT_EQ(Run({"--fermer", "Essai"}, /*withDisplay=*/false), 2);
    const std::string record = Record();
    EXPECT_NE(record.find(" | Essai | Fichiers à copier: 0 | 0 fichier copié | aucun affichage disponible\r\n"),
              std::string::npos)
        << record;
    EXPECT_EQ(record.find("jamais terminée"), std::string::npos) << record;
    EXPECT_FALSE(stdfs::exists(destination / "a.txt"));
}

}  // namespace
}  // namespace pilkor::testing
