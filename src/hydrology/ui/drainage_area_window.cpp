#include "hydrology/ui/drainage_area_window.h"

#include "common/unit_constants.h"
#include "platform/qt_text.h"
#include "platform/ui/input_filters.h"
#include "platform/ui/ui_services.h"
#include "project/store/session.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hydrology {
namespace {

using platform::q;

QString indexed(const char* array, int i) { return QStringLiteral("%1(%2)").arg(array).arg(i); }

std::string column(const std::map<std::string, std::string>& row, const char* name)
{
    const auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

QLabel* heading(const QString& text, QWidget* parent, const char* name = nullptr)
{
    auto* label = new QLabel(text, parent);
    if (name) label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// A row's box as the user knows it: "Area of Paved and Roof Areas",
// "C of Residential Lots 10,000 sq. ft.".
std::string box_caption(const char* array, int row)
{
    std::string type(kSubAreaTypes[std::size_t(row)].caption);
    const auto first = type.find_first_not_of(" -");
    const auto last = type.find_last_not_of(' ');
    type = first == std::string::npos ? std::string() : type.substr(first, last - first + 1);
    if (row >= 3 && row <= 6) type = "Residential " + type;
    return std::string(std::string_view(array) == "Area" ? "Area" : "C") + " of " + type;
}

}  // namespace

DrainageAreaWindow::DrainageAreaWindow(const project::Session& session, platform::UiServices& ui,
                                       const std::map<std::string, std::string>& culvert_row, QWidget* parent)
    : QDialog(parent), refused_(*this), exit_question_(ui)
{
    setObjectName("frmCSarea");
    setWindowTitle("DRAINAGE AREA");
    const bool english = common::is_english(session.UnitSystem);
    decimals_ = english ? 3 : 4;

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    grid->addWidget(heading("TYPE OF DRAINAGE AREA", this), 0, 0);
    grid->addWidget(heading(english ? "A (Acres)" : "A (Hectares)", this, "Area_Frame"), 0, 1);
    grid->addWidget(heading("C - Range", this), 0, 2);
    grid->addWidget(heading("C", this), 0, 3);
    grid->addWidget(heading("C * A", this), 0, 4);
    int grid_row = 1;
    for (int i = 0; i < kSubAreaRows; ++i) {
        if (i == 3) grid->addWidget(new QLabel("RESIDENTIAL:", this), grid_row++, 0);
        const SubAreaType& type = kSubAreaTypes[std::size_t(i)];
        grid->addWidget(new QLabel(q(type.caption), this), grid_row, 0);
        const auto box = [this](const char* array, int index, bool editable) {
            auto* e = new QLineEdit(this);
            e->setObjectName(indexed(array, index));
            e->setFixedWidth(90);
            if (editable) {
                platform::numeric_key_filter(e, platform::NumberSign::PositiveOnly,
                                             [this, caption = box_caption(array, index)](QChar typed) {
                                                 refused_.tell(caption, typed, false);
                                             });
                platform::select_all_on_focus(e);
                e->installEventFilter(this);
            } else {
                platform::show_read_only(e);
            }
            return e;
        };
        area_[std::size_t(i)] = box("Area", i, true);
        c_[std::size_t(i)] = box("Cval", i, true);
        product_[std::size_t(i)] = box("CA", i, false);
        auto* range = new QLabel(q(type.c_range), this);
        range->setObjectName(indexed("Crange", i));
        grid->addWidget(area_[std::size_t(i)], grid_row, 1);
        grid->addWidget(range, grid_row, 2);
        grid->addWidget(c_[std::size_t(i)], grid_row, 3);
        grid->addWidget(product_[std::size_t(i)], grid_row, 4);
        ++grid_row;
    }
    layout->addLayout(grid);

    auto* totals = new QGridLayout;
    total_area_ = new QLineEdit(this);
    total_area_->setObjectName("TAREA");
    total_ca_ = new QLineEdit(this);
    total_ca_->setObjectName("TCA");
    for (QLineEdit* e : {total_area_, total_ca_}) {
        platform::show_read_only(e);
        e->setFixedWidth(90);
    }
    auto* unit = new QLabel(english ? "Ac." : "Ha", this);
    unit->setObjectName("TAunit");
    totals->addWidget(new QLabel("Total Area", this), 0, 0);
    totals->addWidget(total_area_, 0, 1);
    totals->addWidget(unit, 0, 2);
    totals->addWidget(new QLabel("Total C * A", this), 0, 4);
    totals->addWidget(total_ca_, 0, 5);
    totals->setColumnStretch(3, 1);
    layout->addLayout(totals);

    auto* commands = new QHBoxLayout;
    const std::pair<const char*, const char*> buttons[] = {
        {"cmdcomputearea", "COMPUTE"}, {"cmdsavearea", "SAVE"}, {"cmdcancelarea", "CANCEL"}};
    for (const auto& [name, caption] : buttons) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        commands->addWidget(b);
        const std::string n = name;
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (n == "cmdcomputearea")
                compute();
            else if (n == "cmdsavearea")
                save();
            else
                QDialog::reject();  // CANCEL: dropping the typing is what was asked for
        });
    }
    layout->addLayout(commands);
    layout->addWidget(new platform::TypingNote(this));
    exit_question_.watch(*this);

    rows_ = open_sub_areas(column(culvert_row, "AREABUFSTR1"), column(culvert_row, "CBUFSTR1"));
    show_rows();
}

