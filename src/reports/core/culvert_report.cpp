#include "reports/core/culvert_report.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/text_map.h"
#include "common/unit_constants.h"
#include "common/words.h"
#include "culvert/core/packed_buffers.h"
#include "hydrology/core/flow_tab_rules.h"
#include "engine/core/result_boxes.h"
#include "engine/core/tailwater.h"
#include "reports/core/drainage_report_cells.h"
#include "reports/core/report_cells.h"
#include "reports/core/tr55_report.h"

namespace reports {
namespace {

using C = culvert::CulvertColumn;
using F = culvert::BarrelField;

// The discharge levels in the report's order: design, check, maximum. `index` is
// the level's element in the results window's box arrays (design 0, max 1, check 2).
struct LevelRows {
    int index;
    int performance_row;  // rows 20 to 22
    int tailwater_row;    // rows 27 to 29
    C discharge;
};
constexpr std::array<LevelRows, 3> kLevels{{
    {0, 20, 27, C::DESIGNDISCHARGE},
    {2, 21, 28, C::CHECKQ},
    {1, 22, 29, C::MAXQ},
}};

enum class Method { Input, Rational, Tr55 };

// What the storm table prints for a level with no discharge where discharges are typed.
constexpr std::string_view kNoDischarge = "none";

// The places of the figures the writer computes, as the windows show such figures: heads,
// depths, elevations and the HW/D ratio as the results window shows them, a discharge per barrel
// as the dissipator window does, a barrel length as the input window does, and a slope as the
// time-of-concentration windows show slopes.
constexpr int kHeadDecimals = 2;
constexpr int kDischargePerBarrelDecimals = 2;
constexpr int kLengthDecimals = 2;
constexpr int kSlopeDecimals = 4;
constexpr int kCulvertDischargeDecimals = 1;  // as the results window shows each culvert's share

// The first row of a crossing's table of its culverts (#1 to #4).
constexpr int kCrossingTableRow = 37;

class CulvertReportWriter {
public:
    CulvertReportWriter(xlsx::Sheet& sheet, const CulvertReportInput& in)
        : sheet_(sheet), in_(in), r_(in.record), type_(r_[C::CULVERT_TYPE])
    {
    }

    void write()
    {
        write_unit_labels(sheet_, culvert_report_layout_for(type_), in_.project.unit_system);
        header();
        culvert_type_block();
        tailwater_block();
        roadway_block();
        performance_rows();
        point_table();
        bed_cells();
    }

private:
    const std::string& col(C column) const { return r_[column]; }
    const std::string& barrel(F field, int row) const { return r_.barrel(field, row); }
    std::string result(std::string_view box, int index) const { return result_by_key(engine::box_key(box, index)); }
    std::string result(std::string_view box) const { return result_by_key(engine::box_key(box)); }
    std::string result_by_key(const std::string& key) const
    {
        return common::text_or_empty(in_.results, key);
    }

    bool single_or_broken_back() const { return type_ == "SCC" || type_ == "BBC"; }

    Method method() const
    {
        const std::string& code = col(C::DISCHARGEVAL);
        if (code == "INP") return Method::Input;
        if (code == "CRM") return Method::Rational;
        return Method::Tr55;
    }

    // A culvert's rise in the project's length unit: the size is entered in inches or millimetres.
    std::optional<double> rise(int row = 0) const
    {
        const auto size = common::parse_number(barrel(F::Rise, row));
        if (!size) return std::nullopt;
        return common::divide(*size, common::unit_constants_for(in_.project.unit_system).SizeUnitsPerLength);
    }

    // A culvert's height open to the flow: its rise less a depressed bed (entered in inches or
    // millimetres like the rise; empty for none), in the project's length unit.
    std::optional<double> open_height(int row = 0) const
    {
        const auto d = rise(row);
        const std::string& depression_text = barrel(F::Depression, row);
        const auto depression = common::parse_number(depression_text.empty() ? std::string_view("0") : depression_text);
        if (!d || !depression) return std::nullopt;
        return *d - *depression / common::unit_constants_for(in_.project.unit_system).SizeUnitsPerLength;
    }

    // "36" for a circular barrel; rise " X " span for every other shape.
    std::string size_text(int row) const
    {
        if (barrel(F::Shape, row) == "Circular") return barrel(F::Rise, row);
        return barrel(F::Rise, row) + " X " + barrel(F::Span, row);
    }

