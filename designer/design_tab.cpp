#include "design_tab.h"

#include "details_text.h"
#include "file_output.h"
#include "number_text.h"
#include "parts_file.h"
#include "preferred_series.h"
#include "results.h"
#include "save_text.h"
#include "spice_netlist.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace designer {

namespace {

using design::Quantity;

QString Text(double value, Quantity quantity) {
    return QString::fromStdString(design::Format_value(value, quantity));
}

QComboBox* Series_box(std::span<const design::Series> series, design::Series chosen,
                      const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (design::Series s : series)
        box->addItem(QString::fromUtf8(design::Series_name(s).data()));
    box->setCurrentText(QString::fromUtf8(design::Series_name(chosen).data()));
    box->setAccessibleName(name);
    return box;
}

template <typename Analysis> QString Details(const Analysis& a) {
    QStringList lines;
    for (const auto& line : design::Details_lines(a))
        lines.append(QString::fromStdString(line));
    return lines.join('\n');
}

// The stable settings key of each field, and the key it was saved under before: its accessible
// name, which may be reworded for screen readers and so makes no key.
struct Field_key {
    const char* key;
    const char* earlier;
};
constexpr Field_key Field_keys[] = {
    {"frequency", "Frequency"},
    {"duty", "Duty cycle (optional)"},
    {"pulse", "Pulse length"},
    {"r1", "R1"},
    {"r2", "R2"},
    {"c", "C"},
    {"r_min", "Least resistor"},
    {"r_max", "Largest resistor"},
    {"c_min", "Least capacitor"},
    {"c_max", "Largest capacitor"},
    {"r_tolerance", "Resistor tolerance"},
    {"c_tolerance", "Capacitor tolerance"},
    {"vcc", "vcc"},
    {"diode_drop", "diode_drop"},
    {"vcc_tolerance", "vcc_tolerance"},
    {"temperature_min", "temperature_min"},
    {"temperature_max", "temperature_max"},
    {"battery", "battery"},
};

QString Default_chooser(QWidget* parent, const QString& title, const QString& filter, bool save) {
    return save ? QFileDialog::getSaveFileName(parent, title, {}, filter)
                : QFileDialog::getOpenFileName(parent, title, {}, filter);
}

} // namespace

