// Faults met in the middle of whole update runs: a copy that breaks off, a
// source that vanishes, a folder that cannot be listed or made, a destination
// folder removed, a destination drive unplugged. Whatever happens, every file
// that existed before the run and every copy already made are still there,
// no temporary file is left behind, and the user reads what went wrong.

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/CounterText.h"
#include "engine/RunMark.h"
#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

const Failure kDiskFull = MakeFailure(FailureKind::OtherFailure, "Disque plein", "No space left on device");
const Failure kReadError =
    MakeFailure(FailureKind::OtherFailure, "Erreur d'entrée/sortie sur le périphérique", "Input/output error");

MessageBoxRequest ErrorBox(const std::string& description) {
    return {description, Buttons::Ok, Icon::Critical, 1, "Erreur"};
}

std::string CopiedText(int copied) {
    return copied == 0   ? " 0 fichier copié"
           : copied == 1 ? "1 fichier copié"
                         : std::to_string(copied) + " fichiers copiés";
}

// Files written by this process may not grow past `bytes` while it lives,
// and a write that would is refused instead of killing the process: the
// host's own way of making a write fail half-way, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = SIG_DFL;
};

// The host folder of a drive taken away, as when a USB stick is pulled out;
// it comes back when the test plugs it in, or at the end of the test.
class Unplugged {
public:
    Unplugged(TempDrives& drives, std::string_view root) {
        std::string host = drives.Host(root);
        while (host.size() > 1 && host.back() == '/') host.pop_back();
        host_ = host;
        away_ = host + "-unplugged";
        std::filesystem::rename(host_, away_);
    }
    ~Unplugged() { PlugBack(); }
    void PlugBack() {
        std::error_code notAway;  // already back
        std::filesystem::rename(away_, host_, notAway);
    }

private:
    std::filesystem::path host_;
    std::filesystem::path away_;
};

// The Nth copy breaks off. Copies before it are kept and counted, its own
// destination and the later ones are as they were, and the user is told why.
TEST(FaultDuringRun, ACopyThatBreaksOffKeepsEveryEarlierCopyAndLeavesNoTemporaryFile) {
    enum class Breaks { DiskFull, ReadError };
    const struct {
        Breaks how;
        const char* reason;
    } kinds[] = {
        {Breaks::DiskFull, "Disque plein"},
        {Breaks::ReadError, "Erreur d'entrée/sortie sur le périphérique"},
    };
    const Strings names = {"a.txt", "b.txt", "c.txt"};
    for (const auto& kind : kinds) {
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(std::string(kind.reason) + ", copy " + std::to_string(n));
            EngineRig rig;
            Strings before(3);
            for (int i = 0; i < 3; ++i) {
                rig.drives.File("C:\\S\\" + names[i], "new " + names[i], kT0);
            }
            // a and c have older copies; b has none yet.
            for (int i : {0, 2}) {
                before[i] = "old " + names[i];
                rig.drives.File("E:\\D\\" + names[i], before[i], kT0 - 100);
            }
            const std::string B = "C:\\S\\" + names[n - 1], A = "E:\\D\\" + names[n - 1];
            if (kind.how == Breaks::DiskFull) rig.fs.Fail(FsOp::Copy, A, kDiskFull);
            if (kind.how == Breaks::ReadError) rig.fs.Fail(FsOp::Copy, A, kReadError);
            rig.dialogs.ExpectBox(DiskFullBox(B, A, kind.reason), Answer::Ok);
            rig.Run("C:\\S", "E:\\D");

            Strings expectedTree, expectedCopied;
            for (int i = 0; i < 3; ++i) {
                const std::string destination = "E:\\D\\" + names[i];
                if (i + 1 < n) {
                    EXPECT_EQ(rig.drives.Read(destination), "new " + names[i]);
                    expectedCopied.push_back(destination);
                } else if (!before[i].empty()) {
                    EXPECT_EQ(rig.drives.Read(destination), before[i]);
                    EXPECT_EQ(rig.drives.TimeOf(destination), kT0 - 100);
                }
                if (i + 1 < n || !before[i].empty()) expectedTree.push_back(names[i]);
            }
            EXPECT_EQ(rig.drives.Tree("E:\\D"), expectedTree);  // no temporary file among them
            EXPECT_EQ(rig.Copied(), expectedCopied);
            EXPECT_EQ(rig.Label3.caption, CopiedText(n - 1));
            EXPECT_EQ(rig.Label1.caption, "Mise à jour arrêtée.");
            EXPECT_EQ(rig.cmdExit.caption, "&Quitter");
        }
    }
}

