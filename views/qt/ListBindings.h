#pragma once
// The bindings of the list controls: the copied list, the file lists, the
// folder list and the drive list. Their items are rebuilt only when the
// control's items changed; the copied list, which grows during a run, only
// gets the new ones.

#include <memory>

#include "controls/Controls.h"
#include "views/qt/Bindings.h"

namespace pilkor::qt {

std::unique_ptr<Binding> MakeTextListBinding(TextList& list, QWidget* parent, EventSink& events);
std::unique_ptr<Binding> MakeFileListBinding(FileListing& listing, QWidget* parent, EventSink& events);
std::unique_ptr<Binding> MakeFolderListBinding(FolderListing& listing, QWidget* parent, EventSink& events);
std::unique_ptr<Binding> MakeDriveListBinding(DriveListing& listing, QWidget* parent, EventSink& events);

}  // namespace pilkor::qt