Design_tab::Design_tab(Mode mode_, QWidget* parent) : QWidget(parent), mode(mode_) {
    const bool astable = mode == Mode::Astable;
    choose_file_ = [this](const QString& title, const QString& filter, bool save) {
        return Default_chooser(this, title, filter, save);
    };
    show_failure_ = [this](const QString& title, const QString& text) {
        QMessageBox::warning(this, title, text);
    };

    auto* what = new QGroupBox("What to do", this);
    find_parts = new QRadioButton("Find parts for a &target", what);
    analyse_parts = new QRadioButton("A&nalyse parts", what);
    find_parts->setChecked(true);
    mode_buttons_ = new QButtonGroup(this);
    mode_buttons_->addButton(find_parts, 0);
    mode_buttons_->addButton(analyse_parts, 1);
    auto* what_layout = new QVBoxLayout(what);
    what_layout->addWidget(find_parts);
    what_layout->addWidget(analyse_parts);
    if (astable) {
        // Both finding and analysing need to know the circuit.
        diode = new QCheckBox("Diode across R&2", what);
        diode->setToolTip("With a diode across R2, the capacitor charges through R1 alone and "
                          "discharges through R2: only this circuit reaches a duty cycle of 50 % "
                          "and below.");
        what_layout->addWidget(diode);
    }

    auto* target = new QGroupBox("Target", this);
    target_box_ = target;
    auto* target_layout = new QVBoxLayout(target);
    if (astable) {
        frequency = new Value_field("&Frequency", Quantity::Frequency, "1k", target);
        duty = new Value_field("&Duty cycle (optional)", Quantity::Percent, "60", target);
        duty->Set_optional(true);
        target_layout->addWidget(frequency);
        target_layout->addWidget(duty);
    } else {
        pulse = new Value_field("&Pulse length", Quantity::Time, "10ms", target);
        target_layout->addWidget(pulse);
    }

    auto* parts = new QGroupBox("Parts to analyse", this);
    parts_box_ = parts;
    auto* parts_layout = new QVBoxLayout(parts);
    r1 = new Value_field("R&1", Quantity::Resistance, "10k", parts);
    parts_layout->addWidget(r1);
    if (astable) {
        r2 = new Value_field("&R2", Quantity::Resistance, "4k7", parts);
        parts_layout->addWidget(r2);
    }
    c = new Value_field("&C", Quantity::Capacitance, "100n", parts);
    parts_layout->addWidget(c);

    auto* choice = new QGroupBox("Parts to choose from", this);
    choice_box_ = choice;
    auto* choice_layout = new QGridLayout(choice);
    int row = 0;
    // One kind of part: its series, its range, and the button that takes parts on hand instead.
    auto add_part = [&](const QString& series_caption, std::span<const design::Series> series,
                        const design::Part_defaults& defaults, Quantity quantity,
                        const QString& noun, const QString& on_hand_caption, QComboBox*& series_box,
                        Value_field*& low, Value_field*& high, QPushButton*& on_hand,
                        QLabel*& on_hand_file) {
        auto* label = new QLabel(series_caption, choice);
        series_box =
            Series_box(series, defaults.series, QString(series_caption).remove('&'), choice);
        label->setBuddy(series_box);
        low = new Value_field("From", quantity, Text(defaults.low, quantity), choice);
        high = new Value_field("To", quantity, Text(defaults.high, quantity), choice);
        low->Box()->setAccessibleName("Least " + noun);
        high->Box()->setAccessibleName("Largest " + noun);
        on_hand = new QPushButton(on_hand_caption, choice);
        on_hand->setToolTip("Parts on hand: a text file with one value a line (4k7, 100n, "
                            "0.1uF...); # starts a comment. Its parts are used in place of the "
                            "series and range.");
        on_hand_file = new QLabel(choice);
        on_hand_file->setTextFormat(Qt::PlainText); // a file's name and lines are not markup
        for (auto [left, right] : {std::pair<QWidget*, QWidget*>{label, series_box},
                                   {low, high},
                                   {on_hand, on_hand_file}}) {
            choice_layout->addWidget(left, row, 0);
            choice_layout->addWidget(right, row++, 1);
        }
    };
    add_part("&Resistor series", design::Resistor_series, design::Resistor_defaults,
             Quantity::Resistance, "resistor", "Resistors on &hand\u2026", r_series, r_min, r_max,
             r_on_hand, r_on_hand_file);
    add_part("Capacitor s&eries", design::Capacitor_series, design::Capacitor_defaults,
             Quantity::Capacitance, "capacitor", "Capacitors &on hand\u2026", c_series, c_min,
             c_max, c_on_hand, c_on_hand_file);
    auto* top_label = new QLabel("Res&ults", choice);
    top = new QSpinBox(choice);
    top->setRange(1, design::Most_top);
    top->setValue(design::Default_top);
    top->setAccessibleName("Number of results");
    top_label->setBuddy(top);
    choice_layout->addWidget(top_label, row, 0);
    choice_layout->addWidget(top, row++, 1);

    auto* tolerance = new QGroupBox("Tolerances, in percent", this);
    auto* tolerance_layout = new QHBoxLayout(tolerance);
    r_tolerance = new Value_field("Res&istor tolerance", Quantity::Percent, "", tolerance);
    const QString capacitor_tolerance =
        QString::fromStdString(design::Plain_number(design::Default_capacitor_tolerance));
    c_tolerance =
        new Value_field("Capacitor to&lerance", Quantity::Percent, capacitor_tolerance, tolerance);
    r_tolerance->Set_optional(true);
    c_tolerance->Set_optional(true);
    r_tolerance->Box()->setPlaceholderText("the series' own");
    c_tolerance->Box()->setPlaceholderText(capacitor_tolerance);
    QStringList series_tolerances;
    for (design::Series s : design::Resistor_series)
        series_tolerances.append(QString("%1 %2").arg(
            QString::fromUtf8(design::Series_name(s).data()),
            QString::fromStdString(design::Plain_number(design::Series_tolerance(s)))));
    const QString tolerance_tip =
        QString("How far each part may be off its value: the worst-case band of every result "
                "spans all such parts. Empty: the series' own (%1; %2 for parts on hand) and %3 "
                "for the capacitor.")
            .arg(series_tolerances.join(", "),
                 QString::fromStdString(design::Plain_number(design::Default_resistor_tolerance)),
                 capacitor_tolerance);
    r_tolerance->Box()->setToolTip(tolerance_tip);
    c_tolerance->Box()->setToolTip(tolerance_tip);
    tolerance_layout->addWidget(r_tolerance);
    tolerance_layout->addWidget(c_tolerance);

    auto* supply = new QGroupBox("Chip and supply", this);
    auto* supply_layout = new QGridLayout(supply);
    auto* chip_label = new QLabel("&555 chip", supply);
    chip = new QComboBox(supply);
    for (const auto& known : design::Chips()) {
        chip->addItem(QString::fromUtf8(known.name.data(), static_cast<int>(known.name.size())));
        // What each entry stands for, as a tip on the list's line.
        chip->setItemData(chip->count() - 1,
                          QString::fromStdString(design::Chip_description(known)), Qt::ToolTipRole);
    }
    chip->setCurrentText(QString::fromUtf8(design::Default_chip().name.data()));
    chip->setAccessibleName("Chip");
    chip->setToolTip("The timer chip: its data sheet's delays, currents and errors enter every "
                     "result. \"ideal\" gives the textbook formulas.");
    chip_label->setBuddy(chip);
    auto* chip_column = new QVBoxLayout;
    chip_column->setSpacing(2);
    chip_column->addWidget(chip_label);
    chip_column->addWidget(chip);
    chip_column->addStretch(1);
    const auto plain = [](double value) {
        return QString::fromStdString(design::Plain_number(value));
    };
    vcc = new Value_field("Supply, &V", Quantity::Voltage, plain(design::Default_vcc), supply);
    vcc_tolerance = new Value_field("Supply tolerance, %", Quantity::Percent, "", supply);
    vcc_tolerance->Set_optional(true);
    vcc_tolerance->Box()->setPlaceholderText("0");
    vcc_tolerance->Set_reader(design::Read_supply_tolerance);
    temperature_min = new Value_field("Lo&west, \u00B0C", Quantity::Percent,
                                      plain(design::Default_temperature), supply);
    temperature_max = new Value_field("Hi&ghest, \u00B0C", Quantity::Percent,
                                      plain(design::Default_temperature), supply);
    for (Value_field* t : {temperature_min, temperature_max})
        t->Set_reader(design::Read_temperature);
    battery = new Value_field("&Battery, mAh", Quantity::Percent, "", supply);
    battery->Set_optional(true);
    battery->Set_reader(design::Read_capacity);
    battery->Box()->setPlaceholderText("none");
    supply_layout->addLayout(chip_column, 0, 0);
    supply_layout->addWidget(vcc, 0, 1);
    supply_layout->addWidget(vcc_tolerance, 1, 0);
    if (astable) {
        diode_drop = new Value_field("Diode dro&p, V", Quantity::Voltage,
                                     plain(design::Default_diode_drop), supply);
        diode_drop->Box()->setToolTip("The forward drop of the diode across R2: the capacitor "
                                      "charges toward Vcc less this drop.");
        supply_layout->addWidget(diode_drop, 1, 1);
    }
    supply_layout->addWidget(temperature_min, 2, 0);
    supply_layout->addWidget(temperature_max, 2, 1);
    supply_layout->addWidget(battery, 3, 0);

    model = new Results_model(mode, this);
    sorted = new QSortFilterProxyModel(this);
    sorted->setSourceModel(model);
    sorted->setSortRole(Results_model::Sort_role);
    table = new QTableView(this);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setAlternatingRowColors(true);
    // A cell is one line: a column too narrow for it scrolls sideways, the parts first.
    table->setWordWrap(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setVisible(false);
    table->setAccessibleName("Results");
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction("Cop&y row", table);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    auto* export_csv = new QAction("E&xport table as CSV\u2026", table);
    auto* save_diagram = new QAction("&Save diagram\u2026", table);
    auto* export_spice = new QAction("Export SPICE netlist\u2026", table);
    table->addActions({copy, export_csv, save_diagram, export_spice});

    details = new QLabel(this);
    details->setTextFormat(Qt::PlainText);
    details->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    details->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    details->setAccessibleName("Details of the selected result");
    details->setWordWrap(true);
    // The details wrap to share the width with the diagram, which keeps the larger part of it
    // at every text size so that its words have room.
    details->setMinimumWidth(
        details->fontMetrics().horizontalAdvance("Frequency  1.002 kHz, from"));
    diagram = new Timing_diagram(this);
    schematic = new Schematic_view(this);
    // The table's commands as buttons too, where a keyboard reaches them in the tab order.
    auto* commands = new QHBoxLayout;
    for (QAction* action : {copy, export_csv, save_diagram, export_spice}) {
        auto* button = new QPushButton(action->text(), this);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        commands->addWidget(button);
    }
    commands->addStretch(1);
    // Below the commands, wrapping rather than widening the window; shown only when it says
    // something.
    left_out_note_ = new QLabel(this);
    left_out_note_->setObjectName("left_out");
    left_out_note_->setWordWrap(true);
    left_out_note_->hide();

    auto* inputs = new QVBoxLayout;
    inputs->addWidget(what);
    inputs->addWidget(target);
    inputs->addWidget(parts);
    inputs->addWidget(choice);
    inputs->addWidget(tolerance);
    inputs->addWidget(supply);
    inputs->addStretch(1);
    auto* below = new QWidget(this);
    auto* below_layout = new QGridLayout(below);
    below_layout->setContentsMargins(0, 0, 0, 0);
    below_layout->addLayout(commands, 0, 0, 1, 2);
    below_layout->addWidget(left_out_note_, 1, 0, 1, 2);
    below_layout->addWidget(details, 2, 0, 2, 1);
    below_layout->addWidget(diagram, 2, 1);
    below_layout->addWidget(schematic, 3, 1);
    below_layout->setColumnStretch(0, 2);
    below_layout->setColumnStretch(1, 3);
    below_layout->setRowStretch(2, 1);
    below_layout->setRowStretch(3, 1);
    auto* outputs = new QSplitter(Qt::Vertical, this);
    outputs->addWidget(table);
    outputs->addWidget(below);
    outputs->setStretchFactor(0, 1);
    outputs->setStretchFactor(1, 1);
    // The inputs scroll when the screen is shorter than they are, never the results.
    auto* input_page = new QWidget;
    input_page->setLayout(inputs);
    auto* input_scroll = new QScrollArea(this);
    input_scroll->setWidget(input_page);
    input_scroll->setWidgetResizable(true);
    input_scroll->setFrameShape(QFrame::NoFrame);
    input_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    input_scroll->setMinimumWidth(input_page->sizeHint().width() +
                                  input_scroll->verticalScrollBar()->sizeHint().width());
    // A field reached by its Alt letter, or by a screen reader, scrolls into view as by Tab.
    connect(qApp, &QApplication::focusChanged, input_scroll,
            [input_scroll](QWidget*, QWidget* now) {
                if (now && input_scroll->widget()->isAncestorOf(now))
                    input_scroll->ensureWidgetVisible(now);
            });
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(input_scroll);
    layout->addWidget(outputs, 1);

    // Every change recomputes at once: the search takes microseconds, so typing never waits.
    const auto fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i]) {
            fields[i]->setObjectName(Field_keys[i].key);
            connect(fields[i], &Value_field::Edited, this, &Design_tab::Recompute);
        }
    connect(mode_buttons_, &QButtonGroup::idClicked, this, [this] {
        Show_mode();
        Recompute();
    });
    if (diode)
        connect(diode, &QCheckBox::toggled, this, [this] {
            Show_mode();
            Recompute();
        });
    connect(r_series, &QComboBox::activated, this, &Design_tab::Recompute);
    connect(chip, &QComboBox::currentIndexChanged, this, &Design_tab::Recompute);
    connect(c_series, &QComboBox::activated, this, &Design_tab::Recompute);
    connect(top, &QSpinBox::valueChanged, this, &Design_tab::Recompute);
    connect(r_on_hand, &QPushButton::clicked, this, [this] {
        Load_parts(true,
                   choose_file_("Resistors on hand", "Parts lists (*.txt);;All files (*)", false));
    });
    connect(c_on_hand, &QPushButton::clicked, this, [this] {
        Load_parts(false,
                   choose_file_("Capacitors on hand", "Parts lists (*.txt);;All files (*)", false));
    });
    connect(sorted, &QSortFilterProxyModel::layoutChanged, this, &Design_tab::Show_selected);
    connect(copy, &QAction::triggered, this, &Design_tab::Copy_selected_row);
    connect(export_csv, &QAction::triggered, this, &Design_tab::Export_csv_with_dialog);
    connect(export_spice, &QAction::triggered, this, &Design_tab::Export_spice_with_dialog);
    connect(save_diagram, &QAction::triggered, this, &Design_tab::Save_diagram_with_dialog);

    Show_mode();
    // The table gets its model, and the first results come, once the window is up: it opens at
    // once, and they follow within a few milliseconds.
    QTimer::singleShot(0, this, &Design_tab::Recompute);
}