    void header()
    {
        const ProjectValues& p = in_.project;
        sheet_.set_text("B1", p.name);
        sheet_.set_text("B2", col(C::ROADWAY));
        sheet_.set_text("I2", p.county);
        if (is_noaa_era(p))
            sheet_.set_text("C4", p.noaa_station);
        else
            sheet_.clear("A4");
        sheet_.set_text("T2", p.designer);
        sheet_.set_date("V2", in_.today.year, in_.today.month, in_.today.day);
        sheet_.set_text("B3", col(C::CULVERT_NUMBER));
        sheet_.set_text("I3", p.state);
        sheet_.set_text("P3", p.unit_system);
        sheet_.set_text("B4", col(C::STATION));
        sheet_.set_text("F4", col(C::OFFSET));
        switch (method()) {
        case Method::Input:
            sheet_.set_text("B6", "INPUT");
            // Typed discharges have no drainage area or time of concentration: the record's
            // 0.0 and 5.0 are a new culvert's defaults, not data.
            for (const char* cell : {"C7", "D8"}) sheet_.clear(cell);
            break;
        case Method::Rational:
            sheet_.set_text("B6", "RATIONAL");
            sheet_.set_text("D8", "Minutes");
            sheet_.set_text("C7", unit_label(UnitKind::Area, in_.project.unit_system));
            break;
        case Method::Tr55:
            sheet_.set_text("B6", "TR-55");
            sheet_.set_text("D8", "Hours");
            sheet_.set_text("C7", unit_label(UnitKind::DrainageArea, in_.project.unit_system));
            break;
        }
        sheet_.set_auto("P6", result("minRoadEle"));
        sheet_.set_auto("K6", col(C::ROAD_WIDTH));
        road_length("S6", "T6");
        sheet_.set_text("V6", col(C::CMB_SURFACE_TYPE));
        if (method() != Method::Input) {
            // What the method did not compute prints as such, its unit emptied beside it.
            write_method_figure(sheet_, "B7", col(C::DRAIN_AREA), "C7");
            if (method() == Method::Rational ? rational_tc_computed(r_) : tr55_tc_computed(r_)) {
                sheet_.set_auto("C8", col(C::TC));
            } else {
                sheet_.set_text("C8", kNotComputed);
                sheet_.clear("D8");
            }
        }
        sheet_.set_auto("G10", col(C::ELSF));
        sheet_.set_auto("G11", barrel(F::InletElevation, 0));
        sheet_.set_auto("H9", result("controlhwel", 0));
        if (type_ == "BBC") {
            set_fixed(sheet_, "G12", in_.broken_back_length, kLengthDecimals);
            sheet_.clear("G14");
        } else {
            sheet_.set_auto("G12", barrel(F::Length, 0));
            sheet_.set_auto("G14", col(C::C_SKEW));
        }
        sheet_.set_auto("A11", col(C::DSTORMFREQ));
        sheet_.set_auto("A12", col(C::CSTORMFREQ));
        sheet_.set_auto("A13", col(C::MSTORMFREQ));
        // A discharge typed over the method's pick is never printed as the method's
        // result: its cell says "typed" beside the figure. The mark stays inside the
        // discharge's own cell, so the captions that run left from column F print whole.
        // A level with no discharge (empty or the 0.0 of a box never filled) prints no 0:
        // "not computed" under a method, "none" where discharges are typed.
        for (std::size_t i = 0; i < kLevels.size(); ++i) {
            const std::string at = cell('C', 11 + int(i));
            const std::string& text = col(kLevels[i].discharge);
            if (!method_computed(text) && common::parse_number(text).value_or(0.0) == 0.0)
                sheet_.set_text(at, method() == Method::Input ? std::string(kNoDischarge) : std::string(kNotComputed));
            else if (hydrology::typed_discharge(r_, kLevels[i].index))
                sheet_.set_text(at, std::string(common::trim_blanks(text)) + " typed");
            else
                sheet_.set_auto(at, text);
        }
        sheet_.set_auto("S14", barrel(F::OutletElevation, 0));
        sheet_.set_auto("U11", result("depthtw", 0));
        if (tailwater_flow_computed())
            sheet_.set_auto("U12", result("veltw", 0));
        else
            sheet_.set_text("U12", kNotComputed);

        // The barrel slope from the inverts and the length as the sheet holds them.
        // An empty invert gives no slope rather than one from an invert of 0.
        const auto inlet = number_in(sheet_, "G11");
        const auto outlet = number_in(sheet_, "S14");
        const auto length = number_in(sheet_, "G12");
        if (inlet && outlet && length)
            if (const auto slope = common::divide(*inlet - *outlet, *length))
                set_fixed(sheet_, "G13", *slope, kSlopeDecimals);
    }

