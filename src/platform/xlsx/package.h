#pragma once

// The zip package of a workbook, read whole into memory and written back whole. Internal to the
// workbook layer.

#include <string>
#include <vector>

namespace xlsx::detail {

struct PackageEntry {
    std::string name;  // path inside the package, "xl/worksheets/sheet1.xml"
    std::string data;  // the part's bytes
};

// Reads every entry of the zip file, in the order the package lists them.
// False with a reason (no file name in it) when the file cannot be read as a zip package.
bool read_package(const std::string& path, std::vector<PackageEntry>& entries, std::string& reason);

// The bytes of a zip package holding the entries, compressed.
bool build_package(const std::vector<PackageEntry>& entries, std::string& bytes, std::string& reason);

// Writes the bytes to a temporary file in the folder of `path` and renames it over `path` once
// it is complete and flushed; on any failure the temporary file is removed and `path` is untouched.
bool write_file_atomically(const std::string& path, const std::string& bytes, std::string& reason);

}  // namespace xlsx::detail
