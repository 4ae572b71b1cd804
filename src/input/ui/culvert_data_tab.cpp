#include "input/ui/culvert_data_tab.h"

#include "culvert/core/culvert_number.h"
#include "culvert/store/culvert_store.h"
#include "input/core/barrel_rules.h"
#include "input/core/roadway_rules.h"
#include "input/core/size_tables.h"
#include "input/ui/culvert_window.h"
#include "input/ui/size_picker_window.h"
#include "platform/qt_text.h"
#include "platform/ui/ui_services.h"
#include "project/store/session.h"
#include "common/words.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace input {

using culvert::barrel_column;
using culvert::CulvertRecord;
using culvert::kBarrelFieldCount;
using culvert::kBarrelRows;
using C = culvert::CulvertColumn;
using F = culvert::BarrelField;
using platform::q;

namespace {

// The row grids share their column widths so that the rows line up.
void row_grid(QGridLayout* grid)
{
    grid->setHorizontalSpacing(4);
    grid->setColumnMinimumWidth(0, 44);
}

}  // namespace

// --- Building ------------------------------------------------------------------

CulvertDataTab::CulvertDataTab(CulvertWindow& window) : CulvertWindowTab(window)
{
    auto* page_layout = new QVBoxLayout(this);
    build_project_details();
    page_layout->addWidget(project_frame_);
    build_culvert_details();
    page_layout->addWidget(input_frame_, 1);
}

void CulvertDataTab::build_project_details()
{
    project_frame_ = new QGroupBox("Project Details", this);
    project_frame_->setObjectName("Project_Details_Frame");
    auto* pd = new QGridLayout(project_frame_);
    number_ = line("Culvert_Number", 10, false, Number);
    auto* road = line("Roadway", 0, false);
    road->setFixedWidth(260);
    auto* station = line(control_name("Station", 0), 20, false, Station);
    auto* offset = line(control_name("offset", 0), 20, false);
    station->setFixedWidth(140);
    offset->setFixedWidth(140);
    auto* elsf = line("Elsf", 10, true);
    pd->addWidget(new QLabel("Culvert ID", this), 0, 0);
    pd->addWidget(number_, 0, 1);
    pd->addWidget(new QLabel("Name Of Road", this), 0, 2);
    pd->addWidget(road, 0, 3);
    pd->addWidget(new QLabel("Station", this), 1, 0);
    pd->addWidget(station, 1, 1);
    pd->addWidget(new QLabel("Offset", this), 1, 2);
    pd->addWidget(offset, 1, 3);
    pd->addWidget(new QLabel("Streambed Elevation At Culvert Face", this), 0, 4);
    pd->addWidget(elsf, 0, 5);
    pd->addWidget(unit_label("ftm", "ft"), 0, 6);
    pd->setColumnStretch(7, 1);
    bind(C::CULVERT_NUMBER, number_);
    bind(C::ROADWAY, road);
    bind(C::STATION, station);
    bind(C::OFFSET, offset);
    bind(C::ELSF, elsf);
}