void Design_tab::Show_mode() {
    const bool finding = find_parts->isChecked();
    target_box_->setVisible(finding);
    choice_box_->setVisible(finding);
    parts_box_->setVisible(!finding);
    if (diode_drop)
        diode_drop->setEnabled(diode->isChecked());
}

void Design_tab::Load_parts(bool resistors, const QString& path) {
    auto& parts = resistors ? r_parts_ : c_parts_;
    QLabel* shown = resistors ? r_on_hand_file : c_on_hand_file;
    if (path.isEmpty()) {
        parts.reset();
        shown->clear();
    } else {
        // Through UTF-16, so that a folder named in any script opens on Windows too.
        const auto reading =
            design::Load_parts(std::filesystem::path(path.toStdU16String()),
                               resistors ? Quantity::Resistance : Quantity::Capacitance);
        const QString name = QFileInfo(path).fileName();
        if (const auto* error = std::get_if<design::Parts_error>(&reading)) {
            parts.reset();
            shown->setText(name + (error->line ? QString(" line %1").arg(error->line) : "") + ": " +
                           QString::fromStdString(error->message));
        } else {
            parts = Parts_on_hand{path, std::get<std::vector<double>>(reading)};
            shown->setText(QString("%1: %2 parts").arg(name).arg(parts->values.size()));
        }
    }
    for (QWidget* w : {static_cast<QWidget*>(resistors ? r_series : c_series),
                       static_cast<QWidget*>(resistors ? r_min : c_min),
                       static_cast<QWidget*>(resistors ? r_max : c_max)})
        w->setEnabled(!parts);
    Recompute();
}