// A file its disk cannot hold, found only while it is written (the host
// refuses the write half-way, as FAT32 refuses a file over 4 GiB): that file
// is told and passed over, its older copy kept, and the run goes on. A small
// file's data is written beside the pass (with two processors or more), so
// its refusal may be told when its batch takes its names, after the files
// that followed it.
TEST(FaultDuringRun, AFileTheDiskCannotHoldIsToldAndTheRunGoesOn) {
    EngineRig rig;
    rig.drives.File("C:\\S\\a.txt", "new a", kT0);
    rig.drives.File("C:\\S\\b.txt", std::string(64 * 1024, 'x'), kT0);
    rig.drives.File("C:\\S\\c.txt", "new c", kT0);
    rig.drives.File("E:\\D\\b.txt", "old b", kT0 - 100);
    {
        FileSizeLimit limit(16 * 1024);
        rig.Run("C:\\S", "E:\\D");
    }
    EXPECT_EQ(rig.drives.Read("E:\\D\\a.txt"), "new a");
    EXPECT_EQ(rig.drives.Read("E:\\D\\b.txt"), "old b");
    EXPECT_EQ(rig.drives.TimeOf("E:\\D\\b.txt"), kT0 - 100);
    EXPECT_EQ(rig.drives.Read("E:\\D\\c.txt"), "new c");
    EXPECT_EQ(rig.drives.Tree("E:\\D"), (Strings{"a.txt", "b.txt", "c.txt"}));
    EXPECT_THAT(rig.Copied(),
                ::testing::UnorderedElementsAre("E:\\D\\a.txt", "E:\\D\\c.txt",
                                                "Non Copié (Fichier trop volumineux pour ce disque) E:\\D\\b.txt"));
    EXPECT_EQ(rig.Label3.caption, "2 fichiers copiés");
    EXPECT_EQ(rig.Label1.caption, "Mise à jour terminée : 1 fichier non copié, voir la liste des fichiers copiés.");
}

// b.txt vanishes after the walk listed it: while a.txt is copied, in the
// instant between the status read of its destination and its own copy, or
// once its own copy is made (also after the user was asked about it, which
// makes the pass read the source's size again). What was copied of it stays.
TEST(FaultDuringRun, ASourceFileThatVanishesIsSkippedAndTheRunGoesOn) {
    const struct {
        const char* when;
        FsOp op;
        const char* path;
        bool copied;
        bool asked;
    } cases[] = {
        {"while the file before it is copied", FsOp::Copy, "E:\\D\\a.txt", false, false},
        {"just before its own copy", FsOp::Stat, "E:\\D\\b.txt", false, false},
        {"once it is copied", FsOp::Copy, "E:\\D\\b.txt", true, false},
        {"once it is copied, after the question", FsOp::Copy, "E:\\D\\b.txt", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        EngineRig rig;
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) rig.drives.File(std::string("C:\\S\\") + name, name, kT0);
        rig.drives.File("E:\\D\\b.txt", "older b", kT0 - 100);
        if (c.asked) {
            rig.QueFaireSelected = 2;
            rig.dialogs.ExpectBox({"Voulez vous remplacer E:\\D\\b.txt ? déja existant.", Buttons::YesNoCancel,
                                   Icon::Question, 1, "Fichier existant"},
                                  Answer::Yes);
        }
        rig.fs.afterCall = [&](const FaultyFileSystem::Call& call) {
            if (call.op == c.op && call.path == c.path && rig.drives.Exists("C:\\S\\b.txt"))
                rig.drives.Remove("C:\\S\\b.txt");
        };
        rig.Run("C:\\S", "E:\\D");
        EXPECT_EQ(rig.Copied(), c.copied ? (Strings{"E:\\D\\a.txt", "E:\\D\\b.txt", "E:\\D\\c.txt"})
                                         : (Strings{"E:\\D\\a.txt", "E:\\D\\c.txt"}));
        EXPECT_EQ(rig.drives.Read("E:\\D\\b.txt"), c.copied ? "b.txt" : "older b");
        EXPECT_EQ(rig.drives.Tree("E:\\D"), (Strings{"a.txt", "b.txt", "c.txt"}));
        EXPECT_EQ(rig.Label3.caption, c.copied ? "3 fichiers copiés" : "2 fichiers copiés");
        EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
    }
}

