// The report workbooks as a spreadsheet program shows and prints them: the writers fill the
// generated templates (English and metric culvert reports of a single culvert, a broken-back
// culvert and a crossing of several culverts, solved by the engine; the Rational Method, TR-55,
// outlet-protection and curve-number reports), the layer saves them, and one LibreOffice run
// (headless, a profile of its own) converts each to CSV with every cell as shown and to PDF as it
// prints on letter paper. python3-openpyxl reads the types of the cells back; pdftotext
// (poppler-utils) reads the printed words back with their boxes. Fails when soffice or pdftotext
// is not installed.
//
// What the printed reports must show: every word of every cell whole (no label or value cut off
// by the cell beside it, no "###"), no word in type smaller than 8 points, and no number in
// scientific notation.
//
// When the environment variable TESSALINE_REPORT_SAMPLES names a folder, the filled workbooks and
// their PDFs are left there for a person to look at.
//
// Each report to convert is a row of reports_to_convert(): how to fill it and what its cells
// must show.

#include "culvert/core/new_culvert.h"
#include "engine/core/result_boxes.h"
#include "engine/core/solve_culvert.h"
#include "engine/tests/solve_fixture.h"
#include "platform/xlsx/workbook.h"
#include "reports/core/culvert_report.h"
#include "reports/core/outlet_protection_report.h"
#include "reports/core/rational_report.h"
#include "reports/core/rcn_summary_report.h"
#include "reports/core/template_layout.h"
#include "reports/core/tr55_report.h"
#include "common/number_text.h"
#include "energy/core/bed_material.h"
#include "energy/core/contra_costa_basin.h"
#include "energy/core/duvi_outlet_protection.h"
#include "energy/core/impact_basin.h"
#include "energy/core/needs_evaluation.h"
#include "energy/core/needs_outlet_data.h"
#include "energy/core/energy_row.h"
#include "energy/core/outlet_flow.h"
#include "energy/core/riprap_basin.h"
#include "energy/core/scour_hole.h"
#include "energy/core/usda_outlet_protection.h"
#include "hydrology/core/flow_tab_rules.h"
#include "hydrology/core/land_use.h"
#include "hydrology/core/rainfall_text.h"
#include "hydrology/core/rational_area.h"
#include "hydrology/core/rational_discharge.h"
#include "hydrology/core/rational_tc.h"
#include "hydrology/core/tr55_peak_discharge.h"
#include "hydrology/core/tr55_summary.h"
#include "hydrology/core/tr55_tc_layout.h"
#include "hydrology/core/tr55_travel_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string program_folder() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- What LibreOffice shows: the cells of a CSV file, by cell name -------------------------

using ShownCells = std::map<std::string, std::string>;

ShownCells read_csv(const std::string& path)
{
    ShownCells cells;
    const std::string text = read_file(path);
    int row = 1, column = 0;
    std::string field;
    bool quoted = false;
    const auto flush = [&] {
        ++column;
        if (!field.empty()) cells[xlsx::cell_name({row, column})] = field;
        field.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else if (c == '"') quoted = false;
            else field += c;  // a quoted field may hold a line break
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            flush();
        } else if (c == '\n') {
            flush();
            ++row, column = 0;
        } else if (c != '\r') {
            field += c;
        }
    }
    if (column > 0 || !field.empty()) flush();
    return cells;
}

// The text a cell shows, empty when the CSV has none there.
std::string shown(const ShownCells& cells, const std::string& cell)
{
    const auto it = cells.find(cell);
    return it == cells.end() ? std::string() : it->second;
}

std::vector<std::string> words_of(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// ---- What LibreOffice prints: the words of a PDF, with their boxes in points ----------------

struct PrintedWord {
    int page = 0;
    double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    std::string text;
    double height() const { return y_max - y_min; }
};

std::string html_unescaped(std::string s)
{
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::string_view(from).size(), to);
    return s;
}

double attribute(const std::string& element, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const auto at = element.find(key);
    return at == std::string::npos ? 0 : std::atof(element.c_str() + at + key.size());
}

// The words of every page, from `pdftotext -bbox` (an XHTML file of <page> and <word> elements).
std::vector<PrintedWord> read_pdf_words(const std::string& pdftotext, const fs::path& pdf, int& pages)
{
    const fs::path html = fs::path(pdf).replace_extension(".words.html");
    const std::string command = "'" + pdftotext + "' -bbox '" + pdf.string() + "' '" + html.string() + "' 2>&1";
    pages = 0;
    if (std::system(command.c_str()) != 0) return {};
    const std::string text = read_file(html);
    std::vector<PrintedWord> words;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        const auto close = text.find('>', at);
        if (close == std::string::npos) break;
        const std::string element = text.substr(at, close - at + 1);
        if (element.rfind("<page", 0) == 0) {
            ++pages;
        } else if (element.rfind("<word", 0) == 0) {
            const auto end = text.find("</word>", close);
            if (end == std::string::npos) break;
            words.push_back({pages, attribute(element, "xMin"), attribute(element, "yMin"), attribute(element, "xMax"),
                             attribute(element, "yMax"), html_unescaped(text.substr(close + 1, end - close - 1))});
        }
        at = close + 1;
    }
    return words;
}

// ---- What the printed page shows: ink where a word is ----------------------------------------

// A page rendered in grey (pdftoppm -gray, a binary PGM file).
struct PageImage {
    int width = 0, height = 0;
    double pixels_per_point = 0;
    std::vector<unsigned char> grey;

    bool ink(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && grey[std::size_t(y) * std::size_t(width) + std::size_t(x)] < 128;
    }
    // Ink of letters in the rectangle [x0, x1) x [y0, y1) of pixels: ink off the rows and
    // columns that are ink all across it (a cell's border running through).
    bool letter_ink(int x0, int y0, int x1, int y1) const
    {
        const auto full_row = [&](int y) {
            for (int x = x0; x < x1; ++x)
                if (!ink(x, y)) return false;
            return true;
        };
        const auto full_column = [&](int x) {
            for (int y = y0; y < y1; ++y)
                if (!ink(x, y)) return false;
            return true;
        };
        for (int y = y0; y < y1; ++y) {
            if (full_row(y)) continue;
            for (int x = x0; x < x1; ++x)
                if (ink(x, y) && !full_column(x)) return true;
        }
        return false;
    }
};

PageImage read_pgm(const fs::path& path, double pixels_per_point)
{
    PageImage image;
    image.pixels_per_point = pixels_per_point;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> image.width >> image.height >> maximum;
    in.get();  // the one blank after the header
    if (magic != "P5" || maximum != 255 || image.width <= 0 || image.height <= 0) return {};
    image.grey.resize(std::size_t(image.width) * std::size_t(image.height));
    in.read(reinterpret_cast<char*>(image.grey.data()), std::streamsize(image.grey.size()));
    return in ? image : PageImage{};
}

// Every page of a PDF rendered at 144 dpi, in page order.
std::vector<PageImage> render_pages(const std::string& pdftoppm, const fs::path& pdf, int pages)
{
    constexpr int kDpi = 144;
    const fs::path prefix = fs::path(pdf).replace_extension("");
    const std::string command = "'" + pdftoppm + "' -gray -r " + std::to_string(kDpi) + " '" + pdf.string() + "' '" +
                                prefix.string() + "' 2>&1";
    std::vector<PageImage> images;
    if (std::system(command.c_str()) != 0) return images;
    for (int page = 1; page <= pages; ++page) {
        // pdftoppm numbers the pages with as many digits as the last page has.
        const std::string number = std::to_string(page);
        const std::string padded = std::string(std::to_string(pages).size() - number.size(), '0') + number;
        images.push_back(read_pgm(prefix.string() + "-" + padded + ".pgm", kDpi / 72.0));
    }
    return images;
}

// Whether a word's text shows on the page: ink where it is and, for a longer word, in its last
// third. A word that the PDF holds but a cell cuts off (a wrapped heading's line above a row
// too low for it, or the end of a text that runs into the next cell) shows none there.
bool shows(const PrintedWord& w, const std::vector<PageImage>& pages)
{
    if (w.page < 1 || w.page > int(pages.size()) || pages[std::size_t(w.page - 1)].width == 0) return false;
    const PageImage& image = pages[std::size_t(w.page - 1)];
    const double k = image.pixels_per_point;
    const int x0 = int(w.x_min * k), x1 = int(w.x_max * k) + 1;
    // The middle of the box, where small letters have ink; the box is taller than the letters.
    const int y0 = int((w.y_min + 0.3 * w.height()) * k), y1 = int((w.y_max - 0.25 * w.height()) * k) + 1;
    if (!image.letter_ink(x0, y0, x1, y1)) return false;
    return w.text.size() < 4 || image.letter_ink(x1 - std::max(1, (x1 - x0) / 3), y0, x1, y1);
}

// ---- Fixtures -----------------------------------------------------------------------------

using Columns = std::map<std::string, std::string>;

reports::ProjectValues project(const char* units)
{
    return {"Route 7 widening", "VA", "Fairfax", "Vienna", "Dulles Airport", "A. Engineer", units, "2.1"};
}

// A new culvert's record with the columns given.
culvert::CulvertRecord record_of(const Columns& columns, const char* units)
{
    culvert::CulvertRecord record = culvert::new_culvert_record("1", units);
    for (const auto& [name, text] : columns)
        if (std::string* value = record.find(name)) *value = text;
    return record;
}

