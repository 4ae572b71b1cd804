/*
 * Builds the window that lists a project's culverts in a grid and the small dialog that asks for a
 * new culvert number. Buttons and menu items lead to the same methods, which take the selected
 * row's number, put it in the session where another window or report needs it, and then run a
 * command or a store call. The session is the shared state: mode, selected number, old number and
 * renumber result travel through it rather than as arguments. Adding, viewing, editing and
 * successful deleting or renumbering end in a refresh that reloads the grid and restores the
 * selection. Commands on an existing culvert refuse with a message when the grid is empty.
 */
#include "input/ui/catalogue_window.h"

#include "culvert/core/culvert_number.h"
#include "culvert/core/culvert_record.h"
#include "culvert/store/culvert_store.h"
#include "input/core/field_rules.h"
#include "input/store/culvert_catalogue.h"
#include "platform/qt_text.h"
#include "platform/ui/input_filters.h"
#include "platform/ui/menu_item.h"
#include "platform/ui/ui_services.h"
#include "project/store/connections.h"
#include "project/store/session.h"
#include "common/words.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace input {

using culvert::culvert_write_failure;
using culvert::kNoCulvertInformation;

namespace {

using platform::q;

}  // namespace

// Children are built first, then the read-only restrictions are applied by object name, and the
// first refresh comes last because it fills the grid and count box and sets the session's selected
// number.
CatalogueWindow::CatalogueWindow(project::Session& session, platform::UiServices& ui, CatalogueCommands commands,
                                 QWidget* parent)
    : QDialog(parent),
      session_(session),
      ui_(ui),
      commands_(std::move(commands)),
      count_(new QLineEdit(this)),
      grid_(new QTableWidget(this))
{
    setObjectName("frmculvertflex");
    setWindowTitle("TessalineVA");

    count_->setObjectName("Text1");
    platform::show_read_only(count_);  // a count the catalogue keeps, not an entry
    count_->setMaximumWidth(80);
    platform::menu_shortcuts_over_boxes(this);  // Ctrl+A adds a culvert, also from the count box
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Total Number of Culverts in the Project Database:", this));
    top->addWidget(count_);
    top->addStretch();

    grid_->setObjectName("culvertflex");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The same column table sets the headings here and the cell loop in refresh, so a catalogue
    // row must hold at least as many values as there are columns.
    grid_->setColumnCount(int(kCatalogueColumns.size()));
    QStringList headings;
    for (const auto& c : kCatalogueColumns) headings << q(c.heading);
    grid_->setHorizontalHeaderLabels(headings);
    grid_->verticalHeader()->setVisible(false);
    // Row -1 means there is no current cell, as when the grid is emptied; ignoring it keeps the
    // last real row for the next refresh.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0) remembered_row_ = row;
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        remembered_row_ = row;
        view_culvert();
    });

    auto* functions = new QGroupBox("Culvert Functions", this);
    auto* buttons = new QHBoxLayout(functions);
    const auto button = [&](const char* name, const char* caption, auto slot) {
        auto* b = new QPushButton(caption, functions);
        b->setObjectName(name);
        // Buttons in a dialog are auto-default unless told otherwise, so without this the Enter
        // key could press one of them, such as Add.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("cmdflexaddculvert", "Add", [this] { add_culvert(); });
    button("cmdflexviewculvert", "View", [this] { view_culvert(); });
    button("cmdflexveditculvert", " Edit", [this] { edit_culvert(); });
    button("cmdflexmodculvert", "Modify", [this] { renumber_selected_culvert(); });
    refresh_button_ = button("cmdflexrefreshculvert", "Refresh", [this] { refresh(); });
    button("cmdflexdeleteculvert", "Delete", [this] { delete_selected_culvert(); });
    button("cmdflexexit", "Exit", [this] { close(); });

    auto* menu_bar = new QMenuBar(this);
    QMenu* file = menu_bar->addMenu("&File");
    platform::add_menu_item(file, "mnuflexaddculvert", "&Add Culvert", QKeySequence(Qt::CTRL | Qt::Key_A), this, [this] { add_culvert(); });
    platform::add_menu_item(file, "mnuflexviewculvert", "&View Culvert", QKeySequence(Qt::CTRL | Qt::Key_V), this, [this] { view_culvert(); });
    platform::add_menu_item(file, "mnuflexveditculvert", "&Edit Culvert", QKeySequence(Qt::CTRL | Qt::Key_E), this, [this] { edit_culvert(); });
    platform::add_menu_item(file, "mnuflexmodifyculvert", "&Modify Culvert Number", QKeySequence(Qt::CTRL | Qt::Key_M), this,
         [this] { renumber_selected_culvert(); });
    platform::add_menu_item(file, "mnuflexrefresh", "&Refresh", QKeySequence(Qt::CTRL | Qt::Key_R), this, [this] { refresh(); });
    platform::add_menu_item(file, "mnuflexdeleteculvert", "&Delete Culvert", QKeySequence(Qt::CTRL | Qt::Key_D), this,
         [this] { delete_selected_culvert(); });
    file->addSeparator();
    platform::add_menu_item(file, "mnuenergy", "Energy Dissipation", {}, this, [this] { energy_dissipation(); });
    file->addSeparator();
    platform::add_menu_item(file, "mnuflexRMreport", "Rational Method Report", {}, this, [this] { report(true); });
    platform::add_menu_item(file, "mnuflextr55", "TR55 Report", {}, this, [this] { report(false); });
    file->addSeparator();
    platform::add_menu_item(file, "mnuflexexit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_X), this, [this] { close(); });
    QMenu* help = menu_bar->addMenu("&Help");
    platform::add_menu_item(help, "mnuflexhelp", "&Help ", QKeySequence(Qt::Key_F1), this, [this] { ui_.show_help("catalogue"); });
    help->addSeparator();
    platform::add_menu_item(help, "mnuflexabout", "About Rivenor", {}, this, [this] { ui_.show_about(); });

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu_bar);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(functions);
    resize(980, 460);

    // A project opened for viewing only: culverts are viewed and solved, never added, changed or removed.
    if (session_.ProjectReadOnly) {
        // The names must match those given to the buttons and actions above, because the pointer
        // found is used without a check. Both sets need disabling: a disabled button does not stop
        // the menu item or its shortcut. View, Refresh, Exit and the reports stay enabled.
        for (const char* name : {"cmdflexaddculvert", "cmdflexveditculvert", "cmdflexmodculvert", "cmdflexdeleteculvert"})
            findChild<QPushButton*>(name)->setEnabled(false);
        for (const char* name :
             {"mnuflexaddculvert", "mnuflexveditculvert", "mnuflexmodifyculvert", "mnuflexdeleteculvert"})
            findChild<QAction*>(name)->setEnabled(false);
    }

    // Load: the shared values the culvert windows rely on, then the list.
    session_.NumberFormat = "0.000";
    set_unit_constants(session_);
    session_.SubAreaCount = 15;
    refresh();
}

