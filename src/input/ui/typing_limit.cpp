#include "input/ui/typing_limit.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace input {
namespace {

class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit* box, int max_length) : QObject(box), max_length_(max_length) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (!box) return false;
        qsizetype added = 0;
        if (key->matches(QKeySequence::Paste))
            added = QApplication::clipboard()->text().size();
        else if (!key->text().isEmpty() && key->text().front().unicode() >= 32)
            added = key->text().size();
        if (added == 0) return false;
        const qsizetype kept = box->text().size() - box->selectedText().size();
        return kept + added > max_length_;  // drop what would pass the limit
    }

private:
    int max_length_;
};

}  // namespace

void limit_typing(QLineEdit* box, int max_length) { box->installEventFilter(new TypingLimit(box, max_length)); }

}  // namespace input