std::array<Value_field*, 18> Design_tab::Fields() const {
    return {frequency,
            duty,
            pulse,
            r1,
            r2,
            c,
            r_min,
            r_max,
            c_min,
            c_max,
            r_tolerance,
            c_tolerance,
            vcc,
            diode_drop,
            vcc_tolerance,
            temperature_min,
            temperature_max,
            battery};
}

Value_field* Design_tab::Field_for(design::Entry entry) const {
    using design::Entry;
    switch (entry) {
    case Entry::R1:
        return r1;
    case Entry::R2:
        return r2;
    case Entry::C:
        return c;
    case Entry::Frequency:
        return frequency;
    case Entry::Duty:
        return duty;
    case Entry::Pulse:
        return pulse;
    case Entry::R_min:
        return r_min;
    case Entry::R_max:
        return r_max;
    case Entry::C_min:
        return c_min;
    case Entry::C_max:
        return c_max;
    case Entry::R_tolerance:
        return r_tolerance;
    case Entry::C_tolerance:
        return c_tolerance;
    case Entry::R_series:
    case Entry::C_series:
    case Entry::R_on_hand:
    case Entry::C_on_hand:
    case Entry::Vcc:
        return vcc;
    case Entry::Diode_drop:
        return diode_drop;
    case Entry::Vcc_tolerance:
        return vcc_tolerance;
    case Entry::Temperature_min:
        return temperature_min;
    case Entry::Temperature_max:
        return temperature_max;
    case Entry::Battery:
        return battery;
    case Entry::Top:
    case Entry::Chip:
        break; // chosen from lists and spin boxes, which hold only good values
    }
    return nullptr;
}