    void culvert_type_block()
    {
        if (type_ == "SCC") {
            sheet_.set_text("B15", "Single/Multiple Conforming");
        } else if (type_ == "BBC") {
            sheet_.set_text("B15", "Broken Back Culvert");
            segment_table();
        } else if (type_ == "MCC") {
            sheet_.set_text("B15", "Multiple Non-Conforming");
            crossing_table();
        }
    }

    // Culvert #1 and its segments "#1 B" and "#1 C".
    void segment_table()
    {
        const std::array<C, 3> lengths{C::C_LENGTH, C::C_LENGTH_S2, C::C_LENGTH_S3};
        const std::array<C, 3> inverts{C::IN_ELEV, C::IN_ELEV_S2, C::IN_ELEV_S3};
        const std::array<C, 3> skews{C::C_SKEW, C::C_SKEW_S2, C::C_SKEW_S3};
        for (int k = 0; k < 3; ++k) sheet_.set_auto(cell('A', 26 + k), col(lengths[k]));
        for (int k = 0; k < 3; ++k) sheet_.set_auto(cell('B', 26 + k), col(inverts[k]));
        for (int k = 0; k < 3; ++k) sheet_.set_auto(cell('C', 26 + k), col(skews[k]));
    }

    // Culverts #1 to #4 of the crossing; one whose length is 0 (or empty) is not in the crossing.
    void crossing_table()
    {
        for (int i = 0; i < culvert::kBarrelRows; ++i) {
            const std::string& length_text = barrel(F::Length, i);
            const auto length = common::parse_number(length_text.empty() ? std::string_view("0.0") : length_text);
            // A length that is no number does not drop the culvert from the report.
            if (length && !(*length > 0)) continue;
            sheet_.set_text(cell('A', kCrossingTableRow + i), barrel(F::Material, i));
            sheet_.set_text(cell('B', kCrossingTableRow + i), barrel(F::Shape, i));
            sheet_.set_text(cell('C', kCrossingTableRow + i), size_text(i));
            sheet_.set_auto(cell('D', kCrossingTableRow + i), length_text);
            sheet_.set_auto(cell('E', kCrossingTableRow + i), barrel(F::InletElevation, i));
            sheet_.set_auto(cell('F', kCrossingTableRow + i), barrel(F::OutletElevation, i));
            sheet_.set_number(cell('A', 26 + i), i + 1);
            sheet_.set_auto(cell('B', 26 + i), barrel(F::Barrels, i));
            sheet_.set_auto(cell('C', 26 + i), result("DQicp", i));
            sheet_.set_auto(cell('D', 26 + i), result("fdicp", i));
        }
    }

    // The values of the prismatic channel's box that an option's tailwater is worked from.
    struct ChannelUse {
        bool width = false, side_slopes = false, n = false, slope = false;
    };
    static ChannelUse channel_use(const std::string& option)
    {
        if (option == "REC") return {true, false, true, true};
        if (option == "TRI") return {false, true, true, true};
        if (option == "TRA") return {true, true, true, true};
        if (option == "IRR") return {false, false, false, true};  // its own slope; n by reach
        return {};
    }

    // A channel value with its caption, or neither where the tailwater was not worked from it:
    // the record keeps a width, slopes and n for every option, which are no data of the others.
    void channel_value(bool used, const char* caption, const char* value, const std::string& text)
    {
        if (used) {
            sheet_.set_auto(value, text);
            return;
        }
        sheet_.clear(caption);
        sheet_.clear(value);
    }

    // Whether the solve worked out the tailwater channel's velocity and shear (a rating curve
    // and a constant elevation give the water level only).
    bool tailwater_flow_computed() const { return engine::tailwater_flow_computed(col(C::TWOPTIONVAL)); }

