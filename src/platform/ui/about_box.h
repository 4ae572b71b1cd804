#pragma once

#include <QDialog>

namespace platform {

// "About Rivenor": the family name, the product and its version, the notices.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace platform
