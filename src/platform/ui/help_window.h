#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace platform {

// The help viewer: the program's HTML help pages, shipped beside the program,
// in a browser window with back and forward. Escape closes it.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QString help_folder, QWidget* parent = nullptr);
    void show_default_topic();
    // The section of the pages with that anchor; the start when empty.
    void show_topic(const QString& topic);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString folder_;
    QTextBrowser* browser_;
};

}  // namespace platform
