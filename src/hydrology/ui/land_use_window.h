#pragma once

// The five TR-55 land-use windows (frmUA, frmCAL1, frmCAL2, frmASR, frmOAL):
// one class set up per member. Each row takes its area on soil groups A to D
// beside the default curve numbers; leaving a box recomputes the row's
// weighted curve number and the totals; SAVE writes the group's total area,
// curve number, packed areas (and the idle-land curve numbers) and ticks it.
// CANCEL writes nothing; Escape and the close box ask first after a change.

#include "hydrology/core/land_use.h"
#include "hydrology/core/hydrology_window_result.h"
#include "platform/ui/exit_question.h"
#include "platform/ui/typing_note.h"

#include <QDialog>

#include <array>
#include <map>
#include <string>
#include <vector>

class QLineEdit;
class QLabel;

namespace platform {
class UiServices;
}
namespace project {
struct Session;
}

namespace hydrology {

class LandUseWindow : public QDialog {
    Q_OBJECT
public:
    // `record` is the culvert record by column, as the input window holds it.
    LandUseWindow(const project::Session& session, platform::UiServices& ui, const LandUseMember& member,
                  const std::map<std::string, std::string>& record, QWidget* parent = nullptr);

    const HydrologyWindowResult& result() const { return result_; }

    void save();   // cmdsavearea
    void clear();  // cmdClear
    // recompute_land_use_row: the row's curve number, then the totals.
    void recompute_land_use_row(int k);

    // Escape and the close box: asks before dropping typed boxes.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void gather();  // boxes -> sheet
    void show_row(int k);
    void show_totals();

    platform::UiServices& ui_;
    platform::RefusedCharacterTeller refused_;
    platform::ExitQuestion exit_question_;
    const LandUseMember& member_;
    LandUseSheet sheet_;
    HydrologyWindowResult result_;
    std::vector<std::array<QLineEdit*, 4>> area_boxes_, cn_boxes_;
    std::vector<QLineEdit*> row_cn_boxes_;
    std::map<QObject*, int> row_of_;
    QLineEdit* total_cn_ = nullptr;
    QLineEdit* total_area_ = nullptr;
    std::string unit_system_;
    std::string saved_area_;  // the group's area in the culvert record when the window opened
};

// Shows the group's window modally and returns what it wrote.
HydrologyWindowResult show_land_use_window(const project::Session& session, platform::UiServices& ui,
                                      const LandUseMember& member, const std::map<std::string, std::string>& record,
                                      QWidget* parent);

// Command1(index) of the flow-data tab: the group's window (0 urban, 1 and 2
// cultivated, 3 arid rangelands, 4 other agricultural), then, whether it was
// saved or cancelled, the composite curve number and drainage area into
// RCN_CA and DRAIN_AREA. A group that holds no number is reported and the two
// are left as they were.
HydrologyWindowResult run_land_use_command(const project::Session& session, platform::UiServices& ui, int index,
                                      const std::map<std::string, std::string>& record, QWidget* parent);

}  // namespace hydrology
