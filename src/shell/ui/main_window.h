#pragma once

// The main window: the program's menus, the status bar with the open project
// and its units, and the Design command's catalogue loop.

#include "project/ui/project_commands.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QLabel;

namespace platform {
class UiServices;
}

namespace project {
struct Session;
}

namespace shell {

// Shows the culvert catalogue modally once. The catalogue sets
// Session::CatalogueClosed when the user closes it; it leaves it false when
// it closes itself to refresh and should be shown again.
using CatalogueRunner = std::function<void(project::Session&, platform::UiServices&, QWidget* parent)>;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(project::Session& session, platform::UiServices& ui, CatalogueRunner catalogue,
               QWidget* parent = nullptr);

    // The menu commands.
    void create_project();
    void open_project();
    void update_project();
    void close_project();
    void design();

    QString status_text(int panel) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_menus();
    void build_status_bar();
    void set_status(int panel, const QString& text);
    void set_project_open(bool open);
    void update_clock();

    project::Session& session_;
    platform::UiServices& ui_;
    CatalogueRunner catalogue_;
    project::ProjectCommands commands_;
    QAction* create_ = nullptr;
    QAction* open_ = nullptr;
    QAction* update_ = nullptr;
    QAction* close_ = nullptr;
    QLabel* panels_[4] = {};
};

}  // namespace shell