// A whole source folder vanishes after the walk: each of its files shows the
// Abort, Retry and Ignore box; Ignore skips it and the run goes on.
TEST(FaultDuringRun, ASourceFolderThatVanishesAsksForEachOfItsFilesThenTheRunGoesOn) {
    EngineRig rig;
    rig.drives.File("C:\\S\\b\\1.txt", "1", kT0);
    rig.drives.File("C:\\S\\a\\2.txt", "2", kT0);
    rig.drives.File("C:\\S\\a\\3.txt", "3", kT0);
    rig.drives.File("C:\\S\\4.txt", "4", kT0);
    rig.fs.afterCall = [&](const FaultyFileSystem::Call& call) {
        if (call.op == FsOp::Copy && rig.drives.Exists("C:\\S\\a")) rig.drives.Remove("C:\\S\\a");
    };
    // The room check read the sources before the folder went: the first copy
    // is tried and its box names the file it concerns; after that box the
    // next source is read at its turn, and its box still names the
    // destination in hand, the one of the file before.
    rig.dialogs.ExpectBox(PathNotFoundBox("C:\\S\\a\\2.txt", "E:\\D\\a\\2.txt"), Answer::Ignore)
        .ExpectBox(PathNotFoundBox("C:\\S\\a\\3.txt", "E:\\D\\a\\2.txt"), Answer::Ignore);
    rig.Run("C:\\S", "E:\\D");
    EXPECT_EQ(rig.Copied(), (Strings{"E:\\D\\b\\1.txt", "E:\\D\\4.txt"}));
    EXPECT_EQ(rig.drives.Tree("E:\\D"), (Strings{"4.txt", "a\\", "b\\", "b\\1.txt"}));
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
}

// S holds a and b; b holds c. A folder that cannot be listed is told,
// listed and passed over: its parent's own files and the next folder are
// still found, everything found is copied, and the run is no success.
TEST(FaultDuringRun, AFolderThatCannotBeListedIsReportedAndTheWalkGoesOnWithTheNext) {
    enum class Fault { FolderListing, FileListing, NoReadRight };
    const struct {
        const char* what;
        Fault fault;
        const char* description;
    } cases[] = {
        {"its subfolders cannot be listed", Fault::FolderListing, "Erreur d'entrée/sortie sur le périphérique"},
        {"its files cannot be listed", Fault::FileListing, "Erreur d'entrée/sortie sur le périphérique"},
        {"it may not be read", Fault::NoReadRight, "Permission refusée"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault == Fault::NoReadRight && !TempDrives::PermissionsApply()) continue;  // root reads everything
        EngineRig rig;
        for (const char* path : {"C:\\S\\s.txt", "C:\\S\\a\\a.txt", "C:\\S\\b\\b.txt", "C:\\S\\b\\c\\c.txt"})
            rig.drives.File(path, path, kT0);
        if (c.fault == Fault::FolderListing) rig.fs.FailAlways(FsOp::ListFolders, "C:\\S\\b\\c", kReadError);
        if (c.fault == Fault::FileListing) rig.fs.FailAlways(FsOp::ListFiles, "C:\\S\\b\\c", kReadError);
        if (c.fault == Fault::NoReadRight) rig.drives.Unreadable("C:\\S\\b\\c");
        rig.dialogs.ExpectBox(ErrorBox(c.description), Answer::Ok);
        rig.Run("C:\\S", "E:\\D");
        if (c.fault == Fault::NoReadRight) rig.drives.Unreadable("C:\\S\\b\\c", false);

        EXPECT_EQ(rig.Copied(), (Strings{"Dossier non lu (" + std::string(c.description) + ") C:\\S\\b\\c",
                                         "E:\\D\\b\\b.txt", "E:\\D\\a\\a.txt", "E:\\D\\s.txt"}));
        EXPECT_EQ(rig.drives.Read("E:\\D\\a\\a.txt"), "C:\\S\\a\\a.txt");
        EXPECT_EQ(rig.drives.Tree("E:\\D"), (Strings{"a\\", "a\\a.txt", "b\\", "b\\b.txt", "s.txt"}));
        EXPECT_EQ(rig.Label1.caption, LeftOutStatus(0, 1));
    }
}

