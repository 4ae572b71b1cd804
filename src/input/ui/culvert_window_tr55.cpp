// TR-55's commands on the flow-data tab of the culvert input window. The
// TR-55 peak discharge, its time-of-concentration window, the land-use
// windows and the curve-number summary are not built yet: each command says so.

#include "input/ui/culvert_window.h"

namespace input {

void CulvertWindow::compute_tr55_discharge() { not_available("The TR-55 peak discharge"); }

void CulvertWindow::compute_tr55_tc() { not_available("The TR-55 time-of-concentration window"); }

void CulvertWindow::edit_land_use(int /*group*/) { not_available("The TR-55 land-use window"); }

void CulvertWindow::show_curve_number_summary() { not_available("The curve-number summary"); }

}  // namespace input
