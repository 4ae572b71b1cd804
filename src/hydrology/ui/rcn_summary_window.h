#pragma once

// FrmRCNSummary: the land-use lines of a TR-55 culvert's ticked groups with
// their soil group, curve number and area, in a scrolling table, and the
// total area and weighted curve number of the lines.

#include "hydrology/core/tr55_summary.h"

#include <QDialog>

#include <map>
#include <string>

class QTableWidget;

namespace platform {
class UiServices;
}

namespace hydrology {

class RcnSummaryWindow : public QDialog {
    Q_OBJECT
public:
    RcnSummaryWindow(platform::UiServices& ui, const RcnSummary& summary, QWidget* parent = nullptr);

    void print();  // the curve-number report is not built yet

private:
    platform::UiServices& ui_;
};

// SummaryRCN: "No RCN Areas Selected!" when no group is ticked; otherwise the
// summary window, modally. The land-use windows are not opened.
void show_rcn_summary(platform::UiServices& ui, const std::map<std::string, std::string>& record, QWidget* parent);

}  // namespace hydrology
