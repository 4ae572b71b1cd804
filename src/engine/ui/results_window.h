#pragma once

// The results window (frmCulvertresults): the performance of one culvert at its
// design, maximum and check discharges, the tailwater, the roadway overtopping
// and, for a crossing of several culverts, each culvert's share. SOLVE runs
// the solver on the culvert record it was opened on; Save writes the
// CULVERT_RESULTS row. A culvert that has a saved row is solved at once.

#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <vector>
#include <set>
#include <string>

#include "engine/core/solve_context.h"

class QLabel;
class QLineEdit;
class QGroupBox;
class QScrollArea;

namespace platform {
class UiServices;
}
namespace project {
struct Session;
}

namespace engine {

class ResultsWindow;

// The writers the results window hands its culvert to; one that is not given
// says that it is not available yet.
struct ResultsWindowHooks {
    // The culvert report, run only while the window holds the results of a solve.
    std::function<void(ResultsWindow& window)> culvert_report;
};

class ResultsWindow : public QDialog {
    Q_OBJECT
public:
    // `culvert_row` is the culvert record as the input window holds it (column -> text).
    ResultsWindow(project::Session& session, platform::UiServices& ui, std::map<std::string, std::string> culvert_row,
                  QWidget* parent = nullptr, ResultsWindowHooks hooks = {});

    void solve();           // CmdSolve
    void save_results();    // mnuSave
    void culvert_report();  // mnuculvert_report

    bool results_saved() const { return saved_; }

    // The text of a result box, by its key (a CULVERT_RESULTS column, or "hwbyd[0]" and the like).
    QString box_text(const std::string& key) const;

    // The columns of the culvert record the solves rewrote (an empty RDCD or
    // SLOPE_IRR becomes "0.0"), for the input window to take into its boxes.
    const std::map<std::string, std::string>& record_writebacks() const { return writebacks_; }

    // What the culvert report reads: the record the window was opened on with the solves'
    // write-backs, every result box's text by its key, and the last solve's figures.
    const std::map<std::string, std::string>& culvert_record() const { return culvert_; }
    std::map<std::string, std::string> shown_results() const;
    bool holds_solve() const { return solved_; }  // the last solve computed results
    double broken_back_length() const { return broken_back_length_; }
    int last_culvert_index() const { return last_culvert_index_; }
    // The last solve's figures of each level as numbers, by level (0 Design, 1 Max, 2 Check).
    const std::array<LevelFigures, 3>& level_figures() const { return level_figures_; }

protected:
    void done(int result) override;

private:
    void build();
    // The solve; `confirm` says "Solved" when every value was computed (the SOLVE
    // command does, the solve when the window opens does not). Warnings are always listed.
    void run_solve(bool confirm);
    void apply_metric_labels();
    void show_texts(const std::map<std::string, std::string>& texts);
    std::map<std::string, std::string> texts() const;  // every box by its key
    // The boxes the solve never fills for this culvert (never_computed_keys).
    std::vector<std::string> never_computed() const;
    void remember_texts();
    bool has_unsaved_results() const;
    std::string culvert_number() const;
    QLineEdit* add_box(QWidget* parent, const std::string& key, const QString& object_name);

    project::Session& session_;
    platform::UiServices& ui_;
    std::map<std::string, std::string> culvert_;
    std::map<std::string, std::string> writebacks_;
    std::map<std::string, QLineEdit*> boxes_;
    std::vector<QLabel*> length_labels_, velocity_labels_, discharge_labels_;
    QLabel* shear_label_ = nullptr;
    QGroupBox* individual_frame_ = nullptr;
    QScrollArea* results_scroll_ = nullptr;
    ResultsWindowHooks hooks_;
    bool saved_ = false;
    // The boxes as loaded or last saved: leaving asks only when they differ.
    std::map<std::string, std::string> baseline_;
    std::set<std::string> stored_keys_;  // the columns of the results row, when one was loaded
    bool solved_ = false;
    double broken_back_length_ = 0;
    int last_culvert_index_ = 0;
    std::array<LevelFigures, 3> level_figures_{};
    // A crossing's culvert behind each level row, named beside the level.
    QLabel* crossing_heading_ = nullptr;
    // Under the level table: which tailwater ho took, where it is not the Tailwater Depth.
    QLabel* tailwater_note_ = nullptr;
    std::array<QLabel*, 3> crossing_culverts_{};
};

// Opens the results window modally on a culvert record and returns the columns
// of the record that its solves rewrote, for the input window to apply.
std::map<std::string, std::string> show_results_window(project::Session& session, platform::UiServices& ui,
                                                       const std::map<std::string, std::string>& culvert_row,
                                                       QWidget* parent, ResultsWindowHooks hooks = {});

}  // namespace engine
