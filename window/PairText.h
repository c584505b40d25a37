#pragma once
#include <string>
#include <string_view>

namespace pilkor {

// The one-line form of a pair shown in the status label.
inline std::string PairText(std::string_view source, std::string_view destination) {
    return std::string(source) + "  .... VERS....   " + std::string(destination);
}

}  // namespace pilkor
