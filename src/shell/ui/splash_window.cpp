/*
 * Builds a frameless start-up box in the middle of the primary screen and turns a key or mouse
 * press into the dismissed signal. It does not hide or delete itself, so its owner has to act on
 * that signal.
 */
#include "shell/ui/splash_window.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace shell {

SplashWindow::SplashWindow(QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName("frmRivoSplash");
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    // Selecting by object name keeps the background rule off the labels.
    setStyleSheet("QFrame#frmRivoSplash { background: #f4f1e8; }");

    auto* logo = new QLabel("Tessaline", this);
    QFont big = logo->font();
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    logo->setFont(big);
    auto* version = new QLabel("TessalineVA - Version 2.1", this);
    version->setObjectName("lblVersion");
    auto* notice = new QLabel("Hydraulic design of road culverts for highway drainage engineers.", this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(notice, 0, Qt::AlignHCenter);
    // The layout must settle the size first, since the centring below subtracts half of it.
    adjustSize();
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::keyPressEvent(QKeyEvent*) { emit dismissed(); }
void SplashWindow::mousePressEvent(QMouseEvent*) { emit dismissed(); }

}  // namespace shell
