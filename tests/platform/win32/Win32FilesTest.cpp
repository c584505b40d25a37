// What only the Windows backend has to get right: long paths, device and
// stream names, FindFirstFile's short names, files held open by another
// program, which Windows errors refuse one file, the temporary file of a
// program ended mid-copy, the rules and the flush of a volume, the code page
// of text files, absent drives and the "no disk" box.

#include <windows.h>

#include <cstddef>
#include <new>

#include <gtest/gtest.h>

#include "platform/HostFileSystem.h"
#include "platform/WindowsNames.h"
#include "platform/win32/Win32Errors.h"
#include "platform/win32/Win32Paths.h"
#include "platform/win32/Win32Replace.h"
#include "platform/win32/Win32Volume.h"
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

// A file another program holds open without sharing it: the copy refuses
// that one file, whichever side is held; the text files and the delete
// say so; nothing is left half done.
TEST_F(Win32Files, AFileHeldByAnotherProgramIsToldAsSuch) {
    drives.File("C:\\held.txt", "source");
    drives.File("C:\\a.txt", "new");
    drives.File("E:\\held.txt", "kept");
    const HANDLE source = Hold("C:\\held.txt");
    const HANDLE destination = Hold("E:\\held.txt");

    auto copiedFrom = fs.Copy("C:\\held.txt", "E:\\copy.txt");
    ASSERT_FALSE(copiedFrom.ok());
    EXPECT_EQ(copiedFrom.failure().kind, FailureKind::FileRefused);
    EXPECT_EQ(copiedFrom.failure().description, kFileInUse);
    auto read = fs.ReadLines("C:\\held.txt", 2);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure().description, kFileInUse);
    for (bool foundAbsent : {false, true}) {
        auto copiedOnto = fs.Copy("C:\\a.txt", "E:\\held.txt", foundAbsent);
        ASSERT_FALSE(copiedOnto.ok()) << foundAbsent;
        EXPECT_EQ(copiedOnto.failure().kind, FailureKind::FileRefused) << foundAbsent;
        EXPECT_EQ(copiedOnto.failure().description, kFileInUse) << foundAbsent;
    }
    Status written = fs.WriteLines("E:\\held.txt", {"x"});
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.failure().description, kFileInUse);
    Status deleted = fs.Delete("E:\\held.txt");
    ASSERT_FALSE(deleted.ok());
    EXPECT_EQ(deleted.failure().description, kFileInUse);
    EXPECT_FALSE(deleted.failure().hostReason.empty());

    ::CloseHandle(source);
    ::CloseHandle(destination);
    EXPECT_EQ(drives.Read("E:\\held.txt"), "kept");
    EXPECT_EQ(drives.Tree("E:\\"), Names{"held.txt"});
}

