/*
 * Builds the application's main window and turns its menu choices into calls on the project
 * commands, the interface services and the catalogue runner. The constructor builds the menus and
 * the status bar before it sets the starting state, because set_project_open works on actions that
 * build_menus stores and set_status on labels that build_status_bar creates. The session is shared
 * with the project commands and the catalogue: design() reads the project name and product name
 * from it, and its loop ends on a flag there. Closing the window also closes the project and quits
 * the application.
 */
#include "shell/ui/main_window.h"

#include "platform/ui/menu_item.h"
#include "platform/ui/ui_services.h"
#include "project/store/connections.h"
#include "project/store/session.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

// session and ui are kept as references, so both must outlive the window. The callback given to
// commands_ writes into the status panels, which exist only after build_status_bar(), so it must
// not run while commands_ is being constructed.
MainWindow::MainWindow(project::Session& session, platform::UiServices& ui, CatalogueRunner catalogue,
                       QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      ui_(ui),
      catalogue_(std::move(catalogue)),
      commands_(session, ui, [this](int panel, const QString& text) { set_status(panel, text); }, this)
{
    setObjectName("frmsoftwaremain");
    setWindowTitle("TessalineVA");
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);

    // The picture that fills the client area.
    auto* picture = new QWidget(this);
    picture->setObjectName("picture");
    picture->setAutoFillBackground(true);
    // The #picture selector keeps the gradient off the labels inside. The stops at 0.62 and 0.63
    // make a nearly sharp edge: 4 pixels on a picture 400 high.
    picture->setStyleSheet("QWidget#picture { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                           "stop:0 #dfe9f3, stop:0.62 #9fb8cf, stop:0.63 #6b7f4f, stop:1 #4e5f38); }");
    auto* title = new QLabel("Tessaline", picture);
    QFont big = title->font();
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    title->setFont(big);
    auto* subtitle = new QLabel("Hydraulic design of road culverts", picture);
    auto* layout = new QVBoxLayout(picture);
    layout->addStretch();
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(subtitle, 0, Qt::AlignHCenter);
    layout->addStretch(2);
    setCentralWidget(picture);

    build_menus();
    build_status_bar();

    // Main window load: the program's release, no folder yet, no project.
    session_.LastFolder.clear();
    session_.ProjectProductName.clear();
    session_.set_program_release();
    set_project_open(false);

    resize(720, 480);
    // Needs the size set just above: at 720 by 480 rect().center() is (359, 239), so an available
    // area centred on (959, 519) puts the window at (600, 280). Without a primary screen the
    // position is left alone.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MainWindow::build_menus()
{
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnuFile");
    using platform::add_menu_item;
    // Create, Open, Update and Close are kept as members because set_project_open switches them;
    // the other items stay enabled throughout.
    create_ = add_menu_item(file, "mnucreateProj", "&Create New Project", {}, this, [this] { create_project(); });
    open_ = add_menu_item(file, "mnuopenProj", "&Open Project", {}, this, [this] { open_project(); });
    file->addSeparator();
    update_ = add_menu_item(file, "mnuupdateProj", "&Update Project Details", {}, this, [this] { update_project(); });
    close_ = add_menu_item(file, "mnucloseProj", "Close Project", {}, this, [this] { close_project(); });
    file->addSeparator();
    // Goes through close(), so leaving by the menu runs closeEvent just as the window's own close
    // button does.
    add_menu_item(file, "mnuexit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_X), this, [this] { close(); });

    QMenu* design_menu = menuBar()->addMenu("&Design");
    design_menu->setObjectName("mnuDesign");
    // Stays enabled with no project open, which is why design() itself has to check for one.
    add_menu_item(design_menu, "mnuCulvert", "&Tessaline", {}, this, [this] { design(); });

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("mnuHelp");
    add_menu_item(help, "mnusubHelp", "&Help", QKeySequence(Qt::Key_F1), this, [this] { ui_.show_help(); });
    add_menu_item(help, "mnuabout", "About Rivenor", {}, this, [this] { ui_.show_about(); });
}

void MainWindow::build_status_bar()
{
    const int widths[4] = {320, 140, 100, 90};
    // Panels are numbered 1 to 4 in object names and in set_status, but 0 to 3 in the array. Only
    // the first takes up spare width; the others have stretch 0.
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        panels_[i]->setTextFormat(Qt::PlainText);  // a file name as it is, never read as markup
        panels_[i]->setMinimumWidth(widths[i]);
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(panels_[i], i == 0 ? 1 : 0);
    }
    // Fills the date and time at once; the timer's first tick comes a second later.
    update_clock();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &MainWindow::update_clock);
    clock->start(1000);
}

void MainWindow::update_clock()
{
    const QDateTime now = QDateTime::currentDateTime();
    panels_[2]->setText(QLocale::system().toString(now.date(), QLocale::ShortFormat));
    panels_[3]->setText(QLocale::system().toString(now.time(), QLocale::ShortFormat));
}

void MainWindow::set_status(int panel, const QString& text)
{
    // A number outside 1 to 4 is ignored, which keeps the index within the array: 4 writes
    // panels_[3], 5 writes nothing.
    if (panel >= 1 && panel <= 4) panels_[panel - 1]->setText(text);
}

QString MainWindow::status_text(int panel) const
{
    return panel >= 1 && panel <= 4 ? panels_[panel - 1]->text() : QString();
}

void MainWindow::set_project_open(bool open)
{
    create_->setEnabled(!open);
    open_->setEnabled(!open);
    update_->setEnabled(open);
    close_->setEnabled(open);
}

void MainWindow::create_project()
{
    // A false result leaves the menus as they were, so Create and Open remain available for
    // another try.
    if (commands_.create_project()) set_project_open(true);
}

void MainWindow::open_project()
{
    if (commands_.open_project()) set_project_open(true);
}

void MainWindow::update_project() { commands_.update_project(); }

void MainWindow::close_project()
{
    commands_.close_project_command();
    set_project_open(false);
}

void MainWindow::design()
{
    platform::Message refusal;
    refusal.title = project::ProjectCommands::kMessageTitle;
    refusal.icon = platform::Icon::Warning;
    // Tested before the product name, which the constructor leaves empty: with no project the user
    // is asked to select one instead of being told that the database is incompatible.
    if (session_.ProjectName.empty()) {
        refusal.text = "Please Select Current Working Project!";
        ui_.ask(refusal);
        return;
    }
    if (session_.ProjectProductName != "TESSALINEVA") {
        refusal.text = "This is an Incompatible Project Database! Please use correct version of the database";
        ui_.ask(refusal);
        return;
    }
    // The previous visit ended with this flag true, so without the reset the loop would be skipped
    // the second time.
    session_.CatalogueClosed = false;
    while (!session_.CatalogueClosed) {
        // Nothing would ever set CatalogueClosed without a runner, so the break is what ends the
        // loop here.
        if (!catalogue_) {
            ui_.tell("The culvert catalogue is not built yet.", platform::Icon::Information);
            break;
        }
        catalogue_(session_, ui_, this);
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Runs whether or not a project is open, and before quit() ends the event loop.
    project::close_project(session_);
    event->accept();
    QApplication::quit();
}

}  // namespace shell