    void tailwater_block()
    {
        const std::string& option = col(C::TWOPTIONVAL);
        const ChannelUse use = channel_use(option);
        if (option == "REC") {
            sheet_.set_text("G25", "Box");
        } else if (option == "TRI") {
            sheet_.set_text("G25", "Triangular");
        } else if (option == "TRA") {
            sheet_.set_text("G25", "Trapezoidal");
        } else if (option == "IRR") {
            sheet_.set_text("G25", "Irregular");
            // A buffer that cannot be read leaves every point empty.
            const culvert::IrregularChannel channel = culvert::unpack_irregular_channel(r_).value;
            for (int k = 0; k < culvert::kChannelPoints; ++k) {
                sheet_.set_auto(cell(char('F' + k), 30), channel.stations[std::size_t(k)]);
                sheet_.set_auto(cell(char('F' + k), 31), channel.elevations[std::size_t(k)]);
            }
            for (int k = 0; k < culvert::kChannelReaches; ++k)
                sheet_.set_auto(cell(char('F' + k), 32), channel.reach_n[std::size_t(k)]);
        } else if (option == "TRC") {
            sheet_.set_text("G25", "Rating Curve");
        } else if (option == "TWE") {
            sheet_.set_text("G25", "Constant Elevation");
        }
        channel_value(use.width, "F26", "G26", col(C::BW_RTTR));
        channel_value(use.side_slopes, "F27", "G27", col(C::SSL_RTTR));
        channel_value(use.side_slopes, "F28", "G28", col(C::SSR_RTTR));
        channel_value(use.n, "H26", "I26", col(C::N_RTTR));
        channel_value(use.slope, "F29", "G29", col(option == "IRR" ? C::SLOPE_IRR : C::SLOPE_RTTR));
        // The irregular cross-section's captions go with it.
        if (option != "IRR")
            for (const char* caption : {"A30", "E30", "E31", "E32"}) sheet_.clear(caption);

        for (const LevelRows& level : kLevels) sheet_.set_auto(cell('L', level.tailwater_row), result("elevtw", level.index));
        for (const LevelRows& level : kLevels)
            sheet_.set_auto(cell('M', level.tailwater_row), result("depthtw", level.index + 3));
        for (const LevelRows& level : kLevels) {
            const int row = level.tailwater_row;
            if (tailwater_flow_computed()) {
                sheet_.set_auto(cell('N', row), result("veltw", level.index));
                sheet_.set_auto(cell('O', row), result("sftw", level.index));
            } else if (solved(level)) {
                // One cell across velocity and shear, so the words read whole.
                sheet_.set_text(cell('N', row), kNotComputed);
                sheet_.merge_cells(cell('N', row) + ":" + cell('O', row));
            }
        }

        if (const auto bottom = channel_bottom(option)) set_fixed(sheet_, "U13", *bottom, kHeadDecimals);
        // A channel whose bottom was not typed stands on the culvert's outlet bed,
        // as the solve took it; the caption says so.
        if (stands_on_outlet_when_untyped(option) && !channel_invert_typed())
            sheet_.set_text("T13", unit_label_text({"T13", UnitKind::Length, "Channel Bottom Elev. at the outlet, not "
                                                                             "typed ({}):"},
                                                   in_.project.unit_system));
    }

    bool channel_invert_typed() const { return engine::channel_invert_typed(col(C::INV_EL_RTTR)); }

    // The options whose depths stand on Channel Invert Elevation, or on the culvert's lowest
    // outlet bed where it was not typed.
    static bool stands_on_outlet_when_untyped(const std::string& option)
    {
        return option == "REC" || option == "TRI" || option == "TRA" || option == "TWE";
    }

    // The channel bottom the tailwater depths stand on: the rating curve's invert, the lowest
    // ground point of an irregular channel (as the tailwater march takes it), the channel
    // invert typed, or, for a prismatic channel or a constant elevation whose invert was not
    // typed (empty or 0), the culvert's lowest outlet bed, as the solve takes it. None where it is not a number.
    std::optional<double> channel_bottom(const std::string& option) const
    {
        if (option == "TRC") return common::parse_number(col(C::INV_KTR));
        if (stands_on_outlet_when_untyped(option)) {
            std::map<std::string, std::string> columns;
            for (std::size_t i = 0; i < culvert::kCulvertColumnCount; ++i)
                columns.emplace(culvert::kCulvertColumnNames[i], r_.values()[i]);
            return engine::prismatic_channel_bottom(columns, in_.project.unit_system).elevation;
        }
        if (option != "IRR") return common::parse_number(col(C::INV_EL_RTTR));
        const culvert::IrregularChannel channel = culvert::unpack_irregular_channel(r_).value;
        engine::IrregularSection section;
        for (int k = 0; k < culvert::kChannelPoints; ++k) {
            const auto x = common::parse_number(channel.stations[std::size_t(k)]);
            const auto z = common::parse_number(channel.elevations[std::size_t(k)]);
            if (!x || !z) break;
            section.stations.push_back(*x);
            section.elevations.push_back(*z);
        }
        if (section.elevations.empty()) return std::nullopt;
        return engine::lowest_ground(section);
    }

