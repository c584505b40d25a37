// The record of a run: how it ended and what its status line says are drawn
// from what it recorded, never read back from a caption.

#include <functional>

#include <gtest/gtest.h>

#include "engine/RunReport.h"
#include "tests/support/TempDrives.h"

namespace pilkor::testing {
namespace {

// Each case gets its own temporary drive, the controls over it and a report writing to those
// controls, built in member order since each takes the one before.
struct Shown {
    TempDrives drives{"C"};
    UpdateControls controls{drives.fs()};
    RunReport report{controls};
};

TEST(RunReport, TheEndAndTheStatusFollowWhatWasRecorded) {
    struct Case {
        const char* what;
        // The run's calls on the report, in order; End and StatusText are then judged only from
        // what these calls recorded.
        std::function<void(RunReport&)> history;
        RunEnd end;
        std::string status;
    };
    const std::vector<Case> cases = {
        {"copied only",
         [](RunReport& r) {
             (void)r.Found("C:\\src\\a.jpg");
             r.Copied("E:\\S\\a.jpg");
             // Finish marks that the run came to its end; the last case shows that without it a
             // run with a copy still counts as stopped.
             r.Finish();
         },
         RunEnd::Done, "Mise à jour effectuée avec succès"},
        {"one file left out",
         [](RunReport& r) {
             r.LeftOut("E:\\S\\b.jpg", "Lecture Seule");
             r.Finish();
         },
         RunEnd::FilesLeftOut, "Mise à jour terminée : 1 fichier non copié, voir la liste des fichiers copiés."},
        {"a folder not read, nothing left out",
         [](RunReport& r) {
             // One folder not read is enough to end FilesLeftOut, with no file left out.
             r.FolderUnread("C:\\src\\secret", "Permission refusée");
             r.Finish();
         },
         RunEnd::FilesLeftOut, "Mise à jour terminée : 1 dossier non lu, voir la liste des fichiers copiés."},
        {"files left out and folders not read",
         [](RunReport& r) {
             r.LeftOut("E:\\S\\b.jpg", "Lecture Seule");
             r.LeftOut("E:\\S\\c.jpg", "Lecture Seule");
             r.FolderUnread("C:\\src\\x", "Permission refusée");
             r.FolderUnread("C:\\src\\y", "Permission refusée");
             // Both counts are shown, files first, each in singular or plural: "2 fichiers non
             // copiés, 2 dossiers non lus".
             r.Finish();
         },
         RunEnd::FilesLeftOut,
         "Mise à jour terminée : 2 fichiers non copiés, 2 dossiers non lus, voir la liste des fichiers copiés."},
        {"stopped with files left out",
         [](RunReport& r) {
             r.LeftOut("E:\\S\\b.jpg", "Lecture Seule");
             // A stop outranks the files left out: End is Stopped and the status is the plain stop
             // line, with no count.
             r.Stop(StopReason::StopCommand);
             r.Finish();
         },
         RunEnd::Stopped, "Mise à jour arrêtée."},
        {"declined for an absent drive", [](RunReport& r) { r.Stop(StopReason::DriveAbsent, "G:"); }, RunEnd::Stopped,
         "Lecteur G: absent : mise à jour annulée."},
        {"the first reason is the one kept",
         [](RunReport& r) {
             r.Stop(StopReason::SourceUnreachable);
             // This second Stop does not replace the first reason, so the status names the
             // unreachable source, not drive G:.
             r.Stop(StopReason::DriveAbsent, "G:");
         },
         RunEnd::Stopped, "Dossier source inaccessible : mise à jour annulée."},
        {"never came to its end", [](RunReport& r) { r.Copied("E:\\S\\a.jpg"); }, RunEnd::Stopped,
         "Mise à jour arrêtée."},
    };
    for (const Case& c : cases) {
        Shown shown;
        // Start comes before the history, so each case begins from an empty record.
        shown.report.Start();
        c.history(shown.report);
        EXPECT_EQ(shown.report.End(), c.end) << c.what;
        EXPECT_EQ(shown.report.StatusText(), c.status) << c.what;
    }
}

TEST(RunReport, ACopyUndoneNoLongerCountsAsCopied) {
    Shown shown;
    // The line already in List1 stays first after Start and after everything the run adds.
    shown.controls.List1.items = {"from an earlier look"};
    shown.report.Start();
    EXPECT_EQ(shown.controls.Label3.caption, " 0 fichier copié");
    shown.report.Copied("E:\\S\\a.jpg");
    shown.report.Copied("E:\\S\\b.jpg");
    shown.report.Copied("E:\\S\\c.jpg");
    EXPECT_EQ(shown.controls.Label3.caption, "3 fichiers copiés");

    // Undoing b brings the count from 3 back to 2, takes b out of the copied lines and appends it
    // as a "Non Copié" line with its reason, which also counts as a file left out.
    shown.report.CopyUndone("E:\\S\\b.jpg", "Le disque a refusé son nom");
    shown.report.Finish();
    EXPECT_EQ(shown.report.copied(), 2);
    EXPECT_EQ(shown.controls.Label3.caption, "2 fichiers copiés");
    EXPECT_EQ(shown.controls.List1.items,
              (std::vector<std::string>{"from an earlier look", "E:\\S\\a.jpg", "E:\\S\\c.jpg",
                                        "Non Copié (Le disque a refusé son nom) E:\\S\\b.jpg"}));
    EXPECT_EQ(shown.report.leftOutLines(),
              std::vector<std::string>{"Non Copié (Le disque a refusé son nom) E:\\S\\b.jpg"});
    // So the run ends FilesLeftOut although LeftOut was never called.
    EXPECT_EQ(shown.report.End(), RunEnd::FilesLeftOut);
}

TEST(RunReport, ANewRunStartsFromNothing) {
    Shown shown;
    shown.report.Start();
    ASSERT_TRUE(shown.report.Found("C:\\src\\a.jpg").ok());
    ASSERT_TRUE(shown.report.Found("C:\\src\\b.jpg").ok());
    // lblCount shows the found count with a leading space: " 2" after two files.
    EXPECT_EQ(shown.controls.lblCount.caption, " 2");
    shown.report.LeftOut("E:\\S\\b.jpg", "Lecture Seule");
    shown.report.Stop(StopReason::DiskFull, "Espace insuffisant");
    shown.report.Finish();

    shown.report.Start();
    shown.controls.lstFoundFiles.Clear();  // as the opening of a pair does
    ASSERT_TRUE(shown.report.Found("C:\\src\\a.jpg").ok());
    shown.report.Finish();
    // After the second Start nothing of the first run is left: one file found, no left-out line,
    // no stop reason, and a Done end.
    EXPECT_EQ(shown.report.found(), 1);
    EXPECT_TRUE(shown.report.leftOutLines().empty());
    EXPECT_EQ(shown.report.stopReason(), StopReason::None);
    EXPECT_EQ(shown.report.End(), RunEnd::Done);
}

}  // namespace
}  // namespace pilkor::testing
