#pragma once

// The project-details windows: the station window (frmProjectNOAA) for new
// projects and projects of the NOAA era, and the county-era window
// (frmProject). Both edit the single PROJECT row and copy it into the session.
// A fresh window is made for every showing.

#include "project/ui/status_line.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QAction;

namespace platform {
class UiServices;
}

namespace project {

struct Session;

enum class ProjectWindowKind { Station, County };

class ProjectDetailsWindow : public QDialog {
    Q_OBJECT
public:
    ProjectDetailsWindow(ProjectWindowKind kind, Session& session, platform::UiServices& ui, StatusLine status,
                         QWidget* parent = nullptr);

    bool is_edit_mode() const { return existing_id_.has_value(); }
    bool project_changed() const { return project_changed_; }

    // The menu commands.
    bool save();
    void cancel();

    // Leaving (Exit, the close box, Escape) asks first when the row has a pending change.
    void reject() override;

private:
    void build();
    void load();
    void show_row();
    void set_locked(QWidget* control, bool locked);
    // The county list the window offers, and whether the county box is locked.
    const std::vector<std::string>& county_list() const;
    void mark_changed();

    ProjectWindowKind kind_;
    Session& session_;
    platform::UiServices& ui_;
    StatusLine status_;

    QLineEdit* project_id_ = nullptr;
    QLineEdit* project_name_ = nullptr;
    QLineEdit* designer_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QLineEdit* location_ = nullptr;
    QComboBox* county_ = nullptr;
    QLineEdit* state_ = nullptr;
    QComboBox* units_ = nullptr;
    QComboBox* noaa_station_ = nullptr;   // station window only
    QLineEdit* major_release_ = nullptr;  // station window only (hidden)
    QAction* cancel_action_ = nullptr;

    std::optional<std::string> existing_id_;  // PROJECT_ID of the stored row, none in add mode
    bool project_changed_ = false;
    bool loading_ = false;
};

}  // namespace project
