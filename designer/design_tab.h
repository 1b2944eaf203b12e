#pragma once

#include "results_model.h"
#include "schematic_view.h"
#include "timing_diagram.h"
#include "value_field.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace designer {

// One circuit's page: a target or parts in, ranked parts, their details and a timing diagram out,
// recomputed on every change. Its controls are public so that tests can drive them as a user does.
class Design_tab : public QWidget {
    Q_OBJECT

public:
    using Mode = Results_model::Mode;
    // Asks for a file to open or save; replaced in tests, so that no dialog opens.
    using File_chooser =
        std::function<QString(const QString& title, const QString& filter, bool save)>;

    explicit Design_tab(Mode mode, QWidget* parent = nullptr);

    void Set_file_chooser(File_chooser choose) { choose_file_ = std::move(choose); }
    // Tells the user that something could not be done; replaced in tests, so that no box opens.
    using Failure_shower = std::function<void(const QString& title, const QString& text)>;
    void Set_failure_shower(Failure_shower show) { show_failure_ = std::move(show); }

    void Recompute();
    void Copy_selected_row() const;
    bool Export_csv(const QString& path) const;
    bool Save_diagram(const QString& path) const;
    // The selected result's netlist, for ngspice.
    bool Export_spice(const QString& path) const;
    void Export_spice_with_dialog();
    void Export_csv_with_dialog();
    void Save_diagram_with_dialog();

    // The entries, by name, as the settings file keeps them.
    void Save_settings(QVariantMap& settings) const;
    void Restore_settings(const QVariantMap& settings);

    Mode mode;
    QRadioButton* find_parts;
    QRadioButton* analyse_parts;
    Value_field* frequency = nullptr;
    Value_field* duty = nullptr;
    QCheckBox* diode = nullptr;
    Value_field* pulse = nullptr;
    Value_field* r1;
    Value_field* r2 = nullptr;
    Value_field* c;
    QComboBox* r_series;
    QComboBox* c_series;
    Value_field* r_min;
    Value_field* r_max;
    Value_field* c_min;
    Value_field* c_max;
    QPushButton* r_on_hand;
    QPushButton* c_on_hand;
    QLabel* r_on_hand_file;
    QLabel* c_on_hand_file;
    Value_field* r_tolerance;
    Value_field* c_tolerance;
    QSpinBox* top;
    QComboBox* chip;
    Value_field* vcc;
    Value_field* diode_drop = nullptr;
    Value_field* vcc_tolerance;
    Value_field* temperature_min;
    Value_field* temperature_max;
    Value_field* battery;
    Results_model* model;
    QSortFilterProxyModel* sorted;
    QTableView* table;
    QLabel* details;
    Timing_diagram* diagram;
    Schematic_view* schematic;

    // Loads a parts-on-hand file in place of a series and range; an empty path goes back to them.
    void Load_parts(bool resistors, const QString& path);

Q_SIGNALS:
    // Whether the tab shows results for what is entered now.
    void Results_current(bool current);

private:
    // "93 designs that would not oscillate were left out.", beside the table's commands.
    QLabel* left_out_note_ = nullptr;
    void Attach_model();
    // Asks where to save, saves, and says so when it could not: `what` names the thing saved.
    void Save_with_dialog(const QString& title, const QString& filter, const QString& what,
                          bool (Design_tab::*save)(const QString&) const);
    void Show_mode();
    void Show_selected();
    void Select_best();
    std::array<Value_field*, 18> Fields() const;
    Value_field* Field_for(design::Entry entry) const;

    struct Parts_on_hand {
        QString path;
        std::vector<double> values;
    };
    std::optional<Parts_on_hand> r_parts_, c_parts_;
    bool columns_fitted_ = false;
    QButtonGroup* mode_buttons_;
    QWidget* target_box_;
    QWidget* parts_box_;
    QWidget* choice_box_;
    File_chooser choose_file_;
    Failure_shower show_failure_;
    bool restoring_ = false;
};

} // namespace designer