// The culvert type, the barrel rows, the inlet edge.
void CulvertDataTab::build_culvert_details()
{
    input_frame_ = new QGroupBox("Culvert Details", this);
    input_frame_->setObjectName("Input_Details_Frame");
    auto* details = new QVBoxLayout(input_frame_);
    auto* types = new QHBoxLayout;
    std::vector<Option> type_options;
    for (std::size_t i = 0; i < kCulvertTypeCaptions.size(); ++i)
        type_options.push_back({control_name("CTOption", int(i)), std::string(kCulvertTypeCaptions[i])});
    add_options(type_options_, type_options, input_frame_, types, [this](int i) { change_culvert_type(i); });
    types->addStretch();
    details->addLayout(types);

    auto* grid = new QGridLayout;
    row_grid(grid);
    const char* headings[] = {"Length", "Inlet Elevation", "Outlet Elevation", "Num. Of Barrels", "Shape",
                              "Dia./Rise", "Span", "Materials", "Mannings - n (Culvert)", "Culvert Depression",
                              "n-Bed", "Skew"};
    grid->addWidget(new QLabel("Culvert #", this), 0, 0, Qt::AlignBottom);
    for (int c = 0; c < 12; ++c) grid->addWidget(heading(headings[c], this), 0, c + 1);
    add_units_row(grid, 1, true);
    add_barrel_row(grid, 2, 0, "# 1");
    skew_[0] = line(control_name("C_Skew", 0), 10, true, Skew, 0);
    grid->addWidget(skew_[0], 2, 12);
    bind(C::C_SKEW, skew_[0]);
    // Made after the boxes of culvert # 1, so that Tab reaches it after them:
    // the culvert type's option leads straight to Length.
    auto* size_help = new QToolButton(this);
    size_help->setObjectName("shape_help");
    size_help->setText("?");
    size_help->setToolTip("Elliptical / Arch Culvert Sizes");
    connect(size_help, &QToolButton::clicked, this, [this] { window_.open_size_picker(); });
    grid->addWidget(size_help, 0, 13, Qt::AlignBottom);
    grid->setColumnStretch(14, 1);
    details->addLayout(grid);

    // Broken-back segments of culvert 1.
    frame_bbc_ = new QGroupBox("BrokenBack Culvert Segments", this);
    frame_bbc_->setObjectName("FrameBBC");
    auto* bbc = new QGridLayout(frame_bbc_);
    row_grid(bbc);
    add_units_row(bbc, 0, false);
    for (int row : {4, 5}) {
        const int r = row - 3;
        bbc->addWidget(new QLabel(row == 4 ? "#1 B" : "#1 C", this), r, 0);
        length_[std::size_t(row)] = line(control_name("C_Length", row), 10, true, Length, row);
        inlet_[std::size_t(row)] = line(control_name("IN_Elev", row), 10, true, Inlet, row);
        skew_[std::size_t(row - 3)] = line(control_name("C_Skew", row - 3), 10, true, Skew, row - 3);
        bbc->addWidget(length_[std::size_t(row)], r, 1);
        bbc->addWidget(inlet_[std::size_t(row)], r, 2);
        bbc->addWidget(new QLabel("Skew", this), r, 3, Qt::AlignRight);
        bbc->addWidget(skew_[std::size_t(row - 3)], r, 4);
        bbc->addWidget(new QLabel("Deg.", this), r, 5);
        bind(length_column(row), length_[std::size_t(row)]);
        bind(inlet_column(row), inlet_[std::size_t(row)]);
        bind(skew_column(row - 3), skew_[std::size_t(row - 3)]);
    }
    bbc->setColumnStretch(6, 1);
    details->addWidget(frame_bbc_);

    // Flanking culverts #2 to #4.
    frame_mcc_ = new QGroupBox("Flanking Culvert Data", this);
    frame_mcc_->setObjectName("FrameMCC");
    auto* mcc = new QGridLayout(frame_mcc_);
    row_grid(mcc);
    for (int k = 1; k <= 3; ++k) {
        add_barrel_row(mcc, k - 1, k, k == 1 ? "# 2" : k == 2 ? "# 3" : "# 4");
        auto* clear = new QPushButton("Clear", frame_mcc_);
        clear->setObjectName(q(control_name("ClearCD", k)));
        clear->setAutoDefault(false);
        connect(clear, &QPushButton::clicked, this, [this, k] { clear_flanking_row(k); });
        auto* copy = new QPushButton("Copy", frame_mcc_);
        copy->setObjectName(q(control_name("CopyCD", k)));
        copy->setAutoDefault(false);
        connect(copy, &QPushButton::clicked, this, [this, k] { copy_flanking_row(k); });
        clear->setFixedWidth(54);
        copy->setFixedWidth(54);
        mcc->addWidget(clear, k - 1, 12);
        mcc->addWidget(copy, k - 1, 13);
    }
    mcc->setColumnStretch(14, 1);
    details->addWidget(frame_mcc_);

    auto* edge_row = new QHBoxLayout;
    edge_row->addWidget(new QLabel("Inlet Edge Description", this));
    inlet_edge_ = combo("C_material_shape");
    inlet_edge_->setFixedWidth(330);
    bind(C::C_MATERIAL_SHAPE, inlet_edge_);
    edge_row->addWidget(inlet_edge_);
    edge_row->addStretch();
    details->addLayout(edge_row);
    details->addStretch();
}

void CulvertDataTab::add_units_row(QGridLayout* grid, int grid_row, bool barrel_fields)
{
    grid->addWidget(unit_label("ftm", "ft"), grid_row, 1, Qt::AlignHCenter);
    grid->addWidget(unit_label("ftm", "ft"), grid_row, 2, Qt::AlignHCenter);
    if (!barrel_fields) return;
    grid->addWidget(unit_label("ftm", "ft"), grid_row, 3, Qt::AlignHCenter);
    grid->addWidget(unit_label("inmm", "in"), grid_row, 6, Qt::AlignHCenter);
    grid->addWidget(unit_label("inmm", "in"), grid_row, 7, Qt::AlignHCenter);
    grid->addWidget(unit_label("inmm", "in"), grid_row, 10, Qt::AlignHCenter);
    grid->addWidget(new QLabel("Deg.", this), grid_row, 12, Qt::AlignHCenter);
}

