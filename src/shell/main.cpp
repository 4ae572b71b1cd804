// Tessaline: start-up. The splash window for three seconds, then the main window.
#include "common/memory_reuse.h"
#include "platform/ui/qt_ui_services.h"
#include "project/store/session.h"
#include "shell/ui/main_window.h"
#include "shell/ui/splash_window.h"
#include "shell/ui/wiring.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char** argv)
{
    common::keep_freed_memory_for_reuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessaline");
    QApplication::setOrganizationName("Tessaline");

    project::Session session;
    session.ProgramDir = QApplication::applicationDirPath().toStdString();
    platform::QtUiServices ui(QDir(QApplication::applicationDirPath()).filePath("help"));

    shell::MainWindow main_window(session, ui, shell::culvert_catalogue());
    shell::SplashWindow splash;

    bool shown = false;
    const auto show_main = [&] {
        if (shown) return;
        shown = true;
        splash.close();
        main_window.show();
    };
    QObject::connect(&splash, &shell::SplashWindow::dismissed, show_main);

    // TESSALINE_SKIP_SPLASH=1 skips the three-second wait (tests, scripted runs).
    if (qEnvironmentVariableIntValue("TESSALINE_SKIP_SPLASH") == 1) {
        show_main();
    } else {
        splash.show();
        QTimer::singleShot(3000, show_main);
    }
    return app.exec();
}
