// The energy-dissipator window: its load, Analyze with the five methods and
// their failures, the field rules, the print flags, the menus and the close.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QScrollArea>
#include <QPushButton>
#include <QTest>

#include "energy/core/riprap_basin.h"
#include "energy/ui/energy_dissipation_window.h"
#include "support/note_line.h"
#include "support/scripted_ui_services.h"
#include "usda_fixture.h"

using namespace energy;
using platform::Answer;

namespace {

// A "Box" barrel, English, at the check level; the 36-in diameter has fixture USDA coefficients.
DissipatorHandOver box_outlet()
{
    DissipatorHandOver h;
    h.UnitSystem = "ENGLISH";
    h.eCBarrels = "2";
    h.C_Discharge = "100";
    h.usdastorm_freq = "2";
    h.L2byh2 = "3.5";
    h.txth3 = "";
    h.DUVI_Riprap = "Class A1";
    h.C_shape = "Box";
    h.dn_C = "2";
    h.V_C = "12";
    h.E_Discharge = "110";
    h.FR_C = "1.5";
    h.eDiaRise = "36";
    h.W_culvert = "4";
    h.dn_TW = "1.5";
    h.StandardDiameter = "36";
    h.CrossingFlowArea = 14.1;
    return h;
}

struct Fixture {
    testing_support::TempDir program;
    std::unique_ptr<usda_testing::UsdaProject> project;
    testing_support::ScriptedUiServices ui;

    Fixture()
    {
        project_testing::run_sql(program.path("USDACOEFF.rdb"), usda_testing::kUsdaTable);
        project = std::make_unique<usda_testing::UsdaProject>(program.root());
    }
    const project::Session& session() const { return project->session; }
};

QLineEdit* edit(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }

// The riprap basin's warning that it lies outside its method's range: the
// fixture's pool (1.46 ft) is less than 2 x D50 (1.60 ft) of "Class A1".
bool outside_range(const std::string& text) { return text.starts_with(kRiprapBasinOutsideRange); }

// Types `text` into a field and leaves it with Tab, as the user does.
void type_and_leave(QWidget& w, const char* name, const QString& text)
{
    QLineEdit* box = edit(w, name);
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    w.findChild<QPushButton*>("cmdanalyze")->setFocus(Qt::TabFocusReason);
}

}  // namespace

TEST(EnergyDissipationWindow, LoadShowsTheCheckDischargePerBarrelAndTheStoredInputs)
{
    Fixture f;
    DissipatorHandOver h = box_outlet();
    h.C_Discharge = "25.43";
    h.L2byh2 = "";
    h.txth3 = "0.2";
    h.DUVI_Riprap = "Class II";
    EnergyDissipationWindow w(f.session(), f.ui, h);
    EXPECT_EQ(w.box_text("C_Discharge"), "12.72");
    EXPECT_EQ(w.box_text("L2byh2"), "3.5");
    EXPECT_EQ(w.box_text("txth3"), "0.2");
    EXPECT_EQ(w.box_text("DUVI_Riprap"), "Class II");
    EXPECT_EQ(w.box_text("sizeD50"), "1.600");
    EXPECT_EQ(w.box_text("usdastorm_freq"), "2");
    EXPECT_EQ(w.box_text("txtdE[0]"), "");
    EXPECT_EQ(w.report_flags(), ReportSelectionFlags{});
    EXPECT_TRUE(f.ui.messages.empty());
    EXPECT_EQ(w.windowTitle(), "Energy Dissipation Analysis");
    EXPECT_EQ(w.findChild<QLabel*>("ftm[0]")->text(), "ft");
    EXPECT_TRUE(edit(w, "txtdE[0]")->isReadOnly());
    EXPECT_FALSE(edit(w, "L2byh2")->isReadOnly());
    EXPECT_FALSE(w.findChild<QComboBox*>("DUVI_Riprap")->isEditable());
    // The window fits a 1280 x 1024 screen.
    EXPECT_LE(w.sizeHint().width(), 1280);
    EXPECT_LE(w.sizeHint().height(), 1000);
    EXPECT_EQ(w.findChildren<QLabel*>(QRegularExpression("^ftm\\[")).size(), 25);
}

