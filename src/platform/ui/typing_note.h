#pragma once

// The note line of a window: why a key typed into one of its boxes did
// nothing (a character a number box does not take, a text longer than the box
// holds). The note never takes the focus, so nothing typed after the refused
// key is lost, as it would be into a message box that popped up in between.
// It stays until a box other than the one it speaks of is edited.

#include <QLabel>
#include <QPointer>

#include <string>

class QLineEdit;

namespace platform {

class TypingNote : public QLabel {
    Q_OBJECT
public:
    explicit TypingNote(QWidget* window);

    // Shows `text` about the box being typed in (the window's focus widget).
    void tell(const std::string& text);
    void clear_note();

private:
    void focus_moved(QWidget* now);

    QPointer<QWidget> box_;             // the box the note speaks of
    QMetaObject::Connection clearing_;  // the next edit of another box clears the note
};

// The window's note line: the one it holds, or a new one at the foot of its
// layout.
TypingNote& typing_note(QWidget& window);

// Tells on the window's note line of a character a number box refused,
// naming the box by its caption.
class RefusedCharacterTeller {
public:
    explicit RefusedCharacterTeller(QWidget& window) : window_(window) {}
    void tell(const std::string& box, QChar typed, bool negative);

private:
    QWidget& window_;
};

// A length limit for what the user types or pastes into a box. Unlike
// QLineEdit::setMaxLength it never cuts a text: a key or a paste that would
// pass the limit is refused whole and told on the window's note line, naming
// the box by `caption`; a stored value longer than the limit is shown whole.
void limit_typing(QLineEdit* box, int max_length, std::string caption);

// The note's text for a key or paste that would pass the limit.
std::string too_long_text(const std::string& caption, int max_length, const QString& refused);

}  // namespace platform
