#pragma once

// The Rational Method's drainage-area window (frmCSarea): up to 15 sub-areas,
// each a type of land with its range of the runoff coefficient C, their
// products C·A and the totals. SAVE hands the totals and the two sub-area
// lists back to the culvert record; CANCEL and the close box hand back nothing
// (Escape and the close box ask first when a box was typed in).

#include "hydrology/core/hydrology_window_result.h"
#include "hydrology/core/rational_area.h"
#include "platform/ui/exit_question.h"
#include "platform/ui/typing_note.h"

#include <QDialog>

#include <array>
#include <map>
#include <string>

class QLabel;
class QLineEdit;

namespace platform {
class UiServices;
}
namespace project {
struct Session;
}

namespace hydrology {

class DrainageAreaWindow : public QDialog {
    Q_OBJECT
public:
    // `culvert_row` is the culvert record as the input window holds it (column -> text).
    DrainageAreaWindow(const project::Session& session, platform::UiServices& ui,
                       const std::map<std::string, std::string>& culvert_row, QWidget* parent = nullptr);

    void compute();  // cmdcomputearea
    void save();     // cmdsavearea

    const HydrologyWindowResult& result() const { return result_; }

    // Escape and the close box: asks before dropping typed sub-areas.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void read_boxes();
    void show_rows();

    platform::RefusedCharacterTeller refused_;
    SubAreas rows_;
    platform::ExitQuestion exit_question_;
    int decimals_ = 3;
    bool in_rule_ = false;
    std::array<QLineEdit*, kSubAreaRows> area_{}, c_{}, product_{};
    QLineEdit *total_area_ = nullptr, *total_ca_ = nullptr;
    HydrologyWindowResult result_;
};

// Shows the window modally and returns what it wrote.
HydrologyWindowResult show_drainage_area_window(const project::Session& session, platform::UiServices& ui,
                                                const std::map<std::string, std::string>& culvert_row,
                                                QWidget* parent);

}  // namespace hydrology