TEST(EnergyDissipationWindow, MetricLoadShowsMetricCaptionsAndTheClassSize)
{
    Fixture f;
    DissipatorHandOver h = box_outlet();
    h.UnitSystem = "METRIC";
    EnergyDissipationWindow w(f.session(), f.ui, h);
    for (QLabel* label : w.findChildren<QLabel*>()) {
        if (label->objectName().startsWith("ftm[")) {
            EXPECT_EQ(label->text(), "m");
        }
        if (label->objectName().startsWith("fpsmps[")) {
            EXPECT_EQ(label->text(), "m/sec");
        }
    }
    EXPECT_EQ(w.findChild<QLabel*>("cfscms[0]")->text(), "cms");
    EXPECT_EQ(w.findChildren<QLabel*>(QRegularExpression("^fpsmps\\[")).size(), 3);
    EXPECT_EQ(w.box_text("sizeD50"), "0.244");

    // Any unit text but exactly "ENGLISH" is metric.
    h.UnitSystem = "English";
    EnergyDissipationWindow other(f.session(), f.ui, h);
    EXPECT_EQ(other.findChild<QLabel*>("cfscms[0]")->text(), "cms");
}

TEST(EnergyDissipationWindow, BadLoadedValuesWarnAndTheLoadGoesOn)
{
    Fixture f;
    DissipatorHandOver h = box_outlet();
    h.eCBarrels = "x";
    h.C_Discharge = "26.5";
    h.DUVI_Riprap = "Type II";
    EnergyDissipationWindow w(f.session(), f.ui, h);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "The number of barrels is not a number (\"x\"): 1 barrel is used.");
    EXPECT_EQ(f.ui.messages[0].icon, platform::Icon::Warning);
    EXPECT_EQ(w.box_text("C_Discharge"), "26.50");
    EXPECT_EQ(w.box_text("sizeD50"), "4.500");
}

TEST(EnergyDissipationWindow, AnalyzeRunsTheFiveMethods)
{
    Fixture f;
    EnergyDissipationWindow w(f.session(), f.ui, box_outlet());
    w.analyze();
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_TRUE(outside_range(f.ui.messages[0].text)) << f.ui.messages[0].text;
    EXPECT_EQ(f.ui.messages[0].icon, platform::Icon::Warning);
    EXPECT_EQ(w.box_text("D_Pool"), "1.46");  // the figures are still shown
    EXPECT_EQ(w.box_text("txt_EC"), " Class I ");
    EXPECT_EQ(w.box_text("L_ROP"), "21.3");  // 50 cfs per barrel over the fixture coefficients
    EXPECT_EQ(w.box_text("txtdE[2]"), "2.00");
    EXPECT_EQ(w.box_text("V_Exit").isEmpty(), false);
    EXPECT_EQ(w.box_text("txtyc"), "1.68");
    EXPECT_EQ(w.box_text("txth3"), "0.38");  // computed, since it was empty
    EXPECT_EQ(w.box_text("USBRsize[0]").isEmpty(), false);

    // The Contra Costa clear routine empties Y2 too, so that a refused basin shows no depth of an earlier run.
    ASSERT_EQ(w.box_text("txtY2"), "3.76");
    w.clear_contra_costa_results();
    EXPECT_EQ(w.box_text("txtY2"), "");
    EXPECT_EQ(w.box_text("txtyc"), "");
    EXPECT_EQ(w.box_text("txth3"), "0.38");  // an input, not a result
}

TEST(EnergyDissipationWindow, AFailingMethodEmptiesItsFrameAndTheOthersRun)
{
    // An earlier run filled the Contra Costa frame; a ratio of 0 now fails after the floor width.
    Fixture f;
    EnergyDissipationWindow w(f.session(), f.ui, box_outlet());
    w.analyze();
    ASSERT_EQ(w.box_text("txtL2"), "6.46");
    edit(w, "L2byh2")->setText("0");
    f.ui.messages.clear();
    w.analyze();
    ASSERT_EQ(f.ui.messages.size(), 2u);
    EXPECT_TRUE(outside_range(f.ui.messages[0].text));
    EXPECT_EQ(f.ui.messages[1].text, "L2/h2 ratio is 0: no baffle height");
    EXPECT_EQ(f.ui.messages[1].icon, platform::Icon::Warning);
    EXPECT_TRUE(f.ui.messages[1].system_modal);
    EXPECT_EQ(w.box_text("txtWbasin"), "8.00");
    for (const char* name : {"txtL2", "txtLB", "txtY2", "txtyc", "txtVelocityc"}) EXPECT_EQ(w.box_text(name), "") << name;
    EXPECT_EQ(w.box_text("txtVB").isEmpty(), false);  // USBR, after Contra Costa, ran
}

