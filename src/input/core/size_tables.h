#pragma once

// The standard sizes of elliptical pipes, pipe-arches and long-span arches,
// one table per shape and unit system, as the size pickers list them
// (AASHTO M 207 / ASTM C507 elliptical and arch concrete pipe, AASHTO M 36
// corrugated-metal pipe-arches, manufacturers' long-span structural-plate
// arches), and what choosing a size writes into a barrel row.

#include "culvert/core/culvert_record.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace input {

enum class PickerKind {
    Pipe,      // span and rise copied; material and n unchanged
    PipeArch,  // span and rise copied; the picker's material and n
    LongSpan,  // span and rise from feet or metres; material and n unchanged
};

using SizeRow = std::array<std::string, 4>;

struct SizePicker {
    std::string_view name;     // window objectName
    std::string_view caption;  // window title
    std::string_view title;    // title label
    std::string_view list;     // list objectName
    std::string_view select_button;
    std::string_view cancel_button;
    std::array<std::string_view, 4> headings;
    PickerKind kind;
    std::string_view material;  // PipeArch only
    std::string_view manning;   // PipeArch only
    double size_units = 1.0;    // LongSpan: inches per foot or millimetres per metre
    bool first_row_selected = false;
    std::string_view empty_selection_message;

    // The list items, fields in the order of the headings.
    std::vector<SizeRow> rows() const;

    // The shape and unit system of the picker.
    std::string_view shape;
    bool english;
};

// The fourteen pickers.
const std::vector<SizePicker>& size_pickers();

// The picker for a barrel of that shape in a project of that unit system;
// none for circular and box barrels (and any shape without standard sizes).
const SizePicker* size_picker_for(std::string_view shape, std::string_view unit_system);

// What choosing a row of a picker writes into the barrel row.
struct SizeChoice {
    std::string span;
    std::string rise;
    std::optional<std::string> material;
    std::optional<std::string> manning;
    bool material_locked = false;  // the material box is locked afterwards
};
SizeChoice size_choice(const SizePicker& picker, const SizeRow& row);

// Writes the choice into barrel row 0 to 3; false, and nothing written, for
// any other row (the broken-back segments have no sizes).
bool apply_size_choice(culvert::CulvertRecord& record, int row, const SizeChoice& choice);

}  // namespace input
