#include "energy/ui/energy_form.h"

#include "common/number_text.h"
#include "common/unit_constants.h"
#include "energy/core/bed_material.h"
#include "energy/core/needs_evaluation.h"
#include "energy/core/outlet_flow.h"
#include "energy/core/scour_hole.h"
#include "energy/store/energy_row_store.h"
#include "platform/qt_text.h"
#include "platform/ui/input_filters.h"
#include "platform/ui/menu_item.h"
#include "platform/ui/ui_services.h"
#include "project/store/connections.h"
#include "project/store/session.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace energy {
namespace {

using platform::q;

// The boxes that carry values for the dissipator window; never shown.
constexpr const char* kHiddenBoxes[] = {"eCBarrels", "C_shape", "C_Discharge", "usdastorm_freq",
                                        "DUVI_Riprap", "L2byh2", "txth3"};

// The boxes bound to the ENERGY row, in the order of its columns.
constexpr std::array<const char*, 10> kBoundBoxes{"eCulvert_Number", "W_culvert",   "Bed_Matl", "outlet_protection",
                                                  "plindex",         "DUVI_Riprap", "L2byh2",   "txth3",
                                                  "D16",             "D84"};
static_assert(kBoundBoxes.size() == kEnergyColumns.size());

// A word-wrapped note that asks for at least the height its text takes at the width it is given,
// whenever its text or its width changes. The window takes its height before it knows that width;
// a note of several lines would otherwise be squeezed to fewer and cut above and below.
class WrappedNote : public QLabel {
public:
    explicit WrappedNote(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

    QSize minimumSizeHint() const override
    {
        QSize size = QLabel::minimumSizeHint();
        // Before it is shown its width is not yet the one the layout gives it.
        if (isVisible() && width() > 0) size.setHeight(std::max(size.height(), heightForWidth(width())));
        return size;
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        if (event->size().width() != event->oldSize().width()) updateGeometry();
    }
};

std::string capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

EnergyForm::EnergyForm(project::Session& session, platform::UiServices& ui, EnergyFormHooks hooks, QWidget* parent)
    : QDialog(parent), session_(session), ui_(ui), hooks_(std::move(hooks)), refused_(*this)
{
    setObjectName("EnergyForm");
    setWindowTitle("Energy Dissipation Analysis");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    build();
    platform::menu_shortcuts_over_boxes(this);
    guarded([this] { load(); });
}

template <class Command>
void EnergyForm::guarded(Command command)
{
    try {
        command();
    } catch (const std::exception& e) {
        ui_.tell(e.what(), platform::Icon::Warning);
    } catch (...) {
        ui_.tell("Unexpected error.", platform::Icon::Warning);
    }
}

QLineEdit* EnergyForm::box(const char* name) const { return boxes_.at(name); }
void EnergyForm::set(const char* name, const std::string& value) { box(name)->setText(q(value)); }
std::string EnergyForm::get(const char* name) const { return box(name)->text().toStdString(); }

QString EnergyForm::text(const QString& name) const
{
    if (name == "Design_Method") return design_method_->currentText();
    if (name == "Bed_Matl") return bed_matl_->currentText();
    if (auto it = boxes_.find(name.toStdString()); it != boxes_.end()) return it->second->text();
    if (auto it = unit_labels_.find(name.toStdString()); it != unit_labels_.end()) return it->second->text();
    return {};
}

void EnergyForm::build()
{
    const auto make_box = [this](QWidget* parent, const char* name, bool editable = false) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(name);
        // A box that only shows a value looks it, and Tab passes over it.
        if (!editable) platform::show_read_only(b);
        b->setMinimumWidth(80);
        boxes_[name] = b;
        return b;
    };
    const auto unit = [this](QWidget* parent, const char* array, int index, const char* text) {
        const QString name = index < 0 ? QString(array) : QStringLiteral("%1[%2]").arg(array).arg(index);
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        unit_labels_[name.toStdString()] = l;
        return l;
    };
    const auto row = [](QGridLayout* grid, int r, const char* caption, QWidget* field, QWidget* unit_label) {
        grid->addWidget(new QLabel(caption, field->parentWidget()), r, 0);
        grid->addWidget(field, r, 1);
        if (unit_label) grid->addWidget(unit_label, r, 2);
    };

