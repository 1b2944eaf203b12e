/*
 * Runs one tab of the designer, from entry widgets to a results table with details and pictures.
 * An edit goes through Changed_by_person to Recompute, which gathers the Entries, has them read
 * and either marks the results stale or leaves a request in waiting_. Start_search computes it on
 * thread_, and Show_results, back on the window's thread, fills the model unless a newer request
 * waits. The filling_ flag keeps widgets set by code from starting this path. Exports and printing
 * work from the model and refuse results that are not current.
 */
#include "design_tab.h"

#include "capacitors/capacitor_kind.h"
#include "design_sheet.h"
#include "reports/result_rows.h"
#include "request/design_file.h"
#include "request/entries.h"
#include "request/file_output.h"
#include "request/parts_file.h"
#include "save_text.h"
#include "schematic_view.h"
#include "sheet_printing.h"
#include "timing_diagram.h"
#include "value_field.h"
#include "values/number_text.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace designer {

namespace {

using design::Entry;
using design::Quantity;

QString From_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QComboBox* Series_box(std::span<const design::Series> series, Entry entry, QWidget* parent) {
    const auto& spec = design::Entry_info(entry);
    auto* box = new QComboBox(parent);
    for (design::Series s : series)
        box->addItem(From_utf8(design::Series_name(s)));
    // The list cannot be typed into, so this picks the item with that text and changes nothing if
    // none has it.
    box->setCurrentText(QString::fromStdString(spec.first_value));
    box->setAccessibleName(QString::fromStdString(design::Plain_label(spec.label)));
    box->setToolTip(QString::fromStdString(spec.help));
    box->setObjectName(From_utf8(spec.key));
    return box;
}

// The default chooser: the platform's file dialog, which adds the chosen filter's extension
// when the name typed has none.
QString Dialog_chooser(QWidget* parent, const QString& title, const QString& filter,
                       const QString& proposed, bool save) {
    if (!save)
        return QFileDialog::getOpenFileName(parent, title, proposed, filter);
    // A dialog object rather than the static call used for opening, because a default suffix can
    // be set only on an object.
    QFileDialog dialog(parent, title, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix is cut from the filter's pattern: of "SVG pictures (*.svg);;PNG pictures (*.png)"
    // the first part is "SVG pictures (*.svg)", what follows "*." is "svg)", and the cut at the
    // bracket leaves "svg". Where a pattern lists several endings, the cut at the space keeps the
    // first.
    const QString first = filter.section(";;", 0, 0);
    const auto star = first.indexOf("*.");
    if (star >= 0)
        dialog.setDefaultSuffix(first.mid(star + 2).section(')', 0, 0).section(' ', 0, 0));
    // The suffix follows the filter chosen, so that "SVG" or "PNG" gives its own.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        // "All files (*)" holds no "*.", so choosing it leaves the suffix set before in force.
        const auto at = f.indexOf("*.");
        if (at >= 0)
            dialog.setDefaultSuffix(f.mid(at + 2).section(')', 0, 0).section(' ', 0, 0));
    });
    // A cancelled dialog gives an empty string, which the callers take as no file.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// Why a file could not be written, in words a person can act on.
QString Failure_cause(const QString& path) {
    // Called after a write has failed: it looks at the path as it is now and names the first
    // obstacle found. The folder's existence is tested first because a missing folder would fail
    // the later folder tests too, and the last answer is what remains when no test applies.
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    const QString shown = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (!folder.exists())
        return QString("the folder %1 does not exist").arg(shown);
    if (!folder.isDir())
        return QString("%1 is not a folder").arg(shown);
    if (file.exists() && !file.isWritable())
        return QString("%1 may not be written to").arg(QDir::toNativeSeparators(path));
    if (!folder.isWritable())
        return QString("the folder %1 may not be written to").arg(shown);
    return "it could not be written: the disk may be full";
}

} // namespace

Design_tab::Design_tab(Mode mode, QWidget* parent) : QWidget(parent), mode_(mode) {
    // The tab asks for files, reports failures and prints through these three function members,
    // looked up at the time of use. The defaults put up dialogs with the tab as their parent.
    choose_file_ = [this](const QString& title, const QString& filter, const QString& proposed,
                          bool save) {
        return Dialog_chooser(this, title, filter, proposed, save);
    };
    show_failure_ = [this](const QString& title, const QString& text) {
        QMessageBox::warning(this, title, text);
    };
    print_sheet_ = [this](const Design_sheet& sheet) {
        return Print_with_dialog(this, sheet);
    };
    last_folder_ = QDir::homePath();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Make_inputs());
    layout->addWidget(Make_results(), 1);
    // Started with a search and stopped by Show_results, so "Working…" appears just when a search
    // has run for 300 ms and a quick one does not make the status flicker.
    working_ = new QTimer(this);
    working_->setSingleShot(true);
    working_->setInterval(300);
    connect(working_, &QTimer::timeout, this, [this] {
        status_ = "Working\u2026";
        Q_EMIT Status_changed(status_);
    });
    // The inputs are connected after they have been built and given their first values, so those
    // settings start no search. Show_mode and Enable_commands use the boxes and actions made above
    // and must come after them too.
    Connect_inputs();
    Show_mode();
    Enable_commands();
    // The table gets its model, and the first results come, once the window is up: it opens at
    // once, and they follow within a few milliseconds.
    QTimer::singleShot(0, this, &Design_tab::Recompute);
}

// The label, reader, first value and help come from the entry's row in the table. Its key becomes
// the object's name here and is the key the text is saved under in Save_settings.
Value_field* Design_tab::Make_field(Entry entry, QWidget* parent) {
    const auto& spec = design::Entry_info(entry);
    auto* field = new Value_field(QString::fromStdString(std::string(spec.label)), spec.read,
                                  QString::fromStdString(spec.first_value), parent);
    field->Set_optional(spec.optional);
    field->setObjectName(From_utf8(spec.key));
    field->Box()->setToolTip(QString::fromStdString(spec.help));
    if (spec.optional)
        field->Box()->setPlaceholderText(spec.default_text.empty()
                                             ? QString("none")
                                             : QString::fromStdString(spec.default_text));
    // Filed by the entry's number. An entry with no field in this tab leaves its slot null, which
    // is why the loops over fields_ test the pointer.
    fields_[static_cast<std::size_t>(entry)] = field;
    return field;
}

QGroupBox* Design_tab::Make_job_box() {
    auto* box = new QGroupBox("What to do", this);
    find_parts_ = new QRadioButton("Find parts for a &target", box);
    find_parts_->setObjectName("find_parts");
    analyse_parts_ = new QRadioButton("A&nalyse parts", box);
    analyse_parts_->setObjectName("analyse_parts");
    find_parts_->setChecked(true);
    // The group sends idClicked for a person's click but not for setChecked, so Fill can switch
    // the job without setting off the handler in Connect_inputs.
    job_buttons_ = new QButtonGroup(this);
    job_buttons_->addButton(find_parts_, 0);
    job_buttons_->addButton(analyse_parts_, 1);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(find_parts_);
    layout->addWidget(analyse_parts_);
    // In other modes diode_ stays null, so Connect_inputs, Entries, Fill and Save_settings test it
    // before use.
    if (mode_ == Mode::Astable) {
        // Both finding and analysing need to know the circuit.
        diode_ = new QCheckBox("Diode across R&2", box);
        diode_->setObjectName("diode");
        diode_->setToolTip("With a diode across R2, the capacitor charges through R1 alone and "
                           "discharges through R2: only this circuit reaches a duty cycle of 50 % "
                           "and below.");
        layout->addWidget(diode_);
    }
    return box;
}

