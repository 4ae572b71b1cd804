// The drainage-area window: the rows' rules as typed, SAVE and CANCEL, metric
// captions and a reopening of what was saved.
#include "hydrology/ui/drainage_area_window.h"

#include "project_fixture.h"
#include "support/note_line.h"
#include "support/scripted_ui_services.h"
#include "window_typing.h"

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <utility>

using namespace hydrology;
using namespace hydrology_testing;

namespace {

// The window is built from the session and the scripted services, so it is declared after them and
// destroyed before them.
struct AreaWindow {
    project::Session session = project_testing::make_session();
    testing_support::ScriptedUiServices ui;
    std::unique_ptr<DrainageAreaWindow> window;

    explicit AreaWindow(std::map<std::string, std::string> row = {}, const char* units = "ENGLISH")
    {
        // The units are set before the window is built, so that its captions and formats can
        // follow them from the start.
        session.UnitSystem = units;
        window = std::make_unique<DrainageAreaWindow>(session, ui, row);
        show_active(*window);
    }
    void type(const QString& box, const QString& text) { type_into(*window, box, text, "cmdcomputearea"); }
    QString text(const QString& box) const { return text_of(*window, box); }
};

}  // namespace

// Pins the state of a window opened without stored rows: empty areas, a C in every row checked,
// and totals of "0" rather than empty text. Saving it is allowed.
TEST(DrainageAreaWindow, OpensEmptyWithTheDefaultCoefficients)
{
    AreaWindow w;
    EXPECT_EQ(w.text("Area(0)"), "");
    EXPECT_EQ(w.text("Cval(0)"), "0.80");
    EXPECT_EQ(w.text("Cval(14)"), "0.35");
    EXPECT_EQ(control<QLabel>(*w.window, "Crange(8)")->text(), "0.90 - 0.95");
    EXPECT_EQ(w.text("TAREA"), "0");
    EXPECT_EQ(w.text("TCA"), "0");
    // SAVE with no sub-areas writes "0" and "0".
    w.window->save();
    EXPECT_TRUE(w.window->result().saved);
    EXPECT_EQ(w.window->result().texts.at("RCN_CA"), "0");
    EXPECT_EQ(w.window->result().texts.at("DRAIN_AREA"), "0");
    // Fifteen rows give fourteen commas even when every area is empty, so the field positions
    // hold.
    EXPECT_EQ(w.window->result().texts.at("AREABUFSTR1"), ",,,,,,,,,,,,,,");
}

// Follows one row through typing, clamping, saving and reopening. Row 8 is used because its range,
// 0.90 to 0.95, is narrow enough to show the clamp.
TEST(DrainageAreaWindow, TypedRowsAreClampedAndTotalled)
{
    AreaWindow w;
    w.type("Area(8)", "12.5");
    EXPECT_EQ(w.text("Area(8)"), "12.500");
    // 12.5 acres times the row's opening C of 0.90.
    EXPECT_EQ(w.text("CA(8)"), "11.25");
    EXPECT_EQ(w.text("TAREA"), "12.5");
    EXPECT_EQ(w.text("TCA"), "11.25");
    // 1.2 lies above the row's range and is brought down to 0.95, so the product becomes 12.5 *
    // 0.95 = 11.875.
    w.type("Cval(8)", "1.2");
    EXPECT_EQ(w.text("Cval(8)"), "0.95");
    EXPECT_EQ(w.text("CA(8)"), "11.875");
    EXPECT_EQ(w.text("TCA"), "11.875");
    // The clamp works at the low end too: 0.1 comes up to 0.80.
    w.type("Cval(0)", "0.1");
    EXPECT_EQ(w.text("Cval(0)"), "0.80");
    // An emptied C does not stay empty; the row gets a usable coefficient back.
    w.type("Cval(11)", "");
    EXPECT_EQ(w.text("Cval(11)"), "0.25");
    // A typed zero area is treated as no area, so both the area and its product are blank.
    w.type("Area(2)", "0");
    EXPECT_EQ(w.text("Area(2)"), "");
    EXPECT_EQ(w.text("CA(2)"), "");

    control<QPushButton>(*w.window, "cmdsavearea")->click();
    // This is a reference into the first window's result, so w has to stay alive while the second
    // window is being built from it.
    const auto& texts = w.window->result().texts;
    // Eight commas come before the area because it belongs to row 8. The zero typed in row 2 was
    // stored as an empty field.
    EXPECT_EQ(texts.at("AREABUFSTR1"), ",,,,,,,,12.500,,,,,,");
    // The C values of all fifteen rows are stored, whether or not the row has an area.
    EXPECT_EQ(texts.at("CBUFSTR1"), "0.80,0.65,0.50,0.40,0.40,0.35,0.30,0.20,0.95,0.50,0.35,0.25,0.20,0.40,0.35");
    EXPECT_EQ(texts.at("DRAIN_AREA"), "12.5");
    EXPECT_EQ(texts.at("RCN_CA"), "11.875");
    EXPECT_FALSE(w.window->isVisible());

    // Reopened: the area as stored, the product recomputed from it.
    AreaWindow again({{"AREABUFSTR1", texts.at("AREABUFSTR1")}, {"CBUFSTR1", texts.at("CBUFSTR1")}});
    EXPECT_EQ(again.text("Area(8)"), "12.500");
    EXPECT_EQ(again.text("Cval(8)"), "0.95");
    EXPECT_EQ(again.text("CA(8)"), "11.875");
}

