// The culvert input window with broken-back and non-conforming culverts, the
// roadway profile, the irregular channel and the size pickers.
#include "culvert_window_fixture.h"

#include "input/core/barrel_rules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace culvert;
using namespace input;
using namespace input_testing;
using platform::Answer;
using C = CulvertColumn;

namespace {

// Chooses a row of a size picker and presses its Select button.
std::function<void(QDialog&)> choose_size(const char* list, int row, const char* select)
{
    // The handler runs later, when the picker opens, so the arguments are captured by value. The
    // two names are kept as pointers and must outlive it, as string literals do.
    return [=](QDialog& picker) {
        auto* items = picker.findChild<QListWidget*>(list);
        ASSERT_TRUE(items);
        // A row of -1 leaves the picker's own selection alone, whether that is a preselected first
        // row or none.
        if (row >= 0) items->setCurrentRow(row);
        picker.findChild<QPushButton*>(select)->click();
    };
}

}  // namespace

// Takes a culvert of three segments through typing, saving and viewing, and checks that the middle
// segments' boxes, which have indexes of their own, reach the right columns.
TEST(CulvertWindowRows, ABrokenBackCulvertSurvivesSaveAndReopen)
{
    WindowProject p;
    auto w = p.open("add");
    type(*w, "Culvert_Number", "B1");
    click(*w, "CTOption(1)");
    EXPECT_TRUE(child(*w, "FrameBBC")->isVisible());
    EXPECT_FALSE(child(*w, "FrameMCC")->isVisible());
    type(*w, "C_Length(0)", "40");
    type(*w, "C_Length(4)", "30");
    type(*w, "C_Length(5)", "30");
    type(*w, "Road_width", "90");
    // Typing the same length again runs the leave rule once more, now with the road width known:
    // 40 + 30 + 30 = 100, more than 90.
    type(*w, "C_Length(4)", "30");  // the three segments together are longer than the road is wide
    type(*w, "IN_Elev(0)", "110");
    type(*w, "OUT_Elev(0)", "100");
    type(*w, "IN_Elev(4)", "108");
    type(*w, "IN_Elev(5)", "104.5");
    type(*w, "C_Skew(1)", "10");
    type(*w, "C_Skew(2)", "95");
    type(*w, "BW_RTTR", "8");
    type(*w, "Road_L", "150");
    type(*w, "DesignDischarge", "80");
    type(*w, "MaxQ", "120");
    pick(*w, "C_shape(0)", "Box");
    pick(*w, "C_DiaRise(0)", "48");
    pick(*w, "C_Span(0)", "60");
    // Entering the barrel count runs the elevation check. The inverts fall from 110 through 108
    // and 104.5 to 100, so the message list must stay empty.
    enter(child(*w, "C_NUMBER(0)"));
    leave(*w);
    EXPECT_TRUE(p.ui.messages.empty()) << p.ui.messages.front().text;
    // The skew typed as 95 is brought down to the limit of 90 when its box is left.
    EXPECT_EQ(box_text(*w, "C_Skew(2)"), "90.0");
    EXPECT_EQ(box_text(*w, "C_Length(5)"), "30.00");

    ASSERT_TRUE(w->save_culvert());
    const CulvertRecord saved = w->record();
    // Box index and column suffix differ: C_Length(5) and IN_Elev(5) belong to segment 3,
    // C_Skew(1) to segment 2.
    EXPECT_EQ(p.stored("B1", "C_LENGTH_S3"), "30.00");
    EXPECT_EQ(p.stored("B1", "IN_ELEV_S3"), "104.50");
    EXPECT_EQ(p.stored("B1", "C_SKEW_S2"), "10");
    // This edge was never picked; choosing the Box shape set it.
    EXPECT_EQ(p.stored("B1", "C_MATERIAL_SHAPE"), "Wingwall 30deg-75deg flare");

    auto view = p.open("view", "B1");
    EXPECT_EQ(view->record(), saved);
    EXPECT_TRUE(child<QRadioButton>(*view, "CTOption(1)")->isChecked());
    EXPECT_TRUE(child(*view, "FrameBBC")->isVisible());
    // In VIEW the whole details frame is disabled, so isEnabled() would be false for any box in
    // it. isEnabledTo() leaves the frame out and tells whether the span box itself is enabled, as
    // a box culvert needs.
    EXPECT_TRUE(child(*view, "C_Span(0)")->isEnabledTo(child(*view, "Input_Details_Frame")));
}

