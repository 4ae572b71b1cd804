#pragma once

// Small culvert records and the steps of one discharge level, for the engine's tests.

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "engine/core/culvert_record.h"
#include "engine/core/flow_depths.h"
#include "engine/core/inlet_control.h"
#include "engine/core/work_state.h"

namespace engine_test {

inline constexpr double kFeetPerMetre = 1 / 0.3048;

// A single concrete pipe with a square-edged headwall: 100 ft long, slope 0.02, n 0.012.
inline engine::CulvertRecord concrete_pipe(std::string diameter_in, std::string discharge)
{
    return {{"CULVERT_TYPE", "SCC"},  {"C_SHAPE", "Circular"},     {"C_DIARISE", std::move(diameter_in)},
            {"C_MATERIAL", "Concrete"}, {"C_MATERIAL_SHAPE", "Square edge w/headwall"},
            {"C_LENGTH", "100"},       {"IN_ELEV", "102"},          {"OUT_ELEV", "100"},
            {"C_MANNING", "0.012"},    {"C_NUMBER", "1"},           {"DESIGNDISCHARGE", std::move(discharge)},
            {"MAXQ", "0"},             {"CHECKQ", "0"}};
}

// A single concrete box with 45-degree wingwall flares: 100 ft long, slope 0.01, n 0.012.
inline engine::CulvertRecord concrete_box(std::string rise_in, std::string span_in, std::string discharge)
{
    return {{"CULVERT_TYPE", "SCC"},  {"C_SHAPE", "Box"},          {"C_DIARISE", std::move(rise_in)},
            {"C_SPAN", std::move(span_in)}, {"C_MATERIAL", "Concrete"},
            {"C_MATERIAL_SHAPE", "Wingwall 30deg-75deg flare"},
            {"C_LENGTH", "100"},       {"IN_ELEV", "101"},          {"OUT_ELEV", "100"},
            {"C_MANNING", "0.012"},    {"C_NUMBER", "1"},           {"DESIGNDISCHARGE", std::move(discharge)}};
}

// A work state with the record's barrels loaded for a level, and its lowest beds.
inline engine::SolverWorkState loaded(const engine::CulvertRecord& record, std::string_view level = "Design",
                                      std::string_view units = "ENGLISH")
{
    engine::SolverWorkState ws{units};
    ws.CulvertType = engine::column_text(record, "CULVERT_TYPE");
    engine::load_barrel_inputs(ws, record, level);
    engine::find_lowest_beds(ws);
    return ws;
}

// The steps of a single culvert's level up to inlet control: loading, lowest beds,
// flow state and inlet-control headwater.
inline engine::SolverWorkState solve_single_level(const engine::CulvertRecord& record,
                                                  std::string_view units = "ENGLISH",
                                                  std::string_view level = "Design")
{
    engine::SolverWorkState ws = loaded(record, level, units);
    engine::barrel_flow_state(ws, level);
    engine::inlet_control_headwater(ws);
    return ws;
}

// The root of an increasing function f on [low, high] by bisection, to 1e-9.
inline double solve_increasing(const std::function<double(double)>& f, double low, double high)
{
    for (int i = 0; i < 200 && high - low > 1e-9; ++i) {
        const double mid = (low + high) / 2;
        (f(mid) < 0 ? low : high) = mid;
    }
    return (low + high) / 2;
}

// Exact circle geometry (pi exact), independent of the engine's.
inline double circle_area(double D, double y)
{
    const double theta = std::acos(1 - 2 * y / D);  // half-angle from the invert
    return D * D / 4 * (theta - std::sin(theta) * std::cos(theta));
}
inline double circle_perimeter(double D, double y) { return D * std::acos(1 - 2 * y / D); }
inline double circle_top_width(double D, double y) { return 2 * std::sqrt(y * (D - y)); }

}  // namespace engine_test
