/*
 * Gives line edits, combo boxes and whole windows their typing, focus and Tab rules, mostly
 * through event filters owned by the box they serve. Numeric boxes are guarded twice:
 * NumericKeyFilter judges a key before the box sees it, and BoxTextValidator judges the resulting
 * text, which covers pastes and drops. numeric_key_filter() and limit_length() share that
 * validator through BoxTextValidator::of(). Enter ends in send_tab(), which posts a Tab for later
 * delivery. Functions that search a window for its controls must run after those are built.
 */
#include "platform/ui/input_filters.h"

#include "platform/ui/ui_services.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QValidator>

#include <optional>

namespace platform {
namespace {

// The rules a box's text keeps whichever way it gets in (typed, pasted by key,
// menu or middle click, dropped): numeric text, and a length limit. A box has
// one validator, so both rules live in this one, set in either order. QLineEdit
// asks it about every edit and undoes one it calls Invalid, whole.
class BoxTextValidator : public QValidator {
public:
    explicit BoxTextValidator(QLineEdit* box) : QValidator(box), box_(box), shown_(box->text())
    {
        // The text before an edit: an edit that is refused is undone without a change.
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
    }

    // The box's validator, installed on the first call.
    static BoxTextValidator& of(QLineEdit* box)
    {
        // The class has no Q_OBJECT, hence dynamic_cast. A validator of another kind is not
        // recognised, and the box gets this one in its place.
        if (auto* v = dynamic_cast<BoxTextValidator*>(const_cast<QValidator*>(box->validator()))) return *v;
        auto* v = new BoxTextValidator(box);
        box->setValidator(v);
        return *v;
    }

    void set_numeric(NumberSign sign) { numeric_ = sign; }
    void set_max_length(int max_length) { max_length_ = max_length; }

    // The length flag is cleared first, so a numeric refusal is never reported as a length
    // refusal. With a limit of 6, "123456" growing to "1234567" is Invalid, while a stored
    // "123456789" cut to "12345678" passes, since it is shorter than the text shown before.
    // setText() clears isModified(), which exempts text set by code from the limit.
    State validate(QString& input, int&) const override
    {
        too_long_ = false;
        if (numeric_ && !is_numeric_box_text(input, *numeric_)) return Invalid;
        // Text put in by code (a stored value) is shown whole; an edit of the user's
        // may not pass the limit, nor lengthen a stored text that already does.
        if (max_length_ > 0 && box_->isModified() && input.size() > max_length_ && input.size() > shown_.size()) {
            too_long_ = true;
            // Kept now because the box has already undone the edit when inputRejected is emitted.
            refused_addition_ = added_text(shown_, input);
            refused_length_ = input.size();
            return Invalid;
        }
        return Acceptable;
    }

    // Whether the last edit refused was refused for its length, what it would have
    // added, and how long the text would have been.
    bool refused_for_length() const { return too_long_; }
    const QString& refused_addition() const { return refused_addition_; }
    qsizetype refused_length() const { return refused_length_; }

private:
    // What `after` holds that `before` does not: the part between their common beginning and end.
    static QString added_text(const QString& before, const QString& after)
    {
        // From "1223" to "12223" the common beginning is "122" and the common end "3", so the
        // result is "2". Bounding the end by what the beginning left over keeps a repeated
        // character from being counted twice.
        qsizetype start = 0;
        while (start < before.size() && start < after.size() && before[start] == after[start]) ++start;
        qsizetype end = 0;
        while (end < before.size() - start && end < after.size() - start &&
               before[before.size() - 1 - end] == after[after.size() - 1 - end])
            ++end;
        return after.mid(start, after.size() - start - end);
    }

    QLineEdit* box_;
    QString shown_;
    std::optional<NumberSign> numeric_;
    // Zero means no limit.
    int max_length_ = 0;
    // Mutable because QValidator declares validate() const, yet it must leave these details for
    // the handler in limit_length().
    mutable bool too_long_ = false;
    mutable QString refused_addition_;
    mutable qsizetype refused_length_ = 0;
};

class NumericKeyFilter : public QObject {
public:
    NumericKeyFilter(NumberSign sign, std::function<void(QChar)> on_refused, QObject* parent)
        : QObject(parent), sign_(sign), on_refused_(std::move(on_refused))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (!box) return false;
        // Handled before the text is looked at, and consumed, so Enter does not go on to press a
        // dialog's default button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            send_tab(box->window());
            return true;
        }
        const QString text = key->text();
        if (text.isEmpty()) return false;  // navigation keys, shortcuts without text
        // A typed character replaces the selection, so it lands at the selection's start, wherever
        // the cursor is. With all of "-2.5" selected this gives 0, and a new minus is allowed.
        const int insert_at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        switch (numeric_key_action(text.front(), box->text(), box->selectedText(), sign_, insert_at)) {
        case KeyAction::Pass: return false;
        case KeyAction::Drop:
            if (on_refused_) on_refused_(text.front());
            return true;
        case KeyAction::NextField:
            send_tab(box->window());
            return true;
        }
        return false;
    }

private:
    NumberSign sign_;
    std::function<void(QChar)> on_refused_;
};

