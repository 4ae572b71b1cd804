/*
 * Opens an xlsx package, lets callers edit its first worksheet in memory, and writes the package
 * back. Loading follows relationships from the package root to the workbook part, then to the
 * sheet, styles and shared strings, and ends by numbering every row and cell, which the later
 * lookups rely on. Sheet edits change the parsed XML trees directly, with style indexes coming
 * from the shared style table and row moves also touching the workbook's defined names. Removing a
 * formula only raises a flag, which saving acts on. Saving serialises the three edited trees over
 * their package entries and then builds and writes the file, so entries that were not edited go
 * through as they were read.
 */
#include "platform/xlsx/workbook.h"

#include "common/number_text.h"
#include "platform/xlsx/package.h"
#include "platform/xlsx/references.h"
#include "platform/xlsx/styles.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <sstream>
#include <vector>

namespace xlsx {

namespace {

using detail::RowEdit;

// parse_declaration keeps the XML declaration so that it is written back. parse_ws_pcdata_single
// keeps text made only of white space when it is the sole child of its element; without it a
// string item such as <t> </t> would read as empty.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

// ---- Text -------------------------------------------------------------------------------

// The text with every character that XML 1.0 cannot hold removed (control characters other
// than tab, line feed and carriage return, U+FFFE, U+FFFF, lone surrogates) and every byte that
// is not part of a well-formed UTF-8 sequence dropped.
std::string xml_safe(std::string_view text)
{
    // A bad byte is skipped alone, so decoding resumes at the very next byte: in C3 41 the C3 is
    // dropped and the "A" survives. A well-formed character that XML forbids is skipped as a whole
    // instead.
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        std::size_t len = 0;
        char32_t cp = 0;
        if (b0 < 0x80) len = 1, cp = b0;
        else if ((b0 & 0xE0) == 0xC0) len = 2, cp = b0 & 0x1F;
        else if ((b0 & 0xF0) == 0xE0) len = 3, cp = b0 & 0x0F;
        else if ((b0 & 0xF8) == 0xF0) len = 4, cp = b0 & 0x07;
        // The length test comes before the continuation bytes are read, so a sequence cut off by
        // the end of the text is rejected without reading past it. A stray continuation byte
        // matches no lead pattern and leaves len at 0.
        bool valid = len > 0 && i + len <= text.size();
        for (std::size_t k = 1; valid && k < len; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) valid = false;
            else cp = (cp << 6) | (b & 0x3F);
        }
        if (valid) {
            // Overlong forms and values outside Unicode are not well-formed UTF-8.
            static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
            // Indexed by sequence length: C0 80 decodes to 0, which is below the 0x80 a two-byte
            // form must reach, so it is refused. Surrogates get through this test and are dropped
            // by the next one.
            valid = cp >= kMinimum[len] && cp <= 0x10FFFF;
        }
        if (!valid) {
            ++i;
            continue;
        }
        const bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                             (cp >= 0xE000 && cp <= 0xFFFD) || cp >= 0x10000;
        if (allowed) out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

std::string_view trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    // Cannot be npos here, because the first search has already found a character that is not
    // white space.
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The format that shows a number typed as `text` the way it was typed: "2.50" -> "0.00",
// "18" -> "0"; a number written with an exponent is shown in the general format.
std::string format_of_typed_number(std::string_view text)
{
    const auto t = trim(text);
    if (t.find_first_of("eE") != std::string_view::npos) return "General";
    const auto dot = t.find('.');
    // For "2.50" the dot is at 1 and the size is 4, giving 4 - 1 - 1 = 2 decimals. A trailing dot,
    // as in "5.", gives 0 and so the format "0".
    const std::size_t decimals = dot == std::string_view::npos ? 0 : t.size() - dot - 1;
    if (decimals > 30) return "General";  // more than a spreadsheet shows
    return decimals == 0 ? "0" : "0." + std::string(decimals, '0');
}

// The shortest text that reads back as exactly this number.
std::string number_text(double value)
{
    // Negative zero compares equal to 0.0, so this assignment replaces it with positive zero and
    // leaves every other value alone.
    if (value == 0.0) value = 0.0;  // no "-0"
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Reads a number only if it fills the whole trimmed text: "12abc" and empty text give nothing. The
// result does not depend on the locale, which matters because the file format always uses a
// decimal point.
std::optional<double> read_number(std::string_view text)
{
    text = trim(text);
    // from_chars does not accept a leading plus sign, so it is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also understands "inf" and "nan"; the finiteness test keeps those from passing as
    // cell numbers.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The text of a rich or plain string item (<si> or <is>): its <t> elements, phonetic runs left out.
std::string string_item_text(pugi::xml_node item)
{
    // Plain items hold <t> directly, while rich items hold runs <r> that each wrap a <t>; the
    // pieces are joined in document order. Matching just these two names is what leaves the
    // phonetic runs out.
    std::string text;
    for (auto child : item.children()) {
        const std::string_view name = child.name();
        if (name == "t") text += child.text().get();
        else if (name == "r") text += child.child("t").text().get();
    }
    return text;
}

// ---- Package paths ---------------------------------------------------------------------

std::string folder_of(const std::string& part)
{
    // Keeps the trailing slash so that a relative target can simply be appended; a part at the
    // package root gives an empty folder.
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// The relationships of a part live in a _rels folder beside it: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels".
std::string rels_of(const std::string& part)
{
    const auto slash = part.rfind('/');
    const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
    return folder_of(part) + "_rels/" + name + ".rels";
}

// A relationship target resolved against the folder of its source part.
std::string resolve(const std::string& source_folder, const std::string& target)
{
    // A target with a leading slash counts from the package root, so the source folder is ignored.
    // From "xl/", the target "../docProps/app.xml" gives "docProps/app.xml" and "/xl/styles.xml"
    // gives "xl/styles.xml". The result has no leading slash, as needed to compare it with entry
    // names.
    std::string joined = !target.empty() && target.front() == '/' ? target.substr(1) : source_folder + target;
    std::vector<std::string> parts;
    std::stringstream in(joined);
    for (std::string piece; std::getline(in, piece, '/');) {
        if (piece.empty() || piece == ".") continue;
        if (piece == "..") {
            // A ".." with nothing left to climb out of is ignored, so a path cannot rise above the
            // package root.
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(piece);
    }
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

// Lengths as a spreadsheet counts them: UTF-16 units of well-formed UTF-8 (as xml_safe leaves it).
std::size_t utf16_length(std::string_view utf8)
{
    std::size_t units = 0;
    for (const char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        // Continuation bytes add nothing, so each character is counted once, at its lead byte.
        // Four-byte characters lie above U+FFFF and need a surrogate pair, hence 2.
        if ((b & 0xC0) != 0x80) units += (b & 0xF8) == 0xF0 ? 2 : 1;
    }
    return units;
}

// The longest start of the text, of whole characters, that holds at most `units` UTF-16 units.
std::string utf16_prefix(std::string_view utf8, std::size_t units)
{
    // Both the units and the byte offset advance by whole characters, so neither a UTF-8 sequence
    // nor a surrogate pair is split. With "a" followed by a four-byte character and a limit of 2,
    // the second would bring the total to 3, so only "a" is returned. The byte lengths rely on
    // well-formed input.
    std::size_t used = 0, i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const std::size_t bytes = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        const std::size_t need = bytes == 4 ? 2 : 1;
        if (used + need > units) break;
        used += need;
        i += bytes;
    }
    return std::string(utf8.substr(0, i));
}

std::string thousands(std::size_t n)
{
    std::string digits = std::to_string(n);
    // Works from the right so that the positions still to come do not shift: 1234567 gets a comma
    // at 4 and then at 1, giving "1,234,567". The index is signed so that it can fall to zero or
    // below and end the loop.
    for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(std::size_t(at), ",");
    return digits;
}

bool ends_with(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// ---- The workbook ----------------------------------------------------------------------

class WorkbookImpl;

// Holds no copy of the cells: each call finds its nodes again in the workbook's sheet_doc. Row and
// cell lookups depend on the references that normalise() fills in, so it must run before any edit
// or read.
class SheetImpl final : public Sheet {
public:
    explicit SheetImpl(WorkbookImpl& book) : book_(book) {}

    void set_text(std::string_view cell, std::string_view text) override;
    void set_auto(std::string_view cell, std::string_view text) override;
    void set_number(std::string_view cell, double value) override;
    void set_date(std::string_view cell, int year, int month, int day) override;
    void clear(std::string_view cell) override;
    CellValue value(std::string_view cell) const override;
    std::string number_format(std::string_view cell) const override;
    void delete_rows(int first_row, int count) override;
    void insert_rows(int before_row, int count) override;
    // Replaces the selection stored in the sheet's view; cell contents are not touched.
    void set_active_cell(std::string_view cell) override;
    void merge_cells(std::string_view range) override;
    std::vector<std::string> cut_cells() const override { return cut_; }

    // Numbers every row and cell and drops the row span hints, which edits would make stale.
    void normalise();
    // Writes the dimension from the cells the sheet holds and marks the sheet as the selected tab.
    void prepare_for_save();

private:
    pugi::xml_node worksheet() const;
    pugi::xml_node sheet_data() const;
    pugi::xml_node find_row(int row) const;
    pugi::xml_node find_cell(CellRef ref) const;
    // Returns the existing cell unchanged, or adds a row and cell at their sorted places. The
    // reference passed in must be a valid one.
    pugi::xml_node make_cell(CellRef ref);
    // Removes the cell's value, formula and type; keeps its reference and style.
    void empty_cell(pugi::xml_node c);
    int style_of(pugi::xml_node c) const;
    void set_style(pugi::xml_node c, int style);
    void write_number(pugi::xml_node c, double value);
    void move_rows(const RowEdit& edit);
    pugi::xml_node sheet_view(bool create);
    // Returns the worksheet's child `name`, creating it if needed in front of the first child
    // whose name is in `before`. That list has to name the elements that may follow `name` in the
    // file format, or a new child could land behind one of them.
    pugi::xml_node child_in_order(const char* name, std::initializer_list<const char*> before);

    WorkbookImpl& book_;
    // Names of the cells whose text set_text had to shorten, each listed once however often it is
    // cut.
    std::vector<std::string> cut_;
};

// Owns the package entries and the parsed trees. The sheet keeps a reference to this object, so
// the object must stay at its address; open() creates it on the heap and hands out only the
// pointer.
class WorkbookImpl final : public Workbook {
public:
    bool load(const std::string& path, std::string& reason);
    Sheet& first_sheet() override { return sheet_; }
    common::Outcome save_as(const std::string& path) override;

    pugi::xml_document sheet_doc;
    pugi::xml_document styles_doc;
    pugi::xml_document workbook_doc;
    // Built from styles_doc and declared after it, so it is destroyed before the document.
    std::unique_ptr<detail::Styles> styles;
    // Cells refer to these by position, so the order and count must match the <si> items of the
    // shared string part. Edits never add to the list, since new text is stored inside the cell.
    std::vector<std::string> shared_strings;
    std::string sheet_name;
    // Set when a cell or row holding a formula is emptied or deleted; save_as then drops the
    // calculation chain and resets it.
    bool formulas_removed = false;

private:
    detail::PackageEntry* entry(const std::string& name);
    bool parse_part(const std::string& name, pugi::xml_document& doc, std::string& reason);
    void drop_calculation_chain();

    // The package as read, kept for the life of the workbook so that it can be saved more than
    // once. Edited parts are overwritten here only while saving.
    std::vector<detail::PackageEntry> entries_;
    std::string workbook_part_;
    std::string sheet_part_;
    std::string styles_part_;
    SheetImpl sheet_{*this};
};

// ---- Loading ---------------------------------------------------------------------------

detail::PackageEntry* WorkbookImpl::entry(const std::string& name)
{
    // The pointer goes into the vector and is no longer valid once entries are erased, so callers
    // look the entry up again rather than keep it.
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// Fills `doc` from the named entry and writes `reason` only on failure. Success also proves that
// the entry exists, which is why callers may then use entry(name) without a null test.
bool WorkbookImpl::parse_part(const std::string& name, pugi::xml_document& doc, std::string& reason)
{
    const auto* e = entry(name);
    if (e == nullptr) {
        reason = "its part " + name + " is missing";
        return false;
    }
    const auto result = doc.load_buffer(e->data.data(), e->data.size(), kParseFlags, pugi::encoding_utf8);
    if (!result) {
        reason = "its part " + name + " is not well-formed XML (" + result.description() + ")";
        return false;
    }
    return true;
}

// Returns false with the reason at the first step that fails, leaving the object partly filled, so
// a workbook that failed to load must be discarded. Shared strings are optional; the workbook, its
// relationships, a first sheet and a style part are required.
bool WorkbookImpl::load(const std::string& path, std::string& reason)
{
    if (!detail::read_package(path, entries_, reason)) return false;

    pugi::xml_document root_rels;
    if (!parse_part("_rels/.rels", root_rels, reason)) return false;
    // Relationship types are matched by their ending because the transitional and strict forms of
    // the format use different namespace prefixes.
    for (auto r : root_rels.child("Relationships").children("Relationship"))
        if (ends_with(r.attribute("Type").value(), "/officeDocument"))
            workbook_part_ = resolve("", r.attribute("Target").value());
    if (workbook_part_.empty()) {
        reason = "it names no workbook part";
        return false;
    }
    if (!parse_part(workbook_part_, workbook_doc, reason)) return false;

    pugi::xml_document rels;
    if (!parse_part(rels_of(workbook_part_), rels, reason)) return false;

    // First means first in the workbook's list of sheets, whichever tab was active when the file
    // was last saved.
    const auto first = workbook_doc.child("workbook").child("sheets").child("sheet");
    if (!first) {
        reason = "it holds no sheet";
        return false;
    }
    sheet_name = first.attribute("name").value();
    std::string sheet_rel;
    // The sheet's relationship id is namespaced, and a file may bind a prefix other than "r", so
    // any attribute ending in ":id" is accepted. The plain sheetId is a different number and must
    // not be taken for it.
    for (auto a : first.attributes()) {
        const std::string_view n = a.name();
        if (n == "r:id" || (n != "sheetId" && ends_with(n, ":id"))) sheet_rel = a.value();
    }

    std::string shared_part;
    const std::string base = folder_of(workbook_part_);
    for (auto r : rels.child("Relationships").children("Relationship")) {
        const std::string_view type = r.attribute("Type").value();
        const std::string target = resolve(base, r.attribute("Target").value());
        if (sheet_rel == r.attribute("Id").value()) sheet_part_ = target;
        else if (ends_with(type, "/styles")) styles_part_ = target;
        else if (ends_with(type, "/sharedStrings")) shared_part = target;
    }
    if (sheet_part_.empty()) {
        reason = "its first sheet has no part";
        return false;
    }
    if (!parse_part(sheet_part_, sheet_doc, reason)) return false;
    if (!sheet_doc.child("worksheet").child("sheetData")) {
        reason = "its first sheet is not a worksheet";
        return false;
    }
    if (styles_part_.empty()) {
        reason = "it has no style part";
        return false;
    }
    if (!parse_part(styles_part_, styles_doc, reason)) return false;
    if (!styles_doc.child("styleSheet")) {
        reason = "its style part holds no styles";
        return false;
    }
    styles = std::make_unique<detail::Styles>(styles_doc);

    if (!shared_part.empty()) {
        pugi::xml_document strings;
        if (!parse_part(shared_part, strings, reason)) return false;
        // Empty items are pushed too; skipping one would shift the index of each string after it.
        for (auto si : strings.child("sst").children("si")) shared_strings.push_back(string_item_text(si));
    }
    // Comes last because it needs the parsed sheet, and before the workbook is handed out because
    // find_row and find_cell compare the references it writes.
    sheet_.normalise();
    return true;
}

// ---- Saving ----------------------------------------------------------------------------

std::string xml_text(const pugi::xml_document& doc)
{
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, so no white space is introduced between
    // elements or inside text.
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

// Removes the children `name` of `parent` for which `drop` holds.
template <class Drop>
void remove_children(pugi::xml_node parent, const char* name, Drop drop)
{
    for (auto child = parent.child(name); child;) {
        // The next sibling is fetched before the removal, since a removed node can no longer be
        // walked from.
        const auto next = child.next_sibling(name);
        if (drop(child)) parent.remove_child(child);
        child = next;
    }
}

// The chain is known in three places, and all of them must go together: its relationship, its
// package entry and its content type override. The relationship is handled first because it gives
// the path used to find the other two.
void WorkbookImpl::drop_calculation_chain()
{
    // The chain lists formula cells; a chain naming cells that no longer hold formulas makes
    // spreadsheet programs repair the file, and without one they rebuild it themselves.
    // A part that is missing or does not parse is left as it is.
    std::string chain, ignored;
    const std::string rels_name = rels_of(workbook_part_);
    if (pugi::xml_document rels; parse_part(rels_name, rels, ignored)) {
        remove_children(rels.child("Relationships"), "Relationship", [&](pugi::xml_node r) {
            if (!ends_with(r.attribute("Type").value(), "/calcChain")) return false;
            chain = resolve(folder_of(workbook_part_), r.attribute("Target").value());
            return true;
        });
        // Written back even when no chain was found, in which case the relationships are the same
        // ones in serialised form.
        entry(rels_name)->data = xml_text(rels);
    }
    if (chain.empty()) return;
    std::erase_if(entries_, [&](const detail::PackageEntry& p) { return p.name == chain; });
    if (pugi::xml_document types; parse_part("[Content_Types].xml", types, ignored)) {
        // Part names in the content types start with a slash while entry names do not, so
        // "xl/calcChain.xml" is compared as "/xl/calcChain.xml".
        remove_children(types.child("Types"), "Override", [&](pugi::xml_node o) {
            return std::string_view(o.attribute("PartName").value()) == "/" + chain;
        });
        entry("[Content_Types].xml")->data = xml_text(types);
    }
}

// The sheet is completed first and the trees are serialised after it, because prepare_for_save and
// the workbook view changes alter those trees. A failure to build or write is reported in the
// outcome, and the edits stay in memory.
common::Outcome WorkbookImpl::save_as(const std::string& path)
{
    sheet_.prepare_for_save();
    // The first sheet is the one shown when the workbook opens.
    if (auto view = workbook_doc.child("workbook").child("bookViews").child("workbookView")) {
        view.remove_attribute("activeTab");
        view.remove_attribute("firstSheet");
    }
    if (formulas_removed) {
        drop_calculation_chain();
        formulas_removed = false;
    }
    // These lookups rely on load() having parsed all three parts, so their entries exist.
    entry(sheet_part_)->data = xml_text(sheet_doc);
    entry(styles_part_)->data = xml_text(styles_doc);
    entry(workbook_part_)->data = xml_text(workbook_doc);

    std::string bytes;
    std::string reason;
    if (!detail::build_package(entries_, bytes, reason) || !detail::write_file_atomically(path, bytes, reason))
        return common::Outcome::failure("The report could not be saved as " + path + ": " + reason + ".");
    return common::Outcome::success();
}

// ---- The sheet -------------------------------------------------------------------------

pugi::xml_node SheetImpl::worksheet() const { return book_.sheet_doc.child("worksheet"); }
pugi::xml_node SheetImpl::sheet_data() const { return worksheet().child("sheetData"); }

void SheetImpl::normalise()
{
    // A row without a number follows the one before it: after row 3 comes 4, and a first row
    // without one is 1. Cells work alike, so a cell with no reference after B3 becomes C3. The row
    // part of a cell's reference is always rewritten from its row.
    int row_number = 0;
    for (auto row : sheet_data().children("row")) {
        row_number = row.attribute("r") ? row.attribute("r").as_int() : row_number + 1;
        if (!row.attribute("r")) row.append_attribute("r") = row_number;
        row.remove_attribute("spans");
        int column = 0;
        for (auto c : row.children("c")) {
            const auto ref = parse_cell(c.attribute("r").value());
            column = ref ? ref->column : column + 1;
            const std::string name = cell_name({row_number, column});
            if (!c.attribute("r")) c.append_attribute("r");
            c.attribute("r").set_value(name.c_str());
        }
    }
}

pugi::xml_node SheetImpl::find_row(int row) const
{
    for (auto r : sheet_data().children("row")) {
        const int n = r.attribute("r").as_int();
        if (n == row) return r;
        // Rows are expected in ascending order, so the first larger number shows that the row is
        // absent.
        if (n > row) break;
    }
    return {};
}

pugi::xml_node SheetImpl::find_cell(CellRef ref) const
{
    // A missing row gives a null node, whose children are an empty range, so the search then
    // simply finds nothing.
    for (auto c : find_row(ref.row).children("c"))
        if (const auto r = parse_cell(c.attribute("r").value()); r && r->column == ref.column) return c;
    return {};
}

pugi::xml_node SheetImpl::make_cell(CellRef ref)
{
    auto data = sheet_data();
    pugi::xml_node row;
    for (auto r : data.children("row")) {
        const int n = r.attribute("r").as_int();
        if (n == ref.row) {
            row = r;
            break;
        }
        if (n > ref.row) {
            // Inserting before the first larger row keeps the ascending order that find_row
            // depends on.
            row = data.insert_child_before("row", r);
            break;
        }
    }
    if (!row) row = data.append_child("row");
    // Only a row just created here lacks the number, since normalise() has numbered the loaded
    // ones.
    if (!row.attribute("r")) row.append_attribute("r") = ref.row;

    pugi::xml_node cell;
    for (auto c : row.children("c")) {
        const auto r = parse_cell(c.attribute("r").value());
        if (r && r->column == ref.column) return c;
        if (r && r->column > ref.column) {
            // Cells stay sorted by column as well: a new C5 goes in front of an existing D5, and
            // at the end of the row if nothing lies to its right.
            cell = row.insert_child_before("c", c);
            break;
        }
    }
    if (!cell) cell = row.append_child("c");
    cell.append_attribute("r") = cell_name(ref).c_str();
    // A new cell takes the row's own style, as a spreadsheet program gives it.
    if (row.attribute("customFormat").as_bool() && row.attribute("s")) set_style(cell, row.attribute("s").as_int());
    return cell;
}

void SheetImpl::empty_cell(pugi::xml_node c)
{
    // Must be checked before the children are removed, because afterwards nothing shows that the
    // cell held a formula.
    if (c.child("f")) book_.formulas_removed = true;
    while (c.first_child()) c.remove_child(c.first_child());
    c.remove_attribute("t");
}

// A missing attribute, or a null cell, reads as style 0, the default.
int SheetImpl::style_of(pugi::xml_node c) const { return c.attribute("s").as_int(0); }

void SheetImpl::set_style(pugi::xml_node c, int style)
{
    // Style 0 is what a cell without the attribute has, so the attribute is removed rather than
    // written as 0.
    if (style == 0) {
        c.remove_attribute("s");
        return;
    }
    auto s = c.attribute("s");
    if (!s) s = c.append_attribute("s");
    s.set_value(style);
}

void SheetImpl::write_number(pugi::xml_node c, double value)
{
    // Emptying also removes the type attribute; left in place, a former text type would make the
    // number be read as a string or as an index into the shared strings.
    empty_cell(c);
    c.append_child("v").text().set(number_text(value).c_str());
}

// Stores text as an inline string, which leaves the shared string part untouched. An invalid cell
// name is ignored, and text with nothing left after cleaning clears the cell without creating one.
void SheetImpl::set_text(std::string_view cell, std::string_view text)
{
    const auto ref = parse_cell(cell);
    if (!ref) return;
    std::string safe = xml_safe(text);
    if (const std::size_t units = utf16_length(safe); units > kMaxCellText) {
        const std::string mark = " [cut: " + thousands(units) + " characters, more than the " +
                                 thousands(kMaxCellText) + " a spreadsheet cell holds]";
        // The mark's own length is taken off the limit first, so the kept start plus the mark
        // never exceeds kMaxCellText. The mark reports the length before cutting.
        safe = utf16_prefix(safe, kMaxCellText - utf16_length(mark)) + mark;
        const std::string name = cell_name(*ref);
        if (std::find(cut_.begin(), cut_.end(), name) == cut_.end()) cut_.push_back(name);
    }
    if (safe.empty()) {
        clear(cell);
        return;
    }
    auto c = make_cell(*ref);
    empty_cell(c);
    c.append_attribute("t") = "inlineStr";
    auto t = c.append_child("is").append_child("t");
    // Without this attribute spreadsheet programs may drop leading and trailing spaces.
    t.append_attribute("xml:space") = "preserve";
    t.text().set(safe.c_str());
}

// Text that parses as a number is stored as one, with a format that keeps its typed look: "2.50"
// is stored as 2.5 and shown through "0.00". Everything else goes to set_text.
void SheetImpl::set_auto(std::string_view cell, std::string_view text)
{
    const auto ref = parse_cell(cell);
    if (!ref) return;
    const auto number = common::parse_number(text);
    if (!number) {
        set_text(cell, text);
        return;
    }
    auto c = make_cell(*ref);
    write_number(c, *number);
    // The style is read after make_cell, so a new cell starts from the style it inherited from its
    // row.
    set_style(c, book_.styles->with_format(style_of(c), format_of_typed_number(text)));
}

void SheetImpl::set_number(std::string_view cell, double value)
{
    const auto ref = parse_cell(cell);
    // NaN and infinity have no form in a numeric cell, so the call returns and the earlier content
    // stays. The cell's style, and with it its number format, is left as it is.
    if (!ref || !std::isfinite(value)) return;
    write_number(make_cell(*ref), value);
}

void SheetImpl::set_date(std::string_view cell, int year, int month, int day)
{
    const auto ref = parse_cell(cell);
    const auto serial = date_serial(year, month, day);
    // An invalid date leaves the cell as it was, since this test comes before anything is created
    // or emptied.
    if (!ref || !serial) return;
    auto c = make_cell(*ref);
    write_number(c, *serial);
    // The value is only a day serial, so it needs a date format to appear as a date. A date format
    // already on the cell is kept.
    if (!detail::is_date_format(book_.styles->format_code(style_of(c))))
        set_style(c, book_.styles->with_format(style_of(c), "mm/dd/yyyy"));
}

void SheetImpl::clear(std::string_view cell)
{
    const auto ref = parse_cell(cell);
    if (!ref) return;
    // Uses find_cell rather than make_cell, so clearing a cell that does not exist adds nothing to
    // the sheet.
    if (auto c = find_cell(*ref)) empty_cell(c);
}

// The type attribute decides how <v> is read. Formula strings, errors and ISO dates come back as
// text; the remaining types, booleans included, are read as numbers. An absent cell or unreadable
// content gives an empty value.
CellValue SheetImpl::value(std::string_view cell) const
{
    const auto ref = parse_cell(cell);
    if (!ref) return {};
    const auto c = find_cell(*ref);
    if (!c) return {};
    const std::string_view type = c.attribute("t").value();
    if (type == "inlineStr") return string_item_text(c.child("is"));
    const auto v = c.child("v");
    if (!v) return {};
    const std::string_view text = v.text().get();
    if (type == "s") {
        const auto index = read_number(text);
        // The range is tested while the index is still a double, because converting a negative or
        // oversized double to an integer is undefined.
        if (!index || *index < 0 || *index >= static_cast<double>(book_.shared_strings.size())) return {};
        return book_.shared_strings[static_cast<std::size_t>(*index)];
    }
    if (type == "str" || type == "e" || type == "d") return std::string(text);
    if (const auto n = read_number(text)) return *n;
    return {};
}

std::string SheetImpl::number_format(std::string_view cell) const
{
    const auto ref = parse_cell(cell);
    if (!ref) return "General";
    return book_.styles->format_code(style_of(find_cell(*ref)));
}

// Applies one row edit wherever the sheet's XML or the workbook's names hold a row number: cells,
// merged ranges, page breaks and defined names. They must change together, or a merge or print
// area would point at rows that have moved away.
void SheetImpl::move_rows(const RowEdit& edit)
{
    // Cells and rows.
    auto data = sheet_data();
    for (auto row = data.child("row"); row;) {
        auto next = row.next_sibling("row");
        const auto moved = detail::moved_row(row.attribute("r").as_int(), edit);
        if (!moved) {
            for (auto c : row.children("c"))
                if (c.child("f")) book_.formulas_removed = true;
            data.remove_child(row);
        } else {
            // The row's number and the references of its cells are changed as one: if row 8
            // becomes 5, C8 becomes C5. Nodes keep their place in the tree, which stays sorted as
            // long as the edit preserves row order.
            row.attribute("r").set_value(*moved);
            for (auto c : row.children("c")) {
                auto ref = parse_cell(c.attribute("r").value());
                if (!ref) continue;
                ref->row = *moved;
                c.attribute("r").set_value(cell_name(*ref).c_str());
            }
        }
        row = next;
    }

    // Merged ranges: cut or widened with the band; one that shrinks to a single cell is gone.
    if (auto merges = worksheet().child("mergeCells")) {
        for (auto m = merges.child("mergeCell"); m;) {
            auto next = m.next_sibling("mergeCell");
            auto range = detail::parse_range(m.attribute("ref").value());
            std::optional<detail::RowBand> band;
            if (range) band = detail::moved_band({range->first.row, range->last.row}, edit);
            if (range && band) {
                range->first.row = band->top;
                range->last.row = band->bottom;
            }
            // A range that cannot be parsed is removed as well. With A1:A2, losing row 2 leaves
            // just A1, which is no longer a merge.
            if (!range || !band || range->first == range->last) merges.remove_child(m);
            else m.attribute("ref").set_value(detail::range_name(*range).c_str());
            m = next;
        }
        int n = 0;
        for (auto m : merges.children("mergeCell")) (void)m, ++n;
        // The format requires at least one entry in mergeCells, so an emptied container is removed
        // instead of being written with a count of 0.
        if (n == 0) worksheet().remove_child(merges);
        else merges.attribute("count").set_value(n);
    }

    // Manual page breaks: a break belongs to the row above it.
    if (auto breaks = worksheet().child("rowBreaks")) {
        for (auto b = breaks.child("brk"); b;) {
            auto next = b.next_sibling("brk");
            const auto moved = detail::moved_row(b.attribute("id").as_int(), edit);
            if (moved) b.attribute("id").set_value(*moved);
            else breaks.remove_child(b);
            b = next;
        }
        int n = 0;
        int manual = 0;
        for (auto b : breaks.children("brk")) ++n, manual += b.attribute("man").as_bool() ? 1 : 0;
        if (n == 0) {
            worksheet().remove_child(breaks);
        } else {
            // The two counts are updated only where the file already had them.
            if (breaks.attribute("count")) breaks.attribute("count").set_value(n);
            if (breaks.attribute("manualBreakCount")) breaks.attribute("manualBreakCount").set_value(manual);
        }
    }

    // The print area and the other names that point into this sheet.
    if (auto names = book_.workbook_doc.child("workbook").child("definedNames")) {
        for (auto d = names.child("definedName"); d;) {
            auto next = d.next_sibling("definedName");
            // The sheet name tells the helper which references concern this sheet. An empty result
            // means that nothing is left to refer to, so the name itself is removed.
            const std::string moved = detail::moved_reference_list(d.text().get(), book_.sheet_name, edit);
            if (moved.empty()) names.remove_child(d);
            else d.text().set(moved.c_str());
            d = next;
        }
        if (!names.child("definedName")) book_.workbook_doc.child("workbook").remove_child(names);
    }
}

void SheetImpl::delete_rows(int first_row, int count)
{
    if (first_row < 1 || count < 1 || first_row > kMaxRow) return;
    // Clamps the band to the sheet: starting at kMaxRow - 1 with a count of 10 deletes 2 rows.
    // Subtracting from kMaxRow also avoids overflowing first_row + count.
    count = std::min(count, kMaxRow - first_row + 1);
    move_rows({RowEdit::Kind::Delete, first_row, count});
}

void SheetImpl::insert_rows(int before_row, int count)
{
    if (before_row < 1 || count < 1 || before_row > kMaxRow) return;
    // Rows pushed past the sheet's last row are lost, as in any spreadsheet program.
    count = std::min(count, kMaxRow - before_row + 1);
    // The shift comes first, so the numbers before_row to before_row + count - 1 are free when the
    // copies are inserted below.
    move_rows({RowEdit::Kind::Insert, before_row, count});
    for (auto row = sheet_data().child("row"); row;) {
        auto next = row.next_sibling("row");
        if (row.attribute("r").as_int() > kMaxRow) sheet_data().remove_child(row);
        row = next;
    }

    // The new rows look like the row above them: its height and cell styles, no values.
    const auto above = before_row > 1 ? find_row(before_row - 1) : pugi::xml_node();
    // With no row element above, there is no height or style to copy, and the new rows need no
    // elements of their own.
    if (!above) return;
    auto insert_after = above;
    for (int k = 0; k < count; ++k) {
        // Each copy is made from the row above but placed after the previous copy, which keeps the
        // order ascending: insert_rows(5, 2) copies row 4 into row 5 and then row 6.
        auto row = sheet_data().insert_copy_after(above, insert_after);
        insert_after = row;
        row.attribute("r").set_value(before_row + k);
        for (auto c = row.child("c"); c;) {
            auto next = c.next_sibling("c");
            auto ref = parse_cell(c.attribute("r").value());
            // A cell without a style of its own would be empty and plain in the new row, so it is
            // left out.
            if (!ref || !c.attribute("s")) {
                row.remove_child(c);
            } else {
                ref->row = before_row + k;
                c.attribute("r").set_value(cell_name(*ref).c_str());
                while (c.first_child()) c.remove_child(c.first_child());
                // Formulas dropped from the copies do not set formulas_removed, because the row
                // they were copied from still has them.
                c.remove_attribute("t");
            }
            c = next;
        }
    }
}

// Adds the range unless it is invalid, a single cell, or overlaps an existing merge; in those
// cases the sheet stays as it was. Values in the covered cells are not touched.
void SheetImpl::merge_cells(std::string_view range)
{
    const auto wanted = detail::parse_range(range);
    if (!wanted || wanted->first == wanted->last) return;
    const auto overlaps = [&](const detail::CellRange& r) {
        // Two ranges overlap when both their row spans and their column spans meet. A1:B2 and
        // B2:C3 share B2 and count as overlapping; A1:B2 and C1:D2 do not, since column 3 lies
        // beyond column 2.
        return r.first.row <= wanted->last.row && wanted->first.row <= r.last.row &&
               r.first.column <= wanted->last.column && wanted->first.column <= r.last.column;
    };
    if (auto merges = worksheet().child("mergeCells"))
        for (auto m : merges.children("mergeCell"))
            if (const auto r = detail::parse_range(m.attribute("ref").value()); r && overlaps(*r)) return;
    // The worksheet's children keep the order of the file format: mergeCells follows sheetData.
    auto merges = child_in_order("mergeCells", {"phoneticPr", "conditionalFormatting", "dataValidations", "hyperlinks",
                                                "printOptions", "pageMargins", "pageSetup", "headerFooter",
                                                "rowBreaks", "colBreaks", "customProperties", "cellWatches",
                                                "ignoredErrors", "smartTags", "drawing", "legacyDrawing",
                                                "legacyDrawingHF", "picture", "oleObjects", "controls",
                                                "webPublishItems", "tableParts", "extLst"});
    merges.append_child("mergeCell").append_attribute("ref").set_value(detail::range_name(*wanted).c_str());
    int n = 0;
    for (auto m : merges.children("mergeCell")) (void)m, ++n;
    if (auto count = merges.attribute("count")) count.set_value(n);
    else merges.append_attribute("count").set_value(n);
}

pugi::xml_node SheetImpl::child_in_order(const char* name, std::initializer_list<const char*> before)
{
    auto ws = worksheet();
    if (auto existing = ws.child(name)) return existing;
    for (auto child : ws.children()) {
        const std::string_view n = child.name();
        for (const char* b : before)
            if (n == b) return ws.insert_child_before(name, child);
    }
    return ws.append_child(name);
}

pugi::xml_node SheetImpl::sheet_view(bool create)
{
    auto view = worksheet().child("sheetViews").child("sheetView");
    if (view || !create) return view;
    // sheetData is in the list and load() requires it, so a new sheetViews always lands in front
    // of it.
    auto views = child_in_order("sheetViews", {"sheetFormatPr", "cols", "sheetData"});
    view = views.append_child("sheetView");
    view.append_attribute("workbookViewId") = 0;
    return view;
}

void SheetImpl::set_active_cell(std::string_view cell)
{
    const auto ref = parse_cell(cell);
    if (!ref) return;
    auto view = sheet_view(true);
    while (auto s = view.child("selection")) view.remove_child(s);
    // Inside a sheet view the selection has to come after the pane, if there is one. Old
    // selections are removed first so that only this one remains.
    auto selection = view.child("pane") ? view.insert_child_after("selection", view.child("pane"))
                                        : view.prepend_child("selection");
    const std::string name = cell_name(*ref);
    selection.append_attribute("activeCell") = name.c_str();
    selection.append_attribute("sqref") = name.c_str();
}

// Runs at save time because edits and row moves can change the extent of the sheet. Cells that are
// empty but still present, such as styled ones, count towards it.
void SheetImpl::prepare_for_save()
{
    // The bounds start inverted so that the first cell sets all four. Cells B2 and D7 give top 2,
    // left 2, bottom 7 and right 4; a bottom still at 0 means there were no cells, and A1 is
    // written.
    int top = INT_MAX, bottom = 0, left = INT_MAX, right = 0;
    for (auto row : sheet_data().children("row")) {
        for (auto c : row.children("c")) {
            const auto ref = parse_cell(c.attribute("r").value());
            if (!ref) continue;
            top = std::min(top, ref->row);
            bottom = std::max(bottom, ref->row);
            left = std::min(left, ref->column);
            right = std::max(right, ref->column);
        }
    }
    const std::string dimension =
        bottom == 0 ? "A1" : detail::range_name({{top, left}, {bottom, right}});
    auto dim = child_in_order("dimension", {"sheetViews", "sheetFormatPr", "cols", "sheetData"});
    if (!dim.attribute("ref")) dim.append_attribute("ref");
    dim.attribute("ref").set_value(dimension.c_str());

    auto view = sheet_view(true);
    if (!view.attribute("tabSelected")) view.append_attribute("tabSelected");
    view.attribute("tabSelected").set_value(1);
}

}  // namespace

// Returns null on failure, with the reason in `outcome`, and discards the partly loaded workbook.
// On success the caller owns the workbook, and the sheet obtained from it lives only as long as it
// does.
std::unique_ptr<Workbook> Workbook::open(const std::string& path, common::Outcome& outcome)
{
    auto book = std::make_unique<WorkbookImpl>();
    std::string reason;
    if (!book->load(path, reason)) {
        outcome = common::Outcome::failure("The workbook " + path + " cannot be read: " + reason + ".");
        return nullptr;
    }
    outcome = common::Outcome::success();
    return book;
}

}  // namespace xlsx