Columns columns_of(const culvert::CulvertRecord& record)
{
    Columns columns;
    for (std::size_t i = 0; i < culvert::kCulvertColumnCount; ++i)
        columns[std::string(culvert::kCulvertColumnNames[i])] = record.values()[i];
    return columns;
}

// The culvert solved by the engine and handed to the report as the results window would.
reports::CulvertReportInput solved_culvert(const Columns& columns, const char* units)
{
    reports::CulvertReportInput in;
    in.project = project(units);
    in.record = record_of(columns, units);
    const engine::SolveResult result = engine::solve_culvert(columns_of(in.record), units);
    EXPECT_NE(result.status, engine::SolveStatus::Refused) << result.message;
    for (const auto& [column, text] : result.writebacks)
        if (std::string* value = in.record.find(column)) *value = text;
    in.results = result.results;
    in.broken_back_length = result.BrokenBackLength;
    in.last_culvert_index = engine::find_culverts_in_use(columns_of(in.record));
    in.levels = result.levels;
    in.today = {2026, 12, 17};
    return in;
}

// The engine's 36-in pipe at a Rational Method discharge, at a station of a named road; the
// streambed at the face lies at the inlet invert, so that the fall is a difference of two equal
// elevations.
Columns single_pipe()
{
    Columns c = solve_test::single_pipe();
    c["CULVERT_NUMBER"] = "007";
    c["ROADWAY"] = "Route 7 eastbound";
    c["STATION"] = "12+50";
    c["OFFSET"] = "25.0 Lt";
    c["ELSF"] = c["IN_ELEV"];
    c["C_SKEW"] = "15";
    c["DISCHARGEVAL"] = "CRM";
    c["DRAIN_AREA"] = "64.30";
    c["TC"] = "17.5";
    c["DSTORMFREQ"] = "25";
    c["MSTORMFREQ"] = "50";
    c["CSTORMFREQ"] = "2";
    return c;
}

// Twin 1500 x 1200-mm concrete boxes in metres under a trapezoidal channel's tailwater: 6, 12 and
// 18 m3/s, 3, 6 and 9 per barrel.
Columns twin_box_metric()
{
    Columns c = single_pipe();
    c["C_SHAPE"] = "Box";
    c["C_DIARISE"] = "1200";
    c["C_SPAN"] = "1500";
    c["C_NUMBER"] = "2";
    c["C_MATERIAL_SHAPE"] = "Wingwall 30deg-75deg flare";
    c["C_LENGTH"] = "36.00";
    c["IN_ELEV"] = c["ELSF"] = "31.20";
    c["OUT_ELEV"] = "30.50";
    c["DISCHARGEVAL"] = "INP";
    c["DRAIN_AREA"] = "0.0";
    c["TC"] = "5.0";
    c["DESIGNDISCHARGE"] = "12.0";
    c["MAXQ"] = "18.0";
    c["CHECKQ"] = "6.0";
    c["ROADELMIN"] = "34.20";
    c["ROAD_L"] = "120.0";
    c["ROAD_WIDTH"] = "13.5";
    c["TWOPTIONVAL"] = "TRA";
    c["BW_RTTR"] = "3.0";
    c["SSL_RTTR"] = c["SSR_RTTR"] = "2.0";
    c["INV_EL_RTTR"] = "30.30";
    return c;
}

// The engine's broken-back 48-in pipe, at a TR-55 discharge.
Columns broken_back()
{
    Columns c = solve_test::broken_back();
    c["CULVERT_NUMBER"] = "007";
    c["DISCHARGEVAL"] = "CTR";
    c["DRAIN_AREA"] = "0.52";
    c["TC"] = "1.53";
    return c;
}

// The engine's four culverts under a roadway profile that the larger discharges overtop.
Columns crossing()
{
    Columns c = solve_test::four_culvert_crossing();
    c["CULVERT_NUMBER"] = "007";
    c["C_DEPRESSION"] = "6";
    c["C_N_BED"] = "0.030";
    return c;
}

// The single pipe as a Rational culvert of a county with no rainfall: nothing computed, the
// discharges typed, and no check discharge, so the check level is not solved.
Columns typed_rational_unsolved_check()
{
    Columns c = single_pipe();
    c["DRAIN_AREA"] = "0.0";
    c["TC"] = "5.0";
    c["CHECKQ"] = "0.0";
    return c;
}

// The single pipe into a pool held at a constant tailwater elevation: no channel, so no
// channel velocity or shear, and none of the channel's data.
Columns constant_tailwater()
{
    Columns c = single_pipe();
    c["TWOPTIONVAL"] = "TWE";
    c["TW_ELEVATION"] = "101.50";
    return c;
}

// A metric box and a pair of 1050-mm pipes into an irregular channel of ten points.
Columns crossing_metric()
{
    Columns c = twin_box_metric();
    c["CULVERT_TYPE"] = "MCC";
    c["C_NUMBER"] = "1";
    c["C_SHAPE2"] = "Circular";
    c["C_DIARISE2"] = "1050";
    c["C_LENGTH2"] = "36.00";
    c["IN_ELEV2"] = "31.35";
    c["OUT_ELEV2"] = "30.65";
    c["C_NUMBER2"] = "2";
    c["C_MANNING2"] = "0.012";
    c["C_MATERIAL2"] = "Concrete";
    c["TWOPTIONVAL"] = "IRR";
    c["SLOPE_IRR"] = "0.004";
    c["GRDISTBUFSTR"] = "0,6.1,12.2,15.5,18.3,21.3,24.4,30.5,36.6,42.7,0.045,0.04,0.035,0.03,0.03,0.03,0.035,0.04,0.045";
    c["GRELEVBUFSTR"] = "34.1,32.6,31.2,30.4,30.1,30.1,30.4,31.2,32.6,34.1";
    return c;
}

using C = culvert::CulvertColumn;

// The six storms' texts of one row of a drainage report.
void set_storms(culvert::CulvertRecord& record, const std::array<C, 6>& columns,
                const std::array<const char*, 6>& texts)
{
    for (std::size_t k = 0; k < 6; ++k) record[columns[k]] = texts[k];
}

constexpr std::array<C, 6> kRainfall{C::RI0, C::RI1, C::RI2, C::RI3, C::RI4, C::RI5};
constexpr std::array<C, 6> kPeaks{C::DIS0, C::DIS1, C::DIS2, C::DIS3, C::DIS4, C::DIS5};

reports::DrainageReportInput drainage(const char* method)
{
    reports::DrainageReportInput in{project("ENGLISH"), "007", culvert::new_culvert_record("1", "ENGLISH"),
                                    {2026, 12, 17}};
    in.record[C::DISCHARGEVAL] = method;
    return in;
}

// A culvert of the method with no rainfall: nothing computed, the three discharges typed.
reports::DrainageReportInput typed_discharges(const char* method)
{
    reports::DrainageReportInput in = drainage(method);
    culvert::clear_flow_data(in.record);
    in.record[C::DESIGNDISCHARGE] = "200.0";
    in.record[C::MAXQ] = "250.0";
    in.record[C::CHECKQ] = "120.0";
    in.record[C::DSTORMFREQ] = "25";
    in.record[C::MSTORMFREQ] = "100";
    in.record[C::CSTORMFREQ] = "2";
    return in;
}

// Rainfall beside the test, no county's or station's: the intensity coefficients of the six
// storms, i = B / (Tc + D)^E in in/hr with Tc in minutes.
constexpr std::array<hydrology::IdfCoefficients, 6> kFixtureIdf{{
    {96.0, 14.0, 0.80}, {114.0, 15.0, 0.80}, {127.0, 15.5, 0.80},
    {145.0, 16.0, 0.80}, {158.0, 16.5, 0.80}, {172.0, 17.0, 0.80},
}};

// The design, maximum and check discharges picked from the computed storms as the
// flow-data tab picks them: design the 25-year storm, maximum the 100-year.
void pick_discharges(culvert::CulvertRecord& r)
{
    r[C::DSTORMFREQ] = "25";
    r[C::MSTORMFREQ] = "100";
    r[C::CSTORMFREQ] = "2";
    const culvert::CulvertRecord before = r;
    const hydrology::DesignPick pick = hydrology::pick_design_discharges(r, before);
    EXPECT_EQ(hydrology::design_pick_text(pick, "ENGLISH"), "");  // each level took its storm's discharge
}

