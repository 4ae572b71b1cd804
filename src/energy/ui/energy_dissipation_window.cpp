#include "energy/ui/energy_dissipation_window.h"

#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/text_map.h"
#include "common/unit_constants.h"
#include "energy/core/contra_costa_basin.h"
#include "energy/core/dissipator_fields.h"
#include "energy/core/duvi_outlet_protection.h"
#include "energy/core/impact_basin.h"
#include "energy/core/riprap_basin.h"
#include "energy/core/usda_outlet_protection.h"
#include "energy/store/usda_coefficients.h"
#include "platform/qt_text.h"
#include "platform/ui/input_filters.h"
#include "platform/ui/menu_item.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/ui_services.h"
#include "project/store/session.h"

namespace energy {
namespace {

using platform::q;

enum class Unit { None, Length, Velocity, Discharge, Years };

constexpr const char* kTitle = platform::kApplicationTitle;
constexpr int kCaptionWidth = 160;
constexpr const char* kUsbrCaptions[15] = {"W",  "h1", "h2", "h3", "h4", "L",  "L1", "L2",
                                           "W1", "W2", "t1", "t2", "t3", "t4", "t5"};

}  // namespace

EnergyDissipationWindow::EnergyDissipationWindow(const project::Session& session, platform::UiServices& ui,
                                                 DissipatorHandOver needs, DissipatorWindowHooks hooks, QWidget* parent)
    : QDialog(parent), session_(session), ui_(ui), needs_(std::move(needs)), hooks_(std::move(hooks)), refused_(*this)
{
    setObjectName("frmEnergyDissipation");
    setWindowTitle("Energy Dissipation Analysis");
    build();
    platform::menu_shortcuts_over_boxes(this);
    load();
}

// --- Layout --------------------------------------------------------------------------------

void EnergyDissipationWindow::build()
{
    // A crossing's designs protect one outlet, named over them.
    auto* outer = new QGroupBox(
        needs_.outlet.empty() ? QString("Energy Dissipation Design Methods")
                              : q("Energy Dissipation Design Methods, " + needs_.outlet), this);
    outer->setObjectName("Frame_Methods");
    auto* methods = new QGridLayout(outer);

    const auto unit_label = [this](QWidget* parent, Unit unit) -> QLabel* {
        auto make = [parent](std::vector<QLabel*>& group, const char* array, const char* text) {
            auto* label = new QLabel(text, parent);
            label->setObjectName(QStringLiteral("%1[%2]").arg(array).arg(group.size()));
            group.push_back(label);
            return label;
        };
        switch (unit) {
        case Unit::Length: return make(length_labels_, "ftm", "ft");
        case Unit::Velocity: return make(velocity_labels_, "fpsmps", "ft/sec");
        case Unit::Discharge: return make(discharge_labels_, "cfscms", "cfs");
        case Unit::Years: return new QLabel("Yr", parent);
        case Unit::None: return nullptr;
        }
        return nullptr;
    };
    const auto make_box = [this](QWidget* parent, const std::string& name, const char* tooltip) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(q(name));
        platform::show_read_only(box);
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(72);
        if (tooltip) box->setToolTip(tooltip);
        boxes_[name] = box;
        return box;
    };
    // One row of a frame: caption, box and unit label.
    // The basins' Froude number stands on HEC-14's equivalent depth dE of one barrel's
    // flow; the needs window's Froude number stands on the outlet depth.
    static constexpr const char* kFroAtDeTip =
        "Froude number at the equivalent depth dE of one barrel's flow (not the needs window's "
        "Froude number at the outlet depth)";
    const auto add_row = [&](QGroupBox* frame, QGridLayout* grid, const std::string& name, const char* caption,
                             Unit unit, const char* tooltip = nullptr) {
        const int row = grid->rowCount();
        // A caption wider than kCaptionWidth takes two lines, so that the five
        // methods fit a 1024-px screen side by side; a shorter one keeps to one.
        auto* shown = new QLabel(caption, frame);
        shown->setWordWrap(true);
        shown->setFixedWidth(std::min(shown->fontMetrics().horizontalAdvance(shown->text()) + 2, kCaptionWidth));
        grid->addWidget(shown, row, 0);
        QLineEdit* box = make_box(frame, name, tooltip);
        grid->addWidget(box, row, 1);
        if (QLabel* label = unit_label(frame, unit)) grid->addWidget(label, row, 2);
        return box;
    };
    const auto add_frame = [&](const char* object_name, const char* heading, int row, int column, int row_span) {
        auto* frame = new QGroupBox(heading, outer);
        frame->setObjectName(object_name);
        auto* grid = new QGridLayout(frame);
        methods->addWidget(frame, row, column, row_span, 1, Qt::AlignTop);
        return std::pair{frame, grid};
    };
    // Under a method's figures, why it designed nothing (or what a reviewer must read with its
    // figures); it stays after the message that said it is closed. Hidden while empty.
    const auto add_note = [&](QGroupBox* frame, QGridLayout* grid, const char* name) {
        auto* note = new QLabel(frame);
        note->setObjectName(name);
        note->setWordWrap(true);
        note->setFixedWidth(kCaptionWidth + 100);
        note->setVisible(false);
        grid->addWidget(note, grid->rowCount(), 0, 1, 3);
        notes_[name] = note;
    };
    const auto add_print = [&](QGroupBox* frame, QGridLayout* grid, const char* name, PrintCommand command) {
        auto* button = new QPushButton("Print", frame);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, command] { print(command); });
        grid->addWidget(button, grid->rowCount(), 0, 1, 3, Qt::AlignHCenter);
    };

    // DUVI Drainage Manual apron.
    auto [duvi, duvi_grid] = add_frame("Frame_Duvi", "DUVI DRAINAGE MANUAL", 0, 0, 1);
    add_row(duvi, duvi_grid, "txt_EC", "Outlet Protection", Unit::None)->setFixedWidth(170);
    add_row(duvi, duvi_grid, "txtEC_L", "Length Of Apron", Unit::Length);
    add_row(duvi, duvi_grid, "txtEC_W", "Width Of Apron", Unit::Length);
    add_row(duvi, duvi_grid, "txtEC_T", "Thickness Of Apron", Unit::Length);
    add_print(duvi, duvi_grid, "cmdduvi", PrintCommand::Duvi);

    // USDA rock outlet protection.
    auto [usda, usda_grid] = add_frame("Frame_Usda", "USDA METHOD", 0, 1, 1);
    add_row(usda, usda_grid, "usdastorm_freq", "Storm Frequency", Unit::Years);
    add_row(usda, usda_grid, "C_Discharge", "Check Discharge /barrel", Unit::Discharge, "Input or from Culvert Results");
    add_row(usda, usda_grid, "L_ROP", "Length of Rock Outlet Protection", Unit::Length);
    add_row(usda, usda_grid, "W_ROP", "Width of Rock Outlet Protection", Unit::Length);
    add_row(usda, usda_grid, "D50_size", "D50 Riprap Size", Unit::Length);
    add_row(usda, usda_grid, "Thickness_Apron", "Thickness of Apron", Unit::Length);
    add_note(usda, usda_grid, kUsdaNote);
    add_print(usda, usda_grid, "cmdusda", PrintCommand::Usda);

    // Riprap basin.
    auto [riprap, riprap_grid] = add_frame("Frame_RiprapBasin", "RIPRAP BASIN", 1, 0, 1);
    add_row(riprap, riprap_grid, "txtdE[2]", "dE", Unit::Length, "Equivalent Depth");
    add_row(riprap, riprap_grid, "txtFRo[2]", "FRo at dE", Unit::None, kFroAtDeTip);
    {
        const int row = riprap_grid->rowCount();
        riprap_grid->addWidget(new QLabel("DUVI STD. RIPRAP", riprap), row, 0);
        riprap_class_ = new QComboBox(riprap);
        riprap_class_->setObjectName("DUVI_Riprap");
        riprap_class_->setEditable(false);  // the six classes, and a stored one outside them
        for (const RiprapClass& c : kRiprapClasses) riprap_class_->addItem(c.name);
        riprap_grid->addWidget(riprap_class_, row, 1, 1, 2);
        // Another class (not the same one picked again) makes the basin's design out of date.
        connect(riprap_class_, &QComboBox::currentIndexChanged, this, [this] {
            show_riprap_class_size();
            inputs_changed(PrintCommand::RiprapBasin);
        });
    }
    add_row(riprap, riprap_grid, "sizeD50", "D50 Stone Size", Unit::Length);
    add_row(riprap, riprap_grid, "L_Basin", "Length of Basin", Unit::Length);
    add_row(riprap, riprap_grid, "L_Pool", "Length of Pool", Unit::Length);
    add_row(riprap, riprap_grid, "L_Apron", "Length of Apron", Unit::Length);
    add_row(riprap, riprap_grid, "D_Pool", "Depth of Pool below Outlet", Unit::Length);
    add_row(riprap, riprap_grid, "T_StoneA", "Thickness of Riprap on the Apron", Unit::Length);
    add_row(riprap, riprap_grid, "T_StoneB", "Thickness of Riprap on the Rest of Basin", Unit::Length);
    add_row(riprap, riprap_grid, "W_Exit", "Width of Basin at Exit", Unit::Length);
    add_row(riprap, riprap_grid, "V_Exit", "Velocity at Exit", Unit::Velocity);
    add_note(riprap, riprap_grid, kRiprapBasinNote);
    add_print(riprap, riprap_grid, "cmdriprap", PrintCommand::RiprapBasin);

    // USBR Type VI impact basin.
    auto [usbr, usbr_grid] = add_frame("Frame_Usbr", "USBR TYPE V1", 0, 2, 2);
    add_row(usbr, usbr_grid, "txtdE[0]", "dE", Unit::Length, "Equivalent Depth");
    add_row(usbr, usbr_grid, "txtFRo[0]", "FRo at dE", Unit::None, kFroAtDeTip);
    add_row(usbr, usbr_grid, "txtHo", "Ho ", Unit::Length, "Energy at end of culvert");
    add_row(usbr, usbr_grid, "txtHL", "HL", Unit::Length, "Energy loss");
    add_row(usbr, usbr_grid, "txtHe", "He", Unit::Length, "Ho - HL");
    add_row(usbr, usbr_grid, "txtdB", "dB", Unit::Length);
    add_row(usbr, usbr_grid, "txtVB", "VB", Unit::Velocity, "Exit velocity");
    {
        auto* dimensions = new QWidget(usbr);
        auto* dims = new QGridLayout(dimensions);
        dims->setContentsMargins(0, 0, 0, 0);
        dims->addWidget(new QLabel("BASIN DIMENSIONS (TABLE 9-2)", dimensions), 0, 0, 1, 4);
        dims->addWidget(unit_label(dimensions, Unit::Length), 0, 4, Qt::AlignRight);
        for (int i = 0; i < 15; ++i) {
            const int row = 1 + 2 * (i / 5), column = i % 5;
            dims->addWidget(new QLabel(kUsbrCaptions[i], dimensions), row, column, Qt::AlignHCenter);
            QLineEdit* box = make_box(dimensions, indexed("USBRsize", i), i == 0 ? "Width of basin" : nullptr);
            box->setFixedWidth(52);
            dims->addWidget(box, row + 1, column);
        }
        usbr_grid->addWidget(dimensions, usbr_grid->rowCount(), 0, 1, 3);
    }
    add_note(usbr, usbr_grid, kUsbrNote);
    add_print(usbr, usbr_grid, "cmdusbr", PrintCommand::UsbrTypeVI);

    // Contra Costa basin.
    auto [contra, contra_grid] = add_frame("Frame_ContraCosta", "CONTRA COSTA BASIN", 1, 1, 1);
    add_row(contra, contra_grid, "txtdE[1]", "dE", Unit::Length, "Equivalent Depth");
    add_row(contra, contra_grid, "txtFRo[1]", "FRo at dE", Unit::None, kFroAtDeTip);
    add_row(contra, contra_grid, "txtWbasin", "Width of Basin Floor", Unit::Length, "2 x Width at outlet");
    contra_grid->addWidget(new QLabel("BASIN DIMENSIONS", contra), contra_grid->rowCount(), 0, 1, 3);
    l2byh2_ = add_row(contra, contra_grid, "L2byh2", "L2/h2 Ratio", Unit::None, "Range 2.5 to 7");
    add_row(contra, contra_grid, "txtLB", "LB", Unit::None, "L2 + L3");
    add_row(contra, contra_grid, "txtL1", "L1", Unit::None, "0.5 x L2");
    add_row(contra, contra_grid, "txtL2", "L2", Unit::None, "Length from culvert exit to large baffle");
    add_row(contra, contra_grid, "txtL3", "L3", Unit::None, "Length from the large baffle to the end sill");
    add_row(contra, contra_grid, "txth1", "h1", Unit::None, "Height of the small baffle (0.5 x h2)");
    add_row(contra, contra_grid, "txth2", "h2", Unit::None, "Height of the large baffle");
    add_row(contra, contra_grid, "txtY2", "Y2", Unit::None, "Max. Water Surface Depth w/o TW");
    h3_ = add_row(contra, contra_grid, "txth3", "h3", Unit::None, "End Sill (0.06 to 0.1)Y2");
    add_row(contra, contra_grid, "txtyc", "Exit Depth", Unit::Length);
    add_row(contra, contra_grid, "txtVelocityc", "Exit Velocity", Unit::Velocity);
    add_note(contra, contra_grid, kContraCostaNote);
    add_print(contra, contra_grid, "cmdcontra", PrintCommand::ContraCosta);

    // The two Contra Costa inputs take numbers; their leave rules run on losing the focus.
    for (const auto& [input, caption] : {std::pair{l2byh2_, "L2/h2 Ratio"}, std::pair{h3_, "Contra Costa h3"}}) {
        platform::show_read_only(input, false);
        platform::numeric_key_filter(input, platform::NumberSign::PositiveOnly,
                                     [this, caption](QChar typed) { refused_.tell(caption, typed, false); });
        platform::select_all_on_focus(input);
        input->installEventFilter(this);
        connect(input, &QLineEdit::textEdited, this, [this, input] {
            if (input == h3_) h3_computed_ = false;  // typed by the engineer: kept
            inputs_changed(PrintCommand::ContraCosta);
        });
    }

    auto* buttons = new QHBoxLayout;
    const auto add_button = [&](const char* name, const char* caption, auto slot) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
    };
    add_button("cmdanalyze", "Analyze Energy Dissipation", [this] { analyze(); });
    add_button("Cmdresults", "Outlet Protection Results", [this] { print(PrintCommand::AllMethods); });
    add_button("cmdExit", "Exit", [this] { close(); });

    auto* menu_bar = new QMenuBar(this);
    QMenu* file = menu_bar->addMenu("&File");
    file->setObjectName("mnufile");
    platform::add_menu_item(file, "mnuanalyze", "Analyze &Energy Dissipation", QKeySequence(Qt::CTRL | Qt::Key_E), this,
                            [this] { analyze(); });
    platform::add_menu_item(file, "mnuresults", "Outlet Protection &Results", QKeySequence(Qt::CTRL | Qt::Key_R), this,
                            [this] { print(PrintCommand::AllMethods); });
    file->addSeparator();
    platform::add_menu_item(file, "mnuexit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_X), this, [this] { close(); });
    QMenu* help = menu_bar->addMenu("&Help");
    help->setObjectName("mnuhelp");
    platform::add_menu_item(help, "mnuenergyhelp", "&Help", QKeySequence(Qt::Key_F1), this, [this] { ui_.show_help("dissipators"); });
    help->addSeparator();
    platform::add_menu_item(help, "mnuaboutenergy", "About Rivenor", {}, this, [this] { ui_.show_about(); });

    // The methods scroll where the screen is smaller than they are (1024 x 768);
    // the window's commands and its note line stay in view below them.
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu_bar);
    layout->addWidget(platform::scrolled_where_small(outer), 1);
    layout->addLayout(buttons);
    layout->addWidget(new platform::TypingNote(this));
    platform::fit_to_screen(*this, sizeHint());
}

