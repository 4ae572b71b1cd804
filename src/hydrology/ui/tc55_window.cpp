#include "hydrology/ui/tc55_window.h"

#include "common/number_text.h"
#include "common/text_map.h"
#include "common/unit_constants.h"
#include "hydrology/core/tc_segment.h"
#include "hydrology/core/tr55_tc_layout.h"
#include "hydrology/core/tr55_travel_time.h"
#include "platform/qt_text.h"
#include "platform/ui/input_filters.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/ui_services.h"
#include "project/store/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace hydrology {
namespace {

using platform::q;

constexpr int kTimeDecimals = 3;  // the window's pattern "0.000"

std::string segment_of(const std::string& name) { return name.substr(name.size() - 1); }

// A number box as the user knows it: "Channel / Pipe Flow, second segment, Depth of Flow".
std::string box_caption(const std::string& name)
{
    const std::pair<const char*, const char*> fields[] = {{"flow_dist", "Flow Distance"}, {"ue", "Upper Elevation"},
                                                          {"le", "Lower Elevation"},      {"gn", "MANNINGS - n"},
                                                          {"d_flow", "Depth of Flow"},    {"ch_vel", "Velocity"}};
    std::string field = name;
    for (const auto& [prefix, caption] : fields)
        if (name.starts_with(prefix)) field = caption;
    const char* segments[] = {"Sheet Flow", "Shallow Concentrated Flow, first segment",
                              "Shallow Concentrated Flow, second segment", "Channel / Pipe Flow, first segment",
                              "Channel / Pipe Flow, second segment"};
    const int segment = name.back() - '1';
    return segment >= 0 && segment < 5 ? std::string(segments[segment]) + ", " + field : field;
}

}  // namespace

Tc55Window::Tc55Window(const project::Session& session, platform::UiServices& ui,
                       const std::map<std::string, std::string>& record, QWidget* parent)
    : QDialog(parent), session_(session), ui_(ui), refused_(*this), exit_question_(ui)
{
    setObjectName("FrmTc55");
    platform::add_help_key(*this, ui, "tr55tc");
    setWindowTitle("Time of Concentration");
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    build();
    exit_question_.watch(*this);
    if (!common::is_english(session_.UnitSystem)) show_metric_units();
    platform::fit_to_screen(*this, sizeHint());

    auto column = [&](const char* name) { return common::text_or_empty(record, name); };
    culvert_tc_ = column("TC");
    Tr55TcLayout layout = Tr55TcLayout::defaults();
    layout.boxes["I_2Yr"] = column("RI0");
    layout.decode(column("TCSTR1"), column("TCSTR2"), column("TCOPTIONSTR"));
    for (const auto& [name, value] : layout.boxes) set_box(name, value);
    // Restored ticks compute their segments again, in order, as a click does.
    for (int s = 0; s < 5; ++s)
        if (layout.ticked[std::size_t(s)]) checks_[std::size_t(s)]->setChecked(true);
}

QLineEdit* Tc55Window::number_box(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFixedWidth(90);
    // Elevations may lie below the datum (tidewater crossings), as in the
    // culvert window; distances, Manning's n, depths and velocities may not.
    const std::string_view n(name);
    const bool elevation = n.starts_with("ue") || n.starts_with("le");
    platform::numeric_key_filter(
        box, elevation ? platform::NumberSign::MayBeNegative : platform::NumberSign::PositiveOnly,
        [this, caption = box_caption(name), elevation](QChar typed) { refused_.tell(caption, typed, elevation); });
    platform::select_all_on_focus(box);
    box->installEventFilter(this);
    lines_[name] = box;
    return box;
}

QLineEdit* Tc55Window::shown_box(QWidget* parent, const char* name, bool result_box)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFixedWidth(90);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, result_box ? QColor(204, 229, 255) : palette.color(QPalette::Window));
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    if (result_box) {
        QFont font = box->font();
        font.setBold(true);
        box->setFont(font);
    }
    lines_[name] = box;
    return box;
}

