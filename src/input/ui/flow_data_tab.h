#pragma once

// The flow-data tab of the culvert input window: the discharge method and its
// display, the rainfall row of the project's county or NOAA station, the
// Rational Method's and TR-55's commands (drainage area, time of
// concentration, land uses, the six storm discharges) and the design, maximum
// and check discharges picked from them. Its rules are hydrology's flow-tab
// rules (hydrology/core/flow_tab_rules.h); the hydrology windows come through
// the window's hooks.

#include "hydrology/core/flow_tab_rules.h"
#include "input/ui/culvert_window_tab.h"

#include <array>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace input {

class FlowDataTab : public CulvertWindowTab {
    Q_OBJECT
public:
    explicit FlowDataTab(CulvertWindow& window);

    void leave_field(QWidget* box, int role, int index) override;
    // Also notes what the frequency lists show: a pick knows the storm it moves from.
    void show_columns(const culvert::CulvertRecord& record) override;
    void read_columns(culvert::CulvertRecord& record) const override;

    // The flow data may be edited (add and edit modes).
    void set_editable(bool editable);
    // The stored method's option and display, without a question, a reset or
    // a look-up; the computed-Tc tick and the land-use ticks as stored.
    void show_flow_data(const culvert::CulvertRecord& record);
    // A culvert being added starts with its Tc typed, not computed.
    void clear_computed_tc_tick();
    // A culvert is shown, added or edited afresh: its notes are told again
    // (once each), and no typed figure replaced by a pick is kept from before.
    void start_edit();
    // What the Save of `record` tells of the typed figures picks replaced in this edit
    // (hydrology::saved_over_typed_text); from the Save on, no pick brings them back.
    std::string saved_over_typed(const culvert::CulvertRecord& record);

signals:
    // A discharge box was left showing `text`: 0 design, 1 maximum, 2 check.
    void discharge_left(int level, const std::string& text);

private:
    enum Role { NoRule, TcBox, FactorBox, DischargeBox };

    void apply_method_display(const std::string& method);
    // The typed mark beside each discharge box (hydrology::typed_discharge_mark).
    void show_typed_marks();
    void choose_discharge_method(int index);
    void leave_tc();
    void compute_discharge();
    void compute_rational_discharge();
    void compute_tc();
    void compute_drainage_area();
    void pick_storm_frequency(int level, int index);
    // Writes the rainfall row of the method ("CRM" intensities at the Tc
    // box's time, "CTR" 24-hour depths). False when the look-up failed and
    // nothing was written; `message` then holds the failure, otherwise the
    // storms without data (empty when there are none).
    bool load_rainfall(const std::string& method, std::string& message);
    // Tells the note of a rainfall look-up (the storms without data, or why it
    // failed) and of a pick of the three discharges (typed figures kept or
    // replaced, levels set to 0.0, the frequency lists to choose) once each:
    // a note is told again only when a later look-up or pick changes it, or
    // when COMPUTE DISCHARGE is pressed. No pick: the pick's note stays as told.
    void tell_flow_note(const std::string& rainfall, const std::optional<std::string>& pick = std::nullopt);
    void forget_flow_notes();
    // COMPUTE DISCHARGE needs a drainage area other than 0: without one true
    // is returned, and the warning says so once, until COMPUTE DISCHARGE is
    // pressed or an area has been found in between.
    bool stopped_without_area(const culvert::CulvertRecord& record);
    // TR-55's commands (flow_data_tab_tr55.cpp).
    void compute_tr55_discharge();
    void compute_tr55_tc();
    void edit_land_use(int group);
    void show_curve_number_summary();

    QGroupBox* flow_frame_ = nullptr;
    std::array<QRadioButton*, 3> method_options_{};
    QCheckBox* compute_tc_ = nullptr;
    QGroupBox *frm_rm_ = nullptr, *frm_area_ = nullptr, *frm_tr55_ = nullptr, *frm_tc_ = nullptr;
    QWidget* frm_cfrd_ = nullptr;
    QLabel *lbl_cfrd_ = nullptr, *lbl_rainfall_ = nullptr, *rainfall_unit_ = nullptr, *area_unit_ = nullptr,
           *runoff_unit_ = nullptr, *tc_unit_ = nullptr, *total_label_ = nullptr;
    QLineEdit* tc_ = nullptr;
    std::array<QLabel*, 3> typed_marks_{};
    std::string method_;  // the method whose display is shown
    std::string told_rainfall_note_, told_pick_note_;
    bool told_no_area_ = false;
    // Of each level: the frequency its list showed after the last pick or
    // record shown, and the typed figure a pick replaced.
    std::array<std::string, 3> settled_frequency_;
    std::array<std::optional<hydrology::ReplacedTyping>, 3> replaced_typing_;
    std::array<QCheckBox*, 5> land_use_ticks_{};
    // The storms' discharge boxes, and which of them shows empty the "0.0" of a
    // storm never computed (the record keeps that "0.0").
    std::array<QLineEdit*, 6> storm_discharges_{};
    std::array<bool, 6> never_computed_{};
};

}  // namespace input
