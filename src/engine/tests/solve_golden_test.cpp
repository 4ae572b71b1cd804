// Golden texts of the whole solve: a table of culverts covering every barrel shape,
// the three culvert types, each tailwater kind, flow split, pressure flow and
// roadway overtopping, in English and metric units, and every culvert the
// benchmarks solve. Each solve's status, message, result texts, write-backs and
// diagnostics are compared line by line with tests/golden/solve_texts.txt.
//
// That file was generated once from the solver as it stood before the work on
// its speed (after the headwater and outlet-velocity mends), and committed beside
// this test: speed work must leave every text exactly as it is. To write it again
// after a deliberate change of results, run this test with
// ENGINE_WRITE_GOLDEN_TEXTS=1 and review the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/solve_culvert.h"
#include "solve_fixture.h"

using namespace engine;

namespace {

using Record = solve_test::Record;
using solve_test::with;

// One solve and the heading its texts are stored under.
struct GoldenCase {
    // The key into the golden file, so it must be unique: two cases sharing a name would be read
    // back as one entry, and the count check in the test would fail.
    std::string name;
    Record record;
    // Passed to the solve unchanged. Only the pointer is kept, which holds good because the values
    // given here are string literals.
    const char* units;
};

// A single culvert of the given shape and size (in) with a constant roadway.
Record shaped(const char* shape, const char* rise, const char* span, const char* material, const char* n)
{
    // Whatever is not listed keeps its value from the single pipe: 100 ft length, inverts at
    // 102.00 and 100.00, the road at 110.00 and the square-edged inlet text. The discharges double
    // from level to level, 80, 160, 320, unless a case sets its own on top.
    return with(solve_test::single_pipe(), {{"C_SHAPE", shape},
                                            {"C_DIARISE", rise},
                                            {"C_SPAN", span},
                                            {"C_MATERIAL", material},
                                            {"C_MANNING", n},
                                            {"DESIGNDISCHARGE", "80.0"},
                                            {"MAXQ", "160.0"},
                                            {"CHECKQ", "320.0"}});
}

// Cases are built by laying field sets over a base record with nested calls, where the outermost
// set wins. A set only adds or replaces fields, so a new tailwater kind leaves the rectangular
// channel's other fields in the record.
std::vector<GoldenCase> golden_cases()
{
    const Record triangle{{"TWOPTIONVAL", "TRI"}, {"SSL_RTTR", "2"}, {"SSR_RTTR", "3"}};
    const Record rating{{"TWOPTIONVAL", "TRC"}, {"INV_KTR", "99.50"}, {"DESIGNTWEL", "100.40"},
                        {"MAXTWEL", "101.10"}, {"CHECKTWEL", "102.30"}};
    const Record constant{{"TWOPTIONVAL", "TWE"}, {"TW_ELEVATION", "101.20"}, {"INV_EL_RTTR", "99.50"}};
    // The first buffer holds ten stations followed by nine n values, and the second holds ten
    // elevations, one for each station.
    const Record irregular{{"TWOPTIONVAL", "IRR"},
                           {"SLOPE_IRR", "0.008"},
                           {"GRDISTBUFSTR", "0,10,20,26,30,34,40,50,60,70,0.05,0.045,0.04,0.035,0.035,0.04,0.045,0.05,0.05"},
                           {"GRELEVBUFSTR", "108,104,102,100,99.5,99.5,100,102,104,108"}};
    // The field names carry no culvert number, so in a crossing this depresses culvert 1 alone;
    // culverts 2 to 4 have suffixed fields of their own.
    const Record depressed{{"C_DEPRESSION", "6"}, {"C_N_BED", "0.030"}};

    // The order matters: the metric loop below picks cases by position, counted from 0. Add a new
    // case at the end of this list, or correct those positions, or other culverts will be solved
    // in metric and the stored names will no longer match.
    std::vector<GoldenCase> cases{
        {"pipe 36 in, rectangular channel", solve_test::single_pipe(), "ENGLISH"},
        {"box 10 x 6, trapezoidal channel", solve_test::box_10x6(), "ENGLISH"},
        {"broken-back 48 in", solve_test::broken_back(), "ENGLISH"},
        {"four culverts, profile, split and overtopping", solve_test::four_culvert_crossing(), "ENGLISH"},
        {"four long-span arches, profile, irregular channel", solve_test::long_span_arch_crossing(), "ENGLISH"},
        {"long-span arch at 30000 cfs", solve_test::long_span_arch(), "ENGLISH"},
        {"box 12 x 10 at 6000 cfs", solve_test::box_12x10(), "ENGLISH"},
        {"elliptical, depressed, triangular channel",
         with(with(shaped("Elliptical", "38", "60", "Concrete", "0.012"), depressed), triangle), "ENGLISH"},
        {"concrete arch, rating curve", with(shaped("ArchConc", "29", "45", "Concrete", "0.012"), rating), "ENGLISH"},
        {"small-corrugation arch, depressed, constant tailwater",
         with(with(shaped("ArchSCor", "40", "57", "CMPSmCorr", "0.024"), depressed), constant), "ENGLISH"},
        {"medium-corrugation arch, irregular channel",
         with(shaped("ArchMCor", "55", "73", "CMPMedCorr", "0.027"), irregular), "ENGLISH"},
        {"large-corrugation arch, gravel road",
         with(shaped("ArchLCor", "81", "112", "CMPLrgCorr", "0.033"),
              {{"CMB_SURFACE_TYPE", "GRAVEL"}, {"CHECKQ", "900.0"}}),
         "ENGLISH"},
        {"long-span low-profile arch, depressed",
         with(with(shaped("LSLPArch", "90", "240", "CMPLrgCorr", "0.033"), depressed),
              {{"DESIGNDISCHARGE", "600.0"}, {"MAXQ", "1200.0"}, {"CHECKQ", "2400.0"}}),
         "ENGLISH"},
        {"pipe, depressed, overtopped with computed coefficient",
         with(with(solve_test::single_pipe(), depressed), {{"C_DIARISE", "48"}, {"CHECKQ", "400.0"}, {"RDCD", ""}}),
         "ENGLISH"},
        {"stored rectangular box, depressed, two barrels",
         with(with(solve_test::box_10x6(), depressed), {{"C_SHAPE", "Rectangular"}, {"C_NUMBER", "2"}}), "ENGLISH"},
        {"crossing in pressure flow, culvert 1 depressed",
         with(with(solve_test::four_culvert_crossing(), depressed),
              {{"RWOPTIONVAL", "CRE"}, {"ROADELMIN", "140.00"}, {"CHECKQ", "1500.0"}}),
         "ENGLISH"},
        {"crossing with a culvert above the water",
         with(solve_test::four_culvert_crossing(),
              {{"C_LENGTH3", ""}, {"IN_ELEV2", "104.00"}, {"OUT_ELEV2", "102.00"}, {"DESIGNDISCHARGE", "30.0"}}),
         "ENGLISH"},
        {"outlet-controlled pipe under an overtopped road",
         with(solve_test::single_pipe(), {{"C_DIARISE", "48"}, {"C_MATERIAL", "CMPSmCorr"}, {"C_MANNING", "0.024"},
                                          {"C_LENGTH", "300.00"}, {"IN_ELEV", "100.00"}, {"OUT_ELEV", "99.70"},
                                          {"TWOPTIONVAL", "TWE"}, {"TW_ELEVATION", "104.00"}, {"INV_EL_RTTR", "99.70"},
                                          {"DESIGNDISCHARGE", "150.0"}, {"MAXQ", "200.0"}, {"CHECKQ", "250.0"}}),
         "ENGLISH"},
    };
    // The same culverts in metric units.
    for (std::size_t k : {0, 2, 3, 4, 7, 13, 16}) {
        // A copy, not a reference, because the push_back below may move the vector's storage.
        // Seven copies join the 18 cases above, giving 25.
        GoldenCase metric = cases[k];
        metric.name += ", metric";
        // Rewrites the numbers only: the 36 in rise becomes 914.4 and the 100 ft length 30.48. The
        // units must change with them, or metric numbers would be solved under the English label.
        metric.record = solve_test::to_metric(metric.record);
        metric.units = "METRIC";
        cases.push_back(metric);
    }
    return cases;
}

// Every text of a solve, one a line.
std::vector<std::string> texts_of(const SolveResult& r)
{
    // Each line starts with a tag and a tab, so none can be taken for a "# " heading when read
    // back. A text must not contain a line break, as it would come back as two lines and shift
    // those after it.
    std::vector<std::string> lines;
    // Stored as the enum's number, so reordering the status values changes the golden texts even
    // when the results stay the same.
    lines.push_back("status\t" + std::to_string(static_cast<int>(r.status)));
    lines.push_back("message\t" + r.message);
    for (const auto& [key, text] : r.results) lines.push_back("result\t" + key + "\t" + text);
    for (const auto& [column, text] : r.writebacks) lines.push_back("writeback\t" + column + "\t" + text);
    for (const std::string& m : r.messages) lines.push_back("shown\t" + m);
    for (const Diagnostic& d : r.diagnostics.entries())
        lines.push_back(std::string("note\t") + (d.severity == Severity::Warning ? "warning" : "note") + "\t" +
                        d.level + "\t" + d.step + "\t" + d.what);
    lines.push_back("broken-back length\t" + common::shortest_text(r.BrokenBackLength));
    return lines;
}

// Writing and comparing use this one path.
const std::string kGoldenFile = std::string(ENGINE_TESTS_DIR) + "/golden/solve_texts.txt";

std::map<std::string, std::vector<std::string>> read_golden()
{
    // A missing file gives an empty map, which the test's count check then reports with the path.
    std::map<std::string, std::vector<std::string>> golden;
    std::ifstream in(kGoldenFile);
    std::string line, name;
    while (std::getline(in, line)) {
        // Matches only at position 0, so a "# " further along a line stays part of its text.
        if (line.rfind("# ", 0) == 0)
            name = line.substr(2);
        else
            golden[name].push_back(line);
    }
    return golden;
}

}  // namespace

