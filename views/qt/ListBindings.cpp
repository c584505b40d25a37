/*
 * Builds the Qt bindings for the list controls. Each factory creates the widget under the given
 * parent and wraps it in a Binding that keeps a reference to the control's data. A user action
 * goes from the widget's signal to a lambda, which writes the control's field and then raises
 * Click or Change on the EventSink, so the window's handler reads the new value. The other way,
 * SyncValue copies the control's items and selection onto the widget, rebuilding items only when a
 * Shown tracker reports a difference, and setting the selection only when the widget's current row
 * or index differs.
 */
#include "views/qt/ListBindings.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include "views/common/ShownControl.h"
#include "views/qt/Widgets.h"
#include "window/FolderRows.h"

namespace pilkor::qt {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A list of texts. The copied list only grows during a run, so new entries
// are appended; anything else rebuilds the list.
class TextListBinding : public Binding {
public:
    TextListBinding(TextList& list, QListWidget* widget, EventSink& events)
        : Binding(list, widget), list_(list), widget_(widget) {
        widget->setUniformItemSizes(true);
        // The lambda keeps `events` by reference, so the sink must outlive the widget. The row is
        // stored in listIndex before Click is raised, so the window's click handler already sees
        // the clicked row.
        QObject::connect(widget, &QListWidget::itemClicked, widget, [this, &events](QListWidgetItem* item) {
            list_.listIndex = widget_->row(item);
            events.Click(list_.name);
        });
    }

protected:
    QPalette::ColorRole ForeRole() const override { return QPalette::Text; }
    QPalette::ColorRole BackRole() const override { return QPalette::Base; }
    void SyncValue() override {
        const auto& items = list_.items;
        // The step says whether to empty the widget and from which index to append: with step.from
        // 3 and five items, only items 3 and 4 are added. With clear set and from 0, the whole
        // list is rebuilt.
        const views::ShownRows::Step step = shownRows_.Update(items);
        if (step.clear) widget_->clear();
        if (items.size() > step.from) {
            QStringList more;
            // The size check above keeps this count positive, so the cast never sees a
            // wrapped-around value.
            more.reserve(static_cast<qsizetype>(items.size() - step.from));
            for (std::size_t i = step.from; i < items.size(); ++i) more << Q(items[i]);
            widget_->addItems(more);
        }
        // Comparing with the widget's own row avoids a redundant set. The blocker keeps the
        // programmatic change from emitting the list's selection signals.
        if (widget_->currentRow() != list_.listIndex) {
            const QSignalBlocker quiet(widget_);
            widget_->setCurrentRow(list_.listIndex);
        }
    }

private:
    TextList& list_;
    QListWidget* widget_;
    views::ShownRows shownRows_;
};

class FileListBinding : public Binding {
public:
    FileListBinding(FileListing& listing, FileListWidget* widget, EventSink& events)
        : Binding(listing, widget), listing_(listing), widget_(widget) {
        // rowChosen comes from a click or a keyboard move, never from the setCurrentRow in
        // SyncValue. The row is stored before Click so the handler reads it.
        QObject::connect(widget, &FileListWidget::rowChosen, widget, [this, &events](int row) {
            listing_.listIndex = row;
            events.Click(listing_.name);
        });
    }

protected:
    QPalette::ColorRole ForeRole() const override { return QPalette::Text; }
    QPalette::ColorRole BackRole() const override { return QPalette::Base; }
    void SyncValue() override {
        // The blocker covers both the rebuild and the selection, so clearing and refilling emit
        // none of the list's signals.
        const QSignalBlocker quiet(widget_);
        // The names are rebuilt only when they differ from the copy last shown; otherwise only the
        // selection is brought in line.
        if (shownNames_.Changed(listing_.names)) {
            widget_->clear();
            for (const auto& name : listing_.names) widget_->addItem(Q(name));
        }
        if (widget_->currentRow() != listing_.listIndex) widget_->setCurrentRow(listing_.listIndex);
    }

private:
    FileListing& listing_;
    FileListWidget* widget_;
    views::Shown<std::vector<std::string>> shownNames_;
};

// The folder list: the view writes the chosen row's path, then raises
// Change; the window refuses a folder it cannot read.
class FolderListBinding : public Binding {
public:
    FolderListBinding(FolderListing& listing, FolderListWidget* widget, EventSink& events)
        : Binding(listing, widget), listing_(listing), widget_(widget) {
        QObject::connect(widget, &FolderListWidget::folderChosen, widget, [this, &events](const std::string& path) {
            listing_.path = path;
            events.Change(listing_.name);
            // Also when the window refused the folder: the rows show where it stays.
            shownPath_.Forget();
            SyncValue();
        });
    }

protected:
    QPalette::ColorRole ForeRole() const override { return QPalette::Text; }
    QPalette::ColorRole BackRole() const override { return QPalette::Base; }
    void SyncValue() override {
        // The path check runs on its own line so it runs on every call. Inside the `||` it would
        // be skipped whenever the subfolders changed, leaving the remembered path stale, and the
        // next call would rebuild the rows again for no reason.
        const bool moved = shownPath_.Changed(listing_.path);
        if (shownSubfolders_.Changed(listing_.subfolders) || moved) widget_->SetRows(FolderRows(listing_));
    }

private:
    FolderListing& listing_;
    FolderListWidget* widget_;
    views::Shown<std::string> shownPath_;
    views::Shown<std::vector<std::string>> shownSubfolders_;
};

class DriveListBinding : public Binding {
public:
    DriveListBinding(DriveListing& listing, QComboBox* combo, EventSink& events)
        : Binding(listing, combo), listing_(listing), combo_(combo) {
        // activated fires only for a user's choice. The index is checked against shownDrives_,
        // which lists the drive letters in the box's order, so an index outside it is ignored.
        QObject::connect(combo, &QComboBox::activated, combo, [this, &events](int index) {
            if (index < 0 || index >= static_cast<int>(shownDrives_.size())) return;
            listing_.drive = shownDrives_[index];
            events.Change(listing_.name);
        });
    }

protected:
    QPalette::ColorRole ForeRole() const override { return QPalette::Text; }
    QPalette::ColorRole BackRole() const override { return QPalette::Base; }
    void SyncValue() override {
        const QSignalBlocker quiet(combo_);
        std::vector<std::string> entries;
        entries.reserve(listing_.drives.size());
        // The labels are built on every sync and compared as a whole, so a drive whose label
        // changes also rebuilds the box, not only an added or removed drive.
        for (const auto& drive : listing_.drives) entries.push_back(DriveListing::Entry(drive));
        if (shownEntries_.Changed(entries)) {
            combo_->clear();
            shownDrives_.clear();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                combo_->addItem(Q(entries[i]));
                // shownDrives_ is kept parallel to the box: item i stands for letter
                // shownDrives_[i].
                shownDrives_.push_back(listing_.drives[i].letter);
            }
        }
        // Stays -1 when the control's drive is not in the list, which leaves the box with no
        // current item. With a repeated letter, the last match wins.
        int index = -1;
        for (std::size_t i = 0; i < shownDrives_.size(); ++i)
            if (shownDrives_[i] == listing_.drive) index = static_cast<int>(i);
        // Compared with the box itself: the window may send a refused drive back.
        if (combo_->currentIndex() != index) combo_->setCurrentIndex(index);
    }

private:
    DriveListing& listing_;
    QComboBox* combo_;
    views::Shown<std::vector<std::string>> shownEntries_;
    std::vector<char> shownDrives_;
};

}  // namespace

// The widget is created as a child of `parent`, so Qt's parent-child ownership deletes it with
// that parent.
std::unique_ptr<Binding> MakeTextListBinding(TextList& list, QWidget* parent, EventSink& events) {
    return std::make_unique<TextListBinding>(list, new QListWidget(parent), events);
}

std::unique_ptr<Binding> MakeFileListBinding(FileListing& listing, QWidget* parent, EventSink& events) {
    return std::make_unique<FileListBinding>(listing, new FileListWidget(parent), events);
}

std::unique_ptr<Binding> MakeFolderListBinding(FolderListing& listing, QWidget* parent, EventSink& events) {
    return std::make_unique<FolderListBinding>(listing, new FolderListWidget(parent), events);
}

std::unique_ptr<Binding> MakeDriveListBinding(DriveListing& listing, QWidget* parent, EventSink& events) {
    return std::make_unique<DriveListBinding>(listing, new QComboBox(parent), events);
}

}  // namespace pilkor::qt
