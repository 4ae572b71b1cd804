#pragma once

// The culvert input window (frmculvertmain): one culvert of the project,
// viewed, edited or added, on three tabs (culvert data, flow data, roadway and
// tailwater). Every CULVERT column is held by the box named after it; the
// roadway profile and the irregular channel are edited point by point and
// packed into their columns on Save. Field rules run when a box is entered or
// left; questions and messages go through UiServices.

#include "culvert/core/culvert_record.h"
#include "culvert/core/packed_buffers.h"
#include "hydrology/core/hydrology_window_result.h"
#include "input/core/field_rules.h"
#include "platform/ui/input_filters.h"

#include <QChar>
#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace platform {
class UiServices;
}
namespace project {
struct Session;
}

namespace input {

class CulvertWindow;

// The windows that the culvert input window opens and that other parts of
// the program provide. One that is not given says that it is not available.
struct CulvertWindowHooks {
    // Solve: shows the results window modally over the input window, which
    // it reads through record(), roadway_profile() and irregular_channel().
    std::function<void(CulvertWindow& window)> open_results_window;
    // The hydrology windows of the flow-data tab, shown modally over the input
    // window, which they read through record_row(); the window applies the
    // texts they return. The Rational Method's drainage-area window (frmCSarea)
    // and its time-of-concentration window (frmTcRM).
    std::function<hydrology::HydrologyWindowResult(CulvertWindow& window)> open_drainage_area_window;
    std::function<hydrology::HydrologyWindowResult(CulvertWindow& window)> open_rational_tc_window;
    // TR-55: its time-of-concentration window (FrmTc55); the land-use window
    // of a group (0 urban, 1 and 2 cultivated, 3 arid rangelands, 4 other
    // agricultural), whose texts include the composite curve number and
    // drainage area computed after it closed; the curve-number summary.
    std::function<hydrology::HydrologyWindowResult(CulvertWindow& window)> open_tr55_tc_window;
    std::function<hydrology::HydrologyWindowResult(CulvertWindow& window, int group)> open_land_use_window;
    std::function<void(CulvertWindow& window)> open_curve_number_summary;
};

class CulvertWindow : public QDialog {
    Q_OBJECT
public:
    // Loads the culvert of the session's SelectedCulvertNumber in the mode of
    // CulvertWindowMode ("add", "view", "edit"; anything else is "view").
    CulvertWindow(project::Session& session, platform::UiServices& ui, CulvertWindowHooks hooks = {},
                  QWidget* parent = nullptr);

    // False when the culvert could not be loaded (it was reported); the
    // window is then not to be shown.
    bool loaded() const { return loaded_; }

    // "VIEW", "ADD" or "EDIT".
    QString screen_mode() const;
    bool read_only() const { return read_only_; }

    // The record as the boxes hold it (the profile and channel buffers as last
    // loaded or saved), and the points of the profile and the channel.
    culvert::CulvertRecord record() const;
    culvert::RoadwayProfile roadway_profile() const;
    culvert::IrregularChannel irregular_channel() const;

    // The record by column name, as the results window reads it.
    std::map<std::string, std::string> record_row() const;
    // Writes texts into the boxes of the named columns, as the results
    // window (a weir coefficient it set) and the hydrology windows (the flow
    // data they computed) do; a name that is no column is passed over.
    void set_column_texts(const std::map<std::string, std::string>& texts);

    // The commands of the menu and the toolbar.
    void add_culvert();
    void edit_culvert();
    bool save_culvert();
    void solve();
    void toolbar_click(int position);  // 1 Add, 3 Edit, 5 Save, 8 Solve, 11 Exit, 14 Help
    void open_size_picker();

