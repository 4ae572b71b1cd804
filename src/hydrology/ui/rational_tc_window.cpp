#include "hydrology/ui/rational_tc_window.h"

#include "common/number_text.h"
#include "common/unit_constants.h"
#include "platform/qt_text.h"
#include "platform/ui/input_filters.h"
#include "platform/ui/screen_fit.h"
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
#include <QVBoxLayout>

namespace hydrology {
namespace {

using platform::q;

std::string column(const std::map<std::string, std::string>& row, const char* name)
{
    const auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

// The controls of the packed texts, in their field order.
constexpr std::array<const char*, kTcStr1Fields> kTcStr1Controls{
    "flow_distance1", "upper_elevation1", "lower_elevation1", "slope1",   "landuse_type",
    "intercept_coeff", "txtTc1",          "flow_distance2",   "upper_elevation2", "lower_elevation2",
    "slope2",          "gn",              "tgd_flow",         "channel_velocity", "txtTc2"};
constexpr std::array<const char*, kTcStr2Fields> kTcStr2Controls{
    "flow_distance3", "upper_elevation3", "lower_elevation3", "slope3",          "soil_type",
    "rational_C_value", "txtTc3",         "txtoutlet_height", "txttravel_length", "surface_type",
    "txtsurface_factor", "txtTc5",        "flow_distance4",   "upper_elevation4", "lower_elevation4",
    "slope4",           "gn4",            "pipe_dia",         "pipe_velocity",    "txtTc4",
    "computedTc"};

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

// A number box as the user knows it: "Pipe Flow, Upper Elevation".
std::string box_caption(const std::string& name, int segment)
{
    const std::pair<const char*, const char*> fields[] = {
        {"flow_distance", "Flow Distance"},  {"upper_elevation", "Upper Elevation"},
        {"lower_elevation", "Lower Elevation"}, {"gn", "MANNINGS - n"},
        {"tgd_flow", "Depth of Flow"},       {"channel_velocity", "Velocity"},
        {"pipe_dia", "Pipe Diameter"},       {"pipe_velocity", "Velocity"},
        {"rational_C_value", "Rational C Value"},
        {"txtoutlet_height", "Height of Most Remote Point above Outlet"},
        {"txttravel_length", "Max. Length of Travel"}};
    std::string field = name;
    for (const auto& [prefix, caption] : fields)
        if (name.starts_with(prefix)) field = caption;
    const char* segments[] = {"Shallow Concentrated Flow", "Channel Flow", "Overland Flow", "Pipe Flow",
                              "Channel Flow (Kirpich)"};
    return segment >= 1 && segment <= 5 ? std::string(segments[segment - 1]) + ", " + field : field;
}

}  // namespace

RationalTcWindow::RationalTcWindow(const project::Session& session, platform::UiServices& ui,
                                   const std::map<std::string, std::string>& culvert_row, QWidget* parent)
    : QDialog(parent), ui_(ui), refused_(*this), exit_question_(ui), units_(TcUnits::of(session.UnitSystem))
{
    setObjectName("frmTcRM");
    platform::add_help_key(*this, ui, "rationaltc");
    setWindowTitle("TIME OF CONCENTRATION");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    const bool english = units_.english;
    const QString ft = english ? "ft" : "m", ftft = english ? "ft/ft" : "m/m", fps = english ? "ft/sec" : "m/sec";

    // The segments scroll where the screen is smaller than they are (1024 x 768);
    // SAVE, CANCEL and the note line stay in view below them.
    auto* outer_layout = new QVBoxLayout(this);
    auto* outer = new QGroupBox("COMPUTING TIME OF CONCENTRATION", this);
    outer->setObjectName("frmPTc");
    outer_layout->addWidget(platform::scrolled_where_small(outer), 1);
    auto* columns = new QHBoxLayout(outer);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    // A row of a segment's grid: label, control, unit. A long caption or unit
    // takes a second line, and a list without a unit the unit's column too,
    // rather than widen the window past a 1024-pixel screen.
    const auto row = [](QGridLayout* g, int r, int c, const QString& caption, QWidget* w, const QString& unit) {
        auto* label = new QLabel(caption, w->parentWidget());
        label->setWordWrap(true);
        g->addWidget(label, r, c);
        g->addWidget(w, r, c + 1, 1, unit.isEmpty() && qobject_cast<QComboBox*>(w) ? 2 : 1);
        if (!unit.isEmpty()) {
            auto* unit_label = new QLabel(unit, w->parentWidget());
            unit_label->setWordWrap(true);
            g->addWidget(unit_label, r, c + 2);
        }
    };
    const auto segment_frame = [this](const char* name, const char* caption, QLayout* into) {
        auto* f = new QGroupBox(caption, this);
        f->setObjectName(name);
        into->addWidget(f);
        return f;
    };
    const auto tick_and_time = [&](QGroupBox* f, QGridLayout* g, int r, int c, int n, const QString& time_label) {
        // The segment's tick carries the label of its time.
        auto* tick = new QCheckBox(time_label, f);
        tick->setObjectName(QString::fromStdString(numbered("CheckTc", n)));
        ticks_[std::size_t(n - 1)] = tick;
        connect(tick, &QCheckBox::toggled, this, [this, n](bool on) { segment_ticked(n, on); });
        auto* time = box(numbered("txtTc", n), "0.0");
        platform::show_read_only(time);
        time->setParent(f);
        g->addWidget(tick, r, c);
        g->addWidget(time, r, c + 1);
        g->addWidget(new QLabel("min", f), r, c + 2);
    };
    const auto input = [&](QGroupBox* f, const std::string& name, const std::string& initial, Rule rule, int segment,
                           const std::string& partner = {}) {
        QLineEdit* e = box(name, initial, rule, segment, partner);
        e->setParent(f);
        return e;
    };
    const auto slope_box = [&](QGroupBox* f, int n) {
        QLineEdit* e = box(numbered("slope", n), "");
        platform::show_read_only(e);
        e->setParent(f);
        return e;
    };

    // Segment 1: shallow concentrated flow.
    auto* f1 = segment_frame("Frame1", "Shallow Concentrated Flow", left);
    auto* g1 = new QGridLayout(f1);
    row(g1, 0, 0, "FLOW DISTANCE", input(f1, "flow_distance1", "0.0", Rule::Format, 1), ft);
    row(g1, 1, 0, "UPPER ELEVATION", input(f1, "upper_elevation1", "0.0", Rule::Format, 1), ft);
    row(g1, 2, 0, "LOWER ELEVATION", input(f1, "lower_elevation1", "0.0", Rule::LowerElevation, 1), ft);
    row(g1, 3, 0, "SLOPE", slope_box(f1, 1), "%");
    auto* cover = list("landuse_type", std::string(kLandCovers[0].entry), 1);
    cover->setParent(f1);
    for (const ListCoefficient& c : kLandCovers) cover->addItem(q(c.entry));
    cover->setCurrentIndex(0);
    connect(cover, &QComboBox::activated, this, [this, cover](int) {
        if (auto k = list_coefficient(kLandCovers, cover->currentText().toStdString())) set("intercept_coeff", *k);
    });
    row(g1, 4, 0, "LAND COVER", cover, {});
    QLineEdit* intercept = input(f1, "intercept_coeff", "0.076", Rule::None, 1);
    platform::show_read_only(intercept);
    row(g1, 5, 0, "INTERCEPT COEFF.", intercept, {});
    tick_and_time(f1, g1, 6, 0, 1, "TIME OF CONCENTRATION");

    // Segments 2 and 4: channel and pipe flow by Manning's equation, side by side.
    auto* f3 = segment_frame("Frame3", "Channel/Pipe Flow", left);
    auto* g3 = new QGridLayout(f3);
    g3->addWidget(new QLabel("CHANNEL FLOW ", f3), 0, 1);
    g3->addWidget(new QLabel("PIPE FLOW", f3), 0, 5);
    for (int n : {2, 4}) {
        const int c = n == 2 ? 0 : 4;
        row(g3, 1, c, "FLOW DISTANCE", input(f3, numbered("flow_distance", n), "0.0", Rule::Format, n), ft);
        row(g3, 2, c, "UPPER ELEVATION", input(f3, numbered("upper_elevation", n), "0.0", Rule::Format, n), ft);
        row(g3, 3, c, "LOWER ELEVATION", input(f3, numbered("lower_elevation", n), "0.0", Rule::LowerElevation, n), ft);
        row(g3, 4, c, "SLOPE", slope_box(f3, n), ftft);
        row(g3, 5, c, "MANNINGS - n", input(f3, n == 2 ? "gn" : "gn4", "0.016", Rule::ManningN, n), {});
    }
    row(g3, 6, 0, "DEPTH OF FLOW", input(f3, "tgd_flow", "0.0", Rule::Partner, 2, "channel_velocity"), ft);
    row(g3, 7, 0, "VELOCITY", input(f3, "channel_velocity", "0.0", Rule::Partner, 2, "tgd_flow"), fps);
    row(g3, 6, 4, "PIPE DIA", input(f3, "pipe_dia", "0.0", Rule::Partner, 4, "pipe_velocity"), ft);
    row(g3, 7, 4, "VELOCITY", input(f3, "pipe_velocity", "0.0", Rule::Partner, 4, "pipe_dia"), fps);
    tick_and_time(f3, g3, 8, 0, 2, "TIME OF CONCENTRATION");
    tick_and_time(f3, g3, 8, 4, 4, "Tc");

    // Segment 3: overland flow (Seelye).
    auto* f4 = segment_frame("Frame4", "Overland Flow (E.E. Seelye - DUVI Modified)", right);
    auto* g4 = new QGridLayout(f4);
    row(g4, 0, 0, "FLOW DISTANCE", input(f4, "flow_distance3", "0.0", Rule::OverlandDistance, 3),
        english ? "ft - (Max 200')" : "m");
    row(g4, 1, 0, "UPPER ELEVATION", input(f4, "upper_elevation3", "0.0", Rule::Format, 3), ft);
    row(g4, 2, 0, "LOWER ELEVATION", input(f4, "lower_elevation3", "0.0", Rule::LowerElevation, 3), ft);
    row(g4, 3, 0, "SLOPE", slope_box(f4, 3), ftft);
    auto* soil = list("soil_type", std::string(kSoilTypes[0].entry), 3);
    soil->setParent(f4);
    for (const ListCoefficient& c : kSoilTypes) soil->addItem(q(c.entry));
    soil->setCurrentIndex(0);
    soil->setMinimumWidth(170);  // its entries are short
    connect(soil, &QComboBox::activated, this, [this, soil](int) {
        if (auto c = list_coefficient(kSoilTypes, soil->currentText().toStdString())) set("rational_C_value", *c);
    });
    row(g4, 4, 0, "SOIL TYPE", soil, {});
    row(g4, 5, 0, "RATIONAL C VALUE", input(f4, "rational_C_value", "0.9", Rule::None, 3), {});
    tick_and_time(f4, g4, 6, 0, 3, "TIME OF CONCENTRATION");

    // Segment 5: channel flow (Kirpich).
    auto* f5 = segment_frame("Frame5", "Channel Flow (Kirpich - DUVI Modified)", right);
    auto* g5 = new QGridLayout(f5);
    auto* note = new QLabel("Kirpich Method is limited to \"Defined swales, ditches and other natural channels only\"", f5);
    note->setWordWrap(true);
    g5->addWidget(note, 0, 0, 1, 4);
    row(g5, 1, 0, "HEIGHT OF MOST REMOTE POINT ABOVE OUTLET", input(f5, "txtoutlet_height", "0.0", Rule::Format, 5), ft);
    row(g5, 2, 0, "MAX. LENGTH OF TRAVEL", input(f5, "txttravel_length", "0.0", Rule::Format, 5), ft);
    auto* surface = list("surface_type", std::string(kKirpichSurfaces[0]), 0);
    surface->setParent(f5);
    for (std::string_view s : kKirpichSurfaces) surface->addItem(q(s));
    surface->setCurrentIndex(0);
    surface->hide();
    input(f5, "txtsurface_factor", "1.0", Rule::None, 5)->hide();
    tick_and_time(f5, g5, 3, 0, 5, "TIME OF CONCENTRATION");

    // The total and the commands.
    auto* f2 = segment_frame("Frame2", "Total Tc", right);
    auto* g2 = new QGridLayout(f2);
    QLineEdit* total = box("computedTc", "0.0");
    platform::show_read_only(total);
    total->setParent(f2);
    row(g2, 0, 0, "TIME OF CONCENTRATION", total, "min");
    auto* commands = new QHBoxLayout;
    for (const auto& [name, caption] : {std::pair{"cmdsaveTc", "SAVE"}, std::pair{"cmdcancelTc", "CANCEL"}}) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        commands->addWidget(b);
        const bool saving = std::string_view(name) == "cmdsaveTc";
        // CANCEL drops the typing without a question.
        connect(b, &QPushButton::clicked, this, [this, saving] { saving ? save() : QDialog::reject(); });
    }
    right->addStretch();
    left->addStretch();
    outer_layout->addLayout(commands);
    outer_layout->addWidget(new platform::TypingNote(this));

