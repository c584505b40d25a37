#pragma once
// How text files are encoded on Windows.

#include <string>
#include <string_view>

namespace pilkor::win32 {

// Bytes in the system's code page (the "ANSI" code page), as UTF-8.
std::string AnsiToUtf8(std::string_view bytes);
// The bytes of a text file holding `utf8`: in the system's code page when
// every character has its own byte there and the file reads back the same,
// else UTF-8 after a byte-order mark.
std::string TextFileBytes(const std::string& utf8);

}  // namespace pilkor::win32
