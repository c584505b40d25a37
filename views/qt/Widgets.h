#pragma once
// The widgets that Qt has no ready equivalent for: buttons that draw a
// picture above a wrapped caption, check and option boxes whose caption wraps
// at their width, clickable labels, the progress strip and the classic folder
// and file lists.

#include <string>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "window/FolderRows.h"

namespace pilkor::qt {

// A push button with an optional picture centred above its caption; the
// caption wraps at the button's width. Checkable, it is a graphical check box.
class DesignButton : public QPushButton {
    Q_OBJECT
public:
    explicit DesignButton(QWidget* parent);
    void SetPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

// A check box whose caption wraps at its width, the box centred vertically.
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// An option button whose caption wraps at its width.
class WrappingRadioButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A label that reports a click of the left mouse button released over it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The progress strip: a sunken box in which the filled pixel columns of the
// strip are painted in the fill colour; what is drawn stays until cleared.
class ProgressWidget : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWidget(QWidget* parent);
    void SetFilled(std::vector<bool> columns, QColor fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<bool> columns_;
    QColor fill_;
};

// The classic folder list: the drive root and each folder down to the
// current one shown open, then the current folder's subfolders, indented by
// depth. A double click or Enter on a row asks to move there.
class FolderListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit FolderListWidget(QWidget* parent);
    void SetRows(const std::vector<FolderRow>& rows);
    // The folder a row stands for, Windows form.
    std::string RowPath(int row) const;

signals:
    void folderChosen(const std::string& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A file list that reports a choice by mouse click, or by a keyboard move of
// the selection, but not when the program itself selects a row.
class FileListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit FileListWidget(QWidget* parent);

signals:
    void rowChosen(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace pilkor::qt
