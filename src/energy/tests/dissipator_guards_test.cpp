// Hostile inputs for every method: each ends with a failure message or with
// finite texts, never "nan" or "inf", and every search stops at its bound.
#include "energy/core/contra_costa_basin.h"
#include "energy/core/duvi_outlet_protection.h"
#include "energy/core/impact_basin.h"
#include "energy/core/riprap_basin.h"
#include "energy/core/usda_outlet_protection.h"

#include "common/number_text.h"
#include "dissipator_test_inputs.h"

#include <functional>

using namespace energy;
using namespace dissipator_testing;

TEST(DissipatorGuards, HostileInputsGiveAMessageOrFiniteTexts)
{
    UsdaCoefficientsLookup lookup;
    lookup.outcome = common::Outcome::success();
    lookup.coefficients = {-0.00002, 0.01, 0.21, 8, -10, 0, 0.012, 0.26, 6, -5};
    const std::pair<const char*, std::function<MethodResult(const DissipatorInputs&)>> methods[] = {
        {"DUVI", duvi_outlet_protection},
        {"USDA", [&](const DissipatorInputs& in) { return usda_outlet_protection(in, lookup); }},
        {"riprap basin", design_riprap_basin},
        {"Contra Costa", design_contra_costa_basin},
        {"USBR", design_impact_basin},
    };
    const std::pair<const char*, std::function<void(DissipatorInputs&)>> changes[] = {
        {"V 0 circular", [](DissipatorInputs& in) { in.needs.C_shape = "Circular"; in.needs.V_C = "0"; }},
        {"dn_C 0 box", [](DissipatorInputs& in) { in.needs.dn_C = "0"; }},
        {"Q 0", [](DissipatorInputs& in) { in.needs.E_Discharge = "0"; in.C_Discharge = "0"; }},
        {"Q 1e12", [](DissipatorInputs& in) { in.needs.E_Discharge = "1e12"; in.C_Discharge = "1e12"; }},
        {"Q 1e12 circular", [](DissipatorInputs& in) { in.needs.C_shape = "Circular"; in.needs.E_Discharge = "1e12"; }},
        {"W0 empty", [](DissipatorInputs& in) { in.needs.W_culvert = ""; }},
        {"W0 0", [](DissipatorInputs& in) { in.needs.W_culvert = "0"; }},
        {"r 0", [](DissipatorInputs& in) { in.L2byh2 = "0"; }},
        {"r negative", [](DissipatorInputs& in) { in.L2byh2 = "-2"; }},
        {"dn_C 1e9 box", [](DissipatorInputs& in) { in.needs.dn_C = "1e9"; }},
        {"dn_C 1e9 box, low V", [](DissipatorInputs& in) { in.needs.dn_C = "1e9"; in.needs.V_C = "0.001"; }},
        {"V 1e300", [](DissipatorInputs& in) { in.needs.V_C = "1e300"; }},
        {"V -1e300", [](DissipatorInputs& in) { in.needs.V_C = "-1e300"; }},
        {"W0 1e308", [](DissipatorInputs& in) { in.needs.W_culvert = "1e308"; }},
        {"barrel size 1e308", [](DissipatorInputs& in) { in.needs.eDiaRise = "1e308"; }},
        {"negative depth", [](DissipatorInputs& in) { in.needs.dn_C = "-1"; }},
    };
    for (const auto& [change_name, change] : changes) {
        for (const auto& [method_name, method] : methods) {
            SCOPED_TRACE(std::string(method_name) + ", " + change_name);
            DissipatorInputs in = english_outlet();
            change(in);
            const MethodResult r = method(in);
            if (r.status != MethodStatus::Done) {
                EXPECT_FALSE(r.message.text.empty());
            }
            for (const auto& [name, text] : r.boxes) {
                if (text.empty() || text == "NONE" || name == "txt_EC") continue;
                EXPECT_TRUE(common::is_number(text)) << name << " = " << text;
                EXPECT_EQ(text.find("nan"), std::string::npos) << name;
                EXPECT_EQ(text.find("inf"), std::string::npos) << name;
            }
        }
    }
}

// A discharge through the barrels that the saved results cannot give: each method
// that needs it says why, in the needs window's words, instead of using another.
TEST(DissipatorGuards, AnUnknownDischargeThroughTheBarrelsIsSaidSo)
{
    UsdaCoefficientsLookup lookup;
    lookup.outcome = common::Outcome::success();
    const std::string why = "The saved results keep no share: the discharge through its barrels is not known.";
    DissipatorInputs in = english_outlet();
    in.needs.C_shape = "Circular";
    in.needs.E_Discharge = "";
    in.needs.FR_C = "";
    in.needs.discharge_note = why;
    in.C_Discharge = "";
    in.needs.check_discharge_note = why;
    const std::pair<const char*, MethodResult> results[] = {
        {"DUVI", duvi_outlet_protection(in)},
        {"USDA", usda_outlet_protection(in, lookup)},
        {"riprap basin", design_riprap_basin(in)},
        {"Contra Costa", design_contra_costa_basin(in)},
        {"USBR", design_impact_basin(in)},
    };
    for (const auto& [name, r] : results) {
        SCOPED_TRACE(name);
        EXPECT_EQ(r.status, MethodStatus::Failed);
        EXPECT_EQ(r.message.text, why);
    }
}
