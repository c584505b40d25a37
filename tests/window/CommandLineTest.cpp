// Pilkor started on an action file: the command line as read, the action
// file found from a name or a path, the run it starts, the exit code of a
// run that closes by itself, and the record of such runs.

#include <ctime>
#include <optional>
#include <vector>

#include "engine/CounterText.h"
#include "tests/window/WindowFixture.h"
#include "window/CommandLine.h"
#include "window/ControlNames.h"
#include "window/RunRecord.h"

namespace pilkor::testing {
namespace {

// Follows every refusal after a newline, in the option style being read; the Windows form names
// the executable and uses a slash.
const char* const kLinuxUsage = "\nUtilisation : pilkor [--fermer] [fichier d'action]";
const char* const kWindowsUsage = "\nUtilisation : Pilkor.exe [/fermer] [fichier d'action]";

TEST(CommandLine, ReadsTheActionFileTheCloseOptionAndRefusesTheRest) {
    // One argument list, the style it is read in and what should come out of it; an empty refusal
    // means the line is accepted.
    struct Case {
        std::vector<std::string> arguments;
        OptionStyle style;
        std::optional<std::string> actionFile;
        bool closeAtEnd;
        std::string refusal;
    };
    const auto L = OptionStyle::Linux;
    const auto W = OptionStyle::Windows;
    // The close option is matched without regard to case and in either position. The Windows style
    // accepts the Linux spelling too. After "--", a leading dash belongs to a name. An empty
    // argument is still an action file, the empty string, which is not the same as nullopt.
    const std::vector<Case> cases = {
        {{}, L, std::nullopt, false, ""},
        {{"Photos"}, L, "Photos", false, ""},
        {{"--fermer", "Photos.txt"}, L, "Photos.txt", true, ""},
        {{"Photos", "--FERMER"}, L, "Photos", true, ""},
        {{"/fermer", "C:\\Pilkor\\Photos.txt"}, W, "C:\\Pilkor\\Photos.txt", true, ""},
        {{"--fermer", "Photos"}, W, "Photos", true, ""},
        {{"--", "-Photos"}, L, "-Photos", false, ""},
        {{"", "--fermer"}, L, "", true, ""},
        // On Linux a "/" opens a path: "/fermer" is a file there.
        {{"/fermer", "Photos"},
         L,
         "/fermer",
         false,
         std::string("Un seul fichier d'action à la fois : « /fermer » et « Photos ».") + kLinuxUsage},
        {{"-x", "Photos"}, L, std::nullopt, false, std::string("Option inconnue : « -x ».") + kLinuxUsage},
        {{"/fermer", "/s"}, W, std::nullopt, true, std::string("Option inconnue : « /s ».") + kWindowsUsage},
        {{"--fermer"},
         L,
         std::nullopt,
         true,
         std::string("--fermer demande le fichier d'action à lancer.") + kLinuxUsage},
        {{"/fermer"},
         W,
         std::nullopt,
         true,
         std::string("/fermer demande le fichier d'action à lancer.") + kWindowsUsage},
    };
    // A refused line can still carry what was read before the refusal: with two files the first is
    // kept, an unknown option leaves no action file, and a lone close option is refused for
    // lacking a file but still sets closeAtEnd.
    for (const Case& c : cases) {
        const CommandLine line = ReadCommandLine(c.arguments, c.style);
        // The first argument labels a failing case, and "(rien)" labels an empty list.
        const std::string shown = c.arguments.empty() ? "(rien)" : c.arguments.front();
        EXPECT_EQ(line.actionFile, c.actionFile) << shown;
        EXPECT_EQ(line.closeAtEnd, c.closeAtEnd) << shown;
        EXPECT_EQ(line.refusal, c.refusal) << shown;
    }
    // In the Windows style too, an empty line asks for nothing.
    EXPECT_TRUE(ReadCommandLine({}, OptionStyle::Windows).AsksNothing());
}

class FindActionFileTest : public WindowTest {
protected:
    // The files are laid down before WindowTest::SetUp, so they already exist when the base
    // fixture runs.
    void SetUp() override {
        drives.Folder("C:\\Photos");
        // Judging by the cases below, ActionFile writes a source and destination pair into the
        // program's folder, C:\Pilkor, where a bare name is looked up.
        ActionFile("Photos.txt", "C:\\Photos", "E:\\Sauvegarde");
        ActionFile("Notes.2024.txt", "C:\\Photos", "E:\\Notes");
        // An action file outside the program's folder, which the cases find only by its full path.
        drives.File("E:\\Autres\\Musique.txt", "C:\\Photos\r\nE:\\Musique\r\n");
        // Typing "Lisez-moi" looks for Lisez-moi.txt, which does not exist, so this file without
        // the ending is never found.
        drives.File("C:\\Pilkor\\Lisez-moi", "texte");
        WindowTest::SetUp();
    }
};

TEST_F(FindActionFileTest, ANameIsInTheProgramDirectoryAndAPathAnywhere) {
    struct Case {
        std::string typed;
        std::optional<std::string> folder, name;
    };
    // A name gets .txt added even when it already holds a dot (Notes.2024). A path may leave out
    // .txt or use forward slashes, and the folder comes back with backslashes. Relative paths,
    // folders, absent files or drives and the empty string find nothing.
    const std::vector<Case> cases = {
        {"Photos", "C:\\Pilkor", "Photos.txt"},
        {"Photos.txt", "C:\\Pilkor", "Photos.txt"},
        {"Notes.2024", "C:\\Pilkor", "Notes.2024.txt"},
        {"C:\\Pilkor\\Photos.txt", "C:\\Pilkor", "Photos.txt"},
        {"C:\\Pilkor\\Photos", "C:\\Pilkor", "Photos.txt"},
        {"C:/Pilkor/Photos.txt", "C:\\Pilkor", "Photos.txt"},
        {"E:\\Autres\\Musique.txt", "E:\\Autres", "Musique.txt"},
        {"Absent", std::nullopt, std::nullopt},
        {"Lisez-moi", std::nullopt, std::nullopt},
        {"E:\\Autres\\Photos.txt", std::nullopt, std::nullopt},
        {"G:\\Photos.txt", std::nullopt, std::nullopt},
        {"..\\Pilkor\\Photos.txt", std::nullopt, std::nullopt},
        {"C:\\Pilkor", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<FoundActionFile> found = FindActionFile(c.typed, drives.fs());
        // ASSERT stops the loop when presence disagrees, before the optional is dereferenced.
        ASSERT_EQ(found.has_value(), c.folder.has_value()) << c.typed;
        if (!found) continue;
        EXPECT_EQ(found->folder, *c.folder) << c.typed;
        EXPECT_EQ(found->name, *c.name) << c.typed;
    }
}

// The window started on an action file: the picker, "Ouvre" and the run.
class StartTest : public WindowTest {
protected:
    // Two pictures, one of them in a subfolder, and three action files: one that runs, one whose
    // source is missing, and one whose destination is on drive G, which the test below finds
    // absent.
    void SetUp() override {
        drives.File("C:\\Photos\\a.jpg", "aaa", 1'700'000'000);
        drives.File("C:\\Photos\\Rome\\b.jpg", "bb", 1'700'000'000);
        ActionFile("Photos.txt", "C:\\Photos", "E:\\Sauvegarde");
        ActionFile("Perdu.txt", "C:\\Disparu", "E:\\Sauvegarde");
        ActionFile("Clé.txt", "C:\\Photos", "G:\\Sauvegarde");
        WindowTest::SetUp();
    }

    std::optional<int> Start(std::vector<std::string> arguments) {
        // The arguments are read in the Windows style. StartWith gives nullopt while the window
        // stays open, and an exit code when the window closes by itself.
        return w.StartWith(ReadCommandLine(arguments, OptionStyle::Windows));
    }
    // The record's lines as the program reads its text files back (each
    // host writes them in its own encoding), each ended by CR LF.
    std::string Record() {
        // At most 1000 lines are read; a missing record gives an empty string.
        auto lines = drives.fs().ReadLines(kRecord, 1000);
        std::string text;
        if (lines)
            for (const std::string& line : *lines) text += line + "\r\n";
        return text;
    }

    static constexpr const char* kRecord = "C:\\Pilkor\\Pilkor.log";
    // The time that each new record line is expected to carry, day first.
    static constexpr const char* kWhen = "15/01/2027 08:00:00";
    // A critical box with OK and the given text, which is how the start refusals below are shown.
    MessageBoxRequest Box(std::string text) { return {std::move(text), Buttons::Ok, Icon::Critical, 1, ""}; }
};

TEST_F(StartTest, AnActionFileIsOpenedAndRunAndTheWindowStaysOpen) {
    EXPECT_EQ(Start({"Photos"}), std::nullopt);
    EXPECT_EQ(w.state.FICinfo, "Photos.txt");
    EXPECT_FALSE(w.Frame1.visible);
    EXPECT_TRUE(w.Command7.visible);
    EXPECT_EQ(w.Label1.caption, "Mise à jour effectuée avec succès");
    EXPECT_EQ(drives.Read("E:\\Sauvegarde\\Rome\\b.jpg"), "bb");
    EXPECT_EQ(Record(), "");  // only a run that closes by itself is recorded
}

TEST_F(StartTest, ASuccessGivesZeroAndIsRecorded) {
    // With /fermer and a full path, the run closes by itself and its line is added to the record.
    EXPECT_EQ(Start({"/fermer", "C:\\Pilkor\\Photos.txt"}), kExitDone);
    EXPECT_EQ(drives.Read("E:\\Sauvegarde\\a.jpg"), "aaa");
    std::string record =
        std::string(kWhen) +
        " | Photos.txt | Fichiers à copier: 2 | 2 fichiers copiés | Mise à jour effectuée avec succès\r\n";
    EXPECT_EQ(Record(), record);
    // The raw bytes end in UTF-8 or in Latin-1, where \xE8 is è, depending on what the host
    // writes; Record() hides the difference.
    EXPECT_TRUE(drives.Read(kRecord).ends_with("succès\r\n") || drives.Read(kRecord).ends_with("succ\xE8s\r\n"));
}

TEST_F(StartTest, AReadOnlyDestinationFileLeftOutGivesOne) {
    // An older copy, made read-only, which the run is expected to leave unchanged.
    drives.File("E:\\Sauvegarde\\a.jpg", "ancien", 1'600'000'000);
    drives.ReadOnly("E:\\Sauvegarde\\a.jpg");
    // An earlier run's line, which must stay above the new one.
    drives.File(kRecord,
                "01/01/2027 10:00:00 | Photos.txt | Fichiers à copier: 2 | 2 fichiers copiés | Mise à jour "
                "effectuée avec succès\r\n");
    EXPECT_EQ(Start({"--fermer", "Photos"}), kExitFilesLeftOut);
    EXPECT_EQ(drives.Read("E:\\Sauvegarde\\a.jpg"), "ancien");
    // The new run is appended: 1 of 2 files copied, and the file left out on its own line indented
    // by four spaces.
    EXPECT_EQ(Record(),
              "01/01/2027 10:00:00 | Photos.txt | Fichiers à copier: 2 | 2 fichiers copiés | Mise à jour effectuée "
              "avec succès\r\n" +
                  std::string(kWhen) +
                  " | Photos.txt | Fichiers à copier: 2 | 1 fichier copié | Mise à jour terminée : 1 fichier non "
                  "copié, voir la liste des fichiers copiés.\r\n"
                  "    Non Copié (Lecture Seule) E:\\Sauvegarde\\a.jpg\r\n");
}

TEST_F(StartTest, ARunThatStopsOrCannotStartGivesTwo) {
    // Stopped by the person.
    dialogs.onDoEvents = [this](int n) {
        if (n == 1) w.Click(named::kQuitOrStop);
    };
    EXPECT_EQ(Start({"/fermer", "Photos"}), kExitStopped);
    EXPECT_EQ(w.Label1.caption, "Mise à jour arrêtée.");
    // Checked in parts, so the counts reached before the stop are not pinned.
    EXPECT_NE(Record().find(" | Photos.txt | Fichiers à copier: "), std::string::npos);
    EXPECT_NE(Record().find(" | Mise à jour arrêtée. | « Arrêter » cliqué\r\n"), std::string::npos);
}

TEST_F(StartTest, AnAbsentDestinationDriveGivesTwo) {
    dialogs.ExpectBox({"Le lecteur G: de la destination est absent : la clé ou le disque n'est pas branché, ou il "
                       "a reçu une autre lettre.\nBranchez-le, puis rouvrez ce fichier d'action. Si sa lettre a "
                       "changé, corrigez la destination avec « Paramètres ».",
                       Buttons::Ok, Icon::Critical, 1, "Lecteur absent"},
                      Answer::Ok);
    // The absent drive is caught before any copy: 0 to copy and 0 copied.
    EXPECT_EQ(Start({"/fermer", "Clé"}), kExitStopped);
    EXPECT_EQ(Record(), std::string(kWhen) +
                            " | Clé.txt | Fichiers à copier: 0 | 0 fichier copié | Lecteur G: "
                            "absent : mise à jour annulée.\r\n");
}

TEST_F(StartTest, AnUnknownActionFileIsToldThenThePickerShows) {
    const MessageBoxRequest unknown = Box(
        "Fichier d'action introuvable : « Inconnu ».\nDonnez le nom d'un fichier d'action de la liste de Pilkor, ou "
        "son chemin complet.");
    // Without /fermer the refusal is shown, then the picker opens, with Command10 disabled.
    dialogs.ExpectBox(unknown, Answer::Ok);
    EXPECT_EQ(Start({"Inconnu"}), std::nullopt);
    EXPECT_TRUE(w.Frame1.visible);
    EXPECT_FALSE(w.Command10.enabled);
    // Every expected box has been shown.
    EXPECT_EQ(dialogs.Pending(), 0u);

    // Closing by itself, it ends there with 2 and says why in the record.
    dialogs.ExpectBox(unknown, Answer::Ok);
    EXPECT_EQ(Start({"/fermer", "Inconnu"}), kExitStopped);
    EXPECT_EQ(Record(), std::string(kWhen) +
                            " | Inconnu | Fichiers à copier: 0 | 0 fichier copié | Fichier "
                            "d'action introuvable : « Inconnu ».\r\n");
}

TEST_F(StartTest, AnActionFileThatDoesNotOpenStaysInThePicker) {
    // Without /fermer no box is shown: the reason appears in Label8 and Command15 is offered.
    EXPECT_EQ(Start({"Perdu"}), std::nullopt);
    EXPECT_TRUE(w.Frame1.visible);
    EXPECT_EQ(w.Label8.caption, "Dossier ''(C:\\Disparu '') inexistant");
    EXPECT_TRUE(w.Command15.visible);

    // When the window closes by itself, the same reason comes in a box.
    dialogs.ExpectBox(Box("Le fichier d'action « Perdu.txt » ne peut pas être lancé :\nDossier ''(C:\\Disparu '') "
                          "inexistant"),
                      Answer::Ok);
    EXPECT_EQ(Start({"/fermer", "Perdu.txt"}), kExitStopped);
}

TEST_F(StartTest, ACommandLineNotUnderstoodIsToldAndEndsWithTwo) {
    dialogs.ExpectBox(Box(std::string("Option inconnue : « /x ».") + kWindowsUsage), Answer::Ok);
    // A refusal of the command line itself ends at once with kExitStopped, and its record line
    // names the command line instead of a file.
    EXPECT_EQ(Start({"/x"}), kExitStopped);
    // Started by a scheduler, nobody saw the box: the record tells it.
    EXPECT_EQ(Record(),
              std::string(kWhen) +
                  " | Ligne de commande | Fichiers à copier: 0 | 0 fichier copié | Option inconnue : « /x ».\r\n");
}

// An action file kept elsewhere is opened, edited and saved in its own folder.
TEST_F(StartTest, AnActionFileElsewhereIsRunFromItsOwnFolder) {
    // The file is rewritten with a destination on F: before the start.
    drives.File("E:\\Autres\\Musique.txt", "C:\\Photos\r\nF:\\Musique\r\n");
    EXPECT_EQ(Start({"E:\\Autres\\Musique.txt"}), std::nullopt);
    EXPECT_EQ(drives.Read("F:\\Musique\\a.jpg"), "aaa");
    // The file list shows the action file's own folder, not the program's.
    EXPECT_EQ(w.File2.path, "E:\\Autres");
    w.Click(named::kSettings);
    EXPECT_EQ(w.Text2.caption, "F:\\Musique");
}

// tm_year counts from 1900 and tm_mon from zero, so 11 prints as month 12.
TEST(RunRecord, LinesOfARun) {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 3;
    when.tm_hour = 7;
    when.tm_min = 5;
    when.tm_sec = 9;
    // Three files to copy, one copied, a status holding CR LF, no reason, and two files left out.
    const RunSummary run{"Photos.txt",
                         3,
                         1,
                         "Mise à jour\r\nterminée",
                         "",
                         {"Non Copié (Lecture Seule) E:\\S\\a", "Non Copié (Nom refusé) E:\\S\\b?"}};
    // The status's CR LF becomes one space, an empty reason adds no field, one copied file reads
    // in the singular, and each file left out gets its own line indented by four spaces.
    EXPECT_EQ(RunRecordLines(when, run),
              (std::vector<std::string>{
                  "03/12/2026 07:05:09 | Photos.txt | Fichiers à copier: 3 | 1 fichier copié | Mise à jour terminée",
                  "    Non Copié (Lecture Seule) E:\\S\\a", "    Non Copié (Nom refusé) E:\\S\\b?"}));
    // The line written when a run starts carries no counts.
    EXPECT_EQ(RunStartLine(when, "Photos.txt"),
              "03/12/2026 07:05:09 | Photos.txt | Mise à jour commencée, jamais terminée");

    // Why it ended, when the status does not say it all; a name that is not
    // UTF-8 (a Linux name in Latin-1) written escaped, so that the record
    // stays UTF-8 and its older lines read as they did.
    const RunSummary stopped{"Photos.txt",
                             2,
                             0,
                             "Mise à jour arrêtée.",
                             "« Arrêter » cliqué",
                             {"Non Copié (Lecture Seule) E:\\S\\\xE9t\xE9.jpg"}};
    // The raw byte 0xE9 becomes the four characters \xE9, while the path's own backslash before it
    // is not doubled.
    EXPECT_EQ(RunRecordLines(when, stopped),
              (std::vector<std::string>{"03/12/2026 07:05:09 | Photos.txt | Fichiers à copier: 2 | 0 fichier copié | "
                                        "Mise à jour arrêtée. | « Arrêter » cliqué",
                                        "    Non Copié (Lecture Seule) E:\\S\\\\xE9t\\xE9.jpg"}));
    // Two reads in the plural, while 0 and 1 read in the singular in the lines above.
    EXPECT_EQ(FilesCopiedText(2), "2 fichiers copiés");
}

TEST(RunRecord, PastItsLimitTheRecordKeepsItsNewerHalfFromARunsFirstLine) {
    // Lines of 8 bytes as written (6 + CR LF): runs "r" followed by files "    f".
    const std::string run = "rrrrrr", file = "    ff";
    // Ten runs of one file each: 20 lines, 160 bytes.
    std::vector<std::string> record;
    for (int i = 0; i < 10; ++i) {
        record.push_back(run);
        record.push_back(file);
    }
    // Within the limit: all kept.
    EXPECT_EQ(KeptRunRecord(record, {run}, 21 * 8).size(), 21u);
    // Past it: down to half (10 lines of 8 bytes), cut before a run's line.
    const std::vector<std::string> kept = KeptRunRecord(record, {run}, 20 * 8);
    EXPECT_EQ(kept.size(), 9u);
    EXPECT_EQ(kept.front(), run);
    // A newest run larger than the limit is kept whole.
    const std::vector<std::string> large(30, file);
    std::vector<std::string> added{run};
    added.insert(added.end(), large.begin(), large.end());
    // The new run alone is 31 lines, 248 bytes, already past the limit: every older line goes and
    // the new run is kept whole.
    EXPECT_EQ(KeptRunRecord(record, added, 20 * 8), added);
}

}  // namespace
}  // namespace pilkor::testing
