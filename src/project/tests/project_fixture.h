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

// Another program's changes left in the file's "-wal": a child process sets the
// file to WAL mode, runs `sql` and ends without closing the file, so that
// nothing is moved from the "-wal" into the file.
void change_left_in_write_ahead_log(const QString& path, const QStringList& sql);

// Text of a query's first column, rows joined by "\n".
QString query_text(const QString& path, const QString& sql);

QStringList table_columns(const QString& path, const QString& table);

QByteArray file_bytes(const QString& path);

// Statements that fill CULVERT_RESULTS with `rows` rows of long texts: the
// pages they take are written once and never touched by culvert saves.
QStringList results_rows(int rows);

// The number of pages of a database file and their size.
int page_count(const QString& path);
int page_size(const QString& path);

// Damage done to a file: page `page` (counted from 1) overwritten with zeros,
// or the file cut to `size` bytes.
void zero_page(const QString& path, int page);
void truncate_file(const QString& path, qint64 size);

// The number of a process that has ended (a lock left behind names such a process).
long long ended_process_id();

}  // namespace project_testing
