/*
 * Shows and edits the single project row, in a county form or in a station form with the NOAA
 * station and a hidden release box. The constructor builds the controls and then load fills them,
 * either from the stored row or with the defaults of a new project. Two flags steer the rest:
 * loading_ mutes the change signals while code fills the boxes, and project_changed_ decides
 * whether closing asks first. save checks the boxes, writes the row and only then updates the
 * session, which other commands read.
 */
#include "project/ui/project_details_window.h"

#include "project/store/connections.h"

#include "common/number_text.h"
#include "common/text_map.h"
#include "platform/ui/input_filters.h"
#include "platform/ui/menu_item.h"
#include "platform/ui/typing_note.h"
#include "platform/ui/ui_services.h"
#include "project/core/county_list.h"
#include "project/core/noaa_stations.h"
#include "project/store/project_row.h"
#include "project/store/session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace project {
namespace {

QStringList to_qt(const std::vector<std::string>& items)
{
    QStringList list;
    for (const auto& s : items) list << QString::fromStdString(s);
    return list;
}

using common::text_or_empty;

// Editable, so text outside the list can be typed; NoInsert keeps such text from joining the list.
// This is why save compares the county and station with their lists.
QComboBox* make_combo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QLineEdit* make_line(QWidget* parent, const char* name)
{
    auto* line = new QLineEdit(parent);
    line->setObjectName(name);
    return line;
}

}  // namespace

// build must run first: load writes into the controls that it creates and relies on kind_ having
// been set.
ProjectDetailsWindow::ProjectDetailsWindow(ProjectWindowKind kind, Session& session, platform::UiServices& ui,
                                           StatusLine status, QWidget* parent)
    : QDialog(parent), kind_(kind), session_(session), ui_(ui), status_(std::move(status))
{
    build();
    load();
}

void ProjectDetailsWindow::build()
{
    const bool station = kind_ == ProjectWindowKind::Station;
    setObjectName(station ? "frmProjectNOAA" : "frmProject");
    setWindowTitle("TessaVA");
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);

    auto* frame = new QGroupBox("Project Details", this);
    auto* form = new QFormLayout(frame);
    project_id_ = make_line(frame, "project_id");
    // At most 20 characters, whichever way they come; more is refused and told, never cut.
    platform::limit_typing(project_id_, 20, "PROJECT ID");
    project_name_ = make_line(frame, "project_name");
    designer_ = make_line(frame, "designer");
    description_ = new QPlainTextEdit(frame);
    description_->setObjectName("description");
    description_->setFixedHeight(70);
    platform::tab_leaves_text_box(description_);
    location_ = make_line(frame, "location");
    county_ = make_combo(frame, "county");
    state_ = make_line(frame, "state");
    // Never typed by the user: it shows VA or the stored state, and save writes back what it
    // shows.
    state_->setEnabled(false);
    units_ = make_combo(frame, "units");
    form->addRow("PROJECT ID", project_id_);
    form->addRow("PROJECT NAME", project_name_);
    form->addRow("DESIGNED BY", designer_);
    form->addRow("DESCRIPTION", description_);
    form->addRow("LOCATION", location_);
    form->addRow("COUNTY", county_);
    form->addRow("STATE", state_);
    form->addRow("UNITS", units_);
    // The station box and the release box exist only in this form. Code shared by both forms tests
    // their pointers for null before use.
    if (station) {
        noaa_station_ = make_combo(frame, "noaa_station");
        auto* help = new QToolButton(frame);
        help->setObjectName("cmdNOAAStationHelp");
        help->setText("?");
        help->setToolTip("NOAA Station Help");
        connect(help, &QToolButton::clicked, this, [this] { platform::open_noaa_map_page(ui_); });
        auto* row = new QHBoxLayout;
        row->addWidget(noaa_station_, 1);
        row->addWidget(help);
        form->addRow("NOAA STATION", row);
        major_release_ = make_line(frame, "major_release");
        // Hidden, but not unused: it carries the release from the stored row, or the default 2.1,
        // through to save, which writes it to MAJOR_RELEASE.
        major_release_->setVisible(false);
    } else {
        QFont bold = units_->font();
        bold.setBold(true);
        units_->setFont(bold);
        state_->setFont(bold);
    }

    auto* menu_bar = new QMenuBar(this);
    using platform::add_menu_item;
    QMenu* file = menu_bar->addMenu("&File");
    // load finds this action again by its object name to disable it for viewing only, so the name
    // must stay the same in both places.
    add_menu_item(file, "mnuprojsave", "&Save", {}, this, [this] { save(); });
    cancel_action_ = add_menu_item(file, "mnuprojcancel", "&Cancel", {}, this, [this] { cancel(); });
    // close() on a visible dialog ends in reject(), so Exit asks about unsaved changes just as
    // Escape does.
    add_menu_item(file, "mnuprojexit", "&Exit", {}, this, [this] { close(); });
    QMenu* help = menu_bar->addMenu("&Help");
    add_menu_item(help, "mnuprojsubhelp", "&Help", QKeySequence(Qt::Key_F1), this, [this] { ui_.show_help("details"); });
    add_menu_item(help, "mnuprojabout", "&About Rivenor", {}, this, [this] { ui_.show_about(); });

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu_bar);
    layout->addWidget(frame);
    layout->addWidget(new platform::TypingNote(this));

    // Any edit by the user is a pending change of the row.
    for (QLineEdit* line : {project_id_, project_name_, designer_, location_})
        connect(line, &QLineEdit::textEdited, this, [this] { mark_changed(); });
    connect(description_, &QPlainTextEdit::textChanged, this, [this] { mark_changed(); });
    connect(county_, &QComboBox::editTextChanged, this, [this] { mark_changed(); });
    if (noaa_station_) connect(noaa_station_, &QComboBox::editTextChanged, this, [this] { mark_changed(); });
    connect(units_, &QComboBox::editTextChanged, this, [this] {
        // Without this the units would be checked, and the user possibly told about them, while a
        // stored value is still being filled in.
        if (loading_) return;
        platform::check_combo_value(units_, ui_);
        mark_changed();
    });
}