QComboBox* Tc55Window::list_box(QWidget* parent, const char* name, const QStringList& items)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->addItems(items);
    // The packed fields are joined by commas: a description may not hold one.
    list->setValidator(new QRegularExpressionValidator(QRegularExpression("[^,]*"), list));
    list->installEventFilter(this);
    lists_[name] = list;
    return list;
}

void Tc55Window::build()
{
    // The segments scroll where the screen is smaller than they are (1024 x 768);
    // the total, SAVE, CANCEL and the note line stay in view below them.
    auto* outer = new QVBoxLayout(this);
    auto* segments = new QWidget(this);
    auto* segments_layout = new QVBoxLayout(segments);
    segments_layout->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(platform::scrolled_where_small(segments), 1);
    // Unit labels: ftm(0..9) "ft" and ftpftmpm(0..2) "ft/ft" (0 shallow, 1 channel, 2 sheet flow).
    ftm_.assign(10, nullptr);
    ftpftmpm_.assign(3, nullptr);
    auto unit = [](QWidget* parent, std::vector<QLabel*>& array, const char* name, int index, const char* text) {
        auto* label = new QLabel(text, parent);
        label->setObjectName(QStringLiteral("%1[%2]").arg(name).arg(index));
        array[std::size_t(index)] = label;
        return label;
    };
    auto ft = [&](QWidget* parent, int index) { return unit(parent, ftm_, "ftm", index, "ft"); };
    auto ftft = [&](QWidget* parent, int index) { return unit(parent, ftpftmpm_, "ftpftmpm", index, "ft/ft"); };

    // Sheet flow across the top.
    auto* sheet = new QGroupBox("Sheet Flow", this);
    auto* sg = new QGridLayout(sheet);
    const char* sheet_labels[] = {"Flow Distance", "Upper Elevation", "Lower Elevation", "Slope ",
                                  "Surface Description", "Mannings Roughness Coeff.", "2-Yr. Rainfall (In./mm)"};
    // Two lines: the segment's run above its surface, rainfall and time, so
    // that the frame is no wider than a 1024-pixel screen.
    for (int i = 0; i < 4; ++i) sg->addWidget(new QLabel(sheet_labels[i], sheet), 0, 2 * i, 1, 2);
    sg->addWidget(new QLabel(sheet_labels[4], sheet), 2, 0, 1, 4);
    sg->addWidget(new QLabel(sheet_labels[5], sheet), 2, 4, 1, 2);
    sg->addWidget(new QLabel(sheet_labels[6], sheet), 2, 6, 1, 2);
    QLineEdit* dist1 = number_box(sheet, "flow_dist1");
    dist1->setToolTip("Not to exceed 100' (30M)");
    sg->addWidget(dist1, 1, 0);
    sg->addWidget(ft(sheet, 0), 1, 1);
    number_box(sheet, "ue1")->setToolTip("Enter Upstream Elev.");
    sg->addWidget(lines_["ue1"], 1, 2);
    sg->addWidget(ft(sheet, 1), 1, 3);
    number_box(sheet, "le1")->setToolTip("Enter Downstream Elev.");
    sg->itemAtPosition(0, 4)->widget()->setToolTip("Lower El < Upper El.");
    sg->addWidget(lines_["le1"], 1, 4);
    sg->addWidget(ft(sheet, 2), 1, 5);
    sg->addWidget(shown_box(sheet, "slope_1", false), 1, 6);
    sg->addWidget(ftft(sheet, 2), 1, 7);
    QStringList descriptions;
    for (const auto& row : sheet_flow_roughness()) descriptions << q(row.description);
    QComboBox* surface = list_box(sheet, "surf_desc", descriptions);
    surface->setToolTip("select surface description");
    surface->setMinimumWidth(250);
    sg->addWidget(surface, 3, 0, 1, 4);
    sg->addWidget(shown_box(sheet, "RC_value", false), 3, 4);
    shown_box(sheet, "I_2Yr", false)->setToolTip("Enter 2_Yr Intensity");
    sg->addWidget(lines_["I_2Yr"], 3, 6);
    checks_[0] = new QCheckBox("Tc (Hr.)", sheet);
    checks_[0]->setObjectName("CheckTc1");
    sg->addWidget(checks_[0], 2, 8);
    sg->addWidget(shown_box(sheet, "txtTC1", true), 3, 8);
    sg->setColumnStretch(9, 1);
    segments_layout->addWidget(sheet);

    // Shallow concentrated flow and channel / pipe flow side by side.
    auto* middle = new QHBoxLayout;
    auto* shallow = new QGroupBox("Shallow Concentrated Flow", this);
    auto* hg = new QGridLayout(shallow);
    const char* shallow_labels[] = {"Flow Distance", "Upper Elevation", "Lower Elevation", "Slope", "SURFACE TYPE"};
    for (int i = 0; i < 5; ++i) hg->addWidget(new QLabel(shallow_labels[i], shallow), i + 1, 0);
    hg->addWidget(ft(shallow, 3), 1, 1);
    hg->addWidget(ft(shallow, 4), 2, 1);
    hg->addWidget(ft(shallow, 5), 3, 1);
    hg->addWidget(ftft(shallow, 0), 4, 1);
    for (int seg : {2, 3}) {
        const int col = seg == 2 ? 2 : 4;
        const std::string n = std::to_string(seg);
        checks_[std::size_t(seg - 1)] = new QCheckBox("Tc (Hr)", shallow);
        checks_[std::size_t(seg - 1)]->setObjectName(q("CheckTc" + n));
        hg->addWidget(number_box(shallow, ("flow_dist" + n).c_str()), 1, col);
        hg->addWidget(number_box(shallow, ("ue" + n).c_str()), 2, col);
        hg->addWidget(number_box(shallow, ("le" + n).c_str()), 3, col);
        hg->addWidget(shown_box(shallow, ("slope_" + n).c_str(), false), 4, col);
        hg->addWidget(list_box(shallow, ("Surf_type" + n).c_str(), {"Unpaved", "Paved"}), 5, col);
        hg->addWidget(checks_[std::size_t(seg - 1)], 6, col);
        hg->addWidget(shown_box(shallow, seg == 2 ? "txtTc2" : "txtTc3", true), 7, col);
    }
    auto* line = new QFrame(shallow);
    line->setFrameShape(QFrame::VLine);
    hg->addWidget(line, 1, 3, 7, 1);
    middle->addWidget(shallow);

    auto* channel = new QGroupBox("Channel / Pipe Flow", this);
    auto* cg = new QGridLayout(channel);
    const char* channel_labels[] = {"Flow Distance", "Upper Elevation", "Lower Elevation", "Slope ",
                                    "MANNINGS - n",  "Depth of Flow",   "Velocity (FPS/MPS)"};
    for (int i = 0; i < 7; ++i) cg->addWidget(new QLabel(channel_labels[i], channel), i + 1, 0);
    cg->addWidget(ft(channel, 6), 1, 1);
    cg->addWidget(ft(channel, 7), 2, 1);
    cg->addWidget(ft(channel, 8), 3, 1);
    cg->addWidget(ftft(channel, 1), 4, 1);
    cg->addWidget(ft(channel, 9), 6, 1);
    for (int seg : {4, 5}) {
        const int col = seg == 4 ? 2 : 3;
        const std::string n = std::to_string(seg);
        checks_[std::size_t(seg - 1)] = new QCheckBox("Tc (Hr)", channel);
        checks_[std::size_t(seg - 1)]->setObjectName(q("CheckTc" + n));
        cg->addWidget(number_box(channel, ("flow_dist" + n).c_str()), 1, col);
        cg->addWidget(number_box(channel, ("ue" + n).c_str()), 2, col);
        cg->addWidget(number_box(channel, ("le" + n).c_str()), 3, col);
        cg->addWidget(shown_box(channel, ("slope_" + n).c_str(), false), 4, col);
        cg->addWidget(number_box(channel, ("gn" + n).c_str()), 5, col);
        cg->addWidget(number_box(channel, ("d_flow" + n).c_str()), 6, col);
        cg->addWidget(number_box(channel, ("ch_vel" + n).c_str()), 7, col);
        cg->addWidget(checks_[std::size_t(seg - 1)], 8, col);
        cg->addWidget(shown_box(channel, seg == 4 ? "txtTc4" : "txtTC5", true), 9, col);
    }
    middle->addWidget(channel);
    segments_layout->addLayout(middle);

    // The total and the commands.
    auto* total = new QGroupBox("Total Tc", this);
    auto* tg = new QHBoxLayout(total);
    tg->addWidget(shown_box(total, "TotalTc", true));
    auto* hours = new QLabel("Hr.", total);
    hours->setObjectName("lblHr");
    tg->addWidget(hours);
    tg->addStretch(1);
    auto* save_button = new QPushButton("SAVE", total);
    save_button->setObjectName("cmdsaveTc");
    auto* cancel_button = new QPushButton("CANCEL", total);
    cancel_button->setObjectName("CmdCancel");
    for (auto* b : {save_button, cancel_button}) {
        b->setAutoDefault(false);
        tg->addWidget(b);
    }
    outer->addWidget(total);
    outer->addWidget(new platform::TypingNote(this));

    // Tab goes through each segment's boxes top to bottom and on to its tick,
    // segment after segment, frame after frame, then to the commands.
    std::vector<std::string> chain;
    for (int seg = 1; seg <= 5; ++seg) {
        const std::string n = std::to_string(seg);
        chain.insert(chain.end(), {"flow_dist" + n, "ue" + n, "le" + n});
        if (seg == 1) chain.push_back("surf_desc");
        if (seg == 2 || seg == 3) chain.push_back("Surf_type" + n);
        if (seg >= 4) chain.insert(chain.end(), {"gn" + n, "d_flow" + n, "ch_vel" + n});
        chain.push_back("CheckTc" + n);
    }
    chain.insert(chain.end(), {"cmdsaveTc", "CmdCancel"});
    tab_stops_not_found_ = platform::set_tab_order(*this, chain);

    for (int s = 0; s < 5; ++s)
        connect(checks_[std::size_t(s)], &QCheckBox::toggled, this, [this, s](bool on) { segment_clicked(s + 1, on); });
    connect(save_button, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel_button, &QPushButton::clicked, this, [this] { QDialog::reject(); });  // no question
}