// The boxes of barrel row 0 to 3, bound to the row's columns in their order.
void CulvertDataTab::add_barrel_row(QGridLayout* grid, int grid_row, int row, const char* label)
{
    const auto r = std::size_t(row);
    grid->addWidget(new QLabel(label, this), grid_row, 0);
    length_[r] = line(control_name("C_Length", row), 10, true, Length, row);
    inlet_[r] = line(control_name("IN_Elev", row), 10, true, Inlet, row);
    outlet_[r] = line(control_name("OUT_Elev", row), 10, true, Outlet, row);
    count_[r] = combo(control_name("C_NUMBER", row), Count, row);
    shape_[r] = combo(control_name("C_shape", row), Shape, row);
    rise_[r] = combo(control_name("C_DiaRise", row), Rise, row);
    span_[r] = combo(control_name("C_Span", row), Span, row);
    material_[r] = combo(control_name("C_Material", row), Material, row);
    manning_[r] = line(control_name("C_Manning", row), 10, true, Manning, row);
    depression_[r] = line(control_name("C_Depression", row), 0, true, Depression, row);
    bed_n_[r] = line(control_name("C_n_Bed", row), 0, true, BedN, row);
    set_items(count_[r], kBarrelCounts);
    set_items(shape_[r], kBarrelShapes);
    set_items(rise_[r], kEnglishSizes);
    set_items(span_[r], kEnglishSizes);
    std::vector<std::string_view> materials;
    for (const auto& m : kBarrelMaterials) materials.push_back(m.text);
    set_items(material_[r], materials);
    // Wide enough for the longest material and shape texts ("CMPLargeC", "CMPMedCorr", "LSHPArch").
    material_[r]->setFixedWidth(kBoxWidth + 34);
    shape_[r]->setFixedWidth(kBoxWidth + 22);
    QWidget* boxes[] = {length_[r], inlet_[r], outlet_[r],   count_[r],      shape_[r], rise_[r],
                        span_[r],   material_[r], manning_[r], depression_[r], bed_n_[r]};
    for (int f = 0; f < kBarrelFieldCount; ++f) {
        grid->addWidget(boxes[f], grid_row, f + 1);
        bind(barrel_column(F(f), row), boxes[f]);
    }
    connect(shape_[r], &QComboBox::activated, this, [this, row] { pick_shape(row); });
    connect(material_[r], &QComboBox::activated, this, [this, row] { pick_material(row); });
}

// --- Display ---------------------------------------------------------------------

void CulvertDataTab::set_editable(bool editable)
{
    project_frame_->setEnabled(editable);
    input_frame_->setEnabled(editable);
}

void CulvertDataTab::set_number_editable(bool editable) { number_->setEnabled(editable); }

void CulvertDataTab::show_culvert_type(const CulvertRecord& r)
{
    for (std::size_t i = 0; i < kCulvertTypeCodes.size(); ++i) {
        if (r[C::CULVERT_TYPE] != kCulvertTypeCodes[i]) continue;
        frame_bbc_->setVisible(i == 1);
        frame_mcc_->setVisible(i == 2);
        type_options_[i]->setChecked(true);
    }
}

void CulvertDataTab::use_metric_sizes()
{
    for (int row = 0; row < kBarrelRows; ++row) {
        set_items(rise_[std::size_t(row)], kMetricSizes);
        set_items(span_[std::size_t(row)], kMetricSizes);
    }
}

void CulvertDataTab::refill_edge_list(bool keep_text)
{
    const std::string edge = text_of(inlet_edge_);
    set_items(inlet_edge_, inlet_edges(text_of(shape_[0]), text_of(material_[0])));
    if (keep_text) set_text(inlet_edge_, edge);
}

void CulvertDataTab::open_size_boxes(const CulvertRecord& r)
{
    for (int row = 0; row < kBarrelRows; ++row) set_row_enabled_states(row, has_span(r.barrel(F::Shape, row)), true);
}

void CulvertDataTab::set_row_enabled_states(int row, bool span, bool material)
{
    span_[std::size_t(row)]->setEnabled(span);
    rise_[std::size_t(row)]->setEnabled(true);
    material_[std::size_t(row)]->setEnabled(material);
}

// --- Field rules -------------------------------------------------------------------

void CulvertDataTab::enter_field(QWidget*, int role, int index)
{
    switch (role) {
    case Length:
    case Rise:
    case Span: session_.CurrentBarrelRow = index; break;
    case Count:
        for (const FieldWarning& w : check_outlet_elevations(record())) show_warning(w);
        break;
    case Station: {
        const std::string number(common::trim_blanks(text_of(number_)));
        std::string existing;
        if (adding() && !is_blank(number)) {
            const culvert::SearchResult search = culvert::search_Culverts(session_, number);
            if (!search.outcome) ui_.tell(search.outcome.message());
            existing = search.existing;
        }
        if (const RuleWarning w = check_culvert_number(number, existing, false)) show_warning(*w);
        break;
    }
    default: break;
    }
}

