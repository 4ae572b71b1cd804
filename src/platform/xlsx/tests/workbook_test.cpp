/*
 * Exercises the workbook layer mostly through real files on disk. write_workbook assembles a small
 * package from XML strings, open_ok opens it, a test edits the first sheet and saves, and the
 * result is judged either by reopening it or by parsing one of its parts with saved_part, which
 * shows XML that the sheet's own methods do not report. Tests share constants and helpers but no
 * files, since each works in a Folder of its own. The cell name and date serial tests need no file
 * at all.
 */
#include "platform/xlsx/package.h"
#include "platform/xlsx/references.h"
#include "platform/xlsx/workbook.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>
#include <tuple>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using xlsx::CellValue;

namespace {

// A folder of its own for each test, removed afterwards.
class Folder {
public:
    // mkdtemp replaces the six X characters in place and returns a pointer to that same buffer, so
    // the pattern has to be a modifiable string, and path_ takes its own copy before the local
    // goes away.
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "xlsx_test_XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    // Owner rights are added back first because entries cannot be removed from a folder left
    // read-only. Both calls take an error_code, so a failed cleanup is ignored instead of throwing
    // out of a destructor.
    ~Folder()
    {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    // Only joins the names and creates nothing, so it also serves for files that must be missing
    // and for paths through folders that do not exist.
    std::string file(const std::string& name) const { return (fs::path(path_) / name).string(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Binary mode and stream buffer iterators keep every byte, blanks included. A file that cannot be
// opened reads as an empty string.
std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Used both for the sheet in the workbook part and inside the defined names of the row test; the
// two must agree, or the print area would refer to a sheet that is not there.
constexpr const char* kSheetName = "Report";

// A one-sheet workbook whose sheet holds `sheet_body` (the children of <worksheet>) and whose
// workbook part holds `defined_names`; with `calc_chain`, a calculation chain naming cell A1.
void write_workbook(const std::string& path, const std::string& sheet_body, const std::string& defined_names = {},
                    bool calc_chain = false)
{
    const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // The order matters: the calculation chain code below reaches the content types as parts[0]
    // and the workbook's relationships as parts[3], so a new part belongs after those two. The
    // style part has two cell styles, 0 plain and 1 bold, and the shared strings are 0 "Label" and
    // 1 "Rich text", the latter split over two runs.
    std::vector<xlsx::detail::PackageEntry> parts = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
         "<Override PartName=\"/xl/styles.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
         "<Override PartName=\"/xl/sharedStrings.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
         "</Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" + rel + "officeDocument\" Target=\"xl/workbook.xml\"/>"
         "</Relationships>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook " + ns + "><bookViews><workbookView activeTab=\"0\"/>"
         "</bookViews><sheets><sheet name=\"" + kSheetName + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets>" +
             (defined_names.empty() ? "" : "<definedNames>" + defined_names + "</definedNames>") + "</workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" + rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"" + rel + "styles\" Target=\"styles.xml\"/>"
         "<Relationship Id=\"rId3\" Type=\"" + rel + "sharedStrings\" Target=\"sharedStrings.xml\"/>"
         "</Relationships>"},
        {"xl/styles.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<fonts count=\"2\"><font><sz val=\"11\"/></font><font><b/><sz val=\"11\"/></font></fonts>"
         "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
         "<borders count=\"1\"><border/></borders>"
         "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
         "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
         "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/></cellXfs>"
         "</styleSheet>"},
        {"xl/sharedStrings.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"2\" uniqueCount=\"2\">"
         "<si><t>Label</t></si><si><r><t>Rich </t></r><r><t>text</t></r></si></sst>"},
        {"xl/worksheets/sheet1.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet " + ns + ">" + sheet_body + "</worksheet>"},
    };
    // A chain has to be announced in two places besides being a part itself: as a content type and
    // as a relationship of the workbook.
    if (calc_chain) {
        // Puts the text just before the last occurrence of the closing tag, making it the last
        // child of the root. The tag must be present: a failed search gives npos, and insert then
        // throws.
        const auto insert_before = [](std::string& xml, const std::string& end, const std::string& text) {
            xml.insert(xml.rfind(end), text);
        };
        insert_before(parts[0].data, "</Types>",
                      "<Override PartName=\"/xl/calcChain.xml\" "
                      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/>");
        // rId4 is the next free id, as the relationships above use rId1 to rId3.
        insert_before(parts[3].data, "</Relationships>",
                      "<Relationship Id=\"rId4\" Type=\"" + rel + "calcChain\" Target=\"calcChain.xml\"/>");
        parts.push_back({"xl/calcChain.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><calcChain "
                                             "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                             "<c r=\"A1\" i=\"1\"/></calcChain>"});
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The test then stops at
    // its own check that the workbook opened.
    std::string bytes, reason;
    ASSERT_TRUE(xlsx::detail::build_package(parts, bytes, reason)) << reason;
    ASSERT_TRUE(xlsx::detail::write_file_atomically(path, bytes, reason)) << reason;
}

// A part of a saved package, parsed.
pugi::xml_document saved_part(const std::string& path, const std::string& part)
{
    // A part that is not in the package gives an empty document. Lookups in it yield null nodes
    // and empty strings, so a check that something is absent also passes when the whole part is
    // absent.
    std::vector<xlsx::detail::PackageEntry> entries;
    std::string reason;
    pugi::xml_document doc;
    EXPECT_TRUE(xlsx::detail::read_package(path, entries, reason)) << reason;
    for (const auto& e : entries)
        if (e.name == part) doc.load_buffer(e.data.data(), e.data.size());
    return doc;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. Callers therefore
// have to check the pointer before using it.
std::unique_ptr<xlsx::Workbook> open_ok(const std::string& path)
{
    common::Outcome outcome = common::Outcome::success();
    auto book = xlsx::Workbook::open(path, outcome);
    EXPECT_TRUE(outcome.ok()) << outcome.message();
    return book;
}

// The workbook saved as "out.xlsx" in the folder and opened again; none when the save failed.
std::unique_ptr<xlsx::Workbook> saved_and_reopened(xlsx::Workbook& book, const Folder& folder)
{
    // The save is checked first, so that after a failure no stale or missing out.xlsx is opened
    // and reported as a second, misleading error.
    const common::Outcome saved = book.save_as(folder.file("out.xlsx"));
    EXPECT_TRUE(saved.ok()) << saved.message();
    return saved.ok() ? open_ok(folder.file("out.xlsx")) : nullptr;
}

// Used for failure messages only. to_string prints six decimals, so two numbers that differ
// further down look the same here although the comparison told them apart.
std::string describe(const CellValue& v)
{
    if (std::holds_alternative<std::monostate>(v)) return "(empty)";
    if (const auto* d = std::get_if<double>(&v)) return "number " + std::to_string(*d);
    return "text \"" + std::get<std::string>(v) + "\"";
}

// Cells with t="s" hold an index into the shared strings, so A1 reads "Label" and B1 "Rich text".
// C1 is a plain number in cell style 1, the bold one, which later tests use to see whether a font
// survives an edit.
constexpr const char* kSmallSheet =
    "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
    "<c r=\"C1\" s=\"1\"><v>3.25</v></c></row></sheetData>";

}  // namespace

TEST(CellNames, ReadAndWriteSpreadsheetNames)
{
    // A CellRef is row first, then column: B3 is {3, 2}.
    EXPECT_EQ(xlsx::parse_cell("B3"), (xlsx::CellRef{3, 2}));
    // Letters count in base 26 with A as 1, in either case: "aa" is 1 * 26 + 1 = 27.
    EXPECT_EQ(xlsx::parse_cell("aa10"), (xlsx::CellRef{10, 27}));
    // The last cell of a sheet, with dollar signs accepted: XFD is 24 * 676 + 6 * 26 + 4 = 16384.
    EXPECT_EQ(xlsx::parse_cell("$XFD$1048576"), (xlsx::CellRef{1048576, 16384}));
    // The refused names include both limits passed by one (column XFE is 16385, row 1048577), row
    // 0, a name lacking its letters or its digits, and a range where a single cell is wanted.
    for (const char* bad : {"", "3B", "B", "B0", "XFE1", "A1048577", "A 1", "A1:B2"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(xlsx::parse_cell(bad).has_value());
    }
    EXPECT_EQ(xlsx::cell_name({100, 9}), "I100");
    // One letter covers 26 columns and two letters 676 more, so column 703 is the first with
    // three.
    EXPECT_EQ(xlsx::cell_name({1, 703}), "AAA1");
}

TEST(DateSerial, CountsDaysOfTheNineteenHundredSystem)
{
    struct Case {
        int y, m, d;
        std::optional<int> serial;
    };
    // The serial jumps from 59 on 28 February 1900 to 61 on 1 March, because the 1900 system
    // counts a 29 February that year never had. Days that do not exist, such as 29 February 2023
    // or 31 April, and dates before 1900 give no serial.
    const Case cases[] = {
        {1900, 1, 1, 1},       {1900, 2, 28, 59},     {1900, 3, 1, 61},    {2024, 2, 29, 45351},
        {2026, 12, 17, 46373}, {2023, 2, 29, std::nullopt}, {1899, 12, 31, std::nullopt},
        {2024, 13, 1, std::nullopt}, {2024, 4, 31, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        EXPECT_EQ(xlsx::date_serial(c.y, c.m, c.d), c.serial);
    }
}

TEST(Workbook, OpenResolvesSharedStringsAndNamesTheFileWhenItFails)
{
    Folder folder;
    write_workbook(folder.file("t.xlsx"), kSmallSheet);
    auto book = open_ok(folder.file("t.xlsx"));
    ASSERT_TRUE(book);
    auto& sheet = book->first_sheet();
    EXPECT_EQ(sheet.value("A1"), CellValue(std::string("Label")));
    EXPECT_EQ(sheet.value("B1"), CellValue(std::string("Rich text")));
    EXPECT_EQ(sheet.value("C1"), CellValue(3.25));
    // A default CellValue is the empty alternative. A cell that was never written and a name that
    // is no cell both read as empty, without an error.
    EXPECT_EQ(sheet.value("D1"), CellValue());
    EXPECT_EQ(sheet.value("not a cell"), CellValue());

    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the file is opened below.
    std::ofstream(folder.file("junk.xlsx")) << "not a zip";
    for (const std::string name : {"junk.xlsx", "missing.xlsx"}) {
        common::Outcome outcome = common::Outcome::success();
        // A failure shows in both ways open reports: no workbook is returned, and the outcome,
        // which starts as success, is turned into a failure.
        EXPECT_FALSE(xlsx::Workbook::open(folder.file(name), outcome));
        EXPECT_FALSE(outcome.ok());
        EXPECT_NE(outcome.message().find(name), std::string::npos) << outcome.message();
    }
}

TEST(Workbook, TypedValuesSurviveSaveAndReopenWithTheirKindAndFormat)
{
    enum class How { Text, Auto };
    struct Case {
        const char* name;
        How how;
        std::string input;
        CellValue expected;
        std::string format;
    };
    // With set_auto the format follows the way the number was typed: "2.50" becomes 2.5 shown as
    // "0.00", and "007" becomes 7 shown as "0". Text that is no number is stored as it stands with
    // the General format, and set_text never reads a number. In the escaped inputs each hex escape
    // ends at the first character that is no hex digit, so "\x01ring" is one control character
    // followed by "ring".
    const Case cases[] = {
        {"identifier with leading zeros stays text", How::Text, "007", std::string("007"), "General"},
        {"leading zeros read as a number", How::Auto, "007", 7.0, "0"},
        {"a fraction is never a date", How::Auto, "1/2", std::string("1/2"), "General"},
        {"blanks around a class are kept", How::Auto, " Class A1 ", std::string(" Class A1 "), "General"},
        {"decimals of the text are the format", How::Auto, "2.50", 2.5, "0.00"},
        {"negative decimal", How::Auto, "-0.5", -0.5, "0.0"},
        {"blanks around a number", How::Auto, " 12 ", 12.0, "0"},
        {"exponent shown in general", How::Auto, "1E3", 1000.0, "General"},
        {"empty text empties the cell", How::Auto, "", CellValue(), "General"},
        {"empty text through set_text", How::Text, "", CellValue(), "General"},
        {"markup characters escaped", How::Auto, "a&b<c>\"d\"", std::string("a&b<c>\"d\""), "General"},
        {"forbidden control character dropped", How::Text, "bell\x01ring\tend", std::string("bellring\tend"),
         "General"},
        {"broken UTF-8 dropped, good kept", How::Text, "\xC3\xA9t\xFF\xC3", std::string("\xC3\xA9t"), "General"},
    };
    Folder folder;
    write_workbook(folder.file("t.xlsx"), kSmallSheet);
    auto book = open_ok(folder.file("t.xlsx"));
    ASSERT_TRUE(book);
    auto& sheet = book->first_sheet();
    // Rows from 3 on are clear of the cells in row 1. The checking loop starts from 3 again, so
    // each case finds the cell it wrote.
    int row = 3;
    for (const auto& c : cases) {
        const std::string cell = "B" + std::to_string(row++);
        sheet.set_auto(cell, "marker");  // proves that an empty input empties the cell
        if (c.how == How::Text) sheet.set_text(cell, c.input);
        else sheet.set_auto(cell, c.input);
    }
    // Three decimals typed, so the expected format is "0.000". The cell had style 1, so this needs
    // a style with that font and a new format.
    sheet.set_auto("C1", "4.125");  // C1 is bold
    auto again = saved_and_reopened(*book, folder);
    ASSERT_TRUE(again);
    row = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cell = "B" + std::to_string(row++);
        const auto got = again->first_sheet().value(cell);
        EXPECT_EQ(got, c.expected) << describe(got);
        EXPECT_EQ(again->first_sheet().number_format(cell), c.format);
    }
    // C1 keeps its bold font when its number format changes.
    EXPECT_EQ(again->first_sheet().number_format("C1"), "0.000");
    const auto sheet_xml = saved_part(folder.file("out.xlsx"), "xl/worksheets/sheet1.xml");
    // Taking the first row is enough, since C1 is in row 1. The attribute s is the cell's style
    // index.
    const int style = sheet_xml.child("worksheet").child("sheetData").child("row").find_child_by_attribute(
        "c", "r", "C1").attribute("s").as_int();
    const auto styles = saved_part(folder.file("out.xlsx"), "xl/styles.xml");
    auto xf = styles.child("styleSheet").child("cellXfs").child("xf");
    // A style index is a zero-based position among the xf elements, so the walk takes that many
    // steps from the first one.
    for (int i = 0; i < style; ++i) xf = xf.next_sibling("xf");
    EXPECT_STREQ(xf.attribute("fontId").value(), "1");
}

// Characters as a spreadsheet counts them: UTF-16 units.
std::size_t utf16_units(const std::string& text)
{
    // Expects valid UTF-8, since it goes by the lead byte of each character and does not check the
    // bytes that follow.
    std::size_t units = 0;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes of the form 10xxxxxx continue a character and add nothing. A lead byte 11110xxx
        // starts a four-byte character, which takes two UTF-16 units; other lead bytes count one.
        // So C3 A9 gives 1 and F0 9D 84 9E gives 2.
        if ((b & 0xC0) != 0x80) units += (b & 0xF8) == 0xF0 ? 2 : 1;
    }
    return units;
}

TEST(Workbook, ATextLongerThanACellHoldsIsCutWithAVisibleMarkAndItsCellListed)
{
    // Fault: a text longer than 32,767 characters was written into a cell whole,
    // past the most a cell holds.
    const std::string e_acute = "\xC3\xA9", clef = "\xF0\x9D\x84\x9E";  // 1 and 2 UTF-16 units
    std::string clefs;
    for (int i = 0; i < 16384; ++i) clefs += clef;  // 32,768 units
    // 32,767 characters of two bytes each are 65,534 bytes but exactly 32,767 units, so this text
    // would be cut wrongly if the limit were applied to bytes.
    std::string accents;
    for (int i = 0; i < 32767; ++i) accents += e_acute;
    struct Case {
        const char* name;
        std::string text;
        bool cut;
    };
    const Case cases[] = {
        {"exactly the most a cell holds", std::string(32767, 'a'), false},
        {"two-byte characters up to the limit", accents, false},
        {"one past it", std::string(32768, 'a'), true},
        {"far past it", std::string(100000, 'b'), true},
        {"characters of two units each, one unit past it", clefs, true},
    };
    Folder folder;
    write_workbook(folder.file("t.xlsx"), kSmallSheet);
    auto book = open_ok(folder.file("t.xlsx"));
    ASSERT_TRUE(book);
    auto& sheet = book->first_sheet();
    // Collected in the order of writing, because the comparison with cut_cells() also checks the
    // order: B5, B6, B7, then D1.
    std::vector<std::string> expected_cut;
    int row = 3;
    for (const auto& c : cases) {
        const std::string cell = "B" + std::to_string(row++);
        sheet.set_text(cell, c.text);
        if (c.cut) expected_cut.push_back(cell);
    }
    for (int twice = 0; twice < 2; ++twice) sheet.set_text("D1", std::string(40000, 'c'));  // listed once
    expected_cut.push_back("D1");
    EXPECT_EQ(sheet.cut_cells(), expected_cut);
    auto again = saved_and_reopened(*book, folder);
    ASSERT_TRUE(again);
    row = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = again->first_sheet().value("B" + std::to_string(row++));
        const auto* text = std::get_if<std::string>(&got);
        // Must stop the test here, as the pointer is null for a cell that holds no text and is
        // dereferenced next.
        ASSERT_TRUE(text);
        // The limit covers the mark as well: the kept text has to be shortened far enough to leave
        // room for it.
        EXPECT_LE(utf16_units(*text), xlsx::kMaxCellText);
        if (!c.cut) {
            EXPECT_EQ(*text, c.text);
            continue;
        }
        // A search from the end that may only match at position 0 is a test for the beginning: the
        // kept part must be the start of the original text.
        EXPECT_EQ(text->rfind(c.text.substr(0, 1000), 0), 0u);
        // The number in the mark is the original length in UTF-16 units, not bytes: the clefs are
        // 65,536 bytes long but are reported as 32,768, like the text of 32,768 plain letters.
        const std::string mark = " [cut: " + std::string(c.text.size() == 100000 ? "100,000" : "32,768") +
                                 " characters, more than the 32,767 a spreadsheet cell holds]";
        ASSERT_GE(text->size(), mark.size());
        EXPECT_EQ(text->substr(text->size() - mark.size()), mark);
        // Whole characters only: what precedes the mark is whole clefs.
        if (c.text == clefs) {
            // A clef is four bytes, so a remainder would mean that the cut fell inside a
            // character.
            EXPECT_EQ((text->size() - mark.size()) % clef.size(), 0u);
        }
    }
}

TEST(Workbook, NumbersAreStoredExactlyAndNeverAsInfinityOrNaN)
{
    Folder folder;
    write_workbook(folder.file("t.xlsx"), kSmallSheet);
    auto book = open_ok(folder.file("t.xlsx"));
    ASSERT_TRUE(book);
    auto& sheet = book->first_sheet();
    // The sum is not the double nearest to 0.3, so it survives only if enough digits are written;
    // the raw text checked at the end needs 17.
    sheet.set_number("A2", 0.1 + 0.2);
    sheet.set_number("A3", -0.0);
    sheet.set_text("A4", "marker");
    // Neither value can be stored in a cell, so both calls must leave the marker in place.
    sheet.set_number("A4", std::numeric_limits<double>::infinity());
    sheet.set_number("A4", std::numeric_limits<double>::quiet_NaN());
    sheet.set_number("C1", 1.0 / 3.0);
    ASSERT_TRUE(book->save_as(folder.file("out.xlsx")).ok());

    auto again = open_ok(folder.file("out.xlsx"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->first_sheet().value("A2"), CellValue(0.1 + 0.2));
    // -0.0 and 0.0 compare equal, so this accepts either sign.
    EXPECT_EQ(again->first_sheet().value("A3"), CellValue(0.0));
    EXPECT_EQ(again->first_sheet().value("A4"), CellValue(std::string("marker")));
    EXPECT_EQ(again->first_sheet().value("C1"), CellValue(1.0 / 3.0));
    const auto xml = saved_part(folder.file("out.xlsx"), "xl/worksheets/sheet1.xml");
    // The second row element is row 2 and its first cell is A2, so this reads the number as it
    // stands in the file, before any parsing could round it.
    EXPECT_STREQ(xml.child("worksheet").child("sheetData").child("row").next_sibling("row")
                     .child("c").child_value("v"), "0.30000000000000004");
}

TEST(Workbook, DateIsASerialShownAsADate)
{
    Folder folder;
    write_workbook(folder.file("t.xlsx"), kSmallSheet);
    auto book = open_ok(folder.file("t.xlsx"));
    ASSERT_TRUE(book);
    book->first_sheet().set_date("F2", 2024, 2, 29);
    book->first_sheet().set_text("F3", "marker");
    book->first_sheet().set_date("F3", 2023, 2, 29);  // no such day: the cell stays
    ASSERT_TRUE(book->save_as(folder.file("out.xlsx")).ok());
    auto again = open_ok(folder.file("out.xlsx"));
    ASSERT_TRUE(again);
    // 45351 is the serial of 29 February 2024, the same pair as in the date serial test. The cell
    // holds a plain number, and only its format makes it a date.
    EXPECT_EQ(again->first_sheet().value("F2"), CellValue(45351.0));
    EXPECT_EQ(again->first_sheet().number_format("F2"), "mm/dd/yyyy");
    EXPECT_EQ(again->first_sheet().value("F3"), CellValue(std::string("marker")));
}

TEST(Workbook, MergedRangesAreAddedInTheirPlaceAndNeverOverlap)
{
    Folder folder;
    // The page margins give the merges something to be placed before; with the cells alone, adding
    // them at the end would also pass the order check.
    write_workbook(folder.file("t.xlsx"), std::string(kSmallSheet) +
                                              "<pageMargins left=\"0.5\" right=\"0.5\" top=\"0.5\" bottom=\"0.5\" "
                                              "header=\"0.3\" footer=\"0.3\"/>");
    auto book = open_ok(folder.file("t.xlsx"));
    ASSERT_TRUE(book);
    xlsx::Sheet& sheet = book->first_sheet();
    // The order of the calls decides the outcome: the first range is accepted, and the next is
    // refused because it shares B1 and C1 with it.
    sheet.merge_cells("A1:C1");
    sheet.merge_cells("B1:D2");  // overlaps A1:C1
    sheet.merge_cells("A3");     // one cell
    sheet.merge_cells("nothing");
    // Typed in lower case, expected in the file as A5:F5.
    sheet.merge_cells("a5:f5");
    ASSERT_TRUE(book->save_as(folder.file("out.xlsx")).ok());
    const auto saved = saved_part(folder.file("out.xlsx"), "xl/worksheets/sheet1.xml");
    const auto ws = saved.child("worksheet");
    std::vector<std::string> merges;
    for (auto m : ws.child("mergeCells").children("mergeCell")) merges.push_back(m.attribute("ref").value());
    EXPECT_EQ(merges, (std::vector<std::string>{"A1:C1", "A5:F5"}));
    EXPECT_EQ(ws.child("mergeCells").attribute("count").as_int(), 2);
    // The file format's order: after the cells, before the page margins.
    EXPECT_STREQ(ws.child("sheetData").next_sibling().name(), "mergeCells");
    EXPECT_STREQ(ws.child("mergeCells").next_sibling().name(), "pageMargins");
    // C1 lies under the merged range A1:C1 and still holds its number: merging does not clear the
    // cells it covers.
    EXPECT_EQ(open_ok(folder.file("out.xlsx"))->first_sheet().value("C1"), CellValue(3.25));
}

TEST(Workbook, DeletedAndInsertedRowsCarryCellsMergesBreaksAndThePrintArea)
{
    // Rows 1 to 10 hold their own number in A; merges above, across and below the band.
    std::string rows;
    for (int r = 1; r <= 10; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\" spans=\"1:3\"><c r=\"A" + std::to_string(r) +
                "\" s=\"1\"><v>" + std::to_string(r) + "</v></c></row>";
    // The merges and breaks are laid around rows 5 and 6. Deleting both rows shrinks B4:C6 to
    // B4:C4, removes B5:C6 altogether and moves A8:B9 up to A6:B7; the break at 5 goes and the one
    // at 8 becomes 6.
    const std::string body =
        "<dimension ref=\"A1:A10\"/><sheetData>" + rows + "</sheetData>"
        "<mergeCells count=\"4\"><mergeCell ref=\"A2:C2\"/><mergeCell ref=\"B4:C6\"/>"
        "<mergeCell ref=\"B5:C6\"/><mergeCell ref=\"A8:B9\"/></mergeCells>"
        "<rowBreaks count=\"2\" manualBreakCount=\"2\"><brk id=\"5\" max=\"16383\" man=\"1\"/>"
        "<brk id=\"8\" max=\"16383\" man=\"1\"/></rowBreaks>";
    // One name writes the sheet plainly and the other in quotes, so both spellings must be
    // recognised. The titles refer to row 6 alone, so deleting that row leaves them nothing to
    // refer to.
    const std::string names =
        std::string("<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">") + kSheetName +
        "!$A$1:$D$10</definedName>"
        "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">'" + kSheetName + "'!$6:$6</definedName>";

    struct Case {
        const char* name;
        bool insert;
        int first, count;
        std::vector<std::pair<std::string, double>> values;  // cell, row number it held
        std::vector<std::string> empty;
        std::vector<std::string> merges;
        std::vector<int> breaks;
        std::string print_area;
        bool titles_kept;
        std::string dimension;
    };
    // An insertion moves what starts at or after the given row and widens what spans it. With one
    // row inserted before 5, B4:C6 begins above and grows to B4:C7, while B5:C6 begins at 5 and
    // moves to B6:C7.
    const Case cases[] = {
        {"delete rows 5 and 6", false, 5, 2,
         {{"A4", 4}, {"A5", 7}, {"A8", 10}}, {"A9", "A10"},
         {"A2:C2", "B4:C4", "A6:B7"}, {6}, "Report!$A$1:$D$8", false, "A1:A8"},
        {"insert two rows before row 3", true, 3, 2,
         {{"A2", 2}, {"A5", 3}, {"A12", 10}}, {"A3", "A4"},
         {"A2:C2", "B6:C8", "B7:C8", "A10:B11"}, {7, 10}, "Report!$A$1:$D$12", true, "A1:A12"},
        {"insert inside a merge widens it", true, 5, 1,
         {{"A4", 4}, {"A6", 5}}, {"A5"},
         {"A2:C2", "B4:C7", "B6:C7", "A9:B10"}, {6, 9}, "Report!$A$1:$D$11", true, "A1:A11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that no case starts from rows another one has moved.
        Folder folder;
        write_workbook(folder.file("t.xlsx"), body, names);
        auto book = open_ok(folder.file("t.xlsx"));
        ASSERT_TRUE(book);
        if (c.insert) book->first_sheet().insert_rows(c.first, c.count);
        else book->first_sheet().delete_rows(c.first, c.count);
        ASSERT_TRUE(book->save_as(folder.file("out.xlsx")).ok());

        auto again = open_ok(folder.file("out.xlsx"));
        ASSERT_TRUE(again);
        for (const auto& [cell, v] : c.values) EXPECT_EQ(again->first_sheet().value(cell), CellValue(v)) << cell;
        for (const auto& cell : c.empty) EXPECT_EQ(again->first_sheet().value(cell), CellValue()) << cell;

        const auto sheet = saved_part(folder.file("out.xlsx"), "xl/worksheets/sheet1.xml");
        const auto ws = sheet.child("worksheet");
        std::vector<std::string> merges;
        for (auto m : ws.child("mergeCells").children("mergeCell")) merges.push_back(m.attribute("ref").value());
        EXPECT_EQ(merges, c.merges);
        // The count attribute is stored apart from the elements and has to be kept in step with
        // them.
        EXPECT_EQ(ws.child("mergeCells").attribute("count").as_int(), static_cast<int>(c.merges.size()));
        std::vector<int> breaks;
        for (auto b : ws.child("rowBreaks").children("brk")) breaks.push_back(b.attribute("id").as_int());
        EXPECT_EQ(breaks, c.breaks);
        EXPECT_STREQ(ws.child("dimension").attribute("ref").value(), c.dimension.c_str());

        const auto book_xml = saved_part(folder.file("out.xlsx"), "xl/workbook.xml");
        std::string area, titles;
        // The test's workbook part defines just two names, so whatever is not the print area is
        // taken as the titles.
        for (auto d : book_xml.child("workbook").child("definedNames").children("definedName")) {
            if (std::string_view(d.attribute("name").value()) == "_xlnm.Print_Area") area = d.child_value();
            else titles = d.child_value();
        }
        EXPECT_EQ(area, c.print_area);
        // Checks only whether the titles are still there, not which row they refer to after a
        // move.
        EXPECT_EQ(!titles.empty(), c.titles_kept);
        // Rows stay in order, each cell named after its row.
        int last = 0;
        for (auto r : ws.child("sheetData").children("row")) {
            // Starting from 0 and strictly greater, this refuses both rows out of order and two
            // rows with the same number.
            EXPECT_GT(r.attribute("r").as_int(), last);
            last = r.attribute("r").as_int();
            for (auto cell : r.children("c"))
                EXPECT_EQ(xlsx::parse_cell(cell.attribute("r").value())->row, last);
        }
    }
}

TEST(Workbook, InsertedRowsTakeTheStylesOfTheRowAbove)
{
    Folder folder;
    write_workbook(folder.file("t.xlsx"),
                   "<sheetData><row r=\"11\" ht=\"20\" customHeight=\"1\"><c r=\"B11\" s=\"1\" t=\"s\"><v>0</v></c>"
                   "</row><row r=\"12\"><c r=\"D12\"><v>9</v></c></row></sheetData>");
    auto book = open_ok(folder.file("t.xlsx"));
    ASSERT_TRUE(book);
    // Two rows go in before row 12, so row 11 is the model for the new ones and the old row 12
    // becomes row 14, taking D12 to D14.
    book->first_sheet().insert_rows(12, 2);
    EXPECT_EQ(book->first_sheet().value("B12"), CellValue());
    EXPECT_EQ(book->first_sheet().value("D14"), CellValue(9.0));
    ASSERT_TRUE(book->save_as(folder.file("out.xlsx")).ok());
    const auto sheet = saved_part(folder.file("out.xlsx"), "xl/worksheets/sheet1.xml");
    auto row12 = sheet.child("worksheet").child("sheetData").find_child_by_attribute("row", "r", "12");
    // Without this check a missing row would pass the last expectation below, as a null node has
    // no value child either.
    ASSERT_TRUE(row12);
    EXPECT_STREQ(row12.attribute("ht").value(), "20");
    EXPECT_STREQ(row12.child("c").attribute("s").value(), "1");
    // Only the look is copied: the model cell B11 holds a shared string, which must not appear
    // again in the new row.
    EXPECT_FALSE(row12.child("c").child("v"));
}

TEST(Workbook, TheCalculationChainGoesWithTheLastFormulaWrittenOver)
{
    constexpr const char* kFormulaSheet = "<sheetData><row r=\"1\"><c r=\"A1\"><f>1+1</f><v>2</v></c>"
                                          "<c r=\"B1\"><v>5</v></c></row></sheetData>";
    // Lists each place where a package mentions the chain: the workbook's relationships, the
    // content types and the part itself. An intact chain gives three entries and a fully removed
    // one none; a number in between means that a reference or the part was left over.
    const auto names_chain = [](const std::string& path) {
        std::vector<std::string> found;
        // The comparison goes by the ending because the two lists spell the name differently: the
        // relationship is relative to the workbook's folder, the content type gives the full path.
        for (const auto& [part, list, child, attribute] :
             {std::tuple{"xl/_rels/workbook.xml.rels", "Relationships", "Relationship", "Target"},
              std::tuple{"[Content_Types].xml", "Types", "Override", "PartName"}}) {
            const auto doc = saved_part(path, part);
            for (auto n : doc.child(list).children(child))
                if (std::string_view(n.attribute(attribute).value()).ends_with("calcChain.xml")) found.push_back(part);
        }
        std::vector<xlsx::detail::PackageEntry> entries;
        std::string reason;
        EXPECT_TRUE(xlsx::detail::read_package(path, entries, reason)) << reason;
        for (const auto& e : entries)
            if (e.name == "xl/calcChain.xml") found.push_back(e.name);
        return found;
    };
    Folder folder;
    write_workbook(folder.file("t.xlsx"), kFormulaSheet, {}, true);
    {
        auto book = open_ok(folder.file("t.xlsx"));
        ASSERT_TRUE(book);
        book->first_sheet().set_number("B1", 6);  // no formula touched: the chain stays
        ASSERT_TRUE(book->save_as(folder.file("kept.xlsx")).ok());
        EXPECT_EQ(names_chain(folder.file("kept.xlsx")).size(), 3u);
    }
    // Opens the original again, which still has its chain, because the block above saved under
    // another name.
    auto book = open_ok(folder.file("t.xlsx"));
    ASSERT_TRUE(book);
    // A1 holds the only formula of the sheet, so writing over it leaves the chain with nothing to
    // list.
    book->first_sheet().set_text("A1", "typed");
    ASSERT_TRUE(book->save_as(folder.file("out.xlsx")).ok());
    EXPECT_EQ(names_chain(folder.file("out.xlsx")), std::vector<std::string>{});
    EXPECT_EQ(book->first_sheet().value("A1"), CellValue(std::string("typed")));
}

TEST(Workbook, ActiveCellAndFirstSheetAreSavedAsTheView)
{
    Folder folder;
    write_workbook(folder.file("t.xlsx"), kSmallSheet);
    auto book = open_ok(folder.file("t.xlsx"));
    ASSERT_TRUE(book);
    book->first_sheet().set_active_cell("C1");
    ASSERT_TRUE(book->save_as(folder.file("out.xlsx")).ok());
    const auto sheet = saved_part(folder.file("out.xlsx"), "xl/worksheets/sheet1.xml");
    const auto view = sheet.child("worksheet").child("sheetViews").child("sheetView");
    EXPECT_STREQ(view.attribute("tabSelected").value(), "1");
    EXPECT_STREQ(view.child("selection").attribute("activeCell").value(), "C1");
    // The sheet views come before the cells, as the file format requires.
    EXPECT_EQ(sheet.child("worksheet").first_child(), sheet.child("worksheet").child("dimension"));
    // The test's sheet has neither of these elements, so both come from the layer and have to be
    // put in the right order, ahead of the cells.
    EXPECT_EQ(sheet.child("worksheet").child("dimension").next_sibling(), sheet.child("worksheet").child("sheetViews"));
}

TEST(Workbook, AFailedSaveLeavesTheExistingFileAsItWas)
{
    Folder folder;
    write_workbook(folder.file("t.xlsx"), kSmallSheet);
    auto book = open_ok(folder.file("t.xlsx"));
    ASSERT_TRUE(book);
    book->first_sheet().set_text("A5", std::string(4000, 'x'));
    std::ofstream(folder.file("report.xlsx"), std::ios::binary) << "the engineer's earlier report";
    // Read back from disk, so that the later comparisons are between two readings of the same
    // file.
    const std::string before = read_bytes(folder.file("report.xlsx"));

    // A folder that does not exist: the message names the file.
    const auto nowhere = book->save_as(folder.file("no/such/folder/report.xlsx"));
    EXPECT_FALSE(nowhere.ok());
    EXPECT_NE(nowhere.message().find("report.xlsx"), std::string::npos) << nowhere.message();

    // A write that runs out of room halfway (a file-size limit works even for root).
    std::signal(SIGXFSZ, SIG_IGN);
    // With the signal ignored, a write past the limit fails with an error instead of ending the
    // process. The old limit is kept to be put back right after the save.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, because a process may raise that again up to the hard one
    // without special rights. The zip headers of six parts alone take more than 300 bytes, so the
    // save cannot fit.
    small.rlim_cur = 300;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const auto full = book->save_as(folder.file("report.xlsx"));
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(full.ok());
    // The existing file must be untouched byte for byte, which rules out writing the new package
    // straight over it.
    EXPECT_EQ(read_bytes(folder.file("report.xlsx")), before);

    // A read-only folder (root writes there anyway, so only an ordinary user sees the refusal).
    ::chmod(folder.path().c_str(), 0555);
    if (::geteuid() != 0) {
        const auto refused = book->save_as(folder.file("report.xlsx"));
        EXPECT_FALSE(refused.ok());
        // Looks for the whole path, not just the file name as in the first failure above.
        EXPECT_NE(refused.message().find(folder.file("report.xlsx")), std::string::npos) << refused.message();
        EXPECT_EQ(read_bytes(folder.file("report.xlsx")), before);
    }
    ::chmod(folder.path().c_str(), 0755);
    // No temporary file is left behind.
    int files = 0;
    for (const auto& e : fs::directory_iterator(folder.path())) (void)e, ++files;
    // The two are t.xlsx and report.xlsx. A temporary file from one of the failed saves would make
    // it more.
    EXPECT_EQ(files, 2);
}
