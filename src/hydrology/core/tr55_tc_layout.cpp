/*
 * Converts the window's boxes between a map keyed by box name and the comma-joined texts of the
 * record. The two name arrays in the header fix the position of every field, so restore and join
 * both walk them and must agree on their order. decode lays stored fields over what the map
 * already holds, which is why it is meant to follow defaults.
 */
#include "hydrology/core/tr55_tc_layout.h"

#include "common/number_text.h"
#include "hydrology/core/tr55_packed.h"

#include <algorithm>
#include <vector>

namespace hydrology {
namespace {

// With the text "1,2" there is one comma, so two fields are present: the first two boxes are set
// and the rest are left alone.
template <std::size_t N>
void restore(std::map<std::string, std::string>& boxes, const std::array<std::string_view, N>& names,
             std::string_view text)
{
    if (text.empty()) return;
    const auto parts = split_fields(text, ',', N);
    // Fields that the text does not reach keep their defaults.
    const std::size_t present = std::size_t(std::count(text.begin(), text.end(), ',')) + 1;
    for (std::size_t i = 0; i < N && i < present; ++i) {
        const std::string& piece = parts[i];
        // Descriptions are taken as they stand; in the other boxes a piece that is no number is
        // stored as empty rather than leaving the default.
        boxes[std::string(names[i])] = is_tr55_text_box(names[i]) || common::is_number(piece) ? piece : std::string();
    }
}

template <std::size_t N>
std::string join(const std::map<std::string, std::string>& boxes, const std::array<std::string_view, N>& names)
{
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) text += ',';
        // A box missing from the map still takes its comma, so later fields keep their positions.
        const auto it = boxes.find(std::string(names[i]));
        if (it != boxes.end()) text += it->second;
    }
    return text;
}

}  // namespace

bool is_tr55_text_box(std::string_view box)
{
    return box == "surf_desc" || box == "Surf_type2" || box == "Surf_type3";
}

std::string tr55_box_default(std::string_view box)
{
    if (box == "surf_desc") return "Smooth asphalt";
    if (box == "Surf_type2" || box == "Surf_type3") return "Unpaved";
    if (box == "gn4" || box == "gn5") return "0.016";
    if (box.starts_with("slope_") || box == "RC_value" || box == "TotalTc") return "";
    return "0.0";
}

Tr55TcLayout Tr55TcLayout::defaults()
{
    Tr55TcLayout layout;
    for (auto name : kTcStr1Boxes) layout.boxes[std::string(name)] = tr55_box_default(name);
    for (auto name : kTcStr2Boxes) layout.boxes[std::string(name)] = tr55_box_default(name);
    return layout;
}

void Tr55TcLayout::decode(std::string_view tcstr1_text, std::string_view tcstr2_text, std::string_view options)
{
    restore(boxes, kTcStr1Boxes, tcstr1_text);
    restore(boxes, kTcStr2Boxes, tcstr2_text);
    if (options.empty()) return;
    const auto parts = split_fields(options, ',', ticked.size());
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        const auto value = common::parse_number(parts[i]);
        // A part that is 0 or no number unticks the box, so an earlier tick does not survive a
        // non-empty options text.
        ticked[i] = value && *value != 0;
    }
}

std::string Tr55TcLayout::tcstr1() const { return join(boxes, kTcStr1Boxes); }
std::string Tr55TcLayout::tcstr2() const { return join(boxes, kTcStr2Boxes); }

std::string Tr55TcLayout::tcoptionstr() const
{
    std::string text;
    for (std::size_t i = 0; i < ticked.size(); ++i) text += std::string(i ? "," : "") + (ticked[i] ? "1" : "0");
    return text;
}

}  // namespace hydrology
