#include "hydrology/ui/land_use_window.h"

#include "common/unit_constants.h"
#include "hydrology/core/curve_number.h"
#include "platform/qt_text.h"
#include "platform/ui/input_filters.h"
#include "platform/ui/ui_services.h"
#include "project/store/session.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace hydrology {
namespace {

using platform::q;
QString indexed(const char* name, int index) { return QStringLiteral("%1[%2]").arg(name).arg(index); }

constexpr std::array<const char*, 4> kAreaNames{"A1", "B1", "C1", "D1"};
constexpr std::array<const char*, 4> kCnNames{"hsg_a", "hsg_b", "hsg_c", "hsg_d"};

QLineEdit* small_box(QWidget* parent, const QString& name, int width = 58)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(width);
    return box;
}

}  // namespace

LandUseWindow::LandUseWindow(const project::Session& session, platform::UiServices& ui, const LandUseMember& member,
                             const std::map<std::string, std::string>& record, QWidget* parent)
    : QDialog(parent), ui_(ui), refused_(*this), exit_question_(ui), member_(member)
{
    setObjectName(q(member.window));
    platform::add_help_key(*this, ui, "landuse");
    setWindowTitle(q(member.caption));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    build();
    exit_question_.watch(*this);
    if (!common::is_english(session.UnitSystem)) findChild<QLabel*>("TAunit")->setText("Ha");
    sheet_ = open_land_use_sheet(member_, record);
    unit_system_ = session.UnitSystem;
    if (const auto it = record.find(std::string(member_.area_column)); it != record.end()) saved_area_ = it->second;
    for (int k = 0; k < member_.row_count; ++k) show_row(k);
    show_totals();
}

