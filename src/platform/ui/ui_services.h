#pragma once

// The one way a window talks to the user outside its own controls: questions
// and messages, file dialogs, the text-entry box, modal windows, the desktop's
// own programs (browser, spreadsheet) and the help. Windows receive a
// UiServices and never open a message box or dialog themselves, so a test can
// answer every question and see every message.

#include <functional>
#include <optional>
#include <string>

class QDialog;
class QWidget;

namespace platform {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
    std::string title;  // empty: the application's title, "Tessaline"
    std::string text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer default_answer = Answer::Ok;
    bool system_modal = false;
};

// One use of the file dialog; every use sets all it needs, nothing carries over.
struct FileRequest {
    enum class Mode { Open, Save } mode = Mode::Open;
    std::string title;
    std::string filter;          // Qt form: "Tessaline files (*.tlq)"
    std::string start_folder;
    std::string default_suffix;  // "tlq": added to a typed name without one
    bool confirm_overwrite = false;  // the save dialog asks before replacing a file itself
};

inline constexpr const char* kApplicationTitle = "Tessaline";

class UiServices;

// The address of the NOAA precipitation-frequency map page for Virginia: a
// setting ("NoaaMapPageUrl"), with the public address as its default.
std::string noaa_map_page_url();

// Opens the NOAA map page in the desktop's browser and shows its address in a
// message, from which it can be copied where no browser opens.
void open_noaa_map_page(UiServices& ui);
std::string noaa_map_page_text(const std::string& url);

// Makes F1 anywhere in `window` open the help at `topic`, for windows that have
// no Help menu of their own.
void add_help_key(QWidget& window, UiServices& ui, std::string topic);

class UiServices {
public:
    virtual ~UiServices() = default;

    // Shows a message box and returns the button chosen.
    virtual Answer ask(const Message& message) = 0;

    // A message with an OK button.
    void tell(const std::string& text, Icon icon = Icon::None, const std::string& title = {});
    // A Yes/No question; true for Yes.
    bool ask_yes_no(const std::string& text, Icon icon, const std::string& title = {},
                    Answer default_answer = Answer::Yes);
    // "Exit without Saving?", asked by a window that closes with unsaved entries; No is the
    // default. True for Yes.
    bool ask_exit_without_saving();

    // The file dialog; no value when the user cancels.
    virtual std::optional<std::string> choose_file(const FileRequest& request) = 0;

    // The text-entry box; no value when the user cancels.
    virtual std::optional<std::string> input_text(const std::string& title, const std::string& prompt,
                                                  const std::string& initial) = 0;

    // Shows a window modally and returns its result (QDialog::Accepted or Rejected).
    virtual int run_modal(QDialog& dialog) = 0;

    // Hands an address or a file to the desktop's own program; false when that failed.
    virtual bool open_url(const std::string& url) = 0;
    virtual bool open_file(const std::string& path) = 0;

    // Shows the program's help at a topic (an anchor of the help pages, such
    // as "input" for the culvert input window), or at its start when empty.
    // The help is usable at once, even over a modal window, and Escape closes it.
    virtual void show_help(const std::string& topic = {}) = 0;

    // Shows the about box modally.
    virtual void show_about() = 0;

    // The busy cursor while a command works.
    virtual void set_busy(bool busy) = 0;
};

// Holds the busy cursor for the life of the object.
class BusyCursor {
public:
    explicit BusyCursor(UiServices& ui) : ui_(ui) { ui_.set_busy(true); }
    ~BusyCursor() { ui_.set_busy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    UiServices& ui_;
};

}  // namespace platform