    // Culvert and tailwater data.
    auto* frame1 = frame1_ = new QGroupBox("Culvert And Tailwater Data", this);
    frame1->setObjectName("Frame1");
    auto* g1 = new QGridLayout(frame1);
    row(g1, 0, "Culvert Number", make_box(frame1, "eCulvert_Number"), nullptr);
    box("eCulvert_Number")->setMaxLength(10);
    row(g1, 1, "Culvert Diameter/Rise", make_box(frame1, "eDiaRise"), unit(frame1, "inmm", -1, "in"));
    design_method_ = new QComboBox(frame1);
    design_method_->setObjectName("Design_Method");
    for (std::string_view item : kDesignMethodItems) design_method_->addItem(q(item));
    discharge_label_ = new QLabel(q(kDischargeCaption), frame1);
    discharge_label_->setObjectName("Design_Q[0]");
    g1->addWidget(discharge_label_, 2, 0);
    auto* level_row = new QHBoxLayout;
    level_row->addWidget(design_method_);
    auto* e_discharge = make_box(frame1, "E_Discharge");
    e_discharge->setToolTip("Input or from Culvert Results");
    level_row->addWidget(e_discharge);
    g1->addLayout(level_row, 2, 1);
    g1->addWidget(unit(frame1, "cfscms", 0, "cfs"), 2, 2);
    row(g1, 3, "Depth of flow at Outlet", make_box(frame1, "dn_C"), unit(frame1, "ftm", 0, "ft"));
    row(g1, 4, " Culvert Perimeter", make_box(frame1, "E_Peri"), unit(frame1, "ftm", 1, "ft"));
    row(g1, 5, " Culvert Area", make_box(frame1, "E_Area"), unit(frame1, "sqftsqm", -1, "sq. ft."));
    row(g1, 6, "Hydraulic Radius", make_box(frame1, "E_HydRad"), unit(frame1, "ftm", 2, "ft"));
    row(g1, 7, "Width of Basin at Outlet", make_box(frame1, "W_culvert", true), unit(frame1, "ftm", 12, "ft"));
    row(g1, 8, "Outlet Velocity", make_box(frame1, "V_C"), unit(frame1, "fpsmps", 0, "ft/sec"));
    box("V_C")->setToolTip("Input or from Culvert Output");
    // The Froude number is dimensionless: no unit label.
    row(g1, 9, "Froude Number", make_box(frame1, "FR_C"), nullptr);
    box("FR_C")->setToolTip("V / (g d)^0.5 at the outlet depth");
    // The tailwater over the outlet's own bed, the depth outlet control stands on and the
    // dissipators take as the tailwater depth (not the channel's depth over its own bottom).
    row(g1, 10, "Tailwater Depth over Outlet Bed", make_box(frame1, "dn_TW"), unit(frame1, "ftm", 4, "ft"));
    box("dn_TW")->setToolTip("Tailwater surface less the outlet invert and depressed bed");
    row(g1, 11, "Tailwater Channel Velocity", make_box(frame1, "V_TW"), unit(frame1, "fpsmps", 3, "ft/sec"));
    box("V_TW")->setToolTip("Input or from Culvert Results");
    auto* hidden = new QWidget(frame1);
    hidden->setObjectName("hidden_boxes");
    auto* hidden_layout = new QHBoxLayout(hidden);
    for (const char* name : kHiddenBoxes) hidden_layout->addWidget(make_box(hidden, name));
    box("C_Discharge")->setToolTip("Input or from Pipe Results");
    box("L2byh2")->setToolTip("Range 2.5 to 7");
    box("txth3")->setToolTip("Range 2.5 to 7");
    hidden->setVisible(false);
    g1->addWidget(hidden, 12, 0, 1, 3);
    // Says why the discharge box is empty when the saved results cannot give the
    // discharge through the barrels, or what the discharge shown takes in besides
    // the barrels' flow; hidden otherwise.
    discharge_note_ = new WrappedNote(frame1);
    discharge_note_->setObjectName("discharge_note");
    discharge_note_->setVisible(false);
    g1->addWidget(discharge_note_, 13, 0, 1, 3);
    // Spare height goes below the last line, so that the boxes stay where they are
    // when the note comes or goes with the level chosen.
    g1->setRowStretch(14, 1);

