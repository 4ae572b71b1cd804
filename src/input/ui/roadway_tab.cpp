/*
 * Builds the controls for a culvert's roadway and ties them to its record in two ways. The road's
 * width, surface, weir coefficient, constant elevation and length are each bound to a column of
 * their own. The profile's points are not: they live in their boxes and reach the record only when
 * pack_profile() folds them into two packed columns. Showing a stored profile therefore takes
 * stored_profile() followed by set_profile(), as nothing here unpacks it unasked. RWOPTIONVAL says
 * which option applies, and with it which of the two frames is visible.
 */
#include "input/ui/roadway_tab.h"

#include "input/core/roadway_rules.h"
#include "platform/ui/ui_services.h"

#include <QComboBox>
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
using culvert::kProfilePoints;
using culvert::RoadwayProfile;
using C = culvert::CulvertColumn;

RoadwayTab::RoadwayTab(CulvertWindow& window) : CulvertWindowTab(window)
{
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);

    // Left: roadway options, the values of both options, the constant roadway.
    auto* left = new QVBoxLayout;
    auto* options = new QGroupBox("Roadway Options", this);
    // The order matters: a button's position here is also its index into kRoadwayOptionCodes and
    // the number show_option_frame() takes, so 0 has to stay the constant roadway and 1 the
    // profile.
    add_options(roadway_options_,
                {{"OptCREL", "Constant Roadway Elevation"}, {"OptRProfile", "Roadway Profile (Max. 13 Points)"}},
                options, new QVBoxLayout(options), [this](int i) { choose_roadway_option(i); });
    left->addWidget(options);

    auto* shared = new QGroupBox(this);
    auto* shared_grid = new QGridLayout(shared);
    auto* road_width = line("Road_width", 10, true);
    auto* surface = combo("cmb_surface_Type");
    set_items(surface, kRoadSurfaceTypes);
    // The WeirCoefficient role sends this box through weir_coefficient_on_leave() when it is left;
    // the width box beside it has no such rule.
    auto* weir = line("RDCd", 10, true, WeirCoefficient);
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

    constant_roadway_ = new QGroupBox("Constant Roadway", this);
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

    // Right: the roadway profile.
    profile_frame_ = new QGroupBox("Roadway Profile", this);
    profile_frame_->setObjectName("fr_profile");
    auto* profile_grid = new QGridLayout(profile_frame_);
    profile_grid->setVerticalSpacing(2);
    profile_grid->addWidget(heading("X (from Left Bank)", profile_frame_), 0, 1);
    profile_grid->addWidget(heading("Elevation", profile_frame_), 0, 2);
    // These boxes get no bind(), since all the points share two columns. Row 0 holds the headings,
    // so point k sits in row k + 1 under the label k + 1, and the clear button takes the row after
    // the last point.
    for (int k = 0; k < kProfilePoints; ++k) {
        // The index k comes back in leave_field(), which needs it to find the station before this
        // one.
        road_x_[std::size_t(k)] = line(control_name("Xroad", k), 10, true, ProfileStation, k);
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
}

RoadwayProfile RoadwayTab::profile() const
{
    RoadwayProfile p;
    for (std::size_t k = 0; k < std::size_t(kProfilePoints); ++k) {
        p.stations[k] = text_of(road_x_[k]);
        p.elevations[k] = text_of(road_el_[k]);
    }
    return p;
}

// Overwrites every box, so a default-constructed profile empties the whole table.
void RoadwayTab::set_profile(const RoadwayProfile& p)
{
    for (std::size_t k = 0; k < std::size_t(kProfilePoints); ++k) {
        set_text(road_x_[k], p.stations[k]);
        set_text(road_el_[k], p.elevations[k]);
    }
}

culvert::Unpacked<RoadwayProfile> RoadwayTab::stored_profile(const CulvertRecord& r)
{
    // The stations alone decide whether a profile is stored: with XROADBUFSTR empty the unpacker
    // is not called and the elevations are not looked at.
    if (r[C::XROADBUFSTR].empty()) return {};
    return culvert::unpack_roadway_profile(r);
}

common::Outcome RoadwayTab::pack_profile(CulvertRecord& r) const
{
    // For any other option this succeeds without touching the record, so packed columns it already
    // holds stay as they are. For a profile the packer's own outcome is passed on, and the caller
    // has to check it.
    if (r[C::RWOPTIONVAL] != "RWP") return common::Outcome::success();
    return culvert::pack_roadway_profile(profile(), r);
}

void RoadwayTab::show_roadway_option(const CulvertRecord& r)
{
    for (std::size_t i = 0; i < kRoadwayOptionCodes.size(); ++i) {
        // A code that matches neither option leaves the buttons and frames as they were.
        if (r[C::RWOPTIONVAL] != kRoadwayOptionCodes[i]) continue;
        roadway_options_[i]->setChecked(true);
        show_option_frame(int(i));
    }
}

void RoadwayTab::show_option_frame(int index)
{
    constant_roadway_->setVisible(index == 0);
    profile_frame_->setVisible(index == 1);
}

void RoadwayTab::leave_field(QWidget* box, int role, int index)
{
    const std::string text = text_of(box);
    switch (role) {
    case ProfileStation:
        // The first station has none before it to compare with. Any other is checked against its
        // left neighbour as now typed: leaving index 3 reads the box at index 2. The warning does
        // not change the text.
        if (index > 0)
            if (const RuleWarning w = check_station_increases(text_of(road_x_[std::size_t(index - 1)]), text))
                show_warning(*w);
        break;
    case WeirCoefficient: set_text(box, weir_coefficient_on_leave(text)); break;
    default: break;
    }
}

void RoadwayTab::choose_roadway_option(int index)
{
    CulvertRecord r = record();
    RoadwayProfile p = profile();
    // The rule works on copies of the record and the points. Only when it returns true are both
    // written back and the frame switched; otherwise the function ends with the record and boxes
    // untouched. The input:: prefix is needed because this method's own name hides the free
    // function.
    if (!input::choose_roadway_option(r, p, kRoadwayOptionCodes[std::size_t(index)])) return;
    put(r);
    set_profile(p);
    show_option_frame(index);
}

void RoadwayTab::clear_profile()
{
    // Clearing the two packed columns does not reach the unbound boxes, so they are emptied
    // separately, and only once the question has been accepted.
    if (clear_columns_if_ok("Clear All Roadway Profile data?", {C::XROADBUFSTR, C::ROADELBUFSTR})) set_profile({});
}

}  // namespace input
