#pragma once

// The culvert tab's rules: culvert type, barrel rows, shapes, materials and
// inlet edges. Each rule works on the record's texts; the window runs it from
// the focus or click event named beside it and shows the warning it returns.
//
// Barrel rows: 0 is culvert 1, 1 to 3 the flanking culverts of a crossing of
// non-conforming culverts ("MCC"), 4 and 5 the second and third segment of a
// broken-back culvert ("BBC"), which have a length, an inlet elevation and a
// skew only.

#include "culvert/core/culvert_record.h"
#include "input/core/field_rules.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace input {

inline constexpr int kRowCount = 6;  // barrel rows 0 to 5, the broken-back segments included

// --- Texts of the value sets --------------------------------------------------

inline constexpr std::array<std::string_view, 3> kCulvertTypeCodes{"SCC", "BBC", "MCC"};
inline constexpr std::array<std::string_view, 3> kCulvertTypeCaptions{
    "Single Culvert / Multiple Barrels Conforming", "BrokenBack Culvert", "Multiple Culverts Non-Conforming"};

inline constexpr std::array<std::string_view, 9> kBarrelShapes{
    "Circular", "Elliptical", "Box", "ArchConc", "ArchSCor", "ArchMCor", "ArchLCor", "LSLPArch", "LSHPArch"};

struct BarrelMaterialText {
    std::string_view text;
    std::string_view manning;
};
inline constexpr std::array<BarrelMaterialText, 4> kBarrelMaterials{{
    {"Concrete", "0.013"},
    {"CMPSmCorr", "0.024"},
    {"CMPMedCorr", "0.027"},
    {"CMPLrgCorr", "0.033"},
}};

inline constexpr std::array<std::string_view, 4> kBarrelCounts{"1", "2", "3", "4"};

// Standard diameters and rises offered in the size lists: inches, millimetres.
inline constexpr std::array<std::string_view, 18> kEnglishSizes{"12", "15", "18", "21", "24", "27", "30", "36", "42",
                                                                "48", "54", "60", "66", "72", "78", "84", "90", "96"};
inline constexpr std::array<std::string_view, 10> kMetricSizes{"450",  "600",  "750",  "900",  "1050",
                                                               "1200", "1350", "1500", "1650", "1800"};

// --- Rows -------------------------------------------------------------------

// The length and inlet elevation of any row 0 to 5 (rows 4 and 5: C_LENGTH_S2,
// C_LENGTH_S3, IN_ELEV_S2, IN_ELEV_S3).
culvert::CulvertColumn length_column(int row);
culvert::CulvertColumn inlet_column(int row);
// The skew of culvert 1 (0) and of the two broken-back segments (1, 2).
culvert::CulvertColumn skew_column(int index);

// --- Culvert type -------------------------------------------------------------

// Sets the culvert type (code "SCC", "BBC" or "MCC"). Choosing the type the
// record already has changes nothing and returns false; any other choice
// clears the flanking culverts, the broken-back segments and their skews.
bool change_culvert_type(culvert::CulvertRecord& record, std::string_view code, std::string_view unit_system);
void clear_flanking_culverts(culvert::CulvertRecord& record, std::string_view unit_system);
void clear_broken_back_segments(culvert::CulvertRecord& record);
void clear_broken_back_skews(culvert::CulvertRecord& record);

// --- Leaving and entering row fields -----------------------------------------

inline constexpr std::string_view kLengthWarning =
    "Culvert Length is less than Roadway width!.  Please review Culvert Length.";
inline constexpr std::string_view kOutletWarning = "Outlet Elevation cannot be more than Inlet Elevation.";
inline constexpr std::string_view kDepressionTooDeep = "Culvert Depression Too Deep!  Please revise.";

// Leaving a length box: a blank length becomes "0.0"; a length shorter than
// the roadway width warns and keeps its text (a broken-back culvert compares
// the total of its three segments and shows the culvert tab); otherwise the
// length is written with two decimals.
RuleWarning check_culvert_length(culvert::CulvertRecord& record, int row);

// Entering a barrel-count box: culvert 1's inlet below its outlet warns, and
// for a broken-back culvert so does a segment inlet that is neither 0 nor at
// least culvert 1's outlet. At most two warnings; the focus goes to culvert
// 1's outlet elevation.
std::vector<FieldWarning> check_outlet_elevations(const culvert::CulvertRecord& record);

