#pragma once

// The outlet-protection report: the project header, the needs block of the outlet-protection
// needs window and the designs of the energy-dissipator window, written onto the sheet of
// OUTLETPROTECTION.xlsr (one method, whose print deletes the rows of the other four) or
// OUTLETPROTECTION_ALL.xlsr (all five methods).

#include "energy/core/report_selection.h"
#include "platform/xlsx/workbook.h"
#include "reports/core/box_texts.h"
#include "reports/core/report_values.h"

#include <string_view>

namespace reports {

// OUTLETPROTECTION_ALL.xlsr for an all-methods print, else OUTLETPROTECTION.xlsr.
std::string_view outlet_protection_template(const energy::ReportSelectionFlags& flags);

struct OutletProtectionInput {
    energy::ReportSelectionFlags flags;  // the dissipator window's print flags
    ProjectValues project;        // ProjectName, ProjectDesigner, ProjectLocation, UnitSystem
    double SizeUnitsPerLength = 12;  // barrel sizes in in or mm per ft or m
    BoxTexts needs;               // boxes of the needs window (EnergyForm)
    BoxTexts dissipator;          // boxes of the energy-dissipator window (frmEnergyDissipation)
};

// Fills the sheet: unit labels, header, needs block, then each flagged method's block followed,
// for a one-method print, by that method's row deletions; finally C1 becomes the active cell.
// Box texts are written as they stand; a cell whose value cannot be formed keeps the template's.
void write_outlet_protection_report(xlsx::Sheet& sheet, const OutletProtectionInput& input);

}  // namespace reports
