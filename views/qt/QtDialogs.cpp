/*
 * Implements Dialogs with Qt's modal dialogs, parented and centred on owner_. MessageBox maps the
 * requested buttons to standard buttons, makes the harmless answer the escape button and clamps
 * the default. For a box that answers itself, it runs a timer against clock_ and clicks that
 * answer when time is up. The clicked button is then mapped back to an Answer. DoEvents is
 * throttled by lastEvents_. OpenHelp prefers the desktop's opener for the help file and otherwise
 * shows a HelpWindow created on first use and kept in help_.
 */
#include "views/qt/QtDialogs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

#include "views/common/Boxes.h"
#include "views/qt/HelpWindow.h"
#include "window/Unattended.h"

namespace pilkor::qt {

namespace {
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString TitleOf(std::string_view title) { return Q(views::BoxTitle(title)); }

using Choice = std::pair<QMessageBox::StandardButton, Answer>;

// The buttons from the left, as the program asks for them.
std::vector<Choice> ChoicesOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return {{QMessageBox::Ok, Answer::Ok}};
        case Buttons::YesNo:
            return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
        case Buttons::YesNoCancel:
            return {
                {QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
        case Buttons::AbortRetryIgnore:
            return {{QMessageBox::Abort, Answer::Abort},
                    {QMessageBox::Retry, Answer::Retry},
                    {QMessageBox::Ignore, Answer::Ignore}};
    }
    // Reached only for a value outside the enumerators; such a box still gets a single OK.
    return {{QMessageBox::Ok, Answer::Ok}};
}
}  // namespace

QtDialogs::QtDialogs(HostPath hostPath) : hostPath_(std::move(hostPath)) {}

QtDialogs::~QtDialogs() = default;

Answer QtDialogs::MessageBox(const MessageBoxRequest& request) {
    QMessageBox box(owner_);
    box.setWindowTitle(TitleOf(request.title));
    box.setTextFormat(Qt::PlainText);
    box.setText(Q(request.text));
    switch (request.icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    const std::vector<Choice> choices = ChoicesOf(request.buttons);
    // Escape or closing the box yields the harmless answer: Escape clicks this button, and a box
    // closed with no button clicked falls through to the final return.
    const Answer escape = views::HarmlessAnswer(request.buttons);
    for (const auto& [button, answer] : choices) {
        box.addButton(button);
        if (answer == escape) box.setEscapeButton(button);
    }
    // defaultButton counts from 1 and is clamped. With YesNo, 0 gives Yes and 5 gives No (index
    // 1).
    const int first = std::clamp(request.defaultButton, 1, static_cast<int>(choices.size())) - 1;
    box.setDefaultButton(choices[first].first);
    // A box of a run that closes by itself counts down under its text, then
    // takes its harmless answer as if it had been clicked; a person there
    // can answer sooner.
    QTimer countdown;
    if (request.answerBy > 0) {
        // Rounds up, so 2.3 seconds left shows 3. `show` never shows less than 1, even in the last
        // tick before the answer is taken.
        const auto secondsLeft = [&] { return std::ceil(request.answerBy - clock_->Now()); };
        const auto show = [&](double left) {
            box.setInformativeText(Q(AutoAnswerText(request.harmless, static_cast<int>(std::max(1.0, left)))));
        };
        show(secondsLeft());
        // The timer, `box` and `choices` live on this stack frame through exec(), so the
        // by-reference captures stay valid for every tick.
        QObject::connect(&countdown, &QTimer::timeout, &box, [&] {
            const double left = secondsLeft();
            if (left > 0) return show(left);
            countdown.stop();
            for (const auto& [button, answer] : choices)
                if (answer == request.harmless && box.button(button)) return box.button(button)->click();
            // Rejects when the harmless answer has no button here; no button is then clicked, and
            // the final return gives `escape`.
            box.reject();
        });
        countdown.start(kCountdownTick);
    }
    box.exec();
    // With no button clicked, clickedButton() is null and standardButton gives NoButton, which
    // matches no choice.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& [button, answer] : choices)
        if (button == clicked) return answer;
    return escape;
}

std::string QtDialogs::InputBox(std::string_view prompt, std::string_view title) {
    QInputDialog dialog(owner_);
    dialog.setWindowTitle(TitleOf(title));
    dialog.setLabelText(Q(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    // Cancelling returns the same empty string as accepting an empty field.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue().toStdString();
}

void QtDialogs::Beep() { QApplication::beep(); }

void QtDialogs::DoEvents() {
    const auto now = std::chrono::steady_clock::now();
    // The first call always processes, since lastEvents_ starts at the clock's epoch. Calls at 0,
    // 4, 9 and 12 ms process events only at 0 and 12.
    if (now - lastEvents_ < kEventsInterval) return;
    lastEvents_ = now;
    QCoreApplication::processEvents();
}

void QtDialogs::OpenAddress(std::string_view, std::string_view address, std::string_view) {
    QDesktopServices::openUrl(QUrl(Q(address)));
}

void QtDialogs::OpenHelp(std::string_view helpFile) {
    // hostPath_ may be an empty function. The desktop is tried only when the host path exists,
    // names a regular file and openUrl reports success.
    if (!helpFile.empty() && hostPath_) {
        if (auto host = hostPath_(helpFile);
            host && QFileInfo(Q(*host)).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(Q(*host))))
            return;
    }
    // Created without a parent on the first fallback, then reused: later calls only show it again
    // and bring it to the front.
    if (!help_) help_ = std::make_unique<HelpWindow>();
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void QtDialogs::EndProgram() {
    // _Exit runs no destructors and no atexit handlers, so the C streams are flushed by hand
    // first.
    std::fflush(nullptr);
    std::_Exit(endCode_);
}

}  // namespace pilkor::qt
