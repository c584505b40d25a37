/*
 * Paints what Qt's stock widgets draw differently and adds the program's list widgets.
 * DesignButton and both wrapping indicator buttons keep the style's frame and indicator but lay
 * out the caption themselves with wrapping and mnemonics. ProgressWidget paints runs of filled
 * columns from the vector given to SetFilled. FolderListWidget stores each row's depth and path in
 * item roles: a delegate reads the depth to indent the row, and RowPath reads the path when a
 * double click or Enter emits folderChosen. FileListWidget emits rowChosen only for a click or a
 * key that moved the selection.
 */
#include "views/qt/Widgets.h"

#include <qdrawutil.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace pilkor::qt {

namespace {
// Captions wrap at the available width, and an ampersand marks a mnemonic that is drawn
// underlined.
constexpr int kTextFlags = Qt::TextWordWrap | Qt::TextShowMnemonic;

// Draws a check or option box with its indicator on the left, centred
// vertically, and the caption wrapped in the rest of the width.
void PaintIndicatorButton(QAbstractButton* button, QStyleOptionButton option, QStyle::PrimitiveElement indicator,
                          QStyle::SubElement indicatorRect) {
    // `option` is taken by copy, so overwriting its rect below does not touch the caller's copy.
    QStylePainter p(button);
    const QStyle* style = button->style();
    QRect box = style->subElementRect(indicatorRect, &option, button);
    // Centres the indicator: in a 30 px high button a 13 px box gets top 8.
    box.moveTop((button->height() - box.height()) / 2);
    const QString text = option.text;
    option.rect = box;
    p.drawPrimitive(indicator, option);
    // The caption starts 4 px right of the indicator and takes the rest of the width.
    const QRect textRect = button->rect().adjusted(box.right() + 4, 0, 0, 0);
    p.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | kTextFlags, button->palette(), button->isEnabled(),
                   text, QPalette::WindowText);
    if (button->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(button);
        // The focus frame hugs the laid-out caption rather than the whole button, widened by 1 px
        // on each side.
        focus.rect = style
                         ->itemTextRect(button->fontMetrics(), textRect, Qt::AlignLeft | Qt::AlignVCenter | kTextFlags,
                                        button->isEnabled(), text)
                         .adjusted(-1, 0, 1, 0);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
}  // namespace

DesignButton::DesignButton(QWidget* parent) : QPushButton(parent) {}

void DesignButton::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void DesignButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Caption and icon are removed from the option so CE_PushButton draws only the bevel. Both are
    // then drawn by hand below.
    const QString caption = option.text;
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, option);
    if (isCheckable() && isChecked()) {
        // A ticked graphical check box is plainly pushed in: a darker face
        // inside a sunken edge, as the design's toolkit draws it.
        QColor shade = palette().color(QPalette::Dark);
        // About 43 percent opacity (110 of 255), so the face stays readable under the shade.
        shade.setAlpha(110);
        p.fillRect(rect().adjusted(2, 2, -2, -2), shade);
        qDrawShadePanel(&p, rect(), palette(), /*sunken=*/true, 2);
    }

    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // Contents shift by the style's offset while pressed or ticked, so a ticked graphical check
    // box looks held down.
    if (isDown() || isChecked()) {
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    if (picture_.isNull()) {
        p.drawItemText(area, Qt::AlignCenter | kTextFlags, palette(), isEnabled(), caption, QPalette::ButtonText);
        return;
    }
    // The wrapped caption's height is measured in the content width; the picture gets what remains
    // above it.
    const int textHeight =
        caption.isEmpty() ? 0 : fontMetrics().boundingRect(area, Qt::AlignHCenter | kTextFlags, caption).height();
    const QRect pictureArea(area.left(), area.top(), area.width(), area.height() - textHeight);
    QPixmap shown = picture_;
    // The picture is only scaled down to fit, never enlarged, and keeps its aspect ratio.
    if (shown.width() > pictureArea.width() || shown.height() > pictureArea.height())
        shown = shown.scaled(pictureArea.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!isEnabled()) shown = style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
    p.drawItemPixmap(pictureArea, Qt::AlignCenter, shown);
    if (textHeight > 0) {
        // The caption is anchored to the bottom: with area bottom 40 and text height 15, its rect
        // starts at 26.
        const QRect textArea(area.left(), area.bottom() - textHeight + 1, area.width(), textHeight);
        p.drawItemText(textArea, Qt::AlignHCenter | Qt::AlignBottom | kTextFlags, palette(), isEnabled(), caption,
                       QPalette::ButtonText);
    }
}