void CulvertDataTab::leave_field(QWidget* box, int role, int index)
{
    const std::string text = text_of(box);
    const auto set = [&](const std::string& t) { set_text(box, t); };
    switch (role) {
    case Number: {
        const std::string number(common::trim_blanks(text));
        set(number);
        show_culvert_number(number);
        break;
    }
    case Length: {
        CulvertRecord r = record();
        const RuleWarning w = check_culvert_length(r, index);
        put(r);
        if (w) show_warning(*w);
        break;
    }
    case Inlet:
    case Outlet: set(elevation_on_leave(text)); break;
    case Skew: set(skew_on_leave(text)); break;
    case Depression: {
        set(depression_on_leave(text));
        if (const RuleWarning w = check_depression(record(), index, session_.UnitSystem)) show_warning(*w);
        break;
    }
    case BedN: set(bed_n_on_leave(text, text_of(manning_[0]))); break;
    case Shape:
    case Material:
        // Culvert 1's shape or material changed: the inlet edges that fit it.
        if (index == 0 && text != entry_text()) {
            CulvertRecord r = record();
            fill_inlet_edge_list(r);
            refill_edge_list(false);
            put(r);
            set_entry_text(text);
        }
        break;
    default: break;
    }
}

// --- Commands ----------------------------------------------------------------------

void CulvertDataTab::change_culvert_type(int index)
{
    CulvertRecord r = record();
    if (!input::change_culvert_type(r, kCulvertTypeCodes[std::size_t(index)], session_.UnitSystem)) return;
    put(r);
    for (int row = 1; row < kBarrelRows; ++row) set_row_enabled_states(row, false, true);
    frame_bbc_->setVisible(index == 1);
    frame_mcc_->setVisible(index == 2);
    update_status_bar();
}

void CulvertDataTab::pick_shape(int row)
{
    CulvertRecord r = record();
    const ShapeRuleEffect effect = apply_shape_rules(r, row, session_.UnitSystem);
    put(r);
    set_row_enabled_states(row, effect.span_enabled, effect.material_enabled);
    session_.CurrentBarrelRow = row;
}

void CulvertDataTab::pick_material(int row)
{
    CulvertRecord r = record();
    apply_material_rule(r, row);
    put(r);
}

void CulvertDataTab::clear_flanking_row(int k)
{
    CulvertRecord r = record();
    if (const RuleWarning w = check_clear_flanking_row(r, k)) {
        show_warning(*w);
        return;
    }
    if (!ui_.ask_yes_no(clear_flanking_question(k), platform::Icon::Warning, {}, platform::Answer::No)) return;
    input::clear_flanking_row(r, k, session_.UnitSystem);
    put(r);
    set_row_enabled_states(k, false, true);
    session_.CurrentBarrelRow = k;
}

void CulvertDataTab::copy_flanking_row(int k)
{
    int source = 0;
    if (k == 1) {
        if (!ui_.ask_yes_no(std::string(kCopyFromCulvert1Question), platform::Icon::Warning, {}, platform::Answer::No))
            return;
    } else {
        const auto answer = ui_.input_text("Tessaline", copy_source_prompt(k), "");
        const CopySource chosen = copy_source_from_answer(k, answer.value_or(""));
        if (chosen.status == CopySource::Status::Cancelled) return;
        if (chosen.status == CopySource::Status::Invalid) {
            ui_.tell(std::string(kInvalidResponse), platform::Icon::Warning);
            return;
        }
        source = chosen.row;
    }
    CulvertRecord r = record();
    const ShapeRuleEffect effect = input::copy_flanking_row(r, k, source, session_.UnitSystem);
    put(r);
    set_row_enabled_states(k, effect.span_enabled, effect.material_enabled);
    session_.CurrentBarrelRow = k;
}

void CulvertDataTab::open_size_picker()
{
    // The broken-back segments (rows 4 and 5) have no sizes to pick.
    const int row = session_.CurrentBarrelRow;
    if (row < 0 || row >= kBarrelRows) return;
    const SizePicker* picker = size_picker_for(text_of(shape_[std::size_t(row)]), session_.UnitSystem);
    if (!picker) return;
    SizePickerWindow window(*picker, ui_, &window_);
    ui_.run_modal(window);
    if (!window.choice()) return;
    CulvertRecord r = record();
    if (!apply_size_choice(r, row, *window.choice())) return;
    put(r);
    span_[std::size_t(row)]->setEnabled(false);
    rise_[std::size_t(row)]->setEnabled(false);
    if (window.choice()->material_locked) material_[std::size_t(row)]->setEnabled(false);
}

}  // namespace input