// A worked example computed as the windows compute it: four sub-areas, overland, shallow
// and channel flow (the land cover the longest of the window's, which holds commas), the
// intensities of the fixture rainfall at the Tc, and the six discharges.
reports::DrainageReportInput rational()
{
    reports::DrainageReportInput in = drainage("CRM");
    culvert::CulvertRecord& r = in.record;
    // Paved 4.00 Ac at C 0.90, lawns 10.50 at 0.30, forest 22.75 at 0.25, shoulders 8.10 at 0.40.
    hydrology::SubAreas areas = hydrology::open_sub_areas("", "");
    const std::array<std::tuple<int, const char*, const char*>, 4> rows{
        {{8, "4.00", "0.90"}, {11, "10.50", "0.30"}, {12, "22.75", "0.25"}, {14, "8.10", "0.40"}}};
    for (const auto& [row, area, c] : rows) {
        areas.area[std::size_t(row)] = area;
        hydrology::leave_area(areas, row, 3);
        areas.c[std::size_t(row)] = c;
        hydrology::leave_c(areas, row);
    }
    const auto [area_list, c_list] = hydrology::pack_area_lists(areas);
    r[C::AREABUFSTR1] = area_list;
    r[C::CBUFSTR1] = c_list;
    r[C::DRAIN_AREA] = areas.total_area;
    r[C::RCN_CA] = areas.total_ca;

    const hydrology::TcUnits units = hydrology::TcUnits::of("ENGLISH");
    hydrology::RationalTcLayout tc;
    const auto keep = [](const hydrology::SegmentResult& s) {
        EXPECT_TRUE(s.ok()) << s.message;
        return s;
    };
    // Segment 3, overland flow: 150 ft from 110.50 to 108.00 ft over average grass (C 0.28).
    const auto overland = keep(hydrology::overland_flow_time("150.0", "110.50", "108.00", "0.28", units));
    tc.tcstr2[0] = "150.0", tc.tcstr2[1] = "110.50", tc.tcstr2[2] = "108.00", tc.tcstr2[3] = overland.slope.value_or("");
    tc.tcstr2[4] = "Average Grass Surface", tc.tcstr2[5] = "0.28", tc.tcstr2[6] = *overland.time;
    // Segment 1, shallow flow: 400 ft from 108.00 to 104.00 ft, k 0.152.
    const auto shallow =
        keep(hydrology::shallow_flow_time("400.0", "108.00", "104.00", "0.152", units));
    tc.tcstr1[0] = "400.0", tc.tcstr1[1] = "108.00", tc.tcstr1[2] = "104.00", tc.tcstr1[3] = shallow.slope.value_or("");
    tc.tcstr1[4] = "Fallow,Contour cropped,woodland (0.152)", tc.tcstr1[5] = "0.152", tc.tcstr1[6] = *shallow.time;
    // Segment 2, channel flow: 800 ft from 104.00 to 100.00 ft, n 0.035, 1.50 ft deep.
    const auto channel = keep(hydrology::channel_flow_time("800.0", "104.00", "100.00", "1.50", "0.035", "", units));
    tc.tcstr1[7] = "800.0", tc.tcstr1[8] = "104.00", tc.tcstr1[9] = "100.00", tc.tcstr1[10] = channel.slope.value_or("");
    tc.tcstr1[11] = "0.035", tc.tcstr1[12] = "1.50", tc.tcstr1[13] = channel.velocity.value_or("");
    tc.tcstr1[14] = *channel.time;
    tc.ticks = {true, true, true, false, false};
    tc.tcstr2[20] = hydrology::saved_total_tc(
        hydrology::total_tc({*shallow.time, *channel.time, *overland.time, "", ""}, units.decimals));
    r[C::TCSTR1] = tc.encode_tcstr1();
    r[C::TCSTR2] = tc.encode_tcstr2();
    r[C::TCOPTIONSTR] = tc.encode_flags();
    r[C::TC] = tc.tcstr2[20];

    std::array<std::optional<hydrology::IdfCoefficients>, 6> coefficients;
    for (std::size_t k = 0; k < 6; ++k) coefficients[k] = kFixtureIdf[k];
    const auto intensities = hydrology::rainfall_intensities(coefficients, *common::parse_number(r[C::TC]));
    const hydrology::RainfallRow rainfall = hydrology::rainfall_row(intensities, "ENGLISH");
    for (std::size_t k = 0; k < 6; ++k) r[kRainfall[k]] = rainfall.texts[k];
    const common::Outcome computed = hydrology::compute_rational_discharge(r, 1.0);
    EXPECT_TRUE(computed) << computed.message();
    // The design and maximum discharges picked from the 25- and 100-year storms; the
    // check discharge typed over the 2-year storm's, which the report marks "typed".
    pick_discharges(r);
    r[C::CHECKQ] = "60.0";
    return in;
}

// 24-hour depths of the six storms beside the test, no county's or station's, in.
constexpr std::array<const char*, 6> kFixtureDepths{"3.2", "4.1", "4.8", "6.0", "6.8", "7.6"};

// A worked example computed as the windows compute it: 332.8 Ac (0.52 sq mi) of land uses at a
// curve number of 75, the five travel times of the fixture rainfall's 2-year depth (the
// sheet-flow surface the longest of the window's), and the six storms' runoff and peaks.
reports::DrainageReportInput tr55(const std::array<const char*, 6>& depths = kFixtureDepths, const char* cn = "75")
{
    reports::DrainageReportInput in = drainage("CTR");
    culvert::CulvertRecord& r = in.record;
    r[C::UAAREA] = "180.0";
    r[C::OALAREA] = "152.8";
    r[C::DRAIN_AREA] = "0.52";
    r[C::RCN_CA] = cn;
    r[C::POND_AREA] = "0.0";
    r[C::STORM_TYPE] = "II";

    hydrology::Tr55TcLayout tc = hydrology::Tr55TcLayout::defaults();
    auto& b = tc.boxes;
    const std::string surface = "Cultivated soils Residue cover <= 20%";
    b["flow_dist1"] = "100.0", b["ue1"] = "110.0", b["le1"] = "108.5", b["surf_desc"] = surface;
    b["RC_value"] = std::string(hydrology::lookup_sheet_roughness(surface).value_or("")), b["I_2Yr"] = depths[0];
    b["flow_dist2"] = "800.0", b["ue2"] = "108.5", b["le2"] = "100.5", b["Surf_type2"] = "Unpaved";
    b["flow_dist3"] = "600.0", b["ue3"] = "100.5", b["le3"] = "96.5", b["Surf_type3"] = "Paved";
    b["flow_dist4"] = "2500.0", b["ue4"] = "96.5", b["le4"] = "91.5", b["gn4"] = "0.050", b["d_flow4"] = "1.60";
    b["flow_dist5"] = "1400.0", b["ue5"] = "91.5", b["le5"] = "89.5", b["gn5"] = "0.050", b["d_flow5"] = "1.80";
    for (int segment = 1; segment <= 5; ++segment) {
        const hydrology::Tr55SegmentResult clicked = hydrology::click_tr55_segment(segment, true, b, "ENGLISH", "Fairfax");
        EXPECT_TRUE(clicked.message.empty()) << segment << ": " << clicked.message;
        for (const auto& [box, text] : clicked.writes) b[box] = text;
        tc.ticked[std::size_t(segment - 1)] = clicked.ticked;
    }
    b["TotalTc"] = hydrology::total_tc_text(b).value_or("");
    r[C::TC] = hydrology::limit_saved_tc(b["TotalTc"]);
    r[C::TCSTR1] = tc.tcstr1();
    r[C::TCSTR2] = tc.tcstr2();
    r[C::TCOPTIONSTR] = tc.tcoptionstr();

    hydrology::Tr55PeakInput peak;
    for (std::size_t k = 0; k < 6; ++k) peak.rainfall[k] = depths[k];
    peak.curve_number = r[C::RCN_CA];
    peak.drainage_area = r[C::DRAIN_AREA];
    peak.tc = r[C::TC];
    peak.pond_percent = r[C::POND_AREA];
    peak.storm_type = r[C::STORM_TYPE];
    peak.unit_system = "ENGLISH";
    const hydrology::Tr55PeakResult peaks = hydrology::compute_tr55_peak_discharge(peak);
    EXPECT_TRUE(peaks.outcome) << peaks.outcome.message();
    set_storms(r, kRainfall, depths);
    for (std::size_t k = 0; k < 6; ++k) {
        r[std::array{C::CFRD0, C::CFRD1, C::CFRD2, C::CFRD3, C::CFRD4, C::CFRD5}[k]] = peaks.runoff[k];
        r[kPeaks[k]] = peaks.discharge[k];
    }
    pick_discharges(r);
    return in;
}

// The same drainage area under a curve number of 40 (S = 15 in, Ia = 3.0 in) with smaller
// storms: the 2- and 5-year depths lie below Ia, so their runoff and peaks are 0.00.
constexpr std::array<const char*, 6> kBelowIaDepths{"2.5", "2.9", "3.3", "4.0", "4.6", "5.2"};
reports::DrainageReportInput tr55_below_initial_abstraction() { return tr55(kBelowIaDepths, "40"); }

