/*
 * Moves text between a tab's boxes and the columns of a culvert record, and makes the boxes
 * themselves. A tab makes a box with line or combo and then binds it; a box left unbound is
 * neither read nor filled here. From then on read_columns and show_columns walk the same list of
 * pairs in opposite directions. A rule works on a whole record: it takes one with record(),
 * changes columns and hands it back with put(). State that spans tabs stays in the window, and the
 * short methods at the end forward to it.
 */
#include "input/ui/culvert_window_tab.h"

#include "input/core/box_texts.h"
#include "input/ui/culvert_window.h"
#include "platform/qt_text.h"
#include "platform/ui/input_filters.h"
#include "platform/ui/typing_note.h"
#include "platform/ui/ui_services.h"

#include <QComboBox>
#include <QLabel>
#include <QBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace input {

using culvert::CulvertColumn;
using culvert::CulvertRecord;
using platform::q;

// A widget of another kind, or a null pointer, gives an empty text, the same as an empty box.
std::string text_of(const QWidget* box)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(box)) return e->text().toStdString();
    if (const auto* c = qobject_cast<const QComboBox*>(box)) return c->currentText().toStdString();
    return {};
}

void set_text(QWidget* box, const std::string& text)
{
    const QString t = QString::fromStdString(text);
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        if (e->text() != t) e->setText(t);
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        if (c->currentText() == t) return;
        // The match is exact, so with "IA" in the list a stored "ia" finds nothing and the index
        // becomes -1. That empties the edit line, which is why the text is written after the index
        // and not before.
        c->setCurrentIndex(c->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive));
        c->setEditText(t);
    }
}

void set_items(QComboBox* combo, const std::vector<std::string_view>& items)
{
    // Read before clear(), which empties the edit line too. The first item added to an empty list
    // becomes current, so index and text are both set again after the loop.
    const QString keep = combo->currentText();
    combo->clear();
    for (std::string_view item : items) combo->addItem(q(item));
    combo->setCurrentIndex(combo->findText(keep, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setEditText(keep);
}

QLabel* heading(const char* text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    label->setFixedWidth(kBoxWidth);
    return label;
}

// Qt deletes child widgets after the window's own members are gone, so a tab's destructor must not
// use window_.
CulvertWindowTab::CulvertWindowTab(CulvertWindow& window)
    : QWidget(&window), window_(window), session_(window.session_), ui_(window.ui_)
{
}

void CulvertWindowTab::read_columns(CulvertRecord& record) const
{
    // Columns without a box here keep what the record already held, so several tabs can fill one
    // record in turn.
    for (const auto& [column, box] : bound_) record[column] = text_of(box);
}

void CulvertWindowTab::show_columns(const CulvertRecord& record)
{
    for (const auto& [column, box] : bound_) set_text(box, record[column]);
}

void CulvertWindowTab::enter_field(QWidget*, int, int) {}
void CulvertWindowTab::leave_field(QWidget*, int, int) {}

QLineEdit* CulvertWindowTab::line(const std::string& name, int max_length, bool numeric, int role, int index)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(q(name));
    // A number longer than its box is kept whole and refused when the box is left or saved.
    if (max_length > 0) platform::limit_kept_typing(box, max_length, box_caption(name));
    if (numeric) {
        const bool negative = takes_negative_numbers(name);
        // The filter runs long after this call, so the lambda holds its own copy of the name.
        platform::numeric_key_filter(
            box, negative ? platform::NumberSign::MayBeNegative : platform::NumberSign::PositiveOnly,
            [this, name, negative](QChar typed) { window_.refuse_typed(name, typed, negative); });
    }
    platform::select_all_on_focus(box);
    box->setFixedWidth(kBoxWidth);
    window_.watch_field(box, this, role, index);
    return box;
}

QComboBox* CulvertWindowTab::combo(const std::string& name, int role, int index)
{
    auto* box = new QComboBox(this);
    box->setObjectName(q(name));
    box->setEditable(true);
    // Otherwise Enter would add a typed text to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFixedWidth(kBoxWidth + 12);
    window_.watch_field(box, this, role, index);
    return box;
}

QLabel* CulvertWindowTab::unit_label(const char* array, const char* english)
{
    return window_.unit_label(this, array, english);
}

void CulvertWindowTab::bind(CulvertColumn column, QWidget* box) { bound_.emplace_back(column, box); }

void CulvertWindowTab::add_options(std::span<QRadioButton*> buttons, const std::vector<Option>& options,
                                   QWidget* parent, QBoxLayout* layout, const std::function<void(int)>& choose)
{
    for (std::size_t i = 0; i < options.size() && i < buttons.size(); ++i) {
        auto* option = new QRadioButton(q(options[i].caption), parent);
        option->setObjectName(q(options[i].name));
        // clicked, unlike toggled, is not sent by setChecked, so showing a stored choice does not
        // run choose.
        connect(option, &QRadioButton::clicked, this, [choose, i] { choose(int(i)); });
        buttons[i] = option;
        layout->addWidget(option);
    }
}

bool CulvertWindowTab::clear_columns_if_ok(const std::string& question, std::initializer_list<CulvertColumn> columns)
{
    if (ui_.ask({{}, question, platform::Icon::Question, platform::Buttons::OkCancel, platform::Answer::Cancel}) !=
        platform::Answer::Ok)
        return false;
    // Taken after the answer, so that put() writes back what the boxes hold now.
    CulvertRecord r = record();
    for (CulvertColumn column : columns) r[column].clear();
    put(r);
    return true;
}

// A copy: changes reach the boxes only through put(), and a copy kept across another put() would
// write old texts back.
CulvertRecord CulvertWindowTab::record() const { return window_.record(); }
void CulvertWindowTab::put(const CulvertRecord& record) { window_.put(record); }
void CulvertWindowTab::show_warning(const FieldWarning& warning) { window_.show_warning(warning); }
void CulvertWindowTab::tell_warning(const std::string& text) { window_.tell_warning(text); }
bool CulvertWindowTab::ask_yes_no(const std::string& question) { return window_.ask_yes_no(question); }
void CulvertWindowTab::not_available(const std::string& feature) { window_.not_available(feature); }
// Refers to the window's own string, so it changes with the next set_entry_text.
const std::string& CulvertWindowTab::entry_text() const { return window_.entry_text_; }
void CulvertWindowTab::set_entry_text(const std::string& text) { window_.entry_text_ = text; }
bool CulvertWindowTab::adding() const { return window_.adding_; }
void CulvertWindowTab::show_culvert_number(const std::string& number) { window_.status_number_->setText(q(number)); }
void CulvertWindowTab::update_status_bar() { window_.update_status_bar(); }
const CulvertWindowHooks& CulvertWindowTab::hooks() const { return window_.hooks_; }

}  // namespace input
