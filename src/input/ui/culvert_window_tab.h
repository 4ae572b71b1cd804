#pragma once

// What the tabs of the culvert input window share: the base class of a tab's
// part of the window, which builds its boxes, holds which CULVERT columns they
// show and runs their field rules; and how a box's text is read and written.

#include "culvert/core/culvert_record.h"
#include "input/core/field_rules.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace platform {
class UiServices;
}
namespace project {
struct Session;
}

namespace input {

class CulvertWindow;
struct CulvertWindowHooks;

inline constexpr int kBoxWidth = 74;

// The text a line edit or a combo box shows.
std::string text_of(const QWidget* box);

// Writes a text into a box only when it differs, so that a rule touching
// many columns leaves the caret and selection of the others alone. A combo
// box shows a text outside its list exactly as given.
void set_text(QWidget* box, const std::string& text);

// Fills a list with the items and keeps the text it showed, in the list or not.
void set_items(QComboBox* combo, const std::vector<std::string_view>& items);
template <class Items>
void set_items(QComboBox* combo, const Items& items)
{
    set_items(combo, std::vector<std::string_view>(std::begin(items), std::end(items)));
}

// A column heading above a row of boxes.
QLabel* heading(const char* text, QWidget* parent);

// One tab's part of the culvert input window: the culvert data, the flow data,
// the roadway or the tailwater. It builds its boxes, binds each to its CULVERT
// column (the only place that says which columns the part shows) and runs the
// rules of its boxes when the window tells it that one was entered or left.
// What the parts share (the record as all boxes hold it, the box being
// edited, the messages) stays with the window.
class CulvertWindowTab : public QWidget {
    Q_OBJECT
public:
    // Copies the texts of this part's boxes into their columns of the record.
    virtual void read_columns(culvert::CulvertRecord& record) const;
    // Shows the record's columns in this part's boxes.
    virtual void show_columns(const culvert::CulvertRecord& record);

    // The rules of a box of this part, by the role and index it was made with.
    virtual void enter_field(QWidget* box, int role, int index);
    virtual void leave_field(QWidget* box, int role, int index);

protected:
    explicit CulvertWindowTab(CulvertWindow& window);

    // Boxes of the window: named for their control (objectName), watched by the
    // window for their field rules, which it hands back with `role` and `index`.
    QLineEdit* line(const std::string& name, int max_length, bool numeric, int role = 0, int index = 0);
    QComboBox* combo(const std::string& name, int role = 0, int index = 0);
    // A unit caption, numbered within its array across the whole window
    // ("ftm(0)", "ftm(1)", ...) and switched to metric by the window.
    QLabel* unit_label(const char* array, const char* english);
    void bind(culvert::CulvertColumn column, QWidget* box);
    struct Option {
        std::string name;  // objectName
        std::string caption;
    };
    // Option buttons in `parent`, one for each option in order, added to
    // `layout`: buttons[i] is the i-th, and a click on it runs choose(i).
    void add_options(std::span<QRadioButton*> buttons, const std::vector<Option>& options, QWidget* parent,
                     QBoxLayout* layout, const std::function<void(int)>& choose);

    // The window's record as every part's boxes hold it, and writing one back
    // into every part.
    culvert::CulvertRecord record() const;
    void put(const culvert::CulvertRecord& record);

    // Messages and questions of a rule: the focus moves they cause run no rule.
    void show_warning(const FieldWarning& warning);
    void tell_warning(const std::string& text);
    bool ask_yes_no(const std::string& question);
    void not_available(const std::string& feature);
    // A Clear command of a part: asks `question` (OK or Cancel, Cancel the
    // default) and on OK empties the columns of the packed points; true then.
    bool clear_columns_if_ok(const std::string& question, std::initializer_list<culvert::CulvertColumn> columns);

    // The text of the box being edited when it was entered.
    const std::string& entry_text() const;
    void set_entry_text(const std::string& text);

    bool adding() const;
    void show_culvert_number(const std::string& number);
    void update_status_bar();
    const CulvertWindowHooks& hooks() const;

    CulvertWindow& window_;
    project::Session& session_;
    platform::UiServices& ui_;

private:
    std::vector<std::pair<culvert::CulvertColumn, QWidget*>> bound_;
};

}  // namespace input
