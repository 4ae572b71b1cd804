#pragma once

// The texts of a window's boxes by control name, as a report writer reads them; an element of a
// control array is "box[i]". A box that is not listed reads as empty, as an empty box does.

#include <map>
#include <string>
#include <string_view>

namespace reports {

class BoxTexts {
public:
    BoxTexts() = default;
    BoxTexts(std::initializer_list<std::pair<const std::string, std::string>> texts) : texts_(texts) {}
    explicit BoxTexts(std::map<std::string, std::string> texts) : texts_(std::move(texts)) {}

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