TEST(EnergyDissipationWindow, DuviFailureLeavesUsdaToRunAndAMissingDiameterStopsOnlyUsda)
{
    Fixture f;
    DissipatorHandOver h = box_outlet();
    h.FR_C = "";
    EnergyDissipationWindow w(f.session(), f.ui, h);
    w.analyze();
    ASSERT_EQ(f.ui.messages.size(), 2u);
    EXPECT_EQ(f.ui.messages[0].text, "Outlet Froude number is empty");
    EXPECT_TRUE(outside_range(f.ui.messages[1].text));
    EXPECT_EQ(w.box_text("txt_EC"), "");
    EXPECT_EQ(w.box_text("L_ROP"), "21.3");

    f.ui.messages.clear();
    h = box_outlet();
    h.StandardDiameter = "48";  // no row in the fixture
    EnergyDissipationWindow other(f.session(), f.ui, h);
    other.analyze();
    ASSERT_EQ(f.ui.messages.size(), 2u);
    EXPECT_EQ(f.ui.messages[0].text,
              "No USDA coefficients for the 48-in standard diameter: the diameter is not in the USDA coefficient table.");
    EXPECT_TRUE(outside_range(f.ui.messages[1].text));
    EXPECT_EQ(other.box_text("L_ROP"), "");
    EXPECT_EQ(other.box_text("usdastorm_freq"), "2");
    EXPECT_EQ(other.box_text("txtEC_L"), "15.00");
    EXPECT_EQ(other.box_text("txtyc"), "1.68");
}

// Regression: a refused basin said why only in a passing message (the Contra Costa one with an
// unmatched ")"); once closed, the window showed empty boxes and "NONE", which the report printed
// as "NONE ft". The reason stays in the basin's frame, the floor width stays empty.
TEST(EnergyDissipationWindow, ARefusedBasinKeepsItsReasonInItsFrame)
{
    Fixture f;
    DissipatorHandOver h = box_outlet();
    h.dn_C = "0.5";
    h.V_C = "12.5";  // FRo 3.11: the riprap basin and Contra Costa refuse
    BoxTexts printed;
    DissipatorWindowHooks hooks;
    hooks.print_report = [&](const BoxTexts& boxes, const ReportSelectionFlags&, QWidget*) { printed = boxes; };
    EnergyDissipationWindow w(f.session(), f.ui, h, hooks);
    w.show();
    w.analyze();
    // The impact basin is designed; this outlet's 110 cfs at a basin 4 ft wide cannot lose the energy its
    // loss curve gives, and the basin says how its exit was taken.
    const std::string usbr_note = "USBR Type VI basin exit: the exit energy He = 1.38 ft is less than the least "
                                  "energy the discharge can have at the basin width W = 4.00 ft (1.5 yc = 4.30 ft), "
                                  "so the exit is taken at the critical depth yc = 2.86 ft, held at dE = 0.50 ft.";
    EXPECT_EQ(f.ui.message_texts(),
              (std::vector<std::string>{"Special Design Outlet Protection Required for Riprap Basin Method!",
                                        "Contra Costa Basin is suitable for Froude No. up to 3.0 only.", usbr_note}));
    EXPECT_EQ(w.box_text("txtWbasin"), "");
    EXPECT_EQ(w.box_text("txtFRo[1]"), "3.12");
    EXPECT_EQ(w.box_text("txtY2"), "");
    EXPECT_EQ(w.box_text("L_Basin"), "");
    EXPECT_EQ(w.box_text("sizeD50"), "0.800");
    const std::string riprap_note = "Not designed: Special Design Outlet Protection Required for Riprap Basin Method! "
                                    "The Froude number FRo at dE is " + w.box_text("txtFRo[2]").toStdString() +
                                    ", above the method's limit of 3.0.";
    const std::string contra_costa_note = "Not designed: Contra Costa Basin is suitable for Froude No. up to 3.0 only. "
                                          "The Froude number FRo at dE is 3.12, above the method's limit of 3.0.";
    // In the window, after the messages are closed.
    for (const auto& [name, said] : {std::pair{kRiprapBasinNote, riprap_note}, std::pair{kContraCostaNote, contra_costa_note}}) {
        const auto* note = w.findChild<QLabel*>(name);
        ASSERT_NE(note, nullptr) << name;
        EXPECT_TRUE(note->isVisible()) << name;
        EXPECT_EQ(note->text().toStdString(), said);
    }
    EXPECT_EQ(w.findChild<QLabel*>(kUsbrNote)->text().toStdString(), usbr_note);
    // On paper each basin says why it has no design, as the window did, with its Froude number.
    w.findChild<QPushButton*>("Cmdresults")->click();
    EXPECT_EQ(printed.at(kRiprapBasinNote), riprap_note);
    EXPECT_EQ(printed.at(kContraCostaNote), contra_costa_note);
    EXPECT_EQ(printed.at(kUsbrNote), usbr_note);
    EXPECT_EQ(printed.at("txtWbasin"), "");
}

