#include "platform/ui/ui_services.h"

namespace platform {

void UiServices::tell(const std::string& text, Icon icon, const std::string& title)
{
    ask(Message{title, text, icon, Buttons::Ok, Answer::Ok, false});
}

bool UiServices::ask_yes_no(const std::string& text, Icon icon, const std::string& title, Answer default_answer)
{
    return ask(Message{title, text, icon, Buttons::YesNo, default_answer, false}) == Answer::Yes;
}

}  // namespace platform