void DrainageAreaWindow::read_boxes()
{
    for (int i = 0; i < kSubAreaRows; ++i) {
        rows_.area[std::size_t(i)] = area_[std::size_t(i)]->text().toStdString();
        rows_.c[std::size_t(i)] = c_[std::size_t(i)]->text().toStdString();
    }
}

void DrainageAreaWindow::show_rows()
{
    const auto set = [](QLineEdit* e, const std::string& text) {
        if (e->text() != q(text)) e->setText(q(text));
    };
    for (int i = 0; i < kSubAreaRows; ++i) {
        set(area_[std::size_t(i)], rows_.area[std::size_t(i)]);
        set(c_[std::size_t(i)], rows_.c[std::size_t(i)]);
        set(product_[std::size_t(i)], rows_.product[std::size_t(i)]);
    }
    set(total_area_, rows_.total_area);
    set(total_ca_, rows_.total_ca);
}

bool DrainageAreaWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !in_rule_ && platform::is_field_focus_change(event)) {
        in_rule_ = true;
        for (int i = 0; i < kSubAreaRows; ++i) {
            if (watched != area_[std::size_t(i)] && watched != c_[std::size_t(i)]) continue;
            read_boxes();
            if (watched == area_[std::size_t(i)])
                leave_area(rows_, i, decimals_);
            else
                leave_c(rows_, i);
            show_rows();
            if (watched == area_[std::size_t(i)]) area_[std::size_t(i)]->setCursorPosition(0);
        }
        in_rule_ = false;
    }
    return QDialog::eventFilter(watched, event);
}

void DrainageAreaWindow::compute()
{
    read_boxes();
    compute_area_totals(rows_);
    show_rows();
}

void DrainageAreaWindow::save()
{
    compute();
    const auto [areas, cs] = pack_area_lists(rows_);
    result_.texts = {{"AREABUFSTR1", areas}, {"CBUFSTR1", cs}, {"RCN_CA", rows_.total_ca},
                     {"DRAIN_AREA", rows_.total_area}};
    result_.saved = true;
    accept();
}

void DrainageAreaWindow::reject()
{
    if (exit_question_.may_close()) QDialog::reject();
}

HydrologyWindowResult show_drainage_area_window(const project::Session& session, platform::UiServices& ui,
                                                const std::map<std::string, std::string>& culvert_row,
                                                QWidget* parent)
{
    DrainageAreaWindow window(session, ui, culvert_row, parent);
    platform::add_help_key(window, ui, "area");
    ui.run_modal(window);
    return window.result();
}

}  // namespace hydrology
