#include "platform/ui/qt_ui_services.h"

#include "platform/ui/about_box.h"
#include "platform/ui/help_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace platform {
namespace {

QMessageBox::StandardButton to_qt(Answer a)
{
    switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon to_qt(Icon i)
{
    switch (i) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A message box on screen takes the keyboard: its window is made the active one
// and its default button (else its first) gets the focus.
void take_keyboard(QMessageBox& box)
{
    box.raise();
    box.activateWindow();
    QAbstractButton* button = box.defaultButton();
    if (!button && !box.buttons().isEmpty()) button = box.buttons().front();
    if (button) button->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace

QtUiServices::QtUiServices(QString help_folder) : help_folder_(std::move(help_folder)) {}

QtUiServices::~QtUiServices()
{
    if (help_) delete help_.data();
}

QWidget* QtUiServices::active_window() const
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

Answer QtUiServices::ask(const Message& m)
{
    QMessageBox box(active_window());
    box.setWindowTitle(QString::fromStdString(m.title.empty() ? std::string(kApplicationTitle) : m.title));
    // A message often carries what the user typed (a culvert number, a project
    // name): it is shown as it was typed, never read as markup, and can be
    // selected and copied (an address, a file name).
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(m.text));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.setIcon(to_qt(m.icon));
    switch (m.buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    box.setDefaultButton(to_qt(m.default_answer));
    box.setWindowModality(m.system_modal ? Qt::ApplicationModal : Qt::WindowModal);
    // The box takes the keyboard as soon as it is on screen, wherever it was opened
    // from (a window being built, a box being left): Enter then answers it with its
    // default button, and no keystroke reaches the window beneath.
    QTimer::singleShot(0, &box, [&box] { take_keyboard(box); });
    switch (box.exec()) {
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: break;
    }
    // The close box answers like the safe button.
    if (m.buttons == Buttons::YesNo && box.clickedButton() == nullptr) return Answer::No;
    if ((m.buttons == Buttons::OkCancel || m.buttons == Buttons::YesNoCancel) && box.clickedButton() == nullptr)
        return Answer::Cancel;
    return Answer::Ok;
}

std::optional<std::string> QtUiServices::choose_file(const FileRequest& r)
{
    QFileDialog dialog(active_window(), QString::fromStdString(r.title), QString::fromStdString(r.start_folder),
                       QString::fromStdString(r.filter));
    dialog.setAcceptMode(r.mode == FileRequest::Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(r.mode == FileRequest::Mode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!r.default_suffix.empty()) dialog.setDefaultSuffix(QString::fromStdString(r.default_suffix));
    if (!r.confirm_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtUiServices::input_text(const std::string& title, const std::string& prompt,
                                                    const std::string& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(active_window(), QString::fromStdString(title),
                                               QString::fromStdString(prompt), QLineEdit::Normal,
                                               QString::fromStdString(initial), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

int QtUiServices::run_modal(QDialog& dialog)
{
    // A modal window blocks every window but its own children: the help
    // goes with the window shown on top, and back when that one is gone.
    QWidget* previous_owner = help_ ? help_->parentWidget() : nullptr;
    hand_help_to(&dialog);
    const int result = dialog.exec();
    hand_help_to(previous_owner);
    // The keyboard goes back to the window it was opened over (the main window
    // after the project details): a file dialog or the help may have been the
    // last active window, and nothing would be active once the modal is gone.
    if (QWidget* beneath = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
        beneath && beneath->isVisible()) {
        beneath->raise();
        beneath->activateWindow();
    }
    return result;
}

void QtUiServices::hand_help_to(QWidget* owner)
{
    if (!help_ || help_->parentWidget() == owner) return;
    const bool visible = help_->isVisible();
    const QRect geometry = help_->geometry();
    help_->setParent(owner, Qt::Window);
    help_->setGeometry(geometry);
    if (visible) help_->show();
}

bool QtUiServices::open_url(const std::string& url)
{
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool QtUiServices::open_file(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void QtUiServices::show_help(const std::string& topic)
{
    QWidget* owner = QApplication::activeModalWidget();
    if (help_ && help_ == owner) return;  // F1 in the help itself
    if (!help_)
        help_ = new HelpWindow(help_folder_, owner);
    else
        hand_help_to(owner);
    help_->show_topic(QString::fromStdString(topic));
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void QtUiServices::show_about()
{
    AboutBox box(active_window());
    box.exec();
}

void QtUiServices::set_busy(bool busy)
{
    if (busy) {
        ++busy_depth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busy_depth_ > 0) {
        --busy_depth_;
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace platform
