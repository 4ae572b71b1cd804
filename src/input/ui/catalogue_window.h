#pragma once

// The culvert catalogue (frmculvertflex): the project's culverts in a grid,
// with Add, View, Edit, Modify (renumber), Refresh, Delete and Exit, and the
// File menu's outlet-protection and hydrology-report commands. A refresh
// reloads the grid in place and selects the remembered row again.

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform {
class UiServices;
}

namespace project {
struct Session;
}

namespace input {

// The windows and writers the catalogue opens; each reads the session's
// SelectedCulvertNumber (and CulvertWindowMode). One that is not given says
// that the feature is not available yet.
struct CatalogueCommands {
    std::function<void(QWidget* parent)> open_culvert_window;
    std::function<void(QWidget* parent)> open_energy_window;
    std::function<void(QWidget* parent)> rational_method_report;
    std::function<void(QWidget* parent)> tr55_report;
};

class CatalogueWindow : public QDialog {
    Q_OBJECT
public:
    CatalogueWindow(project::Session& session, platform::UiServices& ui, CatalogueCommands commands,
                    QWidget* parent = nullptr);

    // The commands of the buttons and menu items.
    void add_culvert();
    void view_culvert();
    void edit_culvert();
    void delete_selected_culvert();
    void renumber_selected_culvert();
    void refresh();
    void energy_dissipation();
    void report(bool rational);

    int culvert_count() const;
    std::string selected_culvert_number() const;

protected:
    void done(int result) override;

private:
    void open_culvert(const char* mode, const char* refusal);
    void select_row(int row);
    void not_available(const char* feature);
    // The selected culvert's number once the user said Yes to `question` + number + " ?";
    // with no culvert, `refusal` is shown instead.
    std::optional<std::string> confirm_selected(const char* refusal, const std::string& question);

    project::Session& session_;
    platform::UiServices& ui_;
    CatalogueCommands commands_;
    QLineEdit* count_;
    QTableWidget* grid_;
    QPushButton* refresh_button_ = nullptr;
    int remembered_row_ = 0;  // the row last clicked or entered, kept across refreshes
};

// The renumber dialog (frmculvertmodify): the current number and a new one.
// Accept refuses a number that a culvert already has.
class RenumberDialog : public QDialog {
    Q_OBJECT
public:
    RenumberDialog(project::Session& session, platform::UiServices& ui, QWidget* parent = nullptr);
    void accept_number();

private:
    project::Session& session_;
    platform::UiServices& ui_;
    QLineEdit* new_number_;
};

}  // namespace input
