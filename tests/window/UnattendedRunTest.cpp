// A run that closes by itself (--fermer), which nobody may be watching:
// each box answers itself with its harmless answer once its time is out, and
// the record of the runs tells from the run's first second what happened and
// why.

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CopyChoices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDrives.h"
#include "window/Pilkor.h"
#include "window/RunRecord.h"

namespace pilkor::testing {
namespace {

constexpr const char* kRecord = "C:\\Pilkor\\Pilkor.log";
// The start line names the action file as it was typed.
constexpr const char* kStarted = "15/01/2027 08:00:00 | Photos | Mise à jour commencée, jamais terminée";

struct Unattended {
    TempDrives drives{"CEF"};
    FaultyFileSystem fs{drives.fs()};
    ScriptedDialogs dialogs;
    FakeClock clock{1'800'000'000.0};
    Pilkor w{fs, dialogs, clock};

    Unattended() {
        drives.File("C:\\Photos\\a.jpg", "aaa", 1'700'000'000);
        drives.File("C:\\Photos\\Rome\\b.jpg", "bb", 1'700'000'000);
        drives.File("C:\\Pilkor\\Photos.txt", "C:\\Photos\r\nE:\\Sauvegarde\r\n");
        drives.File("C:\\Pilkor\\Clé.txt", "C:\\Photos\r\nG:\\Sauvegarde\r\n");
        w.Load();
    }
    std::optional<int> Start(std::vector<std::string> arguments) {
        return w.StartWith(ReadCommandLine(arguments, OptionStyle::Windows));
    }
    std::vector<std::string> Record() {
        auto lines = drives.fs().ReadLines(kRecord, 1000);
        return lines ? *lines : std::vector<std::string>{};
    }
};

bool Holds(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

// A box of such a run is any box: whichever it is, it counts down, then takes
// the answer that writes nothing more and loses nothing; the run ends with
// the exit code of what that answer leads to, and its line names the box and
// the answer.
TEST(UnattendedRun, EachBoxAnswersItselfAndTheRecordSaysWhichAndWhy) {
    struct Case {
        const char* what;
        std::function<void(Unattended&)> arrange;
        const char* actionFile;
        const char* boxTitle;
        int exitCode;
        std::vector<std::string> inLine;  // parts of the run's line
        std::string leftOutLine;          // the second line, if any
    };
    const std::vector<Case> cases = {
        {"room",
         [](Unattended& u) { u.fs.freeSpace = 1; },
         "Photos",
         "Place insuffisante",
         kExitStopped,
         {"| Mise à jour arrêtée. | « Non » à « Place insuffisante » : Cette mise à jour a besoin d'environ ",
          "qui n'a que 0 Ko de libre. ; réponse automatique « Non » à « Place insuffisante »"},
         ""},
        {"disk full",
         [](Unattended& u) {
             u.fs.Fail(FsOp::Copy, "", MakeFailure(FailureKind::OtherFailure, "Le support est protégé", "EROFS"));
         },
         "Photos",
         "Erreur en copiant C:\\Photos\\Rome\\b.jpg vers E:\\Sauvegarde\\Rome\\b.jpg",
         kExitStopped,
         {"| Mise à jour arrêtée. | Le disque me semble plein ... : Le support est protégé ; réponse automatique « OK "
          "» "
          "à « Erreur en copiant C:\\Photos\\Rome\\b.jpg vers E:\\Sauvegarde\\Rome\\b.jpg »"},
         ""},
        {"absent drive",
         [](Unattended&) {},
         "Clé",
         "Lecteur absent",
         kExitStopped,
         {"| Clé.txt | Fichiers à copier: 0 | 0 fichier copié | Lecteur G: absent : mise à jour annulée. | réponse "
          "automatique « OK » à « Lecteur absent »"},
         ""},
        {"existing file, Demander",
         [](Unattended& u) {
             u.drives.File("E:\\Sauvegarde\\a.jpg", "ancien", 1'600'000'000);
             u.w.QueFaireSelected = kAsk;
         },
         "Photos",
         "Fichier existant",
         kExitFilesLeftOut,
         {"| 1 fichier copié | Mise à jour terminée : 1 fichier non copié, voir la liste des fichiers copiés. | "
          "réponse automatique « Non » à « Fichier existant »"},
         "    Non Copié (Fichier existant, réponse automatique « Non ») E:\\Sauvegarde\\a.jpg"},
        {"errors",
         [](Unattended& u) {
             u.fs.Fail(FsOp::Stat, "E:\\Sauvegarde\\Rome", MakeFailure(FailureKind::OtherFailure, "E/S", "EIO"));
         },
         "Photos",
         "Erreurs",
         kExitStopped,
         {"| Mise à jour arrêtée. | « Non » à « Il y a eu des erreurs, continuer ? » ; réponse automatique « Non » à "
          "« Erreurs »"},
         ""},
    };
    for (const Case& c : cases) {
        Unattended u;
        c.arrange(u);
        u.dialogs.ExpectUnansweredBox({"", Buttons::Ok, Icon::None, 1, c.boxTitle}, u.clock);
        EXPECT_EQ(u.Start({"/fermer", c.actionFile}), c.exitCode) << c.what;
        const std::vector<std::string> record = u.Record();
        ASSERT_FALSE(record.empty()) << c.what;
        // Dated when it started, not when the box answered.
        EXPECT_TRUE(record[0].starts_with("15/01/2027 08:00:00 | ")) << c.what << "\n" << record[0];
        for (const std::string& part : c.inLine) EXPECT_TRUE(Holds(record[0], part)) << c.what << "\n" << record[0];
        EXPECT_EQ(record.size(), c.leftOutLine.empty() ? 1u : 2u) << c.what;
        if (!c.leftOutLine.empty() && record.size() > 1) {
            EXPECT_EQ(record[1], c.leftOutLine) << c.what;
        }
    }
}

// The setting a program test shortens the wait with can only shorten it:
// from 1 s to the delay itself, in whole seconds; anything else is ignored.
TEST(UnattendedRun, TheDelayCanOnlyBeShortenedFromOutside) {
    const std::vector<std::pair<const char*, double>> cases = {
        {"1", 1},
        {"5", 5},
        {"60", kAutoAnswerDelay},
        {nullptr, kAutoAnswerDelay},
        {"", kAutoAnswerDelay},
        {"0", kAutoAnswerDelay},
        {"61", kAutoAnswerDelay},
        {"3600", kAutoAnswerDelay},
        {"-5", kAutoAnswerDelay},
        {"2.5", kAutoAnswerDelay},
        {" 5", kAutoAnswerDelay},
        {"5s", kAutoAnswerDelay},
        {"99999999999999999999", kAutoAnswerDelay},
    };
    for (const auto& [setting, delay] : cases)
        EXPECT_EQ(AutoAnswerDelayFrom(setting), delay) << (setting ? setting : "(none)");
}

// Without --fermer a box waits for its answer, as a person expects it.
TEST(UnattendedRun, BoxesOfARunSomeoneStartedWaitForTheirAnswer) {
    Unattended u;
    u.fs.freeSpace = 1;
    MessageBoxRequest seen;
    u.dialogs.onBox = [&](const MessageBoxRequest& box) { seen = box; };
    u.dialogs.ExpectBox({"", Buttons::YesNo, Icon::Question, 2, "Place insuffisante"}, Answer::No);
    EXPECT_EQ(u.Start({"Photos"}), std::nullopt);
    EXPECT_EQ(seen.answerBy, 0.0);
    EXPECT_EQ(seen.harmless, Answer::No);
    EXPECT_TRUE(u.Record().empty());
}

// The line is there from the run's first second: a run killed or crashed
// leaves it; its end replaces it.
TEST(UnattendedRun, TheRecordHoldsTheRunFromItsStart) {
    Unattended u;
    std::vector<std::string> during;
    u.dialogs.onDoEvents = [&](int n) {
        if (n == 1) during = u.Record();
    };
    EXPECT_EQ(u.Start({"/fermer", "Photos"}), kExitDone);
    EXPECT_EQ(during, std::vector<std::string>{kStarted});
    EXPECT_EQ(u.Record(), std::vector<std::string>{"15/01/2027 08:00:00 | Photos.txt | Fichiers à copier: 2 | 2 "
                                                   "fichiers copiés | Mise à jour effectuée avec succès"});
}

// The window closed during the run ends the program at once: its line says so.
TEST(UnattendedRun, AWindowClosedDuringTheRunIsRecorded) {
    Unattended u;
    u.dialogs.onDoEvents = [&](int n) {
        if (n == 2) u.w.Unload();
    };
    (void)u.Start({"/fermer", "Photos"});
    EXPECT_EQ(u.dialogs.programEnds, 1);
    const std::vector<std::string> record = u.Record();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_TRUE(Holds(record[0], "| Photos.txt | Fichiers à copier: ")) << record[0];
    EXPECT_TRUE(Holds(record[0],
                      "| Mise à jour arrêtée. | programme fermé pendant la mise à jour (fenêtre fermée, « Quitter » ou "
                      "« Abandonner »)"))
        << record[0];
    // Its copies committed and flushed, it leaves no mark for the next run
    // to warn of (and, closing by itself, to answer "Non" to).
    EXPECT_FALSE(u.drives.Exists("E:\\Sauvegarde\\.pilkor-en-cours"));
}

// Another run's end written while this one runs is kept, before this
// run's end.
TEST(UnattendedRun, AnotherRunsEndWrittenMeanwhileIsKept) {
    Unattended u;
    const std::string other =
        "15/01/2027 07:59:59 | Musique.txt | Fichiers à copier: 0 | 0 fichier copié | Mise à "
        "jour effectuée avec succès";
    u.dialogs.onDoEvents = [&](int n) {
        if (n == 1) {
            ASSERT_TRUE(u.drives.fs().WriteLines(kRecord, {kStarted, other}).ok());
        }
    };
    EXPECT_EQ(u.Start({"/fermer", "Photos"}), kExitDone);
    const std::vector<std::string> record = u.Record();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0], other);
    EXPECT_TRUE(Holds(record[1], "| Photos.txt | Fichiers à copier: 2 | 2 fichiers copiés")) << record[1];
}

// Two runs ending at once, each with its own file-system service as two
// processes have: the second finds the record held while the first has read
// it and not yet written it, waits, and writes from what the first left.
TEST(UnattendedRun, TwoRunsEndingAtOnceBothKeepTheirLines) {
    TempDrives drives{"C"};
    const std::string older = "15/01/2027 07:00:00 | Photos.txt | Fichiers à copier: 0 | 0 fichier copié";
    const std::string first = "15/01/2027 08:00:00 | Photos.txt | Fichiers à copier: 0 | 0 fichier copié";
    const std::string second = "15/01/2027 08:00:01 | Musique.txt | Fichiers à copier: 0 | 0 fichier copié";
    drives.File(kRecord, older + "\r\n");
    FaultyFileSystem firstFs{drives.fs()};
    const std::unique_ptr<FileSystem> secondFs = drives.AnotherFileSystem();
    FakeClock clock;

    // Told once the second run waits, or has ended without waiting.
    std::promise<void> secondWaitsOrEnded;
    std::atomic<bool> told{false};
    const auto tell = [&] {
        if (!told.exchange(true)) secondWaitsOrEnded.set_value();
    };
    std::promise<void> firstEnded;
    std::shared_future<void> firstEndedSeen = firstEnded.get_future().share();
    Status secondWritten;
    std::thread secondRun;
    firstFs.afterCall = [&](const FaultyFileSystem::Call& call) {
        if (call.op != FsOp::ReadLines || secondRun.joinable()) return;
        secondRun = std::thread([&] {
            const RecordWait wait{&clock, [&](double) {
                                      tell();
                                      firstEndedSeen.wait();
                                  }};
            secondWritten = AppendToRunRecord(*secondFs, "C:\\Pilkor", {second}, {}, wait);
            tell();
        });
        secondWaitsOrEnded.get_future().wait();
    };
    EXPECT_TRUE(AppendToRunRecord(firstFs, "C:\\Pilkor", {first}).ok());
    firstEnded.set_value();
    ASSERT_TRUE(secondRun.joinable());
    secondRun.join();
    EXPECT_TRUE(secondWritten.ok());
    EXPECT_EQ(*drives.fs().ReadLines(kRecord, 10), (std::vector<std::string>{older, first, second}));
}

// A record another run holds for longer than a run waits is not written:
// the run gives up after the wait, and the other's lines stay as they were.
TEST(UnattendedRun, ARecordHeldTooLongIsNotWrittenOver) {
    Unattended u;
    u.drives.File(kRecord, "autre\r\n");
    const std::unique_ptr<FileSystem> other = u.drives.AnotherFileSystem();
    Result<UpdateHold> held = other->HoldUpdate(kRecord);
    ASSERT_TRUE(held.ok() && held->held());
    double waited = 0;
    const RecordWait wait{&u.clock, [&](double seconds) {
                              waited += seconds;
                              u.clock.Set(u.clock.Now() + seconds);
                          }};
    EXPECT_FALSE(AppendToRunRecord(u.fs, "C:\\Pilkor", {"ligne"}, {}, wait).ok());
    EXPECT_GE(waited, kRecordWaitLimit);
    EXPECT_LT(waited, kRecordWaitLimit + 1);
    EXPECT_EQ(u.drives.Read(kRecord), "autre\r\n");
}

// A record that cannot be read (an I/O error, a line too long) is kept
// aside, byte for byte, under a name that tells when, and a new record
// starts with this run.
TEST(UnattendedRun, ARecordThatCannotBeReadIsKeptAside) {
    const std::string history = "15/01/2027 07:00:00 | Photos.txt | Fichiers à copier: 2 | 2 fichiers copiés\r\n";
    Unattended u;
    u.drives.File(kRecord, history);
    u.fs.Fail(FsOp::ReadLines, kRecord, MakeFailure(FailureKind::OtherFailure, "E/S", "EIO"));
    EXPECT_EQ(u.Start({"/fermer", "Photos"}), kExitDone);
    EXPECT_EQ(u.drives.Read("C:\\Pilkor\\Pilkor illisible 15-01-2027 08-00-00.log"), history);
    const std::vector<std::string> record = u.Record();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_TRUE(Holds(record[0], "| Photos.txt | Fichiers à copier: 2 | 2 fichiers copiés")) << record[0];
}

// A record kept aside is never replaced by the next one kept aside; one that
// cannot even be copied is never overwritten with this run alone.
TEST(UnattendedRun, NoHistoryIsReplacedWhenRecordsCannotBeRead) {
    Unattended u;
    const std::string line = "15/01/2027 09:00:00 | Photos.txt | Fichiers à copier: 0 | 0 fichier copié";
    u.drives.File("C:\\Pilkor\\Pilkor illisible 15-01-2027 09-00-00.log", "older\r\n");
    u.drives.File(kRecord, "first\r\n");
    u.fs.Fail(FsOp::ReadLines, kRecord, MakeFailure(FailureKind::OtherFailure, "E/S", "EIO"));
    ASSERT_TRUE(AppendToRunRecord(u.fs, "C:\\Pilkor", {line}).ok());
    EXPECT_EQ(u.drives.Read("C:\\Pilkor\\Pilkor illisible 15-01-2027 09-00-00.log"), "older\r\n");
    EXPECT_EQ(u.drives.Read("C:\\Pilkor\\Pilkor illisible 15-01-2027 09-00-00 (2).log"), "first\r\n");

    u.drives.File(kRecord, "second\r\n");
    u.fs.FailAlways(FsOp::ReadLines, kRecord, MakeFailure(FailureKind::OtherFailure, "E/S", "EIO"));
    u.fs.FailAlways(FsOp::Copy, "", MakeFailure(FailureKind::OtherFailure, "E/S", "EIO"));
    EXPECT_FALSE(AppendToRunRecord(u.fs, "C:\\Pilkor", {line}).ok());
    EXPECT_EQ(u.drives.Read(kRecord), "second\r\n");
}

}  // namespace
}  // namespace pilkor::testing