// Fills the barrel rows in different ways (typed, from a size picker, copied from another row),
// adds a roadway profile and an irregular channel, and checks that all of it survives the file.
TEST(CulvertWindowRows, ACrossingOfThreeCulvertsWithAProfileAndAnIrregularChannel)
{
    WindowProject p;
    auto w = p.open("add");
    type(*w, "Culvert_Number", "M3");
    click(*w, "CTOption(2)");
    EXPECT_TRUE(child(*w, "FrameMCC")->isVisible());
    type(*w, "C_Length(0)", "100");
    type(*w, "IN_Elev(0)", "101");
    type(*w, "OUT_Elev(0)", "100");
    pick(*w, "C_DiaRise(0)", "48");

    // Culvert #2: a box typed in.
    type(*w, "C_Length(1)", "100");
    type(*w, "IN_Elev(1)", "101.5");
    type(*w, "OUT_Elev(1)", "100.2");
    pick(*w, "C_NUMBER(1)", "3");
    pick(*w, "C_shape(1)", "Box");
    type(*w, "C_DiaRise(1)", "40");
    pick(*w, "C_Span(1)", "60");
    type(*w, "C_Manning(1)", "0.012");
    type(*w, "C_Depression(1)", "6");
    type(*w, "C_n_Bed(1)", "0.03");

    // Culvert #3: an elliptical pipe from the size picker.
    type(*w, "C_Length(2)", "95");
    pick(*w, "C_shape(2)", "Elliptical");
    // The answer must be in place before shape_help is clicked, since the click opens the picker.
    // The button carries no row number: the row edited last, here index 2, receives the size.
    p.ui.on_modal["frmPipeSizeE"] = choose_size("Epipelist", -1, "Pselect");  // first row preselected
    click(*w, "shape_help");
    EXPECT_EQ(box_text(*w, "C_Span(2)"), "23");
    EXPECT_EQ(box_text(*w, "C_DiaRise(2)"), "14");
    // A size from the picker locks the span, while the material of an elliptical pipe stays open
    // to choice.
    EXPECT_FALSE(child(*w, "C_Span(2)")->isEnabled());
    EXPECT_TRUE(child(*w, "C_Material(2)")->isEnabled());

    // Culvert #4: copied from culvert #2, then a large-corrugation pipe-arch.
    p.ui.texts = {std::string("2")};
    // The scripted text answers the question which culvert to copy. It counts from one, so "2"
    // means the row with index 1, while CopyCD(3) is the button of culvert #4.
    click(*w, "CopyCD(3)");
    EXPECT_EQ(box_text(*w, "C_n_Bed(3)"), "0.03");
    EXPECT_EQ(box_text(*w, "C_Span(3)"), "60");
    pick(*w, "C_shape(3)", "ArchLCor");
    // The shape pick sets a first material; the size picker then replaces it with CMPLargeC, sets
    // the matching n of 0.033 and locks the material.
    EXPECT_EQ(box_text(*w, "C_Material(3)"), "CMPLrgCorr");
    p.ui.on_modal["frmPA_CMP_LC_E"] = choose_size("PA_Cmp3_E_list", 8, "PAcmp3select");
    click(*w, "shape_help");
    EXPECT_EQ(box_text(*w, "C_Span(3)"), "103");
    EXPECT_EQ(box_text(*w, "C_DiaRise(3)"), "71");
    EXPECT_EQ(box_text(*w, "C_Material(3)"), "CMPLargeC");
    EXPECT_EQ(box_text(*w, "C_Manning(3)"), "0.033");
    EXPECT_FALSE(child(*w, "C_Material(3)")->isEnabled());

    // A five-point roadway profile.
    click(*w, "OptRProfile");
    EXPECT_TRUE(child(*w, "fr_profile")->isVisible());
    EXPECT_FALSE(child(*w, "fr_CRE")->isVisible());
    const char* stations[] = {"0", "50", "100", "150", "200"};
    const char* elevations[] = {"106", "105.5", "105", "105.8", "106.5"};
    for (int k = 0; k < 5; ++k) {
        type(*w, control_name("Xroad", k), stations[k]);
        type(*w, control_name("roadel", k), elevations[k]);
    }
    type(*w, "Road_width", "40");

    // An irregular channel of four points.
    click(*w, "OptionIRR");
    EXPECT_TRUE(child(*w, "FrameIRR")->isVisible());
    const char* ground_x[] = {"0", "10", "20", "30"};
    const char* ground_el[] = {"102", "100", "100.2", "103"};
    for (int k = 0; k < 4; ++k) {
        type(*w, control_name("GRDist", k), ground_x[k]);
        type(*w, control_name("GRElev", k), ground_el[k]);
    }
    // The first ten GRDist boxes hold distances; indexes 10 to 12 hold the channel's three n
    // values.
    type(*w, "GRDist(10)", "0.04");
    type(*w, "GRDist(11)", "0.035");
    type(*w, "GRDist(12)", "0.04");
    type(*w, "slope_IRR", "0.002");
    type(*w, "DesignDischarge", "200");
    type(*w, "MaxQ", "300");

    ASSERT_TRUE(w->save_culvert()) << p.ui.messages.back().text;
    const CulvertRecord saved = w->record();
    // Unused points keep their commas, so a value's place in the text is its box index.
    EXPECT_EQ(p.stored("M3", "XROADBUFSTR"), "0,50,100,150,200,,,,,,,,");
    EXPECT_EQ(p.stored("M3", "ROADELBUFSTR"), "106,105.5,105,105.8,106.5,,,,,,,,");
    // Four distances and six empty places come before 0.04, which puts the first n value at index
    // 10, as typed.
    EXPECT_EQ(p.stored("M3", "GRDISTBUFSTR"), "0,10,20,30,,,,,,,0.04,0.035,0.04,,,,,,");
    EXPECT_EQ(p.stored("M3", "GRELEVBUFSTR"), "102,100,100.2,103,,,,,,");
    // Columns count from one: the row with index 1 is stored under suffix 2, and the row with
    // index 3 under suffix 4.
    EXPECT_EQ(p.stored("M3", "C_SHAPE2"), "Box");
    EXPECT_EQ(p.stored("M3", "C_NUMBER2"), "3");
    EXPECT_EQ(p.stored("M3", "C_MATERIAL4"), "CMPLargeC");
    EXPECT_EQ(p.stored("M3", "CULVERT2_STR"), "");

    // The profile and channel are compared apart from the record, so copies are taken before the
    // second window opens.
    const RoadwayProfile profile = w->roadway_profile();
    const IrregularChannel channel = w->irregular_channel();
    auto view = p.open("view", "M3");
    EXPECT_EQ(view->record(), saved);
    EXPECT_EQ(view->roadway_profile(), profile);
    EXPECT_EQ(view->irregular_channel(), channel);
    EXPECT_TRUE(child(*view, "FrameMCC")->isVisible());
    EXPECT_EQ(box_text(*view, "C_Material(3)"), "CMPLargeC");

    // A culvert added next starts with an empty profile and channel.
    view->add_culvert();
    EXPECT_EQ(view->roadway_profile(), RoadwayProfile{});
    EXPECT_EQ(view->irregular_channel(), IrregularChannel{});
    // The roadway option goes back to the constant roadway as well, so it agrees with the emptied
    // profile.
    EXPECT_EQ(view->record()[C::RWOPTIONVAL], "CRE");
    p.ui.answers = {Answer::Yes};
}

