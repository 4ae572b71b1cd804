// Loading of the barrels of a culvert record into the work state, at the start of
// each discharge level.

#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "common/checked_math.h"
#include "engine/core/section_geometry.h"
#include "engine/core/work_state.h"

namespace engine {
namespace {

constexpr std::string_view kStep = "load_barrel_inputs";

std::string culvert_label(int row) { return "culvert " + std::to_string(row + 1); }

// Reads the record for one culvert row; every value that cannot be read is named
// in the notes and leaves its target as it was.
class RowReader {
public:
    RowReader(SolverWorkState& ws, const CulvertRecord& record, int row)
        : ws_(ws), record_(record), row_(row)
    {
    }

    // The number in the row's column, or none (with a warning).
    std::optional<double> number(std::string_view base) const
    {
        const std::string column = culvert_column(base, row_);
        const auto value = column_number(record_, column);
        if (!value) warn(column + " is empty or not a number");
        return value;
    }

    // Sets target to the column's number divided by `divisor`.
    void read(std::string_view base, double& target, double divisor = 1) const
    {
        if (const auto value = number(base))
            if (const auto scaled = common::divide(*value, divisor)) target = *scaled;
    }

    bool empty(std::string_view base) const { return column_text(record_, culvert_column(base, row_)).empty(); }