QGroupBox* Design_tab::Make_entry_box(const QString& title, design::Entry_group group) {
    auto* box = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(box);
    // Built from the table: a new entry of this group appears here, in the table's order, once its
    // row says that the mode takes it.
    for (const auto& spec : design::Entry_table())
        if (spec.group == group && spec.Taken_by(mode_))
            layout->addWidget(Make_field(spec.entry, box));
    return box;
}

QGroupBox* Design_tab::Make_choice_box() {
    choice_box_ = new QGroupBox("Parts to choose from", this);
    auto* layout = new QGridLayout(choice_box_);
    // Counts grid rows across both calls of add_part, which takes three a call: 0 to 2 for
    // resistors and 3 to 5 for capacitors, leaving row 6 for the number of results.
    int row = 0;
    // One kind of part: its series, its range, and the button that takes parts on hand instead.
    const auto add_part = [&](std::span<const design::Series> series, Entry series_entry, Entry low,
                              Entry high, Entry on_hand_entry, QComboBox*& series_box,
                              QPushButton*& on_hand, QLabel*& on_hand_file) {
        const auto& series_spec = design::Entry_info(series_entry);
        auto* label =
            new QLabel(QString::fromStdString(std::string(series_spec.label)), choice_box_);
        // series_box, on_hand and on_hand_file are references to the members passed in, so the
        // assignments here and below are what set r_series_ or c_series_ and their companions.
        series_box = Series_box(series, series_entry, choice_box_);
        label->setBuddy(series_box);
        // "From" and "To" side by side; their boxes keep the entries' own names.
        auto* from = Make_field(low, choice_box_);
        auto* to = Make_field(high, choice_box_);
        from->Label()->setText("From");
        to->Label()->setText("To");
        const auto& parts_spec = design::Entry_info(on_hand_entry);
        on_hand = new QPushButton(
            QString::fromStdString(std::string(parts_spec.label)) + QChar(0x2026), choice_box_);
        on_hand->setObjectName(From_utf8(parts_spec.key));
        on_hand->setToolTip(QString::fromStdString(parts_spec.help));
        on_hand_file = new QLabel(choice_box_);
        on_hand_file->setObjectName(From_utf8(parts_spec.key) + "_file");
        on_hand_file->setTextFormat(Qt::PlainText); // a file's name and lines are not markup
        for (auto [left, right] : {std::pair<QWidget*, QWidget*>{label, series_box},
                                   {from, to},
                                   {on_hand, on_hand_file}}) {
            layout->addWidget(left, row, 0);
            layout->addWidget(right, row++, 1);
        }
    };
    add_part(design::Resistor_series, Entry::R_series, Entry::R_min, Entry::R_max, Entry::R_on_hand,
             r_series_, r_on_hand_, r_on_hand_file_);
    add_part(design::Capacitor_series, Entry::C_series, Entry::C_min, Entry::C_max,
             Entry::C_on_hand, c_series_, c_on_hand_, c_on_hand_file_);
    const auto& top_spec = design::Entry_info(Entry::Top);
    auto* top_label = new QLabel(QString::fromStdString(std::string(top_spec.label)), choice_box_);
    top_ = new QSpinBox(choice_box_);
    top_->setObjectName(From_utf8(top_spec.key));
    // The box holds the number between 1 and Most_top, so Entries passes on nothing outside that
    // range, and a setValue beyond it in Fill is clamped.
    top_->setRange(1, design::Most_top);
    top_->setValue(design::Default_top);
    top_->setAccessibleName("Number of results");
    top_->setToolTip(QString::fromStdString(top_spec.help));
    top_label->setBuddy(top_);
    layout->addWidget(top_label, row, 0);
    layout->addWidget(top_, row++, 1);
    return choice_box_;
}

QGroupBox* Design_tab::Make_tolerance_box() {
    auto* box = new QGroupBox("Tolerances and capacitors", this);
    auto* layout = new QGridLayout(box);
    layout->addWidget(Make_field(Entry::R_tolerance, box), 0, 0);
    layout->addWidget(Make_field(Entry::C_tolerance, box), 0, 1);
    // These replace the placeholders that Make_field took from the table, so they must follow it.
    // Sheet prints a field's placeholder for an entry left empty, so the words can appear on paper
    // as well.
    Field(Entry::R_tolerance)->Box()->setPlaceholderText("the series' own");
    Field(Entry::C_tolerance)->Box()->setPlaceholderText("the kind's own");
    // The kinds, each with what it stands for as its tip: "auto" first, the usual choice.
    const auto& kind_spec = design::Entry_info(Entry::C_kind);
    auto* kind_label = new QLabel(QString::fromStdString(std::string(kind_spec.label)), box);
    c_kind_ = new QComboBox(box);
    c_kind_->setObjectName(From_utf8(kind_spec.key));
    // Must stay the first item: Entries takes index 0 to mean that no kind was chosen.
    c_kind_->addItem(From_utf8(design::Auto_kind_key));
    c_kind_->setItemData(0, QString::fromStdString(design::Auto_kind_description()),
                         Qt::ToolTipRole);
    for (const auto& kind : design::Capacitor_kinds()) {
        c_kind_->addItem(From_utf8(kind.key));
        c_kind_->setItemData(c_kind_->count() - 1,
                             QString::fromStdString(design::Capacitor_kind_description(kind)),
                             Qt::ToolTipRole);
    }
    c_kind_->setAccessibleName("Capacitor kind");
    c_kind_->setToolTip(QString::fromStdString(kind_spec.help));
    kind_label->setBuddy(c_kind_);
    auto* kind_column = new QVBoxLayout;
    kind_column->setSpacing(2);
    kind_column->addWidget(kind_label);
    kind_column->addWidget(c_kind_);
    // Takes up the spare height, so the label stays next to its box when the field beside them is
    // taller.
    kind_column->addStretch(1);
    layout->addLayout(kind_column, 1, 0);
    layout->addWidget(Make_field(Entry::C_voltage, box), 1, 1);
    Field(Entry::C_voltage)->Box()->setPlaceholderText("the least \u2265 Vcc");
    return box;
}