void ProjectDetailsWindow::mark_changed()
{
    if (!loading_) project_changed_ = true;
}

// Accepts null, so callers can pass the station box in the county form, where it does not exist.
void ProjectDetailsWindow::set_locked(QWidget* control, bool locked)
{
    if (!control) return;
    control->setEnabled(!locked);
    control->setBackgroundRole(locked ? QPalette::Button : QPalette::Base);
}

// Fills the lists, reads the stored row into the session, shows it, and then sets what may be
// edited: an existing row, a new one, or one for viewing only. The last case comes at the end
// because it overrides the other two.
void ProjectDetailsWindow::load()
{
    // Stays true until the end, so that no default or stored value set below counts as an edit.
    loading_ = true;
    move(0, 0);
    const bool station = kind_ == ProjectWindowKind::Station;
    county_->addItems(to_qt(station ? session_.NoaaCountyList : session_.CountyList));
    if (noaa_station_) noaa_station_->addItems(to_qt(session_.NoaaStationList));
    units_->addItems({"ENGLISH", "METRIC"});
    units_->setCurrentIndex(0);
    state_->setText("VA");

    // Read the stored row into the session.
    session_.ProjectProductName.clear();
    const ProjectRowResult stored = load_project_row(session_);
    // A failed read is told, but the window still opens. No row without a failure simply means
    // that the project has no details yet.
    if (!stored.outcome) {
        ui_.tell(stored.outcome.message());
    } else if (stored.row) {
        const platform::Row& row = *stored.row;
        take_project_texts(session_, row);
        if (station) {
            session_.ProjectNoaaStation = text_or_empty(row, "NOAA_STATION");
            session_.DbMajorRelease = text_or_empty(row, "MAJOR_RELEASE");
            session_.DbMajorReleaseCopy = session_.DbMajorRelease;
        } else {
            // The county form updates only the copy of the release and leaves DbMajorRelease
            // alone. If the stored text has no shortest form, it is kept as it stands.
            const std::string major = text_or_empty(row, "MAJOR_RELEASE");
            session_.DbMajorReleaseCopy = common::shortest_text(std::string_view(major)).value_or(major);
        }
        // Must be set before show_row, which reads the file only when this id is present. save
        // passes it on to say which row is being updated.
        existing_id_ = session_.ProjectId;
    }
    show_row();

    if (is_edit_mode()) {
        cancel_action_->setEnabled(true);
        set_locked(project_id_, true);
        set_locked(units_, true);
        set_locked(county_, true);
        set_locked(noaa_station_, true);
        // Taken from the box after show_row has filled it, so the session and the window agree on
        // the units.
        session_.UnitSystem = units_->currentText().toStdString();
        project_changed_ = false;
    } else {
        // A new row with its defaults; leaving it unsaved asks first.
        cancel_action_->setEnabled(false);
        set_locked(project_id_, false);
        set_locked(units_, false);
        state_->setText("VA");
        units_->setEditText("ENGLISH");
        county_->setEditText("Accomack");
        // Only a starting value: the box stays editable for a new project, and save accepts any
        // station of the list.
        if (noaa_station_) noaa_station_->setEditText(kDefaultNoaaStation);
        if (major_release_) major_release_->setText("2.1");
        session_.ProjectProductName = "TESSALINEVA";
        if (!station && status_) status_(1, "Create Project");
        project_changed_ = true;
    }
    if (session_.ProjectReadOnly) {
        // A project opened for viewing only: its details are shown, and no box
        // takes typing that could never be saved.
        if (auto* save_item = findChild<QAction*>("mnuprojsave")) save_item->setEnabled(false);
        cancel_action_->setEnabled(false);
        for (QLineEdit* box : {project_id_, project_name_, designer_, location_}) platform::show_read_only(box);
        description_->setReadOnly(true);
        QPalette shown = description_->palette();
        // Gives the text box the window's own colour, because setReadOnly alone does not change
        // how it looks.
        shown.setColor(QPalette::Base, shown.color(QPalette::Window));
        description_->setPalette(shown);
        // noaa_station_ is null in the county form, which set_locked passes over.
        for (QComboBox* list : {county_, units_, noaa_station_}) set_locked(list, true);
        // Also undoes the true set for a new row: with Save disabled, asking about unsaved changes
        // on closing would be pointless.
        project_changed_ = false;
    }
    loading_ = false;
}

