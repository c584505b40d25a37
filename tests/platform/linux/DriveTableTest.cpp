#include <algorithm>

#include <gtest/gtest.h>

#include "platform/linux/DriveTable.h"

namespace pilkor {
namespace {

const std::string kPrivateBackslash = "\xEF\x81\x9C";

DriveTable TwoDrives() { return DriveTable({{'C', "/hostc", "hostc"}, {'e', "/hoste/", "hoste"}}); }

TEST(DriveTable, TranslatesWindowsPathsToHostPaths) {
    struct Case {
        std::string windows;
        const char* host;
    };
    const Case cases[] = {
        {"C:\\Photos\\a.jpg", "/hostc/Photos/a.jpg"},
        {"c:\\Photos", "/hostc/Photos"},  // letter in either case
        {"E:\\x", "/hoste/x"},            // table root given with a trailing slash
        {"C:\\", "/hostc"},
        {"E:", "/hoste"},                            // another drive's current folder is its root
        {"C:", "/hostc/Pilkor"},                     // the current drive's is the current folder
        {"C:\\\\Photos\\\\\\a", "/hostc/Photos/a"},  // runs of separators count as one
        {"C:\\Photos\\\\", "/hostc/Photos"},         // trailing separators are ignored
        {"C:/Photos/a", "/hostc/Photos/a"},
        {"\\x\\y", "/hostc/x/y"},         // no drive: the current drive's root
        {"x\\y\\", "/hostc/Pilkor/x/y"},  // no drive nor root: the current folder
        {"", "/hostc/Pilkor"},
        {"E:x", "/hoste/x"},
        {"C:\\a\\.\\b\\..\\c", "/hostc/a/c"},                // dots read as text, as Windows does
        {"C:\\..\\..\\etc", "/hostc/etc"},                   // and never above the drive's root
        {"C:\\a" + kPrivateBackslash + "b", "/hostc/a\\b"},  // the private-use backslash goes back
    };
    const DriveTable table = TwoDrives();
    for (const Case& c : cases) {
        auto host = table.ToHost(c.windows, "C:\\Pilkor");
        ASSERT_TRUE(host.ok()) << c.windows;
        EXPECT_EQ(*host, c.host) << c.windows;
    }
}

TEST(DriveTable, RefusesUnknownDrivesAndNamesWithNul) {
    const DriveTable table = TwoDrives();
    auto unknown = table.ToHost("Q:\\x", "C:\\Pilkor");
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.failure().kind, FailureKind::PathNotFound);
    EXPECT_EQ(unknown.failure().Number(), 76);
    EXPECT_FALSE(table.ToHost("x", "Q:\\Pilkor").ok());
    EXPECT_FALSE(table.ToHost(std::string("C:\\a\0\\..\\b", 10), "C:\\").ok());
}

TEST(DriveTable, TellsWhetherAPathIsADriveRoot) {
    const DriveTable table = TwoDrives();
    EXPECT_TRUE(table.Locate("e:\\", "C:\\Pilkor")->isDriveRoot);
    EXPECT_TRUE(table.Locate("C:\\Photos\\..", "C:\\Pilkor")->isDriveRoot);
    EXPECT_FALSE(table.Locate("C:", "C:\\Pilkor")->isDriveRoot);
    EXPECT_EQ(table.Locate("\\x", "e:\\Pilkor")->letter, 'E');
}

TEST(DriveTable, WritesHostPathsWithTheLongestContainingRoot) {
    const DriveTable table({{'C', "/", "/"}, {'D', "/media/u/CLE", "CLE"}});
    struct Case {
        std::string host;
        std::string windows;
    };
    const Case cases[] = {
        {"/", "C:\\"},
        {"/home/u/a.txt", "C:\\home\\u\\a.txt"},
        {"/media/u/CLE", "D:\\"},
        {"/media/u/CLE/Pilkor", "D:\\Pilkor"},
        {"/media/u/CLE2/x", "C:\\media\\u\\CLE2\\x"},  // a longer name is not inside the root
        {"/home/a\\b", "C:\\home\\a" + kPrivateBackslash + "b"},
    };
    for (const Case& c : cases) EXPECT_EQ(table.ToWindows(c.host), c.windows) << c.host;
    EXPECT_EQ(TwoDrives().ToWindows("/elsewhere"), std::nullopt);
}

TEST(DriveTable, NamesWithABackslashRoundTrip) {
    const std::string host = "odd\\name\\.txt";
    const std::string windows = DriveTable::HostNameToWindows(host);
    EXPECT_EQ(windows, "odd" + kPrivateBackslash + "name" + kPrivateBackslash + ".txt");
    EXPECT_EQ(DriveTable::WindowsNameToHost(windows), host);
    EXPECT_EQ(DriveTable::HostNameToWindows("Été"), "Été");  // other bytes pass untouched
}

// Host names that already hold the private-use characters keep names of
// their own: none shows as another's, and each maps back to itself.
TEST(DriveTable, NamesHoldingThePrivateUseCharactersStayApart) {
    const std::string P = kPrivateBackslash, E = "\xEF\x81\x9D";
    const std::string hosts[] = {
        "a\\b",
        "a" + P + "b",
        "a" + E + "b",
        "a" + E + P + "b",
        "a" + E + "\\b",
        "a\\" + P,
        P + P,
        E + E,
        "\xEF\x81\\",
        "\xEF\x81",
        E,
        P,
        "\\",
    };
    std::vector<std::string> shown;
    for (const std::string& host : hosts) {
        shown.push_back(DriveTable::HostNameToWindows(host));
        EXPECT_EQ(shown.back().find('\\'), std::string::npos) << host;
        EXPECT_EQ(DriveTable::WindowsNameToHost(shown.back()), host) << host;
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end());
    // A lone U+F05D typed by the user is only itself.
    EXPECT_EQ(DriveTable::WindowsNameToHost("x" + E + "y"), "x" + E + "y");
}

TEST(DriveTable, BuildsFromTheMountTable) {
    const DriveTable table = DriveTable::FromMountPoints(
        {"/", "/proc", "/run/media/x/Y", "/mnt/b", "/home", "/media/u/CLE", "/media/u/CLE/", "/mnt", "/media"});
    struct Expected {
        char letter;
        const char* root;
        const char* label;
    };
    const Expected expected[] = {
        {'C', "/", "/"}, {'D', "/media/u/CLE", "CLE"}, {'E', "/mnt/b", "b"}, {'F', "/run/media/x/Y", "Y"}};
    ASSERT_EQ(table.drives().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(table.drives()[i].letter, expected[i].letter);
        EXPECT_EQ(table.drives()[i].hostRoot, expected[i].root);
        EXPECT_EQ(table.drives()[i].label, expected[i].label);
    }
    EXPECT_EQ(table.Find('d'), &table.drives()[1]);
    EXPECT_EQ(table.Find('G'), nullptr);
}

TEST(DriveTable, StopsAtZ) {
    std::vector<std::string> points;
    for (int i = 0; i < 30; ++i) points.push_back("/mnt/m" + std::to_string(100 + i));
    const DriveTable table = DriveTable::FromMountPoints(points);
    EXPECT_EQ(table.drives().size(), 24u);  // C: to Z:
    EXPECT_EQ(table.drives().back().letter, 'Z');
}

TEST(DriveTable, CompletesPathsWithoutADrive) {
    EXPECT_EQ(DriveTable::CompletePath("x\\y", "D:\\Pilkor"), "D:\\Pilkor\\x\\y");
    EXPECT_EQ(DriveTable::CompletePath("\\x", "D:\\Pilkor"), "D:\\x");
    EXPECT_EQ(DriveTable::CompletePath("E:\\x", "D:\\Pilkor"), "E:\\x");
    EXPECT_EQ(DriveTable::CompletePath("d:x", "D:\\Pilkor"), "D:\\Pilkor\\x");
    EXPECT_EQ(DriveTable::CompletePath("D:", "D:\\Pilkor"), "D:\\Pilkor");
    EXPECT_EQ(DriveTable::CompletePath("E:x", "D:\\Pilkor"), "E:\\x");
}

}  // namespace
}  // namespace pilkor
