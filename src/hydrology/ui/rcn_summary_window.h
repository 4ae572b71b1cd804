#pragma once

// FrmRCNSummary: the land-use lines of a TR-55 culvert's ticked groups with
// their soil group, curve number and area, in a scrolling table, and the
// total area and weighted curve number of the lines.

#include "hydrology/core/tr55_summary.h"

#include <QDialog>

#include <functional>
#include <map>
#include <string>

class QTableWidget;

namespace platform {
class UiServices;
}

namespace hydrology {

struct RcnSummaryHooks {
    // PRINT SUMMARY: prints the culvert's lines and totals as the window shows them; the window
    // stays open. Unset: the window says that the report is not available yet.
    std::function<void(const std::string& culvert_number, const RcnSummary& summary, QWidget* window)> print_report;
};

class RcnSummaryWindow : public QDialog {
    Q_OBJECT
public:
    RcnSummaryWindow(platform::UiServices& ui, const RcnSummary& summary, QWidget* parent = nullptr,
                     RcnSummaryHooks hooks = {}, std::string culvert_number = {});

    void print();  // PRINT_RCNSUMMARY

private:
    platform::UiServices& ui_;
    RcnSummary summary_;
    RcnSummaryHooks hooks_;
    std::string culvert_number_;
};

// SummaryRCN: "No RCN Areas Selected!" when no group is ticked; otherwise the
// summary window, modally, for the record's CULVERT_NUMBER. The land-use windows are not opened.
void show_rcn_summary(platform::UiServices& ui, const std::map<std::string, std::string>& record, QWidget* parent,
                      RcnSummaryHooks hooks = {});

}  // namespace hydrology
