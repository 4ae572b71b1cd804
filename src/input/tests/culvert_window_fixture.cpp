/*
 * Drives the culvert window on a project file in a temporary directory, so that a test can act as
 * a user and then look at what reached the file. The constructor fills the session, creates the
 * file and opens its connections; open() then hands mode and number to the window through that
 * same session. The helpers look controls up by object name and bracket an edit with enter() and
 * leave(), because the window's rules run on focus changes. stored() and culvert_count() query the
 * file by path, so they show what was saved and not what is on screen.
 */
#include "culvert_window_fixture.h"

#include "project/store/connections.h"
#include "project_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace input_testing {

// path is built from dir, which works because dir is declared before it in the struct.
WindowProject::WindowProject(const QStringList& sql, const char* units, bool release1)
    : session(project_testing::make_session()), path(dir.path("culverts.tlq"))
{
    session.ProjectDbPath = path.toStdString();
    session.UnitSystem = units;
    session.ProjectId = "P1";
    session.ProjectName = "Route 1 widening";
    session.ProjectState = "VA";
    session.ProjectCounty = "Henrico";
    // For a release-1 project the statements in sql are not run.
    if (release1)
        project_testing::make_release1_project(session, path);
    else
        project_testing::make_project(session, path, sql);
    // A constructor cannot use the ASSERT macros, so a failed opening is recorded and the test
    // goes on.
    const auto opened = project::open_project_connections(session);
    EXPECT_TRUE(opened) << opened.message();
}

// This body runs before dir is destroyed, so the connections are closed while the directory still
// exists.
WindowProject::~WindowProject() { project::close_project(session); }

std::unique_ptr<input::CulvertWindow> WindowProject::open(const char* mode, const char* number,
                                                          input::CulvertWindowHooks hooks)
{
    session.CulvertWindowMode = mode;
    session.SelectedCulvertNumber = number;
    auto window = std::make_unique<input::CulvertWindow>(session, ui, std::move(hooks));
    // A window that did not load is returned without being shown; the caller checks loaded().
    if (window->loaded()) {
        window->show();
        QApplication::setActiveWindow(window.get());
        // Focus events reach the boxes only in an active window, and the rules depend on them.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    return window;
}

QString WindowProject::stored(const QString& number, const char* column)
{
    return project_testing::query_text(
        path, QStringLiteral("SELECT %1 FROM CULVERT WHERE CULVERT_NUMBER = '%2'").arg(column, number));
}

int WindowProject::culvert_count()
{
    return project_testing::query_text(path, "SELECT COUNT(*) FROM CULVERT").toInt();
}

QString box_text(const QWidget& window, const std::string& name)
{
    // For a missing control, child() records the failure and the casts of null fall through to an
    // empty text.
    const QWidget* box = child(window, name);
    if (const auto* e = qobject_cast<const QLineEdit*>(box)) return e->text();
    if (const auto* c = qobject_cast<const QComboBox*>(box)) return c->currentText();
    if (const auto* l = qobject_cast<const QLabel*>(box)) return l->text();
    return {};
}

void enter(QWidget* box)
{
    // A field on another tab is reached by showing its tab first.
    for (QWidget* w = box->parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(box)) tabs->setCurrentIndex(i);
    box->setFocus(Qt::TabFocusReason);
}

void leave(input::CulvertWindow& window)
{
    child<QTabWidget>(window, "SSTab1")->setFocus(Qt::TabFocusReason);
}

void type(input::CulvertWindow& window, const std::string& name, const QString& text)
{
    QWidget* box = child(window, name);
    if (!box) return;
    enter(box);
    QLineEdit* edit = qobject_cast<QLineEdit*>(box);
    // A combo box must be editable here, as a fixed list has no line edit.
    if (auto* combo = qobject_cast<QComboBox*>(box)) edit = combo->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    leave(window);
}

void pick(input::CulvertWindow& window, const std::string& name, const QString& item)
{
    auto* combo = child<QComboBox>(window, name);
    if (!combo) return;
    enter(combo);
    const int index = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(index, 0) << name << ": no item " << item.toStdString();
    combo->setCurrentIndex(index);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so it is sent by hand,
    // even when the item was already current.
    emit combo->activated(index);
    leave(window);
}

void click(input::CulvertWindow& window, const std::string& name)
{
    auto* button = child<QAbstractButton>(window, name);
    if (!button) return;
    enter(button);
    // click() on a disabled button does nothing, which would otherwise pass unnoticed.
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
}

void type_single_pipe(input::CulvertWindow& w)
{
    type(w, "Culvert_Number", "C1");
    type(w, "Roadway", "Route 1");
    type(w, "Station(0)", "12+50");
    type(w, "offset(0)", "5 LT");
    type(w, "Elsf", "99.5");
    type(w, "C_Length(0)", "120");
    type(w, "IN_Elev(0)", "101");
    type(w, "OUT_Elev(0)", "100.4");
    // The elevations come first because entering the barrel count compares them: 100.4 at the
    // outlet lies below 101 at the inlet, so nothing is warned.
    pick(w, "C_NUMBER(0)", "2");
    pick(w, "C_DiaRise(0)", "36");
    type(w, "C_Manning(0)", "0.012");
    type(w, "C_Skew(0)", "15");
    pick(w, "C_material_shape", "Groove end w/headwall");
    type(w, "DesignDischarge", "100.0");
    type(w, "MaxQ", "150.0");
    type(w, "CheckQ", "50.0");
    pick(w, "DMstormfreq(0)", "25");
    pick(w, "DMstormfreq(1)", "100");
    type(w, "roadelmin", "106.5");
    type(w, "Road_L", "200");
    type(w, "Road_width", "40");
    type(w, "BW_RTTR", "10");
    type(w, "Slope_RTTR", "0.005");
}

}  // namespace input_testing