TEST(SolveGolden, EveryTextIsAsStored)
{
    const std::vector<GoldenCase> cases = golden_cases();
    // The variable's presence decides, not its value. This branch replaces the whole file and ends
    // as skipped, so a writing run never counts as a passed comparison.
    if (std::getenv("ENGINE_WRITE_GOLDEN_TEXTS")) {
        std::ofstream out(kGoldenFile);
        for (const GoldenCase& c : cases) {
            out << "# " << c.name << "\n";
            for (const std::string& line : texts_of(solve_culvert(c.record, c.units))) out << line << "\n";
        }
        ASSERT_TRUE(out.good()) << kGoldenFile;
        GTEST_SKIP() << "wrote " << kGoldenFile;
    }
    const auto golden = read_golden();
    // Catches stored entries whose case has gone, which the lookup by name below would not notice.
    ASSERT_EQ(golden.size(), cases.size()) << kGoldenFile;
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stored = golden.find(c.name);
        // Ends the whole test, so the cases after an unknown name are not compared.
        ASSERT_NE(stored, golden.end());
        const SolveResult result = solve_culvert(c.record, c.units);
        // A refusal has texts too and could match a stored one, so it is failed separately; the
        // comparison still runs.
        EXPECT_NE(result.status, SolveStatus::Refused) << result.message;
        const std::vector<std::string> now = texts_of(result);
        const std::vector<std::string>& then = stored->second;
        int differences = 0;
        // Runs to the longer list, so lines missing from either side show as "(none)". Lines are
        // paired by position, so one inserted line makes those after it differ as well; the limit
        // of ten per case keeps the output readable.
        for (std::size_t k = 0; k < std::max(now.size(), then.size()) && differences < 10; ++k) {
            const std::string a = k < then.size() ? then[k] : "(none)";
            const std::string b = k < now.size() ? now[k] : "(none)";
            if (a != b) {
                ADD_FAILURE() << "stored: " << a << "\n   now: " << b;
                ++differences;
            }
        }
    }
}
