#pragma once

// The number formats of a workbook's style part: which format a cell style shows, and a cell
// style like another one but with a different number format. Internal to the workbook layer.

#include <map>
#include <string>
#include <utility>

#include <pugixml.hpp>

namespace xlsx::detail {

class Styles {
public:
    // Works on the parsed style part (kept by the workbook), which has a styleSheet element.
    explicit Styles(pugi::xml_document& doc);

    // The format code that cell style `style` shows ("General" for style 0 or an unknown one).
    std::string format_code(int style) const;

    // A cell style equal to `style` but for its number format `code`; `style` itself when it
    // already shows that format.
    int with_format(int style, const std::string& code);

private:
    pugi::xml_node xf(int style) const;
    int format_id(const std::string& code);

    pugi::xml_document& doc_;
    pugi::xml_node cell_xfs_;
    std::map<std::pair<int, std::string>, int> made_;
};

// True for a format code that shows a date (days, months with years, or years).
bool is_date_format(const std::string& code);

}  // namespace xlsx::detail
