// The flow-data tab's display, its rules and the Rational Method's commands;
// TR-55's commands are in flow_data_tab_tr55.cpp.

#include "input/ui/flow_data_tab.h"

#include "common/number_text.h"
#include "hydrology/core/flow_tab_rules.h"
#include "hydrology/core/rational_discharge.h"
#include "hydrology/core/storms.h"
#include "hydrology/store/rainfall.h"
#include "input/core/roadway_rules.h"
#include "input/ui/culvert_window.h"
#include "platform/qt_text.h"
#include "platform/ui/input_filters.h"
#include "platform/ui/ui_services.h"
#include "project/store/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace input {

using culvert::CulvertRecord;
using C = culvert::CulvertColumn;
using platform::q;

namespace {

constexpr int kRowLabelWidth = 190;
constexpr int kTypedMarkLines = 2;

constexpr std::array<const char*, 5> kLandUseCaptions{
    "URBAN AREAS", "CULTIVATED AGRICULTURAL LANDS--(A)", "CULTIVATED AGRICULTURAL LANDS--(B)",
    "ARID AND SEMI-ARID RANGELANDS", "OTHER AGRICULTURAL LANDS"};
constexpr std::array<const char*, 5> kLandUseTicks{"CheckUA", "CheckCAL1", "CheckCAL2", "CheckASR", "CheckOAL"};
constexpr std::array<C, 5> kLandUseTickColumns{C::CHECKUA, C::CHECKCAL1, C::CHECKCAL2, C::CHECKASR, C::CHECKOAL};
constexpr std::array<C, 3> kFrequencyColumns{C::DSTORMFREQ, C::MSTORMFREQ, C::CSTORMFREQ};

QPushButton* button(const char* name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// A drainage area that is a number other than 0.
bool has_drainage_area(const CulvertRecord& r)
{
    const auto area = common::parse_number(r[C::DRAIN_AREA]);
    return area && *area != 0.0;
}

// A list that offers its items only: nothing can be typed into it, and a
// click on its text opens the list as a click on its arrow does. A text from
// the stored record outside the items is shown and kept as it is until an
// item is picked.
class OfferedItemsOnly : public QObject {
public:
    explicit OfferedItemsOnly(QComboBox* combo) : QObject(combo), combo_(combo)
    {
        combo->lineEdit()->setReadOnly(true);
        combo->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Opened on the release: a list opened on the press would take the
        // release that follows as a click outside it and close again.
        if (event->type() == QEvent::MouseButtonPress && combo_->isEnabled()) {
            combo_->setFocus(Qt::MouseFocusReason);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && combo_->isEnabled()) {
            combo_->showPopup();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* combo_;
};

QLabel* label(const char* text, QWidget* parent, const char* name = nullptr, int width = 0)
{
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(name);
    if (width > 0) l->setFixedWidth(width);
    return l;
}

}  // namespace

// --- Building --------------------------------------------------------------------

FlowDataTab::FlowDataTab(CulvertWindow& window) : CulvertWindowTab(window)
{
    auto* page_layout = new QVBoxLayout(this);
    flow_frame_ = new QGroupBox("Flow Data", this);
    flow_frame_->setObjectName("Flow_Data_Frame");
    auto* frame = new QVBoxLayout(flow_frame_);

    // Method options, the Rational Method's area command, the totals and the three discharges.
    auto* top = new QHBoxLayout;
    auto* options = new QVBoxLayout;
    add_options(method_options_,
                {{"option_input_discharge", "Input Peak Discharge "},
                 {"option_dischargeRM", "Compute Discharge Using Rational Method"},
                 {"option_dischargetr55", "Compute Discharge Using TR-55"}},
                flow_frame_, options, [this](int i) { choose_discharge_method(i); });
    top->addLayout(options);

    frm_rm_ = new QGroupBox("Compute Discharge Using Rational Method", flow_frame_);
    frm_rm_->setObjectName("frmRM");
    auto* rm = new QVBoxLayout(frm_rm_);
    rm->addWidget(label("DRAINAGE AREA", frm_rm_));
    auto* area_command = button("cmdinputArea1", " COMPUTE", frm_rm_);
    connect(area_command, &QPushButton::clicked, this, [this] { compute_drainage_area(); });
    rm->addWidget(area_command);
    rm->addStretch();
    // The area command and the totals under the method options, in one column:
    // the Rational Method frame's caption is as wide as its option's, so beside
    // the options they would push the discharges and COMPUTE DISCHARGE past the
    // right edge of a 1024-pixel screen.
    options->addWidget(frm_rm_);

    frm_area_ = new QGroupBox("Area", flow_frame_);
    frm_area_->setObjectName("frmarea");
    auto* area = new QGridLayout(frm_area_);
    auto* drain_area = line("DRAIN_AREA", 0, true);
    auto* total = line("RCN_CA", 0, true);
    platform::show_read_only(drain_area);
    platform::show_read_only(total);
    area_unit_ = label("Ac", frm_area_, "acha(1)");
    total_label_ = label("TOTAL CA", frm_area_, "lblrcnca");
    area->addWidget(label("TOTAL AREA", frm_area_), 0, 0);
    area->addWidget(drain_area, 0, 1);
    area->addWidget(area_unit_, 0, 2);
    area->addWidget(total_label_, 1, 0);
    area->addWidget(total, 1, 1);
    area->setRowStretch(2, 1);
    bind(C::DRAIN_AREA, drain_area);
    bind(C::RCN_CA, total);
    options->addWidget(frm_area_);
    options->addStretch();
    top->addStretch();

    auto* discharges = new QGroupBox("Design / Maximum Discharge", flow_frame_);
    discharges->setObjectName("frmdischarge");
    auto* grid = new QGridLayout(discharges);
    grid->addWidget(label("Storm Frequency", discharges), 0, 3);
    grid->addWidget(label("Yrs.", discharges), 0, 4);
    const char* levels[] = {"Design Discharge", "Maximum Discharge", "Check Discharge (For Outlet Protection Design)"};
    const char* boxes[] = {"DesignDischarge", "MaxQ", "CheckQ"};
    const C discharge_columns[] = {C::DESIGNDISCHARGE, C::MAXQ, C::CHECKQ};
    for (int i = 0; i < 3; ++i) {
        auto* discharge = line(boxes[i], 10, true, DischargeBox, i);
        auto* frequency = combo(control_name("DMstormfreq", i));
        if (i < 2) {
            for (std::string_view item : hydrology::kStormFrequencyItems) frequency->addItem(q(item));
            new OfferedItemsOnly(frequency);  // the six storms; no other frequency has a discharge
        } else {
            frequency->addItem("2");
            frequency->setEnabled(false);  // the check storm is always the 2-year storm
        }
        connect(frequency, &QComboBox::activated, this, [this, i](int index) { pick_storm_frequency(i, index); });
        auto* level = label(levels[i], discharges);
        level->setWordWrap(true);
        level->setMinimumWidth(140);
        // Under the level's row, as wide as the frame: a discharge typed over
        // the method's pick, in words. Its lines are kept whether it is shown
        // or not, so the rows never move under the pointer as a mark appears.
        auto* mark = label("", discharges, control_name("lblTypedQ", i).c_str());
        mark->setWordWrap(true);
        mark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        mark->setFixedHeight(kTypedMarkLines * mark->fontMetrics().lineSpacing());
        typed_marks_[std::size_t(i)] = mark;
        const int row = 2 * i + 1;
        grid->addWidget(level, row, 0);
        grid->addWidget(discharge, row, 1);
        grid->addWidget(frequency, row, 3);
        grid->addWidget(mark, row + 1, 0, 1, 5);
        bind(discharge_columns[i], discharge);
        bind(kFrequencyColumns[std::size_t(i)], frequency);
        connect(discharge, &QLineEdit::textChanged, this, [this] { show_typed_marks(); });
        // A figure typed now is the one to keep: no earlier one is brought back.
        connect(discharge, &QLineEdit::textEdited, this, [this, i] { replaced_typing_[std::size_t(i)].reset(); });
        connect(frequency, &QComboBox::currentTextChanged, this, [this] { show_typed_marks(); });
    }
    grid->setRowStretch(7, 1);
    top->addWidget(discharges, 0, Qt::AlignTop);
    frame->addLayout(top);

    // TR-55: the five land-use groups, the pond area and the storm distribution.
    frm_tr55_ = new QGroupBox("Compute Discharge Using TR-55", flow_frame_);
    frm_tr55_->setObjectName("frmTR55");
    auto* tr55 = new QGridLayout(frm_tr55_);
    tr55->addWidget(label("RCN", frm_tr55_), 0, 1);
    for (int g = 0; g < 5; ++g) {
        tr55->addWidget(label(kLandUseCaptions[std::size_t(g)], frm_tr55_), g + 1, 0);
        auto* tick = new QCheckBox(frm_tr55_);
        tick->setObjectName(kLandUseTicks[std::size_t(g)]);
        tick->setEnabled(false);
        land_use_ticks_[std::size_t(g)] = tick;
        tr55->addWidget(tick, g + 1, 1);
        auto* edit = button(control_name("Command1", g).c_str(), "Add/Edit", frm_tr55_);
        connect(edit, &QPushButton::clicked, this, [this, g] { edit_land_use(g); });
        tr55->addWidget(edit, g + 1, 2);
    }
    auto* summary = button("SummaryRCN", "Summary RCN", frm_tr55_);
    connect(summary, &QPushButton::clicked, this, [this] { show_curve_number_summary(); });
    tr55->addWidget(summary, 1, 3);
    auto* pond = line("pond_area", 10, true);
    tr55->addWidget(label("Ponding and Swampy Area ", frm_tr55_), 3, 3);
    tr55->addWidget(pond, 3, 4);
    tr55->addWidget(label("%", frm_tr55_, "lblpond_unit"), 3, 5);
    // Editable, so that a stored text outside the list is shown and saved as it is.
    auto* storm_type = combo("storm_type");
    for (const char* type : {"I", "IA", "II", "III"}) storm_type->addItem(type);
    tr55->addWidget(label("24-Hr Storm Distribution Type", frm_tr55_), 4, 3);
    tr55->addWidget(storm_type, 4, 4);
    tr55->setColumnStretch(6, 1);
    bind(C::POND_AREA, pond);
    bind(C::STORM_TYPE, storm_type);
    frame->addWidget(frm_tr55_);

    // Time of concentration, the six storms' rainfall, factors and discharges.
    frm_tc_ = new QGroupBox("Rainfall Intensity", flow_frame_);
    frm_tc_->setObjectName("frmTc");
    auto* tc_layout = new QVBoxLayout(frm_tc_);
    auto* tc_row = new QHBoxLayout;
    tc_ = line("Tc", 10, true, TcBox);
    tc_unit_ = label("min", frm_tc_, "lblTc");
    compute_tc_ = new QCheckBox("Time of concentration computed", frm_tc_);
    compute_tc_->setObjectName("Check_ComputeTc");
    compute_tc_->setEnabled(false);
    auto* tc_command = button("cmdTc", "COMPUTE Tc", frm_tc_);
    connect(tc_command, &QPushButton::clicked, this, [this] { compute_tc(); });
    tc_row->addWidget(label("INPUT Tc", frm_tc_));
    tc_row->addWidget(tc_);
    tc_row->addWidget(tc_unit_);
    tc_row->addWidget(compute_tc_);
    tc_row->addWidget(tc_command);
    tc_row->addStretch();
    tc_layout->addLayout(tc_row);
    bind(C::TC, tc_);

    const auto storm_grid = [](QGridLayout* g) {
        g->setContentsMargins(0, 0, 0, 0);
        g->setHorizontalSpacing(6);
        g->setColumnMinimumWidth(0, kRowLabelWidth);
    };
    auto* storms = new QGridLayout;
    storm_grid(storms);
    storms->addWidget(label("Storm Frequency", frm_tc_), 0, 1, 1, 6, Qt::AlignHCenter);
    for (int k = 0; k < hydrology::kStormCount; ++k) {
        auto* heading = label((std::to_string(hydrology::kReturnPeriods[std::size_t(k)]) + "-Yr").c_str(), frm_tc_);
        heading->setAlignment(Qt::AlignHCenter);
        storms->addWidget(heading, 1, k + 1);
    }
    lbl_rainfall_ = label("Rainfall Intensity", frm_tc_, "lblrainfall", kRowLabelWidth);
    rainfall_unit_ = label("in/hr", frm_tc_, "inphmmph");
    storms->addWidget(lbl_rainfall_, 2, 0);
    storms->addWidget(rainfall_unit_, 2, 7);
    for (int k = 0; k < hydrology::kStormCount; ++k) {
        auto* rain = line(control_name("I_RMTR55", k), 0, true);
        platform::show_read_only(rain);
        storms->addWidget(rain, 2, k + 1);
        bind(hydrology::kRainfallColumns[std::size_t(k)], rain);
    }
    tc_layout->addLayout(storms);

    frm_cfrd_ = new QWidget(frm_tc_);
    frm_cfrd_->setObjectName("frmcfrd");
    auto* factors = new QGridLayout(frm_cfrd_);
    storm_grid(factors);
    lbl_cfrd_ = label("Absorption Coefficient - Cf", frm_cfrd_, "lblCfRD", kRowLabelWidth);
    factors->addWidget(lbl_cfrd_, 0, 0);
    for (int k = 0; k < hydrology::kStormCount; ++k) {
        auto* factor = line(control_name("CfRD", k), 10, true, FactorBox, k);
        factors->addWidget(factor, 0, k + 1);
        bind(hydrology::kFactorColumns[std::size_t(k)], factor);
    }
    runoff_unit_ = unit_label("inmm", "in");
    factors->addWidget(runoff_unit_, 0, 7);
    factors->setColumnStretch(8, 1);
    tc_layout->addWidget(frm_cfrd_);

    auto* flows = new QGridLayout;
    storm_grid(flows);
    flows->addWidget(label("Discharge -", frm_tc_, nullptr, kRowLabelWidth), 0, 0);
    for (int k = 0; k < hydrology::kStormCount; ++k) {
        auto* q_box = line(control_name("Q_RMTR55", k), 0, true);
        storm_discharges_[std::size_t(k)] = q_box;
        platform::show_read_only(q_box);
        flows->addWidget(q_box, 0, k + 1);
        bind(hydrology::kDischargeColumns[std::size_t(k)], q_box);
        connect(q_box, &QLineEdit::textChanged, this, [this] { show_typed_marks(); });
    }
    flows->addWidget(unit_label("cfscms", "cfs"), 0, 7);
    flows->setColumnStretch(8, 1);
    storms->setColumnStretch(8, 1);
    tc_layout->addLayout(flows);
    auto* discharge_command = button("Cmddischarge", "COMPUTE DISCHARGE", frm_tc_);
    connect(discharge_command, &QPushButton::clicked, this, [this] {
        forget_flow_notes();  // pressed: whatever stands in the way is told again
        compute_discharge();
    });
    auto* command_row = new QHBoxLayout;
    command_row->addStretch();
    command_row->addWidget(discharge_command);
    tc_layout->addLayout(command_row);
    frame->addWidget(frm_tc_);
    frame->addStretch(1);

    // The unit labels of the maximum, check and design discharges follow the
    // storm row's: cfscms(1), (2) and (3).
    for (int i : {1, 2, 0}) grid->addWidget(unit_label("cfscms", "cfs"), 2 * i + 1, 2);

    page_layout->addWidget(flow_frame_);
    apply_method_display("INP");
}

// --- Display ---------------------------------------------------------------------

void FlowDataTab::apply_method_display(const std::string& method)
{
    const hydrology::MethodDisplay d = hydrology::method_display(method, session_.UnitSystem);
    frm_tr55_->setVisible(d.tr55_frame);
    frm_rm_->setVisible(d.rational_frame);
    frm_area_->setVisible(d.area_frame);
    frm_tc_->setVisible(d.tc_frame);
    if (d.tc_caption) frm_tc_->setTitle(q(*d.tc_caption));
    if (d.factors_enabled) frm_cfrd_->setEnabled(*d.factors_enabled);
    const std::pair<QLabel*, const std::optional<std::string>*> captions[] = {
        {lbl_cfrd_, &d.factors_label}, {lbl_rainfall_, &d.rainfall_label}, {rainfall_unit_, &d.rainfall_unit},
        {area_unit_, &d.area_unit},    {tc_unit_, &d.tc_unit},             {total_label_, &d.total_label}};
    for (const auto& [label, text] : captions)
        if (*text) label->setText(q(**text));
    if (d.runoff_unit_visible) runoff_unit_->setVisible(*d.runoff_unit_visible);
    // The three discharges take typing under every method; one typed over the
    // method's pick is marked beside its box and in the reports.
    method_ = method;
    show_typed_marks();
}

void FlowDataTab::show_typed_marks()
{
    // The tab's own boxes and the method shown: the window may still be filling
    // the other tabs when a box of this one changes.
    if (!typed_marks_.back()) return;  // still being built
    CulvertRecord r;
    read_columns(r);
    r[C::DISCHARGEVAL] = method_;
    for (int level = 0; level < 3; ++level) {
        const std::string mark = hydrology::typed_discharge_mark(r, level);
        QLabel* shown = typed_marks_[std::size_t(level)];
        shown->setText(q(mark));
        shown->setToolTip(mark.empty() ? QString()
                                       : "This discharge was typed: it is not the figure the method computed for "
                                         "the level's storm, and the reports say so.");
    }
}

// The stored method's option and display, without a question, a reset or a
// look-up; the computed-Tc tick and the land-use ticks as stored.
void FlowDataTab::set_editable(bool editable) { flow_frame_->setEnabled(editable); }

void FlowDataTab::clear_computed_tc_tick() { compute_tc_->setChecked(false); }

void FlowDataTab::start_edit()
{
    forget_flow_notes();
    for (auto& replaced : replaced_typing_) replaced.reset();
}

std::string FlowDataTab::saved_over_typed(const CulvertRecord& r)
{
    const std::string text = hydrology::saved_over_typed_text(r, replaced_typing_, session_.UnitSystem);
    for (auto& replaced : replaced_typing_) replaced.reset();
    return text;
}

void FlowDataTab::show_columns(const CulvertRecord& r)
{
    // A storm's discharge never computed shows no figure: its "0.0" is the cleared row's,
    // not a discharge of 0 (a computed one reads "0.00").
    for (std::size_t k = 0; k < storm_discharges_.size(); ++k)
        never_computed_[k] = r[hydrology::kDischargeColumns[k]] == "0.0";
    CulvertWindowTab::show_columns(r);
    for (std::size_t k = 0; k < storm_discharges_.size(); ++k)
        if (never_computed_[k]) set_text(storm_discharges_[k], "");
    for (std::size_t level = 0; level < settled_frequency_.size(); ++level)
        settled_frequency_[level] = r[kFrequencyColumns[level]];
}

void FlowDataTab::read_columns(CulvertRecord& r) const
{
    CulvertWindowTab::read_columns(r);
    for (std::size_t k = 0; k < storm_discharges_.size(); ++k)
        if (never_computed_[k] && text_of(storm_discharges_[k]).empty()) r[hydrology::kDischargeColumns[k]] = "0.0";
}

void FlowDataTab::show_flow_data(const CulvertRecord& r)
{
    for (std::size_t i = 0; i < kDischargeMethodCodes.size(); ++i) {
        if (r[C::DISCHARGEVAL] != kDischargeMethodCodes[i]) continue;
        method_options_[i]->setChecked(true);
        apply_method_display(r[C::DISCHARGEVAL]);
    }
    compute_tc_->setChecked(hydrology::computed_tc_shown(r));
    for (std::size_t g = 0; g < land_use_ticks_.size(); ++g)
        land_use_ticks_[g]->setChecked(r[kLandUseTickColumns[g]] == "1");
}

void FlowDataTab::tell_flow_note(const std::string& rainfall, const std::optional<std::string>& pick)
{
    std::string text;
    if (rainfall != told_rainfall_note_) {
        told_rainfall_note_ = rainfall;
        text = rainfall;
    }
    if (pick && *pick != told_pick_note_) {
        told_pick_note_ = *pick;
        if (!pick->empty()) text += (text.empty() ? "" : text.ends_with('.') ? " " : ". ") + *pick;
    }
    // The route of typing a discharge is told once in a message, though both notes end with it.
    const std::string route(hydrology::kTypeWhatRainfallLacks);
    if (const auto first = text.find(route); first != std::string::npos && text.find(route, first + 1) != std::string::npos)
        text.erase(first, route.size() + 1);
    if (!text.empty()) tell_warning(text);
}

void FlowDataTab::forget_flow_notes()
{
    told_rainfall_note_.clear();
    told_pick_note_.clear();
    told_no_area_ = false;
}

// --- The method ------------------------------------------------------------------

void FlowDataTab::choose_discharge_method(int index)
{
    const std::string code(kDischargeMethodCodes[std::size_t(index)]);
    CulvertRecord r = record();
    const hydrology::MethodChange change = hydrology::method_change(r, code);
    if (!change.change) return;
    bool keep_typed = false;
    if (!change.question.empty() && !ask_yes_no(change.question)) {
        if (!change.no_keeps_typed) {
            show_flow_data(r);  // the stored method's option again; nothing else changes
            return;
        }
        keep_typed = true;
    }
    const CulvertRecord before = r;
    apply_method_display(code);
    input::choose_discharge_method(r, code);
    if (keep_typed)
        for (C column : {C::DESIGNDISCHARGE, C::MAXQ, C::CHECKQ}) r[column] = before[column];
    put(r);
    show_flow_data(r);
    start_edit();  // the look-ups and the discharges of another method
    if (code == "INP") return;
    std::string message;
    load_rainfall(code, message);
    tell_flow_note(message);
}

bool FlowDataTab::load_rainfall(const std::string& method, std::string& message)
{
    hydrology::RainfallFill fill;
    if (method == "CRM") {
        const auto tc = common::parse_number(tc_->text().toStdString());
        if (!tc) {
            message = "The time of concentration (INPUT Tc) is not a number.";
            return false;
        }
        session_.IntensityTc = *tc;
        fill = hydrology::rainfall_intensity_fill(session_, *tc);
    } else {
        fill = hydrology::rainfall_depth_fill(session_);
    }
    if (!fill.outcome) {
        message = fill.outcome.message();
        return false;
    }
    CulvertRecord r = record();
    for (int k = 0; k < hydrology::kStormCount; ++k)
        r[hydrology::kRainfallColumns[std::size_t(k)]] = fill.texts[std::size_t(k)];
    put(r);
    message = hydrology::missing_rainfall_note(fill.missing_message);
    return true;
}

// --- Field rules -----------------------------------------------------------------

void FlowDataTab::leave_field(QWidget* box, int role, int index)
{
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (!edit) return;
    const std::string text = edit->text().toStdString();
    switch (role) {
    case TcBox: leave_tc(); break;
    case FactorBox: {
        const std::string shown = hydrology::factor_on_leave(text);
        if (shown != text) edit->setText(q(shown));
        break;
    }
    case DischargeBox: {
        const std::string shown = hydrology::discharge_on_leave(text);
        if (shown != text) edit->setText(q(shown));
        emit discharge_left(index, shown);
        break;
    }
    default: break;
    }
}

void FlowDataTab::leave_tc()
{
    // Asked only of a Tc changed in the box: passing through it leaves the
    // computed Tc and its segments as they are, whatever key is pressed next.
    if (compute_tc_->isChecked() && tc_->text().toStdString() != entry_text()) {
        const bool clear = ask_yes_no(std::string(hydrology::kClearComputedTcQuestion));
        CulvertRecord r = record();
        if (clear) {
            compute_tc_->setChecked(false);
            r[C::TCSTR1].clear();
            r[C::TCSTR2].clear();
            r[C::TCOPTIONSTR].clear();
        } else {
            r[C::TC] = entry_text();  // the computed Tc as it was when the box was entered
        }
        put(r);
    }
    CulvertRecord r = record();
    const std::string& method = r[C::DISCHARGEVAL];
    r[C::TC] = hydrology::bounded_tc(method, r[C::TC]);
    put(r);
    if (method != "CRM") return;
    std::string message;
    load_rainfall(method, message);
    tell_flow_note(message);
}

// --- Commands --------------------------------------------------------------------

bool FlowDataTab::stopped_without_area(const CulvertRecord& r)
{
    if (has_drainage_area(r)) {
        told_no_area_ = false;
        return false;
    }
    // Kept apart from the rainfall note: the look-up that follows each closing
    // of the Rational Tc window tells its own note, and must not make the
    // missing area be told again at every closing.
    if (!told_no_area_) tell_warning(std::string(hydrology::kAreaIsZero));
    told_no_area_ = true;
    return true;
}

void FlowDataTab::compute_discharge()
{
    const std::string method = record()[C::DISCHARGEVAL];
    if (method == "CTR")
        compute_tr55_discharge();
    else if (method == "CRM")
        compute_rational_discharge();
}

void FlowDataTab::compute_rational_discharge()
{
    CulvertRecord r = record();
    if (stopped_without_area(r)) return;
    // Nothing is written, not even the rainfall, when a box the computation reads is wrong.
    if (const common::Outcome checked = hydrology::check_rational_inputs(r); !checked) {
        tell_warning(checked.message());
        return;
    }
    std::string message;
    if (!load_rainfall("CRM", message)) {
        tell_flow_note(message);
        return;
    }
    const CulvertRecord before = r;  // whether a discharge box holds a typed figure is read from this
    r = record();
    if (const common::Outcome computed = hydrology::compute_rational_discharge(r, session_.UnitConstants.RationalDivisor);
        !computed) {
        tell_warning(computed.message());
        return;
    }
    const std::string picked =
        hydrology::design_pick_text(hydrology::pick_design_discharges(r, before), session_.UnitSystem);
    put(r);
    tell_flow_note(message, picked);
}

void FlowDataTab::compute_tc()
{
    const std::string method = record()[C::DISCHARGEVAL];
    if (method == "CTR") {
        compute_tr55_tc();
        return;
    }
    if (method != "CRM") return;
    if (!hooks().open_rational_tc_window) {
        not_available("The time-of-concentration window");
        return;
    }
    const hydrology::HydrologyWindowResult result = hooks().open_rational_tc_window(window_);
    window_.set_column_texts(result.texts);
    if (result.saved) compute_tc_->setChecked(true);
    // COMPUTE DISCHARGE looks the intensities up again at the new Tc; without
    // an area it stops first, so the intensities are looked up here.
    if (!has_drainage_area(record())) {
        std::string message;
        load_rainfall(method, message);
        tell_flow_note(message);
    }
    compute_discharge();
}

void FlowDataTab::compute_drainage_area()
{
    if (!hooks().open_drainage_area_window) {
        not_available("The drainage-area window");
        return;
    }
    window_.set_column_texts(hooks().open_drainage_area_window(window_).texts);
    compute_discharge();
}

void FlowDataTab::pick_storm_frequency(int level, int index)
{
    CulvertRecord r = record();
    const hydrology::FrequencyPick pick =
        hydrology::pick_frequency(r, level, index, session_.UnitSystem, settled_frequency_[std::size_t(level)],
                                  replaced_typing_[std::size_t(level)]);
    replaced_typing_[std::size_t(level)] = pick.replaced;
    put(r);
    if (!pick.message.empty()) tell_warning(pick.message);
}

}  // namespace input
