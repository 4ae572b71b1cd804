#pragma once

// How the windows of the subsystems open each other: the Design command's
// catalogue, the culvert input window it opens, the results window that the
// input window's Solve opens, the outlet-protection windows, and the reports behind their
// commands.

#include "energy/ui/energy_form.h"
#include "engine/ui/results_window.h"
#include "hydrology/ui/rcn_summary_window.h"
#include "input/ui/culvert_window.h"
#include "input/ui/catalogue_window.h"
#include "shell/ui/main_window.h"

namespace shell {

// The results window's culvert report.
engine::ResultsWindowHooks results_window_hooks(project::Session& session, platform::UiServices& ui);
// The input window's Solve (the results window over it) and its hydrology windows.
input::CulvertWindowHooks culvert_window_hooks(project::Session& session, platform::UiServices& ui);
// The needs window's Analyze Energy Dissipation: the dissipator window over it, whose print
// commands write the outlet-protection report from both windows' boxes.
energy::EnergyFormHooks energy_form_hooks(project::Session& session, platform::UiServices& ui);
// The curve-number summary window's PRINT SUMMARY.
hydrology::RcnSummaryHooks rcn_summary_hooks(project::Session& session, platform::UiServices& ui);
// The catalogue's culvert window, its Energy Dissipation command and its Rational Method and
// TR-55 reports.
input::CatalogueCommands catalogue_commands(project::Session& session, platform::UiServices& ui);

CatalogueRunner culvert_catalogue();

}  // namespace shell
