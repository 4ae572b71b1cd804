#include "energy/core/dissipator_fields.h"

#include "common/number_text.h"
#include "energy/core/duvi_outlet_protection.h"
#include "energy/core/outlet_flow.h"

namespace energy {

DissipatorLoad dissipator_load(const DissipatorHandOver& needs)
{
    DissipatorLoad load;
    auto count = barrel_count(needs.eCBarrels);
    if (!count) {
        load.warnings.push_back("The number of barrels is not a number (\"" + needs.eCBarrels +
                                "\"): 1 barrel is used.");
        count = 1.0;
    }
    const auto discharge = common::parse_number(needs.C_Discharge);
    if (!discharge && needs.C_Discharge.empty() && !needs.check_discharge_note.empty()) {
        load.warnings.push_back(needs.check_discharge_note + " The check discharge per barrel is left empty.");
        load.boxes["C_Discharge"] = "";
    } else if (!discharge) {
        load.warnings.push_back("The check discharge is not a number (\"" + needs.C_Discharge +
                                "\"): the check discharge per barrel is left empty.");
        load.boxes["C_Discharge"] = "";
    } else {
        load.boxes["C_Discharge"] = common::format_fixed(*discharge / *count, 2);
    }
    load.boxes["usdastorm_freq"] = needs.usdastorm_freq;
    load.boxes["L2byh2"] = needs.L2byh2.empty() ? kDefaultL2byh2 : needs.L2byh2;
    load.boxes["txth3"] = needs.txth3;
    // A class outside the list is kept and shown; it has no stone size, which
    // the riprap basin says when it runs.
    const std::string riprap = needs.DUVI_Riprap.empty() ? std::string(kDefaultRiprapClass) : needs.DUVI_Riprap;
    load.boxes["DUVI_Riprap"] = riprap;
    load.boxes["sizeD50"] = riprap_class_size_text(riprap, common::unit_constants_for(needs.UnitSystem));
    return load;
}

FieldLeave l2byh2_on_leave(const std::string& typed)
{
    const std::string text = typed.empty() ? std::string(kDefaultL2byh2) : typed;
    const auto value = common::parse_number(text);
    if (value && *value >= 2.5 && *value <= 7) return {common::format_fixed(*value, 2), std::nullopt};
    return {text, "L2/h2 ratio should be between 2.5 and 7 for Contra Costa Basin design!\nPlease revise value."};
}

std::string h3_on_leave(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    const std::string trimmed = first == std::string::npos ? std::string() : text.substr(first);
    return common::format_fixed_text(trimmed, 2);
}

}  // namespace energy