// Puts the stored row back into the boxes, reading it from the file again and not from the
// session. With no row the text boxes are emptied, while the county, state, units and station keep
// what they show; for a new project load sets those right after.
void ProjectDetailsWindow::show_row()
{
    // Restores the caller's value instead of plain false. Called from load it stays true, so the
    // defaults that follow are still not counted as edits; called from cancel it goes back to
    // false.
    const bool was_loading = loading_;
    loading_ = true;
    std::optional<platform::Row> row;
    if (existing_id_) row = load_project_row(session_).row;
    // Gives empty text when there is no row, so the text boxes need no separate branch.
    const auto get = [&row](const char* column) {
        return QString::fromStdString(row ? text_or_empty(*row, column) : std::string());
    };
    project_id_->setText(get("PROJECT_ID"));
    project_name_->setText(get("PROJECT_NAME"));
    designer_->setText(get("DESIGNER"));
    description_->setPlainText(get("DESCRIPTION"));
    location_->setText(get("LOCATION"));
    if (row) {
        county_->setEditText(get("COUNTY"));
        state_->setText(get("STATE"));
        units_->setEditText(get("UNITS"));
        if (noaa_station_) noaa_station_->setEditText(get("NOAA_STATION"));
        if (major_release_) major_release_->setText(get("MAJOR_RELEASE"));
    }
    loading_ = was_loading;
}

// Makes the same choice as load does when filling the box, so a name is judged against the list
// the user was offered.
const std::vector<std::string>& ProjectDetailsWindow::county_list() const
{
    return kind_ == ProjectWindowKind::Station ? session_.NoaaCountyList : session_.CountyList;
}

