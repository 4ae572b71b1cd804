/*
 * Shows a picker's rows as a list of four aligned columns and hands back the one the user takes.
 * The rows are read once, on construction, and the list is filled in the same order, so a list row
 * is also an index into them. The Select button and a double click both end in select_size(),
 * which stores the choice before it closes the dialog; after a cancel choice() stays empty.
 */
#include "input/ui/size_picker_window.h"

#include "platform/qt_text.h"
#include "platform/ui/ui_services.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace input {
namespace {

using platform::q;

}  // namespace

// The picker and the UI services are kept as references, so both must outlive the window.
SizePickerWindow::SizePickerWindow(const SizePicker& picker, platform::UiServices& ui, QWidget* parent)
    : QDialog(parent), picker_(picker), ui_(ui), rows_(picker.rows()), list_(new QListWidget(this))
{
    setObjectName(q(picker.name));
    setWindowTitle(q(picker.caption));

    auto* title = new QLabel(q(picker.title), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);

    list_->setObjectName(q(picker.list));
    // Each item keeps its four fields joined by tabs; it is shown in a
    // fixed-width font with every field padded to one width, under headings
    // of that width.
    constexpr int kFieldChars = 20;
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    list_->setFont(fixed);
    // The width of 20 characters in the list's font, which is why the font is set first. Each
    // heading gets this width and so lines up with its padded column.
    const int stop = list_->fontMetrics().horizontalAdvance(QString(kFieldChars, QChar(0x20)));
    auto* headings_row = new QHBoxLayout;
    headings_row->setSpacing(0);
    headings_row->addSpacing(list_->frameWidth() + 4);
    for (std::string_view h : picker.headings) {
        auto* label = new QLabel(q(h), this);
        label->setFixedWidth(stop);
        headings_row->addWidget(label);
    }
    headings_row->addStretch();
    for (const SizeRow& row : rows_) {
        auto* item = new QListWidgetItem(list_);
        item->setData(Qt::UserRole, q(row[0]) + '\t' + q(row[1]) + '\t' + q(row[2]) + '\t' + q(row[3]));
        QString shown;
        // Padding adds blanks but does not cut: "12" gets 18 of them, while a field longer than 20
        // characters would push the later columns to the right.
        for (const std::string& field : row) shown += q(field).leftJustified(kFieldChars);
        item->setText(shown.trimmed());
    }
    // Row -1 leaves no current row, so select_size() asks for a selection until the user picks
    // one.
    list_->setCurrentRow(picker.first_row_selected ? 0 : -1);
    if (!picker.first_row_selected) list_->clearSelection();
    list_->setMinimumSize(4 * stop + 30, 300);

    auto* select = new QPushButton("Select", this);
    select->setObjectName(q(picker.select_button));
    // A QDialog's buttons are auto-default unless told otherwise, and Enter would then press one
    // of them.
    select->setAutoDefault(false);
    connect(select, &QPushButton::clicked, this, [this] { select_size(); });
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName(q(picker.cancel_button));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { select_size(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(headings_row);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
}

void SizePickerWindow::select_size()
{
    const int row = list_->currentRow();
    // Qt keeps the current row and the selection apart, so a row can be current without being
    // selected; both are tested.
    if (row < 0 || row >= int(rows_.size()) || list_->selectedItems().isEmpty()) {
        ui_.tell(std::string(picker_.empty_selection_message), platform::Icon::Information);
        return;
    }
    choice_ = size_choice(picker_, rows_[std::size_t(row)]);
    accept();
}

}  // namespace input
