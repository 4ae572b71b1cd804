#pragma once

#include <QFrame>

namespace shell {

// The start-up window: the product and its version. A key or a click closes it.
class SplashWindow : public QFrame {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

signals:
    void dismissed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace shell
