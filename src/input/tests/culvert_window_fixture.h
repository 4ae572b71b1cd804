#pragma once

// The culvert input window on a temporary project: a session with the
// project open, scripted answers, and helpers that type into the window's
// boxes and move the focus as a user does.

#include "input/ui/culvert_window.h"
#include "project/store/session.h"
#include "support/scripted_ui_services.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class QWidget;

namespace input_testing {

struct WindowProject {
    explicit WindowProject(const QStringList& sql = {}, const char* units = "ENGLISH", bool release1 = false);
    ~WindowProject();

    // Opens the window as the catalogue does, shown and active.
    std::unique_ptr<input::CulvertWindow> open(const char* mode, const char* number = "",
                                               input::CulvertWindowHooks hooks = {});

    // A column of a stored culvert, read from the file itself.
    QString stored(const QString& number, const char* column);
    int culvert_count();

    testing_support::TempDir dir;
    project::Session session;
    testing_support::ScriptedUiServices ui;
    QString path;
};

template <class T = QWidget>
T* child(const QWidget& window, const std::string& name)
{
    T* found = window.findChild<T*>(QString::fromStdString(name));
    if (!found) ADD_FAILURE() << "no control " << name;
    return found;
}

// The text a box or label shows.
QString box_text(const QWidget& window, const std::string& name);

// Puts the focus into a box as the Tab key does (running its entering rule).
void enter(QWidget* box);
// Moves the focus out of the box it is in, to a control without rules.
void leave(input::CulvertWindow& window);
// Enters the box, replaces its text by typing, and leaves it.
void type(input::CulvertWindow& window, const std::string& box, const QString& text);
// Picks an item of a list as the user does (running its click rule).
void pick(input::CulvertWindow& window, const std::string& box, const QString& item);
// Clicks an option button or push button.
void click(input::CulvertWindow& window, const std::string& button);

// Types culvert "C1": a single concrete pipe (two 36 in barrels) with a
// constant roadway and a rectangular channel, as a user does.
void type_single_pipe(input::CulvertWindow& window);

}  // namespace input_testing