// The outlet-protection report of a culvert computed as the two outlet-protection windows compute
// it: the culvert solved by the engine; the outlet that decided the need (a crossing's faster
// one) and its design level's figures; the Froude number at the outlet depth, a fine-sand bed and
// its scour hole, the verdict on the check level's velocity and depth, and the five methods
// designed from these (the USDA method finds no coefficients, as with the shipped data, and says
// so). `outlet_velocity` replaces the solved design velocity (a fast outlet whose Froude number the
// basins refuse); `width` replaces the basin width at the outlet (one the engineer emptied).
reports::OutletProtectionInput outlet_protection_of(energy::PrintCommand command, const char* units, Columns culvert,
                                                    const char* outlet_velocity = nullptr, const char* width = nullptr)
{
    const bool english = std::string(units) == "ENGLISH";
    const engine::SolveResult solved = engine::solve_culvert(culvert, units);
    EXPECT_NE(solved.status, engine::SolveStatus::Refused) << solved.message;
    const auto data = energy::energy_culvert_data(culvert);
    const common::UnitConstants& u = common::unit_constants_for(units);
    const energy::CulvertSolve solve{solved.results, solved};
    const energy::TwoYearVelocity two_year =
        energy::two_year_outlet_velocity(data, solve, english ? "ft/sec" : "m/sec");
    const int outlet = std::max(two_year.culvert, 0);
    const auto levels = energy::level_outlet_data(data, solve, u, outlet);
    const energy::LevelBoxes& design = levels[std::size_t(energy::DischargeLevel::Design)];
    const energy::LevelBoxes& check = levels[std::size_t(energy::DischargeLevel::Check)];
    const energy::OutletBarrels barrels = energy::outlet_barrels(data, outlet);

    energy::DissipatorHandOver h;
    h.UnitSystem = units;
    h.eCulvert_Number = culvert.at("CULVERT_NUMBER");
    h.eCBarrels = barrels.count;
    h.C_shape = barrels.shape;
    h.eDiaRise = barrels.rise;
    h.outlet = energy::designed_outlet_words(data, two_year.culvert);
    h.W_culvert = width ? width : energy::new_row_basin_width(barrels.shape, barrels.rise, barrels.span,
                                                              u.SizeUnitsPerLength);
    h.StandardDiameter = energy::pick_standard_diameter(barrels.rise, units).StandardDiameter;
    h.Design_Method = "Design";
    h.level_discharge = data.DESIGNDISCHARGE;
    h.E_Discharge = design.E_Discharge;
    h.E_Area = design.E_Area;
    h.velocity_area = design.velocity_area;
    h.dn_C = design.dn_C;
    h.V_C = outlet_velocity ? outlet_velocity : design.V_C;
    h.dn_TW = design.dn_TW;
    h.FR_C = energy::froude_number(design.dn_C, design.V_C, u.Gravity);
    h.C_Discharge = check.E_Discharge;
    h.velocity2 = two_year.text;
    h.velocity2_outlet = two_year.outlet;
    // The bed's permissible velocity at the depth of the 2-year (check) flow it is compared with.
    const energy::BedChoice bed = energy::choose_bed_material("Fine Sand", check.dn_C, units);
    h.Bed_Matl = "Fine Sand";
    h.D50bed = bed.D50bed;
    h.Velocity_NS = bed.Velocity_NS;
    h.D16 = english ? "0.0004" : "0.12";
    h.D84 = english ? "0.0012" : "0.37";
    h.plindex = bed.plindex;
    h.outlet_protection = energy::compare_velocities(h.Velocity_NS, h.velocity2).verdict;
    const energy::ScourResult scour = energy::scour_hole_size(
        {h.Bed_Matl, h.E_Discharge, h.eCBarrels, design.E_Area, design.E_HydRad, h.plindex, h.D16, h.D84, units});
    EXPECT_EQ(scour.status, energy::ScourStatus::Computed) << scour.message;
    h.txt_D = scour.txt_D, h.txt_W = scour.txt_W, h.txt_L = scour.txt_L, h.txtLocation = scour.txtLocation;
    h.L2byh2 = "4.00";
    h.DUVI_Riprap = "Class II";

    const energy::DissipatorInputs in{h, h.C_Discharge, h.L2byh2, "", h.DUVI_Riprap};
    reports::OutletProtectionInput report;
    report.flags = energy::report_flags_for(command);
    report.project = project(units);
    report.SizeUnitsPerLength = u.SizeUnitsPerLength;
    report.needs = energy::needs_report_boxes(h);
    energy::BoxTexts& boxes = report.dissipator;
    boxes["C_Discharge"] = h.C_Discharge;
    boxes["L2byh2"] = h.L2byh2;
    const auto take = [&](const energy::MethodResult& result) {
        for (const auto& [box, text] : result.boxes) boxes[box] = text;
        return result;
    };
    EXPECT_EQ(take(energy::duvi_outlet_protection(in)).status, energy::MethodStatus::Done);
    // As the dissipator window's Analyze: without a basin width, the methods sized from it say
    // why on paper and only the impact basin is designed besides the DUVI lining.
    if (const auto fault = energy::outlet_width_fault(h.W_culvert)) {
        boxes[energy::kUsdaNote] = "The width of the basin at the culvert outlet " + *fault + ".";
        boxes[energy::kRiprapBasinNote] = boxes[energy::kContraCostaNote] = energy::outlet_width_note(h.W_culvert);
        EXPECT_EQ(take(energy::design_impact_basin(in)).status, energy::MethodStatus::Done);
        return report;
    }
    const energy::MethodResult usda = take(energy::usda_outlet_protection(
        in, {common::Outcome::failure("No USDA coefficients for the " + h.StandardDiameter +
                                      "-in standard diameter: coefficient A1 is empty in the USDA coefficient table."),
             {}}));
    boxes[energy::kUsdaNote] = usda.message.text;
    const energy::MethodResult riprap = take(energy::design_riprap_basin(in));
    const auto expected = outlet_velocity ? energy::MethodStatus::Refused : energy::MethodStatus::Done;
    // The riprap basin needs the tailwater, which a channel that carries nothing does not give.
    EXPECT_EQ(riprap.status, h.dn_TW.empty() ? energy::MethodStatus::Failed : expected) << riprap.message.text;
    boxes[energy::kRiprapBasinNote] = energy::report_note(riprap, "txtFRo[2]", energy::kRiprapBasinFroudeLimit);
    const energy::MethodResult contra_costa = take(energy::design_contra_costa_basin(in));
    EXPECT_EQ(contra_costa.status, expected) << contra_costa.message.text;
    boxes[energy::kContraCostaNote] =
        energy::not_designed_note(contra_costa, "txtFRo[1]", energy::kContraCostaFroudeLimit);
    boxes[energy::kUsbrNote] = energy::report_note(take(energy::design_impact_basin(in)));
    return report;
}

// The worked example of one culvert: a 48-in pipe (1200 mm in the metric project) at 120 / 140
// / 65 cfs. A road lower than the engine's 110.00 ft makes the design level overtop it.
reports::OutletProtectionInput outlet_protection(energy::PrintCommand command, const char* units,
                                                 const char* road = nullptr, const char* outlet_velocity = nullptr,
                                                 const char* width = nullptr)
{
    const bool english = std::string(units) == "ENGLISH";
    Columns culvert = solve_test::single_pipe();
    if (road) culvert["ROADELMIN"] = road;
    culvert["CULVERT_NUMBER"] = "007";
    culvert["C_DIARISE"] = "48";
    culvert["DESIGNDISCHARGE"] = "120.0";
    culvert["MAXQ"] = "140.0";
    culvert["CHECKQ"] = "65.0";
    if (!english) {
        // The same culvert as a metric project types it.
        culvert = solve_test::to_metric(culvert);
        culvert["C_DIARISE"] = "1200";
        culvert["DESIGNDISCHARGE"] = "3.40";
        culvert["MAXQ"] = "3.96";
        culvert["CHECKQ"] = "1.84";
    }
    return outlet_protection_of(command, units, culvert, outlet_velocity, width);
}

// A crossing of three pipes under a constant tailwater elevation of 100.50 ft whose need is
// decided by culvert #2, a 24-in pipe 200 ft long at S 0.041 (culvert 1 a 48-in pipe at S 0.002,
// culvert 3 a 36-in pipe at S 0.001): at the 60-cfs check discharge culvert #2 leaves at 5.41
// ft/s, faster than the other two at the same pool. Its outlet is the one designed for, and every
// page names it.
Columns crossing_decided_by_culvert_2()
{
    Columns r = solve_test::single_pipe();
    r["CULVERT_NUMBER"] = "012";
    r["CULVERT_TYPE"] = "MCC";
    r["C_DIARISE"] = "48";
    r["IN_ELEV"] = "100.00";
    r["OUT_ELEV"] = "99.80";
    solve_test::add_culvert(r, 2, "Circular", "24", "", "200.00", "100.20", "92.00");
    solve_test::add_culvert(r, 3, "Circular", "36", "", "100.00", "100.40", "100.30");
    r["TWOPTIONVAL"] = "TWE";
    r["TW_ELEVATION"] = "91.00";
    r["DESIGNDISCHARGE"] = "90.0";
    r["MAXQ"] = "120.0";
    r["CHECKQ"] = "60.0";
    r["ROADELMIN"] = "112.00";
    return r;
}