    // Evaluate needs.
    auto* frame2 = new QGroupBox("Evaluate Needs", this);
    frame2->setObjectName("Frame2");
    auto* g2 = new QGridLayout(frame2);
    bed_matl_ = new QComboBox(frame2);
    bed_matl_->setObjectName("Bed_Matl");
    for (const BedMaterial& bed : kBedMaterials) bed_matl_->addItem(q(bed.name));
    row(g2, 0, "Natural Channel Bed Material", bed_matl_, nullptr);
    row(g2, 1, "Mean Particle Size (D50) of Channel Bed", make_box(frame2, "D50bed"), unit(frame2, "ftm", 11, "ft"));
    row(g2, 2, "Non-Scour Velocity at 2-Yr Outlet Depth", make_box(frame2, "Velocity_NS"),
        unit(frame2, "fpsmps", 1, "ft/sec"));
    row(g2, 3, "2-Yr Outlet Velocity", make_box(frame2, "velocity2"), unit(frame2, "fpsmps", 2, "ft/sec"));
    // In a crossing of several culverts: which culvert's outlet velocity is the 2-year one.
    velocity2_note_ = new WrappedNote(frame2);
    velocity2_note_->setObjectName("velocity2_note");
    velocity2_note_->setVisible(false);
    g2->addWidget(velocity2_note_, 4, 0, 1, 3);
    auto* need = new QPushButton("Evaluate Needs", frame2);
    need->setObjectName("cmdNeed");
    need->setAutoDefault(false);
    g2->addWidget(need, 5, 0, 1, 3);
    auto* verdict_caption = new QLabel("Outlet Protection", frame2);
    QFont bold = verdict_caption->font();
    bold.setBold(true);
    bold.setUnderline(true);
    verdict_caption->setFont(bold);
    g2->addWidget(verdict_caption, 6, 0);
    g2->addWidget(make_box(frame2, "outlet_protection"), 6, 1, 1, 2);
    box("outlet_protection")->setMaxLength(25);
    analyze_ = new QPushButton("Analyze Energy Dissipation", frame2);
    analyze_->setObjectName("cmdanalyzeED");
    analyze_->setAutoDefault(false);
    g2->addWidget(analyze_, 7, 0, 1, 3);

    // Scour hole.
    auto* frame4 = new QGroupBox("Scour Hole Size", this);
    frame4->setObjectName("Frame4");
    auto* g4 = new QGridLayout(frame4);
    row(g4, 0, "(D16) Size", make_box(frame4, "D16", true), unit(frame4, "ftm", 9, "ft"));
    row(g4, 1, "(D84) Size", make_box(frame4, "D84", true), unit(frame4, "ftm", 10, "ft"));
    row(g4, 2, "Plasticity Index (PI)", make_box(frame4, "plindex", true), nullptr);
    auto* scour = new QPushButton("Determine Scour Hole Size", frame4);
    scour->setObjectName("cmdscourholesize");
    scour->setAutoDefault(false);
    g4->addWidget(scour, 3, 0, 1, 3);
    row(g4, 4, "DEPTH", make_box(frame4, "txt_D"), unit(frame4, "ftm", 5, "ft"));
    row(g4, 5, "WIDTH", make_box(frame4, "txt_W"), unit(frame4, "ftm", 6, "ft"));
    row(g4, 6, "LENGTH", make_box(frame4, "txt_L"), unit(frame4, "ftm", 7, "ft"));
    row(g4, 7, "LOCATION OF MAX. SCOUR", make_box(frame4, "txtLocation"), unit(frame4, "ftm", 8, "ft"));

