#include "input/ui/culvert_window.h"

#include "common/unit_constants.h"
#include "culvert/core/culvert_number.h"
#include "culvert/core/new_culvert.h"
#include "culvert/store/culvert_store.h"
#include "input/core/barrel_rules.h"
#include "input/core/barrel_sizes.h"
#include "input/core/box_texts.h"
#include "input/core/entry_checks.h"
#include "input/core/roadway_rules.h"
#include "input/ui/culvert_data_tab.h"
#include "input/ui/flow_data_tab.h"
#include "input/ui/roadway_tab.h"
#include "input/ui/tailwater_tab.h"
#include "platform/qt_text.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/typing_note.h"
#include "platform/ui/ui_services.h"
#include "project/store/connections.h"
#include "project/store/session.h"
#include "common/words.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace input {

using culvert::CulvertRecord;
using culvert::IrregularChannel;
using culvert::RoadwayProfile;
using C = culvert::CulvertColumn;
using platform::q;

// --- Building ------------------------------------------------------------------

CulvertWindow::CulvertWindow(project::Session& session, platform::UiServices& ui, CulvertWindowHooks hooks,
                             QWidget* parent)
    : QDialog(parent), session_(session), ui_(ui), hooks_(std::move(hooks))
{
    setObjectName("frmculvertmain");
    setWindowTitle("TessalineVA");
    platform::BusyCursor busy(ui_);
    build();
    move(0, 0);

    session_.NumberFormat = "0.000";
    project::set_unit_constants(session_);
    if (!common::is_english(session_.UnitSystem)) apply_metric_display();
    session_.SubAreaCount = 15;
    session_.CurrentBarrelRow = 0;

    // A project opened for viewing only: culverts are shown, never added or changed.
    if (session_.ProjectReadOnly) {
        read_only_ = true;
        if (session_.CulvertWindowMode == "add") {
            ui_.tell(project::read_only_project_notice(session_), platform::Icon::Warning);
            loaded_ = false;
            return;
        }
    }

    // A project file that lacks columns of the culvert record cannot store
    // what this window edits: such a culvert is only shown.
    const culvert::ColumnCheck columns = culvert::missing_culvert_columns(session_);
    if (!columns.outcome) {
        load_failed(columns.outcome.message());
        return;
    }
    if (!columns.missing.empty()) {
        read_only_ = true;
        ui_.tell("This project file was written by an older release and lacks culvert columns (" +
                     common::listed(columns.missing) +
                     "). The culvert is shown read-only, so that no change is lost; open the project again and "
                     "accept the update to edit it.",
                 platform::Icon::Warning);
        if (session_.CulvertWindowMode == "add") {
            loaded_ = false;
            return;
        }
    }

    if (session_.CulvertWindowMode == "add") {
        screen_mode_->setText("ADD");
        enter_add_mode();
    } else {
        const culvert::LoadedCulvert loaded = culvert::load_culvert(session_, session_.SelectedCulvertNumber);
        if (!loaded.outcome || !loaded.record) {
            load_failed(loaded.outcome ? "Culvert " + session_.SelectedCulvertNumber +
                                             " is not in the project database any more."
                                       : loaded.outcome.message());
            return;
        }
        if (!show_loaded_culvert(*loaded.record)) return;
        tabs_->setCurrentIndex(0);
        sync_tab_display(0);
        screen_mode_->setText("VIEW");
        set_screen_mode("View");
        if (session_.CulvertWindowMode == "edit" && !read_only_)
            enter_edit_mode();
        else
            menu_save_->setEnabled(false);
    }
    update_status_bar();
}

bool CulvertWindow::load_failed(const std::string& message)
{
    ui_.tell(message, platform::Icon::Warning);
    loaded_ = false;
    return false;
}

