// From a solved culvert to its stored outlet protection: the catalogue's
// Energy Dissipation command opens the needs window on a culvert that the
// solver solved and whose results were saved; the verdict, the scour hole and
// the row survive closing and opening again.
#include "energy/ui/energy_form.h"
#include "energy_fixture.h"
#include "engine/core/solve_culvert.h"
#include "engine/store/culvert_results_store.h"
#include "engine/tests/solve_fixture.h"
#include "input/ui/catalogue_window.h"
#include "shell/ui/wiring.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace energy_testing;

namespace {

constexpr const char* kLevelBoxes[] = {"E_Discharge", "E_Peri", "E_Area", "E_HydRad", "dn_C", "V_C", "dn_TW",
                                       "V_TW", "FR_C", "Velocity_NS", "txt_D", "txt_W", "txt_L", "txtLocation"};

std::map<std::string, std::string> boxes(QWidget& w)
{
    std::map<std::string, std::string> shown;
    for (const char* name : kLevelBoxes) shown[name] = text(w, name);
    return shown;
}

}  // namespace

TEST(NeedsEndToEnd, ASolvedCulvertsOutletProtectionThroughTheCatalogue)
{
    EnergyProject p;
    auto culvert = solve_test::single_pipe();
    culvert["CULVERT_NUMBER"] = "C1";
    p.add_culvert(culvert);
    const engine::SolveResult solved = engine::solve_culvert(culvert, "ENGLISH");
    ASSERT_EQ(solved.status, engine::SolveStatus::Solved) << solved.message;
    ASSERT_TRUE(engine::save_culvert_results(p.session, "C1", solved.results));

    // First opening: check level, fine sand, evaluate, scour hole, save, close.
    std::map<std::string, std::string> first_boxes;
    std::string stored_row;
    p.ui.on_modal["frmculvertflex"] = [](QDialog& catalogue) {
        static_cast<input::CatalogueWindow&>(catalogue).energy_dissipation();
    };
    p.ui.on_modal["EnergyForm"] = [&](QDialog& w) {
        choose(w, "Design_Method", "Check");
        choose(w, "Bed_Matl", "Fine Sand");
        button(w, "cmdNeed")->click();
        EXPECT_EQ(text(w, "outlet_protection"), "REQUIRED!");
        EXPECT_TRUE(button(w, "cmdanalyzeED")->isEnabled());
        button(w, "cmdscourholesize")->click();
        EXPECT_FALSE(text(w, "txt_D").empty());
        first_boxes = boxes(w);
        w.findChild<QAction*>("mnusave")->trigger();
    };
    shell::culvert_catalogue()(p.session, p.ui, nullptr);
    ASSERT_EQ(p.ui.modals_shown, (std::vector<QString>{"frmculvertflex", "EnergyForm"}));
    EXPECT_EQ(p.ui.message_texts(), (std::vector<std::string>{"Outlet Protection is Required", "Record Saved"}));
    const std::string columns =
        "ECULVERT_NUMBER || '|' || W_CULVERT || '|' || BED_MATL || '|' || OUTLET_PROTECT || '|' || PLINDEX || '|' || "
        "TXT_EC || '|' || TXTEC_L || '|' || TXTEC_T || '|' || TXT_D || '|' || TXT_W";
    stored_row = p.energy(columns.c_str());
    EXPECT_EQ(stored_row, "C1|3|Fine Sand|REQUIRED!|5.0|Class A1|3.5||0.01|0.1");

    // Second opening: the row as saved, Analyze enabled, the same boxes again; closing asks nothing.
    p.ui.messages.clear();
    p.ui.modals_shown.clear();
    p.ui.on_modal["EnergyForm"] = [&](QDialog& w) {
        EXPECT_EQ(text(w, "Bed_Matl"), "Fine Sand");
        EXPECT_EQ(text(w, "outlet_protection"), "REQUIRED!");
        EXPECT_TRUE(button(w, "cmdanalyzeED")->isEnabled());
        choose(w, "Design_Method", "Check");
        button(w, "cmdscourholesize")->click();
        EXPECT_EQ(boxes(w), first_boxes);
    };
    shell::culvert_catalogue()(p.session, p.ui, nullptr);
    EXPECT_EQ(p.ui.modals_shown, (std::vector<QString>{"frmculvertflex", "EnergyForm"}));
    EXPECT_TRUE(p.ui.message_texts().empty());
    EXPECT_EQ(p.energy(columns.c_str()), stored_row);
}
