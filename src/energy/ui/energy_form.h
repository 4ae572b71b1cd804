#pragma once

// The outlet-protection needs window (EnergyForm) of one culvert: the outlet
// data of a chosen discharge level, the channel bed and whether the outlet
// needs protection, the scour hole of an unprotected bed, and the culvert's
// ENERGY row (ten boxes), stored by Save. When protection is required, Analyze
// Energy Dissipation opens the energy-dissipator window through a hook.

#include "energy/core/dissipator_hand_over.h"
#include "energy/core/energy_row.h"
#include "energy/core/needs_outlet_data.h"
#include "platform/ui/typing_note.h"

#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class UiServices;
}
namespace project {
struct Session;
}

namespace energy {

struct EnergyFormHooks {
    // Opens the energy-dissipator window modally above `parent` on the needs
    // window's values; returns its L2/h2, end-sill height and riprap class when
    // the user answered Yes to its "Save Changes?", none otherwise.
    std::function<std::optional<DissipatorReturn>(const DissipatorHandOver& hand_over, QWidget* parent)>
        open_dissipator_window;
};

inline constexpr const char* kDissipatorNotAvailable =
    "The energy-dissipator window is not available in this version of Tessaline yet.";

class EnergyForm : public QDialog {
    Q_OBJECT
public:
    // Opens on the session's SelectedCulvertNumber and runs the whole load.
    EnergyForm(project::Session& session, platform::UiServices& ui, EnergyFormHooks hooks = {},
               QWidget* parent = nullptr);

    // The commands of the window's controls.
    void choose_level();                 // Design_Method
    void choose_bed_material();          // Bed_Matl
    void evaluate_needs();               // cmdNeed
    void determine_scour_hole_size();    // cmdscourholesize
    void analyze_energy_dissipation();   // cmdanalyzeED
    bool save_outlet_protection();       // mnusave; true when stored

    // Runs the leave rule of the box being edited (W_culvert, plindex, D16, D84).
    void commit_edit();

    // The row as the bound boxes show it.
    EnergyRow current_row() const;
    // True while the row has changes that are not stored (a new row from the start).
    bool energy_changed() const;
    // What the dissipator window reads.
    DissipatorHandOver hand_over() const;

    // A box's text by its name ("D16", "Design_Method", "Bed_Matl", "ftm[11]").
    QString text(const QString& name) const;

protected:
    void done(int result) override;

private:
    void build();
    void apply_energy_metric_captions();
    void load();
    void show_row(const EnergyRow& row);
    void show_level(DischargeLevel level);
    void show_froude();
    void run_scour(bool tell);
    void set_verdict(const std::string& verdict, bool analyze_enabled);
    // Evaluate Needs; `again` for the comparison that a level change repeats,
    // which speaks only when the verdict changes.
    void evaluate(bool again);
    // The crossing's flow area into the session; the failure's text when it cannot be computed.
    std::optional<std::string> compute_crossing_area();
    void leave_box(QLineEdit* box);
    template <class Command>
    void guarded(Command command);

    QLineEdit* box(const char* name) const;
    void set(const char* name, const std::string& value);
    std::string get(const char* name) const;

    project::Session& session_;
    platform::UiServices& ui_;
    EnergyFormHooks hooks_;
    platform::RefusedCharacterTeller refused_;

    std::map<std::string, QLineEdit*> boxes_;
    std::map<std::string, QLabel*> unit_labels_;
    QComboBox* design_method_ = nullptr;
    QComboBox* bed_matl_ = nullptr;
    QPushButton* analyze_ = nullptr;
    QGroupBox* frame1_ = nullptr;       // names the outlet of a crossing the figures are taken at
    QLabel* velocity2_note_ = nullptr;  // which culvert of a crossing gave the 2-year velocity
    std::string velocity2_outlet_;      // the same in the report's short words
    QLabel* discharge_label_ = nullptr;  // "Discharge", or "Discharge in Barrels" where the road takes part
    QLabel* discharge_note_ = nullptr;  // why the barrels' discharge of the level shown is not known, or what it takes in

    // Held for the life of the window.
    EnergyCulvertData culvert_;
    int outlet_ = 0;            // the culvert whose outlet is protected: 0 for culvert 1
    std::string outlet_words_;  // its name for a crossing of several culverts; empty otherwise
    std::array<LevelBoxes, 3> levels_{};
    std::string level_note_;  // the discharge note of the level shown
    bool results_found_ = false;
    std::optional<double> permissible_velocity_;  // of the last bed-material choice
    bool loaded_ = false;
    bool new_row_pending_ = false;
    EnergyRow baseline_;  // the row as last loaded or stored
};

// Opens the needs window modally for the session's SelectedCulvertNumber.
void show_energy_form(project::Session& session, platform::UiServices& ui, QWidget* parent,
                      EnergyFormHooks hooks = {});

}  // namespace energy