    // Tab goes through each segment's boxes top to bottom and on to its tick,
    // segment after segment as the frames are read: the left column (shallow
    // flow, then channel flow and pipe flow side by side), then the right
    // (overland flow, Kirpich), then the commands.
    tab_stops_not_found_ = platform::set_tab_order(
        *this,
        {"flow_distance1", "upper_elevation1", "lower_elevation1", "landuse_type", "CheckTc1",
         "flow_distance2", "upper_elevation2", "lower_elevation2", "gn", "tgd_flow", "channel_velocity", "CheckTc2",
         "flow_distance4", "upper_elevation4", "lower_elevation4", "gn4", "pipe_dia", "pipe_velocity", "CheckTc4",
         "flow_distance3", "upper_elevation3", "lower_elevation3", "soil_type", "rational_C_value", "CheckTc3",
         "txtoutlet_height", "txttravel_length", "CheckTc5", "cmdsaveTc", "cmdcancelTc"});

    // Centred on the screen, and no larger than it.
    platform::fit_to_screen(*this, platform::wanted_on_screen(*this, *outer));
    platform::centre_on_screen(*this);
    exit_question_.watch(*this);

    culvert_tc_ = column(culvert_row, "TC");
    // The inputs of the last SAVE, then the ticks, which compute their segments.
    RationalTcLayout stored = layout_of();
    stored.decode_tcstr1(column(culvert_row, "TCSTR1"));
    stored.decode_tcstr2(column(culvert_row, "TCSTR2"));
    for (int i = 0; i < kTcStr1Fields; ++i) set(kTcStr1Controls[std::size_t(i)], stored.tcstr1[std::size_t(i)]);
    for (int i = 0; i < kTcStr2Fields; ++i) set(kTcStr2Controls[std::size_t(i)], stored.tcstr2[std::size_t(i)]);
    const std::string flags = column(culvert_row, "TCOPTIONSTR");
    if (!flags.empty()) {
        stored.decode_flags(flags);
        for (int n = 1; n <= kTcFlags; ++n) ticks_[std::size_t(n - 1)]->setChecked(stored.ticks[std::size_t(n - 1)]);
    }
}

QLineEdit* RationalTcWindow::box(const std::string& name, const std::string& initial, Rule rule, int segment,
                                 const std::string& partner)
{
    auto* e = new QLineEdit(q(initial), this);
    e->setObjectName(q(name));
    e->setFixedWidth(90);
    // Elevations may lie below the datum (tidewater crossings), as in the
    // culvert window; distances, heights, n, depths and velocities may not.
    const bool elevation = name.starts_with("upper_elevation") || name.starts_with("lower_elevation");
    platform::numeric_key_filter(
        e, elevation ? platform::NumberSign::MayBeNegative : platform::NumberSign::PositiveOnly,
        [this, caption = box_caption(name, segment), elevation](QChar typed) { refused_.tell(caption, typed, elevation); });
    platform::select_all_on_focus(e);
    e->installEventFilter(this);
    controls_[name] = e;
    fields_[e] = Field{rule, segment, partner};
    return e;
}

QComboBox* RationalTcWindow::list(const std::string& name, const std::string& initial, int guard_segment)
{
    auto* c = new QComboBox(this);
    c->setObjectName(q(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(q(initial));
    c->setMinimumWidth(240);
    c->installEventFilter(this);
    controls_[name] = c;
    if (guard_segment > 0) fields_[c] = Field{Rule::ListGuard, guard_segment, {}};
    return c;
}

std::string RationalTcWindow::text(const std::string& name) const
{
    const QWidget* w = controls_.at(name);
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text().toStdString();
    if (const auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText().toStdString();
    return {};
}

void RationalTcWindow::set(const std::string& name, const std::string& value)
{
    QWidget* w = controls_.at(name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != q(value)) e->setText(q(value));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A list takes a stored text as it is: no entry is chosen, no coefficient changes.
        c->setCurrentIndex(c->findText(q(value), Qt::MatchExactly | Qt::MatchCaseSensitive));
        c->setEditText(q(value));
    }
}

void RationalTcWindow::warn(std::string_view message, std::string_view title)
{
    const bool was = in_rule_;
    in_rule_ = true;
    ui_.tell(std::string(message), platform::Icon::Warning, std::string(title));
    in_rule_ = was;
}

bool RationalTcWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (!in_rule_ && platform::is_field_focus_change(event)) {
        if (auto it = fields_.find(watched); it != fields_.end()) {
            in_rule_ = true;
            if (event->type() == QEvent::FocusIn)
                enter_field(static_cast<QWidget*>(watched), it->second);
            else
                leave_field(static_cast<QWidget*>(watched), it->second);
            in_rule_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool RationalTcWindow::guard_elevations(int n, QWidget* w)
{
    switch (elevation_order(text(numbered("upper_elevation", n)), text(numbered("lower_elevation", n)))) {
    case ElevationOrder::Fine: return true;
    case ElevationOrder::LowerAboveUpper:
        warn(kLowerAboveUpper);
        controls_.at(numbered("lower_elevation", n))->setFocus(Qt::OtherFocusReason);
        return false;
    case ElevationOrder::NotNumbers:
        warn(kSlopeError);
        w->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return false;
}

void RationalTcWindow::enter_field(QWidget* w, const Field& f)
{
    if (f.rule == Rule::ManningN || f.rule == Rule::ListGuard) guard_elevations(f.segment, w);
}

void RationalTcWindow::leave_field(QWidget* w, const Field& f)
{
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e) return;
    const std::string name = e->objectName().toStdString();
    const std::string t = e->text().toStdString();
    const auto formatted = [&](const std::string& s) { return common::format_fixed_text(s, units_.decimals); };
    switch (f.rule) {
    case Rule::Format: set(name, formatted(t)); break;
    case Rule::OverlandDistance: {
        const OverlandDistance d = overland_distance_on_leave(t, units_.decimals);
        if (d.too_long) warn(kOverlandTooLong);
        set(name, d.text);
        break;
    }
    case Rule::LowerElevation: {
        set(name, formatted(t));
        const int n = f.segment;
        const auto slope = segment_slope(n, text(numbered("flow_distance", n)), text(numbered("upper_elevation", n)),
                                         text(name));
        if (slope)
            set(numbered("slope", n), *slope);
        else
            warn(kSlopeError);
        break;
    }
    case Rule::ManningN: set(name, common::format_fixed_text(t, 3)); break;
    case Rule::Partner: {
        if (t.empty()) break;
        set(name, formatted(t));
        const auto v = common::parse_number(t);
        if (v && *v > 0.0) set(f.partner, "0.0");
        break;
    }
    default: break;
    }
}

SegmentResult RationalTcWindow::compute_segment(int n)
{
    switch (n) {
    case 1:
        return shallow_flow_time(text("flow_distance1"), text("upper_elevation1"), text("lower_elevation1"),
                                 text("intercept_coeff"), units_);
    case 2:
        return channel_flow_time(text("flow_distance2"), text("upper_elevation2"), text("lower_elevation2"),
                                 text("tgd_flow"), text("gn"), text("channel_velocity"), units_);
    case 3:
        return overland_flow_time(text("flow_distance3"), text("upper_elevation3"), text("lower_elevation3"),
                                  text("rational_C_value"), units_);
    case 4:
        return pipe_flow_time(text("flow_distance4"), text("upper_elevation4"), text("lower_elevation4"),
                              text("pipe_dia"), text("gn4"), text("pipe_velocity"), units_);
    default:
        set("txtsurface_factor", "1.0");
        return kirpich_flow_time(text("txtoutlet_height"), text("txttravel_length"), units_);
    }
}

void RationalTcWindow::segment_ticked(int n, bool ticked)
{
    if (ticked) {
        const SegmentResult r = compute_segment(n);
        if (r.slope) set(numbered("slope", n), *r.slope);
        if (r.velocity) set(n == 2 ? "channel_velocity" : "pipe_velocity", *r.velocity);
        if (!r.ok()) {
            warn(r.message, r.title);
            ticks_[std::size_t(n - 1)]->setChecked(false);  // sets the time to "0.0"
            return;
        }
        set(numbered("txtTc", n), *r.time);
    } else {
        set(numbered("txtTc", n), "0.0");
    }
    update_total_tc();
}

void RationalTcWindow::update_total_tc()
{
    std::array<std::string, 5> times;
    for (int n = 1; n <= 5; ++n) times[std::size_t(n - 1)] = text(numbered("txtTc", n));
    set("computedTc", total_tc(times, units_.decimals));
}

RationalTcLayout RationalTcWindow::layout_of() const
{
    RationalTcLayout layout;
    for (int i = 0; i < kTcStr1Fields; ++i) layout.tcstr1[std::size_t(i)] = text(kTcStr1Controls[std::size_t(i)]);
    for (int i = 0; i < kTcStr2Fields; ++i) layout.tcstr2[std::size_t(i)] = text(kTcStr2Controls[std::size_t(i)]);
    for (int n = 0; n < kTcFlags; ++n) layout.ticks[std::size_t(n)] = ticks_[std::size_t(n)]->isChecked();
    return layout;
}

void RationalTcWindow::save()
{
    update_total_tc();
    set("computedTc", saved_total_tc(text("computedTc")));
    const RationalTcLayout layout = layout_of();
    result_.texts["TC"] = text("computedTc");
    result_.texts["TCSTR1"] = layout.encode_tcstr1();
    result_.texts["TCOPTIONSTR"] = layout.encode_flags();
    result_.texts["TCSTR2"] = layout.encode_tcstr2();
    result_.saved = true;
    accept();
}

void RationalTcWindow::reject()
{
    if (exit_question_.may_close()) QDialog::reject();
}

void RationalTcWindow::done(int r)
{
    // Closing by any road: a total below 5 minutes leaves a Tc of 5.0.
    std::string total = text("computedTc");
    if (const auto tc = tc_after_close(total, culvert_tc_)) result_.texts["TC"] = *tc;
    set("computedTc", total);
    QDialog::done(r);
}

HydrologyWindowResult show_rational_tc_window(const project::Session& session, platform::UiServices& ui,
                                              const std::map<std::string, std::string>& culvert_row,
                                              QWidget* parent)
{
    RationalTcWindow window(session, ui, culvert_row, parent);
    ui.run_modal(window);
    return window.result();
}

}  // namespace hydrology
