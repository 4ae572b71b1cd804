#pragma once

// UiServices for tests: answers questions and file dialogs from scripts given
// in advance, records every message, and hands modal windows to the test.

#include "platform/ui/ui_services.h"

#include <QDialog>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class ScriptedUiServices : public platform::UiServices {
public:
    // Answers to the next questions, in order. A question with no scripted
    // answer left fails the test and gets the message's default answer.
    std::deque<platform::Answer> answers;
    // Questions answered with the Enter key, as a user who presses it at
    // once: the next `enters` questions get their default button, before any
    // scripted answer is used.
    int enters = 0;
    // Called with each question (a message with more than an OK button) while
    // it is on screen, before its answer is taken.
    std::function<void(const platform::Message&)> while_asked;
    // Results of the next file dialogs (no value: the user cancelled).
    std::deque<std::optional<std::string>> files;
    std::deque<std::optional<std::string>> texts;

    // Called with a window shown modally, found by its objectName; the handler
    // drives it (fills fields, clicks buttons) and returns. A window without a
    // handler is closed at once as if by its close box.
    std::map<QString, std::function<void(QDialog&)>> on_modal;

    // Everything that happened, in order.
    std::vector<platform::Message> messages;
    std::vector<platform::FileRequest> file_requests;
    std::vector<QString> modals_shown;
    std::vector<std::string> urls_opened;
    std::vector<std::string> files_opened;
    int help_shown = 0;
    std::vector<std::string> help_topics;
    int about_shown = 0;
    int busy_depth = 0;
    // What open_file answers: false as on a desktop with no program for the file.
    bool open_file_succeeds = true;

    platform::Answer ask(const platform::Message& message) override;
    std::optional<std::string> choose_file(const platform::FileRequest& request) override;
    std::optional<std::string> input_text(const std::string& title, const std::string& prompt,
                                          const std::string& initial) override;
    int run_modal(QDialog& dialog) override;
    bool open_url(const std::string& url) override;
    bool open_file(const std::string& path) override;
    void show_help(const std::string& topic = {}) override
    {
        ++help_shown;
        help_topics.push_back(topic);
    }
    void show_about() override { ++about_shown; }
    void set_busy(bool busy) override { busy_depth += busy ? 1 : -1; }

    // The texts of the messages shown so far.
    std::vector<std::string> message_texts() const;
};

}  // namespace testing_support