TEST(CulvertWindowRows, OlderFlankingTextsAndSingleNChannelsAreReadIntoTheRows)
{
    // The second barrel is stored as one comma-separated text, and the channel has ten distance
    // places with its single n in a column of its own.
    WindowProject p({"INSERT INTO CULVERT (CULVERT_NUMBER, CULVERT_TYPE, CULVERT2_STR, TWOPTIONVAL, GRDISTBUFSTR, "
                     "GRELEVBUFSTR, n_IRR, BW_RTTR, DESIGNDISCHARGE, MAXQ, C_DIARISE, C_LENGTH, IN_ELEV, OUT_ELEV, "
                     "ROADELMIN, ROAD_WIDTH, ROAD_L, C_MANNING) VALUES ('7', 'MCC', "
                     "'90.00,101.00,100.00,Box,48,60,Concrete,0.012', 'IRR', '0,5,10,15,,,,,,', "
                     "'101,100,100,101,,,,,,', '0.04', '0', '1', '1', '36', '90', '101', '100', '105', '40', '200', "
                     "'0.012')"});
    auto w = p.open("edit", "7");
    // The fourth part of the older text, Box, becomes the shape and the sixth, 60, the span.
    EXPECT_EQ(box_text(*w, "C_shape(1)"), "Box");
    EXPECT_EQ(box_text(*w, "C_Span(1)"), "60");
    EXPECT_TRUE(child(*w, "C_Span(1)")->isEnabled());
    // The single n of 0.04 is spread over the places 10 to 12; index 13 is no n value and stays
    // empty.
    EXPECT_EQ(box_text(*w, "GRDist(12)"), "0.04");
    EXPECT_EQ(box_text(*w, "GRDist(13)"), "");
    // The bottom width of 0 does not stop this save, because the channel is irregular.
    ASSERT_TRUE(w->save_culvert());
    // Saving moves the values to the newer columns and empties the older ones, so a later load
    // finds one source for each value.
    EXPECT_EQ(p.stored("7", "CULVERT2_STR"), "");
    EXPECT_EQ(p.stored("7", "C_SPAN2"), "60");
    EXPECT_EQ(p.stored("7", "n_IRR"), "");
    EXPECT_EQ(p.stored("7", "GRDISTBUFSTR"), "0,5,10,15,,,,,,,0.04,0.04,0.04,,,,,,");
}

