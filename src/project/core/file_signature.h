#pragma once

#include <string_view>

namespace project {

enum class FileSignature {
    Sqlite,     // "SQLite format 3\0": a database this program can open
    Jet,        // an Access (Jet or ACE) database, the older project format
    Empty,      // a file of no bytes
    Other,      // anything else
};

// Tells the kind of a file from its first bytes (at least the first 20 if the
// file has them).
FileSignature classify_file_start(std::string_view first_bytes);

}  // namespace project