    const std::pair<const char*, const char*> typed_boxes[] = {{"W_culvert", "Width of Basin at Outlet"},
                                                               {"plindex", "Plasticity Index (PI)"},
                                                               {"D16", "(D16) Size"},
                                                               {"D84", "(D84) Size"}};
    for (const auto& [name, caption] : typed_boxes) {
        QLineEdit* b = box(name);
        platform::numeric_key_filter(b, platform::NumberSign::PositiveOnly,
                                     [this, caption](QChar typed) { refused_.tell(caption, typed, false); });
        // The ENERGY row keeps at most 10 characters of these two: more is refused, never cut.
        if (std::string_view(name) == "W_culvert" || std::string_view(name) == "plindex")
            platform::limit_typing(b, 10, caption);
        connect(b, &QLineEdit::editingFinished, this, [this, b] { guarded([this, b] { leave_box(b); }); });
    }
    platform::select_all_on_focus(box("W_culvert"));

    connect(design_method_, &QComboBox::activated, this, [this] { guarded([this] { choose_level(); }); });
    connect(bed_matl_, &QComboBox::activated, this, [this] { guarded([this] { choose_bed_material(); }); });
    connect(need, &QPushButton::clicked, this, [this] { guarded([this] { evaluate_needs(); }); });
    connect(scour, &QPushButton::clicked, this, [this] { guarded([this] { determine_scour_hole_size(); }); });
    connect(analyze_, &QPushButton::clicked, this, [this] { guarded([this] { analyze_energy_dissipation(); }); });

    auto* menu_bar = new QMenuBar(this);
    QMenu* file = menu_bar->addMenu("&File");
    file->setObjectName("mnufile");
    QAction* save = platform::add_menu_item(file, "mnusave", "&Save Outlet Protection",
                                            QKeySequence(Qt::CTRL | Qt::Key_S), this,
                                            [this] { guarded([this] { save_outlet_protection(); }); });
    // A project opened for viewing only: the outlet data is worked with, never stored.
    save->setEnabled(!session_.ProjectReadOnly);
    file->addSeparator();
    platform::add_menu_item(file, "mnuexit", "&Exit", QKeySequence(Qt::CTRL | Qt::Key_X), this, [this] { close(); });
    QMenu* help = menu_bar->addMenu("&Help");
    help->setObjectName("mnuhelp");
    platform::add_menu_item(help, "mnuenergyhelp", "&Help", QKeySequence(Qt::Key_F1), this,
                            [this] { ui_.show_help("needs"); });
    help->addSeparator();
    platform::add_menu_item(help, "mnuaboutenergy", "&About Rivenor", {}, this, [this] { ui_.show_about(); });