    // A roadway profile: the road the solve overtopped is the profile, not the constant road's
    // elevation and length that the record keeps unused.
    bool road_is_profile() const { return col(C::RWOPTIONVAL) == "RWP"; }

    // The road's length, or that the road is a profile, with its caption.
    void road_length(const char* caption, const char* value)
    {
        if (!road_is_profile()) {
            sheet_.set_auto(value, col(C::ROAD_L));
            return;
        }
        sheet_.set_text(caption, "Road:");
        sheet_.set_text(value, "Profile");
    }

    void roadway_block()
    {
        sheet_.set_auto("S25", col(C::ROAD_WIDTH));
        sheet_.set_text("S26", col(C::CMB_SURFACE_TYPE));
        if (road_is_profile()) {
            // The profile's lowest elevation, the crest the solve used.
            sheet_.set_text("R27", unit_label_text({"R27", UnitKind::Length, "Lowest Road Elev. ({}):"},
                                                   in_.project.unit_system));
            sheet_.set_auto("S27", result("minRoadEle"));
        } else {
            sheet_.set_auto("S27", col(C::ROADELMIN));
        }
        road_length("R28", "S28");
    }

    // The fall at the culvert face: inlet-control depth + streambed elevation - inlet-control
    // headwater elevation, never below 0. An empty streambed elevation counts as 0.
    double fall(int index) const
    {
        const auto depth = common::parse_number(result("hwic", index));
        if (!depth) return 0;
        return fall_of(*depth, common::parse_number(result("hwicel", index)).value_or(0));
    }

    double fall_of(double depth, double elevation) const
    {
        const std::string& streambed_text = col(C::ELSF);
        const auto streambed = common::parse_number(streambed_text.empty() ? std::string_view("0.0") : streambed_text);
        if (!streambed) return 0;
        const double value = depth + *streambed - elevation;
        return value < 0 ? 0 : value;
    }

    const engine::LevelFigures& figures(const LevelRows& level) const
    {
        return in_.levels[std::size_t(level.index)];
    }

    void discharge_cells(const LevelRows& level)
    {
        const int row = level.performance_row;
        if (!single_or_broken_back()) {
            sheet_.set_auto(cell('G', row), col(level.discharge));
            return;
        }
        sheet_.set_auto(cell('F', row), col(level.discharge));
        // Discharge per barrel: what one barrel carries in the solve whose figures the row
        // shows (an overtopped level's barrels carry the level's discharge less the road's).
        // A level the solve did not reach has none.
        if (figures(level).solved)
            set_fixed(sheet_, cell('G', row), figures(level).BarrelDischarge, kDischargePerBarrelDecimals);
    }

    // A crossing's level row: the figures of the one culvert the solve names for every level
    // (its governing culvert, the largest rise), named with its barrel in columns A to F,
    // beside the crossing's
    // total discharge and controlling headwater elevation.
    void crossing_performance_row(const LevelRows& level)
    {
        const int i = level.index;
        const int row = level.performance_row;
        discharge_cells(level);
        set_number_text(sheet_, cell('S', row), result("controlhwel", i));
        const engine::CrossingRow& c = figures(level).crossing_row;
        if (c.culvert < 0 || c.culvert >= culvert::kBarrelRows) return;  // no governing culvert
        const int k = c.culvert;
        const std::string& material = barrel(F::Material, k);
        sheet_.set_text(cell('A', row), "#" + std::to_string(k + 1) + (material.empty() ? "" : " " + material));
        sheet_.set_text(cell('B', row), barrel(F::Shape, k));
        sheet_.set_text(cell('C', row), size_text(k));
        sheet_.set_auto(cell('D', row), barrel(F::Barrels, k));
        sheet_.set_auto(cell('E', row), barrel(F::Manning, k));
        set_fixed(sheet_, cell('F', row), c.discharge, kCulvertDischargeDecimals);
        // HW/D of this culvert as the solve gives it, the text the results window shows.
        set_number_text(sheet_, cell('H', row), result("hwbyd", i));
        set_fixed(sheet_, cell('L', row), c.tailwater_depth, kHeadDecimals);
        // A governing culvert that carries nothing at this level has no flow figures.
        if (!c.flowing) return;
        set_fixed(sheet_, cell('I', row), c.inlet_hw, kHeadDecimals);
        set_fixed(sheet_, cell('J', row), fall_of(c.inlet_hw, c.inlet_hw_elevation), kHeadDecimals);
        set_fixed(sheet_, cell('K', row), c.inlet_hw_elevation, kHeadDecimals);
        set_fixed(sheet_, cell('M', row), c.critical_depth, kHeadDecimals);
        if (const auto open = open_height(k))
            set_fixed(sheet_, cell('N', row), c.critical_depth < *open ? (c.critical_depth + *open) / 2 : *open,
                      kHeadDecimals);
        set_fixed(sheet_, cell('O', row), c.outlet_depth, kHeadDecimals);
        sheet_.set_auto(cell('P', row), result("KeCoeff"));
        set_fixed(sheet_, cell('Q', row), c.outlet_head, kHeadDecimals);
        set_fixed(sheet_, cell('R', row), c.outlet_hw_elevation, kHeadDecimals);
        // The outlet velocity as the results window shows it.
        sheet_.set_auto(cell('T', row), result("outletvel", i));
    }

