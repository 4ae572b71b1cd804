#pragma once

// Whole culvert records for the solve's tests and benchmarks: a culvert built
// from a few lines, with one field changed where a test needs it.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "common/packed_list.h"
#include "engine/core/solve_culvert.h"

namespace solve_test {

using Record = std::map<std::string, std::string>;

// `r` with `fields` set to the texts given.
inline Record with(Record r, const std::map<std::string, std::string>& fields)
{
    for (const auto& [k, v] : fields) r[k] = v;
    return r;
}

// A single 36-in concrete pipe with a square-edged headwall, 100 ft at S 0.02,
// a constant roadway at 110.00 ft, and a 10-ft rectangular tailwater channel.
inline Record single_pipe()
{
    return {{"CULVERT_NUMBER", "1"},
            {"CULVERT_TYPE", "SCC"},
            {"C_SHAPE", "Circular"},
            {"C_DIARISE", "36"},
            {"C_MATERIAL", "Concrete"},
            {"C_MATERIAL_SHAPE", "Square edge w/headwall"},
            {"C_LENGTH", "100.00"},
            {"IN_ELEV", "102.00"},
            {"OUT_ELEV", "100.00"},
            {"C_NUMBER", "1"},
            {"C_MANNING", "0.012"},
            {"DESIGNDISCHARGE", "60.0"},
            {"MAXQ", "80.0"},
            {"CHECKQ", "100.0"},
            {"RWOPTIONVAL", "CRE"},
            {"ROADELMIN", "110.00"},
            {"ROAD_L", "200"},
            {"ROAD_WIDTH", "30"},
            {"CMB_SURFACE_TYPE", "PAVED"},
            {"RDCD", "0.0"},
            {"TWOPTIONVAL", "REC"},
            {"BW_RTTR", "10"},
            {"N_RTTR", "0.035"},
            {"SLOPE_RTTR", "0.01"},
            {"INV_EL_RTTR", "99.50"}};
}

// A 10 x 6 ft concrete box with 30-75 degree wingwalls and a trapezoidal channel.
inline Record box_10x6()
{
    Record r = single_pipe();
    r["C_SHAPE"] = "Box";
    r["C_DIARISE"] = "72";
    r["C_SPAN"] = "120";
    r["C_MATERIAL_SHAPE"] = "Wingwall 30deg-75deg flare";
    r["IN_ELEV"] = "101.00";
    r["ROADELMIN"] = "112.00";
    r["DESIGNDISCHARGE"] = "400.0";
    r["MAXQ"] = "600.0";
    r["CHECKQ"] = "800.0";
    r["TWOPTIONVAL"] = "TRA";
    r["BW_RTTR"] = "12";
    r["SSL_RTTR"] = "2";
    r["SSR_RTTR"] = "2";
    return r;
}

// A broken-back 48-in pipe: a steep segment A, a flatter B and C.
inline Record broken_back()
{
    Record r = single_pipe();
    r["CULVERT_TYPE"] = "BBC";
    r["C_DIARISE"] = "48";
    r["IN_ELEV"] = "110.00";
    r["C_LENGTH"] = "60.00";
    r["IN_ELEV_S2"] = "104.00";
    r["C_LENGTH_S2"] = "60.00";
    r["IN_ELEV_S3"] = "102.00";
    r["C_LENGTH_S3"] = "80.00";
    r["OUT_ELEV"] = "101.00";
    r["C_SKEW"] = "15";
    r["ROADELMIN"] = "120.00";
    r["DESIGNDISCHARGE"] = "120.0";
    r["MAXQ"] = "180.0";
    r["CHECKQ"] = "220.0";
    return r;
}

// Four culverts side by side (a 48-in and a 36-in pipe, a 6 x 4 ft box, a second
// 36-in pipe) under a low roadway profile that the larger discharges overtop.
inline Record four_culvert_crossing()
{
    Record r = single_pipe();
    r["CULVERT_TYPE"] = "MCC";
    r["C_DIARISE"] = "48";
    r["IN_ELEV"] = "100.00";
    r["OUT_ELEV"] = "98.00";
    const auto culvert = [&](int n, const char* shape, const char* rise, const char* span, const char* in,
                             const char* out) {
        const std::string s = std::to_string(n);
        r["C_SHAPE" + s] = shape;
        r["C_DIARISE" + s] = rise;
        r["C_SPAN" + s] = span;
        r["C_LENGTH" + s] = "100.00";
        r["IN_ELEV" + s] = in;
        r["OUT_ELEV" + s] = out;
        r["C_NUMBER" + s] = "1";
        r["C_MANNING" + s] = "0.012";
        r["C_MATERIAL" + s] = "Concrete";
    };
    culvert(2, "Circular", "36", "", "100.50", "98.50");
    culvert(3, "Box", "48", "72", "100.20", "98.20");
    culvert(4, "Circular", "36", "", "100.50", "98.50");
    r["RWOPTIONVAL"] = "RWP";
    r["XROADBUFSTR"] = "0,100,200,300,,,,,,,,,";
    r["ROADELBUFSTR"] = "108.5,107.00,107.20,108.50,,,,,,,,,";
    r["BW_RTTR"] = "40";
    r["DESIGNDISCHARGE"] = "200.0";
    r["MAXQ"] = "900.0";
    r["CHECKQ"] = "1200.0";
    return r;
}

// The same four culverts, each on a 6-in depressed bed of n 0.030.
inline Record four_culvert_crossing_on_beds()
{
    Record r = four_culvert_crossing();
    for (const char* s : {"", "2", "3", "4"}) {
        r[std::string("C_DEPRESSION") + s] = "6";
        r[std::string("C_N_BED") + s] = "0.030";
    }
    return r;
}

// Four long-span high-profile arches of structural plate (38 x 23.5 ft, n 0.033,
// no bevels) side by side, 200 ft at S 0.005, under a 13-point roadway profile
// whose low point is 126.0 ft, into a 10-point irregular channel, at 15,000 /
// 30,000 / 60,000 cfs.
inline Record long_span_arch_crossing()
{
    Record r = single_pipe();
    r["CULVERT_TYPE"] = "MCC";
    for (int n = 1; n <= 4; ++n) {
        const std::string s = n == 1 ? "" : std::to_string(n);
        r["C_SHAPE" + s] = "LSHPArch";
        r["C_DIARISE" + s] = "282";
        r["C_SPAN" + s] = "456";
        r["C_LENGTH" + s] = "200.00";
        r["IN_ELEV" + s] = n == 2 || n == 3 ? "100.00" : "100.50";
        r["OUT_ELEV" + s] = n == 2 || n == 3 ? "99.00" : "99.50";
        r["C_NUMBER" + s] = "1";
        r["C_MANNING" + s] = "0.033";
        r["C_MATERIAL" + s] = "CMPLrgCorr";
    }
    r["C_MATERIAL_SHAPE"] = "No Bevels";
    r["RWOPTIONVAL"] = "RWP";
    r["XROADBUFSTR"] = "0,100,200,300,400,500,600,700,800,900,1000,1100,1200";
    r["ROADELBUFSTR"] = "140,134,130,128,127,126.5,126,126.2,127,128.5,131,135,140";
    r["ROAD_WIDTH"] = "60";
    r["TWOPTIONVAL"] = "IRR";
    r["SLOPE_IRR"] = "0.005";
    r["GRDISTBUFSTR"] = "0,60,120,170,200,240,270,320,380,440,0.045,0.04,0.035,0.03,0.03,0.03,0.035,0.04,0.045";
    r["GRELEVBUFSTR"] = "125,112,104,100,98.5,98.5,100,104,112,125";
    r["DESIGNDISCHARGE"] = "15000.0";
    r["MAXQ"] = "30000.0";
    r["CHECKQ"] = "60000.0";
    return r;
}

// One of those arches alone at 30,000 cfs (every level).
inline Record long_span_arch()
{
    Record r = long_span_arch_crossing();
    r["CULVERT_TYPE"] = "SCC";
    r["DESIGNDISCHARGE"] = r["MAXQ"] = r["CHECKQ"] = "30000.0";
    return r;
}

// A 12 x 10 ft concrete box with 30-75 degree wingwalls at 6,000 cfs (every level).
inline Record box_12x10()
{
    Record r = box_10x6();
    r["C_DIARISE"] = "120";
    r["C_SPAN"] = "144";
    r["ROADELMIN"] = "125.00";
    r["DESIGNDISCHARGE"] = r["MAXQ"] = r["CHECKQ"] = "6000.0";
    r["BW_RTTR"] = "30";
    return r;
}

// The same culvert described in metric units: lengths and elevations in m, sizes
// in mm, discharges in cms. Packed lists (profile and channel buffers) are scaled
// field by field, empty fields kept; the channel's n values are left as they are.
inline Record to_metric(Record r)
{
    const auto text = [](double value) {
        std::ostringstream out;
        out.precision(12);
        out << value;
        return out.str();
    };
    const auto scale = [&](const std::string& column, double factor, std::size_t fields_scaled = 1000) {
        if (auto it = r.find(column); it != r.end() && !it->second.empty()) {
            std::vector<std::string> fields = common::split_packed(it->second, ',');
            for (std::size_t k = 0; k < fields.size() && k < fields_scaled; ++k)
                if (const auto value = common::parse_number(fields[k])) fields[k] = text(*value * factor);
            it->second = common::join_packed(fields, ',');
        }
    };
    constexpr double m = 0.3048, mm = 25.4, cms = 0.3048 * 0.3048 * 0.3048;
    for (const char* c : {"C_LENGTH", "IN_ELEV", "OUT_ELEV", "C_LENGTH2", "IN_ELEV2", "OUT_ELEV2", "C_LENGTH3",
                          "IN_ELEV3", "OUT_ELEV3", "C_LENGTH4", "IN_ELEV4", "OUT_ELEV4", "C_LENGTH_S2", "C_LENGTH_S3",
                          "IN_ELEV_S2", "IN_ELEV_S3", "ROADELMIN", "ROAD_L", "ROAD_WIDTH", "BW_RTTR", "INV_EL_RTTR",
                          "TW_ELEVATION", "XROADBUFSTR", "ROADELBUFSTR", "GRELEVBUFSTR", "INV_KTR", "DESIGNTWEL",
                          "MAXTWEL", "CHECKTWEL"})
        scale(c, m);
    scale("GRDISTBUFSTR", m, 10);  // ten stations, then the n values
    for (const char* c : {"C_DIARISE", "C_SPAN", "C_DEPRESSION", "C_DIARISE2", "C_SPAN2", "C_DEPRESSION2",
                          "C_DIARISE3", "C_SPAN3", "C_DEPRESSION3", "C_DIARISE4", "C_SPAN4", "C_DEPRESSION4"})
        scale(c, mm);
    for (const char* c : {"DESIGNDISCHARGE", "MAXQ", "CHECKQ"}) scale(c, cms);
    return r;
}

// The warnings of a solve, one a line, for a failing test's message.
inline std::string warnings(const engine::SolveResult& result)
{
    std::string text;
    for (const engine::Diagnostic& d : result.diagnostics.entries())
        if (d.severity == engine::Severity::Warning) text += d.level + ": " + d.step + ": " + d.what + "\n";
    return text;
}

// A number as a record's text, to 12 significant digits.
inline std::string exact_text(double value)
{
    std::ostringstream out;
    out.precision(12);
    out << value;
    return out.str();
}

// Adds culvert n (2..4) of a crossing: concrete, n 0.012, `barrels` barrels.
inline void add_culvert(Record& r, int n, const char* shape, const char* rise, const char* span, const char* length,
                        const char* in, const char* out, const char* barrels = "1")
{
    const std::string s = std::to_string(n);
    r["C_SHAPE" + s] = shape;
    r["C_DIARISE" + s] = rise;
    r["C_SPAN" + s] = span;
    r["C_LENGTH" + s] = length;
    r["IN_ELEV" + s] = in;
    r["OUT_ELEV" + s] = out;
    r["C_NUMBER" + s] = barrels;
    r["C_MANNING" + s] = "0.012";
    r["C_MATERIAL" + s] = "Concrete";
}

}  // namespace solve_test
