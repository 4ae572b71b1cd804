#include "platform/ui/input_filters.h"

#include "platform/ui/ui_services.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QValidator>

namespace platform {
namespace {

// Validates what a paste (or any edit) would leave in a numeric box. Typing is
// already narrowed by the key filter; this catches pasted and dropped text.
class NumericTextValidator : public QValidator {
public:
    NumericTextValidator(NumberSign sign, QObject* parent) : QValidator(parent), sign_(sign) {}
    State validate(QString& input, int&) const override
    {
        return is_numeric_box_text(input, sign_) ? Acceptable : Invalid;
    }

private:
    NumberSign sign_;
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
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            send_tab(box->window());
            return true;
        }
        const QString text = key->text();
        if (text.isEmpty()) return false;  // navigation keys, shortcuts without text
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
    if (typed == QChar('\r') || typed == QChar('\n')) return KeyAction::NextField;
    if (typed >= QChar('0') && typed <= QChar('9')) return KeyAction::Pass;
    // Control characters: Backspace, Tab, and the Delete key, which X11 sends as DEL (127).
    if (!typed.isPrint()) return KeyAction::Pass;
    if (typed == QChar('.'))
        return (selected_text.contains('.') || !text.contains('.')) ? KeyAction::Pass : KeyAction::Drop;
    if (typed == QChar('-') && sign == NumberSign::MayBeNegative && insert_at == 0) {
        // The text that stays beside the new minus: the selection is replaced.
        const QString kept = text.mid(selected_text.size());
        return kept.contains('-') ? KeyAction::Drop : KeyAction::Pass;
    }
    return KeyAction::Drop;
}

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

void numeric_key_filter(QLineEdit* box, NumberSign sign, std::function<void(QChar)> on_refused)
{
    box->installEventFilter(new NumericKeyFilter(sign, std::move(on_refused), box));
    box->setValidator(new NumericTextValidator(sign, box));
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

class MenuShortcutsFirst : public QObject {
public:
    MenuShortcutsFirst(QWidget* window, QLineEdit* box) : QObject(box), window_(window), box_(box) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!box_->isReadOnly() &&
            (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
             key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll) ||
             key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)))
            return false;
        const QKeySequence typed(key->keyCombination());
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
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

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
    box->setFocusPolicy(read_only ? Qt::ClickFocus : Qt::StrongFocus);
    QPalette palette = box->palette();
    const QPalette standard = QApplication::palette(box);
    palette.setColor(QPalette::Base, standard.color(read_only ? QPalette::Window : QPalette::Base));
    box->setPalette(palette);
}

void set_tab_order(const std::vector<QWidget*>& chain)
{
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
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
    QWidget* target = window ? window->focusWidget() : QApplication::focusWidget();
    if (!target) target = window;
    if (!target) return;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

}  // namespace platform