// Fault: on a 1024 x 768 screen the methods scroll, and a refused basin's reason stood below the
// fold: once the messages were closed the window showed the basin's empty boxes and no reason.
TEST(EnergyDissipationWindow, ARefusedBasinsReasonIsBroughtIntoView)
{
    Fixture f;
    DissipatorHandOver h = box_outlet();
    h.dn_C = "0.5";
    h.V_C = "12.5";  // FRo 3.11: the riprap basin and Contra Costa refuse
    EnergyDissipationWindow w(f.session(), f.ui, h);
    w.show();
    w.resize(1000, 600);  // the methods taller than their room
    QApplication::processEvents();
    auto* methods = w.findChild<QScrollArea*>();
    ASSERT_NE(methods, nullptr);
    ASSERT_GT(methods->verticalScrollBar()->maximum(), 0);
    w.analyze();
    QApplication::processEvents();
    for (const char* name : {kRiprapBasinNote, kContraCostaNote}) {
        const auto* note = w.findChild<QLabel*>(name);
        ASSERT_NE(note, nullptr) << name;
        const QRect seen(note->mapTo(methods->viewport(), QPoint(0, 0)), note->size());
        EXPECT_TRUE(methods->viewport()->rect().contains(seen)) << name;
        // Every line of the reason: the label as tall as its words wrapped at its width.
        EXPECT_GE(note->height(), note->heightForWidth(note->width())) << name;
    }
}

// The designs of a crossing protect one outlet, named over them.
TEST(EnergyDissipationWindow, ACrossingsDesignsNameTheirOutlet)
{
    Fixture f;
    DissipatorHandOver h = box_outlet();
    EnergyDissipationWindow single(f.session(), f.ui, h);
    EXPECT_EQ(single.findChild<QGroupBox*>("Frame_Methods")->title(), "Energy Dissipation Design Methods");
    h.outlet = "culvert #2's outlet";
    EnergyDissipationWindow crossing(f.session(), f.ui, h);
    EXPECT_EQ(crossing.findChild<QGroupBox*>("Frame_Methods")->title(),
              "Energy Dissipation Design Methods, culvert #2's outlet");
}

TEST(EnergyDissipationWindow, ContraCostaFieldRules)
{
    Fixture f;
    EnergyDissipationWindow w(f.session(), f.ui, box_outlet());
    w.show();
    QApplication::setActiveWindow(&w);
    type_and_leave(w, "L2byh2", "");
    EXPECT_EQ(w.box_text("L2byh2"), "3.50");
    type_and_leave(w, "L2byh2", "7");
    EXPECT_EQ(w.box_text("L2byh2"), "7.00");
    EXPECT_TRUE(f.ui.messages.empty());
    for (const char* typed : {"2.4", "7.01", "."}) {
        f.ui.messages.clear();
        type_and_leave(w, "L2byh2", typed);
        EXPECT_EQ(w.box_text("L2byh2"), typed);
        ASSERT_EQ(f.ui.messages.size(), 1u) << typed;
        EXPECT_EQ(f.ui.messages[0].text,
                  "L2/h2 ratio should be between 2.5 and 7 for Contra Costa Basin design!\nPlease revise value.");
    }
    // A character the box drops is told, naming the box, not dropped without a word.
    f.ui.messages.clear();
    type_and_leave(w, "L2byh2", "3,5");
    EXPECT_EQ(w.box_text("L2byh2"), "35");
    EXPECT_EQ(testing_support::note_line(w),
              "L2/h2 Ratio: \",\" cannot be typed here; this box takes digits and one decimal point only.");
    type_and_leave(w, "txth3", "-.1");
    EXPECT_EQ(testing_support::note_line(w), "Contra Costa h3: \"-\" cannot be typed here; this box takes digits "
                                             "and one decimal point only. It cannot hold a negative value.");
    type_and_leave(w, "txth3", ".1");
    EXPECT_EQ(w.box_text("txth3"), "0.10");
    type_and_leave(w, "txth3", "");
    EXPECT_EQ(w.box_text("txth3"), "");
    f.ui.answers = {Answer::No};
    w.close();
}