void Design_tab::Attach_model() {
    table->setModel(sorted);
    table->setSortingEnabled(true);
    table->sortByColumn(-1, Qt::AscendingOrder);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Design_tab::Show_selected);
}

void Design_tab::Recompute() {
    if (restoring_)
        return;
    if (!table->model())
        Attach_model();
    design::Request_entries entries;
    entries.mode = mode;
    entries.analyse = analyse_parts->isChecked();
    entries.diode = diode && diode->isChecked();
    const auto entry = [](Value_field* field) {
        return field ? field->Entry() : std::nullopt;
    };
    entries.r1 = entry(r1);
    entries.r2 = entry(r2);
    entries.c = entry(c);
    entries.frequency = entry(frequency);
    entries.duty = entry(duty);
    entries.pulse = entry(pulse);
    entries.r_series = r_series->currentText().toStdString();
    entries.c_series = c_series->currentText().toStdString();
    entries.r_min = entry(r_min);
    entries.r_max = entry(r_max);
    entries.c_min = entry(c_min);
    entries.c_max = entry(c_max);
    if (r_parts_)
        entries.r_on_hand = design::Parts_on_hand{
            QFileInfo(r_parts_->path).fileName().toStdString(), r_parts_->values};
    if (c_parts_)
        entries.c_on_hand = design::Parts_on_hand{
            QFileInfo(c_parts_->path).fileName().toStdString(), c_parts_->values};
    entries.top = std::to_string(top->value());
    entries.r_tolerance = entry(r_tolerance);
    entries.c_tolerance = entry(c_tolerance);
    entries.chip = chip->currentText().toStdString();
    entries.vcc = entry(vcc);
    if (entries.diode)
        entries.diode_drop = entry(diode_drop);
    entries.vcc_tolerance = entry(vcc_tolerance);
    entries.temperature_min = entry(temperature_min);
    entries.temperature_max = entry(temperature_max);
    entries.battery = entry(battery);

    for (Value_field* field : Fields())
        if (field)
            field->Show_problem({});
    // A parts file that did not load leaves its message beside its button, and no results.
    bool good = !(entries.analyse == false && ((!r_parts_ && !r_on_hand_file->text().isEmpty()) ||
                                               (!c_parts_ && !c_on_hand_file->text().isEmpty())));
    const auto reading = design::Read_request(entries);
    if (const auto* errors = std::get_if<std::vector<design::Entry_error>>(&reading)) {
        good = false;
        for (const auto& error : *errors)
            if (Value_field* field = Field_for(error.entry))
                field->Show_problem(QString::fromStdString(error.message));
    } else if (good) {
        design::Results results = design::Compute(std::get<design::Request>(reading));
        left_out_note_->setText(QString::fromStdString(design::Left_out_text(results)));
        left_out_note_->setVisible(results.left_out > 0);
        if (mode == Mode::Astable)
            model->Set_rows(std::move(results.astable));
        else
            model->Set_rows(std::move(results.monostable));
    }
    model->Set_stale(!good);
    if (!good)
        left_out_note_->hide();
    if (good)
        Select_best();
    if (good && model->rowCount() > 0) {
        // Fitted to the first results; after that a column only widens, for a longer text than
        // it has room for: never cut, and no column jumps narrower as one types.
        if (!columns_fitted_)
            table->resizeColumnsToContents();
        columns_fitted_ = true;
        const QAbstractItemView* view = table; // where the width a column's cells want is public
        for (int column = 0; column < model->columnCount(); ++column)
            table->setColumnWidth(
                column, std::max(table->columnWidth(column), view->sizeHintForColumn(column)));
    }
    Q_EMIT Results_current(good);
}

