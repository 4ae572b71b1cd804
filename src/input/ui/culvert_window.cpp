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
#include "input/core/size_tables.h"
#include "input/ui/size_picker_window.h"
#include "platform/qt_text.h"
#include "platform/ui/input_filters.h"
#include "platform/ui/menu_item.h"
#include "platform/ui/typing_note.h"
#include "platform/ui/ui_services.h"
#include "project/store/connections.h"
#include "project/store/session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace input {

using culvert::BarrelField;
using culvert::ColumnCheck;
using culvert::CulvertColumn;
using culvert::CulvertRecord;
using culvert::IrregularChannel;
using culvert::LoadedCulvert;
using culvert::RoadwayProfile;
using culvert::SearchResult;
using culvert::barrel_column;
using culvert::culvert_write_failure;
using culvert::insert_culvert;
using culvert::kBarrelFieldCount;
using culvert::kBarrelRows;
using culvert::kChannelPoints;
using culvert::kChannelReaches;
using culvert::kCulvertColumnCount;
using culvert::kCulvertColumnNames;
using culvert::kProfilePoints;
using culvert::load_culvert;
using culvert::missing_culvert_columns;
using culvert::new_culvert_record;
using culvert::pack_irregular_channel;
using culvert::pack_roadway_profile;
using culvert::search_Culverts;
using culvert::trimmed;
using culvert::unpack_irregular_channel;
using culvert::unpack_roadway_profile;
using culvert::update_culvert;

namespace {

using C = CulvertColumn;
using F = BarrelField;

using platform::q;
std::string s(const QString& text) { return text.toStdString(); }

constexpr int kBoxWidth = 74;

std::string text_of(const QWidget* box)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(box)) return s(e->text());
    if (const auto* c = qobject_cast<const QComboBox*>(box)) return s(c->currentText());
    return {};
}

// Writes a text into a box only when it differs, so that a rule touching
// many columns leaves the caret and selection of the others alone. A combo
// box shows a text outside its list exactly as given.
void set_text(QWidget* box, const std::string& text)
{
    const QString t = QString::fromStdString(text);
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        if (e->text() != t) e->setText(t);
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        if (c->currentText() == t) return;
        c->setCurrentIndex(c->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive));
        c->setEditText(t);
    }
}