// A worked example computed as the land-use windows and the summary compute it: areas typed
// into rows of the urban and the other agricultural lands' windows, their curve numbers from
// the land-use table, and the summary's lines and area-weighted curve number.
reports::RcnSummaryInput rcn_summary()
{
    std::map<std::string, std::string> record = columns_of(culvert::new_culvert_record("1", "ENGLISH"));
    struct Typed {
        hydrology::LandUseGroup group;
        int soil;  // 0 = A .. 3 = D
        const char* area;
    };
    const Typed typed[] = {{hydrology::LandUseGroup::Urban, 0, "12.40"},
                           {hydrology::LandUseGroup::Urban, 3, "6.25"},
                           {hydrology::LandUseGroup::OtherAgricultural, 1, "102.80"},
                           {hydrology::LandUseGroup::OtherAgricultural, 3, "4.15"},
                           {hydrology::LandUseGroup::OtherAgricultural, 0, "45.00"}};
    for (const hydrology::LandUseGroup group :
         {hydrology::LandUseGroup::Urban, hydrology::LandUseGroup::OtherAgricultural}) {
        const hydrology::LandUseMember& member = hydrology::land_use_member(group);
        hydrology::LandUseSheet sheet = hydrology::open_land_use_sheet(member, record);
        // Each area in the next row down that has a table curve number for its soil group.
        int k = 0;
        for (const Typed& t : typed) {
            if (t.group != group) continue;
            const auto rows = hydrology::member_rows(member);
            while (k < int(rows.size()) &&
                   (!hydrology::has_cell(member, k, t.soil) || rows[std::size_t(k)].default_cn[std::size_t(t.soil)].empty()))
                ++k;
            EXPECT_LT(k, int(rows.size()));
            if (k >= int(rows.size())) break;
            sheet.areas[std::size_t(k)][std::size_t(t.soil)] = hydrology::area_cell_text(t.area);
            hydrology::compute_row_curve_number(sheet, k);
            ++k;
        }
        hydrology::compute_land_use_totals(sheet);
        const auto saved = hydrology::save_land_use_sheet(sheet);
        EXPECT_TRUE(saved.has_value());
        if (saved)
            for (const auto& [column, text] : *saved) record[column] = text;
    }
    const hydrology::RcnSummary summary = hydrology::rcn_summary(record);
    reports::RcnSummaryInput in;
    in.project = project("ENGLISH");
    in.Culvert_Number = "007";
    in.lines = summary.lines;
    in.wt_RCN = summary.weighted_rcn;
    in.TotalAREA = summary.total_area;
    in.today = {2024, 2, 29};
    return in;
}

// ---- The reports ----------------------------------------------------------------------------

struct Report {
    std::string name;  // the workbook's file name, without ".xlsx"
    const reports::TemplateLayout* layout;
    int pages;  // printed
    std::function<void(xlsx::Sheet&)> fill;
    std::function<void(const ShownCells&)> check;
    // Cells that python3-openpyxl must read as a text ('s'), a number ('n'), a floating-point
    // number ('f') or a date ('d').
    std::vector<std::pair<std::string, char>> kinds;
};

void write_culvert(xlsx::Sheet& sheet, const Columns& columns, const char* units)
{
    reports::write_culvert_report(sheet, solved_culvert(columns, units));
}

// A project whose names run long, as engineers give them.
void name_long(reports::ProjectValues& project)
{
    project.name = "Interstate 66 Outside the Beltway Express Lanes, Phase 2 Widening and Drainage";
    project.location = "Northern Virginia District, Prince William and Fairfax Counties";
    project.designer = "Alexandra Montgomery Featherstonehaugh, P.E.";
}