void Design_tab::Select_best() {
    if (model->rowCount() == 0) {
        Show_selected();
        return;
    }
    const QModelIndex best = sorted->mapFromSource(model->index(0, 0));
    table->selectionModel()->select(best, QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
    table->selectionModel()->setCurrentIndex(best, QItemSelectionModel::NoUpdate);
    Show_selected();
}

void Design_tab::Show_selected() {
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        details->setText("No result selected.");
        diagram->Set_waveform(std::nullopt);
        schematic->Set_schematic(std::nullopt);
        return;
    }
    const auto row = static_cast<std::size_t>(sorted->mapToSource(rows.front()).row());
    if (mode == Mode::Astable) {
        const auto& a = model->Astable_rows()[row].analysis;
        details->setText(Details(a));
        diagram->Set_waveform(design::Astable_waveform(a.timing));
        schematic->Set_schematic(design::Astable_schematic(a));
    } else {
        const auto& m = model->Monostable_rows()[row].analysis;
        details->setText(Details(m));
        diagram->Set_waveform(design::Monostable_waveform(m.pulse));
        schematic->Set_schematic(design::Monostable_schematic(m));
    }
}

void Design_tab::Copy_selected_row() const {
    if (!table->selectionModel())
        return;
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        QApplication::clipboard()->setText(
            model->Row_text(sorted->mapToSource(rows.front()).row()));
}

