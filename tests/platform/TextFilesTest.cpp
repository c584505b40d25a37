/*
 * Exercises the text-file layer: FileSystem::WriteLines and ReadLines over temporary drives, and
 * beneath them ReadTextLines, Utf16Decoder, LineSplitter and IsValidUtf8. Reading picks one
 * encoding for the whole file, from a leading byte-order mark, or else UTF-8 when every byte is
 * valid and Windows-1252 when any is not. The decoded text then goes to a splitter that takes CR,
 * LF and CR LF alike. ReadLines stops after the lines asked, and fails on a line longer than
 * kMaxTextLine. Each fixture test gets fresh drives, so no file reaches another test.
 */
#include <algorithm>
#include <span>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/TextLines.h"
#include "tests/support/TempDrives.h"

namespace pilkor {
namespace {

using testing::TempDrives;
using Lines = std::vector<std::string>;

class TextFiles : public ::testing::Test {
protected:
    // Declared before fs, which is initialised from it: member initialisation follows declaration
    // order.
    TempDrives drives;
    FileSystem& fs = drives.fs();
};

TEST_F(TextFiles, WritesUtf8WithCrLfAndReadsItBack) {
    // The earlier content is longer than what is written, so the exact byte check below also
    // proves the file is cut to its new length.
    drives.File("C:\\Pilkor\\Photos.txt", "a much longer earlier content that must not survive");
    // The empty last line must come back as its own CR LF, and the accented path checks that UTF-8
    // text goes out unchanged.
    const Lines lines = {"C:\\Photos", "ROOT:\\Été à Noël", ""};
    ASSERT_TRUE(fs.WriteLines("C:\\Pilkor\\Photos.txt", lines).ok());
#ifndef _WIN32  // Windows writes its own code page where it can (tests/platform/win32)
    EXPECT_EQ(drives.Read("C:\\Pilkor\\Photos.txt"), "C:\\Photos\r\nROOT:\\Été à Noël\r\n\r\n");
#endif
    EXPECT_EQ(*fs.ReadLines("C:\\Pilkor\\Photos.txt", 10), lines);
    // Only Photos.txt remains, so the write leaves no other file beside it.
    EXPECT_EQ(drives.Tree("C:\\Pilkor"), Lines{"Photos.txt"});
}

TEST_F(TextFiles, AcceptsEveryLineEnd) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // In "a\n\r" the LF ends "a" and the lone CR ends an empty second line. A final line end adds
    // no empty line after it, so "one\r\n" gives one line.
    const Case cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\rb\n\nc", {"a", "", "b", "", "c"}},  // a lone CR ends a line, like a LF
        {"a\n\r", {"a", ""}},                      // LF CR is two line ends
        {"one\r\n", {"one"}},
        {"", {}},
        {"\xEF\xBB\xBF"
         "first\r\nsecond",
         {"first", "second"}},  // the byte-order mark goes
    };
    for (const Case& c : cases) {
        drives.File("C:\\t.txt", c.bytes);
        // 100 is far above any case's line count, so the count limit never cuts these results.
        auto lines = fs.ReadLines("C:\\t.txt", 100);
        ASSERT_TRUE(lines.ok());
        EXPECT_EQ(*lines, c.lines) << ::testing::PrintToString(c.bytes);
    }
}

TEST_F(TextFiles, ReadsFilesMadeOnWindowsAsWindows1252) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // One bad sequence anywhere sends the whole file to Windows-1252. The pure-ASCII first line of
    // the second case reads the same either way.
    const Case cases[] = {
        {"\xC9tienne\r\nD:\\Fran\xE7ois", {"Étienne", "D:\\François"}},
        {"plain ASCII\r\n\x80 \x9C \x9F \xFF", {"plain ASCII", "€ œ Ÿ ÿ"}},      // one bad line decides for all
        {"\x81\x8D\x8F\x90\x9D", {"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}},  // undefined bytes stay as controls
        {"\xC0\xAF", {"À¯"}},                                                    // an overlong form is no UTF-8
        {"caf\xC3\xA9 \xF0\x9F\x93\x81", {"café 📁"}},                            // UTF-8 stays as it is
    };
    for (const Case& c : cases) {
        drives.File("C:\\t.txt", c.bytes);
        EXPECT_EQ(*fs.ReadLines("C:\\t.txt", 10), c.lines) << ::testing::PrintToString(c.bytes);
    }
}

// Notepad's "Unicode" files: UTF-16 after a byte-order mark, either order.
TEST_F(TextFiles, ReadsUtf16FilesWithAByteOrderMark) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"little-endian",
         "\xFF\xFE"
         "C\0:\0\\\0\xC9\0t\0\xE9\0\r\0\n\0E\0:\0\\\0"s,
         {"C:\\Été", "E:\\"}},
        {"big-endian",
         "\xFE\xFF"
         "\0C\0:\0\\\0\xC9\0t\0\xE9\0\r\0\n\0E\0:\0\\"s,
         {"C:\\Été", "E:\\"}},
        {"a pair of surrogates",
         "\xFF\xFE"
         "=\xD8\xC1\xDC"s,
         {"\xF0\x9F\x93\x81"}},
        {"a lone surrogate, a last odd byte",
         "\xFF\xFE"
         "=\xD8"
         "a\0b"s,
         {"\xEF\xBF\xBD"
          "a"}},
    };
    // An unpaired high surrogate becomes U+FFFD and decoding goes on with the next unit. The
    // trailing odd byte cannot form a unit and is dropped.
    for (const Case& c : cases) {
        drives.File("C:\\t.txt", c.bytes);
        auto lines = fs.ReadLines("C:\\t.txt", 10);
        ASSERT_TRUE(lines.ok()) << c.what;
        EXPECT_EQ(*lines, c.lines) << c.what;
    }
}

