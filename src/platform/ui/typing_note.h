#pragma once

// The note line of a window: why a key typed into one of its boxes did
// nothing (a character a number box does not take, a text longer than the box
// holds). The note never takes the focus, so nothing typed after the refused
// key is lost, as it would be into a message box that popped up in between.
// It stays until a box other than the one it speaks of is edited, or until
// the box it speaks of holds a text it may keep again.

#include <QLabel>
#include <QPointer>

#include <string>

class QLineEdit;

namespace platform {

class TypingNote : public QLabel {
    Q_OBJECT
public:
    explicit TypingNote(QWidget* window);

    // Shows `text` about `box`, by default the box being typed in (the window's focus widget).
    void tell(const std::string& text, QWidget* box = nullptr);
    void clear_note();
    // Clears the note when it says `text` of `box`: that no longer holds.
    void clear_about(const QWidget* box, const QString& text);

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

// A length limit for whatever way text gets into a box (typed, pasted by key,
// context menu or middle click, dropped; input_filters.h limit_length). Unlike
// QLineEdit::setMaxLength it never cuts a text: an edit that would pass the
// limit is refused whole and told on the window's note line, naming the box by
// `caption`; a stored value longer than the limit is shown whole.
void limit_typing(QLineEdit* box, int max_length, std::string caption);

// A length limit that keeps the text whole, for a box whose window checks it
// when the box is left and at Save: whatever is typed, pasted or dropped stays
// in the box as it came (never cut, nothing refused on the way), the note line
// says at once that the box holds more than it may, and too_long_refusal gives
// the window's refusal.
void limit_kept_typing(QLineEdit* box, int max_length, std::string caption);

// The refusal of a box under limit_kept_typing whose text the user made longer
// than its limit, naming the box by its caption; empty when it fits, has no
// limit, or holds a stored text the user has not edited.
std::string too_long_refusal(const QLineEdit* box);

// The note's text for a key, a paste or a drop that would pass the limit: it
// would have added `added`, and the box would have held `would_hold` characters.
std::string too_long_text(const std::string& caption, int max_length, const QString& added, qsizetype would_hold);

}  // namespace platform