// Which Windows errors refuse one file, the run going on with the next, and
// which end the run. Wine enforces neither rights, locked ranges nor a FAT
// disk's size limit, so the errors are given here as Windows gives them.
TEST_F(Win32Files, ErrorsOfOneFileAreRefusalsOthersEndTheRun) {
    drives.File("C:\\a.txt", "data");
    drives.Folder("C:\\folder");
    const std::wstring file = win32::LongPath(drives.Host("C:\\a.txt"));
    const std::wstring folder = win32::LongPath(drives.Host("C:\\folder"));
    struct Case {
        const char* what;
        Failure failure;
        FailureKind kind;
        std::string description;
    };
    const Case cases[] = {
        {"a source shared with nobody", win32::SourceFailure(ERROR_SHARING_VIOLATION, file), FailureKind::FileRefused,
         kFileInUse},
        {"a locked range of the source", win32::SourceFailure(ERROR_LOCK_VIOLATION, file), FailureKind::FileRefused,
         kFileInUse},
        {"a source the user may not read", win32::SourceFailure(ERROR_ACCESS_DENIED, file), FailureKind::FileRefused,
         kSourceUnreadable},
        {"a folder given as the source", win32::SourceFailure(ERROR_ACCESS_DENIED, folder), FailureKind::OtherFailure,
         win32::NotAFile().description},
        {"a source on a failing disk", win32::SourceFailure(ERROR_CRC, file), FailureKind::OtherFailure,
         "Erreur d'entrée/sortie sur le périphérique"},
        {"a destination held", win32::DestinationFailure(ERROR_SHARING_VIOLATION, file), FailureKind::FileRefused,
         kFileInUse},
        {"a file too large for the disk", win32::DestinationFailure(ERROR_FILE_TOO_LARGE, file),
         FailureKind::FileRefused, kFileTooLarge},
        {"a name the disk refuses", win32::DestinationFailure(ERROR_INVALID_NAME, file), FailureKind::FileRefused,
         kBadFileName},
        {"a path the disk refuses", win32::DestinationFailure(ERROR_BAD_PATHNAME, file), FailureKind::FileRefused,
         kBadFileName},
        {"a full disk", win32::DestinationFailure(ERROR_DISK_FULL, file), FailureKind::OtherFailure, kDiskFull},
        {"a stick pulled out", win32::DestinationFailure(ERROR_DEVICE_NOT_CONNECTED, file), FailureKind::OtherFailure,
         kDeviceUnavailable},
        {"a destination the user may not write", win32::DestinationFailure(ERROR_ACCESS_DENIED, file),
         FailureKind::OtherFailure, kPermissionDenied},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.failure.kind, c.kind) << c.what;
        EXPECT_EQ(c.failure.description, c.description) << c.what;
    }
}

// A name Windows refuses on the destination refuses that one file, and
// leaves nothing there.
TEST_F(Win32Files, ANameTheDiskRefusesRefusesThatFile) {
    drives.File("C:\\a.txt", "data");
    for (const char* destination : {"E:\\a?b.txt", "E:\\a<b>.txt", "E:\\a|b.txt", "E:\\a\"b.txt"}) {
        auto copied = fs.Copy("C:\\a.txt", destination);
        ASSERT_FALSE(copied.ok()) << destination;
        EXPECT_EQ(copied.failure().kind, FailureKind::FileRefused) << destination;
        EXPECT_EQ(copied.failure().description, kBadFileName) << destination;
    }
    EXPECT_EQ(drives.Tree("E:\\"), Names{});
}

