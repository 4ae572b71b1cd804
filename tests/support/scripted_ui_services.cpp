/*
 * Stands in for the user: each call is recorded or takes the next entry from the front of its
 * queue, so a test fills the queues before it triggers the code. A question or dialog that finds
 * its queue empty adds a test failure but still returns, letting the code under test run on. Modal
 * windows run no event loop of their own; a handler acts on them directly.
 */
#include "support/scripted_ui_services.h"

#include <gtest/gtest.h>

namespace testing_support {

platform::Answer ScriptedUiServices::ask(const platform::Message& message)
{
    messages.push_back(message);
    // A plain notice returns here, so it uses up neither an Enter nor a scripted answer.
    if (message.buttons == platform::Buttons::Ok) return platform::Answer::Ok;
    if (while_asked) while_asked(message);
    // With enters at 1 and one answer queued, the first question gets its default and the second
    // the queued answer.
    if (enters > 0) {
        --enters;
        return message.default_answer;
    }
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << message.text;
        return message.default_answer;
    }
    const platform::Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> ScriptedUiServices::choose_file(const platform::FileRequest& request)
{
    file_requests.push_back(request);
    if (files.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title;
        return std::nullopt;
    }
    // A queued entry without a value is a cancel the test planned, unlike an empty queue.
    auto f = files.front();
    files.pop_front();
    return f;
}

std::optional<std::string> ScriptedUiServices::input_text(const std::string& title, const std::string&,
                                                          const std::string&)
{
    if (texts.empty()) {
        ADD_FAILURE() << "unexpected text-entry box: " << title;
        return std::nullopt;
    }
    auto t = texts.front();
    texts.pop_front();
    return t;
}

int ScriptedUiServices::run_modal(QDialog& dialog)
{
    modals_shown.push_back(dialog.objectName());
    dialog.show();
    // The handler runs to its end before the window is closed, and may close it itself.
    if (auto it = on_modal.find(dialog.objectName()); it != on_modal.end()) it->second(dialog);
    if (dialog.isVisible()) dialog.close();
    if (dialog.isVisible()) dialog.hide();  // a window that refused to close: the test has seen it
    return dialog.result();
}

bool ScriptedUiServices::open_url(const std::string& url)
{
    urls_opened.push_back(url);
    return true;
}

bool ScriptedUiServices::open_file(const std::string& path)
{
    files_opened.push_back(path);
    return open_file_succeeds;
}

std::vector<std::string> ScriptedUiServices::message_texts() const
{
    std::vector<std::string> texts_shown;
    for (const auto& m : messages) texts_shown.push_back(m.text);
    return texts_shown;
}

}  // namespace testing_support
