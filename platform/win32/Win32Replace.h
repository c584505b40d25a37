#pragma once
// Writing a whole file without ever leaving it half written (Windows
// backend): the file is written under a hidden temporary name beside its
// destination and renamed over it only when complete.

#include <windows.h>

#include <string>

#include "platform/Result.h"

namespace pilkor::win32 {

// Which temporary name a write takes: the one every writer of that
// destination shares, or one of this process's own
// (".name.<process id>.pilkor-tmp"), which a writer in another process never
// meets.
enum class TemporaryName { Shared, OfThisProcess };

// Whether a file stood at the destination before it was written.
enum class FileWas { Absent, Present };

// Whether a file may be written at `destination`: a folder or a read-only
// file there is refused, as Windows refuses to overwrite them, and a file
// another program holds with no leave to remove it, as in use. Tells what
// stands there.
Result<FileWas> CheckReplaceable(const std::wstring& destination);

// The hidden temporary file of one destination, open for writing. A
// temporary file that an interrupted run left under that name is written
// over. Until put in place it is marked to be removed when its handle
// closes, which the end of the process does too: a program ended in the
// middle of a copy (ExitProcess runs no destructor) leaves nothing behind.
class TemporaryFile {
public:
    static Result<TemporaryFile> Create(const std::wstring& destination, TemporaryName naming = TemporaryName::Shared);
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    ~TemporaryFile();

    HANDLE handle() const { return handle_; }
    // The last-write time, set through the open file; it stays hidden.
    Status SetTime(const FILETIME& lastWrite);
    // What was written, and its time, on the device: a failure is the
    // device's own.
    Status WriteThrough();
    // The complete file takes the destination's name, replacing what stands
    // there (`was`, as the caller knows it): a file that appeared meanwhile is
    // checked as CheckReplaceable does. Tells what stood there.
    Result<FileWas> PutInPlace(FileWas was);
    // After PutInPlace: attributes of the file in place, in place of the
    // hidden one, through the open file or else by its name.
    void SetPlacedAttributes(DWORD attributes);

private:
    TemporaryFile(HANDLE handle, std::wstring destination, std::wstring temporary)
        : handle_(handle), destination_(std::move(destination)), temporary_(std::move(temporary)) {}
    bool MarkForRemoval(bool remove);
    bool Rename(bool replace);
    Result<FileWas> TakeName(FileWas was);

    HANDLE handle_;
    std::wstring destination_;
    std::wstring temporary_;
    bool marked_ = false;
    bool placed_ = false;
};

// The temporary file of a destination: ".name.pilkor-tmp" beside it.
std::wstring TemporaryPathFor(const std::wstring& destination, TemporaryName naming = TemporaryName::Shared);
// The hidden file that keeps the hold on the update of a file
// (".name.pilkor-hold"), held open with no sharing.
std::wstring HoldPathFor(const std::wstring& path);

}  // namespace pilkor::win32
