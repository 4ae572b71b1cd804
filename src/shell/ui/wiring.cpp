/*
 * Supplies the callbacks through which one subsystem's windows open another's windows and reports.
 * They nest: the catalogue gets catalogue_commands, whose culvert command builds
 * culvert_window_hooks, which builds the results and curve-number hooks in turn, while the energy
 * command builds energy_form_hooks. Each inner set is made when its command runs, not at start-up.
 * The callbacks hold session and ui by reference, so both must outlive every window that keeps
 * them.
 */
#include "shell/ui/wiring.h"

#include "energy/ui/energy_dissipation_window.h"
#include "hydrology/ui/drainage_area_window.h"
#include "hydrology/ui/land_use_window.h"
#include "hydrology/ui/rational_tc_window.h"
#include "hydrology/ui/tc55_window.h"
#include "platform/ui/ui_services.h"
#include "reports/ui/culvert_reports.h"
#include "reports/ui/report_prints.h"

namespace shell {

engine::ResultsWindowHooks results_window_hooks(project::Session& session, platform::UiServices& ui)
{
    engine::ResultsWindowHooks hooks;
    // The figures are read from the results window when the report is asked for, not when the
    // hooks are built.
    hooks.culvert_report = [&session, &ui](engine::ResultsWindow& window) {
        reports::culvert_report(session, ui,
                                {window.culvert_record(), window.shown_results(), window.broken_back_length(),
                                 window.last_culvert_index(), window.level_figures()});
    };
    return hooks;
}

input::CulvertWindowHooks culvert_window_hooks(project::Session& session, platform::UiServices& ui)
{
    input::CulvertWindowHooks hooks;
    // The culvert window's texts are replaced by what the results window call returns, so they
    // change only once that call is over.
    hooks.open_results_window = [&session, &ui](input::CulvertWindow& window) {
        // The solve may write back into the culvert record (an empty weir coefficient becomes "0.0").
        window.set_column_texts(engine::show_results_window(session, ui, window.record_row(), &window,
                                                            results_window_hooks(session, ui)));
    };
    // This hook and the two Tc hooks below hand the called window's result straight back to the
    // culvert window, which has to apply it.
    hooks.open_drainage_area_window = [&session, &ui](input::CulvertWindow& window) {
        return hydrology::show_drainage_area_window(session, ui, window.record_row(), &window);
    };
    hooks.open_rational_tc_window = [&session, &ui](input::CulvertWindow& window) {
        return hydrology::show_rational_tc_window(session, ui, window.record_row(), &window);
    };
    hooks.open_tr55_tc_window = [&session, &ui](input::CulvertWindow& window) {
        return hydrology::show_tc55_window(session, ui, window.record_row(), &window);
    };
    hooks.open_land_use_window = [&session, &ui](input::CulvertWindow& window, int group) {
        return hydrology::run_land_use_command(session, ui, group, window.record_row(), &window);
    };
    // Unlike its neighbours this one returns nothing to the culvert window; it only adds the print
    // hook the summary needs.
    hooks.open_curve_number_summary = [&session, &ui](input::CulvertWindow& window) {
        hydrology::show_rcn_summary(ui, window.record_row(), &window, rcn_summary_hooks(session, ui));
    };
    return hooks;
}

energy::EnergyFormHooks energy_form_hooks(project::Session& session, platform::UiServices& ui)
{
    energy::EnergyFormHooks hooks;
    hooks.open_dissipator_window = [&session, &ui](const energy::DissipatorHandOver& hand_over, QWidget* parent) {
        // needs is worked out when the dissipator window opens and held by value in the print
        // callback, so printing does not depend on hand_over still existing. The boxes and
        // selection flags, in contrast, arrive with each print.
        energy::DissipatorWindowHooks dissipator_hooks;
        // The report prints the needs window's values as they were handed over.
        dissipator_hooks.print_report = [&session, &ui, needs = energy::needs_report_boxes(hand_over)](
                                            const energy::BoxTexts& boxes, const energy::ReportSelectionFlags& f,
                                            QWidget*) {
            reports::print_outlet_protection_report(session, ui, needs, boxes, f);
        };
        return energy::show_dissipator_window(session, ui, hand_over, parent, dissipator_hooks);
    };
    return hooks;
}

hydrology::RcnSummaryHooks rcn_summary_hooks(project::Session& session, platform::UiServices& ui)
{
    hydrology::RcnSummaryHooks hooks;
    // The widget argument is left unnamed because the report call takes no parent; the same holds
    // for the two report commands of the catalogue.
    hooks.print_report = [&session, &ui](const std::string& culvert_number, const hydrology::RcnSummary& summary,
                                         QWidget*) {
        reports::print_rcn_summary_report(session, ui, culvert_number, summary);
    };
    return hooks;
}

input::CatalogueCommands catalogue_commands(project::Session& session, platform::UiServices& ui)
{
    input::CatalogueCommands commands;
    commands.open_culvert_window = [&session, &ui](QWidget* owner) {
        input::show_culvert_window(session, ui, owner, culvert_window_hooks(session, ui));
    };
    commands.rational_method_report = [&session, &ui](QWidget*) { reports::rational_method_report(session, ui); };
    commands.tr55_report = [&session, &ui](QWidget*) { reports::tr55_report(session, ui); };
    commands.open_energy_window = [&session, &ui](QWidget* owner) {
        energy::show_energy_form(session, ui, owner, energy_form_hooks(session, ui));
    };
    return commands;
}

CatalogueRunner culvert_catalogue()
{
    // Captures nothing, so the returned runner can be stored freely; session and ui come in with
    // each call.
    return [](project::Session& session, platform::UiServices& ui, QWidget* parent) {
        // A new catalogue is built on every call, so when MainWindow::design loops for a refresh
        // it shows a fresh window. It is a local, destroyed as soon as run_modal returns, and
        // nothing may keep a pointer to it after that.
        input::CatalogueWindow catalogue(session, ui, catalogue_commands(session, ui), parent);
        ui.run_modal(catalogue);
    };
}

}  // namespace shell