// Counts the rows on show, not the database, so after a failed refresh it still gives the size of
// the older list.
int CatalogueWindow::culvert_count() const { return grid_->rowCount(); }

// Returns an empty string when no row is current. Otherwise it reads column 0, which must
// therefore stay the culvert number column; the cell exists because refresh fills every cell of
// the rows it makes.
std::string CatalogueWindow::selected_culvert_number() const
{
    const int row = grid_->currentRow();
    if (row < 0 || row >= grid_->rowCount()) return {};
    return grid_->item(row, 0)->text().toStdString();
}

// Makes the row current and scrolls it into view. An empty grid is left alone, since there would
// be no item to scroll to.
void CatalogueWindow::select_row(int row)
{
    if (grid_->rowCount() == 0) return;
    if (row < 0 || row >= grid_->rowCount()) row = 0;  // a remembered row that is gone: the first
    grid_->setCurrentCell(row, 0);
    grid_->selectRow(row);
    grid_->scrollToItem(grid_->item(row, 0), QAbstractItemView::EnsureVisible);
}

// Reloads the grid from the catalogue and puts the selection back by row position, not by culvert
// number, so a changed order can select a different culvert.
void CatalogueWindow::refresh()
{
    const CatalogueList list = culvert_catalogue(session_);
    if (!list.outcome) return;  // a failing refresh keeps the list it has
    // Copied before the grid is resized, because shrinking it can move the current cell and so
    // overwrite the remembered row. With five rows and row 4 selected, deleting that culvert
    // leaves four rows; the copy is still 4, which is out of range, so select_row picks row 0.
    const int remembered = remembered_row_;
    grid_->setRowCount(int(list.rows.size()));
    for (int r = 0; r < int(list.rows.size()); ++r)
        for (int c = 0; c < int(kCatalogueColumns.size()); ++c)
            grid_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(list.rows[std::size_t(r)][std::size_t(c)])));
    grid_->resizeColumnsToContents();
    count_->setText(QString::number(list.rows.size()));
    select_row(remembered);
    // With an empty list the session keeps the number it had; the commands that need a selected
    // culvert check the row count first.
    if (!list.rows.empty()) session_.SelectedCulvertNumber = selected_culvert_number();
}

