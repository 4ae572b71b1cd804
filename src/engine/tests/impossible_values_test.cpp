// Values that cannot describe the culvert: a depressed bed as deep as the barrel,
// an elevation typed hundreds of feet away from the rest of the culvert, and an
// elevation box still holding a new culvert's 0 while the culvert stands far from 0.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/input_checks.h"
#include "engine/core/warning_text.h"
#include "engine/tests/solve_fixture.h"

namespace {

using namespace solve_test;
using engine::SolveStatus;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> placeholder_lines(const engine::SolveResult& result)
{
    std::vector<std::string> lines;
    for (const engine::Diagnostic& d : result.diagnostics.entries())
        if (d.step == engine::kPlaceholderElevationStep) lines.push_back(d.what);
    return lines;
}

Record rating_curve(Record r, const char* invert, const char* design, const char* maximum, const char* check)
{
    r["TWOPTIONVAL"] = "TRC";
    r["INV_KTR"] = invert;
    r["DESIGNTWEL"] = design;
    r["MAXTWEL"] = maximum;
    r["CHECKTWEL"] = check;
    return r;
}

Record constant_tailwater(Record r, const char* elevation)
{
    r["TWOPTIONVAL"] = "TWE";
    r["TW_ELEVATION"] = elevation;
    r["INV_EL_RTTR"] = "0.0";
    return r;
}

// Fault guarded: a Channel Invert Elevation of 9999999999 was solved to a controlling
// headwater of 10000000002.93, and a 60-in depression in a 48-in pipe to a critical
// depth of -1.00; the solve refuses both, naming the box and what it was judged by.
TEST(ImpossibleValues, TheSolveRefusesNamingTheBox)
{
    Record crossing = four_culvert_crossing();
    crossing["OUT_ELEV3"] = "-1000.00";
    struct Case {
        const char* what;
        Record culvert;
        const char* units;
        std::vector<std::string> named;
    };
    const std::vector<Case> cases = {
        {"channel bottom typed with extra digits", with(single_pipe(), {{"INV_EL_RTTR", "9999999999"}}), "ENGLISH",
         {"Channel Invert Elevation", "9999999999 ft", "Inlet Elevation of Culvert # 1, 102.00 ft"}},
        {"depression deeper than the pipe", with(single_pipe(), {{"C_DIARISE", "48"}, {"C_DEPRESSION", "60"}}),
         "ENGLISH", {"Culvert Depression of Culvert # 1", "60 in", "Dia./Rise, 48 in"}},
        {"depression as deep as the pipe", with(single_pipe(), {{"C_DEPRESSION", "36"}}), "ENGLISH",
         {"Culvert Depression of Culvert # 1", "36 in"}},
        {"outlet invert a thousand feet down", with(single_pipe(), {{"OUT_ELEV", "-900.00"}}), "ENGLISH",
         {"Outlet Elevation of Culvert # 1", "-900.00 ft"}},
        {"third culvert of a crossing", crossing, "ENGLISH", {"Outlet Elevation of Culvert # 3"}},
        {"segment C of a broken-back barrel", with(broken_back(), {{"IN_ELEV_S3", "1200.00"}}), "ENGLISH",
         {"Inlet Elevation of Culvert # 1 C"}},
        {"constant tailwater elevation", constant_tailwater(single_pipe(), "1200.00"), "ENGLISH",
         {"Tailwater Elevation", "1200.00 ft"}},
        {"rating curve's maximum elevation", rating_curve(single_pipe(), "99.50", "100.40", "9999", "100.20"),
         "ENGLISH", {"TW Elevation of the Maximum discharge", "9999 ft"}},
        {"metric outlet more than 300 m down", with(to_metric(single_pipe()), {{"OUT_ELEV", "-300.00"}}), "METRIC",
         {"Outlet Elevation of Culvert # 1", "-300.00 m", "300 m"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = engine::solve_culvert(c.culvert, c.units);
        EXPECT_EQ(result.status, SolveStatus::Refused);
        EXPECT_TRUE(contains(result.message, "No results computed.")) << result.message;
        for (const std::string& part : c.named) EXPECT_TRUE(contains(result.message, part)) << result.message;
        // Nothing computed: no figure such as a critical depth of -1.00 reaches the boxes.
        for (const auto& [key, text] : result.results)
            EXPECT_FALSE(contains(text, "-1.00")) << key << " " << text;
    }
}

// The bounds themselves: a depression just under the rise and an elevation 1,000 ft
// (300 m) from the inlet still solve; a channel bottom of 0 is read as not typed,
// never as an elevation far below the culvert.
TEST(ImpossibleValues, ValuesJustInsideTheBoundsSolve)
{
    const std::vector<std::pair<const char*, std::pair<Record, const char*>>> cases = {
        {"depression just under the rise", {with(single_pipe(), {{"C_DEPRESSION", "35.9"}, {"C_N_BED", "0.035"}}), "ENGLISH"}},
        {"outlet exactly 1000 ft below the inlet", {with(single_pipe(), {{"OUT_ELEV", "-898.00"}}), "ENGLISH"}},
        {"channel bottom 0 at a culvert near 1000 ft", {with(single_pipe(), {{"IN_ELEV", "1102.00"}, {"OUT_ELEV", "1100.00"}, {"ROADELMIN", "1110.00"}, {"INV_EL_RTTR", "0"}}), "ENGLISH"}},
        {"metric outlet 299 m below the inlet", {with(to_metric(single_pipe()), {{"OUT_ELEV", "-268.00"}}), "METRIC"}},
    };
    for (const auto& [what, c] : cases) {
        SCOPED_TRACE(what);
        const auto result = engine::solve_culvert(c.first, c.second);
        EXPECT_NE(result.status, SolveStatus::Refused) << result.message;
    }
}

// Fault guarded: an outlet invert of 0.0 under an inlet at 102.00 (a barrel falling
// 102 ft in 100 ft) and a constant tailwater of 0.0 below an outlet at 100.00 were
// solved without a word. A 0 in an elevation box of a culvert far from 0 is named as
// perhaps never typed; a culvert built near 0 (a coastal outfall) gets no such word.
TEST(ImpossibleValues, AnElevationLeftAtZeroIsNamedWhereTheCulvertStandsFarFromZero)
{
    struct Case {
        const char* what;
        Record culvert;
        const char* units;
        std::vector<std::string> named;  // empty: no such warning
    };
    const std::vector<Case> cases = {
        {"outlet 0.0 under an inlet at 102.00", with(single_pipe(), {{"OUT_ELEV", "0.0"}}), "ENGLISH",
         {"Outlet Elevation of Culvert # 1"}},
        {"constant tailwater 0.0 over an outlet at 100.00", constant_tailwater(single_pipe(), "0.0"), "ENGLISH",
         {"Tailwater Elevation"}},
        {"both", constant_tailwater(with(single_pipe(), {{"OUT_ELEV", "0"}}), "0.00"), "ENGLISH",
         {"Outlet Elevation of Culvert # 1", "Tailwater Elevation"}},
        {"segment B of a broken-back barrel", with(broken_back(), {{"IN_ELEV_S2", "0.00"}}), "ENGLISH",
         {"Inlet Elevation of Culvert # 1 B"}},
        {"metric outlet 0 under an inlet at 31.09 m", with(to_metric(single_pipe()), {{"OUT_ELEV", "0.0"}}), "METRIC",
         {"Outlet Elevation of Culvert # 1"}},
        {"rating curve's invert and design elevation left at 0",
         rating_curve(single_pipe(), "0.0", "0.0", "100.80", "100.20"), "ENGLISH",
         {"Channel Invert Elev. of the rating curve", "TW Elevation of the Design discharge"}},
        {"rating curve's check elevation left at 0 with no check discharge",
         rating_curve(with(single_pipe(), {{"CHECKQ", "0.0"}}), "99.50", "100.40", "100.80", "0.0"), "ENGLISH", {}},
        {"coastal culvert: inlet 1.00, outlet 0.00, tailwater 0.50",
         constant_tailwater(with(single_pipe(), {{"IN_ELEV", "1.00"}, {"OUT_ELEV", "0.00"}, {"ROADELMIN", "9.00"}}),
                            "0.50"),
         "ENGLISH", {}},
        {"inlet 50 ft above 0 with its outlet at 0", with(single_pipe(), {{"IN_ELEV", "50.00"}, {"OUT_ELEV", "0.00"}, {"ROADELMIN", "60.00"}}),
         "ENGLISH", {}},
        {"every elevation typed", single_pipe(), "ENGLISH", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = engine::solve_culvert(c.culvert, c.units);
        ASSERT_NE(result.status, SolveStatus::Refused) << result.message;
        const auto lines = placeholder_lines(result);
        ASSERT_EQ(lines.size(), c.named.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(contains(lines[i], c.named[i])) << lines[i];
            EXPECT_TRUE(contains(lines[i], "perhaps never typed")) << lines[i];
        }
        if (!c.named.empty()) {
            EXPECT_EQ(result.status, SolveStatus::SolvedWithWarnings);
            // The results window's line carries the box's name in the warning's own words.
            const auto shown = engine::warning_lines(result.diagnostics.entries(), "C1");
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& line) {
                return contains(line, c.named.front() + " reads");
            }));
        }
    }
}

}  // namespace
