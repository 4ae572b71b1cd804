// Escape and the close box of the time-of-concentration and land-use windows:
// after typing they ask before dropping it, and CANCEL drops it unasked.
#include "hydrology/core/land_use.h"
#include "hydrology/ui/land_use_window.h"
#include "hydrology/ui/rational_tc_window.h"
#include "hydrology/ui/tc55_window.h"

#include "project_fixture.h"
#include "support/scripted_ui_services.h"
#include "window_typing.h"

#include <QPushButton>

#include <functional>
#include <memory>

using namespace hydrology;
using namespace hydrology_testing;
using platform::Answer;

namespace {

struct Kind {
    const char* window;
    std::function<std::unique_ptr<QDialog>(const project::Session&, platform::UiServices&)> open;
    std::function<const HydrologyWindowResult&(const QDialog&)> result;
    const char* box;     // a box that takes typing
    const char* typed;
    const char* shown;   // the box's text once left
    const char* away;    // a control without rules, to leave the box for
    const char* cancel;  // the window's CANCEL
    const char* packed;  // a column SAVE writes from the boxes, and nothing else does
};

template <class W>
const HydrologyWindowResult& result_of(const QDialog& d)
{
    return static_cast<const W&>(d).result();
}

const Kind kKinds[] = {
    {"frmTcRM",
     [](const project::Session& s, platform::UiServices& ui) {
         return std::unique_ptr<QDialog>(new RationalTcWindow(s, ui, {}));
     },
     result_of<RationalTcWindow>, "txtoutlet_height", "10", "10.000", "cmdsaveTc", "cmdcancelTc", "TCSTR2"},
    {"FrmTc55",
     [](const project::Session& s, platform::UiServices& ui) {
         return std::unique_ptr<QDialog>(new Tc55Window(s, ui, {}));
     },
     result_of<Tc55Window>, "flow_dist2", "300", "300.000", "cmdsaveTc", "CmdCancel", "TCSTR1"},
    {"frmUA",
     [](const project::Session& s, platform::UiServices& ui) {
         return std::unique_ptr<QDialog>(new LandUseWindow(s, ui, land_use_member(LandUseGroup::Urban), {}));
     },
     result_of<LandUseWindow>, "A1[0]", "1", "1.00", "cmdsavearea", "cmdcancelarea", "UABUFSTR"},
};

}  // namespace

// Fault guarded: Escape or the close box after typing in these windows closed
// them and dropped the typing without a question. After a change they ask
// "Exit without Saving?": No keeps the window with what was typed, Yes drops
// it. Untouched, they close without a word; CANCEL drops the typing unasked.
TEST(HydrologyWindows, EscapeOrTheCloseBoxAfterTypingAsksAndNoKeepsIt)
{
    const std::pair<const char*, std::function<void(QDialog&)>> ways[] = {
        {"Escape",
         [](QDialog& d) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape); }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    project::Session session = project_testing::make_session();
    session.UnitSystem = "ENGLISH";
    for (const Kind& kind : kKinds) {
        for (const auto& [way, leave] : ways) {
            SCOPED_TRACE(std::string(kind.window) + ", " + way);
            testing_support::ScriptedUiServices ui;
            const std::unique_ptr<QDialog> w = kind.open(session, ui);
            show_active(*w);
            type_into(*w, kind.box, kind.typed, kind.away);
            ASSERT_EQ(text_of(*w, kind.box), kind.shown);
            ASSERT_TRUE(ui.messages.empty());

            ui.answers = {Answer::No};
            leave(*w);
            EXPECT_TRUE(w->isVisible());
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages.back().text, "Exit without Saving?");
            EXPECT_EQ(text_of(*w, kind.box), kind.shown);

            ui.answers = {Answer::Yes};
            leave(*w);
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(ui.messages.size(), 2u);
            EXPECT_FALSE(kind.result(*w).saved);
            EXPECT_EQ(kind.result(*w).texts.count(kind.packed), 0u);

            testing_support::ScriptedUiServices quiet_ui;
            const std::unique_ptr<QDialog> untouched = kind.open(session, quiet_ui);
            show_active(*untouched);
            leave(*untouched);
            EXPECT_FALSE(untouched->isVisible());
            EXPECT_TRUE(quiet_ui.messages.empty());
        }

        SCOPED_TRACE(std::string(kind.window) + ", CANCEL");
        testing_support::ScriptedUiServices ui;
        const std::unique_ptr<QDialog> w = kind.open(session, ui);
        show_active(*w);
        type_into(*w, kind.box, kind.typed, kind.away);
        control<QPushButton>(*w, kind.cancel)->click();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_FALSE(kind.result(*w).saved);
    }
}
