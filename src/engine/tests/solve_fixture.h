#pragma once

// Whole culvert records for the solve's tests and benchmarks: a culvert built
// from a few lines, with one field changed where a test needs it.

#include <map>
#include <string>

#include "engine/core/solve_culvert.h"

namespace solve_test {

using Record = std::map<std::string, std::string>;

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

// The warnings of a solve, one a line, for a failing test's message.
inline std::string warnings(const engine::SolveResult& result)
{
    std::string text;
    for (const engine::Diagnostic& d : result.diagnostics.entries())
        if (d.severity == engine::Severity::Warning) text += d.level + ": " + d.step + ": " + d.what + "\n";
    return text;
}

}  // namespace solve_test