const std::vector<Report>& reports_to_convert()
{
    static const std::vector<Report> list = {
        {"culvert_single", &reports::culvert_report_layout(), 1,
         [](xlsx::Sheet& s) { write_culvert(s, single_pipe(), "ENGLISH"); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "B3"), "007");
             EXPECT_EQ(shown(c, "V2"), "12/17/2026");
             EXPECT_EQ(shown(c, "F20"), "60.0");
             EXPECT_EQ(shown(c, "P3"), "ENGLISH");
             EXPECT_EQ(shown(c, "T12"), "Design TW Velocity (fps):");
             EXPECT_EQ(shown(c, "B4"), "Station: 12+50");
             EXPECT_EQ(shown(c, "G13"), "0.0200");  // (102.00 - 100.00) / 100.00
             // The fall at the face is a difference of two equal elevations.
             for (const char* fall : {"J20", "J21", "J22"}) EXPECT_EQ(shown(c, fall), "0.00") << fall;
         },
         {{"B3", 's'}, {"G13", 'f'}, {"U13", 'n'}}},
        {"culvert_twin_box_metric", &reports::culvert_report_layout(), 1,
         [](xlsx::Sheet& s) { write_culvert(s, twin_box_metric(), "METRIC"); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "P3"), "METRIC");
             EXPECT_EQ(shown(c, "T12"), "Design TW Velocity (m/s):");
             EXPECT_EQ(shown(c, "C20"), "1200 X 1500");
             // The performance curve runs by the levels' total discharge, and says so; each
             // point gives its discharge per barrel beside it.
             EXPECT_EQ(shown(c, "A91"), "Total Q");
             EXPECT_EQ(shown(c, "F91"), "Q per Barrel");
             // The Max level overtops the road: its point is the level's 18.0 cms, and per barrel
             // what leaves the barrels, the Max row's own figure: with the road's flow, the level.
             EXPECT_EQ(shown(c, "A96"), "18.0");
             EXPECT_EQ(shown(c, "F96"), shown(c, "G22"));
             EXPECT_NEAR(2 * std::stod(shown(c, "F96")) + std::stod(shown(c, "U29")), 18.0, 0.06);
             // No English unit in a metric report.
             for (const auto& [cell, text] : c) EXPECT_TRUE(text != "ft" && text != "cfs" && text != "fps") << cell;
         },
         {{"B3", 's'}, {"G13", 'f'}, {"U13", 'n'}}},
        {"culvert_long_names", &reports::culvert_report_layout(), 1,
         [](xlsx::Sheet& s) {
             reports::CulvertReportInput in = solved_culvert(single_pipe(), "ENGLISH");
             name_long(in.project);
             in.record[C::ROADWAY] = "Route 29 Lee Highway eastbound collector-distributor ramp";
             reports::write_culvert_report(s, in);
         },
         [](const ShownCells& c) { EXPECT_EQ(shown(c, "B1").rfind("Interstate 66", 0), 0u) << shown(c, "B1"); },
         {}},
        {"culvert_broken_back", &reports::culvert_report_layout(), 1,
         [](xlsx::Sheet& s) { write_culvert(s, broken_back(), "ENGLISH"); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "B15"), "Broken Back Culvert");
             EXPECT_EQ(shown(c, "G12"), "200.00");   // 60 + 60 + 80
             EXPECT_EQ(shown(c, "G13"), "0.0450");  // (110.00 - 101.00) / 200
         },
         {}},
        {"culvert_crossing", &reports::culvert_report_mcc_layout(), 2,
         [](xlsx::Sheet& s) { write_culvert(s, crossing(), "ENGLISH"); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "B15"), "Multiple Non-Conforming");
             EXPECT_EQ(shown(c, "A27"), "2");
             // The culverts' own table, apart from the level rows.
             EXPECT_EQ(shown(c, "C39"), "48 X 72");
             EXPECT_EQ(shown(c, "A38"), "#2 Concrete");
             EXPECT_EQ(shown(c, "A91"), "Total Q");
             // Each level row names its culvert.
             for (const char* name : {"A20", "A21", "A22"}) EXPECT_EQ(shown(c, name).rfind("#", 0), 0u) << name;
         },
         {}},
        {"culvert_crossing_metric", &reports::culvert_report_mcc_layout(), 2,
         [](xlsx::Sheet& s) { write_culvert(s, crossing_metric(), "METRIC"); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "G25"), "Irregular");
             EXPECT_EQ(shown(c, "P3"), "METRIC");
         },
         {}},
        {"culvert_constant_tailwater", &reports::culvert_report_layout(), 1,
         [](xlsx::Sheet& s) { write_culvert(s, constant_tailwater(), "ENGLISH"); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "G25"), "Constant Elevation");
             for (const char* level : {"L27", "L28", "L29"}) EXPECT_EQ(shown(c, level), "101.50") << level;
             for (const char* none : {"N27", "N28", "N29", "U12"}) EXPECT_EQ(shown(c, none), "not computed") << none;
             // None of the channel's data, nor 0.0 for a velocity or shear never computed.
             for (const char* empty : {"F26", "G26", "F27", "G27", "H26", "I26", "F29", "G29", "E93", "E94", "E96"})
                 EXPECT_EQ(shown(c, empty), "") << empty;
             EXPECT_EQ(shown(c, "U11"), "2.00");  // 101.50 - 99.50
         },
         {}},
        {"culvert_typed_unsolved_check", &reports::culvert_report_layout(), 1,
         [](xlsx::Sheet& s) { write_culvert(s, typed_rational_unsolved_check(), "ENGLISH"); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "F21"), "Check: not solved, no discharge");
             for (const char* empty : {"J21", "P21", "A96"}) EXPECT_EQ(shown(c, empty), "") << empty;
             EXPECT_EQ(shown(c, "B7"), "not computed");
             EXPECT_EQ(shown(c, "C8"), "not computed");
             EXPECT_EQ(shown(c, "C11"), "60.0 typed");
             EXPECT_EQ(shown(c, "C12"), "not computed");  // no check discharge: no 0.0 beside its row
         },
         {}},
        {"rational_typed", &reports::rational_report_layout(), 1,
         [](xlsx::Sheet& s) { reports::write_rational_report(s, typed_discharges("CRM")); },
         [](const ShownCells& c) {
             for (const char* cell : {"I40", "D42", "D44"}) EXPECT_EQ(shown(c, cell), "not computed") << cell;
             EXPECT_EQ(shown(c, "F47"), "typed");
         },
         {}},
        {"tr55_typed", &reports::tr55_report_layout(), 1,
         [](xlsx::Sheet& s) { reports::write_tr55_report(s, typed_discharges("CTR")); },
         [](const ShownCells& c) {
             for (const char* cell : {"F13", "F14", "F15", "D18", "D20", "I33", "D37"})
                 EXPECT_EQ(shown(c, cell), "not computed") << cell;
             EXPECT_EQ(shown(c, "F40"), "typed");
         },
         {}},
        {"rational", &reports::rational_report_layout(), 1,
         [](xlsx::Sheet& s) { reports::write_rational_report(s, rational()); },
         [](const ShownCells& c) {
             const culvert::CulvertRecord r = rational().record;
             EXPECT_EQ(shown(c, "B3"), "007");
             EXPECT_EQ(shown(c, "G20"), "0.90");
             EXPECT_EQ(shown(c, "I2"), "12/17/2026");
             EXPECT_EQ(shown(c, "B36"), "Fallow,Contour cropped,woodland (0.152)");
             // What the program computed: the Tc of the segments, the 2-year intensity at it,
             // the 2-year discharge C.A x i.
             EXPECT_EQ(shown(c, "I40"), r[C::TC]);
             EXPECT_EQ(shown(c, "D42"), r[C::RI0]);
             EXPECT_EQ(shown(c, "D44"), r[C::DIS0]);
             EXPECT_NE(shown(c, "D44"), shown(c, "I44"));
         },
         {}},
        {"tr55", &reports::tr55_report_layout(), 1, [](xlsx::Sheet& s) { reports::write_tr55_report(s, tr55()); },
         [](const ShownCells& c) {
             const culvert::CulvertRecord r = tr55().record;
             EXPECT_EQ(shown(c, "G18"), "6.0");
             EXPECT_EQ(shown(c, "B26"), "Cultivated soils Residue cover <= 20%");
             EXPECT_EQ(shown(c, "I33"), r[C::TC]);
             EXPECT_EQ(shown(c, "D20"), r[C::CFRD0]);
         },
         {}},
        {"tr55_below_initial_abstraction", &reports::tr55_report_layout(), 1,
         [](xlsx::Sheet& s) { reports::write_tr55_report(s, tr55_below_initial_abstraction()); },
         [](const ShownCells& c) {
             // The 2- and 5-year storms' rainfall is below Ia: their computed runoff and peaks are 0.00.
             for (const char* zero : {"D20", "E20", "D37", "E37"}) EXPECT_EQ(shown(c, zero), "0.00") << zero;
             EXPECT_NE(shown(c, "F37"), "0.00");
             EXPECT_EQ(shown(c, "E42"), "0.00");  // the check discharge, the 2-year storm's
             EXPECT_EQ(shown(c, "F42"), "TR-55");
         },
         {}},
        {"outlet_basins_refused", &reports::outlet_protection_all_layout(), 2,
         [](xlsx::Sheet& s) {
             reports::write_outlet_protection_report(
                 s, outlet_protection(energy::PrintCommand::AllMethods, "ENGLISH", nullptr, "30.00"));
         },
         [](const ShownCells& c) {
             // Each basin that refused the fast outlet's Froude number says so, as the window did.
             EXPECT_EQ(shown(c, "A36").rfind("Not designed: Special Design Outlet Protection Required for Riprap Basin "
                                             "Method! The Froude number FRo at dE is ",
                                             0),
                       0u)
                 << shown(c, "A36");
             EXPECT_EQ(shown(c, "A80").rfind("Not designed: Contra Costa Basin is suitable for Froude No. up to 3.0 "
                                             "only. The Froude number FRo at dE is ",
                                             0),
                       0u)
                 << shown(c, "A80");
             EXPECT_EQ(shown(c, "I83"), "");  // no floor width, nor "NONE ft"
         },
         {}},
        {"outlet_all_long_names", &reports::outlet_protection_all_layout(), 2,
         [](xlsx::Sheet& s) {
             reports::OutletProtectionInput in = outlet_protection(energy::PrintCommand::AllMethods, "ENGLISH");
             name_long(in.project);
             reports::write_outlet_protection_report(s, in);
         },
         [](const ShownCells& c) { EXPECT_EQ(shown(c, "C1").rfind("Interstate 66", 0), 0u) << shown(c, "C1"); },
         {}},
        {"outlet_contra_costa_no_width", &reports::outlet_protection_layout(), 1,
         [](xlsx::Sheet& s) {
             reports::write_outlet_protection_report(
                 s, outlet_protection(energy::PrintCommand::ContraCosta, "ENGLISH", nullptr, nullptr, "0.000"));
         },
         [](const ShownCells& c) {
             bool said = false;
             for (const auto& [cell, text] : c)
                 said = said || text == "Not designed: the width of the basin at the culvert outlet is empty.";
             EXPECT_TRUE(said);
         },
         {}},
        {"outlet_all_english", &reports::outlet_protection_all_layout(), 2,
         [](xlsx::Sheet& s) {
             reports::write_outlet_protection_report(s, outlet_protection(energy::PrintCommand::AllMethods, "ENGLISH"));
         },
         [](const ShownCells& c) {
             const reports::OutletProtectionInput in =
                 outlet_protection(energy::PrintCommand::AllMethods, "ENGLISH");
             EXPECT_EQ(shown(c, "I43"), in.dissipator.at("sizeD50"));
             EXPECT_EQ(shown(c, "I41"), in.dissipator.at("T_StoneA"));
             EXPECT_EQ(shown(c, "E5"), "007");
             EXPECT_EQ(shown(c, "I9"), in.needs.at("D50bed"));
             // The Froude number at the outlet, V / (g d)^0.5.
             const double V = *common::parse_number(shown(c, "E9")), d = *common::parse_number(shown(c, "E8"));
             EXPECT_EQ(shown(c, "E10"), common::format_fixed(V / std::sqrt(32.2 * d), 2));
             EXPECT_EQ(shown(c, "A7"), "Design Discharge");
             EXPECT_EQ(shown(c, "J43"), "ft");
             EXPECT_EQ(shown(c, "E6"), "4.00");
             EXPECT_EQ(shown(c, "A22").rfind("No design by this method. No USDA coefficients", 0), 0u);
             EXPECT_EQ(shown(c, "J22"), "");
         },
         {{"E5", 's'}, {"G11", 's'}, {"I43", 'n'}, {"E6", 'n'}, {"E7", 'n'}}},
        // A crossing whose 2-year velocity is not culvert 1's: the longest words on whose outlet
        // it is print whole beside the velocity.
        {"outlet_crossing_faster_outlet", &reports::outlet_protection_layout(), 1,
         [](xlsx::Sheet& s) {
             reports::OutletProtectionInput in = outlet_protection(energy::PrintCommand::Duvi, "ENGLISH");
             in.needs["velocity2_outlet"] = "culvert #4's outlet, the fastest";
             reports::write_outlet_protection_report(s, in);
         },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "G7"), "2-Yr velocity: culvert #4's outlet, the fastest");
         },
         {{"G7", 's'}}},
        // A three-pipe crossing into a free outfall, decided by culvert #2's outlet, the fastest: its
        // outlet's figures and designs, named on every page (the header rows repeat), the tailwater
        // over its own bed, and no column or figure of a fourth culvert.
        {"outlet_crossing_culvert_2", &reports::outlet_protection_all_layout(), 2,
         [](xlsx::Sheet& s) {
             reports::write_outlet_protection_report(
                 s, outlet_protection_of(energy::PrintCommand::AllMethods, "ENGLISH", crossing_decided_by_culvert_2()));
         },
         [](const ShownCells& c) {
             const reports::OutletProtectionInput in =
                 outlet_protection_of(energy::PrintCommand::AllMethods, "ENGLISH", crossing_decided_by_culvert_2());
             EXPECT_EQ(shown(c, "J2"), "Culvert No.: 012, culvert #2's outlet");
             EXPECT_EQ(shown(c, "E6"), "2.00");  // culvert #2's 24 in
             EXPECT_EQ(shown(c, "I5"), "14.31");
             EXPECT_EQ(shown(c, "G7"), "2-Yr velocity: culvert #2's outlet, the fastest");
             EXPECT_EQ(shown(c, "I6"), "0.00");  // 91.00 below culvert #2's own 92.00 bed
             EXPECT_EQ(shown(c, "E9"), in.needs.at("V_C"));
             EXPECT_EQ(shown(c, "E7"), in.needs.at("E_Discharge"));
             for (const auto& [cell, text] : c) EXPECT_EQ(text.find("#4"), std::string::npos) << cell << ": " << text;
         },
         {{"J2", 's'}}},
        // A channel of no slope carries nothing: the solve gives no tailwater, and the report says
        // "not computed" where the tailwater over the outlet bed stands, with no unit beside it.
        {"outlet_no_tailwater", &reports::outlet_protection_layout(), 1,
         [](xlsx::Sheet& s) {
             Columns culvert = solve_test::single_pipe();
             culvert["CULVERT_NUMBER"] = "009";
             culvert["SLOPE_RTTR"] = "0";
             reports::write_outlet_protection_report(
                 s, outlet_protection_of(energy::PrintCommand::RiprapBasin, "ENGLISH", culvert));
         },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "I6"), "not computed");
             EXPECT_EQ(shown(c, "J6"), "");
             // The riprap block, moved up under the needs block, says why it has no design.
             EXPECT_EQ(shown(c, "A18"), "Not designed: The tailwater depth over the outlet bed was not computed: the "
                                        "culvert's solve gave this level no tailwater.");
         },
         {{"I6", 's'}}},
        {"outlet_usda_english", &reports::outlet_protection_layout(), 1,
         [](xlsx::Sheet& s) {
             reports::write_outlet_protection_report(s, outlet_protection(energy::PrintCommand::Usda, "ENGLISH"));
         },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "I17"), "65.00");  // the USDA block moved up under the header
             EXPECT_EQ(shown(c, "A18").rfind("No design by this method.", 0), 0u);
         },
         {}},
        {"outlet_duvi_overtopped", &reports::outlet_protection_layout(), 1,
         [](xlsx::Sheet& s) {
             reports::write_outlet_protection_report(s, outlet_protection(energy::PrintCommand::Duvi, "ENGLISH", "105.50"));
         },
         [](const ShownCells& c) {
             // The road takes part of the design discharge: the discharge shown is the barrels',
             // named so, with the level's own beside it in the type of the rest of the block.
             const reports::OutletProtectionInput in = outlet_protection(energy::PrintCommand::Duvi, "ENGLISH", "105.50");
             ASSERT_LT(*common::parse_number(in.needs.at("E_Discharge")), 120.0);
             EXPECT_EQ(shown(c, "A7"), "Design Discharge in Barrels");
             EXPECT_EQ(shown(c, "E7"), in.needs.at("E_Discharge"));
             EXPECT_EQ(shown(c, "A11"), "Design Level Discharge");
             EXPECT_EQ(shown(c, "E11"), "120.0");
             EXPECT_EQ(shown(c, "F11"), "cfs");
         },
         {}},
        // Every method's block in metric units: no English unit anywhere, the basins' figures in m.
        {"outlet_all_metric", &reports::outlet_protection_all_layout(), 2,
         [](xlsx::Sheet& s) {
             reports::write_outlet_protection_report(s, outlet_protection(energy::PrintCommand::AllMethods, "METRIC"));
         },
         [](const ShownCells& c) {
             for (const auto& [cell, text] : c) {
                 EXPECT_NE(text, "ft") << cell;
                 EXPECT_NE(text, "cfs") << cell;
                 EXPECT_NE(text, "fps") << cell;
             }
             EXPECT_EQ(shown(c, "J63"), "m");  // the impact basin's width W
             EXPECT_EQ(shown(c, "J94"), "m/s");  // the Contra Costa basin's exit velocity
         },
         {}},
        {"outlet_riprap_metric", &reports::outlet_protection_layout(), 1,
         [](xlsx::Sheet& s) {
             reports::write_outlet_protection_report(s, outlet_protection(energy::PrintCommand::RiprapBasin, "METRIC"));
         },
         [](const ShownCells& c) {
             // The riprap block moved up under the header.
             EXPECT_EQ(shown(c, "I25"),
                       outlet_protection(energy::PrintCommand::RiprapBasin, "METRIC").dissipator.at("sizeD50"));
             EXPECT_EQ(shown(c, "J3"), "Units: METRIC");
             EXPECT_EQ(shown(c, "E6"), "1.200");
             int metres = 0;
             for (const auto& [cell, text] : c) {
                 EXPECT_NE(text, "ft") << cell;
                 EXPECT_NE(text, "cfs") << cell;
                 metres += text == "m" ? 1 : 0;
             }
             EXPECT_GT(metres, 0);
         },
         {{"E5", 's'}, {"I25", 'n'}}},
        {"tr55_long_names", &reports::tr55_report_layout(), 1,
         [](xlsx::Sheet& s) {
             reports::DrainageReportInput in = tr55();
             name_long(in.project);
             reports::write_tr55_report(s, in);
         },
         [](const ShownCells& c) { EXPECT_EQ(shown(c, "B1").rfind("Interstate 66", 0), 0u) << shown(c, "B1"); },
         {}},
        {"rcn_summary_long_names", &reports::rcn_summary_layout(), 1,
         [](xlsx::Sheet& s) {
             reports::RcnSummaryInput in = rcn_summary();
             name_long(in.project);
             reports::write_rcn_summary_report(s, in);
         },
         [](const ShownCells& c) { EXPECT_EQ(shown(c, "B1").rfind("Interstate 66", 0), 0u) << shown(c, "B1"); },
         {}},
        {"rcn_summary", &reports::rcn_summary_layout(), 1,
         [](xlsx::Sheet& s) { reports::write_rcn_summary_report(s, rcn_summary()); },
         [](const ShownCells& c) {
             const reports::RcnSummaryInput in = rcn_summary();
             EXPECT_EQ(shown(c, "F2"), "02/29/2024");
             EXPECT_EQ(shown(c, "B3"), "007");
             EXPECT_EQ(shown(c, "E11"), "12.40");
             // The weighted curve number of the lines shown, sum(CN x A) / sum(A), to a whole number.
             double cn_area = 0, area = 0;
             for (const auto& line : in.lines) {
                 cn_area += *common::parse_number(line.rcn) * *common::parse_number(line.area);
                 area += *common::parse_number(line.area);
             }
             EXPECT_EQ(in.lines.size(), 5u);
             EXPECT_EQ(shown(c, "D36"), common::format_fixed(cn_area / area, 0));
         },
         {{"B3", 's'}, {"C11", 's'}, {"D11", 'n'}, {"E36", 'n'}, {"F2", 'd'}}},
    };
    return list;
}

