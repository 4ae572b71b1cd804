#pragma once

// The shared rules of the input boxes: the numeric key filter (with the same
// rule for pasted text), select-all on focus, the check of a typed combo-box
// value, and the synthesised Tab that commits the field being edited.

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QObject;
class QPlainTextEdit;
class QEvent;
class QLineEdit;
class QWidget;

namespace platform {

class UiServices;

// What the numeric key filter does with one typed character.
enum class KeyAction { Pass, Drop, NextField };

// Whether a numeric box takes a leading minus sign: elevations may lie below
// the datum (tidewater crossings); lengths, sizes, discharges and counts not.
enum class NumberSign { PositiveOnly, MayBeNegative };

// Enter moves to the next field; digits and control characters pass; "."
// passes when the box has no "." yet or the selection holds the one it has;
// "-" passes only in a MayBeNegative box, typed at the start (`insert_at`,
// where the selection begins or the caret stands) of a text that keeps no
// other minus; everything else (plus signs, commas, blanks, letters) is dropped.
KeyAction numeric_key_action(QChar typed, const QString& text, const QString& selected_text,
                             NumberSign sign = NumberSign::PositiveOnly, int insert_at = 0);

// True for a text that a numeric box may hold after typing or pasting:
// digits with at most one ".", or empty; in a MayBeNegative box one leading "-".
bool is_numeric_box_text(const QString& text, NumberSign sign = NumberSign::PositiveOnly);

// Makes a line edit numeric: the key filter above, and a paste or a drop that
// would leave anything else is refused. Text put in by code (a stored value) is
// shown as it is. `on_refused`, when given, is told of every printable
// character the filter drops, so that the window can say why.
void numeric_key_filter(QLineEdit* box, NumberSign sign = NumberSign::PositiveOnly,
                        std::function<void(QChar)> on_refused = {});

// A length limit for every way text gets into the box: typed, pasted by key,
// context menu or middle click, dropped. Unlike QLineEdit::setMaxLength it
// never cuts a text: an edit that would pass the limit is refused whole, and
// `on_refused` is told what it would have added and how many characters the
// box would then have held. Text put in by code (a stored value) is shown
// whole, and an edit may shorten it but not lengthen it. Combines with
// numeric_key_filter, called before or after it.
void limit_length(QLineEdit* box, int max_length,
                  std::function<void(const QString& added, qsizetype would_hold)> on_refused);

// What the user is told of a character that a numeric box refused, the box
// named by its caption: "Elsf: \",\" cannot be typed here; this box takes
// digits and one decimal point only." (typing_note.h tells it.)
std::string refused_character_text(const std::string& box, QChar typed, NumberSign sign);

// Lets the menu shortcuts of `window` work while one of its text boxes has the
// focus. A box otherwise claims the keys it knows (Ctrl+C copy, Ctrl+A select
// all, Ctrl+E end of line), so Ctrl+C in the results window copied a number
// instead of writing the culvert report. A read-only box yields every key that
// a menu item of the window uses; a box the user types in keeps cut, copy,
// paste, select-all, undo and redo. Covers the boxes the window holds now.
void menu_shortcuts_over_boxes(QWidget* window);

// Selects the whole text whenever the box gets the focus.
void select_all_on_focus(QLineEdit* box);

// An editable combo box's typed text must begin one of its items (exact case).
// Otherwise the user is told "Value not present in the list... Please enter a
// valid value.." and the text becomes the first item. Returns true when the
// text matched no item.
bool check_combo_value(QComboBox* combo, UiServices& ui);

// True when `event` is a field's own gain or loss of the focus: not the moment
// a message box or a list's popup takes the focus and gives it back.
bool is_field_focus_change(const QEvent* event);

// Which box of a window is being edited, from the focus events of its boxes.
// Entering is the focus arriving at a box that is not the one being edited,
// by any road: Tab, a click, or a click that also brings the window back to
// the front (its focus event then names the window's activation). Leaving is
// the focus going to another control of the window; a message box or a list's
// popup that takes the focus for a moment leaves nothing, and the box's
// return from it enters nothing.
class FieldFocusTracker {
public:
    enum class Change { None, Enter, Leave };
    Change change(QObject* box, const QEvent* event);
    QObject* editing() const { return editing_; }

private:
    QObject* editing_ = nullptr;
};

// Makes a box show that it takes no typing: read-only, the window's background
// instead of the white of a box to type in, and passed over by Tab (a click
// still selects its text for copying). With `read_only` false the box is one
// to type in again.
void show_read_only(QLineEdit* box, bool read_only = true);

// Tab and Shift+Tab go through the controls of `window` named in `chain`, in
// this order: a window lays its boxes out in a grid, and the order they were
// made in is not the order they are read in. Returns the names no control of
// the window answers to (empty when every one was found), which the window
// keeps for its tests; each is also logged.
std::vector<std::string> set_tab_order(QWidget& window, const std::vector<std::string>& chain);

// A text box of several lines in a form: Tab and Shift+Tab move to the next
// and previous box as in every other box of the form; Ctrl+Tab types a tab.
void tab_leaves_text_box(QPlainTextEdit* box);

// Posts a Tab keystroke to the widget that has the focus in `window`, so the
// field being edited runs its leave rule and the focus moves on.
void send_tab(QWidget* window);

}  // namespace platform