void CulvertWindow::build()
{
    build_menu_and_toolbar();

    auto* mode_row = new QHBoxLayout;
    mode_row->addWidget(new QLabel("SCREEN MODE:", this));
    screen_mode_ = new QLabel(this);
    screen_mode_->setObjectName("screenmode");
    screen_mode_->setMinimumWidth(60);
    QFont bold = screen_mode_->font();
    bold.setBold(true);
    screen_mode_->setFont(bold);
    mode_row->addWidget(screen_mode_);
    mode_row->addSpacing(30);
    mode_row->addWidget(new QLabel("Current Culvert Number:", this));
    status_number_ = new QLabel(this);
    status_number_->setObjectName("lblStatus");
    status_number_->setTextFormat(Qt::PlainText);  // a typed number is never markup
    status_number_->setFont(bold);
    status_number_->setMinimumWidth(100);
    mode_row->addWidget(status_number_);
    mode_row->addStretch();

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    culvert_tab_ = new CulvertDataTab(*this);
    tabs_->addTab(platform::scrolled_where_small(culvert_tab_), "CULVERT DATA");
    flow_tab_ = new FlowDataTab(*this);
    tabs_->addTab(platform::scrolled_where_small(flow_tab_), "FLOW DATA");
    tabs_->addTab(platform::scrolled_where_small(build_roadway_page()), "ROADWAY/TAILWATER DATA");
    // A discharge typed on the flow-data tab is shown beside the rating curve.
    connect(flow_tab_, &FlowDataTab::discharge_left, this,
            [this](int level, const std::string& text) { tailwater_tab_->set_discharge_copy(level, text); });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) { sync_tab_display(tab); });

    auto* status = new QStatusBar(this);
    status->setObjectName("StatusBar");
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        panels_[std::size_t(i)] = new QLabel(status);
        panels_[std::size_t(i)]->setObjectName(QString("StatusBar_panel%1").arg(i + 1));
        panels_[std::size_t(i)]->setTextFormat(Qt::PlainText);  // the project's name as typed
        status->addWidget(panels_[std::size_t(i)], i == 0 ? 2 : 1);
    }

    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addLayout(mode_row);
    layout->addWidget(tabs_, 1);
    layout->addWidget(new platform::TypingNote(this));
    layout->addWidget(status);
    // Its whole size where the screen has room; on a small screen the tabs scroll
    // and the note line and the status bar stay in view.
    platform::fit_to_screen(*this, sizeHint());
}

// The roadway and the tailwater side by side in one frame.
QWidget* CulvertWindow::build_roadway_page()
{
    auto* page = new QWidget(this);
    auto* page_layout = new QVBoxLayout(page);
    roadway_frame_ = new QGroupBox("Roadway/Tailwater Data", page);
    roadway_frame_->setObjectName("CG_frame");
    auto* columns = new QHBoxLayout(roadway_frame_);
    roadway_tab_ = new RoadwayTab(*this);
    tailwater_tab_ = new TailwaterTab(*this);
    columns->addWidget(roadway_tab_);
    columns->addWidget(tailwater_tab_, 1);
    page_layout->addWidget(roadway_frame_);
    return page;
}

void CulvertWindow::watch_field(QWidget* box, CulvertWindowTab* tab, int role, int index)
{
    box->installEventFilter(this);
    fields_[box] = Field{tab, role, index};
}

QLabel* CulvertWindow::unit_label(QWidget* parent, const char* array, const char* english)
{
    auto& members = unit_labels_[array];
    auto* label = new QLabel(english, parent);
    label->setObjectName(q(control_name(array, int(members.size()))));
    members.push_back(label);
    return label;
}

void CulvertWindow::apply_metric_display()
{
    const std::pair<const char*, const char*> metric[] = {
        {"ftm", "m"}, {"inmm", "mm"}, {"cfscms", "cms"}, {"acha", "sq km"}, {"ftpftmpm", "m/m"}};
    for (const auto& [array, caption] : metric)
        for (QLabel* label : unit_labels_[array]) label->setText(caption);
    culvert_tab_->use_metric_sizes();
}

// The tabs' parts in the order of their boxes.
std::vector<CulvertWindowTab*> CulvertWindow::parts() const
{
    return {culvert_tab_, flow_tab_, roadway_tab_, tailwater_tab_};
}

// --- The record in the boxes ---------------------------------------------------

