// The culvert input window's menus and toolbar: Add, Edit, Save, Solve, Exit
// and Help, each offered only where it does something in the window's mode;
// outside VIEW the tabs may be edited.

#include "input/ui/culvert_window.h"

#include "input/ui/culvert_data_tab.h"
#include "input/ui/flow_data_tab.h"
#include "platform/ui/menu_item.h"
#include "platform/ui/ui_services.h"

#include <QAction>
#include <QGroupBox>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace input {
namespace {

// The help's section for what the window shows: the flow data have their own.
std::string help_topic(const QTabWidget& tabs)
{
    // The cast relies on the tabs being added in the order of CulvertTab. Every index other than
    // the flow data's, even -1 for no tab, gives "input".
    return tabs.currentIndex() == int(CulvertTab::FlowData) ? "flow" : "input";
}

}  // namespace

// Must run before set_screen_mode and the toolbar commands, which use the actions stored here
// without a null check. The layout made here becomes the dialog's own, with the toolbar as its
// first item.
void CulvertWindow::build_menu_and_toolbar()
{
    auto* layout = new QVBoxLayout(this);
    auto* menu_bar = new QMenuBar(this);
    QMenu* file = menu_bar->addMenu("&File");
    menu_add_ = platform::add_menu_item(file, "mnuAddCulvert", "&Add New Culvert", QKeySequence(Qt::CTRL | Qt::Key_A), this,
                     [this] { add_culvert(); });
    menu_edit_ = platform::add_menu_item(file, "mnuEditCulvert", "&Edit Current Culvert", QKeySequence(Qt::CTRL | Qt::Key_E), this,
                      [this] { edit_culvert(); });
    menu_save_ = platform::add_menu_item(file, "mnuSaveCulvert", "&Save Culvert", QKeySequence(Qt::CTRL | Qt::Key_S), this,
                      [this] { save_culvert(); });
    menu_solve_ = platform::add_menu_item(file, "mnusolve", "Solve For Results", QKeySequence(Qt::CTRL | Qt::Key_R), this, [this] {
        // A shortcut leaves the focus in the box being edited, so its leave rule has not run yet;
        // without this call Solve could go ahead on an entry that was never checked.
        commit_focused_field();
        solve();
    });
    file->addSeparator();
    menu_exit_ = platform::add_menu_item(file, "mnuExitCulvert", "Exit", QKeySequence(Qt::CTRL | Qt::Key_X), this, [this] { reject(); });
    QMenu* help = menu_bar->addMenu("&Help");
    platform::add_menu_item(help, "mnuHellpCulverthelp", "Help", QKeySequence(Qt::Key_F1), this, [this] { ui_.show_help(help_topic(*tabs_)); });
    platform::add_menu_item(help, "mnuAboutCulvert", "&About Rivenor", {}, this, [this] { ui_.show_about(); });
    layout->setMenuBar(menu_bar);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName("Toolbar1");
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The numbers are keys, not indexes: toolbar_ is filed under them and toolbar_click switches
    // on them, so a new button needs a number here and a case there.
    const std::pair<int, const char*> buttons[] = {{1, "Add"},    {3, "Edit"},   {5, "Save"},
                                                   {8, "Solve"}, {11, "Exit"}, {14, "Help"}};
    for (const auto& [position, caption] : buttons) {
        QAction* a = toolbar->addAction(caption);
        a->setObjectName(QString("Toolbar1_%1").arg(caption));
        // Qt flips a checkable action before it emits triggered, so toolbar_click has to set the
        // pressed look itself in each case.
        a->setCheckable(true);
        // Before C++20 a lambda may not capture a structured binding, hence the plain copy.
        const int p = position;
        connect(a, &QAction::triggered, this, [this, p] { toolbar_click(p); });
        toolbar_[position] = a;
        toolbar->addSeparator();
    }
    layout->addWidget(toolbar);
}

// "Save" counts as viewing, like "View". Any other word returns before anything has changed, so
// the previous mode's states stay whole.
void CulvertWindow::set_screen_mode(const QString& state)
{
    bool viewing;
    if (state == "View" || state == "Save")
        viewing = true;
    else if (state == "Add" || state == "Edit")
        viewing = false;
    else
        return;
    menu_add_->setEnabled(viewing && !read_only_);
    menu_edit_->setEnabled(viewing && !read_only_);
    menu_save_->setEnabled(!viewing);
    menu_solve_->setEnabled(viewing);
    menu_exit_->setEnabled(true);
    // The toolbar offers what the menu offers: nothing that would do nothing.
    toolbar_[1]->setEnabled(menu_add_->isEnabled());
    // These copy the menu's states, so the menu items must be set first. Solve is not switched
    // here, because toolbar_click answers it outside VIEW with a message.
    toolbar_[3]->setEnabled(menu_edit_->isEnabled());
    toolbar_[5]->setEnabled(menu_save_->isEnabled());
    culvert_tab_->set_editable(!viewing);
    flow_tab_->set_editable(!viewing);
    // Disabling the group box disables everything inside it, so the roadway and tailwater halves
    // need no call of their own.
    roadway_frame_->setEnabled(!viewing);
}

void CulvertWindow::toolbar_click(int position)
{
    // Read once, before any command runs, since Add, Edit and Save can change the mode.
    const bool viewing = screen_mode() == "VIEW";
    switch (position) {
    case 1:
        set_toolbar_pressed(1, false);
        if (viewing) add_culvert();
        break;
    case 3:
        set_toolbar_pressed(3, false);
        if (viewing) edit_culvert();
        break;
    case 5:
        if (viewing) {
            set_toolbar_pressed(5, false);
            break;
        }
        set_toolbar_pressed(5, true);
        // The button is down while the save runs, and a save that returns false releases it here,
        // with the entries still open for editing.
        if (!save_culvert()) set_toolbar_pressed(5, false);
        break;
    case 8:
        if (!viewing) {
            set_toolbar_pressed(8, false);
            // The answer is not used: OK and Cancel both leave the culvert unsaved and unsolved.
            ui_.ask({{}, "Please Save the current record first!", platform::Icon::Warning, platform::Buttons::OkCancel,
                     platform::Answer::Ok});
            break;
        }
        set_toolbar_pressed(8, true);
        // The order matters: the leave rule may still change the box being edited, the visible tab
        // is then brought in line with it, and only after that is the culvert solved.
        commit_focused_field();
        sync_tab_display(tabs_->currentIndex());
        solve();
        break;
    case 11:
        for (int p : {14, 8, 5, 3, 1}) set_toolbar_pressed(p, false);
        set_toolbar_pressed(11, true);
        // reject() may return with the window still open when the user decides to stay, so Exit is
        // released afterwards.
        reject();
        set_toolbar_pressed(11, false);
        break;
    case 14:
        set_toolbar_pressed(14, true);
        ui_.show_help(help_topic(*tabs_));
        set_toolbar_pressed(14, false);
        break;
    default: break;
    }
}

void CulvertWindow::set_toolbar_pressed(int position, bool pressed)
{
    // setChecked does not emit triggered, so changing the look never runs toolbar_click again. An
    // unknown position is ignored.
    if (auto it = toolbar_.find(position); it != toolbar_.end()) it->second->setChecked(pressed);
}

}  // namespace input
