/*
 * Builds one Qt widget for each design control and keeps it in step with the control. MakeBinding
 * picks a widget and a Binding subclass by the control's kind and wires the widget's signals to
 * the EventSink. Before raising the event, a signal handler writes the user's change back into the
 * control. Binding::Sync asks ShownControl which aspects changed and calls only the matching Show
 * hooks. Each subclass overrides the hooks and SyncValue that its widget needs. The lambdas hold
 * the control and the sink by reference, so both must outlive the widget.
 */
#include "views/qt/Bindings.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "views/common/Appearance.h"
#include "views/qt/Appearance.h"
#include "views/qt/ListBindings.h"
#include "views/qt/Pictures.h"
#include "views/qt/Twips.h"
#include "views/qt/Widgets.h"

namespace pilkor::qt {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

void Binding::Sync(bool behindPanel) {
    const Control& c = control_;
    // After this call the copy already holds the control's current state. A second Sync with
    // nothing changed therefore touches only the enabled state and the value.
    const views::ControlChanges changed = shown_.Update(c);
    if (changed.geometry) widget_->setGeometry(Px(c.left), Px(c.top), Px(c.width), Px(c.height));
    if (changed.font) widget_->setFont(ToQFont(c.font));
    // The caption is shown before the layout, so an auto-sized label measures its new text and not
    // the old one.
    if (changed.caption) ShowCaption(Q(c.caption));
    if (changed.relayout) ShowLayout();
    if (changed.colours) ShowColours();
    if (changed.tooltip) widget_->setToolTip(Q(c.tooltip));
    if (changed.pointer) {
        if (c.mousePointer == "icon")
            widget_->setCursor(IconPointer());
        else
            widget_->unsetCursor();
    }
    if (changed.picture) ShowPicture(c.picture);
    // A disabled widget takes neither the focus nor its access key; one
    // wholly behind a panel cannot be seen, so nothing shows it greyed.
    if (changed.enabled || behindPanel != shownBehindPanel_) widget_->setEnabled(c.enabled && !behindPanel);
    shownBehindPanel_ = behindPanel;
    // The value is checked on every Sync, because the kind's own value, such as a list's items, a
    // box's tick or the strip's draw count, is outside ShownControl's comparison.
    SyncValue();
    // Visibility comes last, so a widget that appears already has its new geometry, text and
    // value.
    if (changed.visible) widget_->setVisible(c.visible);
}

void Binding::ShowColours() {
    const Control& c = control_;
    // The palette starts from the application's palette for this widget, so roles without a design
    // colour keep the desktop's look.
    QPalette palette = QApplication::palette(widget_);
    auto set = [&](QPalette::ColorRole role, Colour colour) {
        const QColor qcolour = ToQColor(colour, palette);
        palette.setColor(QPalette::Active, role, qcolour);
        palette.setColor(QPalette::Inactive, role, qcolour);  // disabled keeps its greyed colour
    };
    if (views::HasDesignFore(c)) set(ForeRole(), c.foreColour);
    if (views::HasDesignBack(c)) {
        set(BackRole(), c.backColour);
        // Unlike the fore colour, the back colour is also set for the disabled group, so a
        // disabled control keeps its design background.
        palette.setColor(QPalette::Disabled, BackRole(), ToQColor(c.backColour, palette));
    }
    widget_->setPalette(palette);
}

namespace {

class LabelBinding : public Binding {
public:
    LabelBinding(Control& control, QLabel* label) : Binding(control, label), label_(label) {
        // With plain text, a caption containing "<" is shown literally and is never read as rich
        // text.
        label->setTextFormat(Qt::PlainText);
    }

protected:
    void ShowCaption(const QString& text) override {
        QString shown = text;
        // A caption's CRLF pairs become single newlines, so each pair breaks the line only once.
        shown.replace("\r\n", "\n");
        label_->setText(shown);
    }
    void ShowLayout() override {
        const Control& c = control_;
        label_->setAlignment((c.alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        // A label wraps its caption at its width unless it sizes itself to a
        // single line of text.
        label_->setWordWrap(!c.autoSize || c.wordWrap);
        if (c.autoSize) {
            if (c.wordWrap)
                label_->resize(label_->width(), label_->heightForWidth(label_->width()));
            else
                label_->resize(label_->sizeHint());
        }
        // A transparent label paints no background, so its parent shows through.
        label_->setAutoFillBackground(!c.transparent);
    }

private:
    QLabel* label_;
};

class ButtonBinding : public Binding {
public:
    ButtonBinding(Control& control, DesignButton* button) : Binding(control, button), button_(button) {}

protected:
    void ShowCaption(const QString& text) override { button_->setText(text); }
    // The picture is looked up by its design name through Picture.
    void ShowPicture(const std::string& name) override { button_->SetPicture(Picture(name)); }
    QPalette::ColorRole ForeRole() const override { return QPalette::ButtonText; }
    QPalette::ColorRole BackRole() const override { return QPalette::Button; }

    DesignButton* button_;
};

// A check box, plain or graphical: the view writes the new value, then
// raises Click.
class CheckBinding : public Binding {
public:
    CheckBinding(CheckBox& box, QAbstractButton* button, EventSink& events)
        : Binding(box, button), box_(box), button_(button) {
        // Being checkable makes clicked carry the new state, which the handler stores as 1 or 0
        // before raising Click.
        button->setCheckable(true);
        QObject::connect(button, &QAbstractButton::clicked, button, [this, &events](bool checked) {
            box_.value = checked ? 1 : 0;
            events.Click(box_.name);
        });
    }

protected:
    void ShowCaption(const QString& text) override { button_->setText(text); }
    void ShowPicture(const std::string& name) override {
        if (auto* design = qobject_cast<DesignButton*>(button_)) design->SetPicture(Picture(name));
    }
    void SyncValue() override {
        // The widget is set only when it disagrees with the control, so a click the view has
        // already recorded causes no second change.
        if (button_->isChecked() != (box_.value != 0)) button_->setChecked(box_.value != 0);
    }

private:
    CheckBox& box_;
    QAbstractButton* button_;
};

class OptionBinding : public Binding {
public:
    OptionBinding(Control& control, QRadioButton* button, EventSink& events, OptionSelected selected)
        : Binding(control, button), button_(button), selected_(std::move(selected)) {
        // Only the Click is raised here; whether this option is selected is read back through
        // selected_ at the next Sync.
        QObject::connect(button, &QAbstractButton::clicked, button, [this, &events] { events.Click(control_.name); });
    }

protected:
    void ShowCaption(const QString& text) override { button_->setText(text); }
    void SyncValue() override {
        // Checking one option button of the panel clears the others.
        if (selected_ && selected_(control_) && !button_->isChecked()) button_->setChecked(true);
    }

private:
    QRadioButton* button_;
    OptionSelected selected_;
};

class TextBoxBinding : public Binding {
public:
    TextBoxBinding(Control& control, QLineEdit* edit, EventSink& events) : Binding(control, edit), edit_(edit) {
        // textEdited fires only for the user's edits, not for setText, so SyncValue writing the
        // caption raises no Change.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, &events](const QString& text) {
            control_.caption = text.toStdString();
            events.Change(control_.name);
        });
    }

protected:
    void ShowLayout() override {
        edit_->setAlignment(control_.alignment == Alignment::Centre ? Qt::AlignCenter : Qt::AlignLeft);
    }
    QPalette::ColorRole ForeRole() const override { return QPalette::Text; }
    QPalette::ColorRole BackRole() const override { return QPalette::Base; }
    // Compared with what the box holds, which the user changes.
    void SyncValue() override {
        const QString text = Q(control_.caption);
        // Setting equal text is skipped, so a Sync in the middle of typing leaves the line edit as
        // the user left it.
        if (edit_->text() != text) edit_->setText(text);
    }

private:
    QLineEdit* edit_;
};

class ProgressBinding : public Binding {
public:
    ProgressBinding(ProgressStrip& strip, ProgressWidget* widget)
        : Binding(strip, widget), strip_(strip), widget_(widget) {}

protected:
    void SyncValue() override {
        // The strip is redrawn only when its draw count moves, so a yield with no new drawing
        // repaints nothing. The fill colour is read against the widget's own palette.
        if (shownDrawCount_.Changed(strip_.drawCount))
            widget_->SetFilled(strip_.filled, ToQColor(strip_.fillColour, widget_->palette()));
    }

private:
    ProgressStrip& strip_;
    ProgressWidget* widget_;
    views::Shown<std::uint64_t> shownDrawCount_;
};

class PanelBinding : public Binding {
public:
    // A panel always fills its background, so it hides the controls it covers.
    PanelBinding(Control& control, QFrame* frame) : Binding(control, frame) { frame->setAutoFillBackground(true); }
};

class PlainBinding : public Binding {
public:
    using Binding::Binding;
};

}  // namespace

// Every widget is created with parent as its Qt parent; the binding keeps only a pointer to it.
std::unique_ptr<Binding> MakeBinding(Control& control, bool isPanel, QWidget* parent, EventSink& events,
                                     const OptionSelected& optionSelected) {
    switch (control.kind) {
        case ControlKind::Label:
            return std::make_unique<LabelBinding>(control, new QLabel(parent));
        case ControlKind::LinkLabel: {
            auto* label = new ClickLabel(parent);
            // A link label and a plain button raise only Click: they have no value for the control
            // to record.
            QObject::connect(label, &ClickLabel::clicked, label, [&events, &control] { events.Click(control.name); });
            return std::make_unique<LabelBinding>(control, label);
        }
        case ControlKind::Button:
        case ControlKind::GraphicalButton: {
            auto* button = new DesignButton(parent);
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [&events, &control] { events.Click(control.name); });
            return std::make_unique<ButtonBinding>(control, button);
        }
        case ControlKind::TextBox:
            return std::make_unique<TextBoxBinding>(control, new QLineEdit(parent), events);
        case ControlKind::CheckBox:
            return std::make_unique<CheckBinding>(static_cast<CheckBox&>(control), new WrappingCheckBox(parent),
                                                  events);
        case ControlKind::GraphicalCheckBox:
            return std::make_unique<CheckBinding>(static_cast<CheckBox&>(control), new DesignButton(parent), events);
        case ControlKind::OptionButton:
            return std::make_unique<OptionBinding>(control, new WrappingRadioButton(parent), events, optionSelected);
        case ControlKind::List:
            // Each kind of list has its own factory, given the control cast to its list type.
            return MakeTextListBinding(static_cast<TextList&>(control), parent, events);
        case ControlKind::FileList:
            return MakeFileListBinding(static_cast<FileListing&>(control), parent, events);
        case ControlKind::FolderList:
            return MakeFolderListBinding(static_cast<FolderListing&>(control), parent, events);
        case ControlKind::DriveList:
            return MakeDriveListBinding(static_cast<DriveListing&>(control), parent, events);
        case ControlKind::PictureBox:
            // A picture box that holds no controls is drawn as the progress strip; one that holds
            // controls falls through and becomes a framed panel.
            if (!isPanel)
                return std::make_unique<ProgressBinding>(static_cast<ProgressStrip&>(control),
                                                         new ProgressWidget(parent));
            [[fallthrough]];
        case ControlKind::Panel: {
            auto* frame = new QFrame(parent);
            // A picture box has the sunken border of its kind; a panel has none.
            if (control.kind == ControlKind::PictureBox) {
                frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                frame->setLineWidth(2);
            }
            return std::make_unique<PanelBinding>(control, frame);
        }
        case ControlKind::Shape: {
            auto* frame = new QFrame(parent);
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            // The shape lets mouse events through, so clicks reach the controls under its outline.
            frame->setAttribute(Qt::WA_TransparentForMouseEvents);
            return std::make_unique<PlainBinding>(control, frame);
        }
    }
    // A kind with no case of its own gets a bare widget that only follows the common aspects.
    return std::make_unique<PlainBinding>(control, new QWidget(parent));
}

}  // namespace pilkor::qt
