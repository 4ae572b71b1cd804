/*
 * Builds the common messages, the map page and the F1 key on top of the virtual UiServices calls.
 * The tell and question helpers all end in ask, so an implementation of that one method sees each
 * of their messages.
 */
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
    // An answer other than Yes counts as no.
    return ask(Message{title, text, icon, Buttons::YesNo, default_answer, false}) == Answer::Yes;
}

bool UiServices::ask_exit_without_saving()
{
    return ask_yes_no("Exit without Saving?", Icon::Information, kApplicationTitle, Answer::No);
}

std::string noaa_map_page_url()
{
    // The built-in address is used when the setting is missing; a stored value, even an empty one,
    // wins over it.
    const QSettings settings;
    return settings
        .value("NoaaMapPageUrl", "https://hdsc.nws.noaa.gov/hdsc/pfds/pfds_map_cont.html?bkmrk=va")
        .toString()
        .toStdString();
}

std::string noaa_map_page_text(const std::string& url)
{
    return "The NOAA precipitation-frequency map of Virginia shows the stations. It is opened in your web browser; "
           "if no browser opens, copy this address into one:\n\n" + url;
}

void open_noaa_map_page(UiServices& ui)
{
    // A desktop without a browser may take the request and show nothing: the
    // address is always shown as well, where it can be copied.
    const std::string url = noaa_map_page_url();
    ui.open_url(url);
    ui.tell(noaa_map_page_text(url), Icon::Information);
}

void add_help_key(QWidget& window, UiServices& ui, std::string topic)
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    key->setObjectName("helpKey");
    // The handler keeps a reference to `ui`, which must therefore outlive the window, but its own
    // copy of the topic.
    QObject::connect(key, &QShortcut::activated, &window, [&ui, topic = std::move(topic)] { ui.show_help(topic); });
}

}  // namespace platform