CulvertRecord CulvertWindow::record() const
{
    CulvertRecord r = record_;
    for (const CulvertWindowTab* part : parts()) part->read_columns(r);
    return r;
}

RoadwayProfile CulvertWindow::roadway_profile() const { return roadway_tab_->profile(); }

IrregularChannel CulvertWindow::irregular_channel() const { return tailwater_tab_->channel(); }

std::map<std::string, std::string> CulvertWindow::record_row() const
{
    const CulvertRecord r = record();
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < culvert::kCulvertColumnCount; ++i) row.emplace(culvert::kCulvertColumnNames[i], r.values()[i]);
    return row;
}

void CulvertWindow::set_column_texts(const std::map<std::string, std::string>& texts)
{
    CulvertRecord r = record();
    for (const auto& [name, text] : texts)
        if (std::string* value = r.find(name)) *value = text;
    put(r);
}

void CulvertWindow::put(const CulvertRecord& r)
{
    // A text put into the box being edited (a computed Tc from the Tc window's
    // SAVE) is what that box now holds on entry: No to a "clear computed"
    // question restores it, not what the box showed before the put.
    auto* editing = fields_.count(focus_.editing()) ? static_cast<QWidget*>(focus_.editing()) : nullptr;
    const std::string before = editing ? text_of(editing) : std::string();
    record_ = r;
    for (CulvertWindowTab* part : parts()) part->show_columns(r);
    if (editing && text_of(editing) != before) entry_text_ = text_of(editing);
}

void CulvertWindow::show_record(const CulvertRecord& r)
{
    put(r);
    culvert_tab_->refill_edge_list(true);
}

bool CulvertWindow::show_loaded_culvert(const CulvertRecord& loaded)
{
    CulvertRecord r = loaded;
    // The points of the profile and the channel: a culvert always shows its
    // own, never those of the culvert shown before.
    const auto profile = RoadwayTab::stored_profile(r);
    if (!profile.outcome) return load_failed(profile.outcome.message());
    const auto channel = TailwaterTab::stored_channel(r);
    if (!channel.outcome) return load_failed(channel.outcome.message());
    if (r[C::CULVERT_TYPE] == "MCC" && !r[C::CULVERT2_STR].empty()) unpack_flanking_culvert_text(r);

    show_record(r);
    roadway_tab_->set_profile(profile.value);
    tailwater_tab_->set_channel(channel.value);
    tailwater_tab_->forget_left_types();
    culvert_tab_->set_number_editable(false);
    status_number_->setText(q(r[C::CULVERT_NUMBER]));
    adding_ = false;
    session_.CurrentBarrelRow = 0;
    culvert_tab_->open_size_boxes(r);
    flow_tab_->show_flow_data(r);
    flow_tab_->start_edit();
    remember_entries();
    return true;
}

void CulvertWindow::remember_entries()
{
    baseline_record_ = record();
    baseline_profile_ = roadway_profile();
    baseline_channel_ = irregular_channel();
}

bool CulvertWindow::has_unsaved_entries() const
{
    return !same_entries(record(), baseline_record_) || !same_entries(roadway_profile(), baseline_profile_) ||
           !same_entries(irregular_channel(), baseline_channel_);
}

// --- Modes -----------------------------------------------------------------------

QString CulvertWindow::screen_mode() const { return screen_mode_->text(); }

void CulvertWindow::enter_edit_mode()
{
    editing_ = true;
    tabs_->setCurrentIndex(0);
    sync_tab_display(0);
    set_screen_mode("Edit");
    screen_mode_->setText("EDIT");
    CulvertRecord r = record();
    fill_blank_barrel_fields(r);
    put(r);
    flow_tab_->start_edit();
    remember_entries();
    set_toolbar_pressed(3, true);
}