bool Design_tab::Export_csv(const QString& path) const {
    return Save_text(path, model->Csv());
}

bool Design_tab::Export_spice(const QString& path) const {
    const QModelIndexList rows =
        table->selectionModel() ? table->selectionModel()->selectedRows() : QModelIndexList{};
    if (rows.isEmpty())
        return false;
    const auto row = static_cast<std::size_t>(sorted->mapToSource(rows.front()).row());
    const std::string netlist = mode == Mode::Astable
                                    ? design::Spice_netlist(model->Astable_rows()[row].analysis)
                                    : design::Spice_netlist(model->Monostable_rows()[row].analysis);
    return Save_text(path, netlist);
}

bool Design_tab::Save_diagram(const QString& path) const {
    if (!diagram->Waveform())
        return false;
    const auto& circuit = schematic->Schematic();
    const QSize size(circuit ? 1350 : 900, 450);
    const design::Schematic* drawn = circuit ? &*circuit : nullptr;
    return path.endsWith(".svg", Qt::CaseInsensitive)
               ? Save_diagram_svg(*diagram->Waveform(), drawn, path, size, font())
               : Save_diagram_png(*diagram->Waveform(), drawn, path, size, font());
}

void Design_tab::Save_with_dialog(const QString& title, const QString& filter, const QString& what,
                                  bool (Design_tab::*save)(const QString&) const) {
    const QString path = choose_file_(title, filter, true);
    if (path.isEmpty())
        return;
    // A parts file the search reads is never replaced by what it found.
    for (const auto* parts : {&r_parts_, &c_parts_})
        if (*parts && design::Same_file(std::filesystem::path(path.toStdU16String()),
                                        std::filesystem::path((*parts)->path.toStdU16String()))) {
            show_failure_(title, what + " was not saved: " + QDir::toNativeSeparators(path) +
                                     " is the parts file the search reads. Choose another name.");
            return;
        }
    if (!(this->*save)(path))
        show_failure_(title, what + " could not be saved as " + QDir::toNativeSeparators(path) +
                                 ". Check that the folder exists, that you may write to it and "
                                 "that the disk has room.");
}

