#include "platform/db/database.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The name after a marker in SQLite's text ("no such column: ROADWAY" -> "ROADWAY").
QString name_after(const QString& text, const QString& marker)
{
    const int at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    QString rest = text.mid(at + marker.size()).trimmed();
    const int end = rest.indexOf(QRegularExpression(QStringLiteral("[\\s,;]")));
    return end < 0 ? rest : rest.left(end);
}

common::Outcome failure_of(const QSqlError& error)
{
    const QString database_text = error.databaseText().trimmed();
    const QString detail = error.text().trimmed();
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    qWarning().noquote() << "database error" << error.nativeErrorCode() << ":" << detail;
    return common::Outcome::failure(
        sqlite_failure_words(numeric ? code : -1, database_text.isEmpty() ? detail : database_text));
}

bool prepare_and_run(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    if (!query.prepare(sql)) return false;
    for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
    return query.exec();
}

}  // namespace

std::string sqlite_failure_words(int code, const QString& database_text)
{
    // Primary result codes of SQLite (the low byte of an extended code).
    enum : int { Error = 1, Perm = 3, Busy = 5, Locked = 6, NoMem = 7, ReadOnly = 8, IoErr = 10, Corrupt = 11,
                 Full = 13, CantOpen = 14, Constraint = 19, NotADb = 26 };
    // SQLITE_READONLY_DIRECTORY: the journal could not be made beside the file.
    if (code == (ReadOnly | (6 << 8))) return "the folder that holds the file cannot be written";
    switch (code < 0 ? -1 : code & 0xFF) {
    case Perm:
    case ReadOnly: return "the file is read-only";
    case Busy:
    case Locked: return "another program is using the file";
    case NoMem: return "the computer ran out of memory";
    case IoErr: return "reading or writing the file failed";
    case Corrupt:
    case NotADb: return "the file is damaged";
    case Full: return "the disk is full, or the file has reached the largest size allowed";
    case CantOpen: return "the file cannot be opened";
    default: break;
    }
    if ((code & 0xFF) == Constraint && code >= 0) {
        enum : int { NotNull = 1299, PrimaryKey = 1555, Unique = 2067 };
        if (code == PrimaryKey || code == Unique) return "a value that must be unique is already in the file";
        if (code == NotNull) return "a value that the file requires is missing";
        return "the file refused the change";
    }
    // A schema format above those this SQLite reads (the header's byte 44).
    if (database_text.contains(QStringLiteral("unsupported file format"), Qt::CaseInsensitive))
        return "the file is written in a format of SQLite's that this release of Tessaline cannot read (a newer "
               "schema format)";
    // A statement that names what the file lacks.
    if (const QString column = name_after(database_text, QStringLiteral("no such column:")); !column.isEmpty())
        return "the file has no column " + column.toStdString();
    if (const QString column = name_after(database_text, QStringLiteral("has no column named")); !column.isEmpty())
        return "the file has no column " + column.toStdString();
    if (const QString table = name_after(database_text, QStringLiteral("no such table:")); !table.isEmpty())
        return "the file has no table " + table.toStdString();
    return "the database refused the request";
}

common::Outcome open_sqlite(const QString& name, const QString& path, bool read_only)
{
    close_connection(name);
    if (!QFileInfo(path).isFile())
        return common::Outcome::failure(QStringLiteral("File not found: %1").arg(path).toStdString());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (read_only) db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        const common::Outcome result = failure_of(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return result;
    }
    return common::Outcome::success();
}

void close_connection(const QString& name)
{
    if (!QSqlDatabase::contains(name)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool is_open(const QString& name)
{
    return QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen();
}

QSqlDatabase connection(const QString& name) { return QSqlDatabase::database(name, false); }

common::Outcome exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    if (!prepare_and_run(query, sql, values)) return failure_of(query.lastError());
    return common::Outcome::success();
}

ExecResult exec_counted(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    if (!prepare_and_run(query, sql, values)) return {failure_of(query.lastError()), 0};
    return {common::Outcome::success(), query.numRowsAffected()};
}

QueryResult select_rows(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QueryResult result;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!prepare_and_run(query, sql, values)) {
        result.outcome = failure_of(query.lastError());
        return result;
    }
    while (query.next()) {
        const QSqlRecord record = query.record();
        Row row;
        for (int i = 0; i < record.count(); ++i)
            row[record.fieldName(i).toStdString()] = query.value(i).toString().toStdString();
        result.rows.push_back(std::move(row));
    }
    if (query.lastError().isValid()) result.outcome = failure_of(query.lastError());
    return result;
}

QueryResult select_column(const QSqlDatabase& db, const QString& sql, std::vector<std::string>& out,
                          const QVariantList& values)
{
    QueryResult result;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!prepare_and_run(query, sql, values)) {
        result.outcome = failure_of(query.lastError());
        return result;
    }
    out.clear();
    while (query.next()) out.push_back(query.value(0).toString().toStdString());
    if (query.lastError().isValid()) result.outcome = failure_of(query.lastError());
    return result;
}

bool has_table(const QSqlDatabase& db, const QString& table)
{
    QSqlQuery query(db);
    return prepare_and_run(query,
                           QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                                          "COLLATE NOCASE"),
                           {table}) &&
           query.next();
}

QStringList column_names(const QSqlDatabase& db, const QString& table)
{
    QStringList names;
    QSqlQuery query(db);
    if (!prepare_and_run(query, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table})) return names;
    while (query.next()) names << query.value(0).toString();
    return names;
}