// Fault guarded: a character an area or C box dropped went without a word,
// so "1,5" became 15 acres. The user is told which row's box refused what.
TEST(DrainageAreaWindow, RefusedCharactersAreToldNamingTheRow)
{
    AreaWindow w;
    w.type("Area(8)", "1,5");
    // The comma is dropped and the digits on both sides close up, which is why the note has to
    // tell the user.
    EXPECT_EQ(w.text("Area(8)"), "15.000");
    EXPECT_TRUE(w.ui.messages.empty());  // told on the note line, where it takes no keys
    EXPECT_EQ(testing_support::note_line(*w.window), "Area of Paved and Roof Areas: \",\" cannot be typed here; this "
                                                     "box takes digits and one decimal point only.");

    // A minus sign gets one sentence more than the comma did, saying that the box takes no
    // negative value.
    w.type("Cval(3)", "-0.45");
    EXPECT_EQ(w.text("Cval(3)"), "0.45");
    EXPECT_EQ(testing_support::note_line(*w.window), "C of Residential Lots 10,000 sq. ft.: \"-\" cannot be typed "
                                                     "here; this box takes digits and one decimal point only. It "
                                                     "cannot hold a negative value.");
}

TEST(DrainageAreaWindow, TabGoesRowByRowThroughAreaAndC)
{
    AreaWindow w;
    // Fifteen pairs, three buttons and the return to the first box make 34 stops, so the walk is
    // also checked for wrapping round.
    std::vector<QString> expected;
    for (int i = 0; i < 15; ++i) {
        expected.push_back(QStringLiteral("Area(%1)").arg(i));
        expected.push_back(QStringLiteral("Cval(%1)").arg(i));
    }
    expected.insert(expected.end(), {"cmdcomputearea", "cmdsavearea", "cmdcancelarea", "Area(0)"});
    // The expected list includes the starting box, so the number of Tab presses is one less than
    // its size.
    EXPECT_EQ(tab_walk(*w.window, "Area(0)", int(expected.size()) - 1), expected);
}

// The area is typed first so that there is something to lose; an empty map shows that none of it
// reaches the caller.
TEST(DrainageAreaWindow, CancelHandsBackNothing)
{
    AreaWindow w;
    w.type("Area(8)", "12.5");
    control<QPushButton>(*w.window, "cmdcancelarea")->click();
    EXPECT_FALSE(w.window->result().saved);
    EXPECT_TRUE(w.window->result().texts.empty());
}

// Fault guarded: Escape dropped the typed sub-areas without a question (and
// the flow-data tab then said the area was zero). Escape and the close box ask
// after typing, and No keeps the window with what was typed; untouched, the
// window closes without a word.
TEST(DrainageAreaWindow, EscapeOrTheCloseBoxAfterTypingAsksAndNoKeepsTheAreas)
{
    // Escape goes to the widget that has the focus, as a real key press would, and to the dialog
    // itself only when nothing has it.
    const std::pair<const char*, std::function<void(QDialog&)>> ways[] = {
        {"Escape", [](QDialog& d) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape); }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // Each way of leaving gets its own window, so the answers and messages of one cannot
        // affect the other.
        AreaWindow w;
        w.type("Area(8)", "12.5");
        // The answer must be in place before leaving, because the question is asked during that
        // call.
        w.ui.answers = {platform::Answer::No};
        leave(*w.window);
        EXPECT_TRUE(w.window->isVisible());
        // An ASSERT, since back() on an empty list would be undefined behaviour.
        ASSERT_FALSE(w.ui.messages.empty());
        EXPECT_EQ(w.ui.messages.back().text, "Exit without Saving?");
        EXPECT_EQ(w.text("Area(8)"), "12.500");
        EXPECT_EQ(w.text("TAREA"), "12.5");
        // The same window is left a second time, which shows that answering No did not use up the
        // question or the typed state.
        w.ui.answers = {platform::Answer::Yes};
        leave(*w.window);
        EXPECT_FALSE(w.window->isVisible());
        EXPECT_FALSE(w.window->result().saved);

        // Nothing has been typed here, so the window has to close with no message at all.
        AreaWindow untouched;
        leave(*untouched.window);
        EXPECT_FALSE(untouched.window->isVisible());
        EXPECT_TRUE(untouched.ui.messages.empty());
    }
}

// Metric units change the captions and also the rounding: four decimals for hectares, where the
// acre tests above expect three.
TEST(DrainageAreaWindow, MetricAreasInHectaresWithFourDecimals)
{
    AreaWindow w({}, "METRIC");
    EXPECT_EQ(control<QLabel>(*w.window, "Area_Frame")->text(), "A (Hectares)");
    EXPECT_EQ(control<QLabel>(*w.window, "TAunit")->text(), "Ha");
    w.type("Area(1)", "2.5");
    EXPECT_EQ(w.text("Area(1)"), "2.5000");
}

TEST(DrainageAreaWindow, F1OpensItsHelpSection)
{
    const project::Session session = project_testing::make_session();
    testing_support::ScriptedUiServices ui;
    // The handler is registered before the window is shown, so that it can press the help key
    // while the dialog is open.
    ui.on_modal["frmCSarea"] = [](QDialog& d) { press_help_key(d); };
    show_drainage_area_window(session, ui, {}, nullptr);
    // Comparing the whole list also fails the test if help opens twice or under another topic.
    EXPECT_EQ(ui.help_topics, std::vector<std::string>{"area"});
}
