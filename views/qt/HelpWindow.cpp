/*
 * Shows the program's help page in a window of its own, with links opening in the desktop's
 * browser.
 */
#include "views/qt/HelpWindow.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "views/qt/Pictures.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped in this file-level function.
static void InitHelpResources() { Q_INIT_RESOURCE(help); }

namespace pilkor::qt {

HelpWindow::HelpWindow() : browser_(new QTextBrowser(this)) {
    InitHelpResources();
    setWindowTitle("Aide de Pilkor");
    setWindowIcon(WindowIcon());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenExternalLinks(true);
    browser_->setSource(QUrl("qrc:/help/aide.html"));
    resize(720, 640);
}

}  // namespace pilkor::qt
