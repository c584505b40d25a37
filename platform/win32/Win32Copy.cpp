// The copy of the Windows backend: the source's bytes into a hidden
// temporary file beside the destination, flushed through its handle and
// renamed over it once complete. No copy is left pending: a commit finds
// nothing to do.
#include "platform/win32/Win32Errors.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Handle.h"
#include "platform/win32/Win32Replace.h"

namespace pilkor {

namespace {

// Under Wine, larger blocks made a copy into an empty folder twice as slow
// (bench/win32/CopyCost.cpp); the cache manager of Windows works in such
// blocks too.
constexpr DWORD kChunk = 1 << 16;

}  // namespace

Result<CopyOutcome> Win32FileSystem::Copy(std::string_view source, std::string_view destination,
                                          bool destinationFoundAbsent, const std::function<bool()>& keepGoing,
                                          std::optional<FileTime> modified) {
    auto from = Locate(source);
    if (!from) return from.failure();
    auto to = Locate(destination);
    if (!to) return to.failure();

    // A file another program writes and lets others read (a log) is copied as
    // it is then; one it shares with nobody, or whose range read it locked,
    // is refused as in use.
    const win32::Handle in(::CreateFileW(from->host.c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!in.ok()) return win32::SourceFailure(::GetLastError(), from->host);
    // Attributes and time only: GetFileInformationByHandle would also ask
    // for the volume's serial number, which costs Wine a query of the volume.
    FILE_BASIC_INFO status;
    if (!::GetFileInformationByHandleEx(in.get(), FileBasicInfo, &status, sizeof status))
        return win32::HostFailure(::GetLastError(), from->host);
    if (status.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) return win32::NotAFile();

    win32::FileWas was = win32::FileWas::Absent;
    if (!destinationFoundAbsent) {
        auto there = win32::CheckReplaceable(to->host);
        if (!there) return there.failure();
        was = *there;
    }
    auto created = win32::TemporaryFile::Create(to->host);
    if (!created) return created.failure();
    win32::TemporaryFile out = std::move(created).value();

    if (copyBuffer_.empty()) copyBuffer_.resize(kChunk);
    std::uint64_t written = 0;
    std::uint64_t nextAsk = kCopyPiece;
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(in.get(), copyBuffer_.data(), kChunk, &got, nullptr))
            return win32::SourceFailure(::GetLastError(), from->host);
        if (got == 0) break;
        // Between two pieces, with more to come, the caller may stop the
        // copy; the temporary file goes with `out`.
        if (keepGoing && written >= nextAsk) {
            nextAsk = written + kCopyPiece;
            if (!keepGoing()) return MakeFailure(FailureKind::Interrupted);
        }
        DWORD put = 0;
        if (!::WriteFile(out.handle(), copyBuffer_.data(), got, &put, nullptr) || put != got)
            return win32::DestinationFailure(::GetLastError(), to->host);
        written += put;
    }
    // The source as the copy leaves it: a file that grew while it was read
    // was read to its new end.
    LARGE_INTEGER length;
    const std::uint64_t sourceSize =
        ::GetFileSizeEx(in.get(), &length) ? static_cast<std::uint64_t>(length.QuadPart) : written;
    CopyOutcome outcome;
    outcome.writtenSize = written;
    outcome.sourceSize = sourceSize;
    // A short copy (the source rewritten while it was read) never takes the
    // name: the temporary file goes with `out`, whatever stood there stays.
    if (written != sourceSize) {
        outcome.created = was == win32::FileWas::Absent;
        return outcome;
    }

    // Data and time reach the device before the name does, and the file
    // stays hidden until it has its name: a stick pulled out at any moment
    // shows under each name the older file or the whole new one. The
    // read-only state comes once in place, since a read-only file could not
    // be removed on a failure.
    FILETIME lastWrite{status.LastWriteTime.LowPart, static_cast<DWORD>(status.LastWriteTime.HighPart)};
    if (modified) lastWrite = ToFileTime(*modified);
    // A copy without its time would be taken for up to date or copied again.
    if (Status timed = out.SetTime(lastWrite); !timed) return timed.failure();
    if (Status durable = out.WriteThrough(); !durable) return durable.failure();
    auto placed = out.PutInPlace(was);
    if (!placed) return placed.failure();
    const bool readOnly = status.FileAttributes & FILE_ATTRIBUTE_READONLY;
    out.SetPlacedAttributes(FILE_ATTRIBUTE_ARCHIVE | (readOnly ? FILE_ATTRIBUTE_READONLY : 0));
    NoteWrittenIn(to->host);
    outcome.created = *placed == win32::FileWas::Absent;
    return outcome;
}

}  // namespace pilkor
