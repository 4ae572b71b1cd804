#include "platform/ui/ui_services.h"

#include <QSettings>
#include <QShortcut>
#include <QWidget>

namespace platform {

void UiServices::tell(const std::string& text, Icon icon, const std::string& title)
{
    ask(Message{title, text, icon, Buttons::Ok, Answer::Ok, false});
}

bool UiServices::ask_yes_no(const std::string& text, Icon icon, const std::string& title, Answer default_answer)
{
    return ask(Message{title, text, icon, Buttons::YesNo, default_answer, false}) == Answer::Yes;
}

std::string noaa_map_page_url()
{
    const QSettings settings;
    return settings
        .value("NoaaMapPageUrl", "https://hdsc.nws.noaa.gov/hdsc/pfds/pfds_map_cont.html?bkmrk=va")
        .toString()
        .toStdString();
}

void open_noaa_map_page(UiServices& ui) { ui.open_url(noaa_map_page_url()); }

void add_help_key(QWidget& window, UiServices& ui, std::string topic)
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    key->setObjectName("helpKey");
    QObject::connect(key, &QShortcut::activated, &window, [&ui, topic = std::move(topic)] { ui.show_help(topic); });
}

}  // namespace platform
