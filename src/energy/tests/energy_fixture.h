#pragma once

// A temporary project open on a session of its own, with a culvert, its saved
// results and its ENERGY row made from a few columns, for the needs window's
// store and window tests.

#include "energy/ui/energy_form.h"
#include "project/store/session.h"
#include "support/scripted_ui_services.h"
#include "support/temp_dir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <string>

namespace energy_testing {

using Columns = std::map<std::string, std::string>;

struct EnergyProject {
    explicit EnergyProject(const char* units = "ENGLISH");
    ~EnergyProject();

    // A CULVERT row of these columns (the others empty).
    void add_culvert(const Columns& columns);
    // The culvert's CULVERT_RESULTS row (the other columns empty).
    void add_results(const std::string& number, const Columns& columns);
    void run(const QStringList& sql);
    // The first column of a query's rows, joined by "|".
    std::string text(const QString& sql);
    // ENERGY's column of the culvert.
    std::string energy(const char* column, const char* number = "C1");

    // The needs window on the culvert (SelectedCulvertNumber), loaded.
    std::unique_ptr<energy::EnergyForm> open(const char* number = "C1", energy::EnergyFormHooks hooks = {});

    testing_support::TempDir dir;
    project::Session session;
    testing_support::ScriptedUiServices ui;
    QString path;
};

// A single 48-in pipe of two barrels (100 ft at S 0.02 into a 10-ft rectangular
// channel), discharges 60 / 80 / 100.
Columns pipe_culvert(const std::string& number = "C1");

// The saved results of pipe_culvert as the results window saves its solve.
Columns level_results();

QLineEdit* box(QWidget& w, const char* name);
QComboBox* combo(QWidget& w, const char* name);
QPushButton* button(QWidget& w, const char* name);
std::string text(QWidget& w, const char* name);
// Chooses an item of a list as the user does (the list's activated signal).
void choose(QWidget& w, const char* list, const char* item);
// Types into a box as the user does and leaves it.
void type_and_leave(QWidget& w, const char* name, const char* typed);

}  // namespace energy_testing