TEST(EnergyDissipationWindow, PrintButtonsSetTheirOwnFlag)
{
    Fixture f;
    std::vector<ReportSelectionFlags> printed;
    BoxTexts last_boxes;
    DissipatorWindowHooks hooks;
    hooks.print_report = [&](const BoxTexts& boxes, const ReportSelectionFlags& flags, QWidget*) {
        printed.push_back(flags);
        last_boxes = boxes;
    };
    EnergyDissipationWindow w(f.session(), f.ui, box_outlet(), hooks);
    const std::pair<const char*, ReportSelectionFlags> buttons[] = {
        {"cmdduvi", {true, false, false, false, false, false}},   {"cmdusda", {false, true, false, false, false, false}},
        {"cmdriprap", {false, false, true, false, false, false}}, {"cmdusbr", {false, false, false, true, false, false}},
        {"cmdcontra", {false, false, false, false, true, false}}, {"Cmdresults", {true, true, true, true, true, true}},
    };
    for (const auto& [name, flags] : buttons) {
        w.findChild<QPushButton*>(name)->click();
        EXPECT_EQ(printed.back(), flags) << name;
        EXPECT_EQ(w.report_flags(), flags) << name;
    }
    w.findChild<QPushButton*>("cmdduvi")->click();
    EXPECT_EQ(w.report_flags(), (ReportSelectionFlags{true, false, false, false, false, false}));
    EXPECT_EQ(last_boxes.at("DUVI_Riprap"), "Class A1");
    EXPECT_EQ(last_boxes.at("C_Discharge"), "50.00");
    EXPECT_EQ(last_boxes.count("USBRsize[14]"), 1u);
    EXPECT_TRUE(f.ui.messages.empty());

    // Without a report writer the window says so.
    EnergyDissipationWindow plain(f.session(), f.ui, box_outlet());
    plain.findChild<QPushButton*>("cmdusbr")->click();
    EXPECT_EQ(f.ui.message_texts(), std::vector<std::string>{kReportNotAvailable});
    EXPECT_EQ(plain.report_flags(), (ReportSelectionFlags{false, false, false, true, false, false}));
}

// The outlet-protection report says why the USDA block holds no design: the window hands the
// method's message over with its boxes, and nothing once the method has designed.
TEST(EnergyDissipationWindow, ReportLearnsWhyTheUsdaMethodGaveNoDesign)
{
    Fixture f;
    BoxTexts printed;
    DissipatorWindowHooks hooks;
    hooks.print_report = [&](const BoxTexts& boxes, const ReportSelectionFlags&, QWidget*) { printed = boxes; };
    DissipatorHandOver h = box_outlet();
    h.StandardDiameter = "48";  // the fixture table has the 36-in diameter only
    EnergyDissipationWindow w(f.session(), f.ui, h, hooks);
    w.findChild<QPushButton*>("cmdusda")->click();
    EXPECT_EQ(printed.at(kUsdaNote), "");  // nothing computed yet

    f.ui.answers = {Answer::Ok, Answer::Ok, Answer::Ok, Answer::Ok, Answer::Ok};
    w.findChild<QPushButton*>("cmdanalyze")->click();
    w.findChild<QPushButton*>("cmdusda")->click();
    const std::string why = "No USDA coefficients for the 48-in standard diameter: the diameter is not in the USDA "
                            "coefficient table.";
    EXPECT_EQ(printed.at(kUsdaNote), why);
    EXPECT_EQ(printed.at("L_ROP"), "");
    const auto told = f.ui.message_texts();
    EXPECT_NE(std::find(told.begin(), told.end(), why), told.end());

    EnergyDissipationWindow designed(f.session(), f.ui, box_outlet(), hooks);
    designed.findChild<QPushButton*>("cmdanalyze")->click();
    designed.findChild<QPushButton*>("cmdusda")->click();
    EXPECT_EQ(printed.at(kUsdaNote), "");
    EXPECT_FALSE(printed.at("L_ROP").empty());
}

TEST(EnergyDissipationWindow, MenuShortcuts)
{
    Fixture f;
    std::vector<ReportSelectionFlags> printed;
    DissipatorWindowHooks hooks;
    hooks.print_report = [&](const BoxTexts&, const ReportSelectionFlags& flags, QWidget*) { printed.push_back(flags); };
    EnergyDissipationWindow w(f.session(), f.ui, box_outlet(), hooks);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.findChild<QPushButton*>("cmdanalyze")->setFocus();

    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_EQ(w.box_text("txtyc"), "1.68");
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_R));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].PrintAllMethods);
    QTest::keySequence(&w, QKeySequence(Qt::Key_F1));
    EXPECT_EQ(f.ui.help_shown, 1);
    EXPECT_EQ(f.ui.help_topics, std::vector<std::string>{"dissipators"});
    w.findChild<QAction*>("mnuaboutenergy")->trigger();
    EXPECT_EQ(f.ui.about_shown, 1);

    f.ui.answers = {Answer::No};
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(f.ui.message_texts().back(), "Save Changes?");
}

