#pragma once
// A folder kept open while the copies go on in it, so that the calls for its
// files name them from it: the kernel walks a file's whole path once per
// folder, not once per call (POSIX backend). The program never removes nor
// renames a folder during a run; one open is let go of at the end of each
// run, so that its drive can be ejected while the program stays open.

#include <string>
#include <string_view>

namespace pilkor::posix {

// Where a call finds a file: from an open folder and the file's own name,
// or, when the folder could not be opened, from its whole path (the call
// then fails as it would have).
struct FileAt {
    int folder;        // a descriptor, or AT_FDCWD
    const char* name;  // lives as long as the path it was taken from
};

class OpenFolder {
public:
    OpenFolder() = default;
    ~OpenFolder() { Close(); }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // The place of hostPath, its folder opened if it is not the one open.
    FileAt Place(const std::string& hostPath);
    void Close();

private:
    std::string folder_;
    int fd_ = -1;
};

}  // namespace pilkor::posix