TEST(CulvertWindowRows, TheSizePickerOpensOnlyForRowsAndShapesWithStandardSizes)
{
    // In a metric project the picker has a name and a list of its own, frmPA_C_M in place of an
    // English one.
    WindowProject p({}, "METRIC");
    auto w = p.open("add");
    click(*w, "CTOption(1)");
    pick(*w, "C_shape(0)", "ArchConc");
    // A size picker opened while a broken-back segment was last edited wrote
    // outside the four barrel rows.
    enter(child(*w, "C_Length(4)"));
    click(*w, "shape_help");
    // Index 4 is a broken-back segment and not one of the barrel rows 0 to 3, so no picker may
    // open.
    EXPECT_TRUE(p.ui.modals_shown.empty());

    // Going back into a box of row 0 makes that row the picker's target again.
    enter(child(*w, "C_Length(0)"));
    // This list preselects nothing, so pressing Select with row -1 leads to the refusal.
    p.ui.on_modal["frmPA_C_M"] = choose_size("PA_C_M_list", -1, "PAselect");  // nothing selected
    click(*w, "shape_help");
    ASSERT_EQ(p.ui.modals_shown.size(), 1u);
    EXPECT_EQ(p.ui.messages.back().text, "Please Select Pipe Size!");
    EXPECT_EQ(box_text(*w, "C_Span(0)"), "600");  // the metric default of the shape pick stays
    EXPECT_TRUE(child(*w, "C_Span(0)")->isEnabled());

    p.ui.on_modal["frmPA_C_M"] = [](QDialog& picker) { picker.findChild<QPushButton*>("pacancel")->click(); };
    click(*w, "shape_help");
    // Cancelling writes nothing back into the row.
    EXPECT_EQ(box_text(*w, "C_Span(0)"), "600");

    pick(*w, "C_shape(0)", "Circular");
    EXPECT_EQ(box_text(*w, "C_DiaRise(0)"), "600");
    EXPECT_FALSE(child(*w, "C_Span(0)")->isEnabled());
    click(*w, "shape_help");
    // The count stays at the two earlier openings, the refused selection and the cancelled one.
    EXPECT_EQ(p.ui.modals_shown.size(), 2u);  // a circular barrel has no picker
    p.ui.answers = {Answer::Yes};
}

TEST(CulvertWindowRows, OutletAboveInletWarnsWhenABarrelCountIsEntered)
{
    WindowProject p;
    auto w = p.open("add");
    type(*w, "IN_Elev(0)", "100");
    type(*w, "OUT_Elev(0)", "101");
    enter(child(*w, "C_NUMBER(0)"));
    // Exactly one message: the outlet at 101 above the inlet at 100 is reported when the barrel
    // count is entered, and the focus goes back to the outlet box to be corrected.
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_EQ(p.ui.messages.back().text, kOutletWarning);
    EXPECT_EQ(QApplication::focusWidget(), child(*w, "OUT_Elev(0)"));

    click(*w, "CTOption(2)");
    type(*w, "C_Length(2)", "50");
    // Rows are cleared from the last one backwards. The length of 50 in row 2 means culvert #3
    // holds data, so clearing culvert #2 is refused.
    click(*w, "ClearCD(1)");
    EXPECT_EQ(p.ui.messages.back().text, "Please Clear Culvert #3 data first!");
    p.ui.answers = {Answer::Yes};
    click(*w, "ClearCD(2)");
    EXPECT_EQ(p.ui.messages.back().text, "Do you want to clear the data for Culvert #3?");
    // A cleared length goes back to the default 0.0 and not to an empty box.
    EXPECT_EQ(box_text(*w, "C_Length(2)"), "0.0");
    p.ui.answers = {Answer::Yes};
}