TEST(EnergyDissipationWindow, EveryCloseAsksAndYesHandsBackTheThreeInputs)
{
    Fixture f;
    DissipatorWindowHooks none;
    // Yes by the Exit button: the three inputs as they stand.
    f.ui.on_modal["frmEnergyDissipation"] = [](QDialog& d) {
        d.findChild<QComboBox*>("DUVI_Riprap")->setCurrentText("Class II");
        d.findChild<QLineEdit*>("L2byh2")->setText("3.00");
        d.findChild<QLineEdit*>("txth3")->setText("0.20");
        d.findChild<QPushButton*>("cmdExit")->click();
    };
    f.ui.answers = {Answer::Yes};
    auto back = show_dissipator_window(f.session(), f.ui, box_outlet(), nullptr, none);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->L2byh2, "3.00");
    EXPECT_EQ(back->txth3, "0.20");
    EXPECT_EQ(back->DUVI_Riprap, "Class II");
    const platform::Message& question = f.ui.messages.back();
    EXPECT_EQ(question.text, "Save Changes?");
    EXPECT_EQ(question.title, "Tessaline");
    EXPECT_EQ(question.icon, platform::Icon::Information);
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);

    // No by the close box: nothing handed back; the close is not cancelled.
    f.ui.on_modal.clear();
    f.ui.messages.clear();
    f.ui.answers = {Answer::No};
    back = show_dissipator_window(f.session(), f.ui, box_outlet(), nullptr, none);
    EXPECT_FALSE(back);
    EXPECT_EQ(f.ui.message_texts(), std::vector<std::string>{"Save Changes?"});

    // Escape asks too.
    f.ui.answers = {Answer::Yes};
    f.ui.on_modal["frmEnergyDissipation"] = [](QDialog& d) { d.reject(); };
    back = show_dissipator_window(f.session(), f.ui, box_outlet(), nullptr, none);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->L2byh2, "3.5");
    EXPECT_EQ(back->DUVI_Riprap, "Class A1");
}

// Fault guarded: a stored riprap class outside the six was shown as
// "Class A1" and handed back so, and the needs window's next save stored it.
// The class is kept and shown, without a stone size.
TEST(EnergyDissipationWindow, AStoredClassOutsideTheListSurvivesLoadAndClose)
{
    Fixture f;
    DissipatorHandOver needs = box_outlet();
    needs.DUVI_Riprap = "Class IV";
    EnergyDissipationWindow w(f.session(), f.ui, needs);
    EXPECT_EQ(w.box_text("DUVI_Riprap"), "Class IV");
    EXPECT_EQ(w.box_text("sizeD50"), "");
    f.ui.answers = {Answer::Yes};
    w.reject();  // the close box: "Save Changes?"
    ASSERT_TRUE(w.handed_back());
    EXPECT_EQ(w.handed_back()->DUVI_Riprap, "Class IV");

    // A class picked from the list can replace it.
    EnergyDissipationWindow again(f.session(), f.ui, needs);
    auto* list = again.findChild<QComboBox*>("DUVI_Riprap");
    list->setCurrentText("Class II");
    EXPECT_EQ(again.box_text("DUVI_Riprap"), "Class II");
    EXPECT_NE(again.box_text("sizeD50"), "");
    f.ui.answers = {Answer::No};
    again.reject();
}

// Fault: the dissipator window designed all five methods from the outlet figures
// of an earlier solve after the culvert's discharge had changed.
TEST(EnergyDissipationWindow, ResultsOfAnEarlierSolveDesignNothingAndAreToldOnce)
{
    Fixture f;
    DissipatorHandOver h = box_outlet();
    h.results_out_of_date = "The saved results of the Design level were solved for a discharge of 50.0, but the "
                            "culvert's Design discharge is now 60.0.";
    EnergyDissipationWindow w(f.session(), f.ui, h);
    EXPECT_EQ(f.ui.message_texts(), std::vector<std::string>{h.results_out_of_date});
    f.ui.messages.clear();
    w.analyze();
    EXPECT_EQ(f.ui.message_texts(), std::vector<std::string>{h.results_out_of_date});
    for (const char* name : {"txt_EC", "L_ROP", "txtdE[2]", "L_Basin", "txtdE[1]", "txtyc", "txtdE[0]", "USBRsize[0]"})
        EXPECT_EQ(w.box_text(name), "") << name;
}

