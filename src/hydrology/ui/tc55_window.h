#pragma once

// FrmTc55: the TR-55 time of concentration as the sum of up to five travel
// times (sheet flow, two shallow concentrated flow segments, two channel or
// pipe segments). Ticking a segment computes it; SAVE writes the total into
// the culvert's Tc and the boxes into TCSTR1, TCSTR2 and TCOPTIONSTR.
// Escape and the close box ask before dropping a change; CANCEL does not.

#include "hydrology/core/hydrology_window_result.h"
#include "platform/ui/exit_question.h"
#include "platform/ui/typing_note.h"

#include <QDialog>

#include <array>
#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace platform {
class UiServices;
}
namespace project {
struct Session;
}

namespace hydrology {

class Tc55Window : public QDialog {
    Q_OBJECT
public:
    // `record` is the culvert record by column, as the input window holds it.
    Tc55Window(const project::Session& session, platform::UiServices& ui,
               const std::map<std::string, std::string>& record, QWidget* parent = nullptr);
    // The window keeps the session: a temporary one would be gone while the window still reads it.
    Tc55Window(project::Session&&, platform::UiServices&, const std::map<std::string, std::string>&,
               QWidget* = nullptr) = delete;

    const HydrologyWindowResult& result() const { return result_; }

    void save();             // cmdsaveTc
    void update_total_tc();  // the sum of the five travel times into TotalTc

    // Escape and the close box: asks before dropping typed boxes or ticks.
    void reject() override;

    // The texts of every packed box, by name.
    std::map<std::string, std::string> boxes() const;

    // The names in the window's Tab order that no control answers to; empty in a sound build.
    const std::vector<std::string>& tab_stops_not_found() const { return tab_stops_not_found_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void build();
    QLineEdit* number_box(QWidget* parent, const char* name);
    QLineEdit* shown_box(QWidget* parent, const char* name, bool result_box);
    QComboBox* list_box(QWidget* parent, const char* name, const QStringList& items);
    void set_box(const std::string& name, const std::string& text);
    std::string text(const std::string& name) const;
    void segment_clicked(int segment, bool ticked);
    void leave_lower_elevation(int segment);
    bool check_sheet_distance();
    void check_elevations(int segment);
    void show_metric_units();

    const project::Session& session_;
    platform::UiServices& ui_;
    platform::RefusedCharacterTeller refused_;
    platform::ExitQuestion exit_question_;
    HydrologyWindowResult result_;
    std::map<std::string, QLineEdit*> lines_;
    std::map<std::string, QComboBox*> lists_;
    std::array<QCheckBox*, 5> checks_{};
    std::vector<QLabel*> ftm_, ftpftmpm_;
    bool closing_done_ = false;
    std::string culvert_tc_;  // the culvert's Tc when the window opened
    std::vector<std::string> tab_stops_not_found_;
};

// Shows FrmTc55 modally and returns what it wrote.
HydrologyWindowResult show_tc55_window(const project::Session& session, platform::UiServices& ui,
                                  const std::map<std::string, std::string>& record, QWidget* parent);

}  // namespace hydrology