namespace {

// A connection of its own for one short look at a file, closed when it goes.
class ScratchConnection {
public:
    ScratchConnection(const QString& path, bool read_only)
        : name_(QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        opened_ = open_sqlite(name_, path, read_only);
    }
    ~ScratchConnection() { close_connection(name_); }
    ScratchConnection(const ScratchConnection&) = delete;
    ScratchConnection& operator=(const ScratchConnection&) = delete;

    const common::Outcome& opened() const { return opened_; }
    QSqlDatabase db() const { return connection(name_); }

private:
    QString name_;
    common::Outcome opened_ = common::Outcome::success();
};

int primary_code(const QSqlError& error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    return numeric ? code & 0xFF : -1;
}

}  // namespace

FileCheckResult quick_check_file(const QString& path)
{
    enum : int { ReadOnly = 8, Corrupt = 11, NotADb = 26 };
    ScratchConnection probe(path, /*read_only=*/true);
    if (!probe.opened()) return {FileCheck::Unreadable, probe.opened().message()};
    QSqlQuery query(probe.db());
    query.setForwardOnly(true);
    QStringList found;
    const bool ran = query.exec(QStringLiteral("PRAGMA quick_check"));
    while (ran && query.next()) found << query.value(0).toString();
    const QSqlError error = query.lastError();
    if (!ran || error.isValid()) {
        qWarning().noquote() << "quick check of" << path << "failed:" << error.nativeErrorCode() << error.text();
        switch (primary_code(error)) {
        case ReadOnly: return {FileCheck::NeedsRollback, {}};
        case Corrupt:
        case NotADb: return {FileCheck::Damaged, {}};
        default: return {FileCheck::Unreadable, failure_of(error).message()};
        }
    }
    if (found == QStringList{QStringLiteral("ok")}) return {FileCheck::Sound, {}};
    qWarning().noquote() << "quick check of" << path << "found:" << found.mid(0, 10).join(QStringLiteral("; "));
    return {FileCheck::Damaged, {}};
}

common::Outcome roll_back_interrupted_save(const QString& path)
{
    ScratchConnection writer(path, /*read_only=*/false);
    if (!writer.opened()) return writer.opened();
    QSqlQuery query(writer.db());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !query.next())
        return failure_of(query.lastError());
    return common::Outcome::success();
}

QString quote_identifier(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db)), begun_(common::Outcome::success())
{
    if (db_.transaction())
        active_ = true;
    else
        begun_ = failure_of(db_.lastError());
}

Transaction::~Transaction()
{
    if (active_) db_.rollback();
}

common::Outcome Transaction::commit()
{
    if (!active_) return begun_.ok() ? common::Outcome::failure("The transaction has already ended") : begun_;
    active_ = false;
    if (!db_.commit()) {
        const common::Outcome result = failure_of(db_.lastError());
        db_.rollback();
        return result;
    }
    return common::Outcome::success();
}

namespace {

// SQLite's lock bytes in a database file: the pending byte at 1 GiB, the
// reserved byte after it, and the 510 shared bytes after that.
constexpr off_t kPending = 0x40000000, kSharedFirst = kPending + 2, kShared = 510;

// A lock of `type` on `length` bytes from `start`, for fcntl.
struct flock byte_range(short type, off_t start, off_t length)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = length;
    return range;
}

// Whether a lock of another process meets a lock of `type` on `length` bytes
// from `start` of the open file `fd` (a read lock meets only write locks).
bool lock_met(int fd, short type, off_t start, off_t length)
{
    struct flock probe = byte_range(type, start, length);
    return ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// A descriptor for looking at the locks of a regular file; -1 for anything
// else (a named pipe is never opened, so the probe never waits on one).
int open_for_probe(const QString& path)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

SqliteLocks sqlite_locks(const QString& path)
{
    SqliteLocks locks;
    // A reader holds the shared bytes for reading; a writer holds the reserved
    // byte, then the pending byte and the shared bytes for writing.
    if (const int fd = open_for_probe(path); fd >= 0) {
        locks.any = lock_met(fd, F_WRLCK, kPending, 512);
        locks.writing = lock_met(fd, F_RDLCK, kPending, 512);
        locks.blocks_readers = lock_met(fd, F_RDLCK, kPending, 1) || lock_met(fd, F_RDLCK, kSharedFirst, kShared);
        ::close(fd);
    }
    // The index of a write-ahead log: eight lock bytes from offset 120 (the
    // writer's first) and, after them, the byte every connection that has the
    // index open holds for reading.
    constexpr off_t kLogLocks = 120, kLogLockBytes = 9;
    if (const int fd = open_for_probe(path + QStringLiteral("-shm")); fd >= 0) {
        locks.log_open = lock_met(fd, F_WRLCK, kLogLocks, kLogLockBytes);
        locks.log_writing = lock_met(fd, F_RDLCK, kLogLocks, 1);
        ::close(fd);
    }
    return locks;
}

bool held_by_another_connection(const QString& path) { return sqlite_locks(path).any; }

SqliteHold hold_sqlite_lock_bytes(const QString& path)
{
    SqliteHold hold;
    const int fd = open_for_probe(path);
    if (fd < 0) return hold;
    struct flock range = byte_range(F_RDLCK, kPending, 2 + kShared);
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0) {
        hold.fd = fd;
        return hold;
    }
    hold.refused = errno == EAGAIN || errno == EACCES;
    ::close(fd);
    return hold;
}

}  // namespace platform
