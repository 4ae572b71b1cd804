#pragma once

// The roadway half of the culvert input window's roadway and tailwater tab:
// the roadway option (a constant elevation or a profile of up to 13 points),
// the road's width, surface and weir coefficient, the constant roadway's
// elevation and length, and the profile's points, which are packed into
// XROADBUFSTR and ROADELBUFSTR when the culvert is saved.

#include "culvert/core/packed_buffers.h"
#include "input/ui/culvert_window_tab.h"

#include <array>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace input {

class RoadwayTab : public CulvertWindowTab {
    Q_OBJECT
public:
    explicit RoadwayTab(CulvertWindow& window);

    void leave_field(QWidget* box, int role, int index) override;

    // The points of the profile as the boxes hold them.
    culvert::RoadwayProfile profile() const;
    void set_profile(const culvert::RoadwayProfile& profile);
    // The points as the record stores them (none when XROADBUFSTR is empty),
    // or why they cannot be read.
    static culvert::Unpacked<culvert::RoadwayProfile> stored_profile(const culvert::CulvertRecord& record);
    // Packs the points into the record when its roadway is a profile ("RWP").
    common::Outcome pack_profile(culvert::CulvertRecord& record) const;
    // The stored option's button and frame.
    void show_roadway_option(const culvert::CulvertRecord& record);

private:
    enum Role { NoRule, ProfileStation, WeirCoefficient };

    void choose_roadway_option(int index);
    void show_option_frame(int index);
    void clear_profile();

    std::array<QRadioButton*, 2> roadway_options_{};
    QGroupBox* constant_roadway_ = nullptr;
    QGroupBox* profile_frame_ = nullptr;
    std::array<QLineEdit*, culvert::kProfilePoints> road_x_{}, road_el_{};
};

}  // namespace input
