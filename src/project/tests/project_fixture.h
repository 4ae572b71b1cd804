#pragma once

// Fixtures for the project store tests: sessions that find the generated
// databases, and small project files made from the template with a few lines
// of SQL.

#include "project/store/session.h"
#include "support/temp_dir.h"

#include <QString>
#include <QStringList>

namespace project_testing {

// A session whose program folder is the one holding the generated databases.
project::Session make_session();

// Creates `path` from the template and runs `sql` on it.
void make_project(const project::Session& session, const QString& path, const QStringList& sql = {});

// A project file as release 1 wrote it: PROJECT without NOAA_STATION, CULVERT
// without the 35 columns of release 2.00, one PROJECT row of release "1" and
// one culvert.
void make_release1_project(const project::Session& session, const QString& path);

// Runs statements on a file through a connection of its own.
void run_sql(const QString& path, const QStringList& sql);

// Text of a query's first column, rows joined by "\n".
QString query_text(const QString& path, const QString& sql);

QStringList table_columns(const QString& path, const QString& table);

QByteArray file_bytes(const QString& path);

}  // namespace project_testing