// --- Load ----------------------------------------------------------------------------------

void EnergyDissipationWindow::load()
{
    clear_duvi_results();
    clear_usda_results();
    clear_riprap_basin_results();
    clear_usbr_results();
    clear_contra_costa_results();
    flags_ = {};
    if (!common::is_english(needs_.UnitSystem)) show_metric_captions();

    if (!needs_.results_out_of_date.empty()) ui_.tell(needs_.results_out_of_date, platform::Icon::Warning);
    const DissipatorLoad loaded = dissipator_load(needs_);
    for (const std::string& warning : loaded.warnings) {
        platform::Message m;
        m.text = warning;
        m.icon = platform::Icon::Warning;
        m.system_modal = true;
        ui_.ask(m);
    }
    for (const auto& [name, text] : loaded.boxes)
        if (name != "DUVI_Riprap") set_box(name, text);
    {
        // A stored class outside the list is kept and shown, never replaced.
        const QSignalBlocker quiet(riprap_class_);
        const QString stored = q(loaded.boxes.at("DUVI_Riprap"));
        if (riprap_class_->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            riprap_class_->addItem(stored);
        riprap_class_->setCurrentText(stored);
    }
    show_riprap_class_size();
}

void EnergyDissipationWindow::show_metric_captions()
{
    for (QLabel* l : length_labels_) l->setText("m");
    for (QLabel* l : velocity_labels_) l->setText("m/sec");
    for (QLabel* l : discharge_labels_) l->setText("cms");
}

void EnergyDissipationWindow::show_riprap_class_size()
{
    set_box("sizeD50", riprap_class_size_text(riprap_class_->currentText().toStdString(),
                                              common::unit_constants_for(needs_.UnitSystem)));
}

// --- Boxes ---------------------------------------------------------------------------------

void EnergyDissipationWindow::set_box(const std::string& name, const std::string& text)
{
    if (name == "DUVI_Riprap") return;  // only the user picks the class
    if (auto it = boxes_.find(name); it != boxes_.end()) it->second->setText(q(text));
}

void EnergyDissipationWindow::empty_boxes(const auto& names)
{
    for (const auto& name : names) set_box(name, "");
}

void EnergyDissipationWindow::clear_duvi_results() { empty_boxes(kDuviResultBoxes); }

void EnergyDissipationWindow::clear_usda_results()
{
    set_box("usdastorm_freq", "2");
    empty_boxes(kUsdaResultBoxes);
}

void EnergyDissipationWindow::clear_riprap_basin_results() { empty_boxes(kRiprapBasinResultBoxes); }

void EnergyDissipationWindow::clear_usbr_results() { empty_boxes(kUsbrResultBoxes); }

void EnergyDissipationWindow::clear_contra_costa_results() { empty_boxes(kContraCostaResultBoxes); }

BoxTexts EnergyDissipationWindow::box_texts() const
{
    BoxTexts texts;
    for (const auto& [name, box] : boxes_) texts[name] = box->text().toStdString();
    texts["DUVI_Riprap"] = riprap_class_->currentText().toStdString();
    texts[kUsdaNote] = usda_note_;
    texts[kRiprapBasinNote] = riprap_out_of_date_ ? kWaitsForAnalyze : width_note_.empty() ? riprap_note_ : width_note_;
    texts[kContraCostaNote] =
        contra_costa_out_of_date_ ? kWaitsForAnalyze : width_note_.empty() ? contra_costa_note_ : width_note_;
    texts[kUsbrNote] = usbr_note_;
    return texts;
}

void EnergyDissipationWindow::show_notes()
{
    const BoxTexts texts = box_texts();
    for (const auto& [name, label] : notes_) {
        std::string text = common::text_or_empty(texts, name);
        // The USDA note is the reason alone; on screen it says what it is the reason for.
        if (name == kUsdaNote && !text.empty()) text = "Not designed: " + text;
        label->setText(q(text));
        // The methods' page does not grow a wrapped line's height on its own: the note asks for
        // every line of its words at its fixed width, so none is cut at the top or bottom.
        label->setMinimumHeight(text.empty() ? 0 : label->heightForWidth(label->width()));
        label->setVisible(!text.empty());
    }
}

QString EnergyDissipationWindow::box_text(const std::string& name) const
{
    if (name == "DUVI_Riprap") return riprap_class_->currentText();
    const auto it = boxes_.find(name);
    return it == boxes_.end() ? QString() : it->second->text();
}

// --- Commands ------------------------------------------------------------------------------

DissipatorInputs EnergyDissipationWindow::inputs() const
{
    DissipatorInputs in;
    in.needs = needs_;
    in.C_Discharge = box_text("C_Discharge").toStdString();
    in.L2byh2 = l2byh2_->text().toStdString();
    in.txth3 = h3_->text().toStdString();
    in.DUVI_Riprap = riprap_class_->currentText().toStdString();
    return in;
}

void EnergyDissipationWindow::apply(const MethodResult& result)
{
    for (const auto& [name, text] : result.boxes) set_box(name, text);
    const auto tell = [this](const MethodNote& note, bool system_modal) {
        platform::Message m;
        m.text = note.text;
        m.icon = note.warning_icon ? platform::Icon::Warning : platform::Icon::None;
        m.system_modal = system_modal;
        ui_.ask(m);
    };
    for (const MethodNote& warning : result.warnings) tell(warning, false);
    if (result.status != MethodStatus::Done) tell(result.message, result.status == MethodStatus::Failed);
}

void EnergyDissipationWindow::inputs_changed(PrintCommand method)
{
    if (method == PrintCommand::RiprapBasin) {
        clear_riprap_basin_results();
        empty_boxes(std::array{"txtdE[2]", "txtFRo[2]"});
        riprap_note_.clear();
        riprap_out_of_date_ = true;
    } else {
        clear_contra_costa_results();
        contra_costa_out_of_date_ = true;
    }
    show_notes();
}

void EnergyDissipationWindow::analyze()
{
    commit_focused_field();
    riprap_out_of_date_ = contra_costa_out_of_date_ = false;
    riprap_note_.clear();
    contra_costa_note_.clear();
    usbr_note_.clear();
    usda_note_.clear();
    width_note_.clear();
    // A computed end sill follows the inputs of this run; a typed one is kept.
    if (h3_computed_) h3_->clear();
    h3_computed_ = false;
    clear_duvi_results();
    clear_usda_results();
    clear_riprap_basin_results();
    clear_usbr_results();
    clear_contra_costa_results();
    // The riprap basin's dE and FRo belong to no clear routine; a failed run must not leave an earlier one's.
    empty_boxes(std::array{"txtdE[2]", "txtFRo[2]"});
    // One message, and no design, where the chosen level's results belong to an earlier solve.
    if (!needs_.results_out_of_date.empty()) {
        show_notes();
        ui_.tell(needs_.results_out_of_date, platform::Icon::Warning);
        return;
    }
    // Without a basin width at the outlet, one message naming the box rather than one failure
    // from each method sized from it; each of those says on paper why it has no design. The
    // DUVI lining and the impact basin, which do not need the width, are designed.
    const std::optional<std::string> refusal = outlet_width_refusal(needs_.W_culvert);
    if (refusal) ui_.tell(*refusal, platform::Icon::Warning);
    width_note_ = outlet_width_note(needs_.W_culvert);
    apply(duvi_outlet_protection(inputs()));
    if (refusal) {
        // The report says "No design by this method." before it.
        usda_note_ = "The width of the basin at the culvert outlet " + *outlet_width_fault(needs_.W_culvert) + ".";
        const MethodResult usbr = design_impact_basin(inputs());
        usbr_note_ = report_note(usbr);
        apply(usbr);
        show_notes();
        bring_basin_reasons_into_view();
        return;
    }
    const MethodResult usda = usda_outlet_protection(inputs(), load_usda_coefficients(session_, needs_.StandardDiameter));
    usda_note_ = usda.status == MethodStatus::Done ? std::string() : usda.message.text;
    apply(usda);
    const MethodResult riprap = design_riprap_basin(inputs());
    // On paper, a basin that was not designed says why, as the window did.
    riprap_note_ = report_note(riprap, "txtFRo[2]", kRiprapBasinFroudeLimit);
    apply(riprap);
    const MethodResult contra_costa = design_contra_costa_basin(inputs());
    contra_costa_note_ = not_designed_note(contra_costa, "txtFRo[1]", kContraCostaFroudeLimit);
    h3_computed_ = contra_costa.boxes.contains("txth3");
    apply(contra_costa);
    const MethodResult usbr = design_impact_basin(inputs());
    usbr_note_ = report_note(usbr);
    apply(usbr);
    show_notes();
    bring_basin_reasons_into_view();
}

// The basins' reasons stand under their boxes, below the fold where the methods scroll (1024 x 768):
// once the messages are closed, the empty boxes of a refused basin are seen with the reason beside them.
void EnergyDissipationWindow::bring_basin_reasons_into_view()
{
    for (const char* name : {kRiprapBasinNote, kContraCostaNote}) {
        QLabel* note = notes_.at(name);
        if (note->isHidden()) continue;
        QWidget* up = note->parentWidget();
        while (up && !qobject_cast<QScrollArea*>(up)) up = up->parentWidget();
        if (!up) return;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // the note's place, now it is shown
        static_cast<QScrollArea*>(up)->ensureWidgetVisible(note, 0, 10);
    }
}

void EnergyDissipationWindow::print(PrintCommand command)
{
    // A basin whose inputs changed after its design has no design to print of its own: its
    // print waits for Analyze. The all-methods report prints, that basin's block saying in
    // words that it waits (box_texts).
    const char* waiting = nullptr;
    if (riprap_out_of_date_ && command == PrintCommand::RiprapBasin) waiting = "riprap basin";
    if (contra_costa_out_of_date_ && command == PrintCommand::ContraCosta) waiting = "Contra Costa basin";
    if (waiting) {
        ui_.tell(std::string("The inputs of the ") + waiting +
                     " have changed since it was designed. Run Analyze Energy Dissipation before printing, so "
                     "that the report shows the design of the inputs it prints.",
                 platform::Icon::Warning);
        return;
    }
    flags_ = report_flags_for(command);
    if (hooks_.print_report)
        hooks_.print_report(box_texts(), flags_, this);
    else
        ui_.tell(kReportNotAvailable, platform::Icon::Information);
}

// --- Fields --------------------------------------------------------------------------------

bool EnergyDissipationWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !in_rule_) {
        // A message box or a menu takes the focus for a moment; its return is no leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            if (watched == l2byh2_ || watched == h3_) leave_field(static_cast<QLineEdit*>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

void EnergyDissipationWindow::leave_field(QLineEdit* box)
{
    in_rule_ = true;
    const std::string text = box->text().toStdString();
    if (box == l2byh2_) {
        const FieldLeave leave = l2byh2_on_leave(text);
        box->setText(q(leave.text));
        if (leave.warning) ui_.tell(*leave.warning, platform::Icon::Warning, kTitle);
    } else {
        box->setText(q(h3_on_leave(text)));
    }
    in_rule_ = false;
}

// A command run from the keyboard leaves the field being edited first, as a click does.
void EnergyDissipationWindow::commit_focused_field()
{
    QWidget* focused = focusWidget();
    if (!in_rule_ && (focused == l2byh2_ || focused == h3_)) leave_field(static_cast<QLineEdit*>(focused));
}

void EnergyDissipationWindow::done(int result)
{
    commit_focused_field();
    // Asked on every close, by any road; the close is never cancelled.
    if (ui_.ask_yes_no("Save Changes?", platform::Icon::Information, kTitle))
        // A computed end sill is not handed back as if typed: it is computed again at every Analyze.
        handed_back_ = DissipatorReturn{l2byh2_->text().toStdString(),
                                        h3_computed_ ? std::string() : h3_->text().toStdString(),
                                        riprap_class_->currentText().toStdString()};
    QDialog::done(result);
}

std::optional<DissipatorReturn> show_dissipator_window(const project::Session& session, platform::UiServices& ui,
                                                       const DissipatorHandOver& needs, QWidget* parent,
                                                       DissipatorWindowHooks hooks)
{
    EnergyDissipationWindow window(session, ui, needs, std::move(hooks), parent);
    ui.run_modal(window);
    return window.handed_back();
}

}  // namespace energy
