// The Rational time-of-concentration window: segment ticks, field rules,
// SAVE, CANCEL and the closing rule, and reopening from the packed texts.
#include "hydrology/ui/rational_tc_window.h"

#include "project_fixture.h"
#include "support/note_line.h"
#include "support/scripted_ui_services.h"
#include "window_typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace hydrology;
using namespace hydrology_testing;

namespace {

struct TcWindow {
    project::Session session = project_testing::make_session();
    testing_support::ScriptedUiServices ui;
    std::unique_ptr<RationalTcWindow> window;

    explicit TcWindow(std::map<std::string, std::string> row = {}, const char* units = "ENGLISH")
    {
        session.UnitSystem = units;
        window = std::make_unique<RationalTcWindow>(session, ui, row);
        show_active(*window);
    }
    void type(const QString& box, const QString& text) { type_into(*window, box, text, "computedTc"); }
    QString text(const QString& box) const { return text_of(*window, box); }
    void tick(int n, bool on) { control<QCheckBox>(*window, QStringLiteral("CheckTc%1").arg(n))->setChecked(on); }
};

}  // namespace

TEST(RationalTcWindow, TickedSegmentsAddUpAndSaveWritesTheTotal)
{
    TcWindow w;
    w.type("txtoutlet_height", "10");
    w.type("txttravel_length", "1000");
    EXPECT_EQ(w.text("txtoutlet_height"), "10.000");
    w.tick(5, true);
    EXPECT_EQ(w.text("txtTc5"), "9.701");
    EXPECT_EQ(w.text("computedTc"), "9.701");

    w.type("flow_distance3", "100");
    w.type("upper_elevation3", "10");
    w.type("lower_elevation3", "8");
    EXPECT_EQ(w.text("slope3"), "0.0200");
    w.tick(3, true);
    EXPECT_EQ(w.text("txtTc3"), "3.637");
    EXPECT_EQ(w.text("computedTc"), "13.338");
    w.tick(3, false);
    EXPECT_EQ(w.text("txtTc3"), "0.0");
    EXPECT_EQ(w.text("computedTc"), "9.701");

    control<QPushButton>(*w.window, "cmdsaveTc")->click();
    const auto& texts = w.window->result().texts;
    EXPECT_TRUE(w.window->result().saved);
    EXPECT_EQ(texts.at("TC"), "9.701");
    EXPECT_EQ(texts.at("TCOPTIONSTR"), "0,0,0,0,1");
    EXPECT_EQ(texts.at("TCSTR2"), "100.000,10.000,8.000,0.0200,Paved,0.9,0.0,10.000,1000.000,"
                                  "Natural basin with well defined channel,1.0,9.701,0.0,0.0,0.0,,0.016,0.0,0.0,0.0,9.701");
    // The window opens with the focus in the first distance, which is formatted when left.
    EXPECT_EQ(texts.at("TCSTR1"), "0.000,0.0,0.0,,Forest Overland flow (0.076),0.076,0.0,0.0,0.0,0.0,,0.016,0.0,0.0,0.0");
}

TEST(RationalTcWindow, TotalsBelowFiveMinutesLeaveFive)
{
    // A fresh window saved: "5.0" everywhere, nothing ticked.
    TcWindow fresh;
    fresh.window->save();
    EXPECT_EQ(fresh.window->result().texts.at("TC"), "5.0");
    EXPECT_EQ(fresh.window->result().texts.at("TCOPTIONSTR"), "0,0,0,0,0");
    EXPECT_TRUE(fresh.window->result().texts.at("TCSTR2").ends_with(",5.0"));

    // Stored times 1.234 and 2.500 with their ticks off: the stored total is shown, SAVE adds them up again.
    std::string tcstr1 = "0.0,0.0,0.0,,Forest Overland flow (0.076),0.076,1.234,0.0,0.0,0.0,,0.016,0.0,0.0,2.500";
    TcWindow short_one(std::map<std::string, std::string>{{"TCSTR1", tcstr1}});
    short_one.window->save();
    EXPECT_EQ(short_one.window->result().texts.at("TC"), "5.0");

    // CANCEL of a fresh window still leaves a Tc of 5.0; of one at 7 minutes, nothing.
    TcWindow cancelled;
    control<QPushButton>(*cancelled.window, "cmdcancelTc")->click();
    EXPECT_FALSE(cancelled.window->result().saved);
    EXPECT_EQ(cancelled.window->result().texts, (std::map<std::string, std::string>{{"TC", "5.0"}}));
    TcWindow seven(std::map<std::string, std::string>{
        {"TCSTR2", ",,,,Paved,0.9,0.0,,,,1.0,0.0,,,,,0.016,0.0,0.0,0.0,7.000"}});
    EXPECT_EQ(seven.text("computedTc"), "7.000");
    seven.window->reject();
    EXPECT_TRUE(seven.window->result().texts.empty());
}

