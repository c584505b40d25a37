#include <string>

#include "actions/PairActions.h"
#include "platform/WinPath.h"

namespace pilkor {

std::string ActionFilePath(std::string_view programDirectory, std::string_view FICinfo) {
    std::string path(programDirectory);
    if (path.empty() || path.back() != '\\') path += '\\';
    path += FICinfo;
    return path;
}

std::string ResolveRoot(std::string_view line, std::string_view programDirectory) {
    if (line.size() >= 4 && winpath::UpperAscii(line.substr(0, 4)) == "ROOT" && !programDirectory.empty())
        return std::string(1, programDirectory[0]) + std::string(line.substr(4));
    return std::string(line);
}

bool IsSafeActionFileName(std::string_view FICinfo) {
    if (FICinfo.empty()) return false;
    for (unsigned char c : FICinfo) {
        if (c < 0x20 || c == 0x7F) return false;
        switch (c) {
            case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
                return false;
            default: break;
        }
    }
    // "." and ".." would name the directory itself or its parent.
    return FICinfo != "." && FICinfo != "..";
}

}  // namespace pilkor
