#pragma once

// A size picker: the standard sizes of one shape in one unit system. Select
// takes the chosen row (the window stays open, with a message, when no row
// is chosen); Cancel closes without a choice.

#include "input/core/size_tables.h"

#include <QDialog>

#include <optional>

class QListWidget;

namespace platform {
class UiServices;
}

namespace input {

class SizePickerWindow : public QDialog {
    Q_OBJECT
public:
    SizePickerWindow(const SizePicker& picker, platform::UiServices& ui, QWidget* parent = nullptr);

    void select_size();
    const std::optional<SizeChoice>& choice() const { return choice_; }

private:
    const SizePicker& picker_;
    platform::UiServices& ui_;
    std::vector<SizeRow> rows_;
    QListWidget* list_;
    std::optional<SizeChoice> choice_;
};

}  // namespace input