    void warn(std::string_view what) const
    {
        ws_.Notes.warn(kStep, culvert_label(row_) + ": " + std::string(what));
    }

private:
    SolverWorkState& ws_;
    const CulvertRecord& record_;
    int row_;
};

void select_coefficients(SolverWorkState& ws, const CulvertRecord& record)
{
    const std::string shape = column_text(record, "C_SHAPE");
    const std::string edge = column_text(record, "C_MATERIAL_SHAPE");
    const InletChoice choice = select_inlet_coefficients(
        shape, edge, column_text(record, "C_MATERIAL"), column_text(record, "C_DIARISE"),
        column_text(record, "C_SPAN"));
    ws.Coefficients = choice.values;
    if (choice.status == InletSelection::NoRow)
        ws.Notes.warn("select_inlet_coefficients", "no inlet-control coefficients for inlet edge \"" + edge +
                                                       "\" of a \"" + shape + "\" barrel; all are 0");
    else if (choice.status == InletSelection::SizeNotNumber)
        ws.Notes.warn("select_inlet_coefficients",
                      "C_DIARISE or C_SPAN is not a number; the inlet-control coefficients are 0");
}

// BarrelCounts: empty means one barrel; otherwise the whole number nearest the
// text, halves to even, within the range of the original 16-bit count.
void read_barrel_count(SolverWorkState& ws, const RowReader& reader, int i)
{
    if (reader.empty("C_NUMBER")) {
        ws.BarrelCounts[i] = 1;
        return;
    }
    const auto value = reader.number("C_NUMBER");
    if (!value) return;
    const double whole = common::round_half_even(*value, 0);
    if (whole < -32768 || whole > 32767) {
        reader.warn("C_NUMBER is out of range");
        return;
    }
    ws.BarrelCounts[i] = static_cast<int>(whole);
}

// The full barrel's hydraulic radius, its area over the wetted perimeter; without a perimeter
// the radius stays as it was and the warning says so.
void set_full_hydraulic_radius(SolverWorkState& ws, const RowReader& reader, int i, double perimeter)
{
    if (const auto radius = common::divide(ws.FullAreas[i], perimeter))
        ws.FullHydraulicRadii[i] = *radius;
    else
        reader.warn("no wetted perimeter: no full-barrel hydraulic radius");
}

void full_circular_geometry(SolverWorkState& ws, const RowReader& reader, int i)
{
    const double D = ws.BarrelRises[i];
    const double d = ws.BedDepressions[i];
    const auto full = circular_segment(D, D);
    const auto below = circular_segment(D, d);
    if (!full || !below) {
        reader.warn("the diameter is 0 or the bed depression negative: no full-barrel area");
        return;
    }
    ws.FullAreas[i] = full->area - below->area;  // both finite
    double bed_width = 0;
    if (const auto width = circular_bed_width(D, d))
        bed_width = *width;
    else
        reader.warn("the bed depression is above the crown: no bed width");
    set_full_hydraulic_radius(ws, reader, i, full->perimeter - below->perimeter + bed_width);
}

void full_box_geometry(SolverWorkState& ws, const RowReader& reader, int i)
{
    ws.SectionRises[i] = ws.BarrelRises[i];
    reader.read("C_SPAN", ws.BarrelSpans[i], ws.Units.SizeUnitsPerLength);
    const double open = ws.SectionRises[i] - ws.BedDepressions[i];
    const auto area = common::finite(open * ws.BarrelSpans[i]);
    if (!area) {
        reader.warn("the barrel is too large: no full-barrel area");
        return;
    }
    ws.FullAreas[i] = *area;
    set_full_hydraulic_radius(ws, reader, i, 2 * (open + ws.BarrelSpans[i]));
}

void full_shape_geometry(SolverWorkState& ws, const RowReader& reader, int i)
{
    const std::string& shape = ws.BarrelShapes[i];
    ws.SectionRises[i] = ws.BarrelRises[i];
    reader.read("C_SPAN", ws.BarrelSpans[i], ws.Units.SizeUnitsPerLength);
    const double r = ws.SectionRises[i];
    const double s = ws.BarrelSpans[i];
    const double d = ws.BedDepressions[i];

    const auto full_area = full_area_shape(shape, r, s, ws.Units);
    const auto full_radius = full_hydrad_shape(shape, r, s, ws.Units);
    if (!full_area) {
        reader.warn("rise x span is negative: no full-barrel area");
        return;
    }
    // A depressed bed takes the part of the section below it away, area and
    // wetted perimeter, and adds the width of the bed where it cuts the barrel;
    // an undepressed barrel keeps its whole section (the part-full regression's
    // value at depth 0 is no area of the barrel).
    const BelowBed below = shape_below_bed(ShapeRegressions(shape, r, s, ws.Units), d);
    ws.FullAreas[i] = *full_area - below.area;

    double full_perimeter = 0;
    if (const auto p = full_radius ? common::divide(*full_area, *full_radius) : std::nullopt) full_perimeter = *p;
    double bed_width = 0;
    if (const auto width = shape_bed_width(shape, r, s, d, ws.Units))
        bed_width = *width;
    else
        reader.warn("the bed depression is outside the ellipse: no bed width");
    set_full_hydraulic_radius(ws, reader, i, full_perimeter - below.perimeter + bed_width);
}

void load_row(SolverWorkState& ws, const CulvertRecord& record, int i)
{
    const RowReader reader(ws, record, i);
    ws.BarrelShapes[i] = column_text(record, culvert_column("C_SHAPE", i));
    reader.read("C_LENGTH", ws.BarrelLengths[i]);
    reader.read("IN_ELEV", ws.InletInverts[i]);
    reader.read("OUT_ELEV", ws.OutletInverts[i]);
    read_barrel_count(ws, reader, i);
    if (const auto slope = common::divide(ws.InletInverts[i] - ws.OutletInverts[i], ws.BarrelLengths[i]))
        ws.BarrelSlopes[i] = *slope;
    else
        reader.warn("the barrel length is 0: no slope");
    reader.read("C_MANNING", ws.WallManningN[i]);

    if (i == 0 && column_text(record, "CULVERT_TYPE") == "BBC") {
        // The slope of a broken-back barrel runs over the summed length of its segments.
        double length = ws.BarrelLengths[0];
        bool summed = true;
        for (const char* segment : {"C_LENGTH_S2", "C_LENGTH_S3"}) {
            if (column_text(record, segment).empty()) continue;
            const auto part = column_number(record, segment);
            if (!part) {
                reader.warn(std::string(segment) + " is not a number");
                summed = false;
                break;
            }
            length += *part;
        }
        if (summed) ws.BrokenBackLength = length;
        if (const auto slope = common::divide(ws.InletInverts[0] - ws.OutletInverts[0], ws.BrokenBackLength))
            ws.BarrelSlopes[0] = *slope;
        else
            reader.warn("the broken-back length is 0: no slope");
    }

    reader.read("C_DIARISE", ws.BarrelRises[i], ws.Units.SizeUnitsPerLength);
    ws.BedDepressions[i] = 0;
    if (!reader.empty("C_DEPRESSION"))
        if (const auto typed = reader.number("C_DEPRESSION"))
            ws.BedDepressions[i] = depressed_bed_in_use(*typed, ws.Units) / ws.Units.SizeUnitsPerLength;
    // Without a depressed bed the floor is the barrel's own: the n-bed box then holds
    // the window's fill (culvert 1's n, a cleared row's default), not a bed, and a
    // box's floor, which the bed's n covers at any depression, must not take it.
    ws.BedManningN[i] = ws.WallManningN[i];
    if (ws.BedDepressions[i] != 0) {
        if (reader.empty("C_N_BED")) {
            // A blank bed n is culvert 1's Manning n, as the input window fills it.
            if (const auto n = column_number(record, "C_MANNING")) ws.BedManningN[i] = *n;
        } else {
            reader.read("C_N_BED", ws.BedManningN[i]);
        }
    }

    if (ws.BarrelShapes[i] == "Circular")
        full_circular_geometry(ws, reader, i);
    else if (is_box_shape(ws.BarrelShapes[i]))
        full_box_geometry(ws, reader, i);
    else
        full_shape_geometry(ws, reader, i);
}

}  // namespace

void load_barrel_inputs(SolverWorkState& ws, const CulvertRecord& record, std::string_view level)
{
    ws.Notes.set_level(level);
    select_coefficients(ws, record);
    ws.GoverningCulvert = 0;
    ws.InletEquationForm = inlet_equation_form(column_text(record, "C_MATERIAL_SHAPE"));

    const int last = std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1);
    for (int i = 0; i <= last; ++i) load_row(ws, record, i);