TEST(RationalTcWindow, FailedSegmentsSayWhyAndComeOffWithoutANumber)
{
    TcWindow w;
    w.tick(5, true);  // H and L are 0
    ASSERT_EQ(w.ui.messages.size(), 1u);
    EXPECT_EQ(w.ui.messages[0].text, kDataValueZero);
    EXPECT_EQ(w.ui.messages[0].title, "Error");
    EXPECT_FALSE(control<QCheckBox>(*w.window, "CheckTc5")->isChecked());
    EXPECT_EQ(w.text("txtTc5"), "0.0");

    // Seelye with C = 0 has no time: a message, never inf.
    w.type("flow_distance3", "100");
    w.type("upper_elevation3", "10");
    w.type("lower_elevation3", "8");
    w.type("rational_C_value", "0");
    w.tick(3, true);
    EXPECT_EQ(w.ui.messages.back().text, kDataError);
    EXPECT_EQ(w.text("txtTc3"), "0.0");
    EXPECT_EQ(w.text("computedTc"), "0.000");

    // A blank elevation: the slope cannot be formed.
    w.type("upper_elevation2", "");
    w.type("lower_elevation2", "5");
    EXPECT_EQ(w.ui.messages.back().text, kSlopeError);

    // Overland flow distance above 200.
    w.type("flow_distance3", "250");
    EXPECT_EQ(w.ui.messages.back().text, kOverlandTooLong);
    EXPECT_EQ(w.text("flow_distance3"), "200.000");
}

// Fault guarded: the elevation boxes dropped a typed minus sign, so a flow
// path ending below the datum (a tidewater crossing, whose culvert the input
// window takes at a negative invert) was computed from the wrong elevation
// ("-7" became 7) or refused as a lower end above the upper one; distances
// still take no sign.
TEST(RationalTcWindow, ElevationsBelowTheDatumAreTyped)
{
    struct Segment {
        int n;
        const char* distance;
        const char* upper;
        const char* lower;
        const char* size;  // depth of flow or pipe diameter
    };
    const Segment segments[] = {
        {1, "500", "-2", "-12", nullptr}, {2, "1000", "3", "-7", "1.0"},
        {3, "100", "-8", "-10", nullptr}, {4, "500", "0", "-5", "2.0"},
    };
    // Every segment typed below the datum, and again 20 ft higher: the same slopes and times.
    const auto fill = [&](TcWindow& w, double raise) {
        show_active(*w.window);
        const auto elevation = [raise](const char* e) { return QString::number(QString(e).toDouble() + raise); };
        for (const Segment& s : segments) {
            w.type(QStringLiteral("flow_distance%1").arg(s.n), s.distance);
            w.type(QStringLiteral("upper_elevation%1").arg(s.n), raise == 0.0 ? QString(s.upper) : elevation(s.upper));
            w.type(QStringLiteral("lower_elevation%1").arg(s.n), raise == 0.0 ? QString(s.lower) : elevation(s.lower));
            if (s.size) w.type(s.n == 2 ? "tgd_flow" : "pipe_dia", s.size);
            w.tick(s.n, true);
        }
    };
    TcWindow below, above;
    fill(below, 0.0);
    fill(above, 20.0);
    EXPECT_TRUE(below.ui.messages.empty()) << below.ui.messages.back().text;
    for (const Segment& s : segments) {
        SCOPED_TRACE(s.n);
        EXPECT_EQ(below.text(QStringLiteral("lower_elevation%1").arg(s.n)), QString(s.lower) + ".000");
        EXPECT_EQ(below.text(QStringLiteral("slope%1").arg(s.n)), above.text(QStringLiteral("slope%1").arg(s.n)));
        EXPECT_NE(below.text(QStringLiteral("txtTc%1").arg(s.n)), "0.0");
        EXPECT_EQ(below.text(QStringLiteral("txtTc%1").arg(s.n)), above.text(QStringLiteral("txtTc%1").arg(s.n)));
    }
    EXPECT_EQ(below.text("slope2"), "0.0100");
    EXPECT_EQ(below.text("computedTc"), above.text("computedTc"));

    // A distance takes no minus sign.
    show_active(*below.window);
    below.type("flow_distance2", "-1000");
    EXPECT_EQ(below.text("flow_distance2"), "1000.000");
}

