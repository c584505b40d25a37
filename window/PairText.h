#pragma once
#include <string>
#include <string_view>

namespace pilkor {

// A folder as read from an action file, fit to be shown: the control
// characters of a binary or garbled file (bytes below 32, DEL, and the C1
// controls U+0080 to U+009F) each show as U+FFFD, never as raw bytes.
inline std::string ShownFolder(std::string_view folder) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string shown;
    shown.reserve(folder.size());
    for (std::size_t i = 0; i < folder.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folder[i]);
        if (byte < 0x20 || byte == 0x7F) {
            shown += kReplacement;
        } else if (byte == 0xC2 && i + 1 < folder.size() && static_cast<unsigned char>(folder[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(folder[i + 1]) <= 0x9F) {
            shown += kReplacement;
            ++i;
        } else {
            shown += folder[i];
        }
    }
    return shown;
}

// The one-line form of a pair shown in the status label.
inline std::string PairText(std::string_view source, std::string_view destination) {
    return ShownFolder(source) + "  .... VERS....   " + ShownFolder(destination);
}

}  // namespace pilkor