QGroupBox* Design_tab::Make_board_box() {
    auto* box = new QGroupBox("Chip and supply", this);
    auto* layout = new QGridLayout(box);
    const auto& chip_spec = design::Entry_info(Entry::Chip);
    auto* chip_label = new QLabel(QString::fromStdString(std::string(chip_spec.label)), box);
    chip_ = new QComboBox(box);
    chip_->setObjectName(From_utf8(chip_spec.key));
    for (const auto& known : design::Chips()) {
        chip_->addItem(From_utf8(known.name));
        // What each entry stands for, as a tip on the list's line.
        chip_->setItemData(chip_->count() - 1,
                           QString::fromStdString(design::Chip_description(known)),
                           Qt::ToolTipRole);
    }
    chip_->setCurrentText(QString::fromStdString(chip_spec.first_value));
    chip_->setAccessibleName("Chip");
    chip_->setToolTip(QString::fromStdString(chip_spec.help));
    chip_label->setBuddy(chip_);
    auto* chip_column = new QVBoxLayout;
    chip_column->setSpacing(2);
    chip_column->addWidget(chip_label);
    chip_column->addWidget(chip_);
    chip_column->addStretch(1);
    layout->addLayout(chip_column, 0, 0);
    // Two to a row, in the table's order.
    int at = 1;
    for (const auto& spec : design::Entry_table())
        if (spec.group == design::Entry_group::Board && spec.kind == design::Entry_kind::Value &&
            spec.Taken_by(mode_)) {
            // Cell 0 holds the chip, so `at` starts from 1: 1 gives row 0, column 1; 2 gives row
            // 1, column 0; 3 gives row 1, column 1.
            layout->addWidget(Make_field(spec.entry, box), at / 2, at % 2);
            ++at;
        }
    return box;
}

QWidget* Design_tab::Make_inputs() {
    auto* page = new QWidget;
    auto* inputs = new QVBoxLayout(page);
    inputs->addWidget(Make_job_box());
    // The target and analysis boxes are both built whatever the job, and kept as members so that
    // Show_mode can show one and hide the other. Hiding does not clear them, so a person who
    // switches back finds what was typed.
    inputs->addWidget(target_box_ = Make_entry_box("Target", design::Entry_group::Target));
    inputs->addWidget(analysis_box_ =
                          Make_entry_box("Parts to analyse", design::Entry_group::Analysis));
    inputs->addWidget(Make_choice_box());
    inputs->addWidget(Make_tolerance_box());
    inputs->addWidget(Make_board_box());
    inputs->addStretch(1);
    // The inputs scroll when the screen is shorter than they are, never the results.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("inputs");
    // The scroll area takes ownership of the page, which was made without a parent.
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no horizontal scroll bar, a narrower area would cut the fields off. The vertical bar's
    // width is added so that it covers nothing when it appears.
    scroll->setMinimumWidth(page->sizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
    // A field reached by its Alt letter, or by a screen reader, scrolls into view as by Tab.
    connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget*, QWidget* now) {
        if (now && scroll->widget()->isAncestorOf(now))
            scroll->ensureWidgetVisible(now);
    });
    return scroll;
}

QWidget* Design_tab::Make_results() {
    // The model and the sorting proxy are made here but joined to the table in Attach_model. Until
    // then the table has no model and no selection model, which Recompute and Selected_row test
    // for.
    model_ = new Results_model(this);
    sorted_ = new QSortFilterProxyModel(this);
    // Rows are compared by what the model gives under this role instead of by the text displayed.
    sorted_->setSortRole(Results_model::Sort_role);
    table_ = new QTableView(this);
    table_->setObjectName("results");
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setAlternatingRowColors(true);
    // Tab enters the table and leaves it; the arrows move within it.
    table_->setTabKeyNavigation(false);
    // A cell is one line: a column too narrow for it scrolls sideways, smoothly, the parts first.
    table_->setWordWrap(false);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setVisible(false);
    table_->setAccessibleName("Results");
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // A few rows always show, however much the diagram and schematic below would take.
    table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() +
                             3 * table_->verticalHeader()->defaultSectionSize());
    copy_ = new QAction("&Copy row", this);
    copy_->setShortcut(QKeySequence::Copy);
    // The copy key acts while the table itself has the focus, which leaves the same key to the
    // text fields and to the selectable details elsewhere in the tab.
    copy_->setShortcutContext(Qt::WidgetShortcut);
    export_csv_ = new QAction("Export table as &CSV\u2026", this);
    export_csv_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    save_diagram_ = new QAction("Save &diagram\u2026", this);
    save_diagram_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    export_spice_ = new QAction("Export SPICE &netlist\u2026", this);
    export_spice_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    export_sheet_ = new QAction("Export design &sheet as PDF\u2026", this);
    export_sheet_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    print_ = new QAction("&Print\u2026", this);
    print_->setShortcut(QKeySequence::Print);
    // These keys work wherever the focus is within the tab, which is why the actions are added to
    // the tab below and not to the table alone. Another tab can use the same keys without a clash,
    // since the focus is in one of them at a time.
    for (QAction* action : {export_csv_, save_diagram_, export_spice_, export_sheet_, print_})
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The table's context menu is made up of the actions added to it, in this order.
    table_->addActions({copy_, export_csv_, save_diagram_, export_spice_, export_sheet_, print_});
    addActions({export_csv_, save_diagram_, export_spice_, export_sheet_, print_});

    details_ = new QLabel(this);
    details_->setObjectName("details");
    details_->setTextFormat(Qt::PlainText);
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    details_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    details_->setAccessibleName("Details of the selected result");
    details_->setWordWrap(true);
    // The details wrap to share the width with the diagram, which keeps the larger part of it
    // at every text size so that its words have room.
    details_->setMinimumWidth(
        details_->fontMetrics().horizontalAdvance("Frequency  1.002 kHz, from"));
    diagram_ = new Timing_diagram(this);
    diagram_->setObjectName("diagram");
    schematic_ = new Schematic_view(this);
    schematic_->setObjectName("schematic");
    // The table's commands as buttons too, where a keyboard reaches them in the tab order; their
    // letters are the menus'.
    auto* commands = new QHBoxLayout;
    for (QAction* action : {copy_, export_csv_, save_diagram_, export_spice_}) {
        // The ampersand is taken out so that the button claims no Alt letter of its own.
        auto* button = new QPushButton(QString(action->text()).remove('&'), this);
        button->setToolTip(action->shortcut().toString(QKeySequence::NativeText));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // A push button does not follow an action's state by itself, so this passes on what
        // Enable_commands sets.
        connect(action, &QAction::changed, button,
                [button, action] { button->setEnabled(action->isEnabled()); });
        commands->addWidget(button);
    }
    commands->addStretch(1);
    // Below the commands, wrapping rather than widening the window; shown only when it says
    // something.
    left_out_note_ = new QLabel(this);
    left_out_note_->setObjectName("left_out");
    left_out_note_->setWordWrap(true);
    left_out_note_->hide();

    auto* below = new QWidget(this);
    auto* below_layout = new QGridLayout(below);
    below_layout->setContentsMargins(0, 0, 0, 0);
    below_layout->addLayout(commands, 0, 0, 1, 2);
    below_layout->addWidget(left_out_note_, 1, 0, 1, 2);
    // The details span rows 2 and 3 on the left, beside the diagram and the schematic stacked on
    // the right. The stretches below share spare width 2 to 3 between the columns and spare height
    // evenly between the pictures.
    below_layout->addWidget(details_, 2, 0, 2, 1);
    below_layout->addWidget(diagram_, 2, 1);
    below_layout->addWidget(schematic_, 3, 1);
    below_layout->setColumnStretch(0, 2);
    below_layout->setColumnStretch(1, 3);
    below_layout->setRowStretch(2, 1);
    below_layout->setRowStretch(3, 1);
    auto* outputs = new QSplitter(Qt::Vertical, this);
    outputs->addWidget(table_);
    outputs->addWidget(below);
    outputs->setStretchFactor(0, 1);
    outputs->setStretchFactor(1, 1);
    return outputs;
}

