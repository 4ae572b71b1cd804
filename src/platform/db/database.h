#pragma once

// Small helpers over Qt SQL for the project file and the reference databases:
// named SQLite connections, statements with bound values, rows as text, and a
// transaction that rolls back unless committed. Every value is text.

#include "common/outcome.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using Row = std::map<std::string, std::string>;  // column name -> text; NULL reads as ""

// A failure of any helper below carries a short clause in the program's own
// words ("the disk is full", "the file is damaged", "the file has no column
// ROADWAY"), never the database's own text, which goes to the log. Callers put
// it into a sentence that names the file and what was being done.
std::string sqlite_failure_words(int code, const QString& database_text);

// Opens a SQLite connection called `name` on an existing file. A read-only
// connection never creates or changes the file. An existing connection of
// that name is closed first.
common::Outcome open_sqlite(const QString& name, const QString& path, bool read_only);

// Closes and forgets the connection; a name that was never opened is no error.
void close_connection(const QString& name);

bool is_open(const QString& name);
QSqlDatabase connection(const QString& name);

// Runs one statement; `values` are bound to its "?" placeholders in order.
common::Outcome exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Runs one statement as exec does and counts the rows it changed.
struct ExecResult {
    common::Outcome outcome = common::Outcome::success();
    int rows_affected = 0;
};
ExecResult exec_counted(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Runs a query and returns its rows, or the failure.
struct QueryResult {
    common::Outcome outcome = common::Outcome::success();
    std::vector<Row> rows;
};
QueryResult select_rows(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// The first column of every row, as text (list queries such as county names).
QueryResult select_column(const QSqlDatabase& db, const QString& sql, std::vector<std::string>& out,
                          const QVariantList& values = {});

bool has_table(const QSqlDatabase& db, const QString& table);

// Column names of a table, in their order; empty when the table is missing.
QStringList column_names(const QSqlDatabase& db, const QString& table);

// SQLite's quick check of a whole file, on a read-only connection of its own,
// so the file is never written. `NeedsRollback`: a save to the file was cut
// off and its journal must be rolled back by a connection that may write
// before the file can be read.
enum class FileCheck { Sound, Damaged, NeedsRollback, Unreadable };
struct FileCheckResult {
    FileCheck result = FileCheck::Unreadable;
    std::string words;  // for Unreadable: what went wrong, in the program's words
};
FileCheckResult quick_check_file(const QString& path);

// Opens the file on a connection that may write and reads its schema, which
// makes SQLite roll back a save that was cut off (its hot journal). The
// caller must have checked that this is safe (see quick_check_file).
common::Outcome roll_back_interrupted_save(const QString& path);

// What connections of other processes hold of SQLite's locks on a database
// file and, for a file in WAL mode, on the index of its write-ahead log ("-shm").
// The locks are only looked at (F_GETLK), never taken. Locks of this process
// are not seen, and no connection of this process may be open on the file
// while it is probed: closing the probe's own descriptor drops every record
// lock this process holds on the file.
struct SqliteLocks {
    bool any = false;             // a connection reads or writes the file now (a reader's SHARED included)
    bool writing = false;         // RESERVED, PENDING or EXCLUSIVE: a write transaction is running
    bool blocks_readers = false;  // PENDING or EXCLUSIVE: SQLite lets no reader in until it ends
    bool log_open = false;        // a connection has the write-ahead log's index open (its "-wal" is live)
    bool log_writing = false;     // that log's writer lock is held: a write transaction is running
};
SqliteLocks sqlite_locks(const QString& path);

// Whether another process holds any of SQLite's locks on the database file (a
// connection of another program that reads or writes it now); see sqlite_locks.
bool held_by_another_connection(const QString& path);

// A read lock on SQLite's pending, reserved and shared bytes of a database
// file, as an open-file-description lock (closing another descriptor of the
// file, as SQLite and this process do, leaves it held): a connection of SQLite
// may then read the file but not begin a write transaction (nor play a journal
// back, nor switch the file to WAL). Not seen by sqlite_locks as a writer's.
struct SqliteHold {
    int fd = -1;           // the descriptor that holds it (closing it lets go); -1: none held
    bool refused = false;  // another's write lock is there: a write transaction is running
};
SqliteHold hold_sqlite_lock_bytes(const QString& path);

// Quotes an identifier for SQL ("" doubled). Only for names from our own lists.
QString quote_identifier(const QString& name);

// A transaction that rolls back when it goes out of scope uncommitted.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    const common::Outcome& begun() const { return begun_; }
    common::Outcome commit();

private:
    QSqlDatabase db_;
    common::Outcome begun_;
    bool active_ = false;
};

}  // namespace platform
