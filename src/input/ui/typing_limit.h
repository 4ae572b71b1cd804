#pragma once

// A length limit for what the user types or pastes into a box. Unlike
// QLineEdit::setMaxLength it never cuts a text that the program puts into
// the box: a stored value longer than the limit is shown whole.

class QLineEdit;

namespace input {

void limit_typing(QLineEdit* box, int max_length);

}  // namespace input
