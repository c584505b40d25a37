#pragma once
// Win32 errors in the program's failure categories: the one place where they
// are mapped, with the same French descriptions as the other backends.

#include <windows.h>

#include <string>

#include "platform/Failure.h"

namespace pilkor::win32 {

// The failure for the error `error` met on the wide host path `host`. A
// missing entry is FileNotFound when its folder exists and PathNotFound when
// it does not.
Failure HostFailure(DWORD error, const std::wstring& host);
// The failure of an operation on a folder: a folder that is missing, or is
// a file, is a missing path.
Failure FolderFailure(DWORD error, const std::wstring& host);
// The failure of opening a file to read it: a folder is no file to read.
Failure OpenFailure(DWORD error, const std::wstring& host);
// A folder given where a file is read.
Failure NotAFile();
// The failure of opening or reading the source of a copy: a file another
// program holds, wholly or in the range read, or one the user may not read,
// is a refusal of that one file; anything else as HostFailure.
Failure SourceFailure(DWORD error, const std::wstring& host);
// The failure of writing one file under its temporary or its own name: a
// name or a size the disk refuses, or a destination held by another
// program, is a refusal of that one file; a full disk or a failing device
// as HostFailure.
Failure DestinationFailure(DWORD error, const std::wstring& host);
// The system's own words for an error, in the user's language.
std::string SystemMessage(DWORD error);

// Whether the error says that nothing stands at a path (or on the way to it).
bool IsMissing(DWORD error);
// Whether a flush failed only because the file system offers none (some
// network shares): there is nothing to wait for, and no device failed.
bool IsFlushNotOffered(DWORD error);

}  // namespace pilkor::win32
