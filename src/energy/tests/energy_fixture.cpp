/*
 * Builds a throwaway project database through the program's own store calls, opens the needs
 * window on it and drives its widgets by object name. Tests add a culvert and, if wanted, its
 * results before opening the window, then read back either the widgets or the stored rows.
 */
#include "energy_fixture.h"

#include "culvert/store/culvert_store.h"
#include "engine/core/solve_culvert.h"
#include "engine/store/culvert_results_store.h"
#include "engine/tests/solve_fixture.h"
#include "project/store/connections.h"
#include "project/store/project_file.h"
#include "project_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace energy_testing {

EnergyProject::EnergyProject(const char* units) : session(project_testing::make_session())
{
    path = dir.path("energy.tlq");
    // Path and unit system go into the session first, because the calls below take their input
    // from it.
    session.ProjectDbPath = path.toStdString();
    session.UnitSystem = units;
    project::set_unit_constants(session);
    project_testing::make_project(session, path);
    const auto opened = project::open_project_connections(session);
    EXPECT_TRUE(opened) << opened.message();
}

// The body runs before the members are destroyed, so the project is closed while dir still exists.
EnergyProject::~EnergyProject() { project::close_project(session); }

void EnergyProject::add_culvert(const Columns& columns)
{
    culvert::CulvertRecord record;
    for (const auto& [name, value] : columns) {
        std::string* field = record.find(name);
        // ASSERT leaves just this helper: a misspelt column fails the test and inserts no row, but
        // the test body runs on.
        ASSERT_NE(field, nullptr) << name;
        *field = value;
    }
    const auto inserted = culvert::insert_culvert(session, record);
    ASSERT_TRUE(inserted) << inserted.message();
}

void EnergyProject::add_results(const std::string& number, const Columns& columns)
{
    const auto saved = engine::save_culvert_results(session, number, columns);
    ASSERT_TRUE(saved) << saved.message();
}

void EnergyProject::run(const QStringList& sql) { project_testing::run_sql(path, sql); }

std::string EnergyProject::text(const QString& sql)
{
    // Rows "a" and "b" come back as "a|b".
    return project_testing::query_text(path, sql).replace('\n', '|').toStdString();
}

std::string EnergyProject::energy(const char* column, const char* number)
{
    // The column goes in unquoted, so an SQL expression such as BED_MATL || '|' || OUTLET_PROTECT
    // works too.
    return text(QStringLiteral("SELECT %1 FROM ENERGY WHERE ECULVERT_NUMBER = '%2'").arg(column, number));
}

std::unique_ptr<energy::EnergyForm> EnergyProject::open(const char* number, energy::EnergyFormHooks hooks)
{
    session.SelectedCulvertNumber = number;
    auto w = std::make_unique<energy::EnergyForm>(session, ui, std::move(hooks));
    w->show();
    return w;
}

Columns pipe_culvert(const std::string& number)
{
    Columns c = solve_test::single_pipe();
    c["CULVERT_NUMBER"] = number;
    c["C_DIARISE"] = "48";
    c["C_NUMBER"] = "2";
    c["CHECKQ"] = "100.0";
    return c;
}

Columns level_results()
{
    // The results window's save of the culvert's solve: the row is up to date.
    return engine::solve_culvert(pipe_culvert(), "ENGLISH").results;
}

QLineEdit* box(QWidget& w, const char* name)
{
    auto* b = w.findChild<QLineEdit*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

QComboBox* combo(QWidget& w, const char* name)
{
    auto* c = w.findChild<QComboBox*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

QPushButton* button(QWidget& w, const char* name)
{
    auto* b = w.findChild<QPushButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

std::string text(QWidget& w, const char* name)
{
    // Looks for a list directly, since combo() would record a failure for a plain box.
    if (auto* c = w.findChild<QComboBox*>(name)) return c->currentText().toStdString();
    return box(w, name)->text().toStdString();
}

void choose(QWidget& w, const char* list, const char* item)
{
    QComboBox* c = combo(w, list);
    const int index = c->findText(item);
    ASSERT_GE(index, 0) << item;
    c->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for user choices.
    emit c->activated(index);
}

void type_and_leave(QWidget& w, const char* name, const char* typed)
{
    QLineEdit* b = box(w, name);
    b->selectAll();
    // Typing an empty string sends no key, so Delete clears the selected text.
    if (*typed == '\0') {
        QTest::keyClick(b, Qt::Key_Delete);
    } else {
        QTest::keyClicks(b, typed);
    }
    // Focus has not moved and Enter was not pressed, so the signal is sent by hand.
    emit b->editingFinished();
}

}  // namespace energy_testing
