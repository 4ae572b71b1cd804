#include "energy/core/dissipator_method.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/words.h"
#include "energy/core/outlet_flow.h"

namespace energy {
namespace {

std::vector<std::string> usbr_boxes()
{
    std::vector<std::string> boxes{"txtdE[0]", "txtFRo[0]", "txtHo", "txtHL", "txtHe", "txtdB", "txtVB"};
    for (int i = 0; i < 15; ++i) boxes.push_back(indexed("USBRsize", i));
    return boxes;
}

}  // namespace

BoxTexts needs_report_boxes(const DissipatorHandOver& h)
{
    return {{"eCulvert_Number", h.eCulvert_Number}, {"eDiaRise", h.eDiaRise},
            {"E_Discharge", h.E_Discharge},         {"dn_C", h.dn_C},
            {"V_C", h.V_C},                         {"FR_C", h.FR_C},
            {"velocity2", h.velocity2},             {"dn_TW", h.dn_TW},
            {"Bed_Matl", h.Bed_Matl},               {"D50bed", h.D50bed},
            {"Velocity_NS", h.Velocity_NS},         {"outlet_protection", h.outlet_protection},
            {"D16", h.D16},                         {"D84", h.D84},
            {"plindex", h.plindex},                 {"txt_D", h.txt_D},
            {"txt_W", h.txt_W},                     {"txt_L", h.txt_L},
            {"txtLocation", h.txtLocation},         {"Design_Method", h.Design_Method},
            {"level_discharge", h.level_discharge}, {"velocity2_outlet", h.velocity2_outlet},
            {"outlet", h.outlet}};
}

std::string indexed(std::string_view array, int index)
{
    return std::string(array) + "[" + std::to_string(index) + "]";
}

const std::array<const char*, 4> kDuviResultBoxes{"txt_EC", "txtEC_L", "txtEC_W", "txtEC_T"};
const std::array<const char*, 4> kUsdaResultBoxes{"L_ROP", "W_ROP", "D50_size", "Thickness_Apron"};
const std::array<const char*, 8> kRiprapBasinResultBoxes{"L_Basin", "L_Pool",   "L_Apron", "D_Pool",
                                                         "T_StoneA", "T_StoneB", "W_Exit",  "V_Exit"};
const std::vector<std::string> kUsbrResultBoxes = usbr_boxes();
const std::vector<std::string> kContraCostaResultBoxes{"txtdE[1]", "txtFRo[1]", "txtWbasin", "txtLB",
                                                       "txtL1",    "txtL2",     "txtL3",     "txth1",
                                                       "txth2",    "txtY2",     "txtyc",     "txtVelocityc"};

double read_number(std::string_view text, const std::string& name)
{
    const auto value = common::parse_number(text);
    if (!value) {
        throw MethodFailure(name + " is " + (text.empty() ? std::string("empty") : "not a number (" + common::quoted(text) + ")"));
    }
    return *value;
}

double require(const std::optional<double>& value, const std::string& message)
{
    if (!value) throw MethodFailure(message);
    return *value;
}

void write_fixed(MethodResult& result, const std::string& box, double value, int decimals)
{
    std::string text = common::format_fixed(value, decimals);
    if (text.empty()) throw MethodFailure(box + ": the value is too large to show");
    result.boxes[box] = std::move(text);
}

std::optional<std::string> outlet_width_fault(std::string_view W_culvert)
{
    const auto width = common::parse_number(W_culvert);
    // The box turns an emptied width into 0.000 when it is left: that is a width never given.
    if (common::is_blank(W_culvert) || (width && *width == 0)) return "is empty";
    if (!width) return "is not a number (" + common::quoted(W_culvert) + ")";
    if (!(*width > 0)) return "is " + std::string(W_culvert) + ", not above 0";
    return std::nullopt;
}

std::optional<std::string> outlet_width_refusal(std::string_view W_culvert)
{
    constexpr const char* kBox = "the box \"Width of Basin at Outlet\" of the outlet-protection needs window";
    const auto fault = outlet_width_fault(W_culvert);
    if (!fault) return std::nullopt;
    return "The width of the basin at the culvert outlet " + *fault +
           ": the USDA outlet protection, the riprap basin and the Contra Costa basin, which are sized from it, "
           "are not designed, nor the width of the DUVI apron (its outlet protection class, length and thickness "
           "are, and the USBR Type VI basin is). Enter the width in " + kBox + " and run Analyze again.";
}

std::string report_note(const MethodResult& result, std::string_view froude_box, double froude_limit)
{
    std::string note;
    for (const MethodNote& warning : result.warnings) note += (note.empty() ? "" : "\n") + warning.text;
    if (const std::string why = not_designed_note(result, froude_box, froude_limit); !why.empty())
        note += (note.empty() ? "" : "\n") + why;
    return note;
}

std::string outlet_width_note(std::string_view W_culvert)
{
    const auto fault = outlet_width_fault(W_culvert);
    if (!fault) return {};
    return "Not designed: the width of the basin at the culvert outlet " + *fault + ".";
}

std::string not_designed_note(const MethodResult& result, std::string_view froude_box, double froude_limit)
{
    if (result.status == MethodStatus::Done) return {};
    std::string note = "Not designed: " + std::string(common::trim_blanks(result.message.text));
    if (result.status != MethodStatus::Refused || froude_box.empty()) return note;
    const auto box = result.boxes.find(std::string(froude_box));
    if (box == result.boxes.end()) return note;
    if (const auto froude = common::parse_number(box->second); froude && *froude > froude_limit)
        note += " The Froude number FRo at dE is " + box->second + ", above the method's limit of " +
                common::format_fixed(froude_limit, 1) + ".";
    return note;
}

double read_tailwater(const DissipatorInputs& in)
{
    if (common::is_blank(in.needs.dn_TW))
        throw MethodFailure("The tailwater depth over the outlet bed was not computed: the culvert's solve gave this "
                            "level no tailwater.");
    return read_number(in.needs.dn_TW, "Tailwater depth");
}

double read_discharge(const DissipatorInputs& in)
{
    if (in.needs.E_Discharge.empty() && !in.needs.discharge_note.empty()) throw MethodFailure(in.needs.discharge_note);
    return read_number(in.needs.E_Discharge, "Discharge");
}

double monotone_root(const std::function<double(double)>& f, double target, double lo, double hi)
{
    const bool rising = f(hi) >= f(lo);
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (!(mid > lo && mid < hi)) break;
        if ((f(mid) < target) == rising)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

OutletFroude outlet_froude(const DissipatorInputs& in, MethodResult& result, const std::string& dE_box,
                           const std::string& FRo_box)
{
    if (!rectangular_outlet(in.needs.C_shape)) read_discharge(in);  // says why a discharge is not known
    // A barrel count that is not a number is read as one barrel, as the window's load says.
    const double barrels = barrel_count(in.needs.eCBarrels).value_or(1.0);
    const OutletFroudeNumber f = outlet_froude_number(in.needs.C_shape, in.needs.dn_C, in.needs.V_C,
                                                      in.needs.E_Discharge, barrels, in.units().Gravity,
                                                      in.needs.velocity_area);
    if (f.dE) write_fixed(result, dE_box, *f.dE);
    if (!f.FRo) throw MethodFailure(f.failure);
    write_fixed(result, FRo_box, *f.FRo);
    return {*f.dE, *f.FRo};
}

}  // namespace energy
