#pragma once

// What the outlet-protection report prints: one dissipator method, or all of them.
// The dissipator window's print commands set the flags; the report reads them.

namespace energy {

struct ReportSelectionFlags {
    bool PrintDuvi = false;
    bool PrintUsda = false;
    bool PrintRiprapBasin = false;
    bool PrintUsbrTypeVI = false;
    bool PrintContraCosta = false;
    bool PrintAllMethods = false;

    bool operator==(const ReportSelectionFlags&) const = default;
};

enum class PrintCommand { Duvi, Usda, RiprapBasin, UsbrTypeVI, ContraCosta, AllMethods };

// The flags a print command sets: its own, or all six for the results command.
ReportSelectionFlags report_flags_for(PrintCommand command);

}  // namespace energy
