#pragma once

// The energy-dissipator window (frmEnergyDissipation): the five outlet
// treatments designed side by side for the discharge level chosen in the
// outlet-protection needs window. It opens on the needs window's texts; its
// Analyze command clears every frame and runs DUVI, USDA, riprap basin,
// Contra Costa and USBR in this order; closing it asks "Save Changes?", and
// Yes hands the L2/h2 ratio, the end-sill height and the riprap class back.

#include "energy/core/dissipator_hand_over.h"
#include "energy/core/dissipator_method.h"
#include "energy/core/report_selection.h"
#include "platform/ui/typing_note.h"

#include <QDialog>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace platform {
class UiServices;
}
namespace project {
struct Session;
}

namespace energy {

struct DissipatorWindowHooks {
    // Writes the outlet-protection report from the window's box texts (by control
    // name, "txtdE[0]", the riprap class as "DUVI_Riprap") and the flags. Unset:
    // the window says that the report is not available yet.
    std::function<void(const BoxTexts& boxes, const ReportSelectionFlags& flags, QWidget* window)> print_report;
};

inline constexpr const char* kReportNotAvailable =
    "The outlet-protection report is not available in this version of Tessaline yet.";

class EnergyDissipationWindow : public QDialog {
    Q_OBJECT
public:
    // `session` gives the USDA coefficient database; the needs window's values come in `needs`.
    EnergyDissipationWindow(const project::Session& session, platform::UiServices& ui, DissipatorHandOver needs,
                            DissipatorWindowHooks hooks = {}, QWidget* parent = nullptr);

    void analyze();                     // cmdanalyze, mnuanalyze
    void print(PrintCommand command);   // the five Print buttons, Cmdresults, mnuresults

    // The clear routines of the five frames.
    void clear_duvi_results();
    void clear_usda_results();
    void clear_riprap_basin_results();
    void clear_usbr_results();
    void clear_contra_costa_results();

    const ReportSelectionFlags& report_flags() const { return flags_; }
    // Every box's text by control name, the riprap class included.
    BoxTexts box_texts() const;
    QString box_text(const std::string& name) const;
    // What the close handed back (answer Yes); none before the close or after No.
    const std::optional<DissipatorReturn>& handed_back() const { return handed_back_; }

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void load();
    void show_metric_captions();
    void show_riprap_class_size();
    void leave_field(QLineEdit* box);
    void commit_focused_field();
    DissipatorInputs inputs() const;
    void apply(const MethodResult& result);
    void set_box(const std::string& name, const std::string& text);
    void empty_boxes(const auto& names);

    const project::Session& session_;
    platform::UiServices& ui_;
    DissipatorHandOver needs_;
    DissipatorWindowHooks hooks_;
    platform::RefusedCharacterTeller refused_;
    ReportSelectionFlags flags_;
    std::optional<DissipatorReturn> handed_back_;
    std::map<std::string, QLineEdit*> boxes_;
    std::string usda_note_;  // why the last analysis gave no USDA design
    std::string riprap_note_;  // the riprap basin's range warning of the last analysis
    std::string width_note_;   // why the last analysis designed nothing sized from the basin width
    std::string contra_costa_note_;  // why the last analysis designed no Contra Costa basin
    std::string usbr_note_;          // why the last analysis designed no USBR Type VI basin
    // Each method's note under its figures, by the name of the note (kUsdaNote, ...).
    std::map<std::string, QLabel*> notes_;
    void show_notes();
    void bring_basin_reasons_into_view();
    QComboBox* riprap_class_ = nullptr;
    QLineEdit* l2byh2_ = nullptr;
    QLineEdit* h3_ = nullptr;
    std::vector<QLabel*> length_labels_, velocity_labels_, discharge_labels_;
    bool in_rule_ = false;
    // The end-sill height shown was computed by the last Analyze, not typed: the next
    // Analyze computes it again, and the close hands back none.
    bool h3_computed_ = false;
    // A method's inputs were changed after its design: its results are cleared and its
    // own print waits for the next Analyze; the all-methods report says so in its block.
    bool riprap_out_of_date_ = false;
    bool contra_costa_out_of_date_ = false;
    void inputs_changed(PrintCommand method);
};

// Shows the window modally over `parent` and returns what its close handed back.
std::optional<DissipatorReturn> show_dissipator_window(const project::Session& session, platform::UiServices& ui,
                                                       const DissipatorHandOver& needs, QWidget* parent,
                                                       DissipatorWindowHooks hooks = {});

}  // namespace energy