void Design_tab::Export_csv_with_dialog() {
    Save_with_dialog("Export table as CSV", "CSV files (*.csv)", "The table",
                     &Design_tab::Export_csv);
}

void Design_tab::Export_spice_with_dialog() {
    Save_with_dialog("Export SPICE netlist", "SPICE netlists (*.cir);;All files (*)", "The netlist",
                     &Design_tab::Export_spice);
}

void Design_tab::Save_diagram_with_dialog() {
    Save_with_dialog("Save diagram", "SVG pictures (*.svg);;PNG pictures (*.png)", "The diagram",
                     &Design_tab::Save_diagram);
}

void Design_tab::Save_settings(QVariantMap& settings) const {
    settings.insert("analyse", analyse_parts->isChecked());
    for (Value_field* field : Fields())
        if (field)
            settings.insert(field->objectName(), field->Text());
    if (diode)
        settings.insert("diode", diode->isChecked());
    settings.insert("chip", chip->currentText());
    settings.insert("resistor series", r_series->currentText());
    settings.insert("capacitor series", c_series->currentText());
    settings.insert("results", top->value());
    settings.insert("resistors on hand", r_parts_ ? r_parts_->path : QString());
    settings.insert("capacitors on hand", c_parts_ ? c_parts_->path : QString());
}

// Takes only what reads back as a valid entry: a broken or foreign settings file leaves the
// defaults in place.
void Design_tab::Restore_settings(const QVariantMap& settings) {
    auto text = [&](const QString& key) {
        const QVariant value = settings.value(key);
        switch (value.typeId()) {
        case QMetaType::QString:
        case QMetaType::Bool:
        case QMetaType::Int:
            return value.toString();
        default:
            return QString();
        }
    };
    // One recomputation at the end, not one for each field restored.
    restoring_ = true;
    if (text("analyse") == "true")
        analyse_parts->setChecked(true);
    const auto fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Value_field* field = fields[i];
        // Settings saved by earlier versions are keyed by the field's label at the time.
        const QString key =
            settings.contains(Field_keys[i].key) ? Field_keys[i].key : Field_keys[i].earlier;
        if (!field || !settings.contains(key))
            continue;
        const QString saved = text(key);
        const QString before = field->Text();
        field->Set_text(saved);
        if (field->Check() == Value_field::State::Bad)
            field->Set_text(before);
    }
    if (diode)
        diode->setChecked(text("diode") == "true");
    for (auto [box, key] : {std::pair{r_series, "resistor series"},
                            std::pair{c_series, "capacitor series"}, std::pair{chip, "chip"}})
        if (const int index = box->findText(text(key)); index >= 0)
            box->setCurrentIndex(index);
    bool number = false;
    if (const int results = text("results").toInt(&number);
        number && results >= 1 && results <= 1000)
        top->setValue(results);
    for (auto [resistors, key] :
         {std::pair{true, "resistors on hand"}, std::pair{false, "capacitors on hand"}}) {
        const QString path = text(key);
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            Load_parts(resistors, path);
            if (!(resistors ? r_parts_ : c_parts_))
                Load_parts(resistors, {}); // the file no longer reads: back to the series
        }
    }
    restoring_ = false;
    for (Value_field* field : fields)
        if (field)
            field->Show_problem({});
    Show_mode();
    QTimer::singleShot(0, this, &Design_tab::Recompute);
}

} // namespace designer
