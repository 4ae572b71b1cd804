// The flow-data tab of the culvert input window: the discharge method, its
// commands and the design, maximum and check discharges.

#include "input/core/field_rules.h"
#include "input/core/roadway_rules.h"
#include "input/ui/culvert_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace input {
namespace {
using C = CulvertColumn;
}  // namespace

// Each discharge and frequency box made here is bound to its record column, which is how record()
// and put() reach it. The method buttons and the compute button are bound to nothing:
// sync_flow_tab sets them from the record.
QWidget* CulvertWindow::build_flow_tab()
{
    auto* page = new QWidget(this);
    auto* page_layout = new QVBoxLayout(page);
    flow_frame_ = new QGroupBox("Flow Data", page);
    flow_frame_->setObjectName("Flow_Data_Frame");
    auto* frame = new QVBoxLayout(flow_frame_);

    // The order is the method index: button i hands i to choose_discharge_method, which looks it
    // up in kDischargeMethodCodes, and sync_flow_tab goes back from code to button the same way.
    // Reorder all of them together.
    const char* names[] = {"option_input_discharge", "option_dischargeRM", "option_dischargetr55"};
    const char* captions[] = {"Input Peak Discharge ", "Compute Discharge Using Rational Method",
                              "Compute Discharge Using TR-55"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[i], flow_frame_);
        option->setObjectName(names[i]);
        // Qt emits clicked for the user's click but not for setChecked, so sync_flow_tab can check
        // a button without running the choice again.
        connect(option, &QRadioButton::clicked, this, [this, i] { choose_discharge_method(i); });
        method_options_[std::size_t(i)] = option;
        frame->addWidget(option);
    }
    auto* compute_row = new QHBoxLayout;
    compute_ = new QPushButton("Compute Discharge...", flow_frame_);
    compute_->setObjectName("cmdComputeDischarge");
    // In a dialog a push button is auto-default, so Enter typed in a box could press it.
    compute_->setAutoDefault(false);
    connect(compute_, &QPushButton::clicked, this, [this] { compute_discharge(); });
    compute_tc_ = new QCheckBox("Time of concentration computed", flow_frame_);
    compute_tc_->setObjectName("Check_ComputeTc");
    compute_tc_->setEnabled(false);
    compute_row->addWidget(compute_);
    compute_row->addWidget(compute_tc_);
    compute_row->addStretch();
    frame->addLayout(compute_row);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Discharge", page), 0, 1);
    grid->addWidget(new QLabel("Storm Frequency (years)", page), 0, 3);
    // The four arrays are read in step, one row per level below the headings in row 0. For i = 1,
    // "Maximum" stands in grid row 2 with MaxQ bound to MAXQ and frequency box 1 bound to
    // MSTORMFREQ.
    const char* levels[] = {"Design", "Maximum", "Check"};
    const char* boxes[] = {"DesignDischarge", "MaxQ", "CheckQ"};
    const C discharge_columns[] = {C::DESIGNDISCHARGE, C::MAXQ, C::CHECKQ};
    const C frequency_columns[] = {C::DSTORMFREQ, C::MSTORMFREQ, C::CSTORMFREQ};
    for (int i = 0; i < 3; ++i) {
        auto* discharge = line(boxes[i], 10, true);
        auto* frequency = line(control_name("DMstormfreq", i), 10, true);
        if (i == 2) frequency->setEnabled(false);  // the check storm is always the 2-year storm
        grid->addWidget(new QLabel(levels[i], page), i + 1, 0);
        grid->addWidget(discharge, i + 1, 1);
        grid->addWidget(unit_label("cfscms", "cfs"), i + 1, 2);
        grid->addWidget(frequency, i + 1, 3);
        bind(discharge_columns[i], discharge);
        bind(frequency_columns[i], frequency);
    }
    grid->setColumnStretch(4, 1);
    frame->addLayout(grid);
    frame->addStretch();
    page_layout->addWidget(flow_frame_);
    return page;
}

// A code that matches none of the methods leaves the buttons as they were. Index 0 is the typed
// discharge, which has nothing to compute, so its compute button is hidden.
void CulvertWindow::sync_flow_tab(const CulvertRecord& r)
{
    for (std::size_t i = 0; i < kDischargeMethodCodes.size(); ++i) {
        if (r[C::DISCHARGEVAL] != kDischargeMethodCodes[i]) continue;
        method_options_[i]->setChecked(true);
        compute_->setVisible(i != 0);
    }
}

void CulvertWindow::choose_discharge_method(int index)
{
    CulvertRecord r = record();
    // The qualifier is needed because the member of the same name hides the free function. The
    // rule works on a copy, so when it returns false the boxes, the check mark and the compute
    // button all stay untouched.
    if (!input::choose_discharge_method(r, kDischargeMethodCodes[std::size_t(index)])) return;
    put(r);
    compute_tc_->setChecked(false);
    compute_->setVisible(index != 0);
}

void CulvertWindow::compute_discharge()
{
    const std::string method = record()[C::DISCHARGEVAL];
    // Calling an empty std::function throws, so the hook is tested first; without one the user is
    // told that the window is not available.
    if (hooks_.open_hydrology_window && (method == "CRM" || method == "CTR")) {
        hooks_.open_hydrology_window(*this, method);
        return;
    }
    not_available(method == "CTR" ? "The TR-55 discharge window" : "The Rational Method discharge window");
}

}  // namespace input
