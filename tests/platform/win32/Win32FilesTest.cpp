// What only the Windows backend has to get right: long paths, device and
// stream names, FindFirstFile's short names, files held open by another
// program, the code page of text files and the "no disk" box.

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/HostFileSystem.h"
#include "platform/win32/Win32Paths.h"
#include "tests/support/TempDrives.h"

namespace pilkor {
namespace {

using testing::TempDrives;
using Names = std::vector<std::string>;
using Lines = std::vector<std::string>;

class Win32Files : public ::testing::Test {
protected:
    // Opens a file as a program that shares it with nobody would.
    HANDLE Hold(std::string_view path) {
        const HANDLE file = ::CreateFileW(win32::LongPath(drives.Host(path)).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                          nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
        return file;
    }

    TempDrives drives;
    FileSystem& fs = drives.fs();
};

// Past MAX_PATH (260) only "\\?\" paths reach a file. Wine lets longer
// paths through without it too: only Windows shows the difference.
TEST_F(Win32Files, PathsLongerThanMaxPathWorkThroughout) {
    std::string source = "C:\\src", destination = "E:\\dst";
    ASSERT_TRUE(fs.CreateFolder(source).ok());
    ASSERT_TRUE(fs.CreateFolder(destination).ok());
    for (int level = 0; level < 8; ++level) {
        const std::string name = "un dossier au nom assez long pour passer la limite " + std::to_string(level);
        source += "\\" + name;
        destination += "\\" + name;
        ASSERT_TRUE(fs.CreateFolder(source).ok()) << source.size();
        ASSERT_TRUE(fs.CreateFolder(destination).ok()) << destination.size();
    }
    ASSERT_GT(drives.Host(destination).size(), 400u);
    const std::string file = source + "\\Photos.txt";
    ASSERT_TRUE(fs.WriteLines(file, {"C:\\Photos", "E:\\"}).ok());
    EXPECT_EQ(*fs.ReadLines(file, 5), (Lines{"C:\\Photos", "E:\\"}));
    EXPECT_EQ(fs.Stat(file)->size, 16u);
    EXPECT_EQ(*fs.Search(file, false), "Photos.txt");
    EXPECT_EQ(fs.ListFolder(source, "*.txt")->files, Names{"Photos.txt"});

    const auto copied = fs.Copy(file, destination + "\\Photos.txt");
    ASSERT_TRUE(copied.ok()) << copied.failure().description;
    EXPECT_EQ(copied->writtenSize, 16u);
    EXPECT_TRUE(fs.Delete(file).ok());
    EXPECT_EQ(*fs.ListFiles(source, "*.*"), Names{});
    EXPECT_EQ(*fs.ListFiles(destination, "*.*"), Names{"Photos.txt"});
}

// Through "\\?\" a device name is a file's name like any other: nothing
// written to "CON" or "aux.txt" goes to a device.
TEST_F(Win32Files, DeviceNamesAreOrdinaryFiles) {
    drives.Folder("C:\\src");
    const Names names = {"aux.txt", "COM1", "CON", "nul.txt"};
    for (const std::string& name : names) {
        ASSERT_TRUE(fs.WriteLines("C:\\src\\" + name, {name}).ok()) << name;
        ASSERT_TRUE(fs.Copy("C:\\src\\" + name, "E:\\" + name).ok()) << name;
        EXPECT_EQ(*fs.ReadLines("E:\\" + name, 2), Lines{name}) << name;
    }
    EXPECT_EQ(*fs.ListFiles("E:\\", "*.*"), names);
}

TEST_F(Win32Files, StreamsOfAFileAreNoNames) {
    drives.File("C:\\a.txt", "data");
    drives.File("E:\\b.txt", "kept");
    for (const char* destination : {"E:\\b.txt:hidden", "E:\\b.txt:hidden:$DATA"}) {
        auto copied = fs.Copy("C:\\a.txt", destination);
        ASSERT_FALSE(copied.ok()) << destination;
        EXPECT_EQ(copied.failure().description, "Nom de fichier incorrect") << destination;
        EXPECT_FALSE(fs.WriteLines(destination, {"x"}).ok()) << destination;
    }
    EXPECT_EQ(*fs.Search("E:\\b.txt:hidden", false), "");
    EXPECT_EQ(drives.Read("E:\\b.txt"), "kept");
    EXPECT_EQ(drives.Tree("E:\\"), Names{"b.txt"});
}

// FindFirstFile matches a pattern against each name's short 8.3 form too:
// "*.txt" finds "x.txte" through "XTXTE~1.TXT". Listings and searches match
// the names themselves.
TEST_F(Win32Files, PatternsMatchNamesNotTheirShortForms) {
    for (const char* file : {"C:\\src\\x.txte", "C:\\src\\notes.txt", "C:\\src\\a.html", "C:\\src\\long name.text"})
        drives.File(file, "data");
    struct Case {
        const char* pattern;
        Names names;
    };
    const Case cases[] = {
        {"*.txt", {"notes.txt"}},
        {"*.htm", {}},
        {"*.tex", {}},
        {"*.*", {"a.html", "long name.text", "notes.txt", "x.txte"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(*fs.ListFiles("C:\\src", c.pattern), c.names) << c.pattern;
        EXPECT_EQ(fs.ListFolder("C:\\src", c.pattern)->files, c.names) << c.pattern;
        EXPECT_EQ(*fs.Search(std::string("C:\\src\\") + c.pattern, false), c.names.empty() ? "" : c.names.front())
            << c.pattern;
    }
}

// A file another program holds open without sharing it: the copy, the text
// files and the delete say so, and nothing is left half done.
TEST_F(Win32Files, AFileHeldByAnotherProgramIsToldAsSuch) {
    constexpr const char* kInUse = "Fichier utilisé par un autre programme";
    drives.File("C:\\held.txt", "source");
    drives.File("C:\\a.txt", "new");
    drives.File("E:\\held.txt", "kept");
    const HANDLE source = Hold("C:\\held.txt");
    const HANDLE destination = Hold("E:\\held.txt");

    auto copiedFrom = fs.Copy("C:\\held.txt", "E:\\copy.txt");
    ASSERT_FALSE(copiedFrom.ok());
    EXPECT_EQ(copiedFrom.failure().description, kInUse);
    auto read = fs.ReadLines("C:\\held.txt", 2);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure().description, kInUse);
    for (bool foundAbsent : {false, true}) {
        auto copiedOnto = fs.Copy("C:\\a.txt", "E:\\held.txt", foundAbsent);
        ASSERT_FALSE(copiedOnto.ok()) << foundAbsent;
        EXPECT_EQ(copiedOnto.failure().description, kInUse) << foundAbsent;
    }
    Status written = fs.WriteLines("E:\\held.txt", {"x"});
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.failure().description, kInUse);
    Status deleted = fs.Delete("E:\\held.txt");
    ASSERT_FALSE(deleted.ok());
    EXPECT_EQ(deleted.failure().description, kInUse);
    EXPECT_FALSE(deleted.failure().hostReason.empty());

    ::CloseHandle(source);
    ::CloseHandle(destination);
    EXPECT_EQ(drives.Read("E:\\held.txt"), "kept");
    EXPECT_EQ(drives.Tree("E:\\"), Names{"held.txt"});
}

// A log that another program writes while letting others read it is copied
// as it stands.
TEST_F(Win32Files, AFileBeingWrittenAndSharedIsCopied) {
    drives.File("C:\\app.log", "first line\r\n");
    const HANDLE log = ::CreateFileW(win32::LongPath(drives.Host("C:\\app.log")).c_str(), GENERIC_WRITE,
                                     FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(log, INVALID_HANDLE_VALUE);
    auto copied = fs.Copy("C:\\app.log", "E:\\app.log");
    ::CloseHandle(log);
    ASSERT_TRUE(copied.ok()) << copied.failure().description;
    EXPECT_EQ(drives.Read("E:\\app.log"), "first line\r\n");
}

// A temporary file an interrupted run left behind is written over, whatever
// attributes it has gained since.
TEST_F(Win32Files, ATemporaryFileLeftBehindIsWrittenOver) {
    drives.File("C:\\a.txt", "fresh");
    for (const char* temporary : {"E:\\.a.txt.pilkor-tmp", "E:\\.b.txt.pilkor-tmp"}) {
        drives.File(temporary, "half a copy");
        drives.ReadOnly(temporary);
        ::SetFileAttributesW(win32::LongPath(drives.Host(temporary)).c_str(),
                             FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM);
    }
    ASSERT_TRUE(fs.Copy("C:\\a.txt", "E:\\a.txt").ok());
    ASSERT_TRUE(fs.WriteLines("E:\\b.txt", {"line"}).ok());
    EXPECT_EQ(drives.Tree("E:\\"), (Names{"a.txt", "b.txt"}));
    EXPECT_EQ(drives.Read("E:\\a.txt"), "fresh");
    EXPECT_EQ(drives.Read("E:\\b.txt"), "line\r\n");
    // What was written is neither hidden nor a system file.
    for (const char* file : {"E:\\a.txt", "E:\\b.txt"}) {
        const DWORD attributes = ::GetFileAttributesW(win32::LongPath(drives.Host(file)).c_str());
        EXPECT_EQ(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY), 0u) << file;
    }
}

// Text files are written in the system's code page when it holds every
// character, so that other Windows programs of the user read them; else in
// UTF-8 with a byte-order mark. Either way they read back the same.
TEST_F(Win32Files, TextFilesAreWrittenInTheCodePageWhenItHoldsThem) {
    if (::GetACP() != 1252) GTEST_SKIP() << "the cases are written for Windows-1252";
    struct Case {
        const char* what;
        std::string line;
        std::string bytes;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        {"ASCII", "C:\\Photos", "C:\\Photos\r\n"},
        {"accents and the euro", "Été à Noël €", "\xC9t\xE9 \xE0 No\xEBl \x80\r\n"},
        {"outside the code page", "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9", bom + "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9\r\n"},
        // Ł would be written as L by Windows' closest fit.
        {"a closest fit only",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         bom + "\xC5\x81\xC3\xB3"
               "d\xC5\xBA\r\n"},
        // The code page's bytes for "Ã©" are the UTF-8 of "é": they would read back as "é".
        {"bytes that read as UTF-8", "\xC3\x83\xC2\xA9", bom + "\xC3\x83\xC2\xA9\r\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(fs.WriteLines("C:\\Pilkor\\t.txt", {c.line}).ok()) << c.what;
        EXPECT_EQ(drives.Read("C:\\Pilkor\\t.txt"), c.bytes) << c.what;
        EXPECT_EQ(*fs.ReadLines("C:\\Pilkor\\t.txt", 2), Lines{c.line}) << c.what;
    }
}

// An empty card reader or a stick pulled out gives a failure, not Windows'
// box asking for a disk.
TEST(Win32FileSystem, KeepsWindowsNoDiskBoxAway) {
    const auto fs = MakeHostFileSystem();
    const UINT mode = ::GetErrorMode();
    EXPECT_TRUE(mode & SEM_FAILCRITICALERRORS);
    EXPECT_TRUE(mode & SEM_NOOPENFILEERRORBOX);
}

TEST(Win32FileSystem, KnowsTheMachinesDrivesOnly) {
    const auto fs = MakeHostFileSystem();
    const DWORD present = ::GetLogicalDrives();
    char absent = 0;
    for (char letter = 'Z'; letter >= 'D' && !absent; --letter) {
        if (!(present & (1u << (letter - 'A')))) absent = letter;
    }
    ASSERT_NE(absent, 0);
    const std::string missing = std::string(1, absent) + ":\\a.txt";
    EXPECT_FALSE(fs->HostPathOf(missing).has_value());
    EXPECT_EQ(fs->Stat(missing).failure().kind, FailureKind::PathNotFound);
    auto searched = fs->Search(missing, false);
    ASSERT_FALSE(searched.ok());
    EXPECT_EQ(searched.failure().description, "Périphérique non disponible");

    const std::string program = fs->ProgramDirectory();
    EXPECT_EQ(fs->HostPathOf(program + "\\x\\..\\Pilkor.chm"), program + "\\Pilkor.chm");
    EXPECT_FALSE(program.starts_with("\\\\?\\"));
    EXPECT_NE(program.back(), '\\');
}

}  // namespace
}  // namespace pilkor
