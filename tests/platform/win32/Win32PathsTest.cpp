// Paths at the Windows boundary: "\\?\" paths are taken literally by
// Windows, so the backend reads dots and separators itself, and names travel
// between UTF-8 and UTF-16 without change.

#include <string>

#include <gtest/gtest.h>

#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Paths.h"

namespace pilkor {
namespace {

using win32::DriveRoot;
using win32::Locate;

TEST(Win32Paths, AreReadAsWindowsReadsThemBeforeBecomingLongPaths) {
    struct Case {
        std::string path;
        const char* hostPath;
        bool isRoot;
    };
    const Case cases[] = {
        {"C:\\Photos", "C:\\Photos", false},
        {"c:\\a\\.\\b\\..\\c\\\\", "C:\\a\\c", false},  // dots, a run of separators, a trailing one
        {"C:/a//b/", "C:\\a\\b", false},                // slashes too
        {"C:\\..\\..\\x", "C:\\x", false},              // never above the root
        {"C:\\a\\..", "C:\\", true},
        {"C:", "C:\\", true},     // the root of a drive that is not the current one
        {"\\x", "D:\\x", false},  // no drive: the program's
        {"x\\y", "D:\\Pilkor\\x\\y", false},
        {"D:x", "D:\\Pilkor\\x", false},          // no root: the current folder of that drive
        {"C:x", "C:\\x", false},                  // or the root of another one
        {"C:\\src\\CON", "C:\\src\\CON", false},  // a device name is a name like any other
    };
    for (const Case& c : cases) {
        auto location = Locate(c.path, "D:\\Pilkor", {});
        ASSERT_TRUE(location.ok()) << c.path;
        EXPECT_EQ(location->hostPath, c.hostPath) << c.path;
        EXPECT_EQ(location->host, L"\\\\?\\" + win32::Wide(c.hostPath)) << c.path;
        EXPECT_EQ(location->isDriveRoot, c.isRoot) << c.path;
    }
}

TEST(Win32Paths, DriveRootsTakeTheirLettersOnly) {
    const std::vector<DriveRoot> roots = {{'C', "X:\\tmp\\c", "c"}, {'E', "X:\\tmp\\e", "e"}};
    EXPECT_EQ(Locate("e:\\a\\..\\..\\b", "C:\\Pilkor", roots)->hostPath, "X:\\tmp\\e\\b");
    EXPECT_EQ(Locate("E:\\", "C:\\Pilkor", roots)->hostPath, "X:\\tmp\\e");
    EXPECT_EQ(Locate("a.txt", "C:\\Pilkor", roots)->hostPath, "X:\\tmp\\c\\Pilkor\\a.txt");
    auto elsewhere = Locate("X:\\tmp\\c", "C:\\Pilkor", roots);
    ASSERT_FALSE(elsewhere.ok());
    EXPECT_EQ(elsewhere.failure().kind, FailureKind::PathNotFound);
}

// A ":" after the drive would name a stream hidden inside a file, a NUL would
// cut the path short: neither is a name.
TEST(Win32Paths, RefuseStreamsAndNuls) {
    for (const std::string& path :
         {std::string("C:\\a.txt:hidden"), std::string("C:\\a:b\\c"), std::string("C:\\a\0b", 6)}) {
        auto location = Locate(path, "C:\\Pilkor", {});
        ASSERT_FALSE(location.ok()) << path;
        EXPECT_EQ(location.failure().description, "Nom de fichier incorrect") << path;
    }
}

// Windows names are UTF-16 and may hold half of a surrogate pair: each name
// maps to UTF-8 and back to itself.
TEST(Win32Paths, NamesRoundTripBetweenUtf8AndUtf16) {
    struct Case {
        std::string utf8;
        std::wstring wide;
    };
    const Case cases[] = {
        {"Photos", L"Photos"},
        {"\xC3\x89t\xC3\xA9", L"\u00C9t\u00E9"},
        {"\xF0\x9F\x93\x81", L"\xD83D\xDCC1"},  // a pair
        {"a\xED\xA0\x80"
         "b",
         std::wstring(L"a") + wchar_t(0xD800) + L"b"},       // a lone high half
        {"\xED\xB0\x80", std::wstring(1, wchar_t(0xDC00))},  // a lone low half
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win32::Wide(c.utf8), c.wide) << c.utf8;
        EXPECT_EQ(win32::Narrow(c.wide), c.utf8) << c.utf8;
    }
    EXPECT_EQ(win32::Wide("a\xE9z\xC3"), std::wstring(L"a") + wchar_t(0xFFFD) + L"z" + wchar_t(0xFFFD));
}

TEST(Win32Paths, FileTimesCountWholeSecondsSince1970) {
    struct Case {
        std::uint64_t ticks;
        FileTime seconds;
    };
    const Case cases[] = {
        {116444736000000000, 0},
        {116444736009999999, 0},           // 0.9999999 s
        {116444735995000000, -1},          // half a second before 1970
        {132223104000000000, 1577836800},  // 2020-01-01
    };
    for (const Case& c : cases) {
        const FILETIME time{static_cast<DWORD>(c.ticks), static_cast<DWORD>(c.ticks >> 32)};
        EXPECT_EQ(FromFileTime(time), c.seconds) << c.ticks;
        EXPECT_EQ(FromFileTime(ToFileTime(c.seconds)), c.seconds) << c.ticks;
    }
}

}  // namespace
}  // namespace pilkor
