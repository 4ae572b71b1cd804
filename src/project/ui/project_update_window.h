#pragma once

#include <QDialog>

class QComboBox;

namespace platform {
class UiServices;
}

namespace project {

struct Session;

// "Update Project": converts an older project to rainfall data by NOAA
// station. Accepted when the conversion succeeded; closing it any other way
// converts nothing.
class ProjectUpdateWindow : public QDialog {
    Q_OBJECT
public:
    ProjectUpdateWindow(Session& session, platform::UiServices& ui, QWidget* parent = nullptr);

    // The "Update Project" button.
    bool convert();

private:
    Session& session_;
    platform::UiServices& ui_;
    QComboBox* noaa_station_;
};

}  // namespace project
