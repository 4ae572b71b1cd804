#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace platform {

// The help viewer: the program's HTML help pages, shipped beside the program,
// in a browser window with back and forward.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QString help_folder, QWidget* parent = nullptr);
    void show_default_topic();

private:
    QString folder_;
    QTextBrowser* browser_;
};

}  // namespace platform