    const char* discharge_column = level == "Design" ? "DESIGNDISCHARGE" : level == "Max" ? "MAXQ" : "CHECKQ";
    if (const auto q = column_number(record, discharge_column))
        ws.LevelDischarge = *q;
    else
        ws.Notes.warn(kStep, std::string(discharge_column) + " is empty or not a number");

    if (ws.CulvertType != "MCC") {
        if (const auto per_barrel = common::divide(ws.LevelDischarge, ws.BarrelCounts[0]))
            ws.LevelDischarge = *per_barrel;
        else
            ws.Notes.warn(kStep, "the barrel count is 0: the discharge is not divided among barrels");
    } else {
        for (int i = 1; i <= last; ++i)
            if (ws.BarrelRises[i] > ws.BarrelRises[ws.GoverningCulvert]) ws.GoverningCulvert = i;
    }
}

bool march_step_cap_reached(SolverWorkState& ws, std::string_view step, int steps)
{
    return march_step_cap_reached(ws.Notes, step, steps);
}

bool march_step_cap_reached(Diagnostics& notes, std::string_view step, int steps)
{
    if (steps < kMarchStepCap) return false;
    notes.warn(step, "stopped after " + std::to_string(kMarchStepCap) + " steps");
    return true;
}

void find_lowest_beds(SolverWorkState& ws)
{
    const int last = ws.CulvertType == "MCC" ? std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1) : 0;
    ws.LowestInletBed = ws.InletInverts[0] + ws.BedDepressions[0];
    ws.LowestOutletBed = ws.OutletInverts[0] + ws.BedDepressions[0];
    for (int i = 1; i <= last; ++i) {
        ws.LowestInletBed = std::min(ws.LowestInletBed, ws.InletInverts[i] + ws.BedDepressions[i]);
        ws.LowestOutletBed = std::min(ws.LowestOutletBed, ws.OutletInverts[i] + ws.BedDepressions[i]);
    }
}

}  // namespace engine
