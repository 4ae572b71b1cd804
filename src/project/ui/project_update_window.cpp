/*
 * Builds a small dialog around one editable station box and runs the project conversion with
 * whatever text that box holds. The constructor fills the box and wires two buttons, one opening
 * the NOAA map page and one calling convert(). That method passes the session and the station text
 * on, reports the outcome through the UI services, and closes the dialog only on success.
 */
#include "project/ui/project_update_window.h"

#include "platform/ui/ui_services.h"
#include "project/core/noaa_stations.h"
#include "project/store/upgrades.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace project {

ProjectUpdateWindow::ProjectUpdateWindow(Session& session, platform::UiServices& ui, QWidget* parent)
    : QDialog(parent), session_(session), ui_(ui), noaa_station_(new QComboBox(this))
{
    setObjectName("frmProjectUpdate");
    setWindowTitle("Update Project");

    auto* frame = new QGroupBox("Select NOAA Station", this);
    noaa_station_->setObjectName("noaa_station");
    noaa_station_->setEditable(true);
    // Typed text stays in the edit field only; pressing Enter does not add it to the list.
    noaa_station_->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& name : noaa_station_names()) noaa_station_->addItem(QString::fromStdString(name));
    // Must follow the filling loop, since the first item added to an empty box becomes current and
    // replaces the edit text.
    noaa_station_->setEditText(kDefaultNoaaStation);

    auto* help = new QToolButton(frame);
    help->setObjectName("cmdNOAAStationHelp");
    help->setText("?");
    help->setToolTip("NOAA Station Help");
    connect(help, &QToolButton::clicked, this, [this] { platform::open_noaa_map_page(ui_); });

    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel("NOAA STATION:", frame));
    // The layout reparents the box from the dialog to the frame, which then owns it.
    row->addWidget(noaa_station_, 1);
    row->addWidget(help);

    auto* update = new QPushButton("Update Project", this);
    update->setObjectName("btnUpdate");
    connect(update, &QPushButton::clicked, this, [this] { convert(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(update, 0, Qt::AlignRight);
}

bool ProjectUpdateWindow::convert()
{
    const std::string station = noaa_station_->currentText().toStdString();
    const auto converted = convert_to_noaa_release(session_, station);
    if (!converted) {
        ui_.tell("The project database could not be updated: " + converted.message(), platform::Icon::Warning);
        // The dialog stays open with its text intact, so another station can be tried.
        return false;
    }
    ui_.tell("Project database Updated with selected NOAA Station! Please review and recompute your results",
             platform::Icon::Warning);
    accept();
    return true;
}

}  // namespace project
