// From an empty project to a solved, saved culvert: the culvert input window
// opens the results window on the culvert it shows.
#include "culvert_window_fixture.h"

#include "engine/ui/results_window.h"
#include "input/store/culvert_catalogue.h"
#include "project_fixture.h"

#include <gtest/gtest.h>

using namespace culvert;
using namespace input;
using namespace input_testing;

TEST(CulvertSolve, AnAddedCulvertIsSolvedAndItsResultsSaved)
{
    WindowProject p;
    auto w = p.open("add");
    type_single_pipe(*w);
    ASSERT_TRUE(w->save_culvert());
    w->close();

    // The hook takes the column texts that the results window returns and puts them back into the
    // culvert window that asked, so its record follows the solve without being reloaded.
    CulvertWindowHooks hooks;
    hooks.open_results_window = [&](CulvertWindow& window) {
        window.set_column_texts(engine::show_results_window(p.session, p.ui, window.record_row(), &window));
    };
    // The cast is unchecked, so this key must belong to a ResultsWindow. Solving comes before
    // saving because the save needs results to store.
    p.ui.on_modal["frmCulvertresults"] = [](QDialog& results) {
        auto& window = static_cast<engine::ResultsWindow&>(results);
        window.solve();
        window.save_results();
    };
    auto view = p.open("view", "C1", hooks);
    view->solve();
    ASSERT_EQ(p.ui.modals_shown.size(), 1u);
    EXPECT_EQ(project_testing::query_text(p.path, "SELECT CULVERT_NUMBER FROM CULVERT_RESULTS"), "C1");
    // Read from the open window's record, not the file, so this checks the hook's write-back.
    EXPECT_EQ(view->record()[CulvertColumn::RDCD], "0.0");

    const CatalogueList list = culvert_catalogue(p.session);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0][0], "C1");
    EXPECT_EQ(list.rows[0][1], "120.00");
}