    // Culvert 1's barrel, described once on the first performance row.
    void barrel_cells()
    {
        sheet_.set_text("A20", barrel(F::Material, 0));
        sheet_.set_text("B20", barrel(F::Shape, 0));
        sheet_.set_text("C20", size_text(0));
        sheet_.set_auto("D20", barrel(F::Barrels, 0));
        sheet_.set_auto("E20", barrel(F::Manning, 0));
    }

    // A level whose discharge is empty, 0 or not a number is not solved: its row is one line
    // saying so (beside the barrel of row 20), not the figures of a discharge of 0.
    bool solved(const LevelRows& level) const { return method_computed(col(level.discharge)); }

    void unsolved_row(const LevelRows& level)
    {
        const int row = level.performance_row;
        if (row == 20 && single_or_broken_back()) barrel_cells();
        // One cell across the figures' columns, so the line reads whole over the framed columns.
        const char first = single_or_broken_back() ? 'F' : 'A';
        sheet_.set_text(cell(first, row), std::string(engine::kLevelNames[std::size_t(level.index)]) + ": not solved, no discharge");
        sheet_.merge_cells(cell(first, row) + ":" + cell('T', row));
    }

    void performance_row(const LevelRows& level)
    {
        if (!solved(level)) return unsolved_row(level);
        if (type_ == "MCC") return crossing_performance_row(level);
        const int i = level.index;
        const int row = level.performance_row;
        if (row == 20) {
            if (single_or_broken_back()) barrel_cells();
            discharge_cells(level);
            sheet_.set_auto("I20", result("hwic", i));
            set_number_text(sheet_, "H20", result("hwbyd", i));
            set_fixed(sheet_, "J20", fall(i), kHeadDecimals);
        } else {
            set_fixed(sheet_, cell('J', row), fall(i), kHeadDecimals);
            discharge_cells(level);
            set_number_text(sheet_, cell('H', row), result("hwbyd", i));
            sheet_.set_auto(cell('I', row), result("hwic", i));
        }
        // Inlet-control headwater elevation as the solve gives it: where no barrel carries
        // flow (the road takes it all) it is the water level, not the invert.
        set_number_text(sheet_, cell('K', row), result("hwicel", i));
        sheet_.set_auto(cell('L', row), result("depthtw", i));
        sheet_.set_auto(cell('M', row), result("crit_depth", i));
        // (dc + D) / 2 from the solve's own figure, rounded as ho beside it is rounded: where
        // ho is (dc + D) / 2 the two print the same (D is the height open to the flow, and a
        // critical depth at or above D gives D).
        if (figures(level).solved)
            set_fixed(sheet_, cell('N', row), figures(level).CriticalCrownMean, kHeadDecimals);
        sheet_.set_auto(cell('O', row), result("houtlet", i));
        sheet_.set_auto(cell('P', row), result("KeCoeff"));
        sheet_.set_auto(cell('Q', row), result("H_Outlet", i));
        sheet_.set_auto(cell('R', row), result("El_houtlet", i));
        set_number_text(sheet_, cell('S', row), result("controlhwel", i));
        sheet_.set_auto(cell('T', row), result("outletvel", i));
    }

