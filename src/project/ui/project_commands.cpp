/*
 * Runs the dialogs and decisions around opening a project, while the store functions do the work
 * on the file and the shared Session carries the state between them. Both ways in choose a file,
 * take its lock, open the connections and the rainfall data, and then fill the status line.
 * Opening an existing file goes through open_with_era, which also settles whether rainfall comes
 * by NOAA station or by county. A failure after the lock step goes through fail_and_close. An
 * empty ProjectName in the session stands for a file without project details, and leads to the
 * details window.
 */
#include "project/ui/project_commands.h"

#include "platform/ui/ui_services.h"
#include "project/core/county_list.h"
#include "project/core/release.h"
#include "project/store/connections.h"
#include "project/store/project_file.h"
#include "project/store/project_lock.h"
#include "project/store/start_folder.h"
#include "project/store/upgrades.h"
#include "project/ui/project_details_window.h"
#include "project/ui/project_update_window.h"

#include <QFileInfo>

namespace project {
namespace {

// create_project also compares a chosen name with this pattern's "*.tlq", so change the two
// together.
constexpr const char* kFilter = "Tessaline files (*.tlq)";

// Builds a message whose default is the cautious one: No for a Yes/No question, Ok otherwise. A
// caller using other buttons must set default_answer itself, as open_with_era does with Cancel.
platform::Message message(const std::string& text, platform::Icon icon, const std::string& title = {},
                          platform::Buttons buttons = platform::Buttons::Ok)
{
    platform::Message m;
    m.text = text;
    m.icon = icon;
    m.title = title;
    m.buttons = buttons;
    m.default_answer = buttons == platform::Buttons::YesNo ? platform::Answer::No : platform::Answer::Ok;
    return m;
}

QString file_name_of(const std::string& path) { return QFileInfo(QString::fromStdString(path)).fileName(); }

}  // namespace

// The session and the UI services are kept by reference, so both must outlive this object.
ProjectCommands::ProjectCommands(Session& session, platform::UiServices& ui, StatusLine status, QWidget* parent)
    : session_(session), ui_(ui), status_(std::move(status)), parent_(parent)
{
}

std::string ProjectCommands::start_folder() const { return file_dialog_start_folder(session_); }

bool ProjectCommands::fail_and_close(const std::string& text)
{
    close_project(session_);
    status_(1, {});
    status_(2, {});
    auto m = message(text, platform::Icon::Warning);
    m.system_modal = true;
    ui_.ask(m);
    return false;
}

// Blocks until the window is closed and ignores its result. What the user saved is read back from
// the session, which the window updates.
void ProjectCommands::show_details_window(bool station)
{
    ProjectDetailsWindow window(station ? ProjectWindowKind::Station : ProjectWindowKind::County, session_, ui_,
                                status_, parent_);
    ui_.run_modal(window);
}

bool ProjectCommands::create_project()
{
    // The path stays empty until the new file exists, so leaving early by cancel or refusal does
    // not leave the name of an unmade file in the session.
    session_.ProjectDbPath.clear();
    platform::FileRequest request;
    request.mode = platform::FileRequest::Mode::Save;
    request.title = "Enter New Project Database File Name";
    request.filter = kFilter;
    request.start_folder = start_folder();
    request.default_suffix = "tlq";
    const auto chosen = ui_.choose_file(request);
    if (!chosen) return false;  // cancelled: nothing to report
    // An accepted dialog can still carry no usable name: empty text, or the bare filter pattern
    // typed back as a file name. Unlike a cancel, this is told to the user.
    if (chosen->empty() || file_name_of(*chosen) == "*.tlq") {
        ui_.ask(message("No project database selected!", platform::Icon::Warning, kMessageTitle));
        return false;
    }
    // The question is asked only when the file exists. Any answer but Yes leaves it untouched, and
    // nothing has been locked or opened yet.
    if (QFileInfo::exists(QString::fromStdString(*chosen)) &&
        ui_.ask(message("File Already Exists!   Overwrite?", platform::Icon::Warning, {}, platform::Buttons::YesNo)) !=
            platform::Answer::Yes)
        return false;

    // A file that another copy has open is never replaced under it; this copy
    // marks the new project as its own before writing it.
    const QString destination = QString::fromStdString(*chosen);
    // Anything but Taken stops the creation before a byte is written. Failed means that the mark
    // could not be made and gives its reason; the other states mean that the project is held by a
    // copy, named when the holder is known.
    if (const LockAttempt lock = take_project_lock(session_, destination); lock.state != LockState::Taken) {
        std::string refusal;
        if (lock.state == LockState::Failed)
            refusal = "The new project " + *chosen + " could not be created: " + lock.failure + ".";
        else
            refusal = "The project " + *chosen + " is open in another copy of Tessaline: " +
                      (lock.holder ? lock_holder_text(*lock.holder) : std::string("holder unknown")) +
                      ". It cannot be replaced while it is open there.";
        return fail_and_close(refusal);
    }
    std::vector<std::string> set_aside;
    // The notices gathered while creating the file are shown one by one, after the creation has
    // succeeded.
    if (const auto created = create_project_file(session_, destination, &set_aside); !created)
        return fail_and_close(created.message());
    for (const std::string& notice : set_aside) ui_.tell(notice, platform::Icon::Warning);
    hold_project_file(session_, destination);  // the new file, now that it exists
    session_.ProjectDbPath = *chosen;
    remember_folder_of(session_, *chosen);
    session_.ProjectRecordExists = false;
    session_.ProjectReadOnly = false;

    // Declared outside the block so that the busy cursor ends with the block, before a failure is
    // shown or the details window opens.
    common::Outcome opened = common::Outcome::success();
    {
        platform::BusyCursor busy(ui_);
        ui_.ask(message("New Project Database has been created.  Please Add Project Details",
                        platform::Icon::Information, kMessageTitle));
        opened = open_noaa_rainfall_databases(session_);
        // Runs only when the rainfall databases opened, so opened keeps the message of the first
        // step that failed.
        if (opened) opened = open_project_connections(session_);
    }
    if (!opened) return fail_and_close(opened.message());
    // The result is true even if the user leaves this window without saving: the file exists and
    // is open, only without project details.
    show_details_window(/*station=*/true);
    status_(1, "Project Database - " + file_name_of(session_.ProjectDbPath));
    return true;
}

bool ProjectCommands::open_project()
{
    session_.ProjectDbPath.clear();
    platform::FileRequest request;
    request.mode = platform::FileRequest::Mode::Open;
    request.title = "Open";
    request.filter = kFilter;
    request.start_folder = start_folder();
    const auto chosen = ui_.choose_file(request);
    if (!chosen) return false;  // cancelled: nothing to report
    if (chosen->empty()) {
        ui_.ask(message("No project database selected!", platform::Icon::Warning, kMessageTitle));
        return false;
    }
    session_.ProjectDbPath = *chosen;
    remember_folder_of(session_, *chosen);
    const QString path = QString::fromStdString(*chosen);
    // A check set through set_writability_check takes precedence. Without one the std::function is
    // empty, and the permissions of the file decide.
    session_.ProjectReadOnly = writable_ ? !writable_(*chosen) : !project_file_writable(path);
    // Cleared so that the reason given for an earlier project is not shown for this one.
    session_.ProjectReadOnlyReason.clear();
    status_(1, "Opening Project Database.  Please wait...");

    // Mark the project as open in this copy first, so that nothing below
    // (undoing an interrupted save included) runs while another copy works on it.
    bool chose_viewing = false;
    // Only a copy that may write takes the lock. Each way of not getting it ends in viewing only
    // or in giving up; none goes on to edit.
    if (!session_.ProjectReadOnly) {
        switch (const LockAttempt lock = take_project_lock(session_, path); lock.state) {
        case LockState::Taken: break;
        case LockState::HeldHere:
        case LockState::HeldElsewhere:
        case LockState::HeldUnknown:
            // Any answer but Yes abandons the open. No connection has been made yet, so clearing
            // the path and the status line is enough, and fail_and_close is not needed.
            if (ui_.ask(message(locked_project_question(path, lock), platform::Icon::Warning, {},
                                platform::Buttons::YesNo)) != platform::Answer::Yes) {
                session_.ProjectDbPath.clear();
                status_(1, {});
                return false;
            }
            session_.ProjectReadOnly = true;
            session_.ProjectReadOnlyReason = locked_project_reason(lock);
            // The user has just agreed to view only, so the general read-only notice further down
            // would tell them the same thing twice. The Failed case leaves this false, because
            // there nobody was asked.
            chose_viewing = true;
            break;
        case LockState::Failed:
            session_.ProjectReadOnly = true;
            session_.ProjectReadOnlyReason = "Tessaline could not mark it as open in this copy (" + lock.failure +
                                             "), so a second copy would not be warned";
            break;
        }
    } else if (const std::optional<LockAttempt> held = read_project_lock(path)) {
        // A copy that may not write the file takes no lock, but says who is editing it.
        session_.ProjectReadOnlyReason = "the file or its folder cannot be written by you; and " +
                                         locked_project_reason(*held);
    }

    ProjectFileCheck check;
    // Fills check as well as opening the file, so the reasons tested on the next line exist only
    // after this call.
    if (const auto opened = open_with_era(check); !opened) return fail_and_close(opened.message());
    if (!check.view_only_reasons.empty()) chose_viewing = false;  // the new reasons are told below

    if (session_.ProjectReadOnly && !chose_viewing)
        ui_.tell(read_only_project_notice(session_), platform::Icon::Warning);

    // A file that cannot be written is not offered an upgrade: it would fail.
    if (!session_.ProjectReadOnly && !session_.ProjectName.empty() && !is_noaa_era(session_.DbMajorRelease) &&
        upgrade_offered(session_.ProgramMajorRelease, session_.ProgramMinorRelease, session_.DbMajorReleaseCopy,
                        session_.DbMinorRelease)) {
        const std::string question = "You Need to convert current database version to a newer version " +
                                     session_.ProgramMajorRelease + "." + session_.ProgramMinorRelease +
                                     ".  Proceed ?";
        if (ui_.ask(message(question, platform::Icon::Warning, {}, platform::Buttons::YesNo)) == platform::Answer::Yes) {
            // A failed upgrade is reported but does not stop the open: the project goes on at its
            // old release.
            if (auto r = upgrade_project_release(session_, session_.ProgramMajorRelease, session_.ProgramMinorRelease);
                !r)
                ui_.ask(message("The project database could not be converted: " + r.message(),
                                platform::Icon::Warning));
        } else {
            ui_.ask(message("Please Note: You will not be able to fully make use of new features built into this "
                            "release!",
                            platform::Icon::Warning));
        }
    }

    if (!session_.ProjectName.empty()) {
        ui_.ask(message("Project Name: " + session_.ProjectName, platform::Icon::Information, kMessageTitle));
        // A county or station stored by a file from elsewhere, not in the rainfall data's
        // list: named now, before a look-up fails on it (the boxes are locked once saved).
        if (const auto notice = unlisted_county_notice(project_county_list(session_), session_.ProjectCounty))
            ui_.tell(*notice, platform::Icon::Warning);
        // Only a project of the NOAA era is checked for its station; in the county era the county
        // alone is checked.
        if (is_noaa_era(session_.DbMajorRelease))
            if (const auto notice = unlisted_station_notice(session_.NoaaStationList, session_.ProjectNoaaStation))
                ui_.tell(*notice, platform::Icon::Warning);
    } else {
        ui_.ask(message("No Project Found.  Please Add Project Details", platform::Icon::Warning, kMessageTitle));
        session_.ProjectRecordExists = false;
        // The station form is used whatever release the file holds, matching open_with_era, which
        // opens the NOAA rainfall databases when the project name is empty.
        show_details_window(/*station=*/true);
    }
    // A copy that may only view the project says so where the project is named.
    status_(1, "Project Database - " + file_name_of(session_.ProjectDbPath) +
                   (session_.ProjectReadOnly ? QStringLiteral(" (viewing only)") : QString()));
    status_(2, "UNITS: " + QString::fromStdString(session_.UnitSystem));
    return true;
}

// Connects to the file, reads the project record, tells what happened on the way and then opens
// the rainfall databases for the era. The first failure is returned, for open_project to show and
// to close the project.
common::Outcome ProjectCommands::open_with_era(ProjectFileCheck& check)
{
    platform::BusyCursor busy(ui_);
    // What the open cannot settle by itself the engineer decides; Cancel, the
    // default, changes nothing and opens nothing.
    const AskFileDecision ask = [this](const std::string& question) {
        platform::Message m = message(question, platform::Icon::Warning, {}, platform::Buttons::YesNoCancel);
        m.default_answer = platform::Answer::Cancel;
        switch (ui_.ask(m)) {
        case platform::Answer::Yes: return FileDecision::Use;
        case platform::Answer::No: return FileDecision::SetAside;
        default: return FileDecision::Leave;
        }
    };
    common::Outcome connected = open_project_connections(session_, &check, ask);
    // Both steps share one outcome: the record is read only over a working connection, and a
    // failure of either is held back until the notices below have been told.
    if (connected) connected = read_project_record(session_);
    // What the open did beside the project is told before any question about
    // converting it, and also where the open then fails; how the project
    // opens without a journal set aside, only once it has opened.
    if (check.recovered && !check.recovery_notice.empty())
        ui_.tell(check.recovery_notice, platform::Icon::Information);
    else if (check.recovered)
        ui_.tell("The last save to the project file " + session_.ProjectDbPath +
                     " was interrupted (the program was stopped, the power failed or the disk was full while it "
                     "saved). Tessaline has undone that unfinished save: the project holds everything saved before "
                     "it. The project and its journal as they were before the undoing are kept as " +
                     check.recovery_copy + ".",
                 platform::Icon::Information);
    // Each notice is copied because it may be extended. Only the one that names the journal set
    // aside gets the sentence on how the project opened, and only when the open succeeded.
    for (std::string notice : check.notices) {
        if (connected && !check.opened_as.empty() && !check.set_aside_journal.empty() &&
            notice.find(check.set_aside_journal) != std::string::npos)
            notice += " " + check.opened_as;
        ui_.tell(notice, platform::Icon::Warning);
    }
    if (!connected) return connected;

    // The era of the file: NOAA stations, or rainfall by county with the conversion offered.
    if (session_.ProjectName.empty() || is_noaa_era(session_.DbMajorRelease)) return open_noaa_rainfall_databases(session_);
    // The test for viewing only comes first, so such a project is never asked and goes straight to
    // the county databases.
    const bool convert = !session_.ProjectReadOnly &&
        ui_.ask(message("Would you like to convert the current database version to comply with new DUVI "
                        "Drainage Manual to include NOAA Stations?",
                        platform::Icon::Warning, {}, platform::Buttons::YesNo)) == platform::Answer::Yes;
    if (convert) {
        ProjectUpdateWindow window(session_, ui_, parent_);
        ui_.set_busy(false);  // the user chooses the station with the normal cursor
        const int result = ui_.run_modal(window);
        // Set again because the BusyCursor at the top is still in scope, and the county databases
        // may be opened next.
        ui_.set_busy(true);
        // An accepted conversion returns here without opening any rainfall database, so this
        // relies on the window having left the connections ready.
        if (result == QDialog::Accepted) return common::Outcome::success();
    }
    // Declining, or closing the conversion window without converting, keeps the county era.
    return open_county_rainfall_databases(session_);
}

// Picks the form by the era of the open project. Without a project name it starts a new record
// instead, in the station form as open_project does.
void ProjectCommands::update_project()
{
    if (session_.ProjectName.empty()) {
        ui_.ask(message("No Project Found.  Please Add Project Details", platform::Icon::Warning, kMessageTitle));
        session_.ProjectRecordExists = false;
        show_details_window(/*station=*/true);
        return;
    }
    // Set before the window is shown, since the window works on the same session.
    session_.ProjectRecordExists = true;
    show_details_window(is_noaa_era(session_.DbMajorRelease));
}

void ProjectCommands::close_project_command()
{
    ui_.ask(message("Current Project Is Closed!", platform::Icon::Information));
    close_project(session_);
    // Panel 1 shows the project file and panel 2 the units; both are emptied with the project.
    status_(1, {});
    status_(2, {});
    session_.ProjectProductName.clear();
}

}  // namespace project
