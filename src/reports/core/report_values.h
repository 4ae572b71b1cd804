#pragma once

// Plain values the report writers take: the project's header values, today's date, and the
// texts of a window's boxes by control name.

#include <map>
#include <string>
#include <string_view>

namespace reports {

struct CalendarDate {
    int year = 1900;
    int month = 1;
    int day = 1;
};

// The project values of the session, as text.
struct ProjectValues {
    std::string ProjectName;
    std::string ProjectState;
    std::string ProjectCounty;
    std::string ProjectLocation;
    std::string ProjectDesigner;
    std::string ProjectNoaaStation;
    std::string DbMajorRelease;  // "2.1": a project of the NOAA-station era
    std::string UnitSystem;      // "ENGLISH" or "METRIC"
};

inline bool is_noaa_era(const ProjectValues& p) { return p.DbMajorRelease == "2.1"; }

// The texts of a window's boxes by control name; an element of a control array is "box[i]".
// A box that is not listed reads as empty, as an empty box does.
class BoxTexts {
public:
    BoxTexts() = default;
    BoxTexts(std::initializer_list<std::pair<const std::string, std::string>> texts) : texts_(texts) {}

    void set(std::string_view box, std::string text) { texts_[std::string(box)] = std::move(text); }
    const std::string& text(std::string_view box) const
    {
        static const std::string empty;
        const auto it = texts_.find(std::string(box));
        return it == texts_.end() ? empty : it->second;
    }

private:
    std::map<std::string, std::string> texts_;
};

}  // namespace reports