void Design_tab::Connect_inputs() {
    // Every change recomputes at once: the search takes microseconds, so typing never waits.
    for (Value_field* field : fields_)
        if (field)
            connect(field, &Value_field::Edited, this, &Design_tab::Changed_by_person);
    // The boxes are switched before the change is passed on, so a listener to Edited finds the tab
    // already showing the new job.
    connect(job_buttons_, &QButtonGroup::idClicked, this, [this] {
        Show_mode();
        Changed_by_person();
    });
    if (diode_)
        connect(diode_, &QCheckBox::toggled, this, [this] {
            Show_mode();
            Changed_by_person();
        });
    // currentIndexChanged is also sent when code changes the choice, which is what filling_ guards
    // against in Fill and Set_board.
    for (QComboBox* box : {r_series_, c_series_, chip_, c_kind_})
        connect(box, &QComboBox::currentIndexChanged, this, &Design_tab::Changed_by_person);
    connect(top_, &QSpinBox::valueChanged, this, &Design_tab::Changed_by_person);
    const QString parts_filter = "Parts lists (*.txt);;All files (*)";
    connect(r_on_hand_, &QPushButton::clicked, this, [this, parts_filter] {
        // The chooser and last_folder_ are read when the button is clicked, so the dialog opens
        // where the last file was. A cancelled dialog passes an empty path, which takes the tab
        // back to the series.
        Load_parts(true, choose_file_("Resistors on hand", parts_filter, last_folder_, false));
    });
    connect(c_on_hand_, &QPushButton::clicked, this, [this, parts_filter] {
        Load_parts(false, choose_file_("Capacitors on hand", parts_filter, last_folder_, false));
    });
    // Sorting moves rows without changing which result is selected, so the selection's own signal
    // cannot be relied on to refresh the details.
    connect(sorted_, &QSortFilterProxyModel::layoutChanged, this, &Design_tab::Show_selected);
    connect(copy_, &QAction::triggered, this, &Design_tab::Copy_selected_row);
    connect(export_csv_, &QAction::triggered, this, &Design_tab::Export_csv_with_dialog);
    connect(export_spice_, &QAction::triggered, this, &Design_tab::Export_spice_with_dialog);
    connect(export_sheet_, &QAction::triggered, this, &Design_tab::Export_sheet_with_dialog);
    connect(print_, &QAction::triggered, this, &Design_tab::Print_sheet);
    connect(save_diagram_, &QAction::triggered, this, &Design_tab::Save_diagram_with_dialog);
}

void Design_tab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus starts in the first field the page shows, not on the tab bar.
    if (!focused_) {
        focused_ = true;
        // Put off until the events of showing have been handled. isVisibleTo asks whether a field
        // would show within the tab, so those in a box hidden by Show_mode are passed over.
        QTimer::singleShot(0, this, [this] {
            for (const auto& spec : design::Entry_table())
                if (Value_field* field = Field(spec.entry); field && field->isVisibleTo(this)) {
                    field->Box()->setFocus(Qt::OtherFocusReason);
                    break;
                }
        });
    }
}

// The one place that sends Edited. Set_entries and Set_board recompute without it, so a listener
// that fills a tab in answer to the signal sets off no further one.
void Design_tab::Changed_by_person() {
    if (filling_)
        return;
    Recompute();
    Q_EMIT Edited();
}

// Shows the boxes of the chosen job and enables the diode's drop while the diode is on. The
// Diode_drop field may exist just in a mode that has the diode box, since diode_ is used here on
// the strength of the field.
void Design_tab::Show_mode() {
    const bool finding = find_parts_->isChecked();
    target_box_->setVisible(finding);
    choice_box_->setVisible(finding);
    analysis_box_->setVisible(!finding);
    if (Value_field* drop = Field(Entry::Diode_drop))
        drop->setEnabled(diode_->isChecked());
}

// Reads one sort of parts on hand, or drops them when the path is empty. The member and its label
// together tell three states apart: parts with text are a loaded list, no parts and no text mean
// that the series is used, and text without parts means a file that failed, with which Recompute
// starts no search for parts.
void Design_tab::Load_parts(bool resistors, const QString& path) {
    auto& parts = resistors ? r_parts_ : c_parts_;
    QLabel* shown = resistors ? r_on_hand_file_ : c_on_hand_file_;
    if (path.isEmpty()) {
        parts.reset();
        shown->clear();
    } else {
        last_folder_ = QFileInfo(path).absolutePath();
        // Through UTF-16, so that a folder named in any script opens on Windows too.
        std::vector<design::Capacitor_note> notes;
        // Notes are asked for with capacitors only; for resistors the vector stays empty and is
        // stored so.
        const auto reading = design::Load_parts(
            std::filesystem::path(path.toStdU16String()),
            resistors ? Quantity::Resistance : Quantity::Capacitance, resistors ? nullptr : &notes);
        const QString name = QFileInfo(path).fileName();
        if (const auto* error = std::get_if<design::Parts_error>(&reading)) {
            // Parts loaded earlier go too, so a search cannot run on an old list while the label
            // names the new file.
            parts.reset();
            shown->setText(name + (error->line ? QString(" line %1").arg(error->line) : "") + ": " +
                           QString::fromStdString(error->message));
        } else {
            parts = Parts_on_hand{path, std::get<std::vector<double>>(reading), std::move(notes)};
            shown->setText(QString("%1: %2 parts").arg(name).arg(parts->values.size()));
        }
    }
    const auto [series, low, high] = resistors ? std::tuple{r_series_, Entry::R_min, Entry::R_max}
                                               : std::tuple{c_series_, Entry::C_min, Entry::C_max};
    // The series and its range have no say while a list stands in for them. After a failed load
    // `parts` is empty, so they are open to editing again.
    for (QWidget* w : {static_cast<QWidget*>(series), static_cast<QWidget*>(Field(low)),
                       static_cast<QWidget*>(Field(high))})
        w->setEnabled(!parts);
    // Recomputes and sends Edited as for any change by hand, unless filling_ is set, as it is
    // while Restore_settings loads the saved files.
    Changed_by_person();
}

