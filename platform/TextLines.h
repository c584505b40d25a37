#pragma once
// Line-oriented text: cutting bytes into lines and choosing how to decode
// them. Pure text, no disk; the file-system backends feed it what they read.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace pilkor {

// Cuts a stream of bytes into lines ended by CR LF, LF or a lone CR, keeping
// at most maxLines lines and refusing a line longer than maxLineBytes.
class LineSplitter {
public:
    LineSplitter(std::size_t maxLines, std::size_t maxLineBytes);

    // Takes the next bytes; false once a line has grown past the limit.
    bool Feed(std::string_view bytes);
    // The end of the stream: a last line without a line end counts.
    void Finish();
    // Enough lines are kept; more bytes would be ignored.
    bool Full() const { return lines_.size() >= maxLines_; }
    std::vector<std::string> TakeLines() { return std::move(lines_); }

private:
    void EndLine();

    std::size_t maxLines_;
    std::size_t maxLineBytes_;
    std::vector<std::string> lines_;
    std::string current_;
    bool afterCr_ = false;  // a LF right after a CR belongs to the same line end
    bool tooLong_ = false;
};

// UTF-16 bytes, little- or big-endian, made UTF-8 as they come: a unit cut
// between two feeds waits for its second byte, and a lone surrogate becomes
// U+FFFD. Notepad's "Unicode" files are written this way.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}
    // The byte-order mark that opens a UTF-16 file, if `bytes` starts with one.
    static std::optional<Utf16Decoder> ForByteOrderMark(std::string_view bytes);

    std::string Feed(std::string_view bytes);

private:
    bool bigEndian_;
    std::string pendingByte_;  // the first byte of a unit not yet complete
    char16_t highSurrogate_ = 0;
    std::string out_;
};

bool IsValidUtf8(std::string_view text);
// The UTF-8 sequence that starts at text[i]: its length, 0 when there is
// none, and its code point. A UTF-16 surrogate encoded alone is let
// through: Windows names may hold one (see IsValidUtf8).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i, char32_t& code);
// The UTF-8 form of a code point, a lone surrogate included.
void AppendUtf8(std::string& out, char32_t code);
// Every byte as the Windows-1252 character it stands for, in UTF-8; the five
// bytes that code page leaves undefined become the control characters
// U+0081, U+008D, U+008F, U+0090 and U+009D.
std::string Windows1252ToUtf8(std::string_view text);
// How bytes that are no UTF-8 are read: Windows-1252 on Linux, the system's
// code page on Windows.
using EightBitDecoder = std::string (*)(std::string_view);
// Lines read from a file, made UTF-8: a leading UTF-8 byte-order mark is
// dropped; lines that are all valid UTF-8 stay as they are, otherwise every
// line is read by `eightBit`.
void DecodeLines(std::vector<std::string>& lines, EightBitDecoder eightBit = Windows1252ToUtf8);

// A text file's lines from its bytes, fed block by block as they are read: a
// file opening with a UTF-16 byte-order mark is decoded as it comes, the
// lines are cut as LineSplitter cuts them, and Finish decodes the rest as
// DecodeLines does.
class TextFileReader {
public:
    TextFileReader(std::size_t maxLines, std::size_t maxLineBytes) : splitter_(maxLines, maxLineBytes) {}

    // The next block, of any size; false once a line has grown past the limit.
    bool Feed(std::string_view block);
    // Enough lines are in: reading may stop.
    bool Full() const { return splitter_.Full(); }
    // The end of the file: its lines in UTF-8.
    std::vector<std::string> Finish(EightBitDecoder eightBit = Windows1252ToUtf8);

private:
    bool FeedText(std::string_view bytes);

    LineSplitter splitter_;
    std::optional<Utf16Decoder> utf16_;
    std::string opening_;  // the file's first bytes, until they tell whether a byte-order mark opens it
    bool started_ = false;
};

// Puts the file's next bytes into `buffer` and says how many: fewer than it
// holds when it likes, 0 at the end of the file.
using ReadBlock = std::function<Result<std::size_t>(std::span<char> buffer)>;
// A text file's lines, as every backend reads them: block after block through
// `readBlock`, stopping once maxLines lines are in, so that a huge file or one
// without line ends costs at most one block past the last line. A line longer
// than maxLineBytes is a failure ("Ligne trop longue"), and so is a failing read.
Result<std::vector<std::string>> ReadTextLines(const ReadBlock& readBlock, std::size_t maxLines,
                                               std::size_t maxLineBytes, EightBitDecoder eightBit = Windows1252ToUtf8);

}  // namespace pilkor
