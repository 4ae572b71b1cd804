/*
 * Shows a red note in a window saying why typing into a line edit was refused or is too long. The
 * limit functions install handlers on a box; these build a text, find or create the window's note
 * and hand it over with tell. The note then follows the application's focus, so that the first
 * edit in another line edit of the same window wipes it. The kept limit stores its number and
 * caption as properties of the box, where too_long_refusal reads them back.
 */
#include "platform/ui/typing_note.h"

#include "platform/ui/input_filters.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLayout>
#include <QLineEdit>

#include <memory>

namespace platform {

TypingNote::TypingNote(QWidget* window) : QLabel(window)
{
    setObjectName("typing_note");
    setTextFormat(Qt::PlainText);  // a box's caption or a typed key is never markup
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
    // At least one line of height is held while the note is empty, so a one-line text does not
    // push the widgets around it about.
    setMinimumHeight(fontMetrics().height());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(160, 0, 0));
    setPalette(palette);
    // The signal covers the whole application, so focus_moved has to sort out other windows
    // itself.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focus_moved(now); });
}

void TypingNote::tell(const std::string& text, QWidget* box)
{
    box_ = box ? box : QApplication::focusWidget();
    setText(QString::fromStdString(text));
    // If the previous note was about another box, the clearing connection may sit on this one, and
    // its next edit would wipe the new note. This call drops that connection.
    focus_moved(box_);
}

void TypingNote::clear_note()
{
    QObject::disconnect(clearing_);
    box_ = nullptr;
    clear();
}

void TypingNote::clear_about(const QWidget* box, const QString& said)
{
    // Both must match: a newer note about another box, or about another fault of this one, stays.
    if (box && box_ == box && text() == said) clear_note();
}

void TypingNote::focus_moved(QWidget* now)
{
    QObject::disconnect(clearing_);
    if (text().isEmpty()) return;
    auto* edit = qobject_cast<QLineEdit*>(now);
    // A null `now` (the application lost the focus) ends here too; the note stays and waits for
    // the next focus change.
    if (!edit || edit == box_ || edit->window() != window()) return;
    // textEdited comes from the user's edits and not from setText, so a value put in by the
    // program leaves the note standing.
    clearing_ = connect(edit, &QLineEdit::textEdited, this, [this] { clear_note(); });
}

TypingNote& typing_note(QWidget& window)
{
    // Found by the object name the constructor sets; if the two names differed, each refusal would
    // add another note line.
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

std::string too_long_text(const std::string& caption, int max_length, const QString& added, qsizetype would_hold)
{
    const std::string limit = caption + ": this box holds at most " + std::to_string(max_length) + " characters; ";
    // One refused character is taken for a key, a longer text for a paste or drop: "5" gives the
    // "typed after them" wording, "123" the "refused whole" one.
    if (added.size() > 1)
        return limit + "the text pasted or dropped into it was refused whole (the box would have held " +
               std::to_string(would_hold) + ").";
    return limit + "the \"" + added.toStdString() + "\" typed after them was refused. Check the number in the box.";
}

namespace {

constexpr const char* kKeptLimit = "tessaline_kept_length_limit";
constexpr const char* kKeptCaption = "tessaline_kept_length_caption";

}  // namespace

void limit_kept_typing(QLineEdit* box, int max_length, std::string caption)
{
    box->setProperty(kKeptLimit, max_length);
    box->setProperty(kKeptCaption, QString::fromStdString(caption));
    // What the note last said of the box's length, so that only that is cleared.
    auto said = std::make_shared<QString>();
    QObject::connect(box, &QLineEdit::textEdited, box, [box, max_length, caption, said](const QString& text) {
        QWidget* window = box->window();
        if (!window || text.size() <= max_length) return;
        const std::string note = caption + ": the box holds " + std::to_string(text.size()) +
                                 " characters, more than the " + std::to_string(max_length) +
                                 " it may keep. Shorten the number before you leave the box.";
        *said = QString::fromStdString(note);
        typing_note(*window).tell(note, box);
    });
    // Shortened (typed, or a text put in by the window), the box holds what it
    // may keep again: the note about its length goes.
    QObject::connect(box, &QLineEdit::textChanged, box, [box, max_length, said](const QString& text) {
        // `said` is shared with the handler above and is empty until that one has complained about
        // this box.
        if (text.size() > max_length || said->isEmpty()) return;
        if (QWidget* window = box->window())
            if (auto* note = window->findChild<TypingNote*>(QStringLiteral("typing_note"))) note->clear_about(box, *said);
    });
}

std::string too_long_refusal(const QLineEdit* box)
{
    // A stored text longer than the box is the engineer's and is kept as it is, until edited.
    const QVariant limit = box->property(kKeptLimit);
    // setText resets the modified flag and a user's edit sets it. With a limit of 8, a stored text
    // of 12 characters passes until it is edited; edited to 11, it is refused.
    if (!limit.isValid() || !box->isModified() || box->text().size() <= limit.toInt()) return {};
    return box->property(kKeptCaption).toString().toStdString() + ": \"" + box->text().toStdString() + "\" has " +
           std::to_string(box->text().size()) + " characters; this box keeps at most " +
           std::to_string(limit.toInt()) + ". Please shorten it.";
}

void limit_typing(QLineEdit* box, int max_length, std::string caption)
{
    limit_length(box, max_length,
                 [box, max_length, caption = std::move(caption)](const QString& added, qsizetype would_hold) {
                     if (QWidget* window = box->window())
                         typing_note(*window).tell(too_long_text(caption, max_length, added, would_hold), box);
                 });
}

}  // namespace platform
