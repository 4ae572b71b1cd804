#pragma once

// The culvert input window (frmculvertmain): one culvert of the project,
// viewed, edited or added, on three tabs (culvert data, flow data, roadway and
// tailwater). Every CULVERT column is held by the box named after it; the
// roadway profile and the irregular channel are edited point by point and
// packed into their columns on Save. Field rules run when a box is entered or
// left; questions and messages go through UiServices.
//
// The window loads and saves the culvert, keeps the mode (view, add, edit),
// the menus, the toolbar and the status bar. Each tab's part is a class of its
// own with its boxes, the columns they show and their rules: CulvertDataTab
// (culvert and barrels), FlowDataTab, RoadwayTab and TailwaterTab (the two
// halves of the roadway and tailwater tab).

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
#include <string>
#include <optional>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QTabWidget;

namespace platform {
class UiServices;
}
namespace project {
struct Session;
}

namespace input {

class CulvertWindow;
class CulvertWindowTab;
class CulvertDataTab;
class FlowDataTab;
class RoadwayTab;
class TailwaterTab;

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
    // The tabs reach the record, the messages and the box being edited
    // through their base class.
    friend class CulvertWindowTab;

    // A box with field rules: the tab that runs them, and what the box is to it.
    struct Field {
        CulvertWindowTab* tab = nullptr;
        int role = 0;
        int index = 0;
    };

    // Building.
    void build();
    QWidget* build_roadway_page();
    void build_menu_and_toolbar();
    void watch_field(QWidget* box, CulvertWindowTab* tab, int role, int index);
    QLabel* unit_label(QWidget* parent, const char* array, const char* english);
    void apply_metric_display();
    std::vector<CulvertWindowTab*> parts() const;

    // Showing a record.
    void put(const culvert::CulvertRecord& record);  // writes changed texts into the boxes
    void show_record(const culvert::CulvertRecord& record);
    bool show_loaded_culvert(const culvert::CulvertRecord& record);
    void sync_tab_display(int tab);
    void set_screen_mode(const QString& state);
    void enter_edit_mode();
    void enter_add_mode();
    void update_status_bar();
    void set_toolbar_pressed(int position, bool pressed);

    // Rules and messages.
    void commit_focused_field();
    void show_warning(const FieldWarning& warning);
    // The refusal of a box whose text is longer than the box keeps, with its tab.
    RuleWarning too_long_warning(QWidget* box) const;
    void tell_warning(const std::string& text);
    bool ask_yes_no(const std::string& question);
    void not_available(const std::string& feature);
    bool load_failed(const std::string& message);
    void refuse_typed(const std::string& box, QChar typed, bool negative);
    void remember_entries();
    bool has_unsaved_entries() const;

    project::Session& session_;
    platform::UiServices& ui_;
    CulvertWindowHooks hooks_;
    culvert::CulvertRecord record_;  // every column; the tabs' boxes hold the bound ones
    std::map<QObject*, Field> fields_;
    bool loaded_ = true;
    bool read_only_ = false;
    bool adding_ = false;
    bool editing_ = false;
    bool in_rule_ = false;
    // The warnings shown since the command began (Save runs the leave rule of the
    // box being edited first): a check that finds the same fault again moves the
    // focus to it without telling it a second time.
    std::optional<std::vector<std::string>> told_in_command_;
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
    CulvertDataTab* culvert_tab_ = nullptr;
    FlowDataTab* flow_tab_ = nullptr;
    QGroupBox* roadway_frame_ = nullptr;  // the roadway and the tailwater side by side
    RoadwayTab* roadway_tab_ = nullptr;
    TailwaterTab* tailwater_tab_ = nullptr;
    QLabel* screen_mode_ = nullptr;
    QLabel* status_number_ = nullptr;
    std::array<QLabel*, 3> panels_{};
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