// Gathers what the widgets hold without judging it, which is left to Read_request. Fields hidden
// by the chosen job are copied as well, and `analyse` tells which job is meant.
design::Request_entries Design_tab::Entries() const {
    design::Request_entries entries;
    entries.mode = mode_;
    entries.analyse = analyse_parts_->isChecked();
    entries.diode = diode_ && diode_->isChecked();
    for (const auto& spec : design::Entry_table())
        if (Value_field* field = Field(spec.entry))
            entries[spec.entry] = field->Entry();
    entries[Entry::R_series] = r_series_->currentText().toStdString();
    entries[Entry::C_series] = c_series_->currentText().toStdString();
    entries[Entry::Top] = std::to_string(top_->value());
    entries[Entry::Chip] = chip_->currentText().toStdString();
    // "auto" is the default only on a real chip: the ideal one takes the ideal capacitor unless
    // a kind is chosen.
    if (c_kind_->currentIndex() > 0)
        entries[Entry::C_kind] = c_kind_->currentText().toStdString();
    // The entries carry the file's name without its folder, while r_parts_ keeps the path it was
    // loaded from for Save_settings and for the check in Save_with_dialog.
    if (r_parts_)
        entries.r_on_hand = design::Parts_on_hand{
            QFileInfo(r_parts_->path).fileName().toStdString(), r_parts_->values, r_parts_->notes};
    if (c_parts_)
        entries.c_on_hand = design::Parts_on_hand{
            QFileInfo(c_parts_->path).fileName().toStdString(), c_parts_->values, c_parts_->notes};
    return entries;
}

// Recompute is called outright because Fill holds back what the widgets' own signals would start.
void Design_tab::Set_entries(const design::Request_entries& entries) {
    Fill(entries);
    Recompute();
}

void Design_tab::Fill(const design::Request_entries& entries) {
    // Stays set until the widgets agree with the entries: a signal sent on the way would otherwise
    // recompute from a half-filled tab and send Edited.
    filling_ = true;
    (entries.analyse ? analyse_parts_ : find_parts_)->setChecked(true);
    if (diode_)
        diode_->setChecked(entries.diode);
    for (const auto& spec : design::Entry_table()) {
        const auto& text = entries[spec.entry];
        if (Value_field* field = Field(spec.entry)) {
            // An entry not given shows what applies without it.
            field->Set_text(QString::fromStdString(
                text.value_or(spec.optional ? std::string() : spec.first_value)));
        }
    }
    const auto choose = [](QComboBox* box, const std::optional<std::string>& text,
                           const std::string& otherwise) {
        // MatchFixedString ignores case. A text the list does not hold gives -1, and the entry's
        // first value is chosen instead, so an unknown name does not blank the box.
        const int index =
            box->findText(QString::fromStdString(text.value_or(otherwise)), Qt::MatchFixedString);
        box->setCurrentIndex(index >= 0 ? index : box->findText(QString::fromStdString(otherwise)));
    };
    choose(r_series_, entries[Entry::R_series], design::Entry_info(Entry::R_series).first_value);
    choose(c_series_, entries[Entry::C_series], design::Entry_info(Entry::C_series).first_value);
    choose(chip_, entries[Entry::Chip], design::Entry_info(Entry::Chip).first_value);
    choose(c_kind_, entries[Entry::C_kind], design::Entry_info(Entry::C_kind).first_value);
    // A count that is absent or does not read gives Default_top. One that reads is cut to a whole
    // number, and the spin box then holds it within its range.
    const auto top = entries[Entry::Top] ? design::Read_top(*entries[Entry::Top])
                                         : design::Value_reading(double(design::Default_top));
    top_->setValue(std::holds_alternative<double>(top) ? static_cast<int>(std::get<double>(top))
                                                       : design::Default_top);
    // Parts on hand come with their values; the file they came from is not known here.
    const auto set_parts = [](std::optional<Parts_on_hand>& parts, QLabel* shown,
                              const std::optional<design::Parts_on_hand>& given) {
        if (given) {
            // The bare name stands in for the path. Entries asks for the path's file name, so it
            // gets the same name back.
            parts = Parts_on_hand{QString::fromStdString(given->name), given->values, given->notes};
            shown->setText(QString("%1: %2 parts")
                               .arg(QString::fromStdString(given->name))
                               .arg(given->values.size()));
        } else {
            parts.reset();
            shown->clear();
        }
    };
    set_parts(r_parts_, r_on_hand_file_, entries.r_on_hand);
    set_parts(c_parts_, c_on_hand_file_, entries.c_on_hand);
    // The same rule as in Load_parts, which is not called here because the values are given and
    // there is no file to read.
    for (auto [parts, series, low, high] :
         {std::tuple{&r_parts_, r_series_, Entry::R_min, Entry::R_max},
          std::tuple{&c_parts_, c_series_, Entry::C_min, Entry::C_max}}) {
        series->setEnabled(!*parts);
        Field(low)->setEnabled(!*parts);
        Field(high)->setEnabled(!*parts);
    }
    // No recomputation follows: Set_entries and Restore_settings ask for it themselves. Show_mode
    // does have to be called, because setting a radio button from code sends no idClicked.
    filling_ = false;
    Show_mode();
}

// Gives the chip and the texts of the board's fields as they were typed, readable or not, in the
// form that Set_board takes. The chip is added by hand because it is a list, not a field.
std::vector<std::pair<Entry, QString>> Design_tab::Board() const {
    std::vector<std::pair<Entry, QString>> board{{Entry::Chip, chip_->currentText()}};
    for (const auto& spec : design::Entry_table())
        if (spec.group == design::Entry_group::Board)
            if (Value_field* field = Field(spec.entry))
                board.emplace_back(spec.entry, field->Text());
    return board;
}

// Takes over what differs and recomputes once at the end, if anything did. Entries this tab has no
// field for and chips its list lacks are passed over, so the board may come from a tab of another
// mode.
void Design_tab::Set_board(const std::vector<std::pair<Entry, QString>>& board) {
    bool changed = false;
    filling_ = true;
    for (const auto& [entry, text] : board) {
        if (entry == Entry::Chip) {
            if (chip_->currentText() != text && chip_->findText(text) >= 0) {
                chip_->setCurrentText(text);
                changed = true;
            }
        } else if (Value_field* field = Field(entry); field && field->Text() != text) {
            field->Set_text(text);
            changed = true;
        }
    }
    filling_ = false;
    if (changed)
        Recompute();
}

void Design_tab::Attach_model() {
    // The sorting proxy meets its source here too: their connections are a third of a
    // millisecond the window need not wait for.
    sorted_->setSourceModel(model_);
    // Setting the model is what gives the table its selection model, so the connection to that
    // below has to come after.
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    // Turning sorting on sorts by a column at once. Column -1 puts the rows back in the model's
    // own order, which then holds until a header is clicked.
    table_->sortByColumn(-1, Qt::AscendingOrder);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Design_tab::Show_selected);
}