// ---- LibreOffice ----------------------------------------------------------------------------

std::string find_program(const char* name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The one LibreOffice run: a Basic macro of a fresh profile opens each workbook, stores it as
// CSV with every cell as shown (UTF-8, comma separated) and as PDF as it prints, then prints
// the word "Calibration" in 8-point type of the templates' font (plain, bold and italic) at full
// size, for the height that 8-point type has in pdftotext's boxes. A failure is written to
// macro.log, and the office ends either way.
constexpr const char* kConvertMacro = R"basic(
Sub Convert(folder As String, names As String, fontName As String)
  On Error Goto Failed
  Dim reports() As String
  reports = Split(names, "|")
  Dim hidden(0) As New com.sun.star.beans.PropertyValue
  hidden(0).Name = "Hidden" : hidden(0).Value = True
  Dim csv(1) As New com.sun.star.beans.PropertyValue
  csv(0).Name = "FilterName" : csv(0).Value = "Text - txt - csv (StarCalc)"
  csv(1).Name = "FilterOptions" : csv(1).Value = "44,34,76,1,,0,false,true,true,false"
  Dim pdf(0) As New com.sun.star.beans.PropertyValue
  pdf(0).Name = "FilterName" : pdf(0).Value = "calc_pdf_Export"
  Dim i As Integer
  For i = LBound(reports) To UBound(reports)
    doc = StarDesktop.loadComponentFromURL(ConvertToURL(folder & "/" & reports(i) & ".xlsx"), "_blank", 0, hidden())
    doc.storeToURL(ConvertToURL(folder & "/" & reports(i) & ".csv"), csv())
    doc.storeToURL(ConvertToURL(folder & "/" & reports(i) & ".pdf"), pdf())
    doc.close(True)
  Next
  doc = StarDesktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, hidden())
  page = doc.Sheets.getByIndex(0)
  For i = 0 To 2
    target = page.getCellByPosition(0, i)
    target.String = "Calibration"
    target.CharFontName = fontName
    target.CharHeight = 8
    If i = 1 Then target.CharWeight = com.sun.star.awt.FontWeight.BOLD
    If i = 2 Then target.CharPosture = com.sun.star.awt.FontSlant.ITALIC
  Next
  doc.storeToURL(ConvertToURL(folder & "/calibration.pdf"), pdf())
  doc.close(True)
  StarDesktop.terminate()
  Exit Sub
Failed:
  logFile = FreeFile
  Open folder & "/macro.log" For Output As #logFile
  Print #logFile, "error " & Err & ": " & Error$ & " (line " & Erl & ")"
  Close #logFile
  StarDesktop.terminate()
End Sub
)basic";

std::string xml_escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// A LibreOffice profile that counts as set up, with the macro in its Standard library.
void write_profile(const fs::path& profile)
{
    const fs::path user = profile / "user";
    fs::create_directories(user / "basic" / "Standard");
    std::ofstream(user / "registrymodifications.xcu")
        << R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/Office"><prop oor:name="ooSetupInstCompleted" oor:op="fuse"><value>true</value></prop></item>
</oor:items>
)";
    const char* kHeader = R"(<?xml version="1.0" encoding="UTF-8"?>
)";
    for (const char* container : {"script.xlc", "dialog.xlc"})
        std::ofstream(user / "basic" / container)
            << kHeader
            << R"(<!DOCTYPE library:libraries PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "libraries.dtd">
<library:libraries xmlns:library="http://openoffice.org/2000/library" xmlns:xlink="http://www.w3.org/1999/xlink">
 <library:library library:name="Standard" library:link="false"/>
</library:libraries>
)";
    std::ofstream(user / "basic" / "Standard" / "script.xlb")
        << kHeader
        << R"(<!DOCTYPE library:library PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "library.dtd">
<library:library xmlns:library="http://openoffice.org/2000/library" library:name="Standard" library:readonly="false" library:passwordprotected="false">
 <library:element library:name="Module1"/>