// Fault guarded: a character a number box dropped went without a word, so
// "1,5" became a flow distance of 15 and a minus typed into a distance simply
// vanished. The user is told which box refused what, as the culvert and TR-55
// windows tell it.
TEST(RationalTcWindow, RefusedCharactersAreToldNamingTheBox)
{
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
        const char* told;
    };
    const Case cases[] = {
        {"flow_distance1", "1,5", "15.000",
         "Shallow Concentrated Flow, Flow Distance: \",\" cannot be typed here; this box takes digits and one decimal "
         "point only."},
        {"flow_distance4", "-500", "500.000",
         "Pipe Flow, Flow Distance: \"-\" cannot be typed here; this box takes digits and one decimal point only. It "
         "cannot hold a negative value."},
        {"upper_elevation3", "1O", "1.000",
         "Overland Flow, Upper Elevation: \"O\" cannot be typed here; this box takes digits, one decimal point and a "
         "leading minus sign only."},
        {"txttravel_length", "1 000", "1000.000",
         "Channel Flow (Kirpich), Max. Length of Travel: \" \" cannot be typed here; this box takes digits and one "
         "decimal point only."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        TcWindow w;
        w.type(c.box, c.typed);
        EXPECT_EQ(w.text(c.box), c.shown);
        // On the note line: no message box takes the keys typed after the refused one.
        EXPECT_TRUE(w.ui.messages.empty());
        EXPECT_EQ(testing_support::note_line(*w.window), c.told);
    }
}

// Fault guarded: Tab went from the pipe column's "MANNINGS - n" to the
// channel column's "DEPTH OF FLOW", so a pipe diameter typed after it landed
// in the channel's depth (the channel time changed from 2.538 to 1.599 min).
// Tab goes through each segment's boxes, top to bottom, segment after segment,
// and skips the boxes that only show a result.
TEST(RationalTcWindow, TabGoesThroughEachSegmentInTurn)
{
    TcWindow w;
    const std::vector<QString> expected{
        "flow_distance1", "upper_elevation1", "lower_elevation1", "landuse_type", "CheckTc1",
        "flow_distance2", "upper_elevation2", "lower_elevation2", "gn", "tgd_flow", "channel_velocity", "CheckTc2",
        "flow_distance4", "upper_elevation4", "lower_elevation4", "gn4", "pipe_dia", "pipe_velocity", "CheckTc4",
        "flow_distance3", "upper_elevation3", "lower_elevation3", "soil_type", "rational_C_value", "CheckTc3",
        "txtoutlet_height", "txttravel_length", "CheckTc5", "cmdsaveTc", "cmdcancelTc", "flow_distance1"};
    EXPECT_EQ(tab_walk(*w.window, "flow_distance1", int(expected.size()) - 1), expected);
    // A misspelt name in the window's order would drop out of the walk unseen.
    EXPECT_EQ(w.window->tab_stops_not_found(), std::vector<std::string>{});

    // The read-only boxes look it: the window's background, not a box's white.
    for (const char* shown : {"slope1", "intercept_coeff", "txtTc2", "computedTc"}) {
        SCOPED_TRACE(shown);
        auto* box = control<QLineEdit>(*w.window, shown);
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(box->palette().color(QPalette::Base), box->palette().color(QPalette::Window));
        EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
    }
}