void CatalogueWindow::not_available(const char* feature)
{
    ui_.tell(std::string(feature) + " is not available in this version of Tessaline yet.",
             platform::Icon::Information);
}

void CatalogueWindow::add_culvert()
{
    // Clears the number left by the last selection, so add mode does not start with an existing
    // culvert named in the session. The refresh afterwards sets it again.
    session_.SelectedCulvertNumber.clear();
    session_.CulvertWindowMode = "add";
    run_culvert_window();
}

// Shared by view and edit. The number and mode go into the session before the window opens,
// because the command itself receives just the parent window.
void CatalogueWindow::open_culvert(const char* mode, const char* refusal)
{
    if (culvert_count() == 0) {
        ui_.tell(refusal, platform::Icon::Information);
        return;
    }
    session_.SelectedCulvertNumber = selected_culvert_number();
    session_.CulvertWindowMode = mode;
    run_culvert_window();
}

// The culvert input window in the mode the session holds; the list is read again after it.
void CatalogueWindow::run_culvert_window()
{
    if (commands_.open_culvert_window)
        commands_.open_culvert_window(this);
    else
        not_available("The culvert input window");
    // Refresh is not among the buttons disabled for a read-only project, so it can take the focus
    // in either case.
    refresh_button_->setFocus();
    refresh();
}

void CatalogueWindow::view_culvert() { open_culvert("view", "No culverts to View!"); }
void CatalogueWindow::edit_culvert() { open_culvert("edit", "No culverts to Edit!"); }

// Gives the selected number once the user agrees, or nullopt when the list is empty or the answer
// is not yes; callers simply stop on nullopt. The number is joined to the question, so C-1 gives
// "Delete Current Culvert - C-1 ?". No is the preset answer.
std::optional<std::string> CatalogueWindow::confirm_selected(const char* refusal, const std::string& question)
{
    if (culvert_count() == 0) {
        ui_.tell(refusal, platform::Icon::Information);
        return std::nullopt;
    }
    const std::string number = selected_culvert_number();
    if (!ui_.ask_yes_no(question + number + " ?", platform::Icon::Warning, {}, platform::Answer::No))
        return std::nullopt;
    return number;
}

void CatalogueWindow::delete_selected_culvert()
{
    // The selected row's culvert number, never a grid position.
    const auto number = confirm_selected("No culverts to Delete!", "Delete Current Culvert - ");
    if (!number) return;
    // On failure the message is shown and the grid stays as it was, with the same row selected.
    if (const auto deleted = delete_culvert(session_, *number); !deleted) {
        ui_.tell(culvert_write_failure(session_, deleted, *number), platform::Icon::Warning);
        return;
    }
    // The list is read again at once: no Refresh is asked of the user.
    refresh_button_->setFocus();
    refresh();
    ui_.tell("Current culvert Deleted!", platform::Icon::Warning);
}