</library:library>
)";
    std::ofstream(user / "basic" / "Standard" / "dialog.xlb")
        << kHeader
        << R"(<!DOCTYPE library:library PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "library.dtd">
<library:library xmlns:library="http://openoffice.org/2000/library" library:name="Standard" library:readonly="false" library:passwordprotected="false"/>
)";
    std::ofstream(user / "basic" / "Standard" / "Module1.xba")
        << kHeader
        << R"(<!DOCTYPE script:module PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "module.dtd">
<script:module xmlns:script="http://openoffice.org/2000/script" script:name="Module1" script:language="StarBasic">)"
        << xml_escaped(kConvertMacro) << "</script:module>\n";
}

// Reads each workbook with python3-openpyxl (Debian's interpreter, which has it) and checks the
// kind of the listed cells: arguments "<file>|<cell>|<s, n, f or d>".
constexpr const char* kOpenpyxlCheck = R"(
import datetime, sys
import openpyxl
faults = []
books = {}
for arg in sys.argv[1:]:
    path, cell, kind = arg.split("|")
    if path not in books:
        books[path] = openpyxl.load_workbook(path)
    value = books[path].worksheets[0][cell].value  # the sheet the writers fill
    number = isinstance(value, (int, float)) and not isinstance(value, bool)
    ok = {"s": isinstance(value, str), "n": number, "f": number and isinstance(value, float),
          "d": isinstance(value, datetime.datetime)}[kind]
    if not ok:
        faults.append(f"{path} {cell}: {value!r} is not of kind {kind}")
print("\n".join(faults))
sys.exit(1 if faults else 0)
)";

std::string python()
{
    return ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

const std::regex kScientific(R"([-+]?[0-9]+(\.[0-9]*)?[eE][-+]?[0-9]+)");

// The printed report against what its cells show: each word of each cell printed whole, as
// often as the cells hold it (labels and values alike); no "###" of a number too wide for its
// cell; no word smaller than 8-point type; no number in scientific notation.
// Words that overlap: text drawn over text, as a wrapped heading's line cut off by its row prints
// under the row above. The boxes of the lines of one paragraph overlap a little (they are taller
// than the line spacing); side by side, neighbours may touch.
bool overlap(const PrintedWord& a, const PrintedWord& b)
{
    constexpr double kTouch = 0.5;             // points
    constexpr double kLineOverlap = 0.4;       // of the lower word's height
    const double across = std::min(a.x_max, b.x_max) - std::max(a.x_min, b.x_min);
    const double down = std::min(a.y_max, b.y_max) - std::max(a.y_min, b.y_min);
    return a.page == b.page && across > kTouch && down > kLineOverlap * std::min(a.height(), b.height());
}

void check_printed(const ShownCells& cells, const std::vector<PrintedWord>& words, const std::vector<PageImage>& pages,
                   double eight_point_height)
{
    std::map<std::string, int> printed;
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j)
            EXPECT_FALSE(overlap(words[i], words[j]))
                << "\"" << words[i].text << "\" and \"" << words[j].text << "\" overlap on page " << words[i].page;
    for (const PrintedWord& w : words) {
        if (!shows(w, pages)) {
            ADD_FAILURE() << "\"" << w.text << "\" on page " << w.page << " is in the PDF but not on the page: cut off";
            continue;
        }
        ++printed[w.text];
        EXPECT_GE(w.height(), eight_point_height - 0.01)
            << "\"" << w.text << "\" on page " << w.page << " prints smaller than 8-point type";
        EXPECT_FALSE(std::regex_match(w.text, kScientific)) << "\"" << w.text << "\" on page " << w.page;
        EXPECT_EQ(w.text.find("###"), std::string::npos) << "a number too wide for its cell, on page " << w.page;
    }
    std::map<std::string, std::vector<std::string>> needed;  // word -> the cells that hold it
    for (const auto& [cell, text] : cells)
        for (const std::string& w : words_of(text)) needed[w].push_back(cell);
    for (const auto& [word, holders] : needed) {
        const int count = printed.count(word) ? printed.at(word) : 0;
        std::string where;
        for (const std::string& h : holders) where += " " + h + " (\"" + shown(cells, h) + "\")";
        EXPECT_GE(count, int(holders.size())) << "\"" << word << "\" is not printed whole in" << where;
    }
}

// The test's working folder. When it goes, the filled workbooks and their PDFs
// (those written so far) are copied to TESSALINE_REPORT_SAMPLES when that names
// a folder, and the folder is removed.
struct WorkFolder {
    fs::path dir;
    explicit WorkFolder(fs::path folder) : dir(std::move(folder)) {}
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    ~WorkFolder()
    {
        std::error_code ec;
        if (const char* samples = std::getenv("TESSALINE_REPORT_SAMPLES"); samples && *samples) {
            fs::create_directories(samples, ec);
            for (const auto& r : reports_to_convert())
                for (const char* extension : {".xlsx", ".pdf"})
                    if (fs::exists(dir / (r.name + extension)))
                        fs::copy_file(dir / (r.name + extension), fs::path(samples) / (r.name + extension),
                                      fs::copy_options::overwrite_existing, ec);
        }
        fs::remove_all(dir, ec);
    }
};

}  // namespace

TEST(ReportWorkbooks, LibreOfficeShowsAndPrintsTheCellsAsWritten)
{
    const std::string soffice = find_program("soffice");
    ASSERT_FALSE(soffice.empty()) << "soffice (libreoffice-calc-nogui) is not installed";
    const std::string pdftotext = find_program("pdftotext");
    const std::string pdftoppm = find_program("pdftoppm");
    ASSERT_FALSE(pdftotext.empty() || pdftoppm.empty()) << "pdftotext and pdftoppm (poppler-utils) are not installed";

    std::string pattern = (fs::temp_directory_path() / "report_e2e_XXXXXX").string();
    const fs::path dir = ::mkdtemp(pattern.data());
    // However the test ends (a failed ASSERT returns at once), the samples are
    // kept where asked and the working folder goes.
    const WorkFolder work{dir};
    std::string names;
    for (const auto& r : reports_to_convert()) {
        common::Outcome outcome = common::Outcome::success();
        auto book = xlsx::Workbook::open(program_folder() + "/" + std::string(r.layout->file_name), outcome);
        ASSERT_TRUE(book) << outcome.message();
        r.fill(book->first_sheet());
        ASSERT_TRUE(book->save_as((dir / (r.name + ".xlsx")).string()).ok());
        names += (names.empty() ? "" : "|") + r.name;
    }

    write_profile(dir / "profile");
    const std::string macro = "macro:///Standard.Module1.Convert(\"" + dir.string() + "\",\"" + names + "\",\"" +
                              std::string(reports::kTemplateFontName) + "\")";
    const std::string command = "timeout 200 " + quoted(soffice) + " --headless --norestore -env:UserInstallation=file://" +
                                (dir / "profile").string() + " " + quoted(macro) + " > " +
                                quoted((dir / "soffice.log").string()) + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << command << "\n" << read_file(dir / "soffice.log");
    ASSERT_FALSE(fs::exists(dir / "macro.log")) << read_file(dir / "macro.log");

    // The word height of 8-point type, the least of plain, bold and italic.
    int calibration_pages = 0;
    std::vector<PrintedWord> calibration = read_pdf_words(pdftotext, dir / "calibration.pdf", calibration_pages);
    std::erase_if(calibration, [](const PrintedWord& w) { return w.text != "Calibration"; });  // page header, footer
    ASSERT_EQ(calibration.size(), 3u);
    double eight_point_height = calibration[0].height();
    for (const PrintedWord& w : calibration) eight_point_height = std::min(eight_point_height, w.height());
    ASSERT_GT(eight_point_height, 0);

    for (const auto& r : reports_to_convert()) {
        SCOPED_TRACE(r.name);
        const fs::path csv = dir / (r.name + ".csv");
        ASSERT_TRUE(fs::exists(csv)) << "no CSV for " << r.name;
        const ShownCells cells = read_csv(csv.string());
        r.check(cells);
        for (const auto& [cell, text] : cells) EXPECT_FALSE(std::regex_search(text, kScientific)) << cell << ": " << text;

        const fs::path pdf = dir / (r.name + ".pdf");
        ASSERT_TRUE(fs::exists(pdf)) << "no PDF for " << r.name;
        int pages = 0;
        const auto words = read_pdf_words(pdftotext, pdf, pages);
        EXPECT_EQ(pages, r.pages) << "a table or a block cut by a page break, or a page too narrow";
        check_printed(cells, words, render_pages(pdftoppm, pdf, pages), eight_point_height);
    }

    // The same workbooks through python3-openpyxl: identifiers are texts, quantities numbers.
    std::ofstream(dir / "check.py") << kOpenpyxlCheck;
    std::string check = python() + " " + quoted((dir / "check.py").string());
    for (const auto& r : reports_to_convert())
        for (const auto& [cell, kind] : r.kinds)
            check += " " + quoted((dir / (r.name + ".xlsx")).string() + "|" + cell + "|" + kind);
    check += " > " + quoted((dir / "openpyxl.log").string()) + " 2>&1";
    const int python_status = std::system(check.c_str());
    EXPECT_EQ(python_status, 0) << read_file(dir / "openpyxl.log");
}