// Takes the tab from widgets to a request. Good entries leave through the early return in the
// middle; the code after it is reached when the entries cannot be searched with, and says so in
// the status line.
void Design_tab::Recompute() {
    if (filling_)
        return;
    if (!table_->model())
        Attach_model();
    const design::Request_entries entries = Entries();

    // Old problems are cleared first, so a field mended since the last reading loses its message.
    for (Value_field* field : fields_)
        if (field)
            field->Show_problem({});
    // A parts file that did not load leaves its message beside its button, and no results.
    bool good = entries.analyse || !((!r_parts_ && !r_on_hand_file_->text().isEmpty()) ||
                                     (!c_parts_ && !c_on_hand_file_->text().isEmpty()));
    // The first reason found is the one the status line gives, with a parts file ahead of the
    // fields. Later errors still show beside their own fields.
    QString why_stale = good ? QString() : "a parts file could not be read";
    // Read even when a parts file has failed, so that mistakes in the fields are shown as well.
    // Such a reading may succeed, and `good` then still keeps it from being searched.
    auto reading = design::Read_request(entries);
    if (const auto* errors = std::get_if<std::vector<design::Entry_error>>(&reading)) {
        good = false;
        for (const auto& error : *errors) {
            const QString message = QString::fromStdString(error.message);
            const auto& spec = design::Entry_info(error.entry);
            if (Value_field* field = Field(error.entry))
                field->Show_problem(message);
            else if (spec.kind == design::Entry_kind::Parts_file)
                (error.entry == Entry::R_on_hand ? r_on_hand_file_ : c_on_hand_file_)
                    ->setText(message);
            if (why_stale.isEmpty())
                why_stale =
                    QString::fromStdString(design::Plain_label(spec.label)) + ": " + message;
        }
    } else if (good) {
        // The newest request waits for the search under way, which is dropped when done.
        waiting_ = std::get<design::Request>(std::move(reading));
        // With a search running the request just waits, and a newer one overwrites it. At most one
        // search runs and one request waits, however fast a person types.
        if (!searching_)
            Start_search();
        return;
    }
    waiting_.reset(); // what a search under way finds is for entries since refused
    model_->Set_stale(true);
    left_out_note_->hide();
    status_ = "The results are stale: " + why_stale;
    Show_selected();
    Enable_commands();
    Q_EMIT Status_changed(status_);
    Q_EMIT Results_current(false);
}

namespace {
// One flag for every tab, read without a lock in Start_search, so it is to be set on the window's
// thread.
bool search_at_once = false;
}

// Makes later searches run inside Start_search, so that with none under way the results are in
// place when the call that changed the entries returns. A search already on its thread is not
// affected.
void Design_tab::Search_at_once(bool at_once) {
    search_at_once = at_once;
}

// Waits for a running search to end: its thread uses `this` to hand the results back, and
// destroying a std::thread that is still joinable ends the program. A hand-over still in the event
// queue is then discarded along with the object.
Design_tab::~Design_tab() {
    if (thread_.joinable())
        thread_.join();
}

// Runs on the window's thread and takes the waiting request. It must not be called while a search
// is under way: Recompute tests searching_ first, and Show_results clears it before calling.
void Design_tab::Start_search() {
    if (!waiting_)
        return;
    design::Request request = std::move(*waiting_);
    waiting_.reset();
    searching_ = true;
    Enable_commands();
    working_->start();
    // The request moves into the closure, which touches no member of the tab, so the fields may
    // change while it runs. It returns the results with the seconds taken: 2,500,000 ns times 1e-9
    // is 0.0025 s.
    auto work = [request = std::move(request)] {
        QElapsedTimer clock;
        clock.start();
        design::Results results = design::Compute(request);
        return std::pair{std::move(results), static_cast<double>(clock.nsecsElapsed()) * 1e-9};
    };
    if (search_at_once) {
        auto [results, took] = work();
        Show_results(std::move(results), took);
        return;
    }
    // Assigning to a std::thread that is still joinable ends the program, so the last one is
    // joined before it is replaced.
    if (thread_.joinable())
        thread_.join(); // done: it ended by handing its results back
    thread_ = std::thread([this, work = std::move(work)] {
        // Held by a shared pointer, so that the closure handed to Qt can be copied without copying
        // the results.
        auto found = std::make_shared<std::pair<design::Results, double>>(work());
        // Widgets may be touched on the window's thread alone, so the call is queued to the thread
        // the tab lives in instead of being made from here.
        QMetaObject::invokeMethod(
            this, [this, found] { Show_results(std::move(found->first), found->second); },
            Qt::QueuedConnection);
    });
}

void Design_tab::Show_results(design::Results results, double took) {
    // Cleared before the commands are enabled below, and before a waiting request starts a search
    // that sets it again.
    searching_ = false;
    working_->stop();
    if (waiting_) { // the fields changed meanwhile: their search goes next, these are dropped
        Start_search();
        return;
    }
    left_out_note_->setText(QString::fromStdString(design::Left_out_text(results)));
    left_out_note_->setVisible(results.left_out > 0);
    // Counted, and the status worded, before the results are moved into the model below. One
    // ranked row reads "1 result in", eight read "8 results in", and a row that is not ranked
    // reads "1 analysis in", each followed by the time.
    const std::size_t rows = design::Row_count(results);
    status_ =
        QString("%1 %2 in %3")
            .arg(rows)
            .arg(design::Ranked_results(results) ? (rows == 1 ? "result" : "results") : "analysis")
            .arg(QString::fromStdString(design::Format_value(took, Quantity::Time)));
    model_->Set_results(std::move(results));
    // Comes before Select_best, because Show_selected, which that calls, greys the views while the
    // model is stale.
    model_->Set_stale(false);
    Select_best();
    if (model_->rowCount() > 0) {
        // Fitted to the first results; after that a column only widens, for a longer text than
        // it has room for: never cut, and no column jumps narrower as one types. The warnings
        // are short in the cell, whole in its tooltip and the details.
        if (!columns_fitted_)
            table_->resizeColumnsToContents();
        columns_fitted_ = true;
        const QAbstractItemView* view = table_; // where the width a column's cells want is public
        // A column 80 pixels wide whose cells want 95 becomes 95, and stays at 95 when later
        // results want 60.
        for (int column = 0; column < model_->columnCount(); ++column)
            table_->setColumnWidth(
                column, std::max(table_->columnWidth(column), view->sizeHintForColumn(column)));
    }
    Enable_commands();
    Q_EMIT Status_changed(status_);
    Q_EMIT Results_current(true);
}

// Selects the model's first row and shows it. With no rows there is nothing to select, but the
// views must still be emptied of the result shown before.
void Design_tab::Select_best() {
    if (model_->rowCount() == 0) {
        Show_selected();
        return;
    }
    // Row 0 of the model is mapped through the proxy, so it is found wherever the chosen sorting
    // has put it; the table's top row may be another result.
    const QModelIndex best = sorted_->mapFromSource(model_->index(0, 0));
    table_->selectionModel()->select(best, QItemSelectionModel::ClearAndSelect |
                                               QItemSelectionModel::Rows);
    // Moves the keyboard's place in the table to that row without touching the selection just
    // made.
    table_->selectionModel()->setCurrentIndex(best, QItemSelectionModel::NoUpdate);
    // Called outright, since selecting what is already selected sends no signal.
    Show_selected();
}

// Gives the row as the model counts it, not as the table shows it, so that it can index the
// results whatever the sorting. It is empty before Attach_model has run, which lets the
// constructor call Enable_commands.
std::optional<std::size_t> Design_tab::Selected_row() const {
    if (!table_->selectionModel())
        return std::nullopt;
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return static_cast<std::size_t>(sorted_->mapToSource(rows.front()).row());
}