void set_items(QComboBox* combo, const auto& items)
{
    const QString keep = combo->currentText();
    combo->clear();
    for (std::string_view item : items) combo->addItem(q(item));
    combo->setCurrentIndex(combo->findText(keep, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setEditText(keep);
}

platform::Icon icon_of(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return platform::Icon::Information;
    case MessageIcon::Warning: return platform::Icon::Warning;
    case MessageIcon::None: break;
    }
    return platform::Icon::None;
}

QLabel* heading(const char* text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    label->setFixedWidth(kBoxWidth);
    return label;
}

// The help's section for what the window shows: the flow data have their own.
std::string help_topic(const QTabWidget& tabs)
{
    return tabs.currentIndex() == int(CulvertTab::FlowData) ? "flow" : "input";
}

}  // namespace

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
    const ColumnCheck columns = missing_culvert_columns(session_);
    if (!columns.outcome) {
        load_failed(columns.outcome.message());
        return;
    }
    if (!columns.missing.empty()) {
        read_only_ = true;
        std::string names;
        for (const std::string& n : columns.missing) names += (names.empty() ? "" : ", ") + n;
        ui_.tell("This project file was written by an older release and lacks culvert columns (" + names +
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
        const LoadedCulvert loaded = load_culvert(session_, session_.SelectedCulvertNumber);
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

// A character the numeric key filter dropped: the note line says which box
// takes what, instead of "-5" turning into "5" without a word, and the typing
// goes on.
void CulvertWindow::refuse_typed(const std::string& box, QChar typed, bool negative)
{
    platform::RefusedCharacterTeller(*this).tell(box_caption(box), typed, negative);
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
    tabs_->addTab(build_culvert_tab(), "CULVERT DATA");
    tabs_->addTab(build_flow_tab(), "FLOW DATA");
    tabs_->addTab(build_roadway_tab(), "ROADWAY/TAILWATER DATA");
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
}

void CulvertWindow::build_menu_and_toolbar()
{
    auto* layout = new QVBoxLayout(this);
    auto* menu_bar = new QMenuBar(this);
    QMenu* file = menu_bar->addMenu("&File");
    menu_add_ = platform::add_menu_item(file, "mnuAddCulvert", "&Add New Culvert", QKeySequence(Qt::CTRL | Qt::Key_A), this,
                     [this] { add_culvert(); });
    menu_edit_ = platform::add_menu_item(file, "mnuEditCulvert", "&Edit Current Culvert", QKeySequence(Qt::CTRL | Qt::Key_E), this,
                      [this] { edit_culvert(); });
    menu_save_ = platform::add_menu_item(file, "mnuSaveCulvert", "&Save Culvert", QKeySequence(Qt::CTRL | Qt::Key_S), this,
                      [this] { save_culvert(); });
    menu_solve_ = platform::add_menu_item(file, "mnusolve", "Solve For Results", QKeySequence(Qt::CTRL | Qt::Key_R), this, [this] {
        commit_focused_field();
        solve();
    });
    file->addSeparator();
    menu_exit_ = platform::add_menu_item(file, "mnuExitCulvert", "Exit", QKeySequence(Qt::CTRL | Qt::Key_X), this, [this] { reject(); });
    QMenu* help = menu_bar->addMenu("&Help");
    platform::add_menu_item(help, "mnuHellpCulverthelp", "Help", QKeySequence(Qt::Key_F1), this, [this] { ui_.show_help(help_topic(*tabs_)); });
    platform::add_menu_item(help, "mnuAboutCulvert", "&About Rivenor", {}, this, [this] { ui_.show_about(); });
    layout->setMenuBar(menu_bar);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName("Toolbar1");
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const std::pair<int, const char*> buttons[] = {{1, "Add"},    {3, "Edit"},   {5, "Save"},
                                                   {8, "Solve"}, {11, "Exit"}, {14, "Help"}};
    for (const auto& [position, caption] : buttons) {
        QAction* a = toolbar->addAction(caption);
        a->setObjectName(QString("Toolbar1_%1").arg(caption));
        a->setCheckable(true);
        const int p = position;
        connect(a, &QAction::triggered, this, [this, p] { toolbar_click(p); });
        toolbar_[position] = a;
        toolbar->addSeparator();
    }
    layout->addWidget(toolbar);
}

QLineEdit* CulvertWindow::line(const std::string& name, int max_length, bool numeric, Role role, int index)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(q(name));
    if (max_length > 0) platform::limit_typing(box, max_length, box_caption(name));
    if (numeric) {
        const bool negative = takes_negative_numbers(name);
        platform::numeric_key_filter(box, negative ? platform::NumberSign::MayBeNegative : platform::NumberSign::PositiveOnly,
                                     [this, name, negative](QChar typed) { refuse_typed(name, typed, negative); });
    }
    platform::select_all_on_focus(box);
    box->setFixedWidth(kBoxWidth);
    box->installEventFilter(this);
    fields_[box] = Field{role, index};
    return box;
}

QComboBox* CulvertWindow::combo(const std::string& name, Role role, int index)
{
    auto* box = new QComboBox(this);
    box->setObjectName(q(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFixedWidth(kBoxWidth + 12);
    box->installEventFilter(this);
    fields_[box] = Field{role, index};
    return box;
}

QLabel* CulvertWindow::unit_label(const char* array, const char* english)
{
    auto& members = unit_labels_[array];
    auto* label = new QLabel(english, this);
    label->setObjectName(q(control_name(array, int(members.size()))));
    members.push_back(label);
    return label;
}

void CulvertWindow::bind(CulvertColumn column, QWidget* box) { bound_.emplace_back(column, box); }

QWidget* CulvertWindow::build_culvert_tab()
{
    auto* page = new QWidget(this);
    auto* page_layout = new QVBoxLayout(page);

    // Project details.
    project_frame_ = new QGroupBox("Project Details", page);
    project_frame_->setObjectName("Project_Details_Frame");
    auto* pd = new QGridLayout(project_frame_);
    number_ = line("Culvert_Number", 10, false, Role::Number);
    auto* road = line("Roadway", 0, false);
    road->setFixedWidth(260);
    auto* station = line(control_name("Station", 0), 20, false, Role::Station);
    auto* offset = line(control_name("offset", 0), 20, false);
    station->setFixedWidth(140);
    offset->setFixedWidth(140);
    auto* elsf = line("Elsf", 10, true);
    pd->addWidget(new QLabel("Culvert ID", page), 0, 0);
    pd->addWidget(number_, 0, 1);
    pd->addWidget(new QLabel("Name Of Road", page), 0, 2);
    pd->addWidget(road, 0, 3);
    pd->addWidget(new QLabel("Station", page), 1, 0);
    pd->addWidget(station, 1, 1);
    pd->addWidget(new QLabel("Offset", page), 1, 2);
    pd->addWidget(offset, 1, 3);
    pd->addWidget(new QLabel("Streambed Elevation At Culvert Face", page), 0, 4);
    pd->addWidget(elsf, 0, 5);
    pd->addWidget(unit_label("ftm", "ft"), 0, 6);
    pd->setColumnStretch(7, 1);
    bind(C::CULVERT_NUMBER, number_);
    bind(C::ROADWAY, road);
    bind(C::STATION, station);
    bind(C::OFFSET, offset);
    bind(C::ELSF, elsf);
    page_layout->addWidget(project_frame_);

    // Culvert details: type, barrel rows, inlet edge.
    input_frame_ = new QGroupBox("Culvert Details", page);
    input_frame_->setObjectName("Input_Details_Frame");
    auto* details = new QVBoxLayout(input_frame_);
    auto* types = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(q(kCulvertTypeCaptions[std::size_t(i)]), input_frame_);
        option->setObjectName(q(control_name("CTOption", i)));
        connect(option, &QRadioButton::clicked, this, [this, i] { change_culvert_type(i); });
        type_options_[std::size_t(i)] = option;
        types->addWidget(option);
    }
    types->addStretch();
    details->addLayout(types);

    // The row grids share their column widths so that the rows line up.
    const auto row_grid = [](QGridLayout* grid) {
        grid->setHorizontalSpacing(4);
        grid->setColumnMinimumWidth(0, 44);
    };
    auto* grid = new QGridLayout;
    row_grid(grid);
    const char* headings[] = {"Length", "Inlet Elevation", "Outlet Elevation", "Num. Of Barrels", "Shape",
                              "Dia./Rise", "Span", "Materials", "Mannings - n (Culvert)", "Culvert Depression",
                              "n-Bed", "Skew"};
    grid->addWidget(new QLabel("Culvert #", page), 0, 0, Qt::AlignBottom);
    for (int c = 0; c < 12; ++c) grid->addWidget(heading(headings[c], page), 0, c + 1);
    auto* size_help = new QToolButton(page);
    size_help->setObjectName("shape_help");
    size_help->setText("?");
    size_help->setToolTip("Elliptical / Arch Culvert Sizes");
    connect(size_help, &QToolButton::clicked, this, [this] { open_size_picker(); });
    grid->addWidget(size_help, 0, 13, Qt::AlignBottom);
    const auto units_row = [&](QGridLayout* g, int r, bool barrel_fields) {
        g->addWidget(unit_label("ftm", "ft"), r, 1, Qt::AlignHCenter);
        g->addWidget(unit_label("ftm", "ft"), r, 2, Qt::AlignHCenter);
        if (!barrel_fields) return;
        g->addWidget(unit_label("ftm", "ft"), r, 3, Qt::AlignHCenter);
        g->addWidget(unit_label("inmm", "in"), r, 6, Qt::AlignHCenter);
        g->addWidget(unit_label("inmm", "in"), r, 7, Qt::AlignHCenter);
        g->addWidget(unit_label("inmm", "in"), r, 10, Qt::AlignHCenter);
        g->addWidget(new QLabel("Deg.", this), r, 12, Qt::AlignHCenter);
    };
    units_row(grid, 1, true);

    const auto barrel_row = [&](QGridLayout* g, int r, int row, const char* label) {
        g->addWidget(new QLabel(label, this), r, 0);
        length_[std::size_t(row)] = line(control_name("C_Length", row), 10, true, Role::Length, row);
        inlet_[std::size_t(row)] = line(control_name("IN_Elev", row), 10, true, Role::Inlet, row);
        outlet_[std::size_t(row)] = line(control_name("OUT_Elev", row), 10, true, Role::Outlet, row);
        count_[std::size_t(row)] = combo(control_name("C_NUMBER", row), Role::Count, row);
        shape_[std::size_t(row)] = combo(control_name("C_shape", row), Role::Shape, row);
        rise_[std::size_t(row)] = combo(control_name("C_DiaRise", row), Role::Rise, row);
        span_[std::size_t(row)] = combo(control_name("C_Span", row), Role::Span, row);
        material_[std::size_t(row)] = combo(control_name("C_Material", row), Role::Material, row);
        manning_[std::size_t(row)] = line(control_name("C_Manning", row), 10, true, Role::Manning, row);
        depression_[std::size_t(row)] = line(control_name("C_Depression", row), 0, true, Role::Depression, row);
        bed_n_[std::size_t(row)] = line(control_name("C_n_Bed", row), 0, true, Role::BedN, row);
        set_items(count_[std::size_t(row)], kBarrelCounts);
        set_items(shape_[std::size_t(row)], kBarrelShapes);
        set_items(rise_[std::size_t(row)], kEnglishSizes);
        set_items(span_[std::size_t(row)], kEnglishSizes);
        std::vector<std::string_view> materials;
        for (const auto& m : kBarrelMaterials) materials.push_back(m.text);
        set_items(material_[std::size_t(row)], materials);
        // Wide enough for the longest material and shape texts ("CMPLargeC", "CMPMedCorr", "LSHPArch").
        material_[std::size_t(row)]->setFixedWidth(kBoxWidth + 34);
        shape_[std::size_t(row)]->setFixedWidth(kBoxWidth + 22);
        QWidget* boxes[] = {length_[std::size_t(row)], inlet_[std::size_t(row)],    outlet_[std::size_t(row)],
                            count_[std::size_t(row)],  shape_[std::size_t(row)],    rise_[std::size_t(row)],
                            span_[std::size_t(row)],   material_[std::size_t(row)], manning_[std::size_t(row)],
                            depression_[std::size_t(row)], bed_n_[std::size_t(row)]};
        for (int f = 0; f < kBarrelFieldCount; ++f) {
            g->addWidget(boxes[f], r, f + 1);
            bind(barrel_column(F(f), row), boxes[f]);
        }
        QComboBox* picked_shape = shape_[std::size_t(row)];
        connect(picked_shape, &QComboBox::activated, this, [this, row] { pick_shape(row); });
        connect(material_[std::size_t(row)], &QComboBox::activated, this, [this, row] { pick_material(row); });
    };
    barrel_row(grid, 2, 0, "# 1");
    skew_[0] = line(control_name("C_Skew", 0), 10, true, Role::Skew, 0);
    grid->addWidget(skew_[0], 2, 12);
    bind(C::C_SKEW, skew_[0]);
    grid->setColumnStretch(14, 1);
    details->addLayout(grid);

    // Broken-back segments of culvert 1.
    frame_bbc_ = new QGroupBox("BrokenBack Culvert Segments", page);
    frame_bbc_->setObjectName("FrameBBC");
    auto* bbc = new QGridLayout(frame_bbc_);
    row_grid(bbc);
    units_row(bbc, 0, false);
    for (int row : {4, 5}) {
        const int r = row - 3;
        bbc->addWidget(new QLabel(row == 4 ? "#1 B" : "#1 C", this), r, 0);
        length_[std::size_t(row)] = line(control_name("C_Length", row), 10, true, Role::Length, row);
        inlet_[std::size_t(row)] = line(control_name("IN_Elev", row), 10, true, Role::Inlet, row);
        skew_[std::size_t(row - 3)] = line(control_name("C_Skew", row - 3), 10, true, Role::Skew, row - 3);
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
    frame_mcc_ = new QGroupBox("Flanking Culvert Data", page);
    frame_mcc_->setObjectName("FrameMCC");
    auto* mcc = new QGridLayout(frame_mcc_);
    row_grid(mcc);
    for (int k = 1; k <= 3; ++k) {
        barrel_row(mcc, k - 1, k, k == 1 ? "# 2" : k == 2 ? "# 3" : "# 4");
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
    edge_row->addWidget(new QLabel("Inlet Edge Description", page));
    inlet_edge_ = combo("C_material_shape");
    inlet_edge_->setFixedWidth(330);
    bind(C::C_MATERIAL_SHAPE, inlet_edge_);
    edge_row->addWidget(inlet_edge_);
    edge_row->addStretch();
    details->addLayout(edge_row);
    details->addStretch();

    page_layout->addWidget(input_frame_, 1);
    return page;
}

QWidget* CulvertWindow::build_roadway_tab()
{
    auto* page = new QWidget(this);
    auto* page_layout = new QVBoxLayout(page);
    roadway_frame_ = new QGroupBox("Roadway/Tailwater Data", page);
    roadway_frame_->setObjectName("CG_frame");
    auto* columns = new QHBoxLayout(roadway_frame_);

    // Left: roadway options, the values of both options, the constant roadway.
    auto* left = new QVBoxLayout;
    auto* options = new QGroupBox("Roadway Options", roadway_frame_);
    auto* options_layout = new QVBoxLayout(options);
    const char* road_names[] = {"OptCREL", "OptRProfile"};
    const char* road_captions[] = {"Constant Roadway Elevation", "Roadway Profile (Max. 13 Points)"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(road_captions[i], options);
        option->setObjectName(road_names[i]);
        connect(option, &QRadioButton::clicked, this, [this, i] { choose_roadway_option(i); });
        roadway_options_[std::size_t(i)] = option;
        options_layout->addWidget(option);
    }
    left->addWidget(options);

    auto* shared = new QGroupBox(roadway_frame_);
    auto* shared_grid = new QGridLayout(shared);
    auto* road_width = line("Road_width", 10, true);
    auto* surface = combo("cmb_surface_Type");
    set_items(surface, kRoadSurfaceTypes);
    auto* weir = line("RDCd", 10, true, Role::WeirCoefficient);
    weir->setToolTip("Enter Value to Override Automatic Computation");
    shared_grid->addWidget(new QLabel("Roadway Width", shared), 0, 0);
    shared_grid->addWidget(road_width, 0, 1);
    shared_grid->addWidget(unit_label("ftm", "ft"), 0, 2);
    shared_grid->addWidget(new QLabel("Roadway Surface Type", shared), 1, 0);
    shared_grid->addWidget(surface, 1, 1);
    shared_grid->addWidget(new QLabel("Coeff. Of Discharge", shared), 2, 0);
    shared_grid->addWidget(weir, 2, 1);
    bind(C::ROAD_WIDTH, road_width);
    bind(C::CMB_SURFACE_TYPE, surface);
    bind(C::RDCD, weir);
    left->addWidget(shared);

    constant_roadway_ = new QGroupBox("Constant Roadway", roadway_frame_);
    constant_roadway_->setObjectName("fr_CRE");
    auto* constant_grid = new QGridLayout(constant_roadway_);
    auto* top = line("roadelmin", 10, true);
    auto* length = line("Road_L", 10, true);
    constant_grid->addWidget(new QLabel("Top Of Road Elevation", constant_roadway_), 0, 0);
    constant_grid->addWidget(top, 0, 1);
    constant_grid->addWidget(unit_label("ftm", "ft"), 0, 2);
    constant_grid->addWidget(new QLabel("Length Of Road", constant_roadway_), 1, 0);
    constant_grid->addWidget(length, 1, 1);
    constant_grid->addWidget(unit_label("ftm", "ft"), 1, 2);
    bind(C::ROADELMIN, top);
    bind(C::ROAD_L, length);
    left->addWidget(constant_roadway_);
    left->addStretch();
    columns->addLayout(left);

    // Middle: the roadway profile.
    profile_frame_ = new QGroupBox("Roadway Profile", roadway_frame_);
    profile_frame_->setObjectName("fr_profile");
    auto* profile_grid = new QGridLayout(profile_frame_);
    profile_grid->setVerticalSpacing(2);
    profile_grid->addWidget(heading("X (from Left Bank)", profile_frame_), 0, 1);
    profile_grid->addWidget(heading("Elevation", profile_frame_), 0, 2);
    for (int k = 0; k < kProfilePoints; ++k) {
        road_x_[std::size_t(k)] = line(control_name("Xroad", k), 10, true, Role::RoadStation, k);
        road_el_[std::size_t(k)] = line(control_name("roadel", k), 10, true);
        profile_grid->addWidget(new QLabel(QString::number(k + 1), profile_frame_), k + 1, 0);
        profile_grid->addWidget(road_x_[std::size_t(k)], k + 1, 1);
        profile_grid->addWidget(road_el_[std::size_t(k)], k + 1, 2);
    }
    auto* clear_profile_button = new QPushButton("Clear Profile Data", profile_frame_);
    clear_profile_button->setObjectName("Clear_roadwayprofile");
    clear_profile_button->setAutoDefault(false);
    connect(clear_profile_button, &QPushButton::clicked, this, [this] { clear_profile(); });
    profile_grid->addWidget(clear_profile_button, kProfilePoints + 1, 0, 1, 3);
    columns->addWidget(profile_frame_, 0, Qt::AlignTop);

    // Right: tailwater options and the frame of the chosen channel.
    auto* right = new QHBoxLayout;
    auto* tw_options = new QGroupBox("Tailwater Options", roadway_frame_);
    auto* tw_layout = new QVBoxLayout(tw_options);
    const char* tw_names[] = {"OptionR", "OptionT", "OptionTR", "OptionIRR", "OptionTRC", "OptionTWEL"};
    const char* tw_captions[] = {"Rectangular", "Triangular", "Trapezoidal", "Irregular",
                                 "Known Tailwater Rating Curve", "Constant Tailwater Elevation"};
    for (int i = 0; i < 6; ++i) {
        auto* option = new QRadioButton(tw_captions[i], tw_options);
        option->setObjectName(tw_names[i]);
        connect(option, &QRadioButton::clicked, this, [this, i] { choose_tailwater_type(i); });
        tailwater_options_[std::size_t(i)] = option;
        tw_layout->addWidget(option);
    }
    tw_layout->addStretch();
    right->addWidget(tw_options, 0, Qt::AlignTop);

    auto* channel_frames = new QVBoxLayout;
    frame_tr_ = new QGroupBox("Rectangular", roadway_frame_);
    frame_tr_->setObjectName("FrameTR");
    auto* tr = new QGridLayout(frame_tr_);
    bottom_width_ = line("BW_RTTR", 10, true, Role::BottomWidth);
    side_left_ = line("ssL_RTTR", 10, true, Role::SideSlope);
    side_right_ = line("ssR_RTTR", 10, true, Role::SideSlope);
    channel_n_ = line("n_RTTR", 10, true);
    channel_slope_ = line("Slope_RTTR", 10, true);
    channel_invert_ = line("Inv_El_RTTR", 10, true, Role::ChannelInvert);
    tailwater_ = line("TW_Elevation", 10, true, Role::TailwaterElevation);
    const std::tuple<const char*, QLineEdit*, C, QLabel*> tr_rows[] = {
        {"Bottom Width", bottom_width_, C::BW_RTTR, unit_label("ftm", "ft")},
        {"Side Slope Left", side_left_, C::SSL_RTTR, new QLabel("H:1V", frame_tr_)},
        {"Side Slope Right", side_right_, C::SSR_RTTR, new QLabel("H:1V", frame_tr_)},
        {"Mannings n", channel_n_, C::N_RTTR, nullptr},
        {"Channel Slope", channel_slope_, C::SLOPE_RTTR, unit_label("ftpftmpm", "ft/ft")},
        {"Channel Invert Elevation", channel_invert_, C::INV_EL_RTTR, unit_label("ftm", "ft")},
        {"Tailwater Elevation", tailwater_, C::TW_ELEVATION, unit_label("ftm", "ft")},
    };
    int r = 0;
    for (const auto& [caption, box, column, unit] : tr_rows) {
        tr->addWidget(new QLabel(caption, frame_tr_), r, 0);
        tr->addWidget(box, r, 1);
        if (unit) tr->addWidget(unit, r, 2);
        bind(column, box);
        ++r;
    }
    tr->setRowStretch(r, 1);
    channel_frames->addWidget(frame_tr_);

    frame_twrc_ = new QGroupBox("Tailwater Rating Curve", roadway_frame_);
    frame_twrc_->setObjectName("FrameTWRC");
    auto* twrc = new QGridLayout(frame_twrc_);
    twrc->addWidget(new QLabel("Discharge", frame_twrc_), 0, 1);
    twrc->addWidget(new QLabel("TW Elevation", frame_twrc_), 0, 3);
    const char* levels[] = {"Design", "Maximum", "Check"};
    const C twel_columns[] = {C::DESIGNTWEL, C::MAXTWEL, C::CHECKTWEL};
    for (int i = 0; i < 3; ++i) {
        auto* discharge = line(control_name("Q", i), 0, false);
        discharge->setEnabled(false);
        discharge_copies_[std::size_t(i)] = discharge;
        auto* elevation = line(control_name("twel", i), 10, true, Role::RatingElevation, i);
        twrc->addWidget(new QLabel(levels[i], frame_twrc_), i + 1, 0);
        twrc->addWidget(discharge, i + 1, 1);
        twrc->addWidget(unit_label("cfscms", "cfs"), i + 1, 2);
        twrc->addWidget(elevation, i + 1, 3);
        twrc->addWidget(unit_label("ftm", "ft"), i + 1, 4);
        bind(twel_columns[i], elevation);
    }
    auto* rating_invert = line("inv_KTR", 10, true, Role::RatingInvert);
    twrc->addWidget(new QLabel("Channel Invert Elev.", frame_twrc_), 4, 0, 1, 2);
    twrc->addWidget(rating_invert, 4, 3);
    twrc->addWidget(unit_label("ftm", "ft"), 4, 4);
    twrc->setRowStretch(5, 1);
    bind(C::INV_KTR, rating_invert);
    channel_frames->addWidget(frame_twrc_);

    frame_irr_ = new QGroupBox("Irregular Shape Channel", roadway_frame_);
    frame_irr_->setObjectName("FrameIRR");
    auto* irr = new QGridLayout(frame_irr_);
    irr->setVerticalSpacing(2);
    irr->addWidget(heading("X (from Left Bank)", frame_irr_), 0, 1);
    irr->addWidget(heading("Elevation", frame_irr_), 0, 2);
    irr->addWidget(heading("Mannings n for reach", frame_irr_), 0, 3);
    for (int k = 0; k < kChannelPoints; ++k) {
        ground_x_[std::size_t(k)] = line(control_name("GRDist", k), 7, true, Role::ChannelStation, k);
        ground_el_[std::size_t(k)] = line(control_name("GRElev", k), 10, true);
        irr->addWidget(new QLabel(QString::number(k + 1), frame_irr_), 2 * k + 1, 0, 2, 1);
        irr->addWidget(ground_x_[std::size_t(k)], 2 * k + 1, 1, 2, 1);
        irr->addWidget(ground_el_[std::size_t(k)], 2 * k + 1, 2, 2, 1);
    }
    for (int k = 0; k < kChannelReaches; ++k) {
        auto* n = line(control_name("GRDist", kChannelPoints + k), 5, true);
        ground_x_[std::size_t(kChannelPoints + k)] = n;
        irr->addWidget(n, 2 * k + 2, 3, 2, 1);  // between its two points
    }
    auto* slope = line("slope_IRR", 10, true);
    bind(C::SLOPE_IRR, slope);
    irr->addWidget(new QLabel("Channel Slope", frame_irr_), 2 * kChannelPoints + 1, 0, 1, 2);
    irr->addWidget(slope, 2 * kChannelPoints + 1, 2);
    irr->addWidget(unit_label("ftpftmpm", "ft/ft"), 2 * kChannelPoints + 1, 3);
    auto* clear_channel_button = new QPushButton("Clear TW Channel Data", frame_irr_);
    clear_channel_button->setObjectName("Clear_RatingCurve");
    clear_channel_button->setAutoDefault(false);
    connect(clear_channel_button, &QPushButton::clicked, this, [this] { clear_channel(); });
    irr->addWidget(clear_channel_button, 2 * kChannelPoints + 2, 0, 1, 4);
    irr->setColumnStretch(4, 1);
    channel_frames->addWidget(frame_irr_);
    channel_frames->addStretch();
    right->addLayout(channel_frames);
    columns->addLayout(right, 1);

    page_layout->addWidget(roadway_frame_);
    return page;
}

void CulvertWindow::apply_metric_display()
{
    const std::pair<const char*, const char*> metric[] = {
        {"ftm", "m"}, {"inmm", "mm"}, {"cfscms", "cms"}, {"acha", "sq km"}, {"ftpftmpm", "m/m"}};
    for (const auto& [array, caption] : metric)
        for (QLabel* label : unit_labels_[array]) label->setText(caption);
    for (int row = 0; row < kBarrelRows; ++row) {
        set_items(rise_[std::size_t(row)], kMetricSizes);
        set_items(span_[std::size_t(row)], kMetricSizes);
    }
}

// --- The record in the boxes ---------------------------------------------------

CulvertRecord CulvertWindow::record() const
{
    CulvertRecord r = record_;
    for (const auto& [column, box] : bound_) r[column] = text_of(box);
    return r;
}

RoadwayProfile CulvertWindow::roadway_profile() const
{
    RoadwayProfile p;
    for (int k = 0; k < kProfilePoints; ++k) {
        p.stations[std::size_t(k)] = s(road_x_[std::size_t(k)]->text());
        p.elevations[std::size_t(k)] = s(road_el_[std::size_t(k)]->text());
    }
    return p;
}

IrregularChannel CulvertWindow::irregular_channel() const
{
    IrregularChannel c;
    for (int k = 0; k < kChannelPoints; ++k) {
        c.stations[std::size_t(k)] = s(ground_x_[std::size_t(k)]->text());
        c.elevations[std::size_t(k)] = s(ground_el_[std::size_t(k)]->text());
    }
    for (int k = 0; k < kChannelReaches; ++k) c.reach_n[std::size_t(k)] = s(ground_x_[std::size_t(kChannelPoints + k)]->text());
    return c;
}

std::map<std::string, std::string> CulvertWindow::record_row() const
{
    const CulvertRecord r = record();
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < kCulvertColumnCount; ++i) row.emplace(kCulvertColumnNames[i], r.values()[i]);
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
    record_ = r;
    for (const auto& [column, box] : bound_) set_text(box, r[column]);
}

void CulvertWindow::show_record(const CulvertRecord& r)
{
    put(r);
    refill_edge_list(true);
}

void CulvertWindow::set_profile(const RoadwayProfile& p)
{
    for (int k = 0; k < kProfilePoints; ++k) {
        set_text(road_x_[std::size_t(k)], p.stations[std::size_t(k)]);
        set_text(road_el_[std::size_t(k)], p.elevations[std::size_t(k)]);
    }
}

void CulvertWindow::set_channel(const IrregularChannel& c)
{
    for (int k = 0; k < kChannelPoints; ++k) {
        set_text(ground_x_[std::size_t(k)], c.stations[std::size_t(k)]);
        set_text(ground_el_[std::size_t(k)], c.elevations[std::size_t(k)]);
    }
    for (int k = 0; k < kChannelReaches; ++k) set_text(ground_x_[std::size_t(kChannelPoints + k)], c.reach_n[std::size_t(k)]);
}

void CulvertWindow::set_discharge_copies(const std::array<std::string, 3>& texts)
{
    for (int i = 0; i < 3; ++i) set_text(discharge_copies_[std::size_t(i)], texts[std::size_t(i)]);
}

// The inlet-edge list for culvert 1's shape and material as the boxes show
// them; with `keep_text` the edge shown stays, whether or not the list has it.
void CulvertWindow::refill_edge_list(bool keep_text)
{
    const std::string edge = text_of(inlet_edge_);
    set_items(inlet_edge_, inlet_edges(text_of(shape_[0]), text_of(material_[0])));
    if (keep_text) set_text(inlet_edge_, edge);
}

bool CulvertWindow::show_loaded_culvert(const CulvertRecord& loaded)
{
    CulvertRecord r = loaded;
    // The points of the profile and the channel: a culvert always shows its
    // own, never those of the culvert shown before.
    RoadwayProfile profile;
    IrregularChannel channel;
    if (!r[C::XROADBUFSTR].empty()) {
        auto unpacked = unpack_roadway_profile(r);
        if (!unpacked.outcome) return load_failed(unpacked.outcome.message());
        profile = unpacked.value;
    }
    if (!r[C::GRDISTBUFSTR].empty()) {
        auto unpacked = unpack_irregular_channel(r);
        if (!unpacked.outcome) return load_failed(unpacked.outcome.message());
        channel = unpacked.value;
    }
    if (r[C::CULVERT_TYPE] == "MCC" && !r[C::CULVERT2_STR].empty()) unpack_flanking_culvert_text(r);

    show_record(r);
    set_profile(profile);
    set_channel(channel);
    number_->setEnabled(false);
    status_number_->setText(q(r[C::CULVERT_NUMBER]));
    adding_ = false;
    session_.CurrentBarrelRow = 0;
    for (int row = 0; row < kBarrelRows; ++row) {
        const std::string& shape = r.barrel(F::Shape, row);
        span_[std::size_t(row)]->setEnabled(has_span(shape));
        rise_[std::size_t(row)]->setEnabled(true);
        material_[std::size_t(row)]->setEnabled(true);
    }
    sync_flow_tab(r);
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

void CulvertWindow::set_screen_mode(const QString& state)
{
    bool viewing;
    if (state == "View" || state == "Save")
        viewing = true;
    else if (state == "Add" || state == "Edit")
        viewing = false;
    else
        return;
    menu_add_->setEnabled(viewing && !read_only_);
    menu_edit_->setEnabled(viewing && !read_only_);
    menu_save_->setEnabled(!viewing);
    menu_solve_->setEnabled(viewing);
    menu_exit_->setEnabled(true);
    // The toolbar offers what the menu offers: nothing that would do nothing.
    toolbar_[1]->setEnabled(menu_add_->isEnabled());
    toolbar_[3]->setEnabled(menu_edit_->isEnabled());
    toolbar_[5]->setEnabled(menu_save_->isEnabled());
    for (QGroupBox* frame : {project_frame_, input_frame_, flow_frame_, roadway_frame_}) frame->setEnabled(!viewing);
}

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
    remember_entries();
    set_toolbar_pressed(3, true);
}

void CulvertWindow::enter_add_mode()
{
    number_->setEnabled(true);
    status_number_->clear();
    set_screen_mode("Add");
    tabs_->setCurrentIndex(0);
    screen_mode_->setText("ADD");
    adding_ = true;
    const bool sloped = tailwater_options_[1]->isChecked() || tailwater_options_[2]->isChecked();
    CulvertRecord r = new_culvert_record(session_.ProjectId, session_.UnitSystem, sloped);
    session_.CurrentBarrelRow = 0;
    fill_inlet_edge_list(r);
    show_record(r);
    // A new culvert starts without points, whatever the window showed before.
    set_profile({});
    set_channel({});
    set_discharge_copies({"0.0", "0.0", "0.0"});
    compute_tc_->setChecked(false);
    for (int row = 0; row < kBarrelRows; ++row) {
        span_[std::size_t(row)]->setEnabled(false);
        rise_[std::size_t(row)]->setEnabled(true);
        material_[std::size_t(row)]->setEnabled(true);
    }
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
    const std::string number = s(number_->text());
    const LoadedCulvert loaded = load_culvert(session_, number);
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
    commit_focused_field();
    CulvertRecord r = record();
    // A number is kept without blanks around it: "c-1 " is the culvert "c-1".
    r[C::CULVERT_NUMBER] = trimmed(r[C::CULVERT_NUMBER]);
    if (adding_) {
        // The key of the table: a number in use (in any case) is refused here
        // as well as when the number box is left.
        const SearchResult search = search_Culverts(session_, r[C::CULVERT_NUMBER]);
        if (!search.outcome) {
            ui_.tell(search.outcome.message());
            return false;
        }
        if (const RuleWarning w = check_culvert_number(r[C::CULVERT_NUMBER], search.found, true)) {
            show_warning(*w);
            return false;
        }
    }
    // Tab by tab: what the solve would refuse or misread is refused here,
    // naming its box, with the checks of the record.
    for (const RuleWarning& w : {check_barrel_entries(r, session_.UnitSystem), check_barrel_sizes(r, session_.UnitSystem),
                                 check_before_save(r), check_roadway_entries(r, session_.UnitSystem)}) {
        if (!w) continue;
        show_warning(*w);
        return false;
    }
    // The points are packed by the stored option codes.
    if (r[C::RWOPTIONVAL] == "RWP") {
        if (const auto packed = pack_roadway_profile(roadway_profile(), r); !packed) {
            ui_.tell(packed.message(), platform::Icon::Warning);
            return false;
        }
    }
    if (r[C::TWOPTIONVAL] == "IRR") {
        if (const auto packed = pack_irregular_channel(irregular_channel(), r); !packed) {
            ui_.tell(packed.message(), platform::Icon::Warning);
            return false;
        }
    }
    if (r[C::CULVERT_TYPE] == "MCC") {
        r[C::CULVERT2_STR].clear();
        r[C::CULVERT3_STR].clear();
        r[C::CULVERT4_STR].clear();
    }
    const common::Outcome written = adding_ ? insert_culvert(session_, r) : update_culvert(session_, r);
    if (!written) {
        // The edits stay pending and the window keeps its mode.
        ui_.tell(culvert_write_failure(session_, written, r[C::CULVERT_NUMBER]), platform::Icon::Warning);
        return false;
    }
    put(r);
    remember_entries();
    status_number_->setText(q(r[C::CULVERT_NUMBER]));
    ui_.tell("Record Saved", platform::Icon::Information);
    set_screen_mode("Save");
    screen_mode_->setText("VIEW");
    number_->setEnabled(false);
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

void CulvertWindow::toolbar_click(int position)
{
    const bool viewing = screen_mode() == "VIEW";
    switch (position) {
    case 1:
        set_toolbar_pressed(1, false);
        if (viewing) add_culvert();
        break;
    case 3:
        set_toolbar_pressed(3, false);
        if (viewing) edit_culvert();
        break;
    case 5:
        if (viewing) {
            set_toolbar_pressed(5, false);
            break;
        }
        set_toolbar_pressed(5, true);
        if (!save_culvert()) set_toolbar_pressed(5, false);
        break;
    case 8:
        if (!viewing) {
            set_toolbar_pressed(8, false);
            ui_.ask({{}, "Please Save the current record first!", platform::Icon::Warning, platform::Buttons::OkCancel,
                     platform::Answer::Ok});
            break;
        }
        set_toolbar_pressed(8, true);
        commit_focused_field();
        sync_tab_display(tabs_->currentIndex());
        solve();
        break;
    case 11:
        for (int p : {14, 8, 5, 3, 1}) set_toolbar_pressed(p, false);
        set_toolbar_pressed(11, true);
        reject();
        set_toolbar_pressed(11, false);
        break;
    case 14:
        set_toolbar_pressed(14, true);
        ui_.show_help(help_topic(*tabs_));
        set_toolbar_pressed(14, false);
        break;
    default: break;
    }
}

void CulvertWindow::set_toolbar_pressed(int position, bool pressed)
{
    if (auto it = toolbar_.find(position); it != toolbar_.end()) it->second->setChecked(pressed);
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
        for (std::size_t i = 0; i < kCulvertTypeCodes.size(); ++i) {
            if (r[C::CULVERT_TYPE] != kCulvertTypeCodes[i]) continue;
            frame_bbc_->setVisible(i == 1);
            frame_mcc_->setVisible(i == 2);
            type_options_[i]->setChecked(true);
        }
    } else if (tab == 1) {
        sync_flow_tab(r);
    } else if (tab == 2) {
        for (std::size_t i = 0; i < kRoadwayOptionCodes.size(); ++i) {
            if (r[C::RWOPTIONVAL] != kRoadwayOptionCodes[i]) continue;
            roadway_options_[i]->setChecked(true);
            constant_roadway_->setVisible(i == 0);
            profile_frame_->setVisible(i == 1);
        }
        for (std::size_t i = 0; i < kTailwaterOptionCodes.size(); ++i) {
            const std::string_view code = kTailwaterOptionCodes[i];
            if (r[C::TWOPTIONVAL] != code) continue;
            tailwater_options_[i]->setChecked(true);
            const std::string_view caption = channel_frame_caption(code);
            frame_tr_->setVisible(!caption.empty());
            if (!caption.empty()) frame_tr_->setTitle(q(caption));
            frame_irr_->setVisible(code == "IRR");
            frame_twrc_->setVisible(code == "TRC");
            if (code == "TRC") set_discharge_copies({r[C::DESIGNDISCHARGE], r[C::MAXQ], r[C::CHECKQ]});
        }
        enable_tailwater_fields();
    }
}

void CulvertWindow::enable_tailwater_fields()
{
    std::string_view code;
    for (std::size_t i = 0; i < tailwater_options_.size(); ++i)
        if (tailwater_options_[i]->isChecked()) code = kTailwaterOptionCodes[i];
    const auto states = tailwater_field_states(code);
    if (!states) return;
    bottom_width_->setEnabled(states->bottom_width);
    side_left_->setEnabled(states->side_slopes);
    side_right_->setEnabled(states->side_slopes);
    channel_n_->setEnabled(states->n_and_slope);
    channel_slope_->setEnabled(states->n_and_slope);
    channel_invert_->setEnabled(states->invert);
    tailwater_->setEnabled(states->tailwater_elevation);
}

// --- Field rules -------------------------------------------------------------------

bool CulvertWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (auto it = fields_.find(watched); it != fields_.end()) {
        auto* box = static_cast<QWidget*>(watched);
        // The box being edited is followed through every focus event, a rule's
        // own moves included, so that its entry text is always its own.
        switch (focus_.change(watched, event)) {
        case platform::FieldFocusTracker::Change::Enter:
            entry_text_ = text_of(box);
            if (!in_rule_) enter_field(box, it->second);
            break;
        case platform::FieldFocusTracker::Change::Leave:
            if (!in_rule_) leave_field(box, it->second);
            break;
        case platform::FieldFocusTracker::Change::None: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs the leave rule of the box being edited, as the Tab keystroke that
// moves the focus on does, before a command reads the record.
void CulvertWindow::commit_focused_field()
{
    QWidget* focused = focusWidget();
    if (!focused || in_rule_) return;
    auto it = fields_.find(focused);
    if (it == fields_.end() && focused->parentWidget())  // the line edit inside an editable list
        it = fields_.find(focused->parentWidget());
    if (it == fields_.end()) return;
    auto* box = static_cast<QWidget*>(it->first);
    leave_field(box, it->second);
    entry_text_ = text_of(box);  // the box stays focused: its edit starts again from what it now holds
}

void CulvertWindow::show_warning(const FieldWarning& w)
{
    in_rule_ = true;
    if (w.tab != CulvertTab::None) tabs_->setCurrentIndex(int(w.tab));
    ui_.tell(w.text, icon_of(w.icon));
    if (!w.focus.empty())
        if (auto* box = findChild<QWidget*>(q(w.focus)); box && box->isEnabled()) box->setFocus(Qt::OtherFocusReason);
    in_rule_ = false;
}

void CulvertWindow::enter_field(QWidget* box, const Field& field)
{
    switch (field.role) {
    case Role::Length:
    case Role::Rise:
    case Role::Span: session_.CurrentBarrelRow = field.index; break;
    case Role::Count:
        for (const FieldWarning& w : check_outlet_elevations(record())) show_warning(w);
        break;
    case Role::Station: {
        const std::string number = trimmed(s(number_->text()));
        bool in_use = false;
        if (adding_ && !is_blank(number)) {
            const SearchResult search = search_Culverts(session_, number);
            if (!search.outcome) ui_.tell(search.outcome.message());
            in_use = search.found;
        }
        if (const RuleWarning w = check_culvert_number(number, in_use, false)) show_warning(*w);
        break;
    }
    case Role::ChannelInvert:
        set_text(box, channel_invert_on_enter(text_of(box), text_of(outlet_[0])));
        break;
    default: break;
    }
}

void CulvertWindow::leave_field(QWidget* box, const Field& field)
{
    const std::string text = text_of(box);
    const auto set = [&](const std::string& t) { set_text(box, t); };
    const auto warn = [&](const RuleWarning& w) {
        if (w) show_warning(*w);
    };
    switch (field.role) {
    case Role::Number:
        set(trimmed(text));
        status_number_->setText(q(trimmed(text)));
        break;
    case Role::Length: {
        CulvertRecord r = record();
        const RuleWarning w = check_culvert_length(r, field.index);
        put(r);
        warn(w);
        break;
    }
    case Role::Inlet:
    case Role::Outlet: set(elevation_on_leave(text)); break;
    case Role::Skew: set(skew_on_leave(text)); break;
    case Role::Depression: set(depression_on_leave(text)); break;
    case Role::BedN: set(bed_n_on_leave(text, text_of(manning_[0]))); break;
    case Role::Shape:
    case Role::Material:
        // Culvert 1's shape or material changed: the inlet edges that fit it.
        if (field.index == 0 && text != entry_text_) {
            CulvertRecord r = record();
            fill_inlet_edge_list(r);
            refill_edge_list(false);
            put(r);
            entry_text_ = text;
        }
        break;
    case Role::ChannelInvert:
    case Role::RatingInvert: warn(check_channel_invert(text, record(), session_.UnitConstants.SizeUnitsPerLength)); break;
    case Role::TailwaterElevation: warn(check_tailwater_elevation(text_of(channel_invert_), text)); break;
    case Role::RatingElevation:
        warn(check_tailwater_elevation(s(findChild<QLineEdit*>("inv_KTR")->text()), text));
        break;
    case Role::RoadStation:
        if (field.index > 0) warn(check_station_increases(text_of(road_x_[std::size_t(field.index - 1)]), text));
        break;
    case Role::ChannelStation:
        if (field.index > 0 && field.index < kChannelPoints)
            warn(check_station_increases(text_of(ground_x_[std::size_t(field.index - 1)]), text));
        break;
    case Role::BottomWidth: {
        std::string width = text;
        const RuleWarning w = bottom_width_on_leave(width);
        set(width);
        warn(w);
        break;
    }
    case Role::SideSlope: set(side_slope_on_leave(text)); break;
    case Role::WeirCoefficient: set(weir_coefficient_on_leave(text)); break;
    default: leave_flow_field(box, field); break;
    }
}

void CulvertWindow::set_row_enabled_states(int row, bool span, bool material)
{
    span_[std::size_t(row)]->setEnabled(span);
    rise_[std::size_t(row)]->setEnabled(true);
    material_[std::size_t(row)]->setEnabled(material);
}

void CulvertWindow::change_culvert_type(int index)
{
    CulvertRecord r = record();
    if (!input::change_culvert_type(r, kCulvertTypeCodes[std::size_t(index)], session_.UnitSystem)) return;
    put(r);
    for (int row = 1; row < kBarrelRows; ++row) set_row_enabled_states(row, false, true);
    frame_bbc_->setVisible(index == 1);
    frame_mcc_->setVisible(index == 2);
    update_status_bar();
}

void CulvertWindow::pick_shape(int row)
{
    CulvertRecord r = record();
    const ShapeRuleEffect effect = apply_shape_rules(r, row, session_.UnitSystem);
    put(r);
    set_row_enabled_states(row, effect.span_enabled, effect.material_enabled);
    session_.CurrentBarrelRow = row;
}

void CulvertWindow::pick_material(int row)
{
    CulvertRecord r = record();
    apply_material_rule(r, row);
    put(r);
}

void CulvertWindow::clear_flanking_row(int k)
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

void CulvertWindow::copy_flanking_row(int k)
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

void CulvertWindow::choose_roadway_option(int index)
{
    CulvertRecord r = record();
    RoadwayProfile profile = roadway_profile();
    if (!input::choose_roadway_option(r, profile, kRoadwayOptionCodes[std::size_t(index)])) return;
    put(r);
    set_profile(profile);
    constant_roadway_->setVisible(index == 0);
    profile_frame_->setVisible(index == 1);
}

void CulvertWindow::choose_tailwater_type(int index)
{
    CulvertRecord r = record();
    IrregularChannel channel = irregular_channel();
    std::array<std::string, 3> discharges;
    const std::string_view code = kTailwaterOptionCodes[std::size_t(index)];
    if (!input::choose_tailwater_type(r, channel, discharges, code)) return;
    put(r);
    set_channel(channel);
    set_discharge_copies(discharges);
    const std::string_view caption = channel_frame_caption(code);
    frame_tr_->setVisible(!caption.empty());
    if (!caption.empty()) frame_tr_->setTitle(q(caption));
    frame_irr_->setVisible(code == "IRR");
    frame_twrc_->setVisible(code == "TRC");
    enable_tailwater_fields();
}

void CulvertWindow::clear_profile()
{
    if (ui_.ask({{}, "Clear All Roadway Profile data?", platform::Icon::Question, platform::Buttons::OkCancel,
                 platform::Answer::Cancel}) != platform::Answer::Ok)
        return;
    set_profile({});
    record_[C::XROADBUFSTR].clear();
    record_[C::ROADELBUFSTR].clear();
}

void CulvertWindow::clear_channel()
{
    if (ui_.ask({{}, "Clear All Tailwater Rating Curve data?", platform::Icon::Question, platform::Buttons::OkCancel,
                 platform::Answer::Cancel}) != platform::Answer::Ok)
        return;
    set_channel({});
    record_[C::GRDISTBUFSTR].clear();
    record_[C::GRELEVBUFSTR].clear();
}

void CulvertWindow::open_size_picker()
{
    // The broken-back segments (rows 4 and 5) have no sizes to pick.
    const int row = session_.CurrentBarrelRow;
    if (row < 0 || row >= kBarrelRows) return;
    const SizePicker* picker = size_picker_for(text_of(shape_[std::size_t(row)]), session_.UnitSystem);
    if (!picker) return;
    SizePickerWindow window(*picker, ui_, this);
    ui_.run_modal(window);
    if (!window.choice()) return;
    CulvertRecord r = record();
    if (!apply_size_choice(r, row, *window.choice())) return;
    put(r);
    span_[std::size_t(row)]->setEnabled(false);
    rise_[std::size_t(row)]->setEnabled(false);
    if (window.choice()->material_locked) material_[std::size_t(row)]->setEnabled(false);
}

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
