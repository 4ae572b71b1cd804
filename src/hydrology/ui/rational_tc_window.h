#pragma once

// The Rational Method's time-of-concentration window (frmTcRM): up to five
// flow segments, each switched on by its tick, whose travel times add up to
// the time of concentration in minutes. SAVE writes the total (at least 5.0)
// as the culvert's Tc with the window's inputs in TCSTR1, TCSTR2 and
// TCOPTIONSTR; any close writes a Tc of 5.0 when the total is below 5.
// Escape and the close box ask before dropping a change; CANCEL does not.

#include "hydrology/core/hydrology_window_result.h"
#include "hydrology/core/rational_tc.h"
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

class RationalTcWindow : public QDialog {
    Q_OBJECT
public:
    RationalTcWindow(const project::Session& session, platform::UiServices& ui,
                     const std::map<std::string, std::string>& culvert_row, QWidget* parent = nullptr);

    void save();  // cmdsaveTc

    // Escape and the close box: asks before dropping typed boxes or ticks.
    void reject() override;

    const HydrologyWindowResult& result() const { return result_; }

    // The names in the window's Tab order that no control answers to; empty in a sound build.
    const std::vector<std::string>& tab_stops_not_found() const { return tab_stops_not_found_; }

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Rule { None, Format, OverlandDistance, LowerElevation, ManningN, ListGuard, Partner };
    struct Field {
        Rule rule = Rule::None;
        int segment = 0;
        std::string partner;
    };

    QLineEdit* box(const std::string& name, const std::string& text, Rule rule = Rule::None, int segment = 0,
                   const std::string& partner = {});
    QComboBox* list(const std::string& name, const std::string& text, int guard_segment);
    std::string text(const std::string& name) const;
    void set(const std::string& name, const std::string& text);
    void enter_field(QWidget* w, const Field& f);
    void leave_field(QWidget* w, const Field& f);
    bool guard_elevations(int segment, QWidget* w);
    void warn(std::string_view message, std::string_view title = {});
    void segment_ticked(int segment, bool ticked);
    SegmentResult compute_segment(int segment);
    void update_total_tc();
    RationalTcLayout layout_of() const;

    platform::UiServices& ui_;
    platform::RefusedCharacterTeller refused_;
    platform::ExitQuestion exit_question_;
    TcUnits units_;
    bool in_rule_ = false;
    std::map<std::string, QWidget*> controls_;
    std::map<QObject*, Field> fields_;
    std::array<QCheckBox*, kTcFlags> ticks_{};
    HydrologyWindowResult result_;
    std::string culvert_tc_;  // the culvert's Tc when the window opened
    std::vector<std::string> tab_stops_not_found_;
};

// Shows the window modally and returns what it wrote.
HydrologyWindowResult show_rational_tc_window(const project::Session& session, platform::UiServices& ui,
                                              const std::map<std::string, std::string>& culvert_row,
                                              QWidget* parent);

}  // namespace hydrology
