#pragma once

// A temporary project made from the template, open on a session of its own,
// for the culvert store tests.

#include "culvert/core/culvert_record.h"
#include "project/store/session.h"
#include "support/temp_dir.h"

#include <QString>
#include <QStringList>

#include <string>

namespace culvert_testing {

struct CulvertProject {
    explicit CulvertProject(const QStringList& sql = {});
    ~CulvertProject();

    // Runs statements on the open project; each must succeed.
    void run(const QStringList& sql);

    // The first column of a query's rows, joined by "|".
    std::string text(const QString& sql);

    // The culvert numbers of the three tables that carry them, for comparing
    // the file before and after a change.
    std::string numbers();

    testing_support::TempDir dir;
    project::Session session;
    QString path;
};

// A record whose every column holds its own text.
culvert::CulvertRecord distinct_record(const std::string& number, const std::string& tag);

}  // namespace culvert_testing