void Tc55Window::show_metric_units()
{
    for (QLabel* label : ftm_) label->setText("m");
    for (QLabel* label : ftpftmpm_) label->setText("m/m");
}

void Tc55Window::set_box(const std::string& name, const std::string& value)
{
    if (auto it = lines_.find(name); it != lines_.end()) it->second->setText(q(value));
    else if (auto list = lists_.find(name); list != lists_.end()) list->second->setEditText(q(value));
}

std::string Tc55Window::text(const std::string& name) const
{
    if (auto it = lines_.find(name); it != lines_.end()) return it->second->text().toStdString();
    if (auto list = lists_.find(name); list != lists_.end()) return list->second->currentText().toStdString();
    return {};
}

std::map<std::string, std::string> Tc55Window::boxes() const
{
    std::map<std::string, std::string> texts;
    for (auto name : kTcStr1Boxes) texts[std::string(name)] = text(std::string(name));
    for (auto name : kTcStr2Boxes) texts[std::string(name)] = text(std::string(name));
    return texts;
}

void Tc55Window::segment_clicked(int segment, bool ticked)
{
    const Tr55SegmentResult r = click_tr55_segment(segment, ticked, boxes(), session_.UnitSystem, session_.ProjectCounty);
    for (const auto& [name, value] : r.writes) set_box(name, value);
    QCheckBox* check = checks_[std::size_t(segment - 1)];
    if (!r.ticked && check->isChecked()) {
        // The reset is in the writes already.
        const QSignalBlocker block(check);
        check->setChecked(false);
    }
    update_total_tc();
    if (!r.message.empty()) ui_.tell(r.message, platform::Icon::Warning, r.title);
}