void CatalogueWindow::renumber_selected_culvert()
{
    const auto number = confirm_selected("No culverts to Modify!", "Modify Current Culvert number - ");
    if (!number) return;
    // Emptied before the dialog runs, because closing it by its close box does not go through the
    // Cancel handler. An old result left here would then be taken as a new number.
    session_.RenumberResult.clear();
    // Must be set before the dialog is constructed, since its constructor reads this value for the
    // current number box.
    session_.OldCulvertNumber = *number;
    {
        RenumberDialog dialog(session_, ui_, this);
        ui_.run_modal(dialog);
    }
    // Empty means cancelled. The comparison is exact, so a result that differs from the old number
    // just in case, c-1 against C-1, is not stopped here.
    if (session_.RenumberResult.empty() || session_.RenumberResult == session_.OldCulvertNumber) return;
    RenumberOutcome renumbered;
    {
        // The inner block ends the busy cursor before either message below is shown.
        platform::BusyCursor busy(ui_);
        renumbered = renumber_culvert(session_, session_.OldCulvertNumber, session_.RenumberResult);
    }
    if (!renumbered.outcome) {
        ui_.tell(renumbered.outcome.message());
        return;
    }
    refresh_button_->setFocus();
    refresh();
    ui_.tell("Update completed!", platform::Icon::Information);
}

// Hands the selected culvert over through the session, as open_culvert does, but sets no mode and
// does not reload the list afterwards.
void CatalogueWindow::energy_dissipation()
{
    if (culvert_count() == 0) {
        ui_.tell("No Culverts to do Energy Dissipation Analysis!", platform::Icon::Information);
        return;
    }
    session_.SelectedCulvertNumber = selected_culvert_number();
    if (commands_.open_energy_window)
        commands_.open_energy_window(this);
    else
        not_available("Energy dissipation");
}

// One method serves both reports: true picks the Rational Method writer, false the TR-55 one. A
// writer that is not set leads to the not-available message.
void CatalogueWindow::report(bool rational)
{
    if (culvert_count() == 0) {
        ui_.tell(std::string(kNoCulvertInformation), platform::Icon::Information);
        return;
    }
    session_.SelectedCulvertNumber = selected_culvert_number();
    const auto& writer = rational ? commands_.rational_method_report : commands_.tr55_report;
    if (writer)
        writer(this);
    else
        not_available(rational ? "The Rational Method report" : "The TR-55 report");
}

// Exit, the close box and Escape all end here, because QDialog routes closing through done. The
// flag is set before the base call, so it already holds when the dialog's finished signal goes
// out.
void CatalogueWindow::done(int result)
{
    // However the catalogue closes (Exit or its close box), the Design command's loop ends.
    session_.CatalogueClosed = true;
    QDialog::done(result);
}

// Takes the old number from the session and leaves its answer in RenumberResult, which the caller
// reads instead of the dialog's return code.
RenumberDialog::RenumberDialog(project::Session& session, platform::UiServices& ui, QWidget* parent)
    : QDialog(parent), session_(session), ui_(ui), new_number_(new QLineEdit(this))
{
    setObjectName("frmculvertmodify");
    setWindowTitle("Modify Culvert Number");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* current = new QLineEdit(QString::fromStdString(session_.OldCulvertNumber), this);
    current->setObjectName("thisculvertnumber");
    current->setEnabled(false);
    new_number_->setObjectName("newculvertnumber");
    // The limit applies to the text as typed, before blanks are trimmed, so " c-1 " uses five of
    // the ten characters.
    new_number_->setMaxLength(10);

    auto* form = new QFormLayout;
    form->addRow("CURRENT CULVERT NUMBER", current);
    form->addRow("NEW CULVERT NUMBER", new_number_);
    auto* accept_button = new QPushButton("Accept", this);
    accept_button->setObjectName("cmdmodaccept");
    auto* cancel_button = new QPushButton("Cancel", this);
    cancel_button->setObjectName("cmdmodcancel");
    connect(accept_button, &QPushButton::clicked, this, &RenumberDialog::accept_number);
    connect(cancel_button, &QPushButton::clicked, this, [this] {
        session_.RenumberResult.clear();
        reject();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept_button);
    buttons->addWidget(cancel_button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

// A refused number shows the reason, empties the box and keeps the dialog open for another try;
// RenumberResult is not touched. An accepted one is stored before the dialog closes, in the letter
// case typed.
void RenumberDialog::accept_number()
{
    // Kept without blanks around it, and compared without case: " c-1 " is the culvert "C-1".
    const std::string wanted(common::trim_blanks(new_number_->text().toStdString()));
    if (const auto free = check_new_culvert_number(session_, wanted); !free) {
        ui_.tell(free.message(), platform::Icon::Warning);
        new_number_->clear();
        return;
    }
    session_.RenumberResult = wanted;
    accept();
}

}  // namespace input
