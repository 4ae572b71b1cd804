// main() for tests that touch Qt: a QApplication must exist before SQL drivers,
// widgets or QCoreApplication::applicationDirPath() are used. Settings go to a
// folder of this run's own, never to the user's real configuration, and tests
// running at the same time do not see each other's settings.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir config;
    if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