void Tc55Window::update_total_tc()
{
    lines_.at("TotalTc")->setText(q(total_tc_text(boxes()).value_or(std::string())));
}

bool Tc55Window::check_sheet_distance()
{
    const auto distance = common::parse_number(text("flow_dist1"));
    if (!distance) {
        platform::Message m;
        m.text = "The sheet-flow distance is not a number.";
        m.icon = platform::Icon::Warning;
        m.system_modal = true;
        ui_.ask(m);
        return false;
    }
    const bool english = common::is_english(session_.UnitSystem);
    if (*distance > (english ? 100.0 : 30.0)) {
        ui_.tell(english ? "Sheet Flow Distance cannot exceed 100 ft!" : "Sheet Flow Distance cannot exceed 30 meters!",
                 platform::Icon::Warning);
        lines_.at("flow_dist1")->setFocus();
        return false;
    }
    return true;
}

void Tc55Window::check_elevations(int segment)
{
    const std::string n = std::to_string(segment);
    if (elevation_order(text("ue" + n), text("le" + n)) != ElevationOrder::LowerAboveUpper) return;
    ui_.tell(std::string(kLowerAboveUpper), platform::Icon::Warning);
    lines_.at("le" + n)->setFocus();
}

void Tc55Window::leave_lower_elevation(int segment)
{
    const std::string n = std::to_string(segment);
    QLineEdit* lower = lines_.at("le" + n);
    const bool rewrite_first = segment == 2 || segment == 4 || segment == 5;
    if (rewrite_first) lower->setText(q(common::format_fixed_text(lower->text().toStdString(), kTimeDecimals)));
    const auto slope = flow_slope(text("flow_dist" + n), text("ue" + n), lower->text().toStdString());
    if (!slope) {
        ui_.tell(std::string(kSlopeError), platform::Icon::Warning);
        return;
    }
    lines_.at("slope_" + n)->setText(q(common::format_fixed(*slope, 4)));
    if (!rewrite_first) lower->setText(q(common::format_fixed_text(lower->text().toStdString(), kTimeDecimals)));
}