// Fault: the end sill h3 computed by one Analyze stayed in its box and was read
// at the next Analyze as if the engineer had typed it, so it no longer followed
// the inputs; closing with Yes also stored it as a typed h3.
TEST(EnergyDissipationWindow, AComputedEndSillIsComputedAgainAndATypedOneKept)
{
    Fixture f;
    EnergyDissipationWindow w(f.session(), f.ui, box_outlet());
    w.show();
    QApplication::setActiveWindow(&w);
    w.analyze();
    ASSERT_EQ(w.box_text("txth3"), "0.38");  // 0.1 Y2 of L2/h2 3.5
    type_and_leave(w, "L2byh2", "5");
    f.ui.messages.clear();
    w.analyze();
    const double Y2 = w.box_text("txtY2").toDouble();
    EXPECT_NE(w.box_text("txth3"), "0.38");
    EXPECT_NEAR(w.box_text("txth3").toDouble(), 0.1 * Y2, 0.006);

    // Yes on closing hands back no computed h3: it is computed again at every Analyze.
    f.ui.answers = {Answer::Yes};
    w.close();
    ASSERT_TRUE(w.handed_back());
    EXPECT_EQ(w.handed_back()->txth3, "");
    EXPECT_EQ(w.handed_back()->L2byh2, "5.00");

    // A typed h3 is kept through Analyze and handed back.
    EnergyDissipationWindow typed(f.session(), f.ui, box_outlet());
    typed.show();
    QApplication::setActiveWindow(&typed);
    typed.analyze();
    type_and_leave(typed, "txth3", "0.5");
    typed.analyze();
    EXPECT_EQ(typed.box_text("txth3"), "0.50");
    f.ui.answers = {Answer::Yes};
    typed.close();
    ASSERT_TRUE(typed.handed_back());
    EXPECT_EQ(typed.handed_back()->txth3, "0.50");
}

// Fault: after a method's input was changed (the riprap class, L2/h2, h3) its
// design of the old input stayed on screen and Print put it in a report beside
// the new input; and one basin so cleared refused every print, the all-methods
// report of the four current designs included.
TEST(EnergyDissipationWindow, AChangedInputClearsItsMethodAndItsPrintWaitsForAnalyze)
{
    Fixture f;
    std::vector<BoxTexts> printed;
    DissipatorWindowHooks hooks;
    hooks.print_report = [&](const BoxTexts& boxes, const ReportSelectionFlags&, QWidget*) { printed.push_back(boxes); };
    EnergyDissipationWindow w(f.session(), f.ui, box_outlet(), hooks);
    w.show();
    QApplication::setActiveWindow(&w);
    w.analyze();
    ASSERT_FALSE(w.box_text("L_Basin").isEmpty());
    ASSERT_FALSE(w.box_text("txtL2").isEmpty());

    // The same class picked again changes nothing.
    auto* riprap = w.findChild<QComboBox*>("DUVI_Riprap");
    const int same = riprap->currentIndex();
    riprap->setCurrentIndex(same);
    emit riprap->activated(same);
    EXPECT_FALSE(w.box_text("L_Basin").isEmpty());

    // Another riprap class, picked as the user does.
    const int other = riprap->findText("Class II");
    riprap->setCurrentIndex(other);
    emit riprap->activated(other);
    EXPECT_EQ(w.box_text("sizeD50"), "1.600");
    for (const char* name : {"L_Basin", "D_Pool", "V_Exit", "txtdE[2]", "txtFRo[2]"})
        EXPECT_EQ(w.box_text(name), "") << name;
    EXPECT_FALSE(w.box_text("txtL2").isEmpty());  // the other methods keep theirs

    // The basin's own print waits for Analyze, and says so.
    f.ui.messages.clear();
    w.findChild<QPushButton*>("cmdriprap")->click();
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_NE(f.ui.messages[0].text.find("riprap basin"), std::string::npos) << f.ui.messages[0].text;
    EXPECT_NE(f.ui.messages[0].text.find("Analyze"), std::string::npos);
    EXPECT_TRUE(printed.empty());
    // The all-methods report prints; the riprap basin's block says in words that it waits.
    f.ui.messages.clear();
    w.findChild<QPushButton*>("Cmdresults")->click();
    EXPECT_TRUE(f.ui.messages.empty());
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed.back().at(kRiprapBasinNote), kWaitsForAnalyze);
    EXPECT_EQ(printed.back().at(kContraCostaNote), "");
    EXPECT_EQ(printed.back().at("L_Basin"), "");
    w.findChild<QPushButton*>("cmdcontra")->click();  // the Contra Costa design is current
    EXPECT_EQ(printed.size(), 2u);

    // A typed L2/h2 clears the Contra Costa basin the same way.
    type_and_leave(w, "L2byh2", "4");
    EXPECT_EQ(w.box_text("txtL2"), "");
    f.ui.messages.clear();
    w.findChild<QPushButton*>("cmdcontra")->click();
    EXPECT_EQ(printed.size(), 2u);
    EXPECT_NE(f.ui.message_texts().at(0).find("Contra Costa basin"), std::string::npos);
    w.findChild<QPushButton*>("Cmdresults")->click();
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed.back().at(kContraCostaNote), kWaitsForAnalyze);

    // Analyze designs both again, and every print runs with no waiting note; the fixture's
    // riprap basin lies outside its method's range, which its note carries to the report.
    f.ui.messages.clear();
    w.analyze();
    for (const char* name : {"cmdriprap", "cmdcontra", "Cmdresults"}) w.findChild<QPushButton*>(name)->click();
    ASSERT_EQ(printed.size(), 6u);
    EXPECT_TRUE(outside_range(printed.back().at(kRiprapBasinNote))) << printed.back().at(kRiprapBasinNote);
    EXPECT_EQ(printed.back().at(kContraCostaNote), "");
    f.ui.answers = {Answer::No};
    w.close();
}