// Checks one field at a time and stops at the first that fails, leaving the window open. Returns
// true only once the row is written and the dialog accepted.
bool ProjectDetailsWindow::save()
{
    if (county_->currentText().isEmpty()) {
        ui_.tell("County Name is a Required Field!", platform::Icon::Warning);
        return false;
    }
    // A county or station typed over its list (free text joined to the default,
    // "AccomackAlbemarle") has no rainfall row, and the box is locked once saved: a new
    // project takes only a name of the list. A stored name shown locked is never judged here.
    const auto refuse_unlisted = [this](QComboBox* box, const std::vector<std::string>& list, const std::string& field,
                                        const std::string& what) {
        if (!box || !box->isEnabled() || list.empty() || county_in_list(list, box->currentText().toStdString()))
            return false;
        ui_.tell(field + " must be a " + what + " of the list!  \"" + box->currentText().toStdString() +
                     "\" is not one: please pick the project's " + what + " from the list.",
                 platform::Icon::Warning);
        // Moves to the offending box, so the user can correct it at once.
        box->setFocus();
        return true;
    };
    if (refuse_unlisted(county_, county_list(), "County Name", "county")) return false;
    if (refuse_unlisted(noaa_station_, session_.NoaaStationList, "NOAA Station", "NOAA station")) return false;
    if (project_id_->text().isEmpty()) {
        ui_.tell("Project ID is a Required Field!", platform::Icon::Warning);
        return false;
    }
    // An empty name counts as no open project: saved, it would leave the Design command refusing
    // with "Please Select Current Working Project!" while the project is open.
    if (project_name_->text().trimmed().isEmpty()) {
        ui_.tell("Project Name is a Required Field!", platform::Icon::Warning);
        project_name_->setFocus();
        return false;
    }
    const bool station = kind_ == ProjectWindowKind::Station;
    // The keys are the column names of the PROJECT row, and show_row reads the same ones back. A
    // renamed column must change in both.
    platform::Row values{
        {"PROJECT_ID", project_id_->text().toStdString()},
        {"PROJECT_NAME", project_name_->text().toStdString()},
        {"DESIGNER", designer_->text().toStdString()},
        {"DESCRIPTION", description_->toPlainText().toStdString()},
        {"LOCATION", location_->text().toStdString()},
        {"COUNTY", county_->currentText().toStdString()},
        {"STATE", state_->text().toStdString()},
        {"UNITS", units_->currentText().toStdString()},
    };
    if (station) {
        values["NOAA_STATION"] = noaa_station_->currentText().toStdString();
        values["MAJOR_RELEASE"] = major_release_->text().toStdString();
    }
    // The edits stay in the window when the file refuses them, so nothing typed is lost.
    if (const auto saved = save_project_row(session_, values, existing_id_); !saved) {
        ui_.tell(project_write_failure(session_, saved.message()), platform::Icon::Warning);
        return false;
    }

    // From here on the file holds these values. Updating the session earlier would leave it
    // different from the file after a refused write.
    session_.ProjectId = values["PROJECT_ID"];
    session_.ProjectName = values["PROJECT_NAME"];
    session_.ProjectCounty = values["COUNTY"];
    session_.ProjectState = values["STATE"];
    session_.ProjectLocation = values["LOCATION"];
    session_.ProjectDesigner = values["DESIGNER"];
    session_.UnitSystem = values["UNITS"];
    if (station) {
        session_.ProjectNoaaStation = values["NOAA_STATION"];
        // The session's release follows the row just written, and update_project uses it to choose
        // the form next time.
        session_.DbMajorRelease = values["MAJOR_RELEASE"];
        if (status_) status_(2, "UNITS: " + QString::fromStdString(session_.UnitSystem));
    }
    existing_id_ = session_.ProjectId;
    project_changed_ = false;
    ui_.tell("Project Details are Saved!", platform::Icon::Information);
    session_.ProjectRecordExists = true;
    // Ends the dialog as accepted. This does not pass through reject, so no question about unsaved
    // changes follows.
    accept();
    return true;
}

// Drops the edits but leaves the window open. The flag is cleared last, so whatever refilling the
// boxes did, nothing is pending afterwards.
void ProjectDetailsWindow::cancel()
{
    show_row();
    ui_.tell("Update Cancelled");
    project_changed_ = false;
}

// The way out for Escape, the window's close button and Exit. With changes pending, any answer but
// Yes keeps the window open, and No is the default. On Yes, cancel puts the stored values back
// before the dialog closes.
void ProjectDetailsWindow::reject()
{
    if (project_changed_) {
        if (!ui_.ask_yes_no("Exit without saving? ", platform::Icon::Warning, {}, platform::Answer::No)) return;
        cancel();
    }
    QDialog::reject();
}

}  // namespace project
