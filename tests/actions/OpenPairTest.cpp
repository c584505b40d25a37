/*
 * Runs OpenPair and ReadPairLines on action files of many shapes, each in a fresh PairWorld. Each
 * case checks the outcome, the Source, Destination and Delta left in UpdateState, and where the
 * walk cursor stands. OpenPair resolves ROOT and moves the cursor, while ReadPairLines only
 * returns the two stored lines. Further tests make a search or a listing fail through the faulty
 * file system, or give a name that leads out of the program directory.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/actions/PairWorld.h"

namespace pilkor::testing {
namespace {

using namespace std::string_literals;

const std::string kHome = "C:\\Pilkor";
const std::string kEte = "C:\\\xC3\x89t\xC3\xA9";  // C:\Été in UTF-8

// Each file is opened from the state the picker leaves: everything empty,
// the cursor on the program directory.
TEST(OpenPair, OutcomeAndStateForEachKindOfFile) {
    // In the expected values, Delta is the byte length of Source less that of Destination once
    // loaded. For example, 6 for C:\src less 11 for E:\dst\deep gives -5, and the 8 UTF-8 bytes of
    // C:\Été less 6 give 2. A case that does not load leaves Delta at 0, as the picker left it.
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // none: no such file
        OpenOutcome outcome;
        std::optional<std::string> source;  // none: not checked
        std::string destination;
        std::int16_t delta;
        std::string cursor;
    };
    // A Corrupt outcome can still keep what was read. One usable line sets Source and moves the
    // cursor, and an empty first line still sets Destination. A first line that is too long leaves
    // everything empty.
    const Case cases[] = {
        {"missing file", std::nullopt, OpenOutcome::Corrupt, "", "", 0, kHome},
        {"empty file", "", OpenOutcome::Corrupt, "", "", 0, kHome},
        {"one line", "C:\\src\r\n", OpenOutcome::Corrupt, "C:\\src", "", 0, "C:\\src"},
        {"two lines", "C:\\src\r\nE:\\dst\\deep\r\n", OpenOutcome::Loaded, "C:\\src", "E:\\dst\\deep", -5, "C:\\src"},
        {"LF line ends", "C:\\src\nE:\\dst\\deep\n", OpenOutcome::Loaded, "C:\\src", "E:\\dst\\deep", -5, "C:\\src"},
        {"CR line ends", "C:\\src\rE:\\dst\\deep\r", OpenOutcome::Loaded, "C:\\src", "E:\\dst\\deep", -5, "C:\\src"},
        {"no final line end", "C:\\src\r\nE:\\dst\\deep", OpenOutcome::Loaded, "C:\\src", "E:\\dst\\deep", -5,
         "C:\\src"},
        {"third line ignored", "C:\\src\r\nE:\\dst\r\nC:\\\r\n", OpenOutcome::Loaded, "C:\\src", "E:\\dst", 0,
         "C:\\src"},
        {"written on Windows in Windows-1252", "C:\\\xC9t\xE9\r\nE:\\dst\r\n", OpenOutcome::Loaded, kEte, "E:\\dst", 2,
         kEte},
        {"ROOT form", "root:\\src\r\nROOT:\\\r\n", OpenOutcome::Loaded, "C:\\src", "C:\\", 3, "C:\\src"},
        {"source missing", "C:\\nowhere\r\nE:\\dst\r\n", OpenOutcome::SourceMissing, "C:\\nowhere", "", 0, kHome},
        {"source on a drive that cannot be searched", "Q:\\src\r\nE:\\dst\r\n", OpenOutcome::SourceMissing, "Q:\\src",
         "", 0, kHome},
        // It passes the presence test but the cursor cannot go there.
        {"first line names a file", "C:\\src\\a.txt\r\nE:\\dst\r\n", OpenOutcome::Loaded, "C:\\src\\a.txt", "E:\\dst",
         6, kHome},
        // The search for "\*.*" finds the root's file; nothing to move to.
        {"empty first line", "\r\nE:\\dst\r\n", OpenOutcome::Corrupt, "", "E:\\dst", 0, kHome},
        {"empty second line", "C:\\src\r\n\r\n", OpenOutcome::Corrupt, "C:\\src", "", 0, "C:\\src"},
        {"binary", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0"s, OpenOutcome::SourceMissing, std::nullopt, "", 0, kHome},
        {"NUL inside an existing folder's path", "C:\\src\0junk\r\nE:\\dst\r\n"s, OpenOutcome::SourceMissing,
         "C:\\src\0junk"s, "", 0, kHome},
        {"UTF-16 with a byte-order mark, one line",
         "\xFF\xFE"
         "C\0:\0\\\0s\0r\0c\0\r\0\n\0"s,
         OpenOutcome::Corrupt, "C:\\src", "", 0, "C:\\src"},
        {"first line of 1 MB", std::string(1 << 20, 'x') + "\r\nE:\\dst\r\n", OpenOutcome::Corrupt, "", "", 0, kHome},
        {"second line too long", "C:\\src\r\n" + std::string(kMaxTextLine + 1, 'x') + "\r\n", OpenOutcome::Corrupt,
         "C:\\src", "", 0, "C:\\src"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PairWorld world;
        // The C:\Été folder must exist for the Windows-1252 case to load, its bytes being read as
        // that UTF-8 path.
        world.drives.Folder(kEte);
        // FICinfo is set even when no file is written, so the missing-file case looks for
        // Photos.txt.
        world.state.FICinfo = "Photos.txt";
        if (c.bytes) world.ActionFile(*c.bytes);

        EXPECT_EQ(world.actions.OpenPair(), c.outcome);
        // Only the binary case leaves Source unchecked.
        if (c.source) {
            EXPECT_EQ(world.state.Source, *c.source);
        }
        EXPECT_EQ(world.state.Destination, c.destination);
        EXPECT_EQ(world.state.Delta, c.delta);
        EXPECT_EQ(world.Cursor(), c.cursor);
    }
}

TEST(OpenPair, RootTakesTheDriveOfTheProgramDirectory) {
    struct Case {
        const char* programDirectory;
        const char* actionFile;
    };
    for (auto c : {Case{"F:\\", "F:\\Photos.txt"}, Case{"F:\\Tools", "F:\\Tools\\Photos.txt"}}) {
        SCOPED_TRACE(c.programDirectory);
        PairWorld world(c.programDirectory);
        world.drives.Folder("F:\\Photos");
        world.drives.File(c.actionFile, "ROOT:\\Photos\r\nROOT:\\\r\n");
        world.state.FICinfo = "Photos.txt";

        EXPECT_EQ(world.actions.OpenPair(), OpenOutcome::Loaded);
        EXPECT_EQ(world.state.Source, "F:\\Photos");
        EXPECT_EQ(world.state.Destination, "F:\\");
        EXPECT_EQ(world.state.Delta, 6);
        EXPECT_EQ(world.Cursor(), "F:\\Photos");
    }
}

TEST(OpenPair, EitherSearchFailingMakesTheSourceMissing) {
    // One search checks the folder itself and the other its "\*.*" contents. Either failing is
    // enough to refuse the source and leave the cursor at home.
    for (const char* failing : {"C:\\src", "C:\\src\\*.*"}) {
        SCOPED_TRACE(failing);
        PairWorld world;
        world.ActionFile("C:\\src\r\nE:\\dst\r\n");
        world.fs.FailAlways(FsOp::Search, failing, MakeFailure(FailureKind::OtherFailure));

        EXPECT_EQ(world.actions.OpenPair(), OpenOutcome::SourceMissing);
        EXPECT_EQ(world.Cursor(), kHome);
    }
}

TEST(OpenPair, CursorThatCannotListTheFilesStaysWholeWhereItWas) {
    PairWorld world;
    world.ActionFile("C:\\src\r\nE:\\dst\r\n");
    // The move of the cursor is all or nothing: the outcome is still Loaded, but when the file
    // listing fails, the folder listing must keep its old subfolders.
    const auto subfoldersBefore = world.Dir1.subfolders;
    world.fs.FailAlways(FsOp::ListFiles, "C:\\src", MakeFailure(FailureKind::OtherFailure));

    EXPECT_EQ(world.actions.OpenPair(), OpenOutcome::Loaded);
    EXPECT_EQ(world.Cursor(), kHome);
    EXPECT_EQ(world.Dir1.subfolders, subfoldersBefore);
}

TEST(OpenPair, NameOutsideTheProgramDirectoryIsNotRead) {
    // Both separators are tried. The file at C:\Photos.txt that ".." would reach holds a valid
    // pair, and so does the one inside the program directory. An empty result therefore shows that
    // neither was read in place of the refused name.
    for (const char* name : {"..\\Photos.txt", "../Photos.txt"}) {
        SCOPED_TRACE(name);
        PairWorld world;
        world.drives.File("C:\\Photos.txt", "C:\\src\r\nE:\\dst\r\n");
        world.drives.File("C:\\Pilkor\\Photos.txt", "C:\\src\r\nE:\\dst\r\n");
        world.state.FICinfo = name;

        EXPECT_EQ(world.actions.OpenPair(), OpenOutcome::Corrupt);
        EXPECT_EQ(world.state.Source, "");
        EXPECT_EQ(world.state.Destination, "");
        EXPECT_EQ(world.actions.ReadPairLines(), std::make_pair(""s, ""s));
    }
}

TEST(ReadPairLines, GivesTheLinesAsStored) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;
        std::string line1, line2;
    };
    // ROOT stays as written, and Windows-1252 is still read as UTF-8. The same length limits as in
    // OpenPair apply: a first line of 1 MB drops both lines, and an overlong second line drops
    // only the second.
    const Case cases[] = {
        {"missing file", std::nullopt, "", ""},
        {"empty file", "", "", ""},
        {"one line", "ROOT:\\src\r\n", "ROOT:\\src", ""},
        {"two lines, ROOT kept", "ROOT:\\src\r\nroot:\\dst\r\n", "ROOT:\\src", "root:\\dst"},
        {"CR line ends, third line ignored", "C:\\a\rE:\\b\rC:\\c\r", "C:\\a", "E:\\b"},
        {"Windows-1252", "C:\\\xC9t\xE9\r\nE:\\dst\r\n", kEte, "E:\\dst"},
        {"first line of 1 MB", std::string(1 << 20, 'x') + "\r\nE:\\dst\r\n", "", ""},
        {"second line too long", "C:\\src\r\n" + std::string(kMaxTextLine + 1, 'x'), "C:\\src", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PairWorld world;
        world.state.FICinfo = "Photos.txt";
        if (c.bytes) world.ActionFile(*c.bytes);
        EXPECT_EQ(world.actions.ReadPairLines(), std::make_pair(c.line1, c.line2));
    }
}

}  // namespace
}  // namespace pilkor::testing
