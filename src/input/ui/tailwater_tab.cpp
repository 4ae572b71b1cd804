#include "input/ui/tailwater_tab.h"

#include "input/core/roadway_rules.h"
#include "platform/qt_text.h"
#include "platform/ui/ui_services.h"
#include "project/store/session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

namespace input {

using culvert::CulvertRecord;
using culvert::IrregularChannel;
using culvert::kChannelPoints;
using culvert::kChannelReaches;
using C = culvert::CulvertColumn;
using platform::q;

// --- Building ------------------------------------------------------------------

TailwaterTab::TailwaterTab(CulvertWindow& window) : CulvertWindowTab(window)
{
    // The channel's frame under the type options: beside them, and beside the
    // roadway profile, it would lie past the right edge of a 1024-pixel screen.
    auto* right = new QVBoxLayout(this);
    right->setContentsMargins(0, 0, 0, 0);
    auto* tw_options = new QGroupBox("Tailwater Options", this);
    auto* tw_layout = new QVBoxLayout(tw_options);
    add_options(tailwater_options_,
                {{"OptionR", "Rectangular"},
                 {"OptionT", "Triangular"},
                 {"OptionTR", "Trapezoidal"},
                 {"OptionIRR", "Irregular"},
                 {"OptionTRC", "Known Tailwater Rating Curve"},
                 {"OptionTWEL", "Constant Tailwater Elevation"}},
                tw_options, tw_layout, [this](int i) { choose_tailwater_type(i); });
    right->addWidget(tw_options, 0, Qt::AlignLeft);

    auto* channel_frames = new QVBoxLayout;
    channel_frames->addWidget(build_section_frame());
    channel_frames->addWidget(build_rating_curve_frame());
    channel_frames->addWidget(build_irregular_frame());
    channel_frames->addStretch();
    right->addLayout(channel_frames);
}

// A rectangular, triangular or trapezoidal channel, or a constant tailwater elevation.
QWidget* TailwaterTab::build_section_frame()
{
    frame_tr_ = new QGroupBox("Rectangular", this);
    frame_tr_->setObjectName("FrameTR");
    auto* tr = new QGridLayout(frame_tr_);
    bottom_width_ = line("BW_RTTR", 10, true, BottomWidth);
    side_left_ = line("ssL_RTTR", 10, true, SideSlope);
    side_right_ = line("ssR_RTTR", 10, true, SideSlope);
    channel_n_ = line("n_RTTR", 10, true);
    channel_slope_ = line("Slope_RTTR", 10, true);
    channel_invert_ = line("Inv_El_RTTR", 10, true, ChannelInvert);
    tailwater_ = line("TW_Elevation", 10, true, TailwaterElevation);
    const std::tuple<const char*, QLineEdit*, C, QLabel*> rows[] = {
        {"Bottom Width", bottom_width_, C::BW_RTTR, unit_label("ftm", "ft")},
        {"Side Slope Left", side_left_, C::SSL_RTTR, new QLabel("H:1V", frame_tr_)},
        {"Side Slope Right", side_right_, C::SSR_RTTR, new QLabel("H:1V", frame_tr_)},
        {"Mannings n", channel_n_, C::N_RTTR, nullptr},
        {"Channel Slope", channel_slope_, C::SLOPE_RTTR, unit_label("ftpftmpm", "ft/ft")},
        {"Channel Invert Elevation", channel_invert_, C::INV_EL_RTTR, unit_label("ftm", "ft")},
        {"Tailwater Elevation", tailwater_, C::TW_ELEVATION, unit_label("ftm", "ft")},
    };
    int r = 0;
    for (const auto& [caption, box, column, unit] : rows) {
        tr->addWidget(new QLabel(caption, frame_tr_), r, 0);
        tr->addWidget(box, r, 1);
        if (unit) tr->addWidget(unit, r, 2);
        bind(column, box);
        ++r;
    }
    tr->setRowStretch(r, 1);
    tr->setColumnStretch(3, 1);  // each box beside its caption, the room to the right
    return frame_tr_;
}

QWidget* TailwaterTab::build_rating_curve_frame()
{
    frame_twrc_ = new QGroupBox("Tailwater Rating Curve", this);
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
        auto* elevation = line(control_name("twel", i), 10, true, RatingElevation, i);
        twrc->addWidget(new QLabel(levels[i], frame_twrc_), i + 1, 0);
        twrc->addWidget(discharge, i + 1, 1);
        twrc->addWidget(unit_label("cfscms", "cfs"), i + 1, 2);
        twrc->addWidget(elevation, i + 1, 3);
        twrc->addWidget(unit_label("ftm", "ft"), i + 1, 4);
        bind(twel_columns[i], elevation);
    }
    rating_invert_ = line("inv_KTR", 10, true, RatingInvert);
    twrc->addWidget(new QLabel("Channel Invert Elev.", frame_twrc_), 4, 0, 1, 2);
    twrc->addWidget(rating_invert_, 4, 3);
    twrc->addWidget(unit_label("ftm", "ft"), 4, 4);
    twrc->setRowStretch(5, 1);
    twrc->setColumnStretch(5, 1);
    bind(C::INV_KTR, rating_invert_);
    return frame_twrc_;
}

