#pragma once

// The ENERGY row of a culvert (its outlet-protection inputs and verdict), and
// the culvert's CULVERT and CULVERT_RESULTS rows as the needs window reads
// them. Culvert numbers are compared without case: "a1" and "A1" are one row.

#include "common/outcome.h"
#include "energy/core/energy_row.h"
#include "energy/core/needs_outlet_data.h"
#include "project/store/session.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace energy {

struct LoadedEnergyRow {
    common::Outcome outcome = common::Outcome::success();
    std::optional<EnergyRow> row;  // the first row of that number; none when it has none
};

// The culvert's ENERGY row, the ten columns as text (NULL as empty).
LoadedEnergyRow load_energy_row(const project::Session& session, std::string_view culvert_number);

// Writes the ten columns: the first row of the number updated, or a new row inserted.
common::Outcome save_energy_row(const project::Session& session, const EnergyRow& row);

struct CulvertForEnergy {
    common::Outcome outcome = common::Outcome::success();
    std::optional<EnergyCulvertData> culvert;  // none when no culvert has that number
};
CulvertForEnergy read_culvert_for_energy(const project::Session& session, std::string_view culvert_number);

struct ResultsForEnergy {
    common::Outcome outcome = common::Outcome::success();
    bool ResultsFound = false;  // the culvert has a CULVERT_RESULTS row
    std::optional<std::map<std::string, std::string>> row;
    // The saved row with the solve of the culvert's saved inputs, which every outlet figure
    // is taken from; none without a saved row (or a culvert).
    std::optional<CulvertSolve> solve;
};
ResultsForEnergy read_culvert_results_for_energy(const project::Session& session, std::string_view culvert_number);

}  // namespace energy
