/*
 * Looks up one STORMDATA row for the project's county or station and turns it into six optional
 * storm values, then into the texts of the flow-data tab. Both read functions go through the same
 * steps: choose the key, refuse an empty or unlisted one, query, parse. The two fill functions
 * hand the result to fill_from, which passes a failure on or formats the values in the project's
 * units. A failure travels in the outcome, while a storm without data is an empty optional in a
 * successful result.
 */
#include "hydrology/store/rainfall.h"

#include "common/number_text.h"
#include "platform/db/database.h"
#include "project/core/county_list.h"
#include "project/core/release.h"
#include "project/store/connections.h"

#include <optional>
#include <utility>

namespace hydrology {
namespace {

std::string no_row(const std::string& where) { return "No rainfall data for " + where; }

// The caller says which key was wanted, so the message names the entry that the project lacks.
common::Outcome no_key(bool by_station)
{
    return common::Outcome::failure(by_station ? "The project names no NOAA station: no rainfall intensities to look up."
                                               : "The project names no county: no rainfall data to look up.");
}

// The STORMDATA row of `where` (a county or station), bound as the query's one parameter; the
// outcome says why there is none.
struct StormRow {
    common::Outcome outcome = common::Outcome::success();
    platform::Row row;
};

// A query that fails keeps its own outcome, and only one that ran and found nothing is reported as
// having no data. If several rows match, the first is used.
StormRow storm_row(const QSqlDatabase& db, const QString& sql, const std::string& where)
{
    auto rows = platform::select_rows(db, sql, {QString::fromStdString(where)});
    if (!rows.outcome) return {rows.outcome, {}};
    if (rows.rows.empty()) return {common::Outcome::failure(no_row(where)), {}};
    return {common::Outcome::success(), std::move(rows.rows.front())};
}

// A county or station that is none of its list's (a file from elsewhere) has no rainfall
// row: the look-up says so, naming it, rather than only that no data was found.
std::optional<common::Outcome> unlisted(const project::Session& session, bool by_station, const std::string& where)
{
    // A value here means the key is not in its list; no value lets the look-up go on to the
    // database.
    const auto notice = by_station ? project::unlisted_station_notice(session.NoaaStationList, where)
                                   : project::unlisted_county_notice(project::project_county_list(session), where);
    if (notice) return common::Outcome::failure(*notice);
    return std::nullopt;
}

// On a failed outcome the values are ignored and the texts stay empty. Otherwise the storms
// without data are listed in missing, and the message is built only when there are some; the
// outcome remains a success even then.
RainfallFill fill_from(const common::Outcome& outcome, const std::string& where,
                       const std::array<std::optional<double>, kStormCount>& values, const project::Session& session,
                       std::string_view what)
{
    RainfallFill fill;
    if (!outcome) {
        fill.outcome = outcome;
        return fill;
    }
    const RainfallRow row = rainfall_row(values, session.UnitSystem);
    fill.texts = row.texts;
    fill.missing = row.missing;
    if (!row.missing.empty()) fill.missing_message = missing_rainfall_message(where, row.missing, what);
    return fill;
}

}  // namespace

RainfallDepths read_rainfall_depths(const project::Session& session)
{
    RainfallDepths result;
    result.where = session.ProjectCounty;
    if (result.where.empty()) {
        result.outcome = no_key(false);
        return result;
    }
    // The list is checked before the database is asked for, so an unlisted county is reported by
    // name even when the database could not be read.
    if (auto refused = unlisted(session, /*by_station=*/false, result.where)) {
        result.outcome = std::move(*refused);
        return result;
    }
    const StormRow found = storm_row(
        project::database(session, project::Connection::RainDepth),
        QStringLiteral("SELECT YEAR2, YEAR5, YEAR10, YEAR25, YEAR50, YEAR100 FROM STORMDATA WHERE COUNTY_NAME = ?"),
        result.where);
    result.outcome = found.outcome;
    if (!found.outcome) return result;
    // The column names are built from the return periods and must match those in the SELECT above;
    // the index ties each depth to its storm.
    for (std::size_t i = 0; i < kReturnPeriods.size(); ++i)
        result.inches[i] = common::parse_number(found.row.at("YEAR" + std::to_string(kReturnPeriods[i])));
    return result;
}

IntensityCoefficientRow read_intensity_coefficients(const project::Session& session)
{
    IntensityCoefficientRow result;
    // The era decides the key, the list it is checked against and the column of the WHERE clause,
    // so all three must follow this one flag.
    const bool by_station = project::is_noaa_era(session.DbMajorRelease);
    result.where = by_station ? session.ProjectNoaaStation : session.ProjectCounty;
    if (result.where.empty()) {
        result.outcome = no_key(by_station);
        return result;
    }
    if (auto refused = unlisted(session, by_station, result.where)) {
        result.outcome = std::move(*refused);
        return result;
    }
    // Builds "YEAR2B, YEAR2D, YEAR2E, YEAR5B, ..." with three columns for each return period; the
    // separator is left out while the text is still empty.
    QString columns;
    for (int y : kReturnPeriods)
        columns += QStringLiteral("%1YEAR%2B, YEAR%2D, YEAR%2E").arg(columns.isEmpty() ? "" : ", ").arg(y);
    // Only column names are put into the text of the query; the county or station is bound to the
    // "?" by storm_row.
    const QString sql = QStringLiteral("SELECT %1 FROM STORMDATA WHERE %2 = ?")
                            .arg(columns, by_station ? QStringLiteral("NOAA_STATION") : QStringLiteral("COUNTY_NAME"));
    const StormRow found = storm_row(project::database(session, project::Connection::RainIntensity), sql, result.where);
    result.outcome = found.outcome;
    if (!found.outcome) return result;
    const auto& row = found.row;
    for (std::size_t i = 0; i < kReturnPeriods.size(); ++i) {
        const std::string y = "YEAR" + std::to_string(kReturnPeriods[i]);
        const auto b = common::parse_number(row.at(y + "B"));
        const auto d = common::parse_number(row.at(y + "D"));
        const auto e = common::parse_number(row.at(y + "E"));
        // The three coefficients count only together: if one is absent or no number, the storm
        // stays empty and is later reported as missing.
        if (b && d && e) result.storms[i] = IdfCoefficients{*b, *d, *e};
    }
    return result;
}

RainfallFill rainfall_intensity_fill(const project::Session& session, double tc_minutes)
{
    const IntensityCoefficientRow row = read_intensity_coefficients(session);
    // The intensities are worked out even after a failed look-up, when all the storms are empty;
    // fill_from then discards them and keeps the failure.
    return fill_from(row.outcome, row.where, rainfall_intensities(row.storms, tc_minutes), session,
                     "intensity coefficients");
}

RainfallFill rainfall_depth_fill(const project::Session& session)
{
    // Depths are read in inches; the conversion to the project's units is left to the row
    // formatting in fill_from.
    const RainfallDepths depths = read_rainfall_depths(session);
    return fill_from(depths.outcome, depths.where, depths.inches, session, "24-hour depths");
}

}  // namespace hydrology