void Design_tab::Show_selected() {
    const auto row = Selected_row();
    // What is stale is shown greyed, as the table is: never as if it were current.
    const bool stale = model_->Stale();
    details_->setEnabled(!stale);
    diagram_->setEnabled(!stale);
    schematic_->setEnabled(!stale);
    // Without a row both pictures are emptied, and Save_diagram takes an empty waveform to mean
    // that nothing is selected.
    if (!row) {
        details_->setText(model_->rowCount() == 0 ? "No parts found." : "No result selected.");
        diagram_->Set_waveform(std::nullopt);
        schematic_->Set_schematic(std::nullopt);
    } else {
        const auto& results = model_->Results();
        QStringList lines;
        for (const auto& line : design::Row_details(results, *row))
            lines.append(QString::fromStdString(line));
        // The line is put in words as well as in grey, so it also reaches a screen reader and goes
        // along when the text is copied.
        if (stale)
            lines.prepend("Stale: these are the last good results, not those of the entries now.");
        details_->setText(lines.join('\n'));
        diagram_->Set_waveform(design::Row_waveform(results, *row));
        schematic_->Set_schematic(design::Row_schematic(results, *row));
    }
    Enable_commands();
}

// Brings the actions into line with the state, so it has to be called after a change of results,
// selection or search. The table can be exported whenever the results are current; the other
// commands also need a selected row.
void Design_tab::Enable_commands() {
    const bool current = Current();
    const bool chosen = current && Selected_row().has_value();
    copy_->setEnabled(chosen);
    export_csv_->setEnabled(current);
    save_diagram_->setEnabled(chosen);
    export_spice_->setEnabled(chosen);
    export_sheet_->setEnabled(chosen);
    print_->setEnabled(chosen);
}

void Design_tab::Copy_selected_row() const {
    // Tested here too, so nothing is copied without a row or from results that are not current,
    // whatever state the action is in.
    if (const auto row = Selected_row(); row && Current())
        QApplication::clipboard()->setText(model_->Row_text(static_cast<int>(*row)));
}

// Gives the reason an export must be refused, or nothing when it may go ahead. Stale results are
// named first, since waiting would not mend those.
std::optional<QString> Design_tab::Not_current() const {
    if (model_->Stale())
        return QString("the results are stale: mend the entries first");
    if (Searching())
        return QString("the search for the entries is still under way: wait for its results");
    return std::nullopt;
}

// As with the other exports, the text returned says why it failed and an empty optional means
// success. Save_with_dialog relies on this shape to call them alike.
std::optional<QString> Design_tab::Export_csv(const QString& path) const {
    if (const auto why = Not_current())
        return why;
    if (!Save_text(path, design::Results_csv(model_->Results())))
        return Failure_cause(path);
    return std::nullopt;
}

std::optional<QString> Design_tab::Export_spice(const QString& path) const {
    const auto row = Selected_row();
    if (const auto why = Not_current())
        return why;
    if (!row)
        return QString("no result is selected");
    if (!Save_text(path, design::Row_netlist(model_->Results(), *row)))
        return Failure_cause(path);
    return std::nullopt;
}

std::optional<QString> Design_tab::Save_diagram(const QString& path) const {
    if (const auto why = Not_current())
        return why;
    // The diagram holds the selected result's waveform, put there by Show_selected, so the picture
    // saved is of the result on the screen.
    if (!diagram_->Waveform())
        return QString("no result is selected");
    const auto& circuit = schematic_->Schematic();
    // With a schematic the picture is 1350 by 450, half as wide again as the 900 by 450 of the
    // diagram alone.
    const QSize size(circuit ? 1350 : 900, 450);
    const design::Schematic* drawn = circuit ? &*circuit : nullptr;
    // The name decides the format: ".svg" in capitals or small letters gives SVG, and any other
    // ending gives PNG.
    const bool saved = path.endsWith(".svg", Qt::CaseInsensitive)
                           ? Save_diagram_svg(*diagram_->Waveform(), drawn, path, size, font())
                           : Save_diagram_png(*diagram_->Waveform(), drawn, path, size, font());
    if (!saved)
        return Failure_cause(path);
    return std::nullopt;
}

QString Design_tab::Design_name() const {
    return QString::fromStdString(design::Design_name(Entries()));
}

// The path shared by the exports that write a file: ask for a name, complete it, check it, then
// call the method passed as `save`. The failure text that method returns is set in the middle of a
// sentence, so it has to be a phrase without a capital or a full stop.
void Design_tab::Save_with_dialog(const QString& title, const QString& filter,
                                  const QString& extension, const QString& what,
                                  std::optional<QString> (Design_tab::*save)(const QString&)
                                      const) {
    QString path =
        choose_file_(title, filter, QDir(last_folder_).filePath(Design_name() + extension), true);
    if (path.isEmpty())
        return;
    // A name typed without an extension gets the one of the kind chosen.
    if (QFileInfo(path).suffix().isEmpty())
        path += extension;
    // Kept even if the save below fails or is refused, so the next dialog opens in the same
    // folder.
    last_folder_ = QFileInfo(path).absolutePath();
    // A parts file the search reads is never replaced by what it found.
    for (const auto* parts : {&r_parts_, &c_parts_})
        if (*parts && design::Same_file(std::filesystem::path(path.toStdU16String()),
                                        std::filesystem::path((*parts)->path.toStdU16String()))) {
            show_failure_(title, what + " was not saved: " + QDir::toNativeSeparators(path) +
                                     " is the parts file the search reads. Choose another name.");
            return;
        }
    if (const auto failure = (this->*save)(path))
        show_failure_(title, what + " could not be saved as " + QDir::toNativeSeparators(path) +
                                 ": " + *failure + ".");
}

void Design_tab::Export_csv_with_dialog() {
    Save_with_dialog("Export table as CSV", "CSV files (*.csv);;All files (*)", ".csv", "The table",
                     &Design_tab::Export_csv);
}

void Design_tab::Export_spice_with_dialog() {
    Save_with_dialog("Export SPICE netlist", "SPICE netlists (*.cir);;All files (*)", ".cir",
                     "The netlist", &Design_tab::Export_spice);
}

void Design_tab::Export_sheet_with_dialog() {
    Save_with_dialog("Export design sheet", "PDF documents (*.pdf);;All files (*)", ".pdf",
                     "The design sheet", &Design_tab::Export_sheet);
}

// Collects the entries in use and the selected result for the PDF or the printer. Export_sheet and
// Print_sheet first check that the results are current and a row is selected; without a row the
// sheet would hold its titles and entries alone.
Design_sheet Design_tab::Sheet() const {
    Design_sheet sheet;
    sheet.title = "555 timer design: " + Design_name();
    sheet.name = Design_name();
    const auto entries = Entries();
    for (const auto& spec : design::Entry_table()) {
        if (!design::Entry_in_use(spec, entries))
            continue;
        // For an entry that is no parts file this names the capacitors' list, which is then not
        // read. For one that is, the list must be there whenever Entry_in_use holds, since it is
        // used without a test.
        const auto& parts = spec.entry == Entry::R_on_hand ? entries.r_on_hand : entries.c_on_hand;
        const auto& text = entries[spec.entry];
        // An entry left empty stands for its default, as the field's placeholder says.
        const QString shown = spec.kind == design::Entry_kind::Parts_file
                                  ? QString("%1, %2 parts")
                                        .arg(QString::fromStdString(parts->name))
                                        .arg(parts->values.size())
                              : text              ? QString::fromStdString(*text)
                              : Field(spec.entry) ? Field(spec.entry)->Box()->placeholderText()
                                                  : QString::fromStdString(spec.default_text);
        // An entry with neither a text nor a default to show gets no line on the sheet.
        if (!shown.isEmpty())
            sheet.entries.emplace_back(QString::fromStdString(design::Plain_label(spec.label)),
                                       shown);
    }
    if (const auto row = Selected_row()) {
        for (const auto& line : design::Row_details(model_->Results(), *row))
            sheet.details.append(QString::fromStdString(line));
        sheet.waveform = design::Row_waveform(model_->Results(), *row);
        sheet.schematic = design::Row_schematic(model_->Results(), *row);
    }
    return sheet;
}

