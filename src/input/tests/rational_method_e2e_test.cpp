// From a typed single pipe to Rational Method discharges, saved and reopened:
// the flow-data tab with the real drainage-area and time-of-concentration
// windows, on a NOAA station with B 100, 120, 140, 160, 180, 200 (2- to
// 100-year), D 10 and E 0.8.
#include "rational_project.h"

#include "hydrology/core/flow_tab_rules.h"
#include "hydrology/ui/drainage_area_window.h"
#include "hydrology/ui/rational_tc_window.h"
#include "window_typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace culvert;
using namespace input;
using namespace input_testing;
using platform::Answer;
using C = CulvertColumn;

namespace {

// Reads the six Q_RMTR55 boxes, which run from the 2-year to the 100-year storm. They are compared
// as displayed text, so the rounding to two decimals is tested along with the value.
std::vector<std::string> discharges(const CulvertWindow& w)
{
    std::vector<std::string> texts;
    for (int k = 0; k < 6; ++k) texts.push_back(box_text(w, control_name("Q_RMTR55", k)).toStdString());
    return texts;
}

}  // namespace

TEST(RationalMethod, ASinglePipesDischargesComputedSavedAndReopened)
{
    // Declared first so that it outlives the hooks and windows below, which hold references to it
    // or to its session and ui.
    RationalProject p;
    CulvertWindowHooks hooks;
    hooks.open_drainage_area_window = [&p](CulvertWindow& w) {
        return hydrology::show_drainage_area_window(p.session, p.ui, w.record_row(), &w);
    };
    hooks.open_rational_tc_window = [&p](CulvertWindow& w) {
        return hydrology::show_rational_tc_window(p.session, p.ui, w.record_row(), &w);
    };
    // The on_modal scripts play the user inside each dialog. They must be in place before the
    // click that opens it.
    p.ui.on_modal["frmCSarea"] = [](QDialog& d) {
        hydrology_testing::show_active(d);
        hydrology_testing::type_into(d, "Area(8)", "12.5", "cmdcomputearea");
        hydrology_testing::control<QPushButton>(d, "cmdsavearea")->click();
    };
    p.ui.on_modal["frmTcRM"] = [](QDialog& d) {
        hydrology_testing::show_active(d);
        hydrology_testing::type_into(d, "txtoutlet_height", "10", "computedTc");
        hydrology_testing::type_into(d, "txttravel_length", "1000", "computedTc");
        hydrology_testing::control<QCheckBox>(d, "CheckTc5")->setChecked(true);
        hydrology_testing::control<QPushButton>(d, "cmdsaveTc")->click();
    };

    auto w = p.open("add", "", hooks);
    type_single_pipe(*w);
    p.ui.answers = {Answer::Yes};  // the typed discharges are cleared
    // The typed discharges give way only after a question, and the Yes queued above answers it.
    click(*w, "option_dischargeRM");
    EXPECT_EQ(p.ui.message_texts(), std::vector<std::string>{std::string(hydrology::kClearTypedQuestion)});

    click(*w, "cmdinputArea1");
    EXPECT_EQ(box_text(*w, "DRAIN_AREA"), "12.5");
    EXPECT_EQ(box_text(*w, "RCN_CA"), "11.25");
    // Each value is C·A times the intensity B / (Tc + D)^E, rounded to two decimals. These figures
    // match a Tc of 5 minutes: 100 / 15^0.8 gives 11.46, and 11.46 x 11.25 = 128.93. The 25-year
    // value carries a further factor of 1.1 and the 50- and 100-year values 1.11, where C = 0.9
    // reaches its ceiling of 1: 18.33 x 11.25 x 1.1 = 226.83.
    EXPECT_EQ(discharges(*w),
              (std::vector<std::string>{"128.93", "154.69", "180.45", "226.83", "257.62", "286.21"}));
    pick(*w, "DMstormfreq(0)", "10");
    pick(*w, "DMstormfreq(1)", "100");
    // The 10-year storm is the third discharge and the 100-year storm the sixth. CheckQ shows the
    // 2-year value although no frequency was picked for it here.
    EXPECT_EQ(box_text(*w, "DesignDischarge"), "180.45");
    EXPECT_EQ(box_text(*w, "MaxQ"), "286.21");
    EXPECT_EQ(box_text(*w, "CheckQ"), "128.93");

    click(*w, "cmdTc");
    EXPECT_EQ(box_text(*w, "Tc"), "9.701");
    EXPECT_TRUE(child<QCheckBox>(*w, "Check_ComputeTc")->isChecked());
    // The longer Tc lowers each intensity: 100 / 19.701^0.8 gives 9.21, and 9.21 x 11.25 = 103.61.
    // The design and maximum discharges must follow without the frequencies being picked again.
    EXPECT_EQ(discharges(*w),
              (std::vector<std::string>{"103.61", "124.43", "145.13", "182.41", "207.04", "230.14"}));
    EXPECT_EQ(box_text(*w, "DesignDischarge"), "145.13");
    EXPECT_EQ(box_text(*w, "MaxQ"), "230.14");
    EXPECT_EQ(p.ui.messages.size(), 1u);  // nothing but the question

    ASSERT_TRUE(w->save_culvert());
    // A copy, so the comparison below does not depend on the window that is closed next.
    const CulvertRecord saved = w->record();
    w->close();

    auto view = p.open("view", "C1", hooks);
    const CulvertRecord reopened = view->record();
    // Comparing column by column under a trace names the column that did not survive the round
    // trip.
    for (std::size_t i = 0; i < kCulvertColumnCount; ++i) {
        SCOPED_TRACE(kCulvertColumnNames[i]);
        EXPECT_EQ(reopened.values()[i], saved.values()[i]);
    }
    EXPECT_TRUE(child<QCheckBox>(*view, "Check_ComputeTc")->isChecked());

    // Both windows open again as they were saved.
    hydrology::DrainageAreaWindow area(p.session, p.ui, view->record_row());
    EXPECT_EQ(hydrology_testing::text_of(area, "Area(8)"), "12.500");
    EXPECT_EQ(hydrology_testing::text_of(area, "TCA"), "11.25");
    hydrology::RationalTcWindow tc(p.session, p.ui, view->record_row());
    EXPECT_TRUE(hydrology_testing::control<QCheckBox>(tc, "CheckTc5")->isChecked());
    EXPECT_EQ(hydrology_testing::text_of(tc, "txttravel_length"), "1000.000");
    EXPECT_EQ(hydrology_testing::text_of(tc, "txtTc5"), "9.701");
    EXPECT_EQ(hydrology_testing::text_of(tc, "computedTc"), "9.701");
}
