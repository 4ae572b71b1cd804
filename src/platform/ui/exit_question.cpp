#include "platform/ui/exit_question.h"

#include "platform/ui/ui_services.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace platform {

void ExitQuestion::watch(QWidget& window)
{
    // Only the user's own edits signal here: textEdited, activated and clicked
    // stay silent when the window sets a text, an entry or a tick itself. An
    // editable list's typing arrives through its own line edit.
    const auto mark = [this] { changed_ = true; };
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        QObject::connect(box, &QLineEdit::textEdited, &window, mark);
    for (QComboBox* list : window.findChildren<QComboBox*>())
        QObject::connect(list, &QComboBox::activated, &window, mark);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isCheckable()) QObject::connect(button, &QAbstractButton::clicked, &window, mark);
}

bool ExitQuestion::may_close() { return !changed_ || ui_.ask_exit_without_saving(); }

}  // namespace platform
