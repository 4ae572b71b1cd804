/*
 * Turns one print command into report flags, starting with all of them off and raising those the
 * command selects.
 */
#include "energy/core/report_selection.h"

namespace energy {

ReportSelectionFlags report_flags_for(PrintCommand command)
{
    ReportSelectionFlags f;
    switch (command) {
    case PrintCommand::Duvi: f.PrintDuvi = true; break;
    case PrintCommand::Usda: f.PrintUsda = true; break;
    case PrintCommand::RiprapBasin: f.PrintRiprapBasin = true; break;
    case PrintCommand::UsbrTypeVI: f.PrintUsbrTypeVI = true; break;
    case PrintCommand::ContraCosta: f.PrintContraCosta = true; break;
    case PrintCommand::AllMethods:
        // The values fill the fields in declaration order, so a new flag needs its own true here.
        f = {true, true, true, true, true, true};
        break;
    }
    return f;
}

}  // namespace energy