// Fault: an outlet width of 0, or none, failed in each of the four methods that
// read it, one system-modal box after another; and it stopped the DUVI lining, which
// does not read it.
TEST(EnergyDissipationWindow, AnOutletWidthOfZeroOrNoneIsRefusedOnceNamingTheBox)
{
    for (const char* width : {"", "0", "0.000", "x"}) {
        SCOPED_TRACE(width);
        Fixture f;
        DissipatorHandOver h = box_outlet();
        h.W_culvert = width;
        BoxTexts printed;
        DissipatorWindowHooks hooks;
        hooks.print_report = [&](const BoxTexts& boxes, const ReportSelectionFlags&, QWidget*) { printed = boxes; };
        EnergyDissipationWindow w(f.session(), f.ui, h, hooks);
        w.analyze();
        ASSERT_EQ(f.ui.messages.size(), 1u);
        EXPECT_NE(f.ui.messages[0].text.find("\"Width of Basin at Outlet\""), std::string::npos) << f.ui.messages[0].text;
        EXPECT_EQ(f.ui.messages[0].icon, platform::Icon::Warning);
        for (const char* name : {"txtEC_W", "L_ROP", "L_Basin", "txtWbasin"}) EXPECT_EQ(w.box_text(name), "") << name;
        // The DUVI lining and the impact basin need no outlet width: they are designed all the same.
        for (const char* name : {"txt_EC", "txtEC_L", "txtEC_T", "txtdE[0]"}) EXPECT_NE(w.box_text(name), "") << name;
        // Each method sized from the width says on paper why it has no design.
        w.findChild<QPushButton*>("Cmdresults")->click();
        // A width never given (the box makes 0.000 of an emptied one) is said to be empty.
        const std::string fault = std::string_view(width) == "x" ? "is not a number" : "is empty";
        for (const char* note : {kUsdaNote, kRiprapBasinNote, kContraCostaNote})
            EXPECT_NE(printed.at(note).find("width of the basin at the culvert outlet " + fault), std::string::npos)
                << note << ": " << printed.at(note);
    }
}

// Fault: the riprap basin's reason for a design outside its method's tests runs to eleven
// lines at its width, and the methods' page gave it ten: the first and last were cut.
TEST(EnergyDissipationWindow, ABasinsLongReasonShowsEveryLine)
{
    Fixture f;
    DissipatorHandOver h = box_outlet();
    h.C_shape = "Circular";
    h.eDiaRise = h.StandardDiameter = "48";
    h.eCBarrels = "1";
    h.dn_C = "2.11";
    h.V_C = "17.88";
    h.FR_C = "2.17";
    h.E_Discharge = "120";
    h.C_Discharge = "65";
    h.dn_TW = "1.65";
    h.DUVI_Riprap = "Class II";
    EnergyDissipationWindow w(f.session(), f.ui, h);
    w.show();
    w.resize(1000, 700);
    w.analyze();
    QApplication::processEvents();
    const auto* note = w.findChild<QLabel*>(kRiprapBasinNote);
    ASSERT_TRUE(note->isVisible());
    ASSERT_NE(note->text().indexOf("outside the range of the tests"), -1) << note->text().toStdString();
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
}
