/*
 * Turns a text file's bytes into UTF-8 lines. ReadTextLines pulls blocks through a callback into a
 * TextFileReader, which holds back the first bytes until it can tell whether a UTF-16 byte-order
 * mark opens the file. If one does, each block passes through a Utf16Decoder before reaching the
 * LineSplitter; otherwise the bytes go straight in. The splitter keeps its line state between
 * feeds and stops taking bytes once it is full or a line is too long. At the end, DecodeLines
 * strips a UTF-8 byte-order mark and, if any line fails IsValidUtf8, reads every line again with
 * the eight-bit decoder.
 */
#include "platform/TextLines.h"

#include <cstdint>

namespace pilkor {

LineSplitter::LineSplitter(std::size_t maxLines, std::size_t maxLineBytes)
    : maxLines_(maxLines), maxLineBytes_(maxLineBytes) {}

void LineSplitter::EndLine() {
    lines_.push_back(std::move(current_));
    current_.clear();
}

bool LineSplitter::Feed(std::string_view bytes) {
    while (!bytes.empty() && !Full() && !tooLong_) {
        // A CR ended the previous line, possibly in the previous feed, and a LF right after it
        // belongs to the same line end, so CR LF split across two feeds still gives one line.
        if (afterCr_ && bytes.front() == '\n') bytes.remove_prefix(1);
        afterCr_ = false;
        const std::size_t end = bytes.find_first_of("\r\n");
        const std::string_view text = bytes.substr(0, end);
        // The limit also counts the bytes of the line carried over from earlier feeds: with
        // maxLineBytes 10, six bytes held and five more found, the sum 11 sets tooLong_, and every
        // later Feed returns false at once.
        if (current_.size() + text.size() > maxLineBytes_) {
            tooLong_ = true;
            break;
        }
        current_.append(text);
        // No line end is left in this feed, so the text waits in current_ for the next feed or for
        // Finish.
        if (end == std::string_view::npos) break;
        afterCr_ = bytes[end] == '\r';
        EndLine();
        bytes.remove_prefix(end + 1);
    }
    return !tooLong_;
}

void LineSplitter::Finish() {
    if (!current_.empty() && !Full() && !tooLong_) EndLine();
}

std::size_t Utf8SequenceAt(std::string_view text, std::size_t i, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length;
    char32_t min;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
    } else
        return 0;
    if (i + length > text.size()) return 0;
    // The lead byte keeps 7 - length payload bits. C3 A9 gives 0xC3 & 0x1F = 0x03, then (0x03 <<
    // 6) | 0x29 = 0xE9, which is at least 0x80, so 2 is returned.
    code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms and code points past Unicode are no UTF-8.
    return code < min || code > 0x10FFFF ? 0 : length;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t code;
        const std::size_t length = Utf8SequenceAt(text, i, code);
        // UTF-16 surrogates are no UTF-8 either.
        if (length == 0 || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Each branch writes the lead byte with its length marker, then six bits per continuation
    // byte, most significant first: 0xE9 becomes 0xC3 0xA9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Windows1252ToUtf8(std::string_view text) {
    // 0x80 to 0x9F; the rest of the code page is Latin-1, the same code points.
    static constexpr std::uint16_t kHighControls[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only bytes 0x80 to 0x9F go through the table, at index byte - 0x80 (0x85 reads entry 5);
        // every other byte is its own code point.
        AppendUtf8(out, byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte);
    }
    return out;
}

std::optional<Utf16Decoder> Utf16Decoder::ForByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) return Utf16Decoder(false);
    if (bytes.starts_with("\xFE\xFF")) return Utf16Decoder(true);
    return std::nullopt;
}

std::string Utf16Decoder::Feed(std::string_view bytes) {
    out_.clear();
    // A byte left from the previous feed goes first, so a unit cut between feeds is read whole. An
    // odd last byte waits in pendingByte_: 1 pending byte plus 4 new bytes decode 4 and keep 1.
    std::string units = pendingByte_ + std::string(bytes);
    const std::size_t whole = units.size() & ~std::size_t{1};
    pendingByte_ = units.substr(whole);
    for (std::size_t i = 0; i < whole; i += 2) {
        const auto first = static_cast<unsigned char>(units[i]);
        const auto second = static_cast<unsigned char>(units[i + 1]);
        const char16_t unit =
            bigEndian_ ? static_cast<char16_t>(first << 8 | second) : static_cast<char16_t>(second << 8 | first);
        const bool isHigh = unit >= 0xD800 && unit <= 0xDBFF;
        const bool isLow = unit >= 0xDC00 && unit <= 0xDFFF;
        // A high surrogate held from the previous unit, possibly from the previous feed, joins a
        // low one into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (highSurrogate_ && isLow) {
            AppendUtf8(out_, 0x10000 + ((char32_t{highSurrogate_} - 0xD800) << 10) + (unit - 0xDC00));
            highSurrogate_ = 0;
            continue;
        }
        // A held high surrogate with no low one after it becomes U+FFFD. A new high surrogate is
        // held for the next unit, and a lone low one becomes U+FFFD too.
        if (highSurrogate_) AppendUtf8(out_, 0xFFFD);
        highSurrogate_ = isHigh ? unit : 0;
        if (!isHigh) AppendUtf8(out_, isLow ? 0xFFFD : unit);
    }
    return std::move(out_);
}

void DecodeLines(std::vector<std::string>& lines, EightBitDecoder eightBit) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (!lines.empty() && lines.front().starts_with(kByteOrderMark)) lines.front().erase(0, kByteOrderMark.size());
    for (const std::string& line : lines) {
        if (IsValidUtf8(line)) continue;
        // One invalid line switches every line, valid ones included, so the whole file is read in
        // one encoding.
        for (std::string& each : lines) each = eightBit(each);
        return;
    }
}

bool TextFileReader::Feed(std::string_view block) {
    if (started_) return FeedText(block);
    // A byte-order mark may arrive cut between two blocks.
    opening_.append(block);
    if (opening_.size() < 2) return true;
    started_ = true;
    utf16_ = Utf16Decoder::ForByteOrderMark(opening_);
    const std::string opening = std::move(opening_);
    return FeedText(std::string_view(opening).substr(utf16_ ? 2 : 0));
}

bool TextFileReader::FeedText(std::string_view bytes) {
    if (!utf16_) return splitter_.Feed(bytes);
    return splitter_.Feed(utf16_->Feed(bytes));
}

std::vector<std::string> TextFileReader::Finish(EightBitDecoder eightBit) {
    // A file shorter than two bytes never started, so its bytes are still held in opening_.
    if (!started_) splitter_.Feed(opening_);  // a file of one byte
    splitter_.Finish();
    std::vector<std::string> lines = splitter_.TakeLines();
    DecodeLines(lines, eightBit);  // decoded UTF-16 is valid UTF-8 and stays as it is
    return lines;
}

Result<std::vector<std::string>> ReadTextLines(const ReadBlock& readBlock, std::size_t maxLines,
                                               std::size_t maxLineBytes, EightBitDecoder eightBit) {
    TextFileReader reader(maxLines, maxLineBytes);
    std::string block(64 * 1024, '\0');
    while (!reader.Full()) {
        const Result<std::size_t> got = readBlock(block);
        if (!got) return got.failure();
        if (*got == 0) break;
        if (!reader.Feed(std::string_view(block).substr(0, *got)))
            return MakeFailure(FailureKind::OtherFailure, "Ligne trop longue",
                               "a line is longer than " + std::to_string(maxLineBytes) + " bytes");
    }
    return reader.Finish(eightBit);
}

}  // namespace pilkor