    // Leaving the window (Exit, the close box, Escape) asks first outside VIEW.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Role {
        None, Number, Station, Length, Inlet, Outlet, Count, Shape, Rise, Span, Material, Manning, Depression,
        BedN, Skew, ChannelInvert, RatingInvert, TailwaterElevation, RatingElevation, RoadStation, ChannelStation,
        BottomWidth, SideSlope, WeirCoefficient,
        FlowTc, FlowFactor, FlowDischarge,  // the flow-data tab's boxes (culvert_window_flow_tab.cpp)
    };
    struct Field {
        Role role = Role::None;
        int index = 0;
    };

    // Building.
    void build();
    QWidget* build_culvert_tab();
    QWidget* build_flow_tab();
    QWidget* build_roadway_tab();
    void build_menu_and_toolbar();
    QLineEdit* line(const std::string& name, int max_length, bool numeric, Role role = Role::None, int index = 0);
    QComboBox* combo(const std::string& name, Role role = Role::None, int index = 0);
    QLabel* unit_label(const char* array, const char* english);
    void bind(culvert::CulvertColumn column, QWidget* box);
    void apply_metric_display();

    // Showing a record.
    void show_record(const culvert::CulvertRecord& record);
    void put(const culvert::CulvertRecord& record);  // writes changed texts into the boxes
    void set_profile(const culvert::RoadwayProfile& profile);
    void set_channel(const culvert::IrregularChannel& channel);
    void set_discharge_copies(const std::array<std::string, 3>& texts);
    bool show_loaded_culvert(const culvert::CulvertRecord& record);
    void refill_edge_list(bool keep_text);
    void sync_tab_display(int tab);
    void enable_tailwater_fields();
    void set_screen_mode(const QString& state);
    void enter_edit_mode();
    void enter_add_mode();
    void update_status_bar();
    void set_toolbar_pressed(int position, bool pressed);

    // Rules.
    void enter_field(QWidget* box, const Field& field);
    void leave_field(QWidget* box, const Field& field);
    void commit_focused_field();
    void show_warning(const FieldWarning& warning);
    void change_culvert_type(int index);
    void pick_shape(int row);
    void pick_material(int row);
    void clear_flanking_row(int k);
    void copy_flanking_row(int k);
    void choose_roadway_option(int index);
    void choose_tailwater_type(int index);
    void clear_profile();
    void clear_channel();
    void set_row_enabled_states(int row, bool span, bool material);

    // The flow-data tab (culvert_window_flow_tab.cpp).
    void sync_flow_tab(const culvert::CulvertRecord& record);
    void apply_method_display(const std::string& method);
    void choose_discharge_method(int index);
    void leave_flow_field(QWidget* box, const Field& field);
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
    void tell_warning(const std::string& text);
    // Tells the note of a rainfall look-up (the storms without data, why it
    // failed, or the missing area that stopped it) and of a pick of the three
    // discharges (those left empty, the frequency lists to choose) once each:
    // a note is told again only when a later look-up or pick changes it, or
    // when COMPUTE DISCHARGE is pressed. No pick: the pick's note stays as told.
    void tell_flow_note(const std::string& rainfall, const std::optional<std::string>& pick = std::nullopt);
    void forget_flow_notes();
    // TR-55's commands (culvert_window_tr55.cpp).
    void compute_tr55_discharge();
    void compute_tr55_tc();
    void edit_land_use(int group);
    void show_curve_number_summary();
    void not_available(const std::string& feature);
    bool load_failed(const std::string& message);
    void refuse_typed(const std::string& box, QChar typed, bool negative);
    void remember_entries();
    bool has_unsaved_entries() const;

    project::Session& session_;
    platform::UiServices& ui_;
    CulvertWindowHooks hooks_;
    culvert::CulvertRecord record_;  // every column; the boxes hold the bound ones
    std::vector<std::pair<culvert::CulvertColumn, QWidget*>> bound_;
    std::map<QObject*, Field> fields_;
    bool loaded_ = true;
    bool read_only_ = false;
    bool adding_ = false;
    bool editing_ = false;
    bool in_rule_ = false;
    // The box being edited and its text when it was entered: the Tc box goes
    // back to it when the user keeps a computed Tc, and culvert 1's shape and
    // material refill the inlet edges only when they changed.
    platform::FieldFocusTracker focus_;
    std::string entry_text_;
    // The entries as loaded or last saved: leaving asks only when they differ.
    culvert::CulvertRecord baseline_record_;
    culvert::RoadwayProfile baseline_profile_;
    culvert::IrregularChannel baseline_channel_;

