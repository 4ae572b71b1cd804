#pragma once

// What a field rule of the culvert input window tells the user: a message,
// the control that then gets the focus and the tab that is shown. The rules
// themselves change the record's texts; the window only shows the message.

#include <optional>
#include <string>
#include <string_view>

namespace input {

enum class MessageIcon { None, Information, Warning };

// The tabs of the culvert input window.
enum class CulvertTab { None = -1, CulvertData = 0, FlowData = 1, RoadwayTailwater = 2 };

struct FieldWarning {
    std::string text;
    std::string focus;                  // objectName of the control that gets the focus; empty: it stays
    CulvertTab tab = CulvertTab::None;  // the tab shown with the message
    MessageIcon icon = MessageIcon::Warning;

    bool operator==(const FieldWarning&) const = default;
};

using RuleWarning = std::optional<FieldWarning>;

// The objectName of member `index` of a control array: "C_Length(0)".
std::string control_name(std::string_view array, int index);

// Blank: empty once leading and trailing blanks are trimmed.
bool is_blank(std::string_view text);

}  // namespace input
