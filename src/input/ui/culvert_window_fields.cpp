// The culvert window's boxes: following the box being edited through its focus
// events, running its leave rule, and telling the rules' warnings once each.

#include "input/ui/culvert_window.h"

#include "input/core/box_texts.h"
#include "input/ui/culvert_window_tab.h"
#include "platform/qt_text.h"
#include "platform/ui/typing_note.h"
#include "platform/ui/ui_services.h"

#include <QEvent>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>

namespace input {

using platform::q;

namespace {

platform::Icon icon_of(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return platform::Icon::Information;
    case MessageIcon::Warning: return platform::Icon::Warning;
    case MessageIcon::None: break;
    }
    return platform::Icon::None;
}

}  // namespace

// A character the numeric key filter dropped: the note line says which box
// takes what, instead of "-5" turning into "5" without a word, and the typing
// goes on.
void CulvertWindow::refuse_typed(const std::string& box, QChar typed, bool negative)
{
    platform::RefusedCharacterTeller(*this).tell(box_caption(box), typed, negative);
}


bool CulvertWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (auto it = fields_.find(watched); it != fields_.end()) {
        auto* box = static_cast<QWidget*>(watched);
        // The box being edited is followed through every focus event, a rule's
        // own moves included, so that its entry text is always its own.
        const Field& field = it->second;
        switch (focus_.change(watched, event)) {
        case platform::FieldFocusTracker::Change::Enter:
            entry_text_ = text_of(box);
            if (!in_rule_) field.tab->enter_field(box, field.role, field.index);
            break;
        case platform::FieldFocusTracker::Change::Leave:
            if (in_rule_) break;
            if (const RuleWarning w = too_long_warning(box))
                show_warning(*w);
            else
                field.tab->leave_field(box, field.role, field.index);
            break;
        case platform::FieldFocusTracker::Change::None: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs the leave rule of the box being edited, as the Tab keystroke that
// moves the focus on does, before a command reads the record.
void CulvertWindow::commit_focused_field()
{
    QWidget* focused = focusWidget();
    if (!focused || in_rule_) return;
    auto it = fields_.find(focused);
    if (it == fields_.end() && focused->parentWidget())  // the line edit inside an editable list
        it = fields_.find(focused->parentWidget());
    if (it == fields_.end()) return;
    auto* box = static_cast<QWidget*>(it->first);
    const Field& field = it->second;
    if (const RuleWarning w = too_long_warning(box))
        show_warning(*w);
    else
        field.tab->leave_field(box, field.role, field.index);
    entry_text_ = text_of(box);  // the box stays focused: its edit starts again from what it now holds
}

RuleWarning CulvertWindow::too_long_warning(QWidget* box) const
{
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (!edit) return std::nullopt;
    const std::string refusal = platform::too_long_refusal(edit);
    if (refusal.empty()) return std::nullopt;
    CulvertTab tab = CulvertTab::None;
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->widget(i)->isAncestorOf(edit)) tab = CulvertTab(i);
    return FieldWarning{refusal, edit->objectName().toStdString(), tab, MessageIcon::Warning};
}

void CulvertWindow::show_warning(const FieldWarning& w)
{
    in_rule_ = true;
    if (w.tab != CulvertTab::None) tabs_->setCurrentIndex(int(w.tab));
    if (!told_in_command_ || std::find(told_in_command_->begin(), told_in_command_->end(), w.text) ==
                                 told_in_command_->end()) {
        ui_.tell(w.text, icon_of(w.icon));
        if (told_in_command_) told_in_command_->push_back(w.text);
    }
    if (!w.focus.empty())
        if (auto* box = findChild<QWidget*>(q(w.focus)); box && box->isEnabled()) box->setFocus(Qt::OtherFocusReason);
    in_rule_ = false;
}

void CulvertWindow::tell_warning(const std::string& text)
{
    in_rule_ = true;
    ui_.tell(text, platform::Icon::Warning);
    in_rule_ = false;
}

bool CulvertWindow::ask_yes_no(const std::string& question)
{
    in_rule_ = true;
    const bool yes = ui_.ask_yes_no(question, platform::Icon::None, {}, platform::Answer::No);
    in_rule_ = false;
    return yes;
}

}  // namespace input