void CulvertWindow::enter_add_mode()
{
    culvert_tab_->set_number_editable(true);
    status_number_->clear();
    set_screen_mode("Add");
    tabs_->setCurrentIndex(0);
    screen_mode_->setText("ADD");
    adding_ = true;
    const bool sloped = tailwater_tab_->sloped_sides_selected();
    CulvertRecord r = culvert::new_culvert_record(session_.ProjectId, session_.UnitSystem, sloped);
    session_.CurrentBarrelRow = 0;
    fill_inlet_edge_list(r);
    show_record(r);
    // A new culvert starts without points, whatever the window showed before.
    roadway_tab_->set_profile({});
    tailwater_tab_->set_channel({});
    tailwater_tab_->forget_left_types();
    tailwater_tab_->set_discharge_copies({"0.0", "0.0", "0.0"});
    flow_tab_->clear_computed_tc_tick();
    flow_tab_->start_edit();
    culvert_tab_->open_size_boxes(r);  // every row circular: no span
    sync_tab_display(0);
    remember_entries();
    set_toolbar_pressed(1, true);
}

void CulvertWindow::add_culvert()
{
    if (screen_mode() != "VIEW" || read_only_) return;
    platform::BusyCursor busy(ui_);
    enter_add_mode();
    update_status_bar();
}

void CulvertWindow::edit_culvert()
{
    if (screen_mode() != "VIEW" || read_only_) return;
    platform::BusyCursor busy(ui_);
    const std::string number = record()[C::CULVERT_NUMBER];
    const culvert::LoadedCulvert loaded = culvert::load_culvert(session_, number);
    if (!loaded.outcome || !loaded.record) {
        load_failed(loaded.outcome ? "Culvert " + number + " is not in the project database any more."
                                   : loaded.outcome.message());
        QDialog::reject();
        return;
    }
    if (!show_loaded_culvert(*loaded.record)) {
        QDialog::reject();
        return;
    }
    enter_edit_mode();
    update_status_bar();
}

bool CulvertWindow::save_culvert()
{
    if (screen_mode() == "VIEW" || read_only_) return false;
    told_in_command_.emplace();
    struct EndOfCommand {
        std::optional<std::vector<std::string>>& told;
        ~EndOfCommand() { told.reset(); }
    } end_of_command{told_in_command_};
    commit_focused_field();
    // A number longer than its box is refused, never cut: the first such box, tab by tab.
    for (int i = 0; i < tabs_->count(); ++i)
        for (QLineEdit* edit : tabs_->widget(i)->findChildren<QLineEdit*>())
            if (const RuleWarning w = too_long_warning(edit)) {
                show_warning(*w);
                return false;
            }
    CulvertRecord r = record();
    // A number is kept without blanks around it: "c-1 " is the culvert "c-1".
    r[C::CULVERT_NUMBER] = std::string(common::trim_blanks(r[C::CULVERT_NUMBER]));
    if (adding_) {
        // The key of the table: a number in use (in any case) is refused here
        // as well as when the number box is left.
        const culvert::SearchResult search = culvert::search_Culverts(session_, r[C::CULVERT_NUMBER]);
        if (!search.outcome) {
            ui_.tell(search.outcome.message());
            return false;
        }
        if (const RuleWarning w = check_culvert_number(r[C::CULVERT_NUMBER], search.existing, true)) {
            show_warning(*w);
            return false;
        }
    }
    // Tab by tab: a text that cannot be stored as a number, and the checks of
    // the record, are refused here, naming the box. An empty box or a 0 the
    // solve cannot use saves, and is named after "Record Saved".
    for (const RuleWarning& w : {check_barrel_entries(r, session_.UnitSystem), check_barrel_sizes(r, session_.UnitSystem),
                                 check_before_save(r), check_roadway_entries(r, session_.UnitSystem)}) {
        if (!w) continue;
        show_warning(*w);
        return false;
    }
    // The points are packed by the stored option codes.
    if (const auto packed = roadway_tab_->pack_profile(r); !packed) {
        ui_.tell(packed.message(), platform::Icon::Warning);
        return false;
    }
    if (const auto packed = tailwater_tab_->pack_channel(r); !packed) {
        ui_.tell(packed.message(), platform::Icon::Warning);
        return false;
    }
    if (r[C::CULVERT_TYPE] == "MCC") {
        r[C::CULVERT2_STR].clear();
        r[C::CULVERT3_STR].clear();
        r[C::CULVERT4_STR].clear();
    }
    const common::Outcome written =
        adding_ ? culvert::insert_culvert(session_, r) : culvert::update_culvert(session_, r);
    if (!written) {
        // The edits stay pending and the window keeps its mode.
        ui_.tell(culvert::culvert_write_failure(session_, written, r[C::CULVERT_NUMBER]), platform::Icon::Warning);
        return false;
    }
    put(r);
    remember_entries();
    status_number_->setText(q(r[C::CULVERT_NUMBER]));
    // A typed discharge a storm pick replaced in this edit is gone with the Save: named here.
    const std::string over_typed = flow_tab_->saved_over_typed(r);
    ui_.tell(over_typed.empty() ? std::string("Record Saved") : "Record Saved. " + over_typed,
             platform::Icon::Information);
    // A size far beyond its shape's table is kept as typed, and named so that a slip of the keys is seen.
    if (const std::string oversize = oversize_barrel_text(oversize_barrel_sizes(r, session_.UnitSystem));
        !oversize.empty())
        ui_.tell(oversize, platform::Icon::Warning);
    // An unfinished culvert is saved as it stands; what its solve will need is named once.
    if (const std::string needs = solve_needs_text(solve_needs(r)); !needs.empty())
        ui_.tell(needs, platform::Icon::Information);
    set_screen_mode("Save");
    screen_mode_->setText("VIEW");
    culvert_tab_->set_number_editable(false);
    adding_ = editing_ = false;
    for (int p : {5, 3, 1}) set_toolbar_pressed(p, false);
    session_.SelectedCulvertNumber = r[C::CULVERT_NUMBER];
    return true;
}

