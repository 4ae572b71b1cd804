#pragma once

// The File menu's project commands: create, open, update details, close.
// Each returns whether a project is open afterwards, so the main window can
// set its menus; a failure part-way closes whatever was opened and returns
// to the no-project state before the error is shown.

#include "common/outcome.h"
#include "project/ui/status_line.h"

#include <functional>
#include <string>

class QWidget;

namespace platform {
class UiServices;
}

namespace project {

struct Session;
struct ProjectFileCheck;

class ProjectCommands {
public:
    ProjectCommands(Session& session, platform::UiServices& ui, StatusLine status, QWidget* parent = nullptr);

    bool create_project();
    bool open_project();
    void update_project();
    void close_project_command();

    // How the open command finds out whether the user may write the project
    // file (by default the file's and its folder's permissions).
    void set_writability_check(std::function<bool(const std::string& path)> check) { writable_ = std::move(check); }

    // The title of the main window's own messages.
    static constexpr const char* kMessageTitle = "Rivenor";

private:
    common::Outcome open_with_era(ProjectFileCheck& check);
    bool fail_and_close(const std::string& message);
    void show_details_window(bool station);
    std::string start_folder() const;

    Session& session_;
    platform::UiServices& ui_;
    StatusLine status_;
    QWidget* parent_;
    std::function<bool(const std::string& path)> writable_;
};

}  // namespace project
