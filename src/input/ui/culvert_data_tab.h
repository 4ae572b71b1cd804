#pragma once

// The culvert data tab of the culvert input window: the culvert's number,
// road, station, offset and streambed elevation; the culvert type; culvert 1's
// barrels, its broken-back segments and the flanking culverts #2 to #4; the
// skews and the inlet edge. Its rules are the barrel rules (barrel_rules.h).

#include "input/ui/culvert_window_tab.h"

#include <array>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace input {

class CulvertDataTab : public CulvertWindowTab {
    Q_OBJECT
public:
    explicit CulvertDataTab(CulvertWindow& window);

    void enter_field(QWidget* box, int role, int index) override;
    void leave_field(QWidget* box, int role, int index) override;

    // The project details and culvert details may be edited (add and edit modes).
    void set_editable(bool editable);
    // The number box is typed into only while a culvert is added.
    void set_number_editable(bool editable);
    // The type's option and the frames of the broken-back segments and the
    // flanking culverts, as the record says.
    void show_culvert_type(const culvert::CulvertRecord& record);
    // The size lists of a metric project.
    void use_metric_sizes();
    // The inlet-edge list for culvert 1's shape and material as the boxes show
    // them; with `keep_text` the edge shown stays, whether or not the list has it.
    void refill_edge_list(bool keep_text);
    // Rows 0 to 3 as shown for a culvert just loaded or added: the span box
    // open for the shapes that have one, the rise and material boxes open.
    void open_size_boxes(const culvert::CulvertRecord& record);
    // The size picker of the shape of the barrel row last entered.
    void open_size_picker();

private:
    enum Role {
        NoRule, Number, Station, Length, Inlet, Outlet, Count, Shape, Rise, Span, Material, Manning, Depression, BedN,
        Skew,
    };

    void build_project_details();
    void build_culvert_details();
    void add_barrel_row(QGridLayout* grid, int grid_row, int row, const char* label);
    void add_units_row(QGridLayout* grid, int grid_row, bool barrel_fields);

    void change_culvert_type(int index);
    void pick_shape(int row);
    void pick_material(int row);
    void clear_flanking_row(int k);
    void copy_flanking_row(int k);
    void set_row_enabled_states(int row, bool span, bool material);

    QGroupBox* project_frame_ = nullptr;
    QGroupBox* input_frame_ = nullptr;
    QGroupBox* frame_bbc_ = nullptr;
    QGroupBox* frame_mcc_ = nullptr;
    QLineEdit* number_ = nullptr;
    std::array<QLineEdit*, 6> length_{}, inlet_{};
    std::array<QLineEdit*, 4> outlet_{}, manning_{}, depression_{}, bed_n_{};
    std::array<QComboBox*, 4> count_{}, shape_{}, rise_{}, span_{}, material_{};
    std::array<QLineEdit*, 3> skew_{};
    QComboBox* inlet_edge_ = nullptr;
    std::array<QRadioButton*, 3> type_options_{};
};

}  // namespace input