// Leaving an elevation box: two decimals; a blank stays blank; other text stays.
std::string elevation_on_leave(std::string_view text);
// Leaving a skew box: blank becomes "0"; above 90, or not a number, "90.0".
std::string skew_on_leave(std::string_view text);
// Leaving a depression box: blank becomes "0.0".
std::string depression_on_leave(std::string_view text);
// Leaving a depression box of culvert row 0 to 3: a depression not less than the
// row's Dia./Rise lies at or above the crown, which no barrel can hold: a warning
// names both as typed. The value stays as typed, and the solve refuses it.
RuleWarning check_depression(const culvert::CulvertRecord& record, int row, std::string_view unit_system);
// Leaving a bed-n box: blank becomes culvert 1's Manning n.
std::string bed_n_on_leave(std::string_view text, std::string_view culvert1_manning);

// Editing an existing culvert: a blank barrel count becomes "1", a blank
// depression "0.0" and a blank bed n culvert 1's Manning n, in rows 0 to 3.
void fill_blank_barrel_fields(culvert::CulvertRecord& record);

// --- Clear and Copy of a flanking culvert (k = 1, 2, 3: culverts #2 to #4) ----

// Culverts are cleared from the last one backwards: the warning when a later
// culvert still has a length (a blank or non-numeric length counts as not 0).
RuleWarning check_clear_flanking_row(const culvert::CulvertRecord& record, int k);
std::string clear_flanking_question(int k);
void clear_flanking_row(culvert::CulvertRecord& record, int k, std::string_view unit_system);

inline constexpr std::string_view kCopyFromCulvert1Question = "Do you want to Copy the data from Culvert # 1?";
inline constexpr std::string_view kInvalidResponse = "Invalid Response!";
// The prompt of the text-entry box of Copy into culvert k + 1 (k = 2, 3).
std::string copy_source_prompt(int k);

struct CopySource {
    enum class Status { Cancelled, Invalid, Row } status = Status::Cancelled;
    int row = 0;  // the source row when status is Row
};
// Reads the typed answer as text: "" and "0" cancel, "1" to "k" name a
// culvert, anything else (" 1", "1.0") is invalid.
CopySource copy_source_from_answer(int k, std::string_view answer);

// --- Shapes, materials and inlet edges ---------------------------------------

// What the window does with a row's boxes after a shape rule.
struct ShapeRuleEffect {
    bool span_enabled = false;
    bool material_enabled = true;
};

// A barrel of that shape has a span: every shape but "Circular".
bool has_span(std::string_view shape);

// Picking a shape in row 0 to 3: "Circular" empties the span; in a metric
// project the diameter (circular) or the span (any other shape) becomes
// "600" when `metric_default_size` is set; the pipe-arch and long-span shapes
// force their material and Manning n and lock the material box.
ShapeRuleEffect apply_shape_rules(culvert::CulvertRecord& record, int row, std::string_view unit_system,
                                  bool metric_default_size = true);

// Picking a material in row 0 to 3 sets its Manning n; a text outside the
// list of materials leaves the n as it is.
void apply_material_rule(culvert::CulvertRecord& record, int row);

// Copies row `source` into row k, then the shape's rules without the metric
// default size, then material, Manning n, depression and bed n.
ShapeRuleEffect copy_flanking_row(culvert::CulvertRecord& record, int k, int source, std::string_view unit_system);

// The inlet edges offered for culvert 1 of that shape and material (the
// HDS-5 inlet configurations of the shape family). "Rectangular", a shape of
// older records, counts as "Box".
std::vector<std::string_view> inlet_edges(std::string_view shape, std::string_view material);

// Rebuilds the list for culvert 1 and selects its first edge: C_MATERIAL_SHAPE
// becomes that edge, even when the new list holds the edge chosen before.
void fill_inlet_edge_list(culvert::CulvertRecord& record);

// --- Flanking culverts of older records --------------------------------------

// Reads CULVERT2_STR to CULVERT4_STR into rows 1 to 3: up to eight fields
// (length, inlet and outlet elevation, shape, rise, span, material, Manning
// n), the eighth keeping any further commas. A missing field leaves its
// column as it is; an empty text changes nothing.
void unpack_flanking_culvert_text(culvert::CulvertRecord& record);

}  // namespace input