TEST(CulvertWindowRows, TheRoadwayTabShowsTheStoredOptionsAndClearsItsPointsOnRequest)
{
    // Culvert 7 has a two-point profile and a rating-curve tailwater; culvert 8 holds little more
    // than its discharge option, for the check at the end.
    WindowProject p({"INSERT INTO CULVERT (CULVERT_NUMBER, RWOPTIONVAL, XROADBUFSTR, ROADELBUFSTR, TWOPTIONVAL, "
                     "DESIGNDISCHARGE, MAXQ, CHECKQ, DISCHARGEVAL, TCOPTIONSTR, ROAD_WIDTH, C_DIARISE, C_LENGTH, "
                     "IN_ELEV, OUT_ELEV, C_MANNING) VALUES ('7', "
                     "'RWP', '0,50,,,,,,,,,,,', '105,104,,,,,,,,,,,', 'TRC', '100.0', '150.0', '20.0', 'CRM', 'x', '40', "
                     "'36', '60', '101', '100', '0.012')",
                     "INSERT INTO CULVERT (CULVERT_NUMBER, DISCHARGEVAL, TCOPTIONSTR) VALUES ('8', 'INP', 'x')"});
    auto w = p.open("edit", "7");
    // The box follows DISCHARGEVAL: CRM checks it and INP, in culvert 8, does not, though both
    // rows hold the same TCOPTIONSTR.
    EXPECT_TRUE(child<QCheckBox>(*w, "Check_ComputeTc")->isChecked());
    // Entering this box brings its tab to the front; isVisible() is false for anything on a hidden
    // tab page.
    enter(child(*w, "Road_width"));
    EXPECT_TRUE(child<QRadioButton>(*w, "OptRProfile")->isChecked());
    EXPECT_TRUE(child(*w, "fr_profile")->isVisible());
    EXPECT_TRUE(child(*w, "FrameTWRC")->isVisible());
    EXPECT_EQ(box_text(*w, "Q(1)"), "150.0");
    EXPECT_EQ(box_text(*w, "Xroad(1)"), "50");

    // The question is put twice: Cancel must leave the point at 50 in place, and Ok must empty it.
    p.ui.answers = {Answer::Cancel};
    click(*w, "Clear_roadwayprofile");
    EXPECT_EQ(p.ui.messages.back().text, "Clear All Roadway Profile data?");
    EXPECT_EQ(box_text(*w, "Xroad(1)"), "50");
    p.ui.answers = {Answer::Ok};
    click(*w, "Clear_roadwayprofile");
    EXPECT_EQ(box_text(*w, "Xroad(1)"), "");

    // Back to a constant roadway: the profile and its buffers are emptied.
    type(*w, "Xroad(0)", "0");
    type(*w, "roadel(0)", "105");
    click(*w, "OptCREL");
    // A point at station 0 with elevation 105 was typed just before, so an empty profile here
    // shows that the switch itself removed it.
    EXPECT_EQ(w->roadway_profile(), RoadwayProfile{});
    // The inserted row has no minimum elevation or road length, so the constant roadway gets them
    // before the save.
    type(*w, "roadelmin", "105");
    type(*w, "Road_L", "200");
    ASSERT_TRUE(w->save_culvert());
    EXPECT_EQ(p.stored("7", "RWOPTIONVAL"), "CRE");
    // Without a profile the column holds an empty text, not a row of commas.
    EXPECT_EQ(p.stored("7", "XROADBUFSTR"), "");

    auto inp = p.open("view", "8");
    EXPECT_FALSE(child<QCheckBox>(*inp, "Check_ComputeTc")->isChecked());
}
