// TR-55's commands on the flow-data tab of the culvert input window: COMPUTE
// DISCHARGE (the 24-hour depths read again, the peak discharges, the pick of
// the three discharges), COMPUTE Tc, the five land-use groups' Add/Edit and
// the curve-number summary. The windows come through the hooks.

#include "input/ui/flow_data_tab.h"

#include "hydrology/core/flow_tab_rules.h"
#include "hydrology/core/land_use.h"
#include "hydrology/core/storms.h"
#include "hydrology/core/tr55_peak_discharge.h"
#include "hydrology/store/rainfall.h"
#include "input/ui/culvert_window.h"
#include "project/store/session.h"

#include <QCheckBox>

namespace input {

using culvert::CulvertRecord;
using C = culvert::CulvertColumn;

void FlowDataTab::compute_tr55_discharge()
{
    CulvertRecord r = record();
    if (stopped_without_area(r)) return;
    // The depths are read again, but nothing is written, not even them, until
    // the computation has accepted every input.
    const hydrology::RainfallFill fill = hydrology::rainfall_depth_fill(session_);
    if (!fill.outcome) {
        tell_flow_note(fill.outcome.message());
        return;
    }
    hydrology::Tr55PeakInput in;
    in.rainfall = fill.texts;
    in.curve_number = r[C::RCN_CA];
    in.drainage_area = r[C::DRAIN_AREA];
    in.tc = r[C::TC];
    in.pond_percent = r[C::POND_AREA];
    in.storm_type = r[C::STORM_TYPE];
    in.unit_system = session_.UnitSystem;
    const hydrology::Tr55PeakResult peak = hydrology::compute_tr55_peak_discharge(in);
    if (!peak.outcome) {
        tell_warning(peak.outcome.message());
        return;
    }
    const CulvertRecord before = r;  // whether a discharge box holds a typed figure is read from this
    for (std::size_t k = 0; k < std::size_t(hydrology::kStormCount); ++k) {
        r[hydrology::kRainfallColumns[k]] = fill.texts[k];
        r[hydrology::kFactorColumns[k]] = peak.runoff[k];
        r[hydrology::kDischargeColumns[k]] = peak.discharge[k];
    }
    const std::string picked =
        hydrology::design_pick_text(hydrology::pick_design_discharges(r, before), session_.UnitSystem);
    put(r);
    tell_flow_note(hydrology::missing_rainfall_note(fill.missing_message), picked);
}

void FlowDataTab::compute_tr55_tc()
{
    if (!hooks().open_tr55_tc_window) {
        not_available("The TR-55 time-of-concentration window");
        return;
    }
    const hydrology::HydrologyWindowResult result = hooks().open_tr55_tc_window(window_);
    window_.set_column_texts(result.texts);
    if (result.saved) compute_tc_->setChecked(true);
    // Saved or cancelled, the discharges follow the Tc now in the box.
    compute_discharge();
}

void FlowDataTab::edit_land_use(int group)
{
    if (!hooks().open_land_use_window) {
        not_available("The TR-55 land-use window");
        return;
    }
    // The window's texts with the composite curve number and drainage area; no discharge.
    window_.set_column_texts(hooks().open_land_use_window(window_, group).texts);
    const CulvertRecord r = record();
    for (const hydrology::LandUseMember& m : hydrology::land_use_members()) {
        const std::string* tick = r.find(std::string(m.check_column));
        land_use_ticks_[std::size_t(m.command_index)]->setChecked(tick && *tick == "1");
    }
}

void FlowDataTab::show_curve_number_summary()
{
    if (!hooks().open_curve_number_summary) {
        not_available("The curve-number summary");
        return;
    }
    hooks().open_curve_number_summary(window_);
}

}  // namespace input