bool Tc55Window::eventFilter(QObject* watched, QEvent* event)
{
    const std::string name = watched->objectName().toStdString();
    if (event->type() == QEvent::FocusIn) {
        if (name == "ue1") check_sheet_distance();
        else if (name == "surf_desc") check_elevations(1);
        else if (name == "Surf_type2" || name == "Surf_type3" || name == "gn4" || name == "gn5")
            check_elevations(std::stoi(segment_of(name)));
    } else if (event->type() == QEvent::FocusOut && lines_.count(name) && !lines_.at(name)->isReadOnly()) {
        if (name.starts_with("le")) leave_lower_elevation(std::stoi(segment_of(name)));
        else lines_.at(name)->setText(q(common::format_fixed_text(text(name), kTimeDecimals)));
    }
    return QDialog::eventFilter(watched, event);
}

void Tc55Window::save()
{
    update_total_tc();
    const std::map<std::string, std::string> texts = boxes();
    if (const std::string problem = tr55_save_problem(texts); !problem.empty()) {
        ui_.tell(problem, platform::Icon::Warning);
        return;
    }
    const std::string total = limit_saved_tc(text("TotalTc"));
    set_box("TotalTc", total);
    Tr55TcLayout layout;
    layout.boxes = boxes();
    for (int s = 0; s < 5; ++s) layout.ticked[std::size_t(s)] = checks_[std::size_t(s)]->isChecked();
    result_.texts["TC"] = total;
    result_.texts["TCSTR1"] = layout.tcstr1();
    result_.texts["TCSTR2"] = layout.tcstr2();
    result_.texts["TCOPTIONSTR"] = layout.tcoptionstr();
    result_.saved = true;
    accept();
}

void Tc55Window::reject()
{
    if (exit_question_.may_close()) QDialog::reject();
}

void Tc55Window::done(int r)
{
    if (!closing_done_) {
        closing_done_ = true;
        const std::string total = text("TotalTc");
        if (total.empty()) set_box("TotalTc", "0.1");
        if (const auto tc = closing_tc(total, culvert_tc_)) result_.texts["TC"] = *tc;
    }
    QDialog::done(r);
}

HydrologyWindowResult show_tc55_window(const project::Session& session, platform::UiServices& ui,
                                  const std::map<std::string, std::string>& record, QWidget* parent)
{
    Tc55Window window(session, ui, record, parent);
    ui.run_modal(window);
    return window.result();
}

}  // namespace hydrology
