#include "shell/ui/wiring.h"

#include "energy/ui/energy_form.h"
#include "engine/ui/results_window.h"
#include "input/ui/culvert_window.h"
#include "platform/ui/ui_services.h"
#include "project/ui/catalogue_window.h"

namespace shell {

CatalogueRunner culvert_catalogue()
{
    return [](project::Session& session, platform::UiServices& ui, QWidget* parent) {
        input::CulvertWindowHooks culvert_hooks;
        culvert_hooks.open_results_window = [&session, &ui](input::CulvertWindow& window) {
            // The solve may write back into the culvert record (an empty weir coefficient becomes "0.0").
            window.set_column_texts(engine::show_results_window(session, ui, window.record_row(), &window));
        };
        project::CatalogueCommands commands;
        commands.open_culvert_window = [&session, &ui, culvert_hooks](QWidget* owner) {
            input::show_culvert_window(session, ui, owner, culvert_hooks);
        };
        energy::EnergyFormHooks energy_hooks;
        commands.open_energy_window = [&session, &ui, energy_hooks](QWidget* owner) {
            energy::show_energy_form(session, ui, owner, energy_hooks);
        };
        project::CatalogueWindow catalogue(session, ui, commands, parent);
        ui.run_modal(catalogue);
    };
}

}  // namespace shell
