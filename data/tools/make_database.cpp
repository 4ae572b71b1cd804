// Build tool: makes a SQLite database from a schema and CSV tables, or writes a
// C++ source that holds the first column of a CSV table as a list of names.
//
//   make_database OUT.rdb --schema SCHEMA.sql [--load TABLE=FILE.csv]...
//   make_database --emit-list OUT.cpp FILE.csv NAMESPACE NAME

#include "csv_table.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

int fail(const std::string& message)
{
    std::cerr << "make_database: " << message << "\n";
    return 1;
}

QStringList statements_of(const QString& sql)
{
    QStringList kept;
    for (const QString& line : sql.split('\n')) {
        if (line.trimmed().startsWith("--")) continue;
        kept << line;
    }
    QStringList statements;
    for (const QString& s : kept.join('\n').split(';')) {
        if (!s.trimmed().isEmpty()) statements << s.trimmed();
    }
    return statements;
}

std::string cpp_literal(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

int emit_list(const std::string& out_path, const std::string& csv, const std::string& ns, const std::string& name)
{
    std::string error;
    const auto table = read_csv_table(csv, error);
    if (!table) return fail(error);
    std::ofstream out(out_path);
    if (!out) return fail(out_path + ": cannot be written");
    out << "// Generated from " << csv.substr(csv.find_last_of('/') + 1) << " at build time. Do not edit.\n"
        << "#include <cstddef>\n\nnamespace " << ns << " {\n\n"
        << "extern const char* const " << name << "[];\n"
        << "extern const std::size_t " << name << "Count;\n\n"
        << "const char* const " << name << "[] = {\n";
    for (const auto& row : table->rows) out << "    " << cpp_literal(row[0].value_or("")) << ",\n";
    out << "};\n\nconst std::size_t " << name << "Count = " << table->rows.size() << ";\n\n}  // namespace " << ns
        << "\n";
    return out ? 0 : fail(out_path + ": write failed");
}

int make_database(const QString& out_path, const QString& schema, const QStringList& loads)
{
    const QString temp_path = out_path + ".part";
    QFile::remove(temp_path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "out");
        db.setDatabaseName(temp_path);
        if (!db.open()) return fail(db.lastError().text().toStdString());

        QFile schema_file(schema);
        if (!schema_file.open(QIODevice::ReadOnly)) return fail(schema.toStdString() + ": cannot be read");
        QSqlQuery q(db);
        db.transaction();
        for (const QString& statement : statements_of(QString::fromUtf8(schema_file.readAll()))) {
            if (!q.exec(statement))
                return fail(schema.toStdString() + ": " + q.lastError().text().toStdString());
        }
        for (const QString& load : loads) {
            const QString table_name = load.section('=', 0, 0);
            const QString csv = load.section('=', 1);
            std::string error;
            const auto table = read_csv_table(csv.toStdString(), error);
            if (!table) return fail(error);
            QStringList cols, marks;
            for (const auto& c : table->columns) {
                cols << QString::fromStdString(c);
                marks << "?";
            }
            const QString sql =
                QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table_name, cols.join(", "), marks.join(", "));
            for (const auto& row : table->rows) {
                q.prepare(sql);
                for (std::size_t i = 0; i < row.size(); ++i) {
                    q.bindValue(int(i), row[i] ? QVariant(QString::fromStdString(*row[i]))
                                               : QVariant(QMetaType(QMetaType::QString)));
                }
                if (!q.exec())
                    return fail(csv.toStdString() + ": " + q.lastError().text().toStdString());
            }
        }
        if (!db.commit()) return fail(db.lastError().text().toStdString());
        db.close();
    }
    QSqlDatabase::removeDatabase("out");
    QFile::remove(out_path);
    if (!QFile::rename(temp_path, out_path)) return fail(out_path.toStdString() + ": cannot be written");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 5 && args[0] == "--emit-list")
        return emit_list(args[1].toStdString(), args[2].toStdString(), args[3].toStdString(), args[4].toStdString());
    if (args.size() >= 3 && args[1] == "--schema") {
        QStringList loads;
        for (int i = 3; i < args.size(); i += 2) {
            if (args[i] != "--load" || i + 1 >= args.size()) return fail("expected --load TABLE=FILE.csv");
            loads << args[i + 1];
        }
        return make_database(args[0], args[2], loads);
    }
    return fail("usage: make_database OUT --schema SQL [--load TABLE=CSV]... | --emit-list OUT.cpp CSV NS NAME");
}
