#pragma once
// The bindings of the list controls: the copied list, the file lists, the
// folder list and the drive list. Their items are rebuilt only when the
// control's items changed; the copied list, which grows during a run, only
// gets the new ones.

#include <memory>

#include "views/win32/Bindings.h"

namespace pilkor::win32 {

std::unique_ptr<Binding> MakeTextListBinding(TextList& list, const BindingPlace& place, ViewContext& view);
std::unique_ptr<Binding> MakeFileListBinding(FileListing& listing, const BindingPlace& place, ViewContext& view);
std::unique_ptr<Binding> MakeFolderListBinding(FolderListing& listing, const BindingPlace& place, ViewContext& view);
std::unique_ptr<Binding> MakeDriveListBinding(DriveListing& listing, const BindingPlace& place, ViewContext& view);

}  // namespace pilkor::win32