TEST(RationalTcWindow, FieldRulesOfTheManningSegments)
{
    TcWindow w;
    w.type("upper_elevation2", "10");
    w.type("lower_elevation2", "12");
    control(*w.window, "gn")->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(w.ui.messages.empty());
    EXPECT_EQ(w.ui.messages.back().text, kLowerAboveUpper);
    EXPECT_EQ(QApplication::focusWidget(), control(*w.window, "lower_elevation2"));

    w.type("tgd_flow", "1.5");
    w.type("channel_velocity", "0.0");
    w.type("tgd_flow", "1.5");
    EXPECT_EQ(w.text("channel_velocity"), "0.0");
    w.type("channel_velocity", "3");
    EXPECT_EQ(w.text("tgd_flow"), "0.0");
    EXPECT_EQ(w.text("channel_velocity"), "3.000");

    auto* soil = control<QComboBox>(*w.window, "soil_type");
    const int dense = soil->findText("Dense Grass");
    soil->setCurrentIndex(dense);
    emit soil->activated(dense);
    EXPECT_EQ(w.text("rational_C_value"), "0.215");
}

TEST(RationalTcWindow, ReopensAsSavedWithTheListTextsCommasIncluded)
{
    TcWindow first;
    first.type("flow_distance1", "500");
    first.type("upper_elevation1", "20");
    first.type("lower_elevation1", "10");
    auto* cover = control<QComboBox>(*first.window, "landuse_type");
    const int fallow = cover->findText("Fallow,Contour cropped,woodland (0.152)");
    cover->setCurrentIndex(fallow);
    emit cover->activated(fallow);
    EXPECT_EQ(first.text("intercept_coeff"), "0.152");
    first.tick(1, true);
    const QString time = first.text("txtTc1");
    first.type("flow_distance2", "1000");
    first.window->save();
    const auto saved = first.window->result().texts;

    TcWindow again(saved);
    EXPECT_EQ(control<QComboBox>(*again.window, "landuse_type")->currentText(), "Fallow,Contour cropped,woodland (0.152)");
    EXPECT_EQ(again.text("intercept_coeff"), "0.152");
    EXPECT_TRUE(control<QCheckBox>(*again.window, "CheckTc1")->isChecked());
    EXPECT_EQ(again.text("txtTc1"), time);
    EXPECT_EQ(again.text("flow_distance2"), "1000.000");
    EXPECT_EQ(again.text("slope2"), "");
    EXPECT_EQ(again.text("gn"), "0.016");
    again.window->save();
    EXPECT_EQ(again.window->result().texts.at("TCSTR1"), saved.at("TCSTR1"));
}

TEST(RationalTcWindow, MetricLabelsAndFourDecimals)
{
    TcWindow w({}, "METRIC");
    w.type("txtoutlet_height", "3");
    w.type("txttravel_length", "300");
    w.tick(5, true);
    EXPECT_EQ(w.text("txtTc5").size(), 6);  // four decimals
    EXPECT_TRUE(w.text("txtTc5").startsWith("9.586"));
    int metres = 0, feet = 0;
    for (const QLabel* l : w.window->findChildren<QLabel*>()) {
        metres += l->text() == "m" || l->text() == "m/m" || l->text() == "m/sec";
        feet += l->text().startsWith("ft");
    }
    EXPECT_GT(metres, 10);
    EXPECT_EQ(feet, 0);
}

TEST(RationalTcWindow, F1OpensItsHelpSection)
{
    TcWindow w;
    press_help_key(*w.window);
    EXPECT_EQ(w.ui.help_topics, std::vector<std::string>{"rationaltc"});
}
