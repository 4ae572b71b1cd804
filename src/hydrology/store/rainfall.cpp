#include "hydrology/store/rainfall.h"

#include "common/number_text.h"
#include "platform/db/database.h"
#include "project/core/release.h"
#include "project/store/connections.h"

namespace hydrology {
namespace {

std::string no_data(const std::string& where, const std::string& what = {})
{
    return "no rainfall data for " + where + (what.empty() ? std::string() : " (" + what + ")");
}

}  // namespace

RainfallDepths read_rainfall_depths(const project::Session& session)
{
    RainfallDepths result;
    const std::string& county = session.ProjectCounty;
    const auto rows = platform::select_rows(
        project::database(session, project::Connection::RainDepth),
        QStringLiteral("SELECT YEAR2, YEAR5, YEAR10, YEAR25, YEAR50, YEAR100 FROM STORMDATA WHERE COUNTY_NAME = ?"),
        {QString::fromStdString(county)});
    if (!rows.outcome) {
        result.outcome = rows.outcome;
        return result;
    }
    if (rows.rows.empty()) {
        result.outcome = common::Outcome::failure(no_data(county));
        return result;
    }
    for (std::size_t i = 0; i < kReturnPeriods.size(); ++i) {
        const std::string column = "YEAR" + std::to_string(kReturnPeriods[i]);
        const auto value = common::parse_number(rows.rows.front().at(column));
        if (!value) {
            result.outcome =
                common::Outcome::failure(no_data(county, std::to_string(kReturnPeriods[i]) + "-year 24-hour depth"));
            return result;
        }
        result.inches[i] = *value;
    }
    return result;
}

IntensityCoefficients read_intensity_coefficients(const project::Session& session, int years)
{
    IntensityCoefficients result;
    const bool by_station = project::is_noaa_era(session.DbMajorRelease);
    const std::string& key = by_station ? session.ProjectNoaaStation : session.ProjectCounty;
    const QString y = QString::number(years);
    const QString sql = QStringLiteral("SELECT YEAR%1B, YEAR%1D, YEAR%1E FROM STORMDATA WHERE %2 = ?")
                            .arg(y, by_station ? QStringLiteral("NOAA_STATION") : QStringLiteral("COUNTY_NAME"));
    const auto rows = platform::select_rows(project::database(session, project::Connection::RainIntensity), sql,
                                            {QString::fromStdString(key)});
    if (!rows.outcome) {
        result.outcome = rows.outcome;
        return result;
    }
    if (rows.rows.empty()) {
        result.outcome = common::Outcome::failure(no_data(key));
        return result;
    }
    const auto& row = rows.rows.front();
    const auto b = common::parse_number(row.at("YEAR" + y.toStdString() + "B"));
    const auto d = common::parse_number(row.at("YEAR" + y.toStdString() + "D"));
    const auto e = common::parse_number(row.at("YEAR" + y.toStdString() + "E"));
    if (!b || !d || !e) {
        result.outcome = common::Outcome::failure(no_data(key, y.toStdString() + "-year intensity coefficients"));
        return result;
    }
    result.B = *b;
    result.D = *d;
    result.E = *e;
    return result;
}

}  // namespace hydrology
