// Tessaline: start-up.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessaline");
    QMainWindow window;
    window.setWindowTitle("Tessaline");
    window.setCentralWidget(new QLabel("Tessaline", &window));
    window.resize(640, 400);
    window.show();
    return app.exec();
}
