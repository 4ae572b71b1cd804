/*
 * Looks up and adds number formats in the style part of a workbook, working directly on its XML
 * tree. A style number is the position of an xf element in cellXfs; the xf names a format number,
 * which stands for a built-in code or for a numFmt entry. with_format joins these steps: it
 * compares the present code, finds or adds the wanted one and appends a changed copy of the style.
 * Existing xf elements are not altered or moved, so style numbers already in use keep their
 * meaning.
 */
#include "platform/xlsx/styles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace xlsx::detail {

namespace {

// The number formats every spreadsheet program knows by number, without a numFmt entry.
struct BuiltIn {
    int id;
    std::string_view code;
};
constexpr std::array<BuiltIn, 28> kBuiltIn{{
    {0, "General"},  {1, "0"},           {2, "0.00"},         {3, "#,##0"},
    {4, "#,##0.00"}, {9, "0%"},          {10, "0.00%"},       {11, "0.00E+00"},
    {12, "# ?/?"},   {13, "# ?\?/??"},   {14, "mm-dd-yy"},    {15, "d-mmm-yy"},
    {16, "d-mmm"},   {17, "mmm-yy"},     {18, "h:mm AM/PM"},  {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},    {21, "h:mm:ss"},    {22, "m/d/yy h:mm"}, {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"}, {40, "#,##0.00;[Red](#,##0.00)"},
    {45, "mm:ss"},   {46, "[h]:mm:ss"},  {47, "mmss.0"},      {48, "##0.0E+0"}, {49, "@"},
}};

// Added formats are numbered from here up, clear of the table above, which ends at 49.
constexpr int kFirstCustomFormat = 164;


// Counts the elements afresh instead of adding one, so a count that was wrong in the file is put
// right as well.
void set_count(pugi::xml_node list, const char* child)
{
    int n = 0;
    for (auto c = list.child(child); c; c = c.next_sibling(child)) ++n;
    auto count = list.attribute("count");
    if (!count) count = list.append_attribute("count");
    count.set_value(n);
}

}  // namespace

// Works on the caller's document by reference, so that must outlive this object. A style part
// without cellXfs gets one plain xf, so that style 0 exists.
Styles::Styles(pugi::xml_document& doc) : doc_(doc)
{
    auto sheet = doc_.child("styleSheet");
    cell_xfs_ = sheet.child("cellXfs");
    if (!cell_xfs_) {
        cell_xfs_ = sheet.append_child("cellXfs");
        auto x = cell_xfs_.append_child("xf");
        x.append_attribute("numFmtId") = 0;
        set_count(cell_xfs_, "xf");
    }
}

pugi::xml_node Styles::xf(int style) const
{
    int i = 0;
    for (auto x = cell_xfs_.child("xf"); x; x = x.next_sibling("xf"), ++i)
        if (i == style) return x;
    // A style number out of range gives an empty node, which the callers test for.
    return {};
}

std::string Styles::format_code(int style) const
{
    const auto x = xf(style);
    const int id = x ? x.attribute("numFmtId").as_int(0) : 0;
    // Built-in numbers are looked up first, so a numFmt entry that reuses one of them has no
    // effect here.
    for (const auto& b : kBuiltIn)
        if (b.id == id) return std::string(b.code);
    for (auto f : doc_.child("styleSheet").child("numFmts").children("numFmt"))
        if (f.attribute("numFmtId").as_int(-1) == id) return f.attribute("formatCode").value();
    // A number that is neither built in nor listed is treated as the plain format.
    return "General";
}

int Styles::format_id(const std::string& code)
{
    for (const auto& b : kBuiltIn)
        if (b.code == code) return b.id;
    auto sheet = doc_.child("styleSheet");
    auto formats = sheet.child("numFmts");
    int next = kFirstCustomFormat;
    for (auto f : formats.children("numFmt")) {
        if (code == f.attribute("formatCode").value()) return f.attribute("numFmtId").as_int();
        // One past the highest number listed, not the first gap: with 164 and 170 present, a new
        // format gets 171.
        next = std::max(next, f.attribute("numFmtId").as_int() + 1);
    }
    if (!formats) formats = sheet.prepend_child("numFmts");  // the first child of the style part
    auto f = formats.append_child("numFmt");
    f.append_attribute("numFmtId") = next;
    f.append_attribute("formatCode") = code.c_str();
    set_count(formats, "numFmt");
    return next;
}

int Styles::with_format(int style, const std::string& code)
{
    if (format_code(style) == code) return style;
    const auto key = std::make_pair(style, code);
    // Remembers the copies made, so that many cells changed in the same way share one xf instead
    // of adding one each.
    if (const auto it = made_.find(key); it != made_.end()) return it->second;
    const int id = format_id(code);
    auto base = xf(style);
    // The base may be shared by other cells, so a copy is changed. It goes to the end: with 12 xf
    // elements, numbered 0 to 11, the copy becomes 12. Without a base a bare xf is made.
    auto copy = base ? cell_xfs_.append_copy(base) : cell_xfs_.append_child("xf");
    auto num = copy.attribute("numFmtId");
    if (!num) num = copy.append_attribute("numFmtId");
    num.set_value(id);
    auto apply = copy.attribute("applyNumberFormat");
    if (!apply) apply = copy.append_attribute("applyNumberFormat");
    // Marks the format number as one to be applied, whatever the base said.
    apply.set_value(1);
    set_count(cell_xfs_, "xf");
    int index = 0;
    for (auto x = cell_xfs_.child("xf"); x != copy; x = x.next_sibling("xf")) ++index;
    made_[key] = index;
    return index;
}

// Times alone are not dates here: "h:mm" and "[h]:mm:ss" give false, "m/d/yy h:mm" gives true.
bool is_date_format(const std::string& code)
{
    // Look at the format's letters outside quoted text, [colour] and [$-locale] parts and
    // escaped characters: a "d" or a "y" makes it a date.
    bool quoted = false;
    bool bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (quoted) {
            if (c == '"') quoted = false;
            continue;
        }
        // Skips the "d" of "[Red]0.00", which would otherwise make a number format a date.
        if (bracket) {
            if (c == ']') bracket = false;
            continue;
        }
        // A backslash, '_' or '*' takes the next character as a literal, a width or a fill, so
        // that one is skipped with it: "0_d" is no date.
        if (c == '"') quoted = true;
        else if (c == '[') bracket = true;
        else if (c == '\\' || c == '_' || c == '*') ++i;
        else if (c == ';') break;  // the first section decides
        else {
            const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (l == 'd' || l == 'y') return true;
        }
    }
    return false;
}

}  // namespace xlsx::detail
