#pragma once

#include "platform/ui/ui_services.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace platform {

class HelpWindow;

// UiServices on real Qt dialogs and the desktop's own programs.
class QtUiServices : public UiServices {
public:
    // `help_folder` holds the help pages (index.html is the default topic).
    explicit QtUiServices(QString help_folder);
    ~QtUiServices() override;

    Answer ask(const Message& message) override;
    std::optional<std::string> choose_file(const FileRequest& request) override;
    std::optional<std::string> input_text(const std::string& title, const std::string& prompt,
                                          const std::string& initial) override;
    int run_modal(QDialog& dialog) override;
    bool open_url(const std::string& url) override;
    bool open_file(const std::string& path) override;
    void show_help(const std::string& topic = {}) override;
    void show_about() override;
    void set_busy(bool busy) override;

private:
    QWidget* active_window() const;
    // Makes `owner` (a modal window, or none) the owner of the help window, so
    // that the modal window shown last never blocks the help.
    void hand_help_to(QWidget* owner);
    QString help_folder_;
    QPointer<HelpWindow> help_;
    int busy_depth_ = 0;
};

}  // namespace platform