QWidget* TailwaterTab::build_irregular_frame()
{
    frame_irr_ = new QGroupBox("Irregular Shape Channel", this);
    frame_irr_->setObjectName("FrameIRR");
    auto* irr = new QGridLayout(frame_irr_);
    irr->setVerticalSpacing(2);
    irr->addWidget(heading("X (from Left Bank)", frame_irr_), 0, 1);
    irr->addWidget(heading("Elevation", frame_irr_), 0, 2);
    irr->addWidget(heading("Mannings n for reach", frame_irr_), 0, 3);
    for (int k = 0; k < kChannelPoints; ++k) {
        ground_x_[std::size_t(k)] = line(control_name("GRDist", k), 7, true, ChannelStation, k);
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
    return frame_irr_;
}

// --- The channel in the boxes ------------------------------------------------------

IrregularChannel TailwaterTab::channel() const
{
    IrregularChannel c;
    for (std::size_t k = 0; k < std::size_t(kChannelPoints); ++k) {
        c.stations[k] = text_of(ground_x_[k]);
        c.elevations[k] = text_of(ground_el_[k]);
    }
    for (std::size_t k = 0; k < std::size_t(kChannelReaches); ++k) c.reach_n[k] = text_of(ground_x_[kChannelPoints + k]);
    return c;
}

void TailwaterTab::set_channel(const IrregularChannel& c)
{
    for (std::size_t k = 0; k < std::size_t(kChannelPoints); ++k) {
        set_text(ground_x_[k], c.stations[k]);
        set_text(ground_el_[k], c.elevations[k]);
    }
    for (std::size_t k = 0; k < std::size_t(kChannelReaches); ++k) set_text(ground_x_[kChannelPoints + k], c.reach_n[k]);
}

culvert::Unpacked<IrregularChannel> TailwaterTab::stored_channel(const CulvertRecord& r)
{
    if (r[C::GRDISTBUFSTR].empty()) return {};
    return culvert::unpack_irregular_channel(r);
}

common::Outcome TailwaterTab::pack_channel(CulvertRecord& r) const
{
    if (r[C::TWOPTIONVAL] != "IRR") return common::Outcome::success();
    return culvert::pack_irregular_channel(channel(), r);
}

void TailwaterTab::set_discharge_copies(const std::array<std::string, 3>& texts)
{
    for (int i = 0; i < 3; ++i) set_discharge_copy(i, texts[std::size_t(i)]);
}

void TailwaterTab::set_discharge_copy(int level, const std::string& text)
{
    set_text(discharge_copies_[std::size_t(level)], text);
}

bool TailwaterTab::sloped_sides_selected() const
{
    return tailwater_options_[1]->isChecked() || tailwater_options_[2]->isChecked();
}

void TailwaterTab::show_tailwater_type(const CulvertRecord& r)
{
    for (std::size_t i = 0; i < kTailwaterOptionCodes.size(); ++i) {
        const std::string_view code = kTailwaterOptionCodes[i];
        if (r[C::TWOPTIONVAL] != code) continue;
        tailwater_options_[i]->setChecked(true);
        show_channel_frame(code);
        if (code == "TRC") set_discharge_copies({r[C::DESIGNDISCHARGE], r[C::MAXQ], r[C::CHECKQ]});
    }
    enable_tailwater_fields();
}

void TailwaterTab::show_channel_frame(std::string_view code)
{
    const std::string_view caption = channel_frame_caption(code);
    frame_tr_->setVisible(!caption.empty());
    if (!caption.empty()) frame_tr_->setTitle(q(caption));
    frame_irr_->setVisible(code == "IRR");
    frame_twrc_->setVisible(code == "TRC");
}

void TailwaterTab::enable_tailwater_fields()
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

void TailwaterTab::enter_field(QWidget* box, int role, int)
{
    if (role == ChannelInvert) set_text(box, channel_invert_on_enter(text_of(box), record()[C::OUT_ELEV]));
}

void TailwaterTab::leave_field(QWidget* box, int role, int index)
{
    const std::string text = text_of(box);
    const auto warn = [&](const RuleWarning& w) {
        if (w) show_warning(*w);
    };
    switch (role) {
    case ChannelInvert:
    case RatingInvert: warn(check_channel_invert(text, record(), session_.UnitSystem)); break;
    case TailwaterElevation: warn(check_tailwater_elevation(text_of(channel_invert_), text)); break;
    case RatingElevation: warn(check_tailwater_elevation(text_of(rating_invert_), text)); break;
    case ChannelStation:
        if (index > 0 && index < kChannelPoints)
            warn(check_station_increases(text_of(ground_x_[std::size_t(index - 1)]), text));
        break;
    case BottomWidth: {
        std::string width = text;
        const RuleWarning w = bottom_width_on_leave(width);
        set_text(box, width);
        warn(w);
        break;
    }
    case SideSlope: set_text(box, side_slope_on_leave(text)); break;
    default: break;
    }
}

// --- Commands ----------------------------------------------------------------------

void TailwaterTab::choose_tailwater_type(int index)
{
    // Every figure that a change of type puts back to its default.
    static constexpr C kChannelColumns[] = {C::BW_RTTR,   C::SSL_RTTR,  C::SSR_RTTR,     C::N_RTTR,
                                            C::SLOPE_RTTR, C::INV_EL_RTTR, C::TW_ELEVATION, C::DESIGNTWEL,
                                            C::MAXTWEL,   C::CHECKTWEL, C::INV_KTR,      C::SLOPE_IRR,
                                            C::n_IRR};
    CulvertRecord r = record();
    IrregularChannel c = channel();
    LeftType left{{}, c};
    for (C column : kChannelColumns) left.columns.emplace_back(column, r[column]);
    const std::string left_code = r[C::TWOPTIONVAL];
    std::array<std::string, 3> discharges;
    const std::string_view code = kTailwaterOptionCodes[std::size_t(index)];
    if (!input::choose_tailwater_type(r, c, discharges, code)) return;
    left_types_[left_code] = std::move(left);
    if (const auto back = left_types_.find(code); back != left_types_.end()) {
        for (const auto& [column, text] : back->second.columns) r[column] = text;
        c = back->second.points;
    }
    put(r);
    set_channel(c);
    set_discharge_copies(discharges);
    show_channel_frame(code);
    enable_tailwater_fields();
}

void TailwaterTab::clear_channel()
{
    if (clear_columns_if_ok("Clear All Tailwater Rating Curve data?", {C::GRDISTBUFSTR, C::GRELEVBUFSTR}))
        set_channel({});
}

}  // namespace input
