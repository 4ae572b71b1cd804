#include "engine/core/warning_text.h"

#include <algorithm>
#include <cctype>
#include <array>

#include "common/number_text.h"
#include "common/unit_constants.h"
#include "engine/core/input_checks.h"
#include "engine/core/section_geometry.h"
#include "engine/core/tailwater.h"

namespace engine {
namespace {

// What a step computes and what the engineer should look at when it fails.
// Steps are matched by a part of their name, so that a step of the same
// family (the critical depth of each shape) shares its cause.
struct Cause {
    std::string_view step_part;
    std::string_view problem;
    std::string_view check;
    bool own_words = false;  // the diagnostic's own text is the line: it names a value the solve took
};

// A channel bottom taken at the outlet: the note names the elevation taken.
constexpr Cause kChannelBottom{kChannelBottomStep, "", "", true};

// A depression too thin to be a bed: the warning names the figure typed.
constexpr Cause kThinBed{kThinBedStep, "", "", true};

// A barrel's crown at the inlet above the road: the warning names both elevations.
constexpr Cause kCrownAboveRoad{"crown_above_road", "", "", true};

// An elevation box still reading a new culvert's 0: the warning names the box.
constexpr Cause kPlaceholderElevation{kPlaceholderElevationStep, "", "", true};

constexpr std::array<Cause, 17> kCauses{{
    {"level_discharge", "no discharge is given (empty, 0 or not a number), so the level is not solved",
     "the discharges on the culvert window's FLOW DATA tab, where the level's discharge can be typed under any "
     "discharge method; save the culvert, then solve"},
    {"select_inlet_coefficients", "no inlet-control coefficients match the inlet",
     "the shape, material and inlet edge description of culvert # 1"},
    {"tailwater_irregular", "the tailwater depth in the irregular channel could not be found",
     "the channel's ground points, reach Manning n and slope"},
    {"outlet_tailwater", "the tailwater depth could not be read for outlet control", "the tailwater data"},
    {"tailwater", "the tailwater depth could not be found", "the channel slope and roughness"},
    {"load_barrel", "the barrel data are incomplete",
     "the barrel length, size, count, elevations and the discharges"},
    {"critical_depth", "the critical depth in the barrel could not be found", "the barrel size and the discharge"},
    {"normal_depth", "the normal depth in the barrel could not be found",
     "the barrel slope (inlet and outlet elevations), length and Manning n"},
    {"barrel_flow_state", "the flow depth and velocity in the barrel could not be found",
     "the barrel slope (inlet and outlet elevations), size and Manning n"},
    {"composite_n", "the barrel's roughness could not be found", "the Manning n, n-bed and culvert depression"},
    {"full_flow_capacity", "the barrel's full-flow capacity could not be found",
     "the barrel slope, size and Manning n"},
    {"split", "the discharge could not be shared among the culverts of the crossing",
     "each culvert's size, count and elevations"},
    {"inlet_control", "the inlet-control headwater could not be found",
     "the barrel size, inlet edge and discharge"},
    {"bend_losses", "the bend losses of the broken-back segments were left out",
     "the segment lengths and inlet elevations"},
    {"outlet_control", "the outlet-control headwater could not be found", "the barrel length, size and Manning n"},
    {"friction_loss", "the barrel friction loss could not be found", "the barrel length, size and Manning n"},
    {"overtopping", "the roadway overtopping could not be found",
     "the roadway elevation, length of road or roadway profile"},
}};

constexpr Cause kPressureFlow{"pressure_flow", "the pressure flow through the barrel could not be found",
                              "the barrel size and count"};
constexpr Cause kOther{"", "a value could not be computed", "this culvert's inputs"};

const Cause& cause_of(std::string_view step)
{
    if (step == kChannelBottom.step_part) return kChannelBottom;
    if (step == kCrownAboveRoad.step_part) return kCrownAboveRoad;
    if (step == kThinBed.step_part) return kThinBed;
    if (step == kPlaceholderElevation.step_part) return kPlaceholderElevation;
    for (const Cause& c : kCauses)
        if (step.find(c.step_part) != std::string_view::npos) return c;
    if (step.find(kPressureFlow.step_part) != std::string_view::npos) return kPressureFlow;
    return kOther;
}

std::string level_name(std::string_view level)
{
    if (level == "Design") return "design";
    if (level == "Max") return "maximum";
    if (level == "Check") return "check";
    std::string lower(level);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

std::string line_of(const Cause& cause, const std::vector<std::string>& levels, std::string_view culvert_number,
                    std::string_view what)
{
    std::string line = "Culvert " + std::string(culvert_number);
    if (!levels.empty()) {
        line += ", ";
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (i > 0) line += i + 1 == levels.size() ? " and " : ", ";
            line += levels[i];
        }
        line += levels.size() == 1 ? " level" : " levels";
    }
    if (cause.own_words) return line + ": " + std::string(what) + ".";
    return line + ": " + std::string(cause.problem) + "; check " + std::string(cause.check) + ".";
}

}  // namespace

std::string warning_line(const Diagnostic& d, std::string_view culvert_number)
{
    std::vector<std::string> levels;
    if (!d.level.empty()) levels.push_back(level_name(d.level));
    return line_of(cause_of(d.step), levels, culvert_number, d.what);
}

std::vector<std::string> warning_lines(const std::vector<Diagnostic>& diagnostics, std::string_view culvert_number)
{
    struct Group {
        const Cause* cause;
        std::string what;  // a cause in its own words: one group per text
        std::vector<std::string> levels;
    };
    std::vector<Group> groups;  // in the order the causes first appeared
    for (const Diagnostic& d : diagnostics) {
        if (d.severity != Severity::Warning) continue;
        const Cause* cause = &cause_of(d.step);
        const std::string what = cause->own_words ? d.what : std::string();
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const Group& g) { return g.cause == cause && g.what == what; });
        if (it == groups.end()) it = groups.insert(groups.end(), Group{cause, what, {}});
        if (d.level.empty()) continue;
        const std::string level = level_name(d.level);
        if (std::find(it->levels.begin(), it->levels.end(), level) == it->levels.end()) it->levels.push_back(level);
    }
    std::vector<std::string> lines;
    for (const Group& g : groups) lines.push_back(line_of(*g.cause, g.levels, culvert_number, g.what));
    return lines;
}

std::string tailwater_depth_note(const std::array<LevelFigures, 3>& levels,
                                 const std::array<std::string, 3>& depth_texts, bool crossing,
                                 std::string_view unit_system)
{
    std::string figures;
    bool differ = false;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const LevelFigures& f = levels[level];
        if (!f.solved || !f.TailwaterOverOutlet) continue;
        const std::string over = common::format_fixed(*f.TailwaterOverOutlet, 2);
        differ = differ || over != depth_texts[level];
        figures += std::string(figures.empty() ? "" : ", ") + std::string(kLevelNames[level]) + " " + over;
    }
    if (!differ) return {};
    return std::string("Tailwater Depth: the tailwater above the channel bottom. ho takes the tailwater above the "
                       "outlet bed") +
           (crossing ? " of the culvert each row shows" : "") + ": " + figures +
           (common::is_english(unit_system) ? " ft." : " m.");
}

}  // namespace engine
