/*
 * Fills a culvert record with the texts that a new culvert starts from. new_culvert_record puts
 * the project id into an empty record and passes it to set_new_culvert_defaults, which writes the
 * inputs and then runs clear_flow_data and reset_tailwater_fields on the same record. Those two
 * read the discharge method and culvert 1's outlet elevation from it, so both must be set before
 * they run.
 */
#include "culvert/core/new_culvert.h"

#include "common/unit_constants.h"

#include <initializer_list>

namespace culvert {
namespace {

using C = CulvertColumn;

void set_all(CulvertRecord& r, std::initializer_list<C> columns, std::string_view text)
{
    for (C c : columns) r[c] = std::string(text);
}

}  // namespace

CulvertRecord new_culvert_record(std::string_view project_id, std::string_view unit_system,
                                 bool sloped_sides_selected)
{
    CulvertRecord r;
    r[C::PROJECT_ID] = std::string(project_id);
    r[C::ROADWAY].clear();
    set_new_culvert_defaults(r, unit_system, sloped_sides_selected);
    return r;
}

void set_new_culvert_defaults(CulvertRecord& r, std::string_view unit_system, bool sloped_sides_selected)
{
    r[C::CULVERT_TYPE] = "SCC";
    set_all(r, {C::CULVERT2_STR, C::CULVERT3_STR, C::CULVERT4_STR}, "");
    r[C::ELSF] = "0.0";

    // The rise is the only default here that depends on the unit system; the other texts are the
    // same in every project.
    const char* rise = common::is_english(unit_system) ? "18" : "450";
    for (int row = 0; row < kBarrelRows; ++row) {
        r.barrel(BarrelField::Length, row) = "0.0";
        r.barrel(BarrelField::InletElevation, row) = "0.0";
        r.barrel(BarrelField::OutletElevation, row) = "0.0";
        r.barrel(BarrelField::Barrels, row) = "1";
        r.barrel(BarrelField::Shape, row) = "Circular";
        r.barrel(BarrelField::Rise, row) = rise;
        r.barrel(BarrelField::Material, row) = "Concrete";
        r.barrel(BarrelField::Manning, row) = "0.013";
        r.barrel(BarrelField::Depression, row) = "0.0";
        r.barrel(BarrelField::BedN, row) = "0.013";
    }
    // The first inlet edge offered for a circular barrel.
    r[C::C_MATERIAL_SHAPE] = "Square edge w/headwall";
    set_all(r, {C::C_LENGTH_S2, C::C_LENGTH_S3, C::IN_ELEV_S2, C::IN_ELEV_S3}, "0.0");
    set_all(r, {C::C_SKEW, C::C_SKEW_S2, C::C_SKEW_S3}, "0");
    r[C::CSTORMFREQ] = "2";

    r[C::RDCD] = "0.0";
    r[C::N_RTTR] = "0.035";
    r[C::SLOPE_RTTR] = "0.01";
    r[C::INV_EL_RTTR] = "0.0";
    r[C::n_IRR].clear();
    r[C::SLOPE_IRR] = "0.01";

    // clear_flow_data reads this value below: INP gives a time of 5.0 and factors from 1.0 to
    // 1.25, where CTR would give 0.1 and 0.0.
    r[C::DISCHARGEVAL] = "INP";
    r[C::RWOPTIONVAL] = "CRE";
    r[C::TWOPTIONVAL] = "REC";
    r[C::STORM_TYPE] = "II";
    r[C::CMB_SURFACE_TYPE] = "PAVED";

    set_all(r, {C::DRAIN_AREA, C::ROAD_WIDTH, C::ROADELMIN, C::ROAD_L, C::RCN_CA}, "0.0");
    r[C::TC] = "5.0";
    set_all(r, {C::TCSTR1, C::TCSTR2, C::TCOPTIONSTR, C::AREABUFSTR1, C::CBUFSTR1}, "");

    // The resets run last, so their values stand where they write a column already set above:
    // SLOPE_IRR ends as "0.0".
    clear_flow_data(r);
    reset_tailwater_fields(r, sloped_sides_selected);
}

void clear_flow_data(CulvertRecord& r)
{
    set_all(r, {C::DRAIN_AREA, C::RCN_CA}, "0.0");
    // The unit changes with the method, hours for CTR and minutes otherwise, so a time kept from
    // the other method would be misread.
    r[C::TC] = r[C::DISCHARGEVAL] == "CTR" ? "0.1" : "5.0";
    r[C::POND_AREA] = "0.0";
    set_all(r,
            {C::AREABUFSTR1, C::CBUFSTR1, C::UABUFSTR, C::UALASTLINE, C::CAL1BUFSTR, C::CAL2BUFSTR, C::ASRBUFSTR,
             C::OALBUFSTR},
            "");
    set_all(r,
            {C::UAAREA, C::UARCN, C::CAL1AREA, C::CAL1RCN, C::CAL2AREA, C::CAL2RCN, C::ASRAREA, C::ASRRCN, C::OALAREA,
             C::OALRCN},
            "0.0");
    // A land-use tick is stored as the check box's value, "0" when clear.
    set_all(r, {C::CHECKUA, C::CHECKCAL1, C::CHECKCAL2, C::CHECKASR, C::CHECKOAL}, "0");
    set_all(r, {C::TCSTR1, C::TCOPTIONSTR, C::TCSTR2}, "");
    set_all(r, {C::DESIGNDISCHARGE, C::CHECKQ, C::MAXQ}, "0.0");
    set_all(r, {C::DIS0, C::DIS1, C::DIS2, C::DIS3, C::DIS4, C::DIS5}, "0.0");
    set_all(r, {C::RI0, C::RI1, C::RI2, C::RI3, C::RI4, C::RI5}, "0.0");
    // The CFRD columns have two meanings. Without the return below, the factors would overwrite
    // the runoff depths.
    if (r[C::DISCHARGEVAL] == "CTR") {
        // Under TR-55 the row holds runoff depths, none until they are computed:
        // never the Rational Method's frequency factors.
        set_all(r, {C::CFRD0, C::CFRD1, C::CFRD2, C::CFRD3, C::CFRD4, C::CFRD5}, "0.0");
        return;
    }
    set_all(r, {C::CFRD0, C::CFRD1, C::CFRD2}, "1.0");
    r[C::CFRD3] = "1.1";
    r[C::CFRD4] = "1.2";
    r[C::CFRD5] = "1.25";
}

void reset_tailwater_fields(CulvertRecord& r, bool sloped_sides_selected)
{
    set_all(r, {C::BW_RTTR, C::SSL_RTTR, C::SSR_RTTR}, "0.0");
    // Replaces the "0.0" just written for the two side slopes; BW_RTTR keeps it.
    if (sloped_sides_selected) set_all(r, {C::SSL_RTTR, C::SSR_RTTR}, "2.0");
    r[C::N_RTTR] = "0.035";
    r[C::SLOPE_RTTR] = "0.01";
    // The text is copied, not parsed: an outlet of "512.3" gives the invert "512.3". A later
    // change of the outlet does not reach the invert until this reset runs again.
    const std::string& outlet = r.barrel(BarrelField::OutletElevation, 0);
    r[C::INV_EL_RTTR] = outlet.empty() ? std::string("0.0") : outlet;
    set_all(r, {C::TW_ELEVATION, C::DESIGNTWEL, C::MAXTWEL, C::CHECKTWEL, C::INV_KTR}, "0.0");
    r[C::SLOPE_IRR] = "0.0";
    r[C::n_IRR].clear();
}

}  // namespace culvert
