/*
 * Keeps cell values in a map keyed by cell name, so a test can run writer code against it and read
 * back what was stored. Setters store through put, which overwrites; text and number read through
 * value. Row insertion and deletion do nothing, so cells stay under the names they were written
 * to.
 */
#pragma once

// A sheet in memory for writer tests: each cell holds what the workbook layer
// would store (set_auto makes a number of a text that reads as one).

#include <cmath>
#include <map>
#include <string>

#include "common/number_text.h"
#include "platform/xlsx/workbook.h"

namespace reports::testing {

class FakeSheet : public xlsx::Sheet {
public:
    void set_text(std::string_view cell, std::string_view text) override { put(cell, std::string(text)); }
    void set_auto(std::string_view cell, std::string_view text) override
    {
        // Empty text removes the entry, so empty() turns true; set_text would store an empty
        // string and leave the cell present.
        if (text.empty())
            clear(cell);
        else if (const auto number = common::parse_number(text))
            put(cell, *number);
        else
            put(cell, std::string(text));
    }
    void set_number(std::string_view cell, double value) override
    {
        // NaN or infinity is dropped, and the cell keeps its earlier content.
        if (std::isfinite(value)) put(cell, value);
    }
    void set_date(std::string_view cell, int year, int month, int day) override
    {
        dates[std::string(cell)] = {year, month, day};
        // The cell itself gets a sortable number: 2024, 3, 5 becomes 20240305.
        put(cell, double(year * 10000 + month * 100 + day));
    }
    void clear(std::string_view cell) override { cells.erase(std::string(cell)); }
    xlsx::CellValue value(std::string_view cell) const override
    {
        const auto it = cells.find(std::string(cell));
        return it == cells.end() ? xlsx::CellValue{} : it->second;
    }
    std::string number_format(std::string_view) const override { return "General"; }
    void delete_rows(int, int) override {}
    void insert_rows(int, int) override {}
    void set_active_cell(std::string_view) override {}

    // Test helpers.
    bool empty(const std::string& cell) const { return !cells.count(cell); }
    std::string text(const std::string& cell) const
    {
        const auto v = value(cell);
        if (const auto* s = std::get_if<std::string>(&v)) return *s;
        return "<not text>";
    }
    double number(const std::string& cell) const
    {
        const auto v = value(cell);
        if (const auto* d = std::get_if<double>(&v)) return *d;
        // Returned for an absent or text cell, so a failed comparison shows it; is_number tells
        // the cases apart.
        return -999999;
    }
    bool is_number(const std::string& cell) const { return std::holds_alternative<double>(value(cell)); }

    // Names are matched exactly: "A1" and "a1" are separate entries.
    std::map<std::string, xlsx::CellValue> cells;
    struct Date {
        int year, month, day;
    };
    std::map<std::string, Date> dates;

private:
    void put(std::string_view cell, xlsx::CellValue v) { cells[std::string(cell)] = std::move(v); }
};

}  // namespace reports::testing
