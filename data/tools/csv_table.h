#pragma once

#include <optional>
#include <string>
#include <vector>

// A CSV file of reference data: comment lines beginning with "#" at the top
// (they name the source of the values), a header line of column names, then one
// line per row. Fields may be quoted ("..." with "" for a quote); blanks inside
// quotes are kept. An empty field is a value not known yet.
struct CsvTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::optional<std::string>>> rows;
};

// Reads the file; on failure returns no table and puts the reason in `error`.
std::optional<CsvTable> read_csv_table(const std::string& path, std::string& error);
