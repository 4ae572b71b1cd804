/*
 * Holds the size lists for elliptical pipes, pipe arches and long span arches, and turns a picked
 * row into texts for a barrel of the culvert record. size_picker_for finds a picker by shape and
 * unit system, its rows come from the packed list that kTables files under the same name,
 * size_choice converts one row, and apply_size_choice writes the result. The picker list is built
 * once and shared, while rows are parsed again on each call. A picker's name, headings and kind
 * must agree with its list, because the columns mean different things for long spans.
 */
#include "input/core/size_tables.h"

#include "common/number_text.h"
#include "common/unit_constants.h"

#include <sstream>

namespace input {

using culvert::BarrelField;
using culvert::CulvertRecord;
using culvert::kBarrelRows;

namespace {

// One heading for each of the four fields of a SizeRow, in the order in which parse_rows reads
// them. The elliptical pipes and the pipe arches share this set.
constexpr std::array<std::string_view, 4> kPipeHeadingsE{"Span (Inch)", "Rise (Inch)", "Area Full (Sq. Ft.)",
                                                         "Hyd. Rad. (Ft.)"};
constexpr std::array<std::string_view, 4> kPipeHeadingsM{"Span (mm)", "Rise (mm)", "Area Full (Sq. M.)",
                                                         "Hyd. Rad. (M.)"};
// Differs from kPipeHeadingsM only in the spacing of "Sq.M."; the metric pipe arch pickers use
// this one.
constexpr std::array<std::string_view, 4> kArchHeadingsM{"Span (mm)", "Rise (mm)", "Area Full (Sq.M.)",
                                                         "Hyd. Rad. (M.)"};
// Here the second column is the bottom span and the rise comes third, which is why size_choice
// reads other columns for long spans. The last column is the area; there is no hydraulic radius.
constexpr std::array<std::string_view, 4> kLongSpanHeadingsE{"Max. Span (Feet)", "Bottom Span (Feet)", "Rise (Feet)",
                                                             "Area (Sq. Ft.)"};
constexpr std::array<std::string_view, 4> kLongSpanHeadingsM{"Max. Span (Meter)", "Bottom Span (Meter)",
                                                             "Rise (Meter)", "Area (Sq. M.)"};

// Elliptical pipes: span x rise, area, hydraulic radius; each size is listed
// twice, horizontal (span the larger) and vertical (span and rise swapped).
constexpr std::string_view kEllipticalE =
    "23 14 1.757 0.363;30 19 3.110 0.485;34 22 4.081 0.557;38 24 4.976 0.613;42 27 6.187 0.685;45 29 7.121 0.735;"
    "49 32 8.556 0.807;53 34 9.832 0.863;60 38 12.440 0.969;68 43 15.954 1.098;76 48 19.905 1.226;"
    "83 53 24.002 1.348;91 58 28.799 1.476;98 63 33.687 1.598;106 68 39.329 1.726";
// These are figures of their own and not the English sizes converted: 23 in would be 584 mm, but
// the first span is 575. Regenerating them from the English list would change the sizes offered.
constexpr std::string_view kEllipticalM =
    "575 365 0.165 0.112;770 490 0.296 0.150;865 550 0.374 0.168;960 610 0.460 0.186;1055 670 0.555 0.205;"
    "1150 730 0.660 0.223;1250 795 0.781 0.243;1345 855 0.904 0.261;1535 975 1.176 0.298;1730 1095 1.488 0.335;"
    "1920 1220 1.840 0.373;2110 1340 2.222 0.410;2305 1465 2.653 0.448;2495 1585 3.107 0.485;2690 1705 3.604 0.522";

// Fields are separated by a blank and rows by a semicolon. The adjacent literals join into one
// text, so each line but the last must end in a semicolon, or the last field of one row would run
// into the first of the next. Fractions such as 28.5 reach the record as written.
constexpr std::string_view kConcreteArchE =
    "18 11 1.1 0.25;22 13.5 1.6 0.30;26 15.5 2.2 0.36;28.5 18 2.8 0.45;36.25 22.5 4.4 0.57;43.75 26.62 6.4 0.68;"
    "51.12 31.31 8.8 0.80;58.5 36 11.4 0.90;65 40 14.3 1.01;73 45 17.7 1.13;88 54 25.6 1.35;102 62 34.6 1.57;"
    "115 72 44.5 1.77;122 77.25 51.7 1.92;138 87.12 66.0 2.17;154 96.87 81.86 2.43;168.8 106.5 98.56 2.67";
constexpr std::string_view kConcreteArchM =
    "457 280 0.10 0.076;559 343 0.15 0.091;660 394 0.20 0.110;724 457 0.26 0.137;895 572 0.41 0.174;"
    "1111 676 0.59 0.207;1298 795 0.82 0.244;1486 914 1.06 0.274;1651 1016 1.33 0.308;1854 1143 1.64 0.344;"
    "2235 1372 2.38 0.411;2591 1575 3.21 0.479;2921 1829 4.13 0.539;3099 1962 4.80 0.585;3505 2213 6.13 0.661;"
    "3912 2460 7.61 0.741;4286 2705 9.16 0.814";

constexpr std::string_view kSmallCorrE =
    "17 13 1.1 0.280;21 15 1.6 0.340;24 18 2.2 0.400;28 20 2.9 0.462;35 24 4.5 0.573;42 29 6.5 0.690;"
    "49 33 8.9 0.810;57 38 11.6 0.924;64 43 14.7 1.040;71 47 18.1 1.153;77 52 21.9 1.268;83 57 26.0 1.380";
// Spans and rises match the English rows at 25.4 mm per inch, rounded: 17 by 13 in is 432 by 330
// mm. A size changed in one list needs the same change in the other to keep them in step.
constexpr std::string_view kSmallCorrM =
    "432 330 0.10 0.085;533 381 0.15 0.104;610 457 0.20 0.122;711 508 0.27 0.141;889 610 0.42 0.175;"
    "1067 737 0.60 0.210;1245 838 0.83 0.247;1448 965 1.08 0.282;1626 1092 1.37 0.317;1803 1194 1.68 0.351;"
    "1956 1321 2.03 0.386;2108 1448 2.42 0.421";

constexpr std::string_view kMediumCorrE =
    "40 31 7.0 0.672;46 36 9.4 0.775;53 41 12.3 0.990;60 46 15.6 1.104;66 51 19.3 1.230;73 55 23.2 1.343;"
    "81 59 27.4 1.454;87 63 32.1 1.573;95 67 37.0 1.683;103 71 42.4 1.800;112 75 48.0 1.911;117 79 54.2 2.031;"
    "128 83 60.5 2.141;137 87 67.4 2.259;142 91 74.5 2.373";
// Row for row the English sizes in whole millimetres: 40 by 31 in becomes 1016 by 787.
constexpr std::string_view kMediumCorrM =
    "1016 787 0.65 0.205;1168 914 0.87 0.236;1346 1041 1.14 0.302;1524 1168 1.45 0.336;1676 1295 1.79 0.375;"
    "1854 1397 2.16 0.409;2057 1499 2.55 0.443;2210 1600 2.98 0.479;2413 1702 3.44 0.513;2616 1803 3.94 0.549;"
    "2845 1905 4.46 0.582;2972 2007 5.04 0.619;3251 2108 5.62 0.653;3480 2210 6.26 0.689;3607 2311 6.92 0.723";

// Some sizes also stand in the medium list with other values: 73 by 55 in has an area of 22 here
// and 23.2 there. The lists can't be merged by span and rise.
constexpr std::string_view kLargeCorrE =
    "73 55 22 1.29;76 57 24 1.35;81 59 26 1.39;84 61 28 1.45;87 63 31 1.51;92 65 33 1.55;95 67 35 1.61;"
    "98 69 38 1.67;103 71 40 1.71;106 73 43 1.77;112 75 46 1.81;114 77 49 1.87;117 79 52 1.93;123 81 55 1.97;"
    "128 83 58 2.01;131 85 61 2.07;137 87 64 2.11;139 89 67 2.17;142 91 71 2.23;148 93 74 2.26;150 95 78 2.32;"
    "152 97 81 2.38;154 100 85 2.44;161 101 89 2.48;167 103 93 2.52;169 105 97 2.57;171 107 101 2.63;"
    "178 109 105 2.67;184 111 109 2.71;186 113 113 2.77;188 115 118 2.83;190 118 122 2.89;197 119 126 2.92;"
    "199 121 131 2.98";
// The metric sizes are the English ones at 25.4 mm per inch, rounded to whole
// millimetres (84 in: 2134 mm).
constexpr std::string_view kLargeCorrM =
    "1854 1397 2.04 0.393;1930 1448 2.23 0.411;2057 1499 2.42 0.424;2134 1549 2.60 0.442;2210 1600 2.88 0.460;"
    "2337 1651 3.07 0.472;2413 1702 3.25 0.491;2489 1753 3.53 0.509;2616 1803 3.72 0.521;2692 1854 3.99 0.539;"
    "2845 1905 4.27 0.552;2896 1956 4.55 0.570;2972 2007 4.83 0.588;3124 2057 5.11 0.600;3251 2108 5.39 0.613;"
    "3327 2159 5.67 0.631;3480 2210 5.95 0.643;3531 2261 6.22 0.661;3607 2311 6.60 0.680;3759 2362 6.87 0.689;"
    "3810 2413 7.25 0.707;3861 2464 7.53 0.725;3912 2540 7.90 0.744;4089 2565 8.27 0.756;4242 2616 8.64 0.768;"
    "4293 2667 9.01 0.783;4343 2718 9.38 0.802;4521 2769 9.75 0.814;4674 2819 10.13 0.826;4724 2870 10.50 0.844;"
    "4775 2921 10.96 0.863;4826 2997 11.33 0.881;5004 3023 11.70 0.890;5055 3073 12.17 0.908";

// In feet, with the columns maximum span, bottom span, rise and area. size_choice makes inches of
// them: 20.08 and 9.08 in the first row become 241 and 109.
constexpr std::string_view kHighProfileE =
    "20.08 19.50 9.08 152.00;20.67 18.83 12.08 214.00;21.50 19.83 11.67 215.00;22.25 20.58 11.83 225.00;"
    "22.83 19.83 14.58 285.00;22.92 20.00 14.00 276.00;23.00 21.42 12.00 235.00;23.75 22.17 12.08 245.00;"
    "24.33 21.50 14.83 310.00;24.50 21.92 13.75 289.00;25.17 23.25 13.17 283.00;25.75 23.17 15.17 335.00;"
    "25.92 24.08 13.25 295.00;26.50 24.00 15.25 348.00;27.25 24.83 15.42 360.00;27.42 25.67 13.58 317.00;"
    "28.17 25.92 14.42 349.00;29.42 27.08 16.42 412.00;30.08 26.75 18.08 467.00;30.25 28.17 15.42 399.00;"
    "31.00 29.00 15.58 413.00;31.58 28.33 18.33 497.00;31.67 28.50 17.75 484.00;31.75 28.67 17.25 470.00;"
    "32.33 27.92 19.92 554.00;32.50 29.50 17.33 484.00;33.08 28.75 20.08 571.00;33.83 29.58 20.25 588.00;"
    "34.00 31.17 17.67 514.00;34.58 30.58 19.83 591.00;34.67 31.92 17.83 529.00;35.25 30.58 21.25 645.00;"
    "35.33 31.42 20.00 608.00;36.00 31.42 21.42 663.00;37.25 32.50 23.42 747.00;38.00 33.42 23.50 767.00";
// In metres, so the factor is 1000: the first row gives a span of 6120 mm and a rise of 2770 mm.
constexpr std::string_view kHighProfileM =
    "6.120 5.940 2.770 14.120;6.300 5.740 3.680 19.880;6.550 6.050 3.560 19.970;6.780 6.270 3.610 20.900;"
    "6.960 6.050 4.450 26.480;6.990 6.100 4.270 25.640;7.010 6.530 3.660 21.830;7.240 6.760 3.680 22.760;"
    "7.420 6.550 4.520 28.800;7.470 6.680 4.190 26.850;7.670 7.090 4.010 26.290;7.850 7.060 4.620 31.120;"
    "7.900 7.340 4.040 27.410;8.080 7.320 4.650 32.330;8.310 7.570 4.700 33.450;8.360 7.820 4.140 29.450;"
    "8.590 7.900 4.390 32.420;8.970 8.260 5.000 38.280;9.170 8.150 5.510 43.390;9.220 8.590 4.700 37.070;"
    "9.450 8.840 4.750 38.370;9.630 8.640 5.590 46.170;9.650 8.690 5.410 44.970;9.680 8.740 5.260 43.660;"
    "9.860 8.510 6.070 51.470;9.910 8.990 5.280 44.970;10.080 8.760 6.120 53.050;10.310 9.020 6.170 54.630;"
    "10.360 9.500 5.380 47.750;10.540 9.320 6.050 54.910;10.570 9.730 5.440 49.150;10.740 9.320 6.480 59.920;"
    "10.770 9.580 6.100 56.490;10.970 9.580 6.530 61.590;11.350 9.910 7.140 69.400;11.580 10.190 7.160 71.260";
// Same columns as the high profile list. The first row gives 19.42 * 12 = 233.04, so a span of 233
// in, and 6.83 * 12 = 81.96, so a rise of 82 in.
constexpr std::string_view kLowProfileE =
    "19.42 19.08 6.83 105.00;20.08 19.83 7.50 121.00;21.50 21.33 7.75 134.00;22.25 22.08 7.92 140.00;"
    "23.00 22.75 8.00 147.00;23.75 23.50 8.17 154.00;24.50 24.25 8.33 161.00;25.17 25.00 8.42 169.00;"
    "25.92 25.75 8.58 176.00;27.25 27.08 10.00 217.00;28.08 27.92 9.58 212.00;28.75 28.58 10.25 234.00;"
    "28.83 28.67 9.67 221.00;30.25 30.08 9.92 238.00;30.92 30.75 10.67 261.00;31.00 30.83 10.08 246.00;"
    "31.58 31.17 12.08 309.00;31.75 31.58 10.25 255.00;32.33 31.92 12.25 320.00;33.08 32.58 12.42 330.00;"
    "33.17 33.00 11.08 289.00;34.42 34.08 13.25 377.00;34.58 34.50 11.33 308.00;35.33 35.17 11.42 318.00;"
    "37.92 37.58 15.67 477.00;38.67 38.33 15.75 490.00";
constexpr std::string_view kLowProfileM =
    "5.920 5.820 2.080 9.750;6.120 6.050 2.290 11.240;6.550 6.500 2.360 12.450;6.780 6.730 2.410 13.010;"
    "7.010 6.930 2.440 13.660;7.240 7.160 2.490 14.310;7.470 7.390 2.540 14.960;7.670 7.620 2.570 15.700;"
    "7.900 7.850 2.620 16.350;8.310 8.260 3.050 20.160;8.560 8.510 2.920 19.700;8.760 8.710 3.120 21.740;"
    "8.790 8.740 2.950 20.530;9.220 9.170 3.020 22.110;9.420 9.370 3.250 24.250;9.450 9.400 3.070 22.850;"
    "9.630 9.500 3.680 28.710;9.680 9.630 3.120 23.690;9.860 9.730 3.730 29.730;10.080 9.930 3.780 30.660;"
    "10.110 10.060 3.380 26.850;10.490 10.390 4.040 35.020;10.540 10.520 3.450 28.610;10.770 10.720 3.480 29.540;"
    "11.560 11.460 4.780 44.310;11.790 11.680 4.800 45.520";

// Ties a picker's name to its packed list. The views own nothing; they point at string literals,
// which last as long as the program.
struct Table {
    std::string_view picker;
    std::string_view data;
    bool both_orientations;
};
// The names must equal those in make_pickers letter for letter. A picker without a match here
// still exists, but its rows() is empty.
constexpr std::array<Table, 14> kTables{{
    {"frmPipeSizeE", kEllipticalE, true},       {"frmPipeSizeM", kEllipticalM, true},
    {"frmPA_C_E", kConcreteArchE, false},       {"frmPA_C_M", kConcreteArchM, false},
    {"frmPA_CMP_SC_E", kSmallCorrE, false},     {"frmPA_CMP_SC_M", kSmallCorrM, false},
    {"frmPA_CMP_MC_E", kMediumCorrE, false},    {"frmPA_CMP_MC_M", kMediumCorrM, false},
    {"frmPA_CMP_LC_E", kLargeCorrE, false},     {"frmPA_CMP_LC_M", kLargeCorrM, false},
    {"frmLongSpanHPArch", kHighProfileE, false}, {"frmLongSpanHPArchM", kHighProfileM, false},
    {"frmLongSpanLPArch", kLowProfileE, false}, {"frmLongSpanLPArchM", kLowProfileM, false},
}};

// Cuts the list at the semicolons and each piece at its blanks. The fields stay texts, so "0.30"
// keeps its last zero. With both orientations, "23 14 1.757 0.363" yields a 23 by 14 row and right
// after it a 14 by 23 row with the same area and radius.
std::vector<SizeRow> parse_rows(const Table& table)
{
    std::vector<SizeRow> rows;
    std::string_view rest = table.data;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        std::istringstream fields{std::string(rest.substr(0, end))};
        SizeRow row;
        // A piece with fewer than four fields leaves the remaining texts empty instead of failing.
        for (std::string& f : row) fields >> f;
        rows.push_back(row);
        if (table.both_orientations) rows.push_back({row[1], row[0], row[2], row[3]});
        // The last row has no semicolon after it. Without this exit, npos + 1 would wrap to 0,
        // nothing would be removed and the loop would never end.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return rows;
}

constexpr std::string_view kPipeSize = "Please Select Pipe Size!";
constexpr std::string_view kCulvertSize = "Please Select Culvert Size!";

// The values are matched to the members by position, so a new or moved member of SizePicker has to
// be followed in each entry. Control names such as "PAcmp3select" recur among pickers; the name is
// what tells them apart. Each pair of shape and unit system must occur once, since size_picker_for
// stops at the first match. The material and n are filled only for pipe arches, and the unit
// factor is read only for long spans.
std::vector<SizePicker> make_pickers()
{
    using K = PickerKind;
    // name, caption, title, list, select, cancel, headings, kind, material, n, units, first row, message, shape, english
    return {
        {"frmPipeSizeE", "Elliptical Pipe Sizes", "Elliptical Pipe Sizes", "Epipelist", "Pselect", "pscancel",
         kPipeHeadingsE, K::Pipe, {}, {}, 1.0, true, kPipeSize, "Elliptical", true},
        {"frmPipeSizeM", "Elliptical Pipe Sizes (Metric)", "Elliptical Pipe Sizes (Metric)", "EpipelistM",
         "PselectM", "pscancelM", kPipeHeadingsM, K::Pipe, {}, {}, 1.0, false, kPipeSize, "Elliptical", false},
        {"frmPA_C_E", "Concrete Pipe Arch Sizes", "Concrete Pipe Arch Sizes", "PA_C_E_list", "PAselect", "pacancel",
         kPipeHeadingsE, K::PipeArch, "Concrete", "0.013", 1.0, false, kPipeSize, "ArchConc", true},
        {"frmPA_C_M", "Concrete Pipe Arch Sizes", "Concrete Pipe Arch Sizes (Metric)", "PA_C_M_list", "PAselect",
         "pacancel", kArchHeadingsM, K::PipeArch, "Concrete", "0.013", 1.0, false, kPipeSize, "ArchConc", false},
        {"frmPA_CMP_SC_E", "CMP Pipe Arch Sizes", "CMP Pipe Arch Sizes (Small Corrugations)", "PA_Cmp1_E_list",
         "PAcmp1select", "pacancel", kPipeHeadingsE, K::PipeArch, "CMPSmallC", "0.024", 1.0, false, kPipeSize,
         "ArchSCor", true},
        {"frmPA_CMP_SC_M", "CMP Pipe Arch Sizes", "CMP Pipe Arch Sizes Metric (Small Corrugations)",
         "PA_Cmp1_M_list", "PAcmp1Mselect", "pacancel", kArchHeadingsM, K::PipeArch, "CMPSmallC", "0.024", 1.0,
         false, kPipeSize, "ArchSCor", false},
        {"frmPA_CMP_MC_E", "CMP Pipe Arch Sizes", "CMP Pipe Arch Sizes (Medium Corrugations)", "PA_Cmp2_E_list",
         "PAcmp2select", "pacancel", kPipeHeadingsE, K::PipeArch, "CMPMedC", "0.027", 1.0, false, kPipeSize,
         "ArchMCor", true},
        {"frmPA_CMP_MC_M", "CMP Pipe Arch Sizes", "CMP Pipe Arch Sizes Metric (Medium Corrugations)",
         "PA_Cmp2_M_list", "PAcmp2select", "pacancel", kArchHeadingsM, K::PipeArch, "CMPMedC", "0.027", 1.0, false,
         kPipeSize, "ArchMCor", false},
        {"frmPA_CMP_LC_E", "CMP Pipe Arch Sizes", "CMP Pipe Arch Sizes (Large Corrugations)", "PA_Cmp3_E_list",
         "PAcmp3select", "pacancel", kPipeHeadingsE, K::PipeArch, "CMPLargeC", "0.033", 1.0, false, kPipeSize,
         "ArchLCor", true},
        {"frmPA_CMP_LC_M", "CMP Pipe Arch Sizes", "CMP Pipe Arch Sizes Metric (Large Corrugations)",
         "PA_Cmp3_M_list", "PAcmp3Mselect", "pacancel", kArchHeadingsM, K::PipeArch, "CMPLargeC", "0.033", 1.0,
         false, kPipeSize, "ArchLCor", false},
        {"frmLongSpanHPArch", "Long Span High Profile Arch Sizes", "Long Span High Profile Arch", "PA_Cmp3_E_list",
         "PAcmp3select", "pacancel", kLongSpanHeadingsE, K::LongSpan, {}, {}, 12.0, false, kCulvertSize, "LSHPArch",
         true},
        {"frmLongSpanHPArchM", "Long Span High Profile Arch Sizes", "Long Span High Profile Arch", "PA_Cmp3_M_list",
         "PAcmp3Mselect", "pacancel", kLongSpanHeadingsM, K::LongSpan, {}, {}, 1000.0, false, kCulvertSize,
         "LSHPArch", false},
        {"frmLongSpanLPArch", "Long Span Low Profile Arch Sizes", "Long Span Low Profile Arch", "PA_Cmp3_E_list",
         "PAcmp3select", "pacancel", kLongSpanHeadingsE, K::LongSpan, {}, {}, 12.0, false, kCulvertSize, "LSLPArch",
         true},
        {"frmLongSpanLPArchM", "Long Span Low Profile Arch Sizes", "Long Span Low Profile Arch", "PA_Cmp3_M_list",
         "PAcmp3Mselect", "pacancel", kLongSpanHeadingsM, K::LongSpan, {}, {}, 1000.0, false, kCulvertSize,
         "LSLPArch", false},
    };
}

}  // namespace

// Looks the list up by name and parses it into a new vector that belongs to the caller; an unknown
// name gives an empty one. Keep the result rather than calling this for each row.
std::vector<SizeRow> SizePicker::rows() const
{
    for (const Table& t : kTables)
        if (t.picker == name) return parse_rows(t);
    return {};
}

// Built on the first call and kept until the program ends. The reference, and the pointers
// size_picker_for takes from it, therefore stay valid.
const std::vector<SizePicker>& size_pickers()
{
    static const std::vector<SizePicker> pickers = make_pickers();
    return pickers;
}

// Each shape has an English and a metric picker, so both conditions are needed. The shape is
// compared exactly, case included, and one without a size list gives a null pointer that the
// caller has to test for.
const SizePicker* size_picker_for(std::string_view shape, std::string_view unit_system)
{
    const bool english = common::is_english(unit_system);
    for (const SizePicker& p : size_pickers())
        if (p.shape == shape && p.english == english) return &p;
    return nullptr;
}

// The row must come from the same picker, because the kind decides which columns are read and
// whether they are scaled. Long spans return early with no material or n, so apply_size_choice
// leaves those of the record alone.
SizeChoice size_choice(const SizePicker& picker, const SizeRow& row)
{
    SizeChoice choice;
    if (picker.kind == PickerKind::LongSpan) {
        // Feet or metres to whole inches or millimetres.
        const auto to_size = [&](const std::string& field) {
            const auto v = common::parse_number(field);
            // A field that is not a number gives an empty text, not a size of 0. Rounding to no
            // decimals turns 20.67 ft, which is 248.04 in, into "248".
            return v ? common::format_fixed(*v * picker.size_units, 0) : std::string{};
        };
        choice.span = to_size(row[0]);
        // Index 2 is the rise; index 1 is the bottom span, which is not carried into the choice.
        choice.rise = to_size(row[2]);
        choice.material_locked = true;
        return choice;
    }
    // These lists are already in inches or millimetres, so the texts are copied without conversion
    // or rounding.
    choice.span = row[0];
    choice.rise = row[1];
    // For a pipe arch the list itself fixes the material and its n, for instance "CMPSmallC" with
    // "0.024", so both go along with the size. An elliptical pipe sets neither.
    if (picker.kind == PickerKind::PipeArch) {
        choice.material = std::string(picker.material);
        choice.manning = std::string(picker.manning);
        choice.material_locked = true;
    }
    return choice;
}

bool apply_size_choice(CulvertRecord& record, int row, const SizeChoice& choice)
{
    // Tested before the first write, so a row out of range returns false with the record
    // unchanged. Valid rows run from 0 to kBarrelRows - 1.
    if (row < 0 || row >= kBarrelRows) return false;
    record.barrel(BarrelField::Span, row) = choice.span;
    record.barrel(BarrelField::Rise, row) = choice.rise;
    // Span and rise are overwritten in any case, material and n only when the choice carries them.
    // After an elliptical or long span choice the barrel keeps the material and n it had. The
    // material lock is not stored in the record; the caller has to act on it.
    if (choice.material) record.barrel(BarrelField::Material, row) = *choice.material;
    if (choice.manning) record.barrel(BarrelField::Manning, row) = *choice.manning;
    return true;
}

}  // namespace input
