/*
 * Runs SavePair in a PairWorld that already holds an earlier pair. Each test checks what is
 * written to the action file, which of Source, Destination and Delta change, and where the cursor
 * ends. The file holds the two lines as given, ROOT included, each ended by CRLF, and the state
 * takes them as OpenPair would read them back. A refused line, an unsafe name or a failed write
 * leaves the state and every drive as they were. A source the cursor cannot enter fails only after
 * the file is written.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/actions/PairWorld.h"

namespace pilkor::testing {
namespace {

using namespace std::string_literals;

const std::string kHome = "C:\\Pilkor";

// A pair already in hand, so that what a save changes shows.
void HoldEarlierPair(PairWorld& world) {
    // These values match no pair that the tests save, so any change made by a save shows.
    world.state.Source = "C:\\earlier";
    world.state.Destination = "E:\\earlier";
    world.state.Delta = 7;
}

void ExpectEarlierPair(const PairWorld& world) {
    EXPECT_EQ(world.state.Source, "C:\\earlier");
    EXPECT_EQ(world.state.Destination, "E:\\earlier");
    EXPECT_EQ(world.state.Delta, 7);
    EXPECT_EQ(world.Cursor(), kHome);
}

// Lists every entry on the three drives as path=contents, with nothing after the sign for folders
// (those ending in a backslash), so that two calls compare whole drives.
std::vector<std::string> Everything(const PairWorld& world) {
    std::vector<std::string> all;
    for (const char* drive : {"C:\\", "E:\\", "F:\\"})
        for (auto& entry : world.drives.Tree(drive))
            all.push_back(drive + entry + "=" + (entry.ends_with("\\") ? "" : world.drives.Read(drive + entry)));
    return all;
}

TEST(SavePair, WritesBothLinesAndAppliesThemAsRead) {
    PairWorld world;
    // The old file's third line must be gone after the save, since only the two new lines are
    // written.
    world.ActionFile("C:\\old\r\nE:\\old\r\nC:\\third\r\n");
    HoldEarlierPair(world);

    EXPECT_EQ(world.actions.SavePair("ROOT:\\src", "E:\\dst\\deep"), SaveOutcome::Saved);
    EXPECT_EQ(world.drives.Read("C:\\Pilkor\\Photos.txt"), "ROOT:\\src\r\nE:\\dst\\deep\r\n");
    EXPECT_EQ(world.state.Source, "C:\\src");
    EXPECT_EQ(world.state.Destination, "E:\\dst\\deep");
    // 6 bytes of C:\src less 11 of E:\dst\deep.
    EXPECT_EQ(world.state.Delta, -5);
    EXPECT_EQ(world.Cursor(), "C:\\src");
}

TEST(SavePair, RootTakesTheDriveOfTheProgramDirectory) {
    struct Case {
        const char* programDirectory;
        const char* actionFile;
    };
    for (auto c : {Case{"F:\\", "F:\\Photos.txt"}, Case{"F:\\Tools", "F:\\Tools\\Photos.txt"}}) {
        SCOPED_TRACE(c.programDirectory);
        PairWorld world(c.programDirectory);
        world.drives.Folder("F:\\Photos");
        world.state.FICinfo = "Photos.txt";

        EXPECT_EQ(world.actions.SavePair("ROOT:\\Photos", "ROOT:\\"), SaveOutcome::Saved);
        EXPECT_EQ(world.drives.Read(c.actionFile), "ROOT:\\Photos\r\nROOT:\\\r\n");
        EXPECT_EQ(world.state.Source, "F:\\Photos");
        EXPECT_EQ(world.state.Destination, "F:\\");
        EXPECT_EQ(world.Cursor(), "F:\\Photos");
    }
}

TEST(SavePair, EmptyLineIsRefusedAndWritesNothing) {
    for (auto [line1, line2] : {std::pair{"", "E:\\dst"}, std::pair{"C:\\src", ""}, std::pair{"", ""}}) {
        SCOPED_TRACE(line1 + " / "s + line2);
        PairWorld world;
        world.ActionFile("C:\\old\r\nE:\\old\r\n");
        HoldEarlierPair(world);

        // The refusal comes before the write, so the file keeps its old bytes.
        EXPECT_EQ(world.actions.SavePair(line1, line2), SaveOutcome::Refused);
        EXPECT_EQ(world.drives.Read("C:\\Pilkor\\Photos.txt"), "C:\\old\r\nE:\\old\r\n");
        ExpectEarlierPair(world);
    }
}

// The file is written; the cursor cannot reach the source, so only Source
// has taken the new first line.
TEST(SavePair, SourceThatCannotBeEnteredFailsAfterWriting) {
    struct Case {
        const char* what;
        const char* line1;
    };
    // A missing folder, a file and an unknown drive each let the write through but stop the
    // cursor. Source then holds the line as written, which has no ROOT to resolve here.
    for (auto c : {Case{"missing source", "C:\\nowhere"}, Case{"source is a file", "C:\\src\\a.txt"},
                   Case{"source on an unknown drive", "Q:\\src"}}) {
        SCOPED_TRACE(c.what);
        PairWorld world;
        world.state.FICinfo = "Photos.txt";
        HoldEarlierPair(world);

        EXPECT_EQ(world.actions.SavePair(c.line1, "E:\\dst"), SaveOutcome::SaveFailed);
        EXPECT_EQ(world.drives.Read("C:\\Pilkor\\Photos.txt"), c.line1 + "\r\nE:\\dst\r\n"s);
        EXPECT_EQ(world.state.Source, c.line1);
        EXPECT_EQ(world.state.Destination, "E:\\earlier");
        EXPECT_EQ(world.state.Delta, 7);
        EXPECT_EQ(world.Cursor(), kHome);
    }
}

TEST(SavePair, CursorThatCannotListTheFilesFailsAndStaysWhole) {
    PairWorld world;
    world.state.FICinfo = "Photos.txt";
    HoldEarlierPair(world);
    world.fs.FailAlways(FsOp::ListFiles, "C:\\src", MakeFailure(FailureKind::OtherFailure));

    // The same failing listing that OpenPair shrugs off turns the save into SaveFailed, even
    // though Source has already changed.
    EXPECT_EQ(world.actions.SavePair("C:\\src", "E:\\dst"), SaveOutcome::SaveFailed);
    EXPECT_EQ(world.state.Source, "C:\\src");
    EXPECT_EQ(world.state.Destination, "E:\\earlier");
    EXPECT_EQ(world.Cursor(), kHome);
}

TEST(SavePair, FileThatCannotBeWrittenChangesNothing) {
    PairWorld world;
    world.ActionFile("C:\\old\r\nE:\\old\r\n");
    HoldEarlierPair(world);
    // A failed write leaves both the old file and every part of the state as they were.
    world.fs.FailAlways(FsOp::WriteLines, "", MakeFailure(FailureKind::OtherFailure, "Disque plein", ""));

    EXPECT_EQ(world.actions.SavePair("C:\\src", "E:\\dst"), SaveOutcome::SaveFailed);
    EXPECT_EQ(world.drives.Read("C:\\Pilkor\\Photos.txt"), "C:\\old\r\nE:\\old\r\n");
    ExpectEarlierPair(world);
}

TEST(SavePair, UnsafeNameWritesNothingAnywhere) {
    for (const char* name :
         {"..\\Photos.txt", "../Photos.txt", "sub\\Photos.txt", "a:b.txt", "a*.txt", "a?.txt", "a\"b.txt", "a<b>.txt",
          "a|b.txt", "a\tb.txt", "a\nb.txt", "   .txt", "Photos.txt.", "CON.txt", "", ".."}) {
        SCOPED_TRACE('"' + std::string(name) + '"');
        PairWorld world;
        // C:\Pilkor\sub exists, so "sub\Photos.txt" must be refused by the name check and not by a
        // missing folder.
        world.drives.Folder("C:\\Pilkor\\sub");
        world.state.FICinfo = name;
        HoldEarlierPair(world);
        const auto before = Everything(world);

        EXPECT_EQ(world.actions.SavePair("C:\\src", "E:\\dst"), SaveOutcome::SaveFailed);
        EXPECT_EQ(Everything(world), before);
        ExpectEarlierPair(world);
    }
}

// An empty designation gives ".txt", which is saved like any other name.
TEST(SavePair, EmptyDesignationIsSavedAsDotTxt) {
    PairWorld world;
    world.state.FICinfo = ".txt";
    EXPECT_EQ(world.actions.SavePair("C:\\src", "E:\\dst"), SaveOutcome::Saved);
    EXPECT_EQ(world.drives.Read("C:\\Pilkor\\.txt"), "C:\\src\r\nE:\\dst\r\n");
}

// After a save, the state is cleared and the file opened again. The resolved values must match,
// and ReadPairLines returns root:\src in the lower case it was typed in.
TEST(SavePair, SavedPairOpensAndReadsBackTheSame) {
    PairWorld world;
    world.state.FICinfo = "Photos.txt";
    ASSERT_EQ(world.actions.SavePair("root:\\src", "E:\\dst"), SaveOutcome::Saved);
    const UpdateState saved = world.state;

    world.state = UpdateState{};
    world.state.FICinfo = "Photos.txt";
    EXPECT_EQ(world.actions.OpenPair(), OpenOutcome::Loaded);
    EXPECT_EQ(world.state.Source, saved.Source);
    EXPECT_EQ(world.state.Destination, saved.Destination);
    EXPECT_EQ(world.state.Delta, saved.Delta);
    EXPECT_EQ(world.actions.ReadPairLines(), std::make_pair("root:\\src"s, "E:\\dst"s));
}

}  // namespace
}  // namespace pilkor::testing