    void performance_rows()
    {
        sheet_.set_text("A17", col(C::C_MATERIAL_SHAPE));
        for (const LevelRows& level : kLevels) performance_row(level);
        for (const LevelRows& level : kLevels) {
            sheet_.set_auto(cell('U', level.tailwater_row), result("Q_Overtop", level.index));
            sheet_.set_auto(cell('V', level.tailwater_row), engine::shown_overtopping_elevation(in_.results, level.index));
        }
    }

    // The zero-flow point, then the three levels in order of their total discharge (the
    // discharge of the level, barrels and road together), so that the curve rises with the
    // flow that reaches the culvert whatever part of it goes over the road. Column F gives
    // each point's discharge per barrel, or for a crossing the culvert whose figures the
    // point shows.
    void point_table()
    {
        // A channel carries no tailwater without flow; a constant tailwater elevation stands
        // at its one depth whatever the flow, and a rating curve gives none at zero flow.
        const std::string& option = col(C::TWOPTIONVAL);
        for (const char* zero : {"A93", "C93"}) sheet_.set_number(zero, 0);
        if (tailwater_flow_computed())
            for (const char* zero : {"D93", "E93"}) sheet_.set_number(zero, 0);
        if (single_or_broken_back()) sheet_.set_number("F93", 0);
        // Equal discharges keep the later performance row first: Max, Check, Design.
        // A level that was not solved adds no point.
        std::vector<const LevelRows*> order;
        for (const LevelRows* level : {&kLevels[2], &kLevels[1], &kLevels[0]})
            if (solved(*level)) order.push_back(level);
        const auto discharge = [this](const LevelRows* level) {
            return common::parse_number(col(level->discharge)).value_or(0);
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](const LevelRows* a, const LevelRows* b) { return discharge(a) < discharge(b); });
        for (std::size_t k = 0; k < order.size(); ++k) {
            const int row = 94 + int(k);
            const LevelRows& level = *order[k];
            sheet_.set_auto(cell('A', row), col(level.discharge));
            copy_cell(sheet_, cell('S', level.performance_row), cell('B', row));
            copy_cell(sheet_, cell('T', level.performance_row), cell('C', row));
            copy_cell(sheet_, cell('M', level.tailwater_row), cell('D', row));
            if (tailwater_flow_computed()) copy_cell(sheet_, cell('N', level.tailwater_row), cell('E', row));
            if (option == "TWE" && k == 0) copy_cell(sheet_, cell('M', level.tailwater_row), "D93");
            if (single_or_broken_back()) {
                copy_cell(sheet_, cell('G', level.performance_row), cell('F', row));
            } else if (const int c = figures(level).crossing_row.culvert; c >= 0 && c < culvert::kBarrelRows) {
                sheet_.set_text(cell('F', row), "#" + std::to_string(c + 1));
            }
        }
    }

    void bed_cells()
    {
        if (single_or_broken_back()) {
            sheet_.set_auto("L13", barrel(F::Depression, 0));
            sheet_.set_auto("L14", barrel(F::BedN, 0));
            return;
        }
        const int last = std::clamp(in_.last_culvert_index, 0, culvert::kBarrelRows - 1);
        for (int i = 0; i <= last; ++i) {
            sheet_.set_auto(cell(char('S' + i), 31), barrel(F::Depression, i));
            sheet_.set_auto(cell(char('S' + i), 32), barrel(F::BedN, i));
        }
    }

    xlsx::Sheet& sheet_;
    const CulvertReportInput& in_;
    const culvert::CulvertRecord& r_;
    const std::string& type_;
};

}  // namespace

const TemplateLayout& culvert_report_layout_for(std::string_view culvert_type)
{
    return culvert_type == "MCC" ? culvert_report_mcc_layout() : culvert_report_layout();
}

std::string_view culvert_report_template(std::string_view culvert_type)
{
    return culvert_report_layout_for(culvert_type).file_name;
}

void write_culvert_report(xlsx::Sheet& sheet, const CulvertReportInput& input)
{
    CulvertReportWriter(sheet, input).write();
}

culvert::CulvertRecord culvert_record_from_columns(const std::map<std::string, std::string>& columns)
{
    culvert::CulvertRecord record;
    for (const auto& [name, text] : columns)
        if (std::string* value = record.find(name)) *value = text;
    return record;
}

}  // namespace reports
