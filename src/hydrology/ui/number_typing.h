#pragma once

// A character that a number box of a hydrology window (Rational Method or
// TR-55) does not take ("," in "1,5", a letter, a minus in a distance): the
// user is told which box and what it takes, instead of seeing "1,5" become 15
// without a word, as the culvert input window tells it.

#include "platform/ui/input_filters.h"
#include "platform/ui/ui_services.h"

#include <QChar>

#include <string>

namespace hydrology {

// Tells the refusal once; a message box that is still open is not stacked on.
class RefusedCharacterTeller {
public:
    explicit RefusedCharacterTeller(platform::UiServices& ui) : ui_(ui) {}
    void tell(const std::string& box, QChar typed, bool negative)
    {
        if (telling_) return;
        telling_ = true;
        ui_.tell(platform::refused_character_text(
                     box, typed, negative ? platform::NumberSign::MayBeNegative : platform::NumberSign::PositiveOnly),
                 platform::Icon::Warning);
        telling_ = false;
    }

private:
    platform::UiServices& ui_;
    bool telling_ = false;
};

}  // namespace hydrology
