#include "reports/core/layouts/outlet_protection_layout.h"
#include "reports/core/layouts/rcn_summary_layout.h"
#include "reports/core/template_layout.h"
#include "template_files.h"

#include <gtest/gtest.h>

#include <set>
#include <span>

using reports::TemplateLayout;
using reports::UnitKind;
using xlsx::CellValue;

namespace {

std::string text_of(const CellValue& v)
{
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string("(not text)");
}

}  // namespace

TEST(UnitLabels, EnglishOnlyForExactlyEnglish)
{
    struct Case {
        UnitKind kind;
        const char* english;
        const char* metric;
    };
    constexpr Case cases[] = {
        {UnitKind::Length, "ft", "m"},         {UnitKind::Discharge, "cfs", "cms"},
        {UnitKind::Velocity, "fps", "m/s"},    {UnitKind::Shear, "psf", "Pa"},
        {UnitKind::BarrelSize, "in", "mm"},    {UnitKind::Area, "Ac", "Ha"},
        {UnitKind::DrainageArea, "sq mi", "sq km"}, {UnitKind::Depth, "in", "mm"},
        {UnitKind::Intensity, "in/hr", "mm/hr"},   {UnitKind::GrainSize, "ft", "mm"},
        {UnitKind::Slope, "ft/ft", "m/m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(reports::unit_label(c.kind, "ENGLISH"), c.english);
        EXPECT_EQ(reports::unit_label(c.kind, "METRIC"), c.metric);
        EXPECT_EQ(reports::unit_label(c.kind, "english"), c.metric);  // the project's text, exactly
    }
    const reports::UnitLabel caption{"S6", UnitKind::Length, "Road Length ({}):"};
    EXPECT_EQ(reports::unit_label_text(caption, "ENGLISH"), "Road Length (ft):");
    EXPECT_EQ(reports::unit_label_text(caption, "METRIC"), "Road Length (m):");
    EXPECT_EQ(reports::unit_label_text({"C7", UnitKind::Area}, "METRIC"), "Ha");
}

TEST(Templates, EachHoldsItsLabelsUnitLabelsAndEmptyValueCells)
{
    for (const TemplateLayout* layout : reports::all_template_layouts()) {
        SCOPED_TRACE(std::string(layout->file_name));
        auto book = reports_testing::open_template(*layout);
        ASSERT_TRUE(book);
        auto& sheet = book->first_sheet();
        for (const auto& l : layout->labels) EXPECT_EQ(text_of(sheet.value(l.cell)), l.text) << l.cell;
        for (const auto& u : layout->unit_labels)
            EXPECT_EQ(text_of(sheet.value(u.cell)), reports::unit_label_text(u, "ENGLISH")) << u.cell;
        std::set<std::string> defaults;
        for (const auto& d : layout->value_defaults) {
            EXPECT_EQ(text_of(sheet.value(d.cell)), d.text) << d.cell;
            defaults.insert(std::string(d.cell));
        }
        for (const auto cell : reports::cells_of(layout->value_cells))
            if (!defaults.count(xlsx::cell_name(cell))) {
                EXPECT_EQ(sheet.value(xlsx::cell_name(cell)), CellValue()) << xlsx::cell_name(cell);
            }
        for (const auto cell : reports::cells_of(layout->date_cells))
            EXPECT_EQ(sheet.number_format(xlsx::cell_name(cell)), reports::kTemplateDateFormat);
        // No caption names a unit: units stand in the unit-label cells alone.
        for (const auto& l : layout->labels)
            for (const char* unit : {"(ft)", "(m)", "cfs", "ft/s", "fps", "(in)", "(mm)", "sq mi", "Acres"})
                EXPECT_EQ(std::string(l.text).find(unit), std::string::npos) << l.cell << " " << l.text;
    }
}

TEST(Templates, DateCellsAreTheHeaderDates)
{
    const std::pair<const TemplateLayout*, const char*> expected[] = {
        {&reports::culvert_report_layout(), "V2"}, {&reports::culvert_report_mcc_layout(), "V2"},
        {&reports::rational_report_layout(), "I2"}, {&reports::tr55_report_layout(), "I2"},
        {&reports::rcn_summary_layout(), "F2"},
    };
    for (const auto& [layout, cell] : expected) {
        SCOPED_TRACE(std::string(layout->file_name));
        ASSERT_EQ(layout->date_cells.size(), 1u);
        EXPECT_EQ(layout->date_cells[0], cell);
    }
    EXPECT_TRUE(reports::outlet_protection_layout().date_cells.empty());
}

TEST(Templates, OutletProtectionBlocksSitAtTheirRowsWithTheFooterInRow100)
{
    namespace op = reports::outlet_protection;
    for (const auto* layout : {&reports::outlet_protection_layout(), &reports::outlet_protection_all_layout()}) {
        SCOPED_TRACE(std::string(layout->file_name));
        auto book = reports_testing::open_template(*layout);
        auto& sheet = book->first_sheet();
        const std::pair<const char*, const char*> headings[] = {
            {"A16", "DUVI DRAINAGE MANUAL"}, {"A20", "USDA ROCK OUTLET PROTECTION"}, {"A34", "RIPRAP BASIN"},
            {"A54", "USBR TYPE VI IMPACT BASIN"}, {"A79", "CONTRA COSTA BASIN"},
        };
        for (const auto& [cell, text] : headings) EXPECT_EQ(text_of(sheet.value(cell)), text);
        EXPECT_NE(sheet.value("A" + std::to_string(op::kFooterRow)), CellValue());
    }
    // Each method's cells lie inside the rows its one-method print keeps.
    const std::pair<int, int> kept[] = {{16, 19}, {20, 25}, {34, 44}, {54, 77}, {79, 94}};
    for (std::size_t m = 0; m < op::kMethodBlocks.size(); ++m)
        for (const auto& c : op::kMethodBlocks[m].cells) {
            const int row = xlsx::parse_cell(c.cell)->row;
            EXPECT_GE(row, kept[m].first) << c.cell;
            EXPECT_LE(row, kept[m].second) << c.cell;
        }
}

TEST(Templates, SummaryLineRowsAndTotals)
{
    namespace rs = reports::rcn_summary;
    EXPECT_EQ(rs::kFirstLineRow + rs::kLineRows - 1, 32);
    EXPECT_EQ(rs::kTotalsRow, 36);
    auto book = reports_testing::open_template(reports::rcn_summary_layout());
    EXPECT_EQ(text_of(book->first_sheet().value(rs::kNoaaLabelCell)), "NOAA Station:");
}

// Fault: a level's or a segment's name stood left-aligned right after a figure that stands
// right-aligned in the value cell before it, and printed touching it ("15#1", "15.03Design").
// Such a name is centred in its cell, clear of the figure.
TEST(Templates, NoRowNameStandsAgainstTheFigureToItsLeft)
{
    const std::set<std::string_view> names{"Design", "Check", "Max", "#1", "#1 B", "#1 C"};
    int checked = 0;
    for (const TemplateLayout* layout : reports::all_template_layouts()) {
        SCOPED_TRACE(std::string(layout->file_name));
        std::set<std::string> values;
        for (const xlsx::CellRef r : reports::cells_of(layout->value_cells)) values.insert(xlsx::cell_name(r));
        // A value centred or left-aligned in its cell stands clear of the cell's right edge.
        for (const auto& look : layout->value_looks)
            if (look.align == reports::Align::Left || look.align == reports::Align::Centre)
                for (const xlsx::CellRef r : reports::cells_of(std::span(&look.cells, 1))) values.erase(xlsx::cell_name(r));
        for (const auto& l : layout->labels) {
            if (!names.count(l.text)) continue;
            const auto at = xlsx::parse_cell(l.cell);
            ASSERT_TRUE(at);
            if (at->column == 1 || !values.count(xlsx::cell_name({at->row, at->column - 1}))) continue;
            ++checked;
            EXPECT_EQ(l.style, reports::LabelStyle::Name) << l.cell << " \"" << l.text << "\"";
        }
    }
    EXPECT_GT(checked, 0);
}