void CulvertWindow::solve()
{
    if (screen_mode() != "VIEW") return;
    set_toolbar_pressed(8, false);
    if (const RuleWarning w = check_roadway_for_solve(record(), roadway_profile())) {
        show_warning(*w);
        return;
    }
    if (!hooks_.open_results_window) {
        not_available("The results window");
        return;
    }
    platform::BusyCursor busy(ui_);
    hooks_.open_results_window(*this);
}

void CulvertWindow::reject()
{
    commit_focused_field();
    if (screen_mode() != "VIEW" || editing_ || adding_) {
        // Asked only when an entry differs from what was loaded or last saved;
        // No, the default, keeps the window as it was.
        if (has_unsaved_entries() && !ui_.ask_exit_without_saving()) return;
        adding_ = editing_ = false;  // nothing pending reaches the file
    }
    QDialog::reject();
}

void CulvertWindow::update_status_bar()
{
    panels_[0]->setText(q(session_.ProjectState + " - " + session_.ProjectCounty + ": " + session_.ProjectName));
    panels_[2]->setText(q("UNITS: " + session_.UnitSystem));
    const std::string type = record()[C::CULVERT_TYPE];
    for (std::size_t i = 0; i < kCulvertTypeCodes.size(); ++i)
        if (type == kCulvertTypeCodes[i]) panels_[1]->setText(q(kCulvertTypeCaptions[i]));
}

void CulvertWindow::sync_tab_display(int tab)
{
    const CulvertRecord r = record();
    if (tab == 0) {
        culvert_tab_->show_culvert_type(r);
    } else if (tab == 1) {
        flow_tab_->show_flow_data(r);
    } else if (tab == 2) {
        roadway_tab_->show_roadway_option(r);
        tailwater_tab_->show_tailwater_type(r);
    }
}

void CulvertWindow::open_size_picker() { culvert_tab_->open_size_picker(); }

void CulvertWindow::not_available(const std::string& feature)
{
    ui_.tell(feature + " is not available in this version of Tessaline yet.", platform::Icon::Information);
}

void show_culvert_window(project::Session& session, platform::UiServices& ui, QWidget* parent,
                         CulvertWindowHooks hooks)
{
    CulvertWindow window(session, ui, std::move(hooks), parent);
    if (!window.loaded()) return;
    ui.run_modal(window);
}

}  // namespace input