// The destination folder of a's files is missing when they come: removed by
// someone after the walk made it, or never made because its creation was
// refused. Each step asks Abort, Retry or Ignore (in a folder the run made,
// no status of A is read: the copy alone finds the folder gone); after
// Ignore the run ends. The copy made before is kept, and the next run brings
// everything over.
TEST(FaultDuringRun, AMissingDestinationFolderEndsTheRunAndTheNextRunCompletesIt) {
    const Failure refused = MakeFailure(FailureKind::OtherFailure, "Permission refusée", "Permission denied");
    for (bool removedMidRun : {true, false}) {
        SCOPED_TRACE(removedMidRun ? "removed after the walk" : "creation refused");
        EngineRig rig;
        rig.drives.File("C:\\S\\b\\1.txt", "1", kT0);
        rig.drives.File("C:\\S\\a\\2.txt", "2", kT0);
        rig.drives.File("C:\\S\\a\\3.txt", "3", kT0);
        if (removedMidRun) {
            rig.fs.afterCall = [&](const FaultyFileSystem::Call& call) {
                if (call.op == FsOp::Copy && call.path == "E:\\D\\b\\1.txt") rig.drives.Remove("E:\\D\\a");
            };
        } else {
            rig.fs.FailAlways(FsOp::CreateFolder, "E:\\D\\a", refused);
        }
        const std::string B = "C:\\S\\a\\2.txt", A = "E:\\D\\a\\2.txt";
        if (!removedMidRun) rig.dialogs.ExpectBox(PathNotFoundBox(B, A), Answer::Ignore);  // the status of A
        rig.dialogs
            .ExpectBox(PathNotFoundBox(B, A), Answer::Ignore)  // the copy
            .ExpectBox(DiskFullBox(B, A, "Chemin d'accès introuvable"), Answer::Ok);
        rig.Run("C:\\S", "E:\\D");
        EXPECT_EQ(rig.drives.Tree("E:\\D"), (Strings{"b\\", "b\\1.txt"}));
        EXPECT_EQ(rig.Label3.caption, "1 fichier copié");
        EXPECT_EQ(rig.Label1.caption, "Mise à jour arrêtée.");

        rig.fs.afterCall = nullptr;
        rig.fs.ClearFaults();
        rig.Run("C:\\S", "E:\\D");
        EXPECT_EQ(rig.drives.Tree("E:\\D"), (Strings{"a\\", "a\\2.txt", "a\\3.txt", "b\\", "b\\1.txt"}));
        EXPECT_EQ(rig.drives.Read("E:\\D\\a\\3.txt"), "3");
        EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
    }
}

