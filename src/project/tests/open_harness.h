#pragma once

// The open command of a project, driven as the engineer would: the file chosen,
// each question answered from a script, every message kept for the test.

#include "project_fixture.h"

#include "project/store/connections.h"
#include "project/ui/project_commands.h"
#include "support/scripted_ui_services.h"
#include "support/temp_dir.h"

#include <string>

namespace project_testing {

struct Harness {
    testing_support::TempDir dir;
    project::Session session = make_session();
    testing_support::ScriptedUiServices ui;
    project::ProjectCommands commands{session, ui, [](int, const QString&) {}};

    ~Harness() { project::close_project(session); }

    std::string messages() const
    {
        std::string all;
        for (const auto& m : ui.messages) all += "[" + m.text + "] ";
        return all;
    }
    bool told(const std::string& part) const { return messages().find(part) != std::string::npos; }
    bool open(const QString& path)
    {
        ui.messages.clear();
        ui.files = {path.toStdString()};
        return commands.open_project();
    }
};

}  // namespace project_testing
