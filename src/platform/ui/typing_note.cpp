#include "platform/ui/typing_note.h"

#include "platform/ui/input_filters.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>

namespace platform {

TypingNote::TypingNote(QWidget* window) : QLabel(window)
{
    setObjectName("typing_note");
    setTextFormat(Qt::PlainText);  // a box's caption or a typed key is never markup
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
    setMinimumHeight(fontMetrics().height());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(160, 0, 0));
    setPalette(palette);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focus_moved(now); });
}

void TypingNote::tell(const std::string& text)
{
    box_ = QApplication::focusWidget();
    setText(QString::fromStdString(text));
    focus_moved(box_);
}

void TypingNote::clear_note()
{
    QObject::disconnect(clearing_);
    box_ = nullptr;
    clear();
}

void TypingNote::focus_moved(QWidget* now)
{
    QObject::disconnect(clearing_);
    if (text().isEmpty()) return;
    auto* edit = qobject_cast<QLineEdit*>(now);
    if (!edit || edit == box_ || edit->window() != window()) return;
    clearing_ = connect(edit, &QLineEdit::textEdited, this, [this] { clear_note(); });
}

TypingNote& typing_note(QWidget& window)
{
    if (auto* note = window.findChild<TypingNote*>(QStringLiteral("typing_note"))) return *note;
    auto* note = new TypingNote(&window);
    if (auto* box = qobject_cast<QBoxLayout*>(window.layout()))
        box->addWidget(note);
    else if (window.layout())
        window.layout()->addWidget(note);
    return *note;
}

void RefusedCharacterTeller::tell(const std::string& box, QChar typed, bool negative)
{
    typing_note(window_).tell(
        refused_character_text(box, typed, negative ? NumberSign::MayBeNegative : NumberSign::PositiveOnly));
}

std::string too_long_text(const std::string& caption, int max_length, const QString& refused)
{
    const std::string limit = caption + ": this box holds at most " + std::to_string(max_length) + " characters; ";
    if (refused.size() > 1)
        return limit + "the pasted text (" + std::to_string(refused.size()) + " characters) was refused whole.";
    return limit + "the \"" + refused.toStdString() + "\" typed after them was refused. Check the number in the box.";
}

namespace {

class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit* box, int max_length, std::string caption)
        : QObject(box), max_length_(max_length), caption_(std::move(caption))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (!box || box->isReadOnly()) return false;
        QString added;
        if (key->matches(QKeySequence::Paste))
            added = QApplication::clipboard()->text();
        else if (!key->text().isEmpty() && key->text().front().isPrint())
            added = key->text();
        if (added.isEmpty()) return false;
        const qsizetype kept = box->text().size() - box->selectedText().size();
        if (kept + added.size() <= max_length_) return false;
        if (QWidget* window = box->window()) typing_note(*window).tell(too_long_text(caption_, max_length_, added));
        return true;  // refused whole: a number is never cut to the limit
    }

private:
    int max_length_;
    std::string caption_;
};

}  // namespace

void limit_typing(QLineEdit* box, int max_length, std::string caption)
{
    box->installEventFilter(new TypingLimit(box, max_length, std::move(caption)));
}

}  // namespace platform