class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                // After the focus change has settled, or a mouse click would undo it.
                QTimer::singleShot(0, box, [box] {
                    // The focus may have moved on before the timer fires. Naming the box as the
                    // timer's context drops the call if the box is deleted first.
                    if (box->hasFocus()) {
                        box->setCursorPosition(0);
                        box->selectAll();
                    }
                });
            }
        }
        return false;
    }
};

}  // namespace

KeyAction numeric_key_action(QChar typed, const QString& text, const QString& selected_text, NumberSign sign,
                             int insert_at)
{
    // Must precede the isPrint() test, which would let a line break pass as a control character.
    if (typed == QChar('\r') || typed == QChar('\n')) return KeyAction::NextField;
    if (typed >= QChar('0') && typed <= QChar('9')) return KeyAction::Pass;
    // Control characters: Backspace, Tab, and the Delete key, which X11 sends as DEL (127).
    if (!typed.isPrint()) return KeyAction::Pass;
    // In "1.5", a new point passes when the selection includes the old one and is dropped when
    // only "1" is selected.
    if (typed == QChar('.'))
        return (selected_text.contains('.') || !text.contains('.')) ? KeyAction::Pass : KeyAction::Drop;
    // At position 0 a selection can only be at the front, so cutting its length off the text
    // leaves what stays. With "-2" selected in "-2.5", ".5" stays and the minus passes; with
    // nothing selected the old minus stays and the key is dropped.
    if (typed == QChar('-') && sign == NumberSign::MayBeNegative && insert_at == 0) {
        // The text that stays beside the new minus: the selection is replaced.
        const QString kept = text.mid(selected_text.size());
        return kept.contains('-') ? KeyAction::Drop : KeyAction::Pass;
    }
    return KeyAction::Drop;
}

// Accepts unfinished numbers, because the validator asks after every edit: empty text, "-" in a
// signed box and "." all return true. A caller that needs a value must still check that the text
// converts.
bool is_numeric_box_text(const QString& text, NumberSign sign)
{
    int dots = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar('-') && i == 0 && sign == NumberSign::MayBeNegative) continue;
        if (c == QChar('.')) {
            if (++dots > 1) return false;
        } else if (!(c >= QChar('0') && c <= QChar('9'))) {
            return false;
        }
    }
    return true;
}

// Call once per box: each call installs another key filter, though the validator is shared. Only
// refused key presses reach on_refused; a refused paste is undone by the validator without it.
void numeric_key_filter(QLineEdit* box, NumberSign sign, std::function<void(QChar)> on_refused)
{
    box->installEventFilter(new NumericKeyFilter(sign, std::move(on_refused), box));
    BoxTextValidator::of(box).set_numeric(sign);
}

void limit_length(QLineEdit* box, int max_length,
                  std::function<void(const QString& added, qsizetype would_hold)> on_refused)
{
    BoxTextValidator& validator = BoxTextValidator::of(box);
    validator.set_max_length(max_length);
    // inputRejected also comes for numeric refusals, so the handler checks the reason. The
    // validator is the connection's context, which keeps the captured reference from outliving it.
    QObject::connect(box, &QLineEdit::inputRejected, &validator, [&validator, on_refused = std::move(on_refused)] {
        if (validator.refused_for_length() && on_refused)
            on_refused(validator.refused_addition(), validator.refused_length());
    });
}

std::string refused_character_text(const std::string& box, QChar typed, NumberSign sign)
{
    const bool negative = sign == NumberSign::MayBeNegative;
    std::string text = box + ": \"" + QString(typed).toStdString() + "\" cannot be typed here; this box takes " +
                       (negative ? "digits, one decimal point and a leading minus sign" : "digits and one decimal point") +
                       " only.";
    if (typed == QChar('-') && !negative) text += " It cannot hold a negative value.";
    return text;
}

