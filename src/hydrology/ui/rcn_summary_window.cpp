#include "hydrology/ui/rcn_summary_window.h"

#include "platform/ui/ui_services.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hydrology {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

RcnSummaryWindow::RcnSummaryWindow(platform::UiServices& ui, const RcnSummary& summary, QWidget* parent,
                                   RcnSummaryHooks hooks, std::string culvert_number)
    : QDialog(parent), ui_(ui), summary_(summary), hooks_(std::move(hooks)), culvert_number_(std::move(culvert_number))
{
    setObjectName("FrmRCNSummary");
    platform::add_help_key(*this, ui, "rcnsummary");
    setWindowTitle("RCN and Area Summary");
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox("RCN and AREA SUMMARY ", this);
    auto* layout = new QVBoxLayout(frame);

    auto* table = new QTableWidget(int(summary.lines.size()), 4, frame);
    table->setObjectName("SummaryLines");
    table->setHorizontalHeaderLabels({"Cover Description and Hydrologic Condition", "HSG", "RCN", "AREA"});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    for (int i = 0; i < int(summary.lines.size()); ++i) {
        const RcnSummaryLine& line = summary.lines[std::size_t(i)];
        const std::string texts[] = {line.cover, line.hsg, line.rcn, line.area};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(q(texts[c]));
            if (c > 0) item->setTextAlignment(Qt::AlignCenter);
            table->setItem(i, c, item);
        }
    }
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c) table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    layout->addWidget(table);

    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    auto add_total = [&](const char* label, const char* name, const std::string& text) {
        totals->addWidget(new QLabel(label, frame));
        auto* box = new QLineEdit(q(text), frame);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(100);
        totals->addWidget(box);
    };
    add_total("TOTAL AREA", "TotalAREA", summary.total_area);
    add_total("Weighted RCN", "wt_RCN", summary.weighted_rcn);
    layout->addLayout(totals);
    outer->addWidget(frame, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* print_button = new QPushButton("PRINT SUMMARY", this);
    print_button->setObjectName("PRINT_RCNSUMMARY");
    auto* back = new QPushButton("RETURN TO MAIN MENU", this);
    back->setObjectName("RETURN");
    for (auto* b : {print_button, back}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    connect(print_button, &QPushButton::clicked, this, [this] { print(); });
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    resize(760, 480);
}

void RcnSummaryWindow::print()
{
    if (hooks_.print_report) {
        hooks_.print_report(culvert_number_, summary_, this);
        return;
    }
    ui_.tell("The curve-number report is not available in this version of Tessaline yet.", platform::Icon::Information);
}

void show_rcn_summary(platform::UiServices& ui, const std::map<std::string, std::string>& record, QWidget* parent,
                      RcnSummaryHooks hooks)
{
    if (!any_land_use_ticked(record)) {
        ui.tell(kNoRcnAreasMessage, platform::Icon::Warning);
        return;
    }
    const auto number = record.find("CULVERT_NUMBER");
    RcnSummaryWindow window(ui, rcn_summary(record), parent, std::move(hooks),
                            number == record.end() ? std::string() : number->second);
    ui.run_modal(window);
}

}  // namespace hydrology