// Feed keeps partial input across calls. "A" waits for its second byte from the next block, and
// the pair's last byte arrives in a third call, so the four-byte character comes out only then.
TEST(Utf16Decoder, KeepsAUnitCutBetweenTwoReads) {
    auto decoder = Utf16Decoder::ForByteOrderMark("\xFF\xFE");
    ASSERT_TRUE(decoder.has_value());
    std::string out = decoder->Feed("A");
    out += decoder->Feed(std::string("\0=\xD8\xC1", 4));
    out += decoder->Feed("\xDC");
    EXPECT_EQ(out, "A\xF0\x9F\x93\x81");
}

// A host hands a file over in blocks of whatever size it likes: read a byte
// at a time, a file reads as it does whole.
TEST(ReadTextLines, ReadsTheSameLinesWhateverTheBlocks) {
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"\xFF\xFE"
         "a\0\r\0\n\0\xE9\0"s,
         {"a", "é"}},
        {"\xEF\xBB\xBF"
         "un\r\ndeux"s,
         {"un", "deux"}},
        {"\xE9t\xE9\r\n"s, {"été"}},
        {"x"s, {"x"}},
    };
    for (const Case& c : cases) {
        // Pieces of 1, 2 and 3 bytes cut byte-order marks, UTF-16 units, CR LF pairs and
        // multi-byte characters at every offset. 4096 hands over each file whole.
        for (std::size_t piece : {1, 2, 3, 4096}) {
            std::string_view rest = c.bytes;
            // The callback copies at most what the offered buffer holds and returns the count.
            // Once rest is empty it returns 0, the only end-of-data signal it gives.
            auto lines = ReadTextLines(
                [&](std::span<char> buffer) -> Result<std::size_t> {
                    const std::size_t n = std::min({piece, buffer.size(), rest.size()});
                    rest.copy(buffer.data(), n);
                    rest.remove_prefix(n);
                    return n;
                },
                10, 100);
            ASSERT_TRUE(lines.ok());
            EXPECT_EQ(*lines, c.lines) << ::testing::PrintToString(c.bytes) << " in blocks of " << piece;
        }
    }
    // A reader's failure is passed back to the caller with its description intact.
    auto failed = ReadTextLines(
        [](std::span<char>) -> Result<std::size_t> {
            return MakeFailure(FailureKind::OtherFailure, "Erreur de lecture", {});
        },
        10, 100);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.failure().description, "Erreur de lecture");
}

TEST_F(TextFiles, ReadsNoFurtherThanTheLinesAsked) {
    // One byte over kMaxTextLine, so only a request reaching the third line meets it.
    const std::string longLine(kMaxTextLine + 1, 'x');
    drives.File("C:\\t.txt", "one\r\ntwo\r\n" + longLine + "\r\n");
    EXPECT_EQ(*fs.ReadLines("C:\\t.txt", 2), (Lines{"one", "two"}));
    // Asking for zero lines yields an empty list, not an error.
    EXPECT_EQ(*fs.ReadLines("C:\\t.txt", 0), Lines{});

    auto tooLong = fs.ReadLines("C:\\t.txt", 3);
    ASSERT_FALSE(tooLong.ok());
    EXPECT_EQ(tooLong.failure().description, "Ligne trop longue");
    // A line of exactly kMaxTextLine bytes with no line end is still accepted, so the limit is
    // inclusive.
    drives.File("C:\\t.txt", std::string(kMaxTextLine, 'y'));
    EXPECT_EQ(fs.ReadLines("C:\\t.txt", 1)->front().size(), kMaxTextLine);
}

TEST_F(TextFiles, RefusesToOverwriteAReadOnlyFile) {
    drives.File("C:\\Pilkor\\locked.txt", "kept\r\n");
    drives.ReadOnly("C:\\Pilkor\\locked.txt");
    Status written = fs.WriteLines("C:\\Pilkor\\locked.txt", {"new"});
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.failure().description, "Permission refusée");
    EXPECT_EQ(drives.Read("C:\\Pilkor\\locked.txt"), "kept\r\n");
    EXPECT_EQ(fs.WriteLines("C:\\missing\\a.txt", {"x"}).failure().Number(), 76);
}

// A CR at the end of one block is held until the next, so "\nb" completes one CR LF instead of
// adding an empty line. Finish then releases the unterminated "c".
TEST(LineSplitter, JoinsACrLfSplitBetweenTwoReads) {
    LineSplitter splitter(10, 100);
    EXPECT_TRUE(splitter.Feed("a\r"));
    EXPECT_TRUE(splitter.Feed("\nb\r"));
    EXPECT_TRUE(splitter.Feed("c"));
    splitter.Finish();
    EXPECT_EQ(splitter.TakeLines(), (Lines{"a", "b", "c"}));
}

// The valid samples run from one to four bytes per character. Every invalid one must be refused,
// including overlong forms, which are well-shaped but not UTF-8.
TEST(Utf8, TellsValidTextFromInvalid) {
    for (const char* valid : {"", "abc", "\xC3\xA9", "\xE2\x82\xAC", "\xF4\x8F\xBF\xBF"}) {
        EXPECT_TRUE(IsValidUtf8(valid)) << ::testing::PrintToString(valid);
    }
    for (const char* invalid : {"\xE9", "\xC3", "\xE2\x82", "\xC1\xBF", "\xE0\x80\xAF", "\xED\xA0\x80",
                                "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xC3\xC3"}) {
        EXPECT_FALSE(IsValidUtf8(invalid)) << ::testing::PrintToString(invalid);
    }
}

}  // namespace
}  // namespace pilkor
