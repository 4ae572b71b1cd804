#pragma once

#include <map>
#include <string>

namespace hydrology {

// What a TR-55 window leaves for the culvert input window: the texts it
// wrote, by CULVERT column, and whether its SAVE ran.
struct Tr55WindowResult {
    std::map<std::string, std::string> texts;
    bool saved = false;
};

}  // namespace hydrology
