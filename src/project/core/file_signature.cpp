#include "project/core/file_signature.h"

namespace project {

FileSignature classify_file_start(std::string_view b)
{
    using namespace std::string_view_literals;
    if (b.empty()) return FileSignature::Empty;
    if (b.substr(0, 16) == "SQLite format 3\0"sv) return FileSignature::Sqlite;
    // Access files: 00 01 00 00, then "Standard Jet DB" or "Standard ACE DB".
    if (b.size() >= 19 && b.substr(0, 4) == "\0\1\0\0"sv &&
        (b.substr(4, 15) == "Standard Jet DB"sv || b.substr(4, 15) == "Standard ACE DB"sv))
        return FileSignature::Jet;
    return FileSignature::Other;
}

}  // namespace project