void LandUseWindow::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(q(member_.frame_caption), this);
    frame->setObjectName("Frame1");
    auto* frame_layout = new QVBoxLayout(frame);
    auto* scroll = new QScrollArea(frame);
    scroll->setWidgetResizable(true);
    auto* sheet = new QWidget(scroll);
    auto* grid = new QGridLayout(sheet);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    scroll->setWidget(sheet);
    frame_layout->addWidget(scroll);
    outer->addWidget(frame, 1);

    // Headings: the cover description, then curve number and area per soil group, then Wt. CN.
    auto* cover = new QLabel("Cover Description and Hydrologic Condition", sheet);
    grid->addWidget(cover, 0, 0, 2, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel("HYDROLOGICAL SOIL GROUP / AREAS", sheet), 0, 2, 1, 8, Qt::AlignCenter);
    for (int s = 0; s < 4; ++s) grid->addWidget(new QLabel(q(kSoilGroups[std::size_t(s)]), sheet), 1, 2 + 2 * s, 1, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel("Wt. CN", sheet), 1, 10, Qt::AlignCenter);

    const auto rows = member_rows(member_);
    area_boxes_.assign(std::size_t(member_.row_count), {});
    cn_boxes_.assign(std::size_t(member_.row_count), {});
    row_cn_boxes_.assign(std::size_t(member_.row_count), nullptr);
    int line = 2;
    for (int k = 0; k < member_.row_count; ++k) {
        const LandUseRow& row = rows[std::size_t(k)];
        const int index = row.box_index;
        if (!row.heading_line.empty()) {
            auto* heading = new QLabel(q(row.heading_line), sheet);
            QFont font = heading->font();
            font.setItalic(true);
            heading->setFont(font);
            grid->addWidget(heading, line++, 0, 1, 2);
        }
        if (!row.heading.empty()) {
            auto* heading = new QLabel(q(row.heading), sheet);
            QFont font = heading->font();
            font.setItalic(true);
            heading->setFont(font);
            heading->setWordWrap(true);
            heading->setMaximumWidth(260);
            grid->addWidget(heading, line, 0);
        }
        auto* text = new QLabel(q(row.text), sheet);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(text, line, 1);
        for (int s = 0; s < 4; ++s) {
            if (!has_cell(member_, k, s)) continue;
            QLineEdit* cn = small_box(sheet, indexed(kCnNames[std::size_t(s)], index), 40);
            const bool typed = member_.idle_row && k == kIdleRowIndex;
            const std::string where =
                " of soil group " + std::string(kSoilGroups[std::size_t(s)]) + ", " + std::string(row.summary);
            if (typed) {
                platform::numeric_key_filter(cn, platform::NumberSign::PositiveOnly,
                                             [this, box = "Curve number" + where](QChar c) { refused_.tell(box, c, false); });
                platform::select_all_on_focus(cn);
                cn->installEventFilter(this);
                row_of_[cn] = k;
            } else {
                platform::show_read_only(cn);
            }
            QLineEdit* area = small_box(sheet, indexed(kAreaNames[std::size_t(s)], index));
            platform::numeric_key_filter(area, platform::NumberSign::PositiveOnly,
                                         [this, box = "Area" + where](QChar c) { refused_.tell(box, c, false); });
            platform::select_all_on_focus(area);
            area->installEventFilter(this);
            row_of_[area] = k;
            grid->addWidget(cn, line, 2 + 2 * s);
            grid->addWidget(area, line, 3 + 2 * s);
            cn_boxes_[std::size_t(k)][std::size_t(s)] = cn;
            area_boxes_[std::size_t(k)][std::size_t(s)] = area;
        }
        QLineEdit* wt = small_box(sheet, indexed("A_RCN", index), 44);
        platform::show_read_only(wt);
        grid->addWidget(wt, line, 10);
        row_cn_boxes_[std::size_t(k)] = wt;
        ++line;
    }
    grid->setRowStretch(line, 1);

    // Totals and commands.
    auto* bottom = new QHBoxLayout;
    auto* totals = new QGroupBox(this);
    totals->setObjectName("Frame2");
    auto* totals_layout = new QHBoxLayout(totals);
    total_cn_ = small_box(totals, "TRCN", 60);
    total_area_ = small_box(totals, "TAREA", 90);
    platform::show_read_only(total_cn_);
    platform::show_read_only(total_area_);
    QFont bold = total_cn_->font();
    bold.setBold(true);
    total_cn_->setFont(bold);
    total_area_->setFont(bold);
    totals_layout->addWidget(new QLabel(member_.idle_row ? "RCN" : "Total RCN", totals));
    totals_layout->addWidget(total_cn_);
    totals_layout->addSpacing(16);
    totals_layout->addWidget(new QLabel(member_.idle_row ? "Total SubArea" : "Total Area", totals));
    totals_layout->addWidget(total_area_);
    auto* unit = new QLabel("Ac.", totals);
    unit->setObjectName("TAunit");
    totals_layout->addWidget(unit);
    bottom->addWidget(totals);
    bottom->addStretch(1);
    auto* save_button = new QPushButton("SAVE", this);
    save_button->setObjectName("cmdsavearea");
    auto* clear_button = new QPushButton("CLEAR DATA", this);
    clear_button->setObjectName("cmdClear");
    auto* cancel_button = new QPushButton("CANCEL", this);
    cancel_button->setObjectName("cmdcancelarea");
    for (auto* b : {save_button, clear_button, cancel_button}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    outer->addLayout(bottom);
    outer->addWidget(new platform::TypingNote(this));
    connect(save_button, &QPushButton::clicked, this, [this] { save(); });
    connect(clear_button, &QPushButton::clicked, this, [this] { clear(); });
    connect(cancel_button, &QPushButton::clicked, this, [this] { QDialog::reject(); });  // no question
    resize(1000, 640);
}

bool LandUseWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto it = row_of_.find(watched);
        if (it != row_of_.end()) recompute_land_use_row(it->second);
    }
    return QDialog::eventFilter(watched, event);
}

void LandUseWindow::gather()
{
    for (int k = 0; k < member_.row_count; ++k) {
        for (int s = 0; s < 4; ++s) {
            if (QLineEdit* area = area_boxes_[std::size_t(k)][std::size_t(s)])
                sheet_.areas[std::size_t(k)][std::size_t(s)] = area->text().toStdString();
            if (QLineEdit* cn = cn_boxes_[std::size_t(k)][std::size_t(s)])
                sheet_.curve_numbers[std::size_t(k)][std::size_t(s)] = cn->text().toStdString();
        }
    }
}

