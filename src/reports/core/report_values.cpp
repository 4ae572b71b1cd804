/*
 * Turns a culvert's discharge code into the wording of a refusal.
 */
#include "reports/core/report_values.h"

namespace reports {

std::string_view discharge_method_name(std::string_view discharge_method)
{
    if (discharge_method == "INP") return "INPUT METHOD";
    if (discharge_method == "CRM") return "RATIONAL METHOD";
    return "TR55 METHOD";
}

std::optional<std::string> discharge_method_refusal(std::string_view discharge_method, std::string_view wanted)
{
    if (discharge_method == wanted) return std::nullopt;
    // A "CRM" culvert asked for the "CTR" report gets a message ending in "RATIONAL METHOD";
    // matching codes have already returned none.
    return "Invalid report choice! The Discharge is  based on " + std::string(discharge_method_name(discharge_method));
}

}  // namespace reports