void WrappingCheckBox::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    PaintIndicatorButton(this, option, QStyle::PE_IndicatorCheckBox, QStyle::SE_CheckBoxIndicator);
}

void WrappingRadioButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    PaintIndicatorButton(this, option, QStyle::PE_IndicatorRadioButton, QStyle::SE_RadioButtonIndicator);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left-button release inside the label counts, so pressing and dragging off cancels the
    // click. The base handler still runs.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(event);
}

// paintEvent fills the whole rect itself, so Qt need not clear the background first.
ProgressWidget::ProgressWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void ProgressWidget::SetFilled(std::vector<bool> columns, QColor fill) {
    columns_ = std::move(columns);
    fill_ = fill;
    update();
}

void ProgressWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const int columns = static_cast<int>(columns_.size());
    // The strip keeps one flag per pixel column of its outer width; runs of
    // filled columns are painted scaled onto the inner area.
    for (int from = 0; from < columns;) {
        if (!columns_[from]) {
            ++from;
            continue;
        }
        int to = from;
        while (to < columns && columns_[to]) ++to;
        // Column indices scale onto the inner width by integer division. With 100 columns, an
        // inner width of 96 and a run from 10 to 20, the offsets are 9 and 19. The max(1, …) keeps
        // a single column visible.
        const int x1 = inner.left() + from * inner.width() / columns;
        const int x2 = inner.left() + to * inner.width() / columns;
        p.fillRect(QRect(x1, inner.top(), std::max(1, x2 - x1), inner.height()), fill_);
        from = to;
    }
    // Drawn last, so the sunken frame covers any fill at the edges.
    qDrawShadePanel(&p, rect(), palette(), true, 2);
}

namespace {
// Custom item roles carry each row's depth and Windows path beside the shown name.
constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kPathRole = Qt::UserRole + 2;
constexpr int kIndentPixels = 10;

// Indents each row of the folder list by its depth.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem shifted = option;
        // Shifts only the left edge: a row at level 3 starts 30 px in, with icon and text moving
        // together.
        shifted.rect.adjust(index.data(kLevelRole).toInt() * kIndentPixels, 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }
};

}  // namespace

FolderListWidget::FolderListWidget(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new IndentDelegate(this));
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit folderChosen(RowPath(row(item))); });
}

void FolderListWidget::SetRows(const std::vector<FolderRow>& rows) {
    // Every call rebuilds all rows; the current row is the last one flagged current, or none.
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int current = -1;
    for (const FolderRow& row : rows) {
        auto* item = new QListWidgetItem(row.open ? open : closed, QString::fromStdString(row.name), this);
        item->setData(kLevelRole, row.level);
        item->setData(kPathRole, QString::fromStdString(row.path));
        // An item constructed with this list as parent is appended, so count() - 1 is the row just
        // added.
        if (row.current) current = count() - 1;
    }
    setCurrentRow(current);
}

std::string FolderListWidget::RowPath(int row) const {
    const QListWidgetItem* it = item(row);
    // A row outside the list gives an empty string.
    return it ? it->data(kPathRole).toString().toStdString() : std::string();
}

void FolderListWidget::keyPressEvent(QKeyEvent* event) {
    // Enter with no current row falls through to the default key handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        emit folderChosen(RowPath(currentRow()));
        return;
    }
    QListWidget::keyPressEvent(event);
}

FileListWidget::FileListWidget(QWidget* parent) : QListWidget(parent) {
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit rowChosen(row(item)); });
}

void FileListWidget::keyPressEvent(QKeyEvent* event) {
    // Reports only when the default key handling actually moved the selection to a valid row; a
    // key that leaves the row unchanged emits nothing.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0) emit rowChosen(currentRow());
}

}  // namespace pilkor::qt