void LandUseWindow::show_row(int k)
{
    for (int s = 0; s < 4; ++s) {
        if (QLineEdit* area = area_boxes_[std::size_t(k)][std::size_t(s)])
            area->setText(q(sheet_.areas[std::size_t(k)][std::size_t(s)]));
        if (QLineEdit* cn = cn_boxes_[std::size_t(k)][std::size_t(s)])
            cn->setText(q(sheet_.curve_numbers[std::size_t(k)][std::size_t(s)]));
    }
    row_cn_boxes_[std::size_t(k)]->setText(q(sheet_.row_cn[std::size_t(k)]));
}

void LandUseWindow::show_totals()
{
    total_cn_->setText(q(sheet_.total_cn));
    total_area_->setText(q(sheet_.total_area));
}

void LandUseWindow::recompute_land_use_row(int k)
{
    if (k < 0 || k >= member_.row_count) return;
    gather();
    compute_row_curve_number(sheet_, k);
    compute_land_use_totals(sheet_);
    show_row(k);
    show_totals();
}

void LandUseWindow::save()
{
    gather();
    // A cell still being typed in counts as it will show once left.
    if (auto* focused = qobject_cast<QLineEdit*>(focusWidget()); focused && row_of_.count(focused))
        recompute_land_use_row(row_of_.at(focused));
    // An idle-land area without a sound curve number is refused; the window
    // stays open with its edits.
    if (const std::string problem = idle_land_problem(sheet_); !problem.empty()) {
        ui_.tell(problem, platform::Icon::Warning);
        return;
    }
    if (auto texts = save_land_use_sheet(sheet_)) {
        result_.texts = std::move(*texts);
        result_.saved = true;
    } else if (const std::string notice = empty_save_notice(member_, saved_area_, unit_system_); !notice.empty()) {
        // Removing every area and pressing SAVE keeps the saved group: say so.
        ui_.tell(notice, platform::Icon::Information);
    }
    accept();
}

void LandUseWindow::reject()
{
    if (exit_question_.may_close()) QDialog::reject();
}

void LandUseWindow::clear()
{
    platform::Message question;
    question.text = "Clear All Area/RCN data from the current form?";
    question.buttons = platform::Buttons::OkCancel;
    if (ui_.ask(question) != platform::Answer::Ok) return;
    result_.texts = cleared_land_use_group(member_);
    for (auto& row : area_boxes_)
        for (QLineEdit* box : row)
            if (box) box->clear();
    if (member_.idle_row)
        for (QLineEdit* box : cn_boxes_[std::size_t(kIdleRowIndex)])
            if (box) box->clear();
    accept();
}

HydrologyWindowResult show_land_use_window(const project::Session& session, platform::UiServices& ui,
                                      const LandUseMember& member, const std::map<std::string, std::string>& record,
                                      QWidget* parent)
{
    LandUseWindow window(session, ui, member, record, parent);
    ui.run_modal(window);
    return window.result();
}

HydrologyWindowResult run_land_use_command(const project::Session& session, platform::UiServices& ui, int index,
                                      const std::map<std::string, std::string>& record, QWidget* parent)
{
    const auto& members = land_use_members();
    if (index < 0 || index >= int(members.size())) return {};
    HydrologyWindowResult result = show_land_use_window(session, ui, members[std::size_t(index)], record, parent);
    std::map<std::string, std::string> after = record;
    for (const auto& [column, text] : result.texts) after[column] = text;
    const CompositeCurveNumber composite = compute_composite_curve_number(after, session.UnitSystem);
    if (!composite.outcome) {
        ui.tell(composite.outcome.message(), platform::Icon::Warning);
        return result;
    }
    result.texts["RCN_CA"] = composite.rcn;
    result.texts["DRAIN_AREA"] = composite.drain_area;
    return result;
}

}  // namespace hydrology