    auto* right = new QVBoxLayout;
    right->addWidget(frame2);
    right->addWidget(frame4);
    auto* columns = new QHBoxLayout;
    columns->addWidget(frame1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu_bar);
    layout->addLayout(columns);
    layout->addWidget(new platform::TypingNote(this));
}

void EnergyForm::apply_energy_metric_captions()
{
    for (auto& [name, label] : unit_labels_) {
        if (name.rfind("ftm[", 0) == 0) label->setText("m");
        if (name.rfind("fpsmps[", 0) == 0) label->setText("m/sec");
        if (name.rfind("cfscms[", 0) == 0) label->setText("cms");
    }
    unit_labels_.at("ftm[11]")->setText("mm");
    unit_labels_.at("inmm")->setText("mm");
    unit_labels_.at("sqftsqm")->setText("sqm");
}

void EnergyForm::show_row(const EnergyRow& row)
{
    const auto fields = energy_fields(row);
    for (std::size_t i = 0; i < kBoundBoxes.size(); ++i) {
        const QString value = q(*fields[i]);
        if (std::string_view(kBoundBoxes[i]) != "Bed_Matl") {
            box(kBoundBoxes[i])->setText(value);
            continue;
        }
        if (bed_matl_->findText(value) < 0) bed_matl_->addItem(value);  // an unknown stored bed is kept, not lost
        bed_matl_->setCurrentText(value);
    }
}

EnergyRow EnergyForm::current_row() const
{
    EnergyRow row;
    const auto fields = energy_fields(row);
    for (std::size_t i = 0; i < kBoundBoxes.size(); ++i) *fields[i] = text(kBoundBoxes[i]).toStdString();
    return row;
}

bool EnergyForm::energy_changed() const { return new_row_pending_ || current_row() != baseline_; }

void EnergyForm::load()
{
    const std::string& units = session_.UnitSystem;
    if (!common::is_english(units)) apply_energy_metric_captions();
    const std::string number = session_.SelectedCulvertNumber;
    set("usdastorm_freq", energy_defaults(units).usdastorm_freq);

    const LoadedEnergyRow stored = load_energy_row(session_, number);
    if (const CulvertForEnergy read = read_culvert_for_energy(session_, number); read.culvert) culvert_ = *read.culvert;
    const ResultsForEnergy results = read_culvert_results_for_energy(session_, number);
    results_found_ = results.ResultsFound;
    // The faster outlet of a crossing decides the need, and its outlet is the one protected:
    // the window shows its figures and says which culvert it is.
    const TwoYearVelocity two_year =
        two_year_outlet_velocity(culvert_, results.solve, common::is_english(units) ? "ft/sec" : "m/sec");
    outlet_ = std::max(two_year.culvert, 0);
    outlet_words_ = designed_outlet_words(culvert_, outlet_);
    frame1_->setTitle(outlet_words_.empty() ? QString("Culvert And Tailwater Data")
                                            : q("Culvert And Tailwater Data: " + capitalised(outlet_words_)));
    const OutletBarrels barrels = outlet_barrels(culvert_, outlet_);
    set("C_shape", barrels.shape);
    set("eCBarrels", barrels.count);
    if (stored.row) {
        show_row(*stored.row);
    } else {
        new_row_pending_ = true;
        show_row(new_energy_row(number, units,
                                new_row_basin_width(barrels.shape, barrels.rise, barrels.span,
                                                    session_.UnitConstants.SizeUnitsPerLength)));
    }

    levels_ = level_outlet_data(culvert_, results.solve, session_.UnitConstants, outlet_);
    // Results of an earlier solve are said at once, with the solve they need; their
    // figures are not shown, so nothing is evaluated, sized or saved from them.
    std::string stale;
    for (const DischargeLevel level : {DischargeLevel::Design, DischargeLevel::Check, DischargeLevel::Max})
        if (const LevelBoxes& b = levels_[static_cast<int>(level)]; b.stale) stale += "\n\n" + b.discharge_note;
    if (!stale.empty()) ui_.tell("Culvert " + number + ": the saved results are out of date." + stale,
                                 platform::Icon::Warning);

    // The standard diameter belongs to this culvert only: never one of an earlier window.
    const StandardDiameterPick pick = pick_standard_diameter(barrels.rise, units);
    set("eDiaRise", pick.eDiaRise);
    session_.StandardDiameter = pick.StandardDiameter;
    // The check level's discharge through the barrels, for the USDA method.
    set("C_Discharge", levels_[static_cast<int>(DischargeLevel::Check)].E_Discharge);

    design_method_->setCurrentText("Design");
    show_level(DischargeLevel::Design);
    choose_bed_material();
    set("outlet_protection", stored.row ? stored.row->OUTLET_PROTECT : std::string());
    if (stored.row && !stored.row->PLINDEX.empty()) set("plindex", stored.row->PLINDEX);
    run_scour(false);
    set("DUVI_Riprap", normalised_riprap_class(get("DUVI_Riprap")));
    if (bed_matl_->currentText() == q(kClayBed)) box("plindex")->setEnabled(true);
    show_froude();
    set("velocity2", two_year.text);
    velocity2_note_->setText(q(two_year.decided));
    velocity2_outlet_ = two_year.outlet;
    velocity2_note_->setVisible(!two_year.decided.empty());
    const bool required = get("outlet_protection") == kRequired;
    analyze_->setEnabled(required && !compute_crossing_area());

    baseline_ = stored.row ? current_row() : EnergyRow{};
    loaded_ = true;
}

void EnergyForm::show_level(DischargeLevel level)
{
    const LevelBoxes& b = levels_[static_cast<int>(level)];
    set("E_Discharge", b.E_Discharge);
    set("E_Peri", b.E_Peri);
    set("E_Area", b.E_Area);
    set("E_HydRad", b.E_HydRad);
    set("dn_C", b.dn_C);
    set("V_C", b.V_C);
    set("dn_TW", b.dn_TW);
    set("V_TW", b.V_TW);
    // The discharge shown is the barrels'; where the road takes part of the level's, it is
    // named so and the level's own discharge is given beside it.
    const bool part = barrels_carry_part(level_discharge_text(culvert_, level), b.E_Discharge);
    discharge_label_->setText(q(part ? kBarrelsDischargeCaption : kDischargeCaption));
    level_note_ = b.discharge_note;
    const std::string& said = level_note_.empty() ? b.discharge_aside : level_note_;
    discharge_note_->setText(q(said));
    discharge_note_->setVisible(!said.empty());
    show_froude();
}

void EnergyForm::show_froude()
{
    // A level whose outlet figures are withheld (out of date, or the barrels' discharge not
    // known) has no Froude number either, not the 0.0 of a barrel that carries nothing.
    if (!level_note_.empty()) {
        set("FR_C", "");
        return;
    }
    // V / (g d)^0.5 at the outlet depth; the basins' FRo at the equivalent depth is the
    // dissipator window's own figure.
    set("FR_C", froude_number(get("dn_C"), get("V_C"), session_.UnitConstants.Gravity));
}

void EnergyForm::choose_level()
{
    const auto level = discharge_level(design_method_->currentText().toStdString());
    if (!level) return;
    show_level(*level);
    if (!loaded_) return;
    // A scour hole on screen belongs to the level shown before: it is worked
    // out again for this level's discharge (and left empty when it cannot be).
    if (!get("txt_D").empty()) run_scour(false);
}

void EnergyForm::choose_bed_material()
{
    // The permissible velocity is taken at the outlet depth of the flow it is compared with,
    // the 2-year (check) level's, whatever level is shown: one verdict for the culvert.
    const BedChoice choice = energy::choose_bed_material(bed_matl_->currentText().toStdString(),
                                                         levels_[static_cast<int>(DischargeLevel::Check)].dn_C,
                                                         session_.UnitSystem);
    // Without a 2-year outlet depth there is no permissible velocity to show, nor for a bed
    // material the method does not know (never another bed's).
    permissible_velocity_ = choice.permissible;
    set("D50bed", choice.D50bed);
    set("Velocity_NS", permissible_velocity_ ? common::format_fixed(*permissible_velocity_, 2) : std::string());
    box("D16")->setEnabled(choice.grain_sizes_enabled);
    box("D84")->setEnabled(choice.grain_sizes_enabled);
    box("plindex")->setEnabled(choice.plindex_enabled);
    set("plindex", choice.plindex);
    if (choice.D16) set("D16", *choice.D16);
    if (choice.D84) set("D84", *choice.D84);
    set_verdict("", false);
}

void EnergyForm::set_verdict(const std::string& verdict, bool analyze_enabled)
{
    set("outlet_protection", verdict);
    analyze_->setEnabled(analyze_enabled);
}

std::optional<std::string> EnergyForm::compute_crossing_area()
{
    const CrossingArea area = compute_crossing_flow_area(culvert_, session_.UnitConstants);
    if (!area.area) return area.failure;
    session_.CrossingFlowArea = *area.area;
    return std::nullopt;
}

void EnergyForm::evaluate_needs() { evaluate(false); }

void EnergyForm::evaluate(bool again)
{
    if (!results_found_) {
        if (!again) ui_.tell(std::string(kNoResultsMessage), platform::Icon::Warning);
        return;
    }
    // The 2-year velocity of an earlier solve gives no verdict, and the verdict it gave is not kept.
    if (const LevelBoxes& check = levels_[static_cast<int>(DischargeLevel::Check)]; check.stale) {
        set_verdict("", false);
        if (!again) ui_.tell(check.discharge_note, platform::Icon::Warning);
        return;
    }
    const std::string before = get("outlet_protection");
    if (const auto failure = compute_crossing_area()) {
        set_verdict("", false);
        if (!again || !before.empty())
            ui_.tell("Culvert " + get("eCulvert_Number") + ": " + *failure, platform::Icon::Warning);
        return;
    }
    if (const auto refusal = check_discharge_refusal(culvert_.CHECKQ)) {
        set_verdict("", false);
        if (!again || !before.empty()) ui_.tell(*refusal, platform::Icon::Warning);
        return;
    }
    const NeedsVerdict v = unknown_bed_verdict(bed_matl_->currentText().toStdString())
                               .value_or(compare_velocities(get("Velocity_NS"), get("velocity2")));
    set_verdict(v.verdict, v.analyze_enabled);
    if (!again || v.verdict != before) ui_.tell(v.message, v.warning ? platform::Icon::Warning : platform::Icon::None);
}

void EnergyForm::run_scour(bool tell)
{
    for (const char* name : {"txt_D", "txt_W", "txt_L", "txtLocation"}) set(name, "");
    ScourInputs in{bed_matl_->currentText().toStdString(), get("E_Discharge"),
                   get("eCBarrels"), get("E_Area"), get("E_HydRad"), get("plindex"),
                   get("D16"), get("D84"), session_.UnitSystem};
    in.discharge_note = level_note_;
    const ScourResult r = scour_hole_size(in);
    box("D16")->setEnabled(r.grain_sizes_enabled);
    box("D84")->setEnabled(r.grain_sizes_enabled);
    box("plindex")->setEnabled(r.plindex_enabled);
    if (r.plindex != get("plindex")) set("plindex", r.plindex);
    if (r.D16 != get("D16")) set("D16", r.D16);
    if (r.D84 != get("D84")) set("D84", r.D84);
    if (r.status == ScourStatus::Computed) {
        set("txt_D", r.txt_D);
        set("txt_W", r.txt_W);
        set("txt_L", r.txt_L);
        set("txtLocation", r.txtLocation);
        return;
    }
    if (!tell || r.message.empty()) return;
    const platform::Icon icon = r.status == ScourStatus::Refused        ? platform::Icon::None
                                : r.status == ScourStatus::DefaultWritten ? platform::Icon::Information
                                                                          : platform::Icon::Warning;
    ui_.tell(r.message, icon);
}

void EnergyForm::determine_scour_hole_size()
{
    commit_edit();
    run_scour(true);
}

DissipatorHandOver EnergyForm::hand_over() const
{
    DissipatorHandOver h;
    h.eCBarrels = get("eCBarrels");
    h.C_Discharge = get("C_Discharge");
    h.usdastorm_freq = get("usdastorm_freq");
    h.L2byh2 = get("L2byh2");
    h.txth3 = get("txth3");
    h.DUVI_Riprap = get("DUVI_Riprap");
    h.C_shape = get("C_shape");
    h.dn_C = get("dn_C");
    h.E_Discharge = get("E_Discharge");
    h.E_Area = get("E_Area");
    if (const auto level = discharge_level(design_method_->currentText().toStdString()))
        h.velocity_area = levels_[static_cast<int>(*level)].velocity_area;
    h.outlet = outlet_words_;
    h.discharge_note = level_note_;
    if (const auto level = discharge_level(design_method_->currentText().toStdString());
        level && levels_[static_cast<int>(*level)].stale)
        h.results_out_of_date = level_note_;
    h.check_discharge_note = levels_[static_cast<int>(DischargeLevel::Check)].discharge_note;
    h.FR_C = get("FR_C");
    h.V_C = get("V_C");
    h.eDiaRise = get("eDiaRise");
    h.W_culvert = get("W_culvert");
    h.dn_TW = get("dn_TW");
    h.UnitSystem = session_.UnitSystem;
    h.StandardDiameter = session_.StandardDiameter;
    h.CrossingFlowArea = session_.CrossingFlowArea;
    h.eCulvert_Number = get("eCulvert_Number");
    h.Design_Method = design_method_->currentText().toStdString();
    if (const auto level = discharge_level(h.Design_Method)) h.level_discharge = level_discharge_text(culvert_, *level);
    h.velocity2 = get("velocity2");
    h.velocity2_outlet = velocity2_outlet_;
    h.Bed_Matl = bed_matl_->currentText().toStdString();
    h.D50bed = get("D50bed");
    h.Velocity_NS = get("Velocity_NS");
    h.outlet_protection = get("outlet_protection");
    h.D16 = get("D16");
    h.D84 = get("D84");
    h.plindex = get("plindex");
    h.txt_D = get("txt_D");
    h.txt_W = get("txt_W");
    h.txt_L = get("txt_L");
    h.txtLocation = get("txtLocation");
    return h;
}

void EnergyForm::analyze_energy_dissipation()
{
    commit_edit();
    if (!hooks_.open_dissipator_window) {
        ui_.tell(kDissipatorNotAvailable, platform::Icon::Information);
        return;
    }
    const std::optional<DissipatorReturn> back = hooks_.open_dissipator_window(hand_over(), this);
    if (!back) return;
    set("L2byh2", back->L2byh2);
    set("txth3", back->txth3);
    set("DUVI_Riprap", back->DUVI_Riprap);
}

void EnergyForm::leave_box(QLineEdit* b)
{
    if (!b->isModified()) return;
    b->setModified(false);
    const std::string text = b->text().toStdString();
    const std::string& units = session_.UnitSystem;
    std::string left = text;
    if (b == box("W_culvert")) left = leave_W_culvert(text);
    if (b == box("plindex")) left = leave_plindex(text);
    if (b == box("D16")) left = leave_D16(text, units);
    if (b == box("D84")) left = leave_D84(text, units);
    if (left != text) b->setText(q(left));
}

void EnergyForm::commit_edit()
{
    if (auto* edited = qobject_cast<QLineEdit*>(focusWidget())) {
        for (const char* name : {"W_culvert", "plindex", "D16", "D84"})
            if (edited == box(name)) leave_box(edited);
    }
}

bool EnergyForm::save_outlet_protection()
{
    commit_edit();
    if (session_.ProjectReadOnly) {
        ui_.tell(project::read_only_project_notice(session_), platform::Icon::Warning);
        return false;
    }
    const EnergyRow row = current_row();
    if (!save_energy_row(session_, row)) {
        ui_.tell("Data Update Error!", platform::Icon::Warning);
        return false;
    }
    ui_.tell("Record Saved", platform::Icon::Information);
    new_row_pending_ = false;
    baseline_ = row;
    return true;
}

void EnergyForm::done(int result)
{
    bool leave = true;
    guarded([&] {
        commit_edit();
        // Nothing can be saved in a project opened for viewing only: leaving asks nothing.
        if (!session_.ProjectReadOnly && energy_changed() && !ui_.ask_exit_without_saving()) leave = false;
    });
    if (leave) QDialog::done(result);
}

void show_energy_form(project::Session& session, platform::UiServices& ui, QWidget* parent, EnergyFormHooks hooks)
{
    EnergyForm form(session, ui, std::move(hooks), parent);
    ui.run_modal(form);
}

}  // namespace energy
