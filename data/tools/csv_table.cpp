/*
 * Turns a CSV file into a list of column names and rows of optional strings. read_csv_table takes
 * one line at a time, passes it through split_line, keeps the first line split as the header and
 * holds each later one to the header's field count. The first bad line ends the read with no table
 * and a message naming path and line number. A quoted field cannot run over a line end, since each
 * line is split on its own.
 */
#include "csv_table.h"

#include <fstream>
#include <sstream>

namespace {

// Splits one line into fields; a quoted field may hold commas and doubled quotes.
bool split_line(const std::string& line, std::vector<std::optional<std::string>>& fields, std::string& error)
{
    fields.clear();
    std::size_t i = 0;
    for (;;) {
        std::string value;
        bool quoted = false;
        if (i < line.size() && line[i] == '"') {
            quoted = true;
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    error = "unterminated quote";
                    return false;
                }
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        value += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += line[i++];
            }
            if (i < line.size() && line[i] != ',') {
                error = "text after a closing quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ',') value += line[i++];
        }
        // Quotes tell an empty text from an unknown value: a,,"" gives a, no value, and an empty
        // string.
        if (quoted || !value.empty())
            fields.emplace_back(value);
        else
            fields.emplace_back(std::nullopt);
        // After a trailing comma the loop runs once more at the line's end, so "a," gives two
        // fields, the second without a value.
        if (i >= line.size()) return true;
        ++i;  // the comma
    }
}

}  // namespace

std::optional<CsvTable> read_csv_table(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    CsvTable table;
    std::string line;
    int line_number = 0;
    bool header_read = false;
    std::vector<std::optional<std::string>> fields;
    while (std::getline(in, line)) {
        ++line_number;
        // Without this a CRLF file would leave the carriage return in the last field, or fail
        // after a closing quote.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only lines above the header can be comments; further down, a line starting with "#" is
        // data.
        if (!header_read && (line.empty() || line[0] == '#')) continue;
        if (line.empty()) continue;
        std::string why;
        if (!split_line(line, fields, why)) {
            error = path + ":" + std::to_string(line_number) + ": " + why;
            return std::nullopt;
        }
        if (!header_read) {
            for (const auto& f : fields) table.columns.push_back(f.value_or(""));
            header_read = true;
            continue;
        }
        if (fields.size() != table.columns.size()) {
            std::ostringstream msg;
            msg << path << ":" << line_number << ": " << fields.size() << " fields, the header has "
                << table.columns.size();
            error = msg.str();
            return std::nullopt;
        }
        table.rows.push_back(fields);
    }
    if (!header_read) {
        error = path + ": no header line";
        return std::nullopt;
    }
    return table;
}
