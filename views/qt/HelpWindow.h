#pragma once
// The program's own French manual, kept as a resource, in a window of its own.

#include <QWidget>

class QTextBrowser;

namespace pilkor::qt {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow();
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

}  // namespace pilkor::qt
