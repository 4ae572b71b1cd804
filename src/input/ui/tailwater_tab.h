#pragma once

// The tailwater half of the culvert input window's roadway and tailwater tab:
// the tailwater type and the frame of its channel (rectangular, triangular or
// trapezoidal section, an irregular channel of up to 10 points, a known
// rating curve, or a constant tailwater elevation). The irregular channel's
// points are packed into GRDISTBUFSTR and GRELEVBUFSTR when the culvert is
// saved.

#include "culvert/core/packed_buffers.h"
#include "input/ui/culvert_window_tab.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace input {

class TailwaterTab : public CulvertWindowTab {
    Q_OBJECT
public:
    explicit TailwaterTab(CulvertWindow& window);

    void enter_field(QWidget* box, int role, int index) override;
    void leave_field(QWidget* box, int role, int index) override;

    // The points of the irregular channel as the boxes hold them.
    culvert::IrregularChannel channel() const;
    void set_channel(const culvert::IrregularChannel& channel);
    // The points as the record stores them (none when GRDISTBUFSTR is empty),
    // or why they cannot be read.
    static culvert::Unpacked<culvert::IrregularChannel> stored_channel(const culvert::CulvertRecord& record);
    // Packs the points into the record when its channel is irregular ("IRR").
    common::Outcome pack_channel(culvert::CulvertRecord& record) const;
    // The design, maximum and check discharges shown beside a rating curve.
    void set_discharge_copies(const std::array<std::string, 3>& texts);
    void set_discharge_copy(int level, const std::string& text);
    // The triangular or trapezoidal option is selected: a new culvert's side
    // slopes start at "2.0".
    bool sloped_sides_selected() const;
    // The stored type's button, its channel frame and which boxes may be edited.
    void show_tailwater_type(const culvert::CulvertRecord& record);
    // Another culvert (or the same one again from the file) is shown: the
    // figures of the channel types left while editing this one are let go.
    void forget_left_types() { left_types_.clear(); }

private:
    enum Role {
        NoRule, ChannelInvert, RatingInvert, TailwaterElevation, RatingElevation, ChannelStation, BottomWidth,
        SideSlope,
    };

    QWidget* build_section_frame();
    QWidget* build_rating_curve_frame();
    QWidget* build_irregular_frame();

    void choose_tailwater_type(int index);

    // What a channel type held when another type was chosen: choosing it again
    // while the culvert is shown brings back what was typed for it.
    struct LeftType {
        std::vector<std::pair<culvert::CulvertColumn, std::string>> columns;
        culvert::IrregularChannel points;
    };
    std::map<std::string, LeftType, std::less<>> left_types_;
    void show_channel_frame(std::string_view code);
    void enable_tailwater_fields();
    void clear_channel();

    std::array<QRadioButton*, 6> tailwater_options_{};
    QGroupBox* frame_tr_ = nullptr;
    QGroupBox* frame_irr_ = nullptr;
    QGroupBox* frame_twrc_ = nullptr;
    std::array<QLineEdit*, culvert::kChannelDistFields> ground_x_{};
    std::array<QLineEdit*, culvert::kChannelPoints> ground_el_{};
    std::array<QLineEdit*, 3> discharge_copies_{};
    QLineEdit *bottom_width_ = nullptr, *side_left_ = nullptr, *side_right_ = nullptr, *channel_n_ = nullptr,
              *channel_slope_ = nullptr, *channel_invert_ = nullptr, *tailwater_ = nullptr, *rating_invert_ = nullptr;
};

}  // namespace input