    QTabWidget* tabs_ = nullptr;
    QLabel* screen_mode_ = nullptr;
    QLabel* status_number_ = nullptr;
    std::array<QLabel*, 3> panels_{};
    QGroupBox* project_frame_ = nullptr;
    QGroupBox* input_frame_ = nullptr;
    QGroupBox* flow_frame_ = nullptr;
    QGroupBox* roadway_frame_ = nullptr;
    QGroupBox* frame_bbc_ = nullptr;
    QGroupBox* frame_mcc_ = nullptr;
    QLineEdit* number_ = nullptr;
    std::array<QLineEdit*, 6> length_{}, inlet_{};
    std::array<QLineEdit*, 4> outlet_{}, manning_{}, depression_{}, bed_n_{};
    std::array<QComboBox*, 4> count_{}, shape_{}, rise_{}, span_{}, material_{};
    std::array<QLineEdit*, 3> skew_{};
    QComboBox* inlet_edge_ = nullptr;
    std::array<QRadioButton*, 3> type_options_{};
    std::array<QRadioButton*, 3> method_options_{};
    QCheckBox* compute_tc_ = nullptr;
    QGroupBox *frm_rm_ = nullptr, *frm_area_ = nullptr, *frm_tr55_ = nullptr, *frm_tc_ = nullptr;
    QWidget* frm_cfrd_ = nullptr;
    QLabel *lbl_cfrd_ = nullptr, *lbl_rainfall_ = nullptr, *rainfall_unit_ = nullptr, *area_unit_ = nullptr,
           *runoff_unit_ = nullptr, *tc_unit_ = nullptr, *total_label_ = nullptr;
    QLineEdit* tc_ = nullptr;
    std::array<QLineEdit*, 3> discharge_boxes_{};  // DesignDischarge, MaxQ, CheckQ
    std::string told_rainfall_note_, told_pick_note_;
    std::array<QCheckBox*, 5> land_use_ticks_{};
    std::array<QRadioButton*, 2> roadway_options_{};
    std::array<QRadioButton*, 6> tailwater_options_{};
    QGroupBox* constant_roadway_ = nullptr;
    QGroupBox* profile_frame_ = nullptr;
    QGroupBox* frame_tr_ = nullptr;
    QGroupBox* frame_irr_ = nullptr;
    QGroupBox* frame_twrc_ = nullptr;
    std::array<QLineEdit*, culvert::kProfilePoints> road_x_{}, road_el_{};
    std::array<QLineEdit*, culvert::kChannelDistFields> ground_x_{};
    std::array<QLineEdit*, culvert::kChannelPoints> ground_el_{};
    std::array<QLineEdit*, 3> discharge_copies_{};
    QLineEdit *bottom_width_ = nullptr, *side_left_ = nullptr, *side_right_ = nullptr, *channel_n_ = nullptr,
              *channel_slope_ = nullptr, *channel_invert_ = nullptr, *tailwater_ = nullptr;
    std::map<std::string, std::vector<QLabel*>> unit_labels_;
    std::map<int, QAction*> toolbar_;
    QAction *menu_add_ = nullptr, *menu_edit_ = nullptr, *menu_save_ = nullptr, *menu_solve_ = nullptr,
            *menu_exit_ = nullptr;
};

// Opens the culvert input window modally for the session's
// SelectedCulvertNumber and CulvertWindowMode, as the catalogue's Add, View
// and Edit commands do; a culvert that cannot be loaded is reported instead.
void show_culvert_window(project::Session& session, platform::UiServices& ui, QWidget* parent,
                         CulvertWindowHooks hooks = {});

}  // namespace input
