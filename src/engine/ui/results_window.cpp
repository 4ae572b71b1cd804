#include "engine/ui/results_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/number_text.h"
#include "common/text_map.h"
#include "common/unit_constants.h"
#include "culvert/core/culvert_record.h"
#include "engine/core/result_boxes.h"
#include "engine/core/solve_culvert.h"
#include "engine/core/warning_text.h"
#include "engine/store/culvert_results_store.h"
#include "platform/qt_text.h"
#include "platform/ui/input_filters.h"
#include "platform/ui/menu_item.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/ui_services.h"
#include "project/store/connections.h"
#include "project/store/session.h"

#include <QAction>
#include <QDebug>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <algorithm>

namespace engine {
namespace {

// How long a solve takes from the command to the results in their boxes; off
// unless asked for with QT_LOGGING_RULES="tessaline.solve.debug=true".
Q_LOGGING_CATEGORY(solve_timing, "tessaline.solve", QtInfoMsg)

using platform::q;

QString indexed(const char* box, int index) { return QStringLiteral("%1[%2]").arg(box).arg(index); }

constexpr const char* kTitle = platform::kApplicationTitle;
constexpr const char* kSolvedMessage = "Solved. Please Check Your Results and Save!";
constexpr const char* kNothingToSave = "There are no results to save yet. Please press SOLVE first.";

// The warnings for the user, one line per cause; the solver's own steps go to the log.
std::string warnings_text(const Diagnostics& diagnostics, const std::string& culvert_number)
{
    for (const Diagnostic& d : diagnostics.entries())
        if (d.severity == Severity::Warning)
            qInfo().noquote() << "solve of culvert" << QString::fromStdString(culvert_number) << "-"
                              << QString::fromStdString(d.level) << QString::fromStdString(d.step) << ":"
                              << QString::fromStdString(d.what);
    // A warning may name a value that could not be computed or a datum the solve took in place of an
    // untyped one; the lines below say which, so the heading claims neither.
    std::string text = "The solve finished with warnings. Please check these results before you save them.\n";
    for (const std::string& line : warning_lines(diagnostics.entries(), culvert_number)) text += "\n" + line;
    return text;
}

}  // namespace

ResultsWindow::ResultsWindow(project::Session& session, platform::UiServices& ui,
                             std::map<std::string, std::string> culvert_row, QWidget* parent,
                             ResultsWindowHooks hooks)
    : QDialog(parent), session_(session), ui_(ui), culvert_(std::move(culvert_row)), hooks_(std::move(hooks))
{
    setObjectName("frmCulvertresults");
    setWindowTitle("Results");
    build();
    platform::menu_shortcuts_over_boxes(this);  // Ctrl+C writes the report, also from a result box

    if (!common::is_english(session_.UnitSystem)) apply_metric_labels();
    const std::string number = culvert_.count("CULVERT_NUMBER") ? culvert_.at("CULVERT_NUMBER") : std::string();
    const LoadedResults loaded = load_culvert_results(session_, number);
    if (!loaded.outcome) ui_.tell(loaded.outcome.message());
    if (loaded.row) {
        // Solved and saved before: shown as stored, and solved again at once.
        show_texts(*loaded.row);
        for (const auto& entry : *loaded.row) stored_keys_.insert(entry.first);
        remember_texts();
        run_solve(false);
    } else {
        // No results yet: the boxes stay empty until a solve fills them, so
        // that nothing looks like a result that was never computed.
        boxes_.at("CULVERT_NUMBER")->setText(q(number));
        remember_texts();
    }
    saved_ = false;
    if (session_.ProjectReadOnly) findChild<QAction*>("mnuSave")->setEnabled(false);
    const bool crossing = culvert_.count("CULVERT_TYPE") && culvert_.at("CULVERT_TYPE") == "MCC";
    individual_frame_->setVisible(crossing);
    crossing_heading_->setVisible(crossing);
    for (QLabel* name : crossing_culverts_) name->setVisible(crossing);
    // Where the screen is narrower than the size hint, the headings wrap onto
    // more lines than the hint counted: the window asks for the height they
    // take at the width it gets, so that no level row waits below a scroll.
    platform::fit_to_screen(*this, platform::wanted_on_screen(*this, *results_scroll_->widget()));
}

QLineEdit* ResultsWindow::add_box(QWidget* parent, const std::string& key, const QString& object_name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(object_name);
    platform::show_read_only(box);  // results are shown, never typed: Tab passes them over
    box->setMinimumWidth(64);
    boxes_[key] = box;
    return box;
}

void ResultsWindow::build()
{
    auto* results_frame = new QGroupBox(this);
    results_frame->setObjectName("Results_Frame");
    auto* frame_layout = new QVBoxLayout(results_frame);
    const char* level_rows[] = {"Design", "Max", "Check"};
    // A column's heading takes as many lines as it needs over a box no wider
    // than its figures: the performance table and the tailwater summary then
    // stand whole on a 1024-pixel screen.
    const auto heading = [](const char* text, QWidget* parent) {
        auto* label = new QLabel(text, parent);
        label->setWordWrap(true);
        return label;
    };
    const auto unit_label = [this](QWidget* parent, std::vector<QLabel*>& group, const char* array, const char* text) {
        auto* label = new QLabel(text, parent);
        label->setObjectName(indexed(array, int(group.size())));
        group.push_back(label);
        return label;
    };

    // Performance table.
    auto* summary = new QGroupBox("CULVERT PERFORMANCE", results_frame);
    summary->setObjectName("Fr_summary");
    auto* grid = new QGridLayout(summary);
    struct Column {
        const char* box;
        const char* heading;
        int unit;  // 0 discharge, 1 length, 2 velocity, 3 none
    };
    const Column columns[] = {{"QD", "Discharge", 0},           {"hwic", "Inlet Control Depth", 1},
                              {"hwicel", "Head- water Elev.", 1}, {"depthtw", "Tailwater Depth", 1},
                              {"crit_depth", "Critical Depth", 1}, {"houtlet", "ho", 1},
                              {"H_Outlet", "H", 1},               {"El_houtlet", "EL ho", 1},
                              {"controlhwel", "Control Head- water El.", 1}, {"hwbyd", "HW / D  Ratio", 3},
                              {"outletvel", "Outlet Velocity", 2}};
    // A crossing's level row shows one culvert's figures: the column after the level
    // names it ("#2"), as the crossing report names it in its row.
    constexpr int kFirstColumn = 2;
    grid->addWidget(new QLabel("INLET CONTROL", summary), 0, kFirstColumn + 1, 1, 2);
    grid->addWidget(new QLabel("OUTLET CONTROL", summary), 0, kFirstColumn + 3, 1, 5);
    crossing_heading_ = new QLabel("Culvert", summary);
    crossing_heading_->setObjectName("lblCrossingCulvert");
    grid->addWidget(crossing_heading_, 1, 1);
    for (int c = 0; c < int(std::size(columns)); ++c) {
        const int column = c + kFirstColumn;
        grid->addWidget(heading(columns[c].heading, summary), 1, column);
        if (columns[c].unit == 0) grid->addWidget(unit_label(summary, discharge_labels_, "cfscms", "cfs"), 2, column);
        if (columns[c].unit == 1) grid->addWidget(unit_label(summary, length_labels_, "ftm", "ft"), 2, column);
        if (columns[c].unit == 2) grid->addWidget(unit_label(summary, velocity_labels_, "fpsmps", "ft/sec"), 2, column);
        for (int level = 0; level < 3; ++level)
            grid->addWidget(add_box(summary, box_key(columns[c].box, level), indexed(columns[c].box, level)),
                            level + 3, column);
    }
    for (int level = 0; level < 3; ++level) {
        grid->addWidget(new QLabel(level_rows[level], summary), level + 3, 0);
        auto* name = new QLabel(summary);
        name->setObjectName(indexed("crossing_culvert", level));
        crossing_culverts_[std::size_t(level)] = name;
        grid->addWidget(name, level + 3, 1);
    }
    frame_layout->addWidget(summary);
    tailwater_note_ = new QLabel(results_frame);
    tailwater_note_->setObjectName("lblTailwaterNote");
    tailwater_note_->setWordWrap(true);
    tailwater_note_->setVisible(false);
    frame_layout->addWidget(tailwater_note_);

    auto* lower = new QHBoxLayout;
    // Roadway overtopping.
    auto* roadway = new QGroupBox("Summary of Roadway Overtopping Results", results_frame);
    roadway->setObjectName("sumroadway");
    auto* road_grid = new QGridLayout(roadway);
    road_grid->addWidget(new QLabel("Min. Road Elv.", roadway), 0, 0);
    road_grid->addWidget(add_box(roadway, "MINROADELE", "minRoadEle"), 0, 1);
    road_grid->addWidget(unit_label(roadway, length_labels_, "ftm", "ft"), 0, 2);
    road_grid->addWidget(heading("Overtopping Q", roadway), 1, 1);
    road_grid->addWidget(heading("Overtopping Headwater Elev", roadway), 1, 2);
    road_grid->addWidget(unit_label(roadway, discharge_labels_, "cfscms", "cfs"), 2, 1);
    road_grid->addWidget(unit_label(roadway, length_labels_, "ftm", "ft"), 2, 2);
    for (int level = 0; level < 3; ++level) {
        road_grid->addWidget(new QLabel(level_rows[level], roadway), level + 3, 0);
        road_grid->addWidget(add_box(roadway, box_key("Q_Overtop", level), indexed("Q_Overtop", level)), level + 3, 1);
        road_grid->addWidget(add_box(roadway, box_key("Overtoprdel", level), indexed("Overtoprdel", level)), level + 3, 2);
    }
    lower->addWidget(roadway);

    // Tailwater summary.
    auto* tailwater = new QGroupBox("Summary of Tailwater Computations", results_frame);
    tailwater->setObjectName("SummaryTW");
    auto* tw_grid = new QGridLayout(tailwater);
    const char* tw_headings[] = {"Discharge", "Elevation", "Flow Depth", "Velocity", "Shear"};
    for (int c = 0; c < 5; ++c) tw_grid->addWidget(heading(tw_headings[c], tailwater), 0, c + 1);
    tw_grid->addWidget(unit_label(tailwater, discharge_labels_, "cfscms", "cfs"), 1, 1);
    tw_grid->addWidget(unit_label(tailwater, length_labels_, "ftm", "ft"), 1, 2);
    tw_grid->addWidget(unit_label(tailwater, length_labels_, "ftm", "ft"), 1, 3);
    tw_grid->addWidget(unit_label(tailwater, velocity_labels_, "fpsmps", "ft/sec"), 1, 4);
    shear_label_ = new QLabel("psf", tailwater);
    shear_label_->setObjectName("lblshearforce");
    tw_grid->addWidget(shear_label_, 1, 5);
    for (int level = 0; level < 3; ++level) {
        tw_grid->addWidget(new QLabel(level_rows[level], tailwater), level + 2, 0);
        tw_grid->addWidget(add_box(tailwater, box_key("qtailwater", level), indexed("qtailwater", level)), level + 2, 1);
        tw_grid->addWidget(add_box(tailwater, box_key("elevtw", level), indexed("elevtw", level)), level + 2, 2);
        tw_grid->addWidget(add_box(tailwater, box_key("depthtw", level + 3), indexed("depthtw", level + 3)),
                           level + 2, 3);
        tw_grid->addWidget(add_box(tailwater, box_key("veltw", level), indexed("veltw", level)), level + 2, 4);
        tw_grid->addWidget(add_box(tailwater, box_key("sftw", level), indexed("sftw", level)), level + 2, 5);
    }
    lower->addWidget(tailwater);
    frame_layout->addLayout(lower);

    // Each culvert of a crossing.
    individual_frame_ = new QGroupBox("Individual Culvert Performance", results_frame);
    individual_frame_->setObjectName("Frame_ICP");
    auto* icp = new QGridLayout(individual_frame_);
    for (int j = 0; j < 4; ++j) icp->addWidget(new QLabel(QStringLiteral("Culvert #%1").arg(j + 1), individual_frame_), 0, j + 1);
    struct IcpRow {
        const char* box;
        const char* label;
    };
    const IcpRow icp_rows[] = {{"DQicp", "Design Discharge"}, {"fdicp", "Flow Depth"},
                               {"MQicp", "Max Discharge"},    {"fMicp", "Flow Depth"},
                               {"CQicp", "Check Discharge"},  {"fCicp", "Flow Depth"}};
    for (int r = 0; r < 6; ++r) {
        icp->addWidget(new QLabel(icp_rows[r].label, individual_frame_), r + 1, 0);
        for (int j = 0; j < 4; ++j)
            icp->addWidget(add_box(individual_frame_, box_key(icp_rows[r].box, j), indexed(icp_rows[r].box, j)),
                           r + 1, j + 1);
    }
    frame_layout->addWidget(individual_frame_);

    // Hidden boxes: the flow section of each level, Ke and the culvert number.
    auto* hidden = new QGroupBox(results_frame);
    hidden->setObjectName("Frame1");
    auto* hidden_layout = new QHBoxLayout(hidden);
    const char* section_names[3][4] = {{"Dhydrad", "Darea", "Dperi", "dn_Des"},
                                       {"Mhydrad", "Marea", "Mperi", "dn_Max"},
                                       {"Chydrad", "Carea", "CPeri", "dn_Chk"}};
    for (int level = 0; level < 3; ++level) {
        const SectionKeys keys = section_keys(level);
        const std::string* key_order[] = {&keys.hydrad, &keys.area, &keys.perimeter, &keys.depth};
        for (int k = 0; k < 4; ++k) hidden_layout->addWidget(add_box(hidden, *key_order[k], section_names[level][k]));
    }
    hidden_layout->addWidget(add_box(hidden, "KECOEFF", "KeCoeff"));
    hidden_layout->addWidget(add_box(hidden, "CULVERT_NUMBER", "RCULVERT_NUMBER"));
    hidden->setVisible(false);
    frame_layout->addWidget(hidden);
    // Every box is read-only and looks it, as the computed boxes of the other windows do;
    // its text stays as legible as a typed value (a disabled frame would grey it out).

    auto* solve_button = new QPushButton("SOLVE", this);
    solve_button->setObjectName("CmdSolve");
    solve_button->setAutoDefault(false);
    connect(solve_button, &QPushButton::clicked, this, [this] { solve(); });

    auto* menu_bar = new QMenuBar(this);
    QMenu* file = menu_bar->addMenu("&File");
    platform::add_menu_item(file, "mnuSave", "&Save Results", QKeySequence(Qt::CTRL | Qt::Key_S), this, [this] { save_results(); });
    file->addSeparator();
    platform::add_menu_item(file, "mnuculvert_report", "&Culvert Report", QKeySequence(Qt::CTRL | Qt::Key_C), this, [this] { culvert_report(); });
    file->addSeparator();
    platform::add_menu_item(file, "mnuexit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_X), this, [this] { close(); });
    QMenu* help = menu_bar->addMenu("&Help");
    platform::add_menu_item(help, "mnuresulthelp", "Help", QKeySequence(Qt::Key_F1), this, [this] { ui_.show_help("results"); });
    platform::add_menu_item(help, "mnuaboutresult", "About Rivenor", {}, this, [this] { ui_.show_about(); });

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu_bar);
    // The results scroll where the screen is smaller than they are (four culverts
    // side by side on a 1024 x 768 screen); SOLVE stays in view below them.
    results_scroll_ = static_cast<QScrollArea*>(platform::scrolled_where_small(results_frame));
    layout->addWidget(results_scroll_, 1);
    layout->addWidget(solve_button, 0, Qt::AlignHCenter);
}

void ResultsWindow::apply_metric_labels()
{
    for (QLabel* l : length_labels_) l->setText("m");
    for (QLabel* l : velocity_labels_) l->setText("m/sec");
    for (QLabel* l : discharge_labels_) l->setText("cms");
    shear_label_->setText("Pa");
}

void ResultsWindow::show_texts(const std::map<std::string, std::string>& texts)
{
    for (const auto& [key, text] : texts)
        if (auto it = boxes_.find(key); it != boxes_.end()) it->second->setText(QString::fromStdString(text));
    // A level below the crest has no overtopping headwater to show.
    for (int level = 0; level < 3; ++level)
        if (auto it = boxes_.find(box_key("Overtoprdel", level)); it != boxes_.end() && texts.count(it->first))
            it->second->setText(QString::fromStdString(shown_overtopping_elevation(texts, level)));
    // What the solve never computes for this culvert is shown empty, not as its "0.0".
    for (const std::string& key : never_computed())
        if (auto it = boxes_.find(key); it != boxes_.end() && texts.count(key)) it->second->clear();
    // A level without a discharge was not solved: a saved row keeps it cleared, and it shows
    // no figure.
    for (int level = 0; level < 3; ++level) {
        const auto discharge = texts.find(box_key("QD", level));
        if (discharge == texts.end()) continue;
        const auto q = common::parse_number(discharge->second);
        if (q && *q > 0) continue;
        for (const std::string& key : level_box_keys(level))
            if (auto it = boxes_.find(key); it != boxes_.end()) it->second->clear();
    }
}

std::vector<std::string> ResultsWindow::never_computed() const
{
    return never_computed_keys(common::text_or_empty(culvert_, "TWOPTIONVAL"), find_culverts_in_use(culvert_));
}

std::map<std::string, std::string> ResultsWindow::texts() const
{
    std::map<std::string, std::string> row;
    for (const auto& [key, box] : boxes_) row[key] = box->text().toStdString();
    // A level below the crest shows no overtopping elevation and keeps its "0.00".
    for (int level = 0; level < 3; ++level)
        if (const std::string key = box_key("Overtoprdel", level); row.count(key))
            row[key] = stored_overtopping_elevation(row, level);
    for (const std::string& key : never_computed())
        if (auto it = row.find(key); it != row.end() && it->second.empty()) it->second = "0.0";
    // A level the last solve left unsolved shows no figure and keeps the texts of a cleared
    // row, never a figure of its own.
    for (int level = 0; level < 3; ++level)
        if (solved_ && !level_figures_[std::size_t(level)].solved)
            for (const std::string& key : level_box_keys(level))
                if (auto it = row.find(key); it != row.end() && it->second.empty()) it->second = cleared_text(key);
    return row;
}

void ResultsWindow::remember_texts() { baseline_ = texts(); }

// Only the boxes that the results row keeps count: the others are shown by
// each solve and never stored, so they hold nothing that leaving would lose.
bool ResultsWindow::has_unsaved_results() const
{
    const auto now = texts();
    for (const auto& [key, text] : now) {
        if (!stored_keys_.empty() && !stored_keys_.count(key)) continue;
        const auto it = baseline_.find(key);
        if (it == baseline_.end() || it->second != text) return true;
    }
    return false;
}

QString ResultsWindow::box_text(const std::string& key) const
{
    const auto it = boxes_.find(key);
    return it == boxes_.end() ? QString() : it->second->text();
}

std::map<std::string, std::string> ResultsWindow::shown_results() const
{
    std::map<std::string, std::string> texts;
    for (const auto& [key, box] : boxes_) texts[key] = box->text().toStdString();
    return texts;
}

void ResultsWindow::solve() { run_solve(true); }

void ResultsWindow::run_solve(bool confirm)
{
    QElapsedTimer timer;
    timer.start();
    SolveResult result;
    {
        platform::BusyCursor busy(ui_);
        result = solve_culvert(culvert_, session_.UnitSystem);
    }
    std::map<std::string, std::string> shown = result.results;
    shown.erase("CULVERT_NUMBER");  // the row keeps the number it was opened on
    // A refused solve computed nothing: its cleared boxes stay empty rather
    // than showing zeros that would read as results.
    if (result.status == SolveStatus::Refused)
        for (auto& entry : shown) entry.second.clear();
    show_texts(shown);
    qCDebug(solve_timing).noquote() << "culvert" << q(culvert_number()) << "solved and shown in"
                                    << QString::number(timer.nsecsElapsed() / 1e6, 'f', 3) << "ms";
    for (const auto& [column, text] : result.writebacks) {
        culvert_[column] = text;
        writebacks_[column] = text;
    }
    solved_ = result.status != SolveStatus::Refused;
    broken_back_length_ = result.BrokenBackLength;
    last_culvert_index_ = find_culverts_in_use(culvert_);
    level_figures_ = result.levels;
    std::array<std::string, 3> depths;
    for (int level = 0; level < 3; ++level) depths[std::size_t(level)] = result.results[box_key("depthtw", level)];
    const bool crossing_type = common::text_or_empty(culvert_, "CULVERT_TYPE") == "MCC";
    const std::string note = result.status == SolveStatus::Refused
                                 ? std::string()
                                 : tailwater_depth_note(result.levels, depths, crossing_type, session_.UnitSystem);
    tailwater_note_->setText(q(note));
    tailwater_note_->setVisible(!note.empty());
    for (int level = 0; level < 3; ++level) {
        const int culvert = level_figures_[std::size_t(level)].crossing_row.culvert;
        crossing_culverts_[std::size_t(level)]->setText(culvert >= 0 ? QStringLiteral("#%1").arg(culvert + 1) : QString());
    }
    for (const std::string& message : result.messages) ui_.tell(message, platform::Icon::Information, kTitle);
    switch (result.status) {
    case SolveStatus::Refused: ui_.tell(result.message, platform::Icon::Warning); return;
    case SolveStatus::Solved:
        if (confirm) ui_.tell(kSolvedMessage, platform::Icon::Information, kTitle);
        break;
    case SolveStatus::SolvedWithWarnings:
        ui_.tell(warnings_text(result.diagnostics, culvert_number()), platform::Icon::Warning, kTitle);
        break;
    }
    saved_ = false;
}

std::string ResultsWindow::culvert_number() const
{
    return common::text_or_empty(culvert_, "CULVERT_NUMBER");
}

void ResultsWindow::save_results()
{
    const std::string number = culvert_number();
    if (number.empty()) {
        ui_.tell("Culvert number can't be blank.  Please enter valid unique Culvert Number");
        return;
    }
    boxes_.at("CULVERT_NUMBER")->setText(q(number));
    std::map<std::string, std::string> row = texts();
    // What the boxes show: the row fills in the "0.0" of what the solve never computes.
    const auto shown = shown_results();
    const bool any_result = std::any_of(shown.begin(), shown.end(), [](const auto& entry) {
        return entry.first != "CULVERT_NUMBER" && !entry.second.empty();
    });
    if (!any_result) {
        ui_.tell(kNothingToSave, platform::Icon::Warning);
        return;
    }
    if (const auto saved = save_culvert_results(session_, number, row); !saved) {
        ui_.tell(project::project_write_failure(session_, saved.message()), platform::Icon::Warning);
        return;
    }
    ui_.tell("Record Saved", platform::Icon::Information);
    saved_ = true;
    remember_texts();
}

void ResultsWindow::culvert_report()
{
    if (!solved_) {
        ui_.tell(std::string(culvert::kNoCulvertInformation), platform::Icon::Information);
        return;
    }
    if (hooks_.culvert_report)
        hooks_.culvert_report(*this);
    else
        ui_.tell("The culvert report is not available in this version of Tessaline yet.", platform::Icon::Information);
}

void ResultsWindow::done(int result)
{
    // Asked only when a box differs from what was loaded or last saved; No is the default.
    // A project opened for viewing only has nothing that could be saved.
    if (!session_.ProjectReadOnly && has_unsaved_results() && !ui_.ask_exit_without_saving()) return;
    QDialog::done(result);
}

std::map<std::string, std::string> show_results_window(project::Session& session, platform::UiServices& ui,
                                                       const std::map<std::string, std::string>& culvert_row,
                                                       QWidget* parent, ResultsWindowHooks hooks)
{
    ResultsWindow window(session, ui, culvert_row, parent, std::move(hooks));
    ui.run_modal(window);
    return window.record_writebacks();
}

}  // namespace engine
