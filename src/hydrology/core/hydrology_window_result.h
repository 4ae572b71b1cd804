#pragma once

// What a hydrology window opened from the flow-data tab hands back to the
// culvert input window: the texts it wrote, by column name, and whether the
// user saved it (a window closed otherwise may still have written some).

#include <map>
#include <string>

namespace hydrology {

struct HydrologyWindowResult {
    std::map<std::string, std::string> texts;
    bool saved = false;
};

}  // namespace hydrology