// Ending the program (ExitProcess, when the window is closed during a copy)
// closes its handles and runs no destructor: a temporary file goes with its
// handle, unless it was put in place.
TEST_F(Win32Files, ATemporaryFileGoesWithItsHandleUnlessPutInPlace) {
    const std::wstring destination = win32::LongPath(drives.Host("E:\\a.txt"));
    for (bool putInPlace : {false, true}) {
        auto created = win32::TemporaryFile::Create(destination);
        ASSERT_TRUE(created.ok()) << created.failure().description;
        // Never destroyed, as at the end of a process.
        alignas(win32::TemporaryFile) std::byte storage[sizeof(win32::TemporaryFile)];
        auto* file = new (storage) win32::TemporaryFile(std::move(created).value());
        DWORD put = 0;
        ASSERT_TRUE(::WriteFile(file->handle(), "data", 4, &put, nullptr));
        if (putInPlace) {
            ASSERT_TRUE(file->PutInPlace(win32::FileWas::Absent).ok());
        }
        ::CloseHandle(file->handle());
        EXPECT_EQ(drives.Tree("E:\\"), putInPlace ? Names{"a.txt"} : Names{}) << putInPlace;
    }
    EXPECT_EQ(drives.Read("E:\\a.txt"), "data");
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
// attributes it has gained since: a copy's, and a text file's, which bears
// the number of the process that wrote it.
TEST_F(Win32Files, ATemporaryFileLeftBehindIsWrittenOver) {
    drives.File("C:\\a.txt", "fresh");
    const std::string textTemporary = "E:\\.b.txt." + std::to_string(::GetCurrentProcessId()) + ".pilkor-tmp";
    for (const std::string& temporary : {std::string("E:\\.a.txt.pilkor-tmp"), textTemporary}) {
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

// The disk's rules come from its file system's name; Wine names its own,
// so the names are given here as Windows gives them.
TEST(Win32Volume, FatDisksHoldFilesUnderFourGibibytes) {
    struct Case {
        const char* fileSystem;
        std::uint64_t largestFile;
    };
    const Case cases[] = {
        {"FAT32", kFat32LargestFile}, {"FAT", kFat32LargestFile}, {"FAT16", kFat32LargestFile},
        {"fat32", kFat32LargestFile}, {"exFAT", UINT64_MAX},      {"NTFS", UINT64_MAX},
        {"ReFS", UINT64_MAX},         {"", UINT64_MAX},
    };
    for (const Case& c : cases) {
        const VolumeRules rules = win32::RulesOfFileSystem(c.fileSystem);
        EXPECT_EQ(rules.largestFile, c.largestFile) << c.fileSystem;
        EXPECT_TRUE(rules.ignoresCase) << c.fileSystem;
        EXPECT_TRUE(rules.windowsNames) << c.fileSystem;
    }
}

// The rules of the disk under a destination that the run has yet to make,
// and under a file, are read from the nearest folder that exists.
TEST_F(Win32Files, VolumeRulesAreReadUnderAFolderYetToBeMade) {
    drives.File("E:\\Sauvegarde\\a.txt", "data");
    for (const char* path : {"E:\\", "E:\\Sauvegarde", "E:\\Sauvegarde\\a.txt", "E:\\Sauvegarde\\Photos\\2024"}) {
        auto rules = fs.VolumeRulesAt(path);
        ASSERT_TRUE(rules.ok()) << path << ": " << rules.failure().description;
        EXPECT_TRUE(rules->ignoresCase) << path;
        EXPECT_TRUE(rules->windowsNames) << path;
    }
    EXPECT_EQ(fs.VolumeRulesAt("Q:\\Sauvegarde").failure().kind, FailureKind::PathNotFound);
}

// The end-of-run flush reaches each folder written in and the drive's root;
// a folder removed meanwhile is passed over; a drive whose root is gone (a
// stick pulled out) fails it.
TEST_F(Win32Files, TheFlushReachesEveryFolderWrittenInOrFailsWithTheDevice) {
    for (const char* file : {"C:\\src\\a.txt", "C:\\src\\b.txt", "C:\\src\\c.txt"}) drives.File(file, "data");
    drives.Folder("E:\\Photos");
    drives.Folder("E:\\Gone");
    ASSERT_TRUE(fs.Copy("C:\\src\\a.txt", "E:\\a.txt").ok());
    ASSERT_TRUE(fs.Copy("C:\\src\\b.txt", "E:\\Photos\\b.txt").ok());
    ASSERT_TRUE(fs.Copy("C:\\src\\c.txt", "E:\\Gone\\c.txt").ok());
    ASSERT_TRUE(fs.CreateFolder("E:\\Photos\\2024").ok());
    drives.Remove("E:\\Gone");
    int waits = 0;
    const Status flushed = fs.Flush("E:\\", [&] { ++waits; });
    ASSERT_TRUE(flushed.ok()) << flushed.failure().description;
    EXPECT_GT(waits, 0);

    ASSERT_TRUE(fs.Copy("C:\\src\\a.txt", "E:\\Photos\\a.txt").ok());
    drives.Remove("E:\\");
    const Status pulledOut = fs.Flush("E:\\", [] {});
    ASSERT_FALSE(pulledOut.ok());
    EXPECT_EQ(pulledOut.failure().description, kDeviceUnavailable);
}

// Where this user may not flush a folder the run wrote in, the files it
// wrote there are flushed one by one: a refusal is never taken for done. A
// file gone since has nothing left to flush.
TEST_F(Win32Files, AFolderWhoseFlushIsRefusedHasItsFilesFlushed) {
    drives.File("C:\\src\\a.txt", "data");
    drives.Folder("E:\\Photos");
    ASSERT_TRUE(fs.Copy("C:\\src\\a.txt", "E:\\Photos\\a.txt").ok());
    ASSERT_TRUE(fs.Copy("C:\\src\\a.txt", "E:\\Photos\\b.txt").ok());
    const auto host = [&](const char* path) { return win32::LongPath(drives.Host(path)); };
    const std::vector<std::wstring> written = {host("E:\\Photos\\a.txt"), host("E:\\Photos\\b.txt"),
                                               host("E:\\Photos\\gone.txt")};
    const std::wstring folder = host("E:\\Photos");
    const auto answers = [](DWORD error) { return [error](const std::wstring&) { return error; }; };

    EXPECT_EQ(win32::FlushWrittenIn(folder, written, answers(ERROR_ACCESS_DENIED)), 0u);
    EXPECT_EQ(win32::FlushWrittenIn(folder, written, answers(ERROR_GEN_FAILURE)), DWORD{ERROR_GEN_FAILURE});
    const HANDLE held = Hold("E:\\Photos\\b.txt");
    EXPECT_EQ(win32::FlushWrittenIn(folder, written, answers(0)), 0u);
    EXPECT_EQ(win32::FlushWrittenIn(folder, written, answers(ERROR_ACCESS_DENIED)), DWORD{ERROR_SHARING_VIOLATION});
    ::CloseHandle(held);
    EXPECT_EQ(win32::FlushFolder(folder), 0u);
}

// A destination another program holds, sharing it with nobody, is found
// before a byte of its copy is written, and left as it was.
TEST_F(Win32Files, AHeldDestinationIsFoundBeforeItsCopyIsWritten) {
    drives.File("C:\\big.bin", std::string(3 * kCopyPiece, 'b'));
    drives.File("E:\\big.bin", "kept");
    const HANDLE held = Hold("E:\\big.bin");
    int pieces = 0;
    auto copied = fs.Copy("C:\\big.bin", "E:\\big.bin", false, [&] { return ++pieces > 0; });
    ::CloseHandle(held);
    ASSERT_FALSE(copied.ok());
    EXPECT_EQ(copied.failure().kind, FailureKind::FileRefused);
    EXPECT_EQ(copied.failure().description, kFileInUse);
    EXPECT_EQ(pieces, 0);
    EXPECT_EQ(drives.Read("E:\\big.bin"), "kept");
    EXPECT_EQ(drives.Tree("E:\\"), Names{"big.bin"});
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
    // A run declines a destination whose drive is absent by the status of its root.
    for (const std::string& path : {missing, std::string(1, absent) + ":\\"})
        EXPECT_EQ(fs->Stat(path).failure().kind, FailureKind::PathNotFound) << path;
    EXPECT_FALSE(fs->VolumeRulesAt(missing).ok());
    auto searched = fs->Search(missing, false);
    ASSERT_FALSE(searched.ok());
    EXPECT_EQ(searched.failure().description, "Périphérique non disponible");

    const std::string programRoot = fs->ProgramDirectory().substr(0, 3);
    auto root = fs->Stat(programRoot);
    ASSERT_TRUE(root.ok()) << programRoot << ": " << root.failure().description;
    EXPECT_TRUE(root->isFolder);
    EXPECT_TRUE(fs->VolumeRulesAt(programRoot).ok()) << programRoot;

    const std::string program = fs->ProgramDirectory();
    EXPECT_EQ(fs->HostPathOf(program + "\\x\\..\\Pilkor.chm"), program + "\\Pilkor.chm");
    EXPECT_FALSE(program.starts_with("\\\\?\\"));
    EXPECT_NE(program.back(), '\\');
}

}  // namespace
}  // namespace pilkor