namespace {

// Qt offers a key to the focus widget as ShortcutOverride before it tries the shortcuts; a widget
// that accepts it keeps the key. This filter answers in the box's place when an enabled action of
// the window has that key.
class MenuShortcutsFirst : public QObject {
public:
    MenuShortcutsFirst(QWidget* window, QLineEdit* box) : QObject(box), window_(window), box_(box) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // A writable box keeps its editing keys even where a menu uses them. A read-only box
        // yields them, but only to a matching action: without one, Ctrl+C still copies from it.
        if (!box_->isReadOnly() &&
            (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
             key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll) ||
             key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)))
            return false;
        const QKeySequence typed(key->keyCombination());
        // Looked up at each key, so actions added, enabled or disabled later are respected.
        for (const QAction* action : window_->findChildren<QAction*>())
            if (action->isEnabled() && action->shortcuts().contains(typed)) {
                event->ignore();  // not the box's: the menu item takes it
                return true;
            }
        return false;
    }

private:
    QWidget* window_;
    QLineEdit* box_;
};

}  // namespace

void menu_shortcuts_over_boxes(QWidget* window)
{
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) box->installEventFilter(new MenuShortcutsFirst(window, box));
}

void select_all_on_focus(QLineEdit* box) { box->installEventFilter(new SelectAllOnFocus(box)); }

bool is_field_focus_change(const QEvent* event)
{
    // Focus that moves because a window is activated or a popup opens does not count as moving
    // between fields.
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// When a message box takes the focus, editing_ stays set, so the return gives None instead of a
// second Enter. Tabbing from one box to the next gives Leave, then Enter.
FieldFocusTracker::Change FieldFocusTracker::change(QObject* box, const QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (box == editing_) return Change::None;  // back from a message box, a popup or another window
        editing_ = box;
        return Change::Enter;
    }
    if (event->type() == QEvent::FocusOut && is_field_focus_change(event)) {
        if (box == editing_) editing_ = nullptr;
        return Change::Leave;
    }
    return Change::None;
}

void show_read_only(QLineEdit* box, bool read_only)
{
    box->setReadOnly(read_only);
    // Tab skips a read-only box, but a click still focuses it, so its text can be selected and
    // copied.
    box->setFocusPolicy(read_only ? Qt::ClickFocus : Qt::StrongFocus);
    QPalette palette = box->palette();
    // Colours come from the application's palette, not the box's own, so switching back restores
    // the normal background.
    const QPalette standard = QApplication::palette(box);
    palette.setColor(QPalette::Base, standard.color(read_only ? QPalette::Window : QPalette::Base));
    box->setPalette(palette);
}

std::vector<std::string> set_tab_order(QWidget& window, const std::vector<std::string>& chain)
{
    std::vector<std::string> not_found;
    QWidget* previous = nullptr;
    for (const std::string& name : chain) {
        auto* control = window.findChild<QWidget*>(QString::fromStdString(name));
        if (!control) {
            qWarning().noquote() << "Tab order of" << window.objectName() << ": no control named"
                                 << QString::fromStdString(name);
            not_found.push_back(name);
            continue;
        }
        // A missing name leaves `previous` alone, so its neighbours are linked: "a", "bb", "b"
        // without a "bb" joins "a" to "b".
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
    return not_found;
}

namespace {

class CtrlTabTypesATab : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* box = qobject_cast<QPlainTextEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!box || key->key() != Qt::Key_Tab || !(key->modifiers() & Qt::ControlModifier)) return false;
        // A read-only box gets no tab, yet the key is still consumed.
        if (!box->isReadOnly()) box->insertPlainText(QStringLiteral("\t"));
        return true;
    }
};

}  // namespace

void tab_leaves_text_box(QPlainTextEdit* box)
{
    box->setTabChangesFocus(true);
    box->installEventFilter(new CtrlTabTypesATab(box));
}

bool check_combo_value(QComboBox* combo, UiServices& ui)
{
    const QString text = combo->currentText();
    for (int i = 0; i < combo->count(); ++i) {
        // Any beginning of an item will do, case included: with ENGLISH and METRIC, "MET" passes
        // but "metric" is reported and becomes ENGLISH. Empty text passes unless the list is
        // empty.
        if (combo->itemText(i).startsWith(text, Qt::CaseSensitive)) return false;
    }
    ui.tell("Value not present in the list... Please enter a valid value..");
    if (combo->count() > 0) {
        combo->setCurrentIndex(0);
        combo->setEditText(combo->itemText(0));
    }
    return true;
}

void send_tab(QWidget* window)
{
    // A window remembers its focus child even while inactive; the application's focus widget
    // serves only when no window is given.
    QWidget* target = window ? window->focusWidget() : QApplication::focusWidget();
    if (!target) target = window;
    if (!target) return;
    // Posted, so the key being handled finishes first; the event queue owns and deletes the event.
    // It carries no text, so NumericKeyFilter lets it through.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

}  // namespace platform