// The destination drive is pulled out right after the first copy and the
// user answers the box for the second file.
TEST(FaultDuringRun, ADestinationDriveUnpluggedAndPluggedBackGoesOnAfterRetry) {
    const std::string B = "C:\\S\\2.txt", A = "E:\\D\\2.txt";
    enum class User { PlugsBackThenRetries, RetriesTooSoonThenPlugsBack, Ignores, Aborts };
    const struct {
        const char* what;
        User user;
    } cases[] = {
        {"plugs back, then Retry", User::PlugsBackThenRetries},
        {"Retry too soon, then plugs back and Retry", User::RetriesTooSoonThenPlugsBack},
        {"Ignore", User::Ignores},
        {"Abort", User::Aborts},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineRig rig;
        for (const char* name : {"1.txt", "2.txt", "3.txt"}) rig.drives.File(std::string("C:\\S\\") + name, name, kT0);
        rig.drives.File("E:\\D\\3.txt", "older 3", kT0 - 100);
        std::optional<Unplugged> stick;
        rig.dialogs.onDoEvents = [&](int) {
            if (!stick && rig.Label3.caption == "1 fichier copié") stick.emplace(rig.drives, "E:\\");
        };
        int boxes = 0;
        rig.dialogs.onBox = [&](const MessageBoxRequest&) {
            ++boxes;
            if ((c.user == User::PlugsBackThenRetries && boxes == 1) ||
                (c.user == User::RetriesTooSoonThenPlugsBack && boxes == 2))
                stick->PlugBack();
        };
        switch (c.user) {
            case User::PlugsBackThenRetries:
                rig.dialogs.ExpectBox(PathNotFoundBox(B, A), Answer::Retry);
                break;
            case User::RetriesTooSoonThenPlugsBack:
                rig.dialogs.ExpectBox(PathNotFoundBox(B, A), Answer::Retry)
                    .ExpectBox(PathNotFoundBox(B, A), Answer::Retry);
                break;
            case User::Ignores:
                rig.dialogs.ExpectBox(PathNotFoundBox(B, A), Answer::Ignore)
                    .ExpectBox(PathNotFoundBox(B, A), Answer::Ignore)
                    .ExpectBox(DiskFullBox(B, A, "Chemin d'accès introuvable"), Answer::Ok);
                break;
            case User::Aborts:
                rig.dialogs.ExpectBox(PathNotFoundBox(B, A), Answer::Abort);
                break;
        }
        rig.Run("C:\\S", "E:\\D");
        const bool goesOn = c.user == User::PlugsBackThenRetries || c.user == User::RetriesTooSoonThenPlugsBack;
        stick.reset();  // plugged back in at the end in every case

        // The first copy was waiting for its name when the drive went: it
        // counts as copied only if it is on the drive.
        EXPECT_EQ(rig.Label3.caption, goesOn                              ? "3 fichiers copiés"
                                      : rig.drives.Exists("E:\\D\\1.txt") ? "1 fichier copié"
                                                                          : kNoFileCopied);
        EXPECT_EQ(rig.Label1.caption, goesOn ? "Mise à jour effectuée avec succès" : "Mise à jour arrêtée.");
        EXPECT_EQ(rig.dialogs.programEnds, c.user == User::Aborts ? 1 : 0);
        if (goesOn) {
            EXPECT_EQ(rig.drives.Read("E:\\D\\3.txt"), "3.txt");
            EXPECT_EQ(rig.drives.Tree("E:\\D"), (Strings{"1.txt", "2.txt", "3.txt"}));
            continue;
        }
        // The first copy was waiting for its name when the drive went: it is
        // whole or not there, and nothing else changed.
        if (rig.drives.Exists("E:\\D\\1.txt")) {
            EXPECT_EQ(rig.drives.Read("E:\\D\\1.txt"), "1.txt");
        }
        EXPECT_FALSE(rig.drives.Exists("E:\\D\\2.txt"));
        EXPECT_EQ(rig.drives.Read("E:\\D\\3.txt"), "older 3");
        // Plugged back, the next run tells that the last one did not end,
        // brings it all up to date and leaves nothing hidden behind.
        rig.dialogs.onDoEvents = nullptr;
        rig.dialogs.ExpectBox(UnfinishedRunBox("E:\\D"), Answer::Yes);
        rig.Run("C:\\S", "E:\\D");
        EXPECT_FALSE(rig.drives.Exists("E:\\D\\.pilkor-en-cours"));
        EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
        for (const char* name : {"1.txt", "2.txt", "3.txt"})
            EXPECT_EQ(rig.drives.Read(std::string("E:\\D\\") + name), name);
        EXPECT_EQ(rig.drives.Tree("E:\\D"), (Strings{"1.txt", "2.txt", "3.txt"}));
    }
}

}  // namespace
}  // namespace pilkor::testing
