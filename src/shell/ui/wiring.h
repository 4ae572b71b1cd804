#pragma once

// How the windows of the subsystems open each other: the Design command's
// catalogue, the culvert input window it opens, and the results window that
// the input window's Solve opens.

#include "shell/ui/main_window.h"

namespace shell {

CatalogueRunner culvert_catalogue();

}  // namespace shell
