#include "energy/store/usda_coefficients.h"

#include "common/number_text.h"
#include "common/unit_constants.h"
#include "platform/db/database.h"
#include "project/store/connections.h"

#include <array>

namespace energy {
namespace {

constexpr std::array<const char*, 10> kColumns{"A1", "B1", "C1", "D1", "E1", "A2", "B2", "C2", "D2", "E2"};

UsdaCoefficientsLookup failed(std::string message)
{
    UsdaCoefficientsLookup lookup;
    lookup.outcome = common::Outcome::failure(std::move(message));
    return lookup;
}

}  // namespace

UsdaCoefficientsLookup load_usda_coefficients(const project::Session& session, const std::string& standard_diameter)
{
    const auto size = standard_pipe_size(standard_diameter);
    if (!size) {
        if (standard_diameter.empty()) return failed("No USDA coefficients: the culvert's standard diameter is not known.");
        return failed("No USDA coefficients: \"" + standard_diameter + "\" is not a standard pipe diameter.");
    }
    const std::string dia = std::to_string(*size);
    // Told to the user: whole sentences, no table or database words, and the
    // diameter in the project's units (the table is kept by inch sizes).
    const double mm = *size * common::unit_constants_for("METRIC").DepthUnitsPerInch;
    const std::string shown =
        common::is_english(session.UnitSystem) ? dia + "-in" : common::format_fixed(mm, 0) + "-mm";
    const std::string what = "No USDA coefficients for the " + shown + " standard diameter";
    const auto rows = platform::select_rows(
        project::database(session, project::Connection::UsdaCoeff),
        QStringLiteral("SELECT A1, B1, C1, D1, E1, A2, B2, C2, D2, E2 FROM USDACOEFF WHERE DIA = ?"),
        {QString::fromStdString(dia)});
    if (!rows.outcome) return failed(what + ": the USDA coefficient table could not be read.");
    if (rows.rows.empty()) return failed(what + ": the diameter is not in the USDA coefficient table.");
    const platform::Row& row = rows.rows.front();
    double values[kColumns.size()];
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        const auto value = common::parse_number(row.at(kColumns[i]));
        if (!value) return failed(what + ": coefficient " + kColumns[i] + " is empty in the USDA coefficient table.");
        values[i] = *value;
    }
    UsdaCoefficientsLookup lookup;
    lookup.outcome = common::Outcome::success();
    lookup.coefficients = {values[0], values[1], values[2], values[3], values[4],
                           values[5], values[6], values[7], values[8], values[9]};
    return lookup;
}

}  // namespace energy