std::optional<QString> Design_tab::Export_sheet(const QString& path) const {
    if (const auto why = Not_current())
        return why;
    if (!Selected_row())
        return QString("no result is selected");
    // Made in memory first and then written by the same Save_text as the other exports, so a
    // failed write is reported alike. toStdString keeps zero bytes, which a PDF may hold.
    const QByteArray pdf = Design_sheet_pdf(Sheet());
    if (!Save_text(path, pdf.toStdString()))
        return Failure_cause(path);
    return std::nullopt;
}

void Design_tab::Print_sheet() {
    // The action is disabled then; a shortcut pressed as the results went stale still prints
    // nothing stale.
    if (!Current() || !Selected_row())
        return;
    if (!print_sheet_(Sheet()))
        show_failure_("Print design sheet",
                      "The design sheet could not be printed. Check that the printer is ready, "
                      "or that the file it prints to can be written.");
}

void Design_tab::Save_diagram_with_dialog() {
    // SVG comes first in the filter, in step with the extension put on the proposed name.
    Save_with_dialog("Save diagram", "SVG pictures (*.svg);;PNG pictures (*.png)", ".svg",
                     "The diagram", &Design_tab::Save_diagram);
}

// Fields are saved as typed, even when unreadable, and Restore_settings checks them on the way in.
// The capacitor kind is left out while "auto" is chosen, because Entries does not give it then.
void Design_tab::Save_settings(QVariantMap& settings) const {
    const auto entries = Entries();
    settings.insert("analyse", entries.analyse);
    if (diode_)
        settings.insert("diode", entries.diode);
    for (const auto& spec : design::Entry_table()) {
        const QString key = From_utf8(spec.key);
        if (Value_field* field = Field(spec.entry))
            settings.insert(key, field->Text());
        else if (spec.kind != design::Entry_kind::Parts_file && entries[spec.entry])
            settings.insert(key, QString::fromStdString(*entries[spec.entry]));
    }
    // The stored path is kept rather than the name, so that the file can be read again next time.
    // Without parts an empty string is written, which replaces a path already in the map.
    settings.insert(From_utf8(design::Entry_info(Entry::R_on_hand).key),
                    r_parts_ ? r_parts_->path : QString());
    settings.insert(From_utf8(design::Entry_info(Entry::C_on_hand).key),
                    c_parts_ ? c_parts_->path : QString());
}

// Takes only what reads back as a valid entry: a broken or foreign settings file leaves the
// defaults in place.
void Design_tab::Restore_settings(const QVariantMap& settings) {
    // Settings saved by earlier versions: the fields keyed by their labels at the time, the rest
    // by names of their own.
    static const std::pair<const char*, const char*> earlier_keys[] = {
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
        {"r_series", "resistor series"},
        {"c_series", "capacitor series"},
        {"top", "results"},
        {"r_parts", "resistors on hand"},
        {"c_parts", "capacitors on hand"},
    };
    // Looks a key up under its present name, then under its earlier one: "r_min" is sought as
    // "Least resistor" when absent. A key found under neither gives an invalid QVariant, which
    // ends in nothing, as do lists and other types not named here.
    auto text = [&](const QString& key) -> std::optional<QString> {
        QString found = key;
        if (!settings.contains(found))
            for (const auto& [now, before] : earlier_keys)
                if (key == now)
                    found = before;
        const QVariant value = settings.value(found);
        switch (value.typeId()) {
        case QMetaType::QString:
        case QMetaType::Bool:
        case QMetaType::Int:
            return value.toString();
        default:
            return std::nullopt;
        }
    };
    // Starts from the entries the tab has now, so a value that the settings lack or that does not
    // read stays as it is.
    design::Request_entries entries = Entries();
    // A bool and the string "true" both come out as "true". A missing key does not, and so means
    // finding parts, with the diode off on the next line.
    entries.analyse = text("analyse") == "true";
    entries.diode = text("diode") == "true";
    for (const auto& spec : design::Entry_table()) {
        if (spec.kind == design::Entry_kind::Parts_file)
            continue;
        const auto saved = text(From_utf8(spec.key));
        if (!saved)
            continue;
        // A value that does not read is dropped for what the field had.
        const std::string value = saved->toStdString();
        // An optional entry saved as nothing or as blanks counts as left empty, and is accepted
        // without asking its reader.
        const bool empty_allowed = spec.optional && saved->trimmed().isEmpty();
        // The entry's reader decides where it has one. A choice from a list must name something
        // that list knows, and any other kind is refused.
        const bool readable =
            spec.read ? std::holds_alternative<double>(spec.read(value))
            : spec.kind == design::Entry_kind::Series_list ? design::Series_named(value).has_value()
            : spec.kind == design::Entry_kind::Chip_list   ? design::Chip_named(value) != nullptr
            : spec.kind == design::Entry_kind::Capacitor_list
                ? value == design::Auto_kind_key || design::Capacitor_kind_named(value) != nullptr
                : false;
        if (empty_allowed)
            entries[spec.entry].reset();
        else if (readable)
            entries[spec.entry] = value;
    }
    // The lists are read from their files further down, so Fill first puts the tab back on the
    // series.
    entries.r_on_hand.reset();
    entries.c_on_hand.reset();
    Fill(entries);
    // Fill has cleared the flag. It is set again because Load_parts ends in Changed_by_person,
    // which would recompute and send Edited for a change nobody made.
    filling_ = true;
    for (auto [resistors, entry] :
         {std::pair{true, Entry::R_on_hand}, std::pair{false, Entry::C_on_hand}}) {
        const QString path = text(From_utf8(design::Entry_info(entry).key)).value_or(QString());
        // A file that has since been moved or deleted is passed over without a message.
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            // If the file no longer reads, the second call, with an empty path, also clears the
            // message in the label. Recompute would otherwise take that text for a failed file and
            // start no search for parts.
            Load_parts(resistors, path);
            if (!(resistors ? r_parts_ : c_parts_))
                Load_parts(resistors, {}); // the file no longer reads: back to the series
        }
    }
    filling_ = false;
    for (Value_field* field : fields_)
        if (field)
            field->Show_problem({});
    Show_mode();
    // Queued like the constructor's first one, so restoring settings does not hold up the window,
    // and the search starts from the tab as it stands once control is back in the event loop.
    QTimer::singleShot(0, this, &Design_tab::Recompute);
}

} // namespace designer
