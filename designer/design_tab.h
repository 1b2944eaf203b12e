#pragma once

#include "request/request.h"
#include "results_model.h"

#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;
class QSpinBox;
class QTableView;
class QTimer;

namespace designer {

struct Design_sheet;
class Schematic_view;
class Timing_diagram;
class Value_field;

// One circuit's page: a target or parts in, ranked parts, their details, timing diagram and
// schematic out, recomputed on every change. Its controls are its own; tests find them by their
// object names, which are the entries' keys ("frequency", "r_series") and the names below.
class Design_tab : public QWidget {
    Q_OBJECT

public:
    using Mode = design::Mode;
    // Asks for a file to open or save, offering `proposed` (a name, perhaps in a folder); replaced
    // in tests, so that no dialog opens. Gives the path chosen, or nothing.
    using File_chooser = std::function<QString(const QString& title, const QString& filter,
                                               const QString& proposed, bool save)>;
    // Tells the user that something could not be done; replaced in tests, so that no box opens.
    using Failure_shower = std::function<void(const QString& title, const QString& text)>;
    // Prints a sheet, through the print dialog unless a test sets another; false when a print
    // asked for failed.
    using Sheet_printer = std::function<bool(const Design_sheet& sheet)>;
    // Searches run away from the window's thread, so that typing never waits for one. Tests that
    // drive a window key by key may have each run at once instead, so that the results follow
    // each key as a person sees them once the search is done.
    static void Search_at_once(bool at_once);

    explicit Design_tab(Mode mode, QWidget* parent = nullptr);
    ~Design_tab() override;

    Mode Circuit_mode() const { return mode_; }
    void Set_file_chooser(File_chooser choose) { choose_file_ = std::move(choose); }
    void Set_failure_shower(Failure_shower show) { show_failure_ = std::move(show); }
    void Set_sheet_printer(Sheet_printer print) { print_sheet_ = std::move(print); }

    // The design as the fields show it, and a design put into them: every entry, the job, the
    // circuit and the parts on hand. Entries this page does not take are ignored.
    design::Request_entries Entries() const;
    void Set_entries(const design::Request_entries& entries);
    // The entries every circuit of a board shares: the chip, its supply and conditions.
    std::vector<std::pair<design::Entry, QString>> Board() const;
    void Set_board(const std::vector<std::pair<design::Entry, QString>>& board);

    void Recompute();
    const Results_model& Results() const { return *model_; }
    // Whether the results are those of what the fields show now: none stale, no search under way.
    bool Current() const { return !model_->Stale() && !Searching(); }
    // A search for what the fields show is under way.
    bool Searching() const { return searching_ || waiting_.has_value(); }
    // What the status bar says of the results: how many and how long they took, or why they are
    // stale.
    QString Status() const { return status_; }

    // The commands on the results, as the menus and buttons offer them; disabled while the
    // results are stale or, for one row's commands, while no row is chosen.
    QAction* Copy_action() const { return copy_; }
    QAction* Export_csv_action() const { return export_csv_; }
    QAction* Save_diagram_action() const { return save_diagram_; }
    QAction* Export_spice_action() const { return export_spice_; }
    QAction* Export_sheet_action() const { return export_sheet_; }
    QAction* Print_action() const { return print_; }

    void Copy_selected_row() const;
    // Each writes the file whole or not at all, and says why when it could not.
    std::optional<QString> Export_csv(const QString& path) const;
    std::optional<QString> Save_diagram(const QString& path) const;
    std::optional<QString> Export_spice(const QString& path) const;
    // A design sheet of one page, as PDF: the entries in use, the chosen result's details, its
    // timing diagram and schematic.
    std::optional<QString> Export_sheet(const QString& path) const;
    Design_sheet Sheet() const;
    void Export_csv_with_dialog();
    void Save_diagram_with_dialog();
    void Export_spice_with_dialog();
    void Export_sheet_with_dialog();
    // The design sheet on paper, the same page as the PDF.
    void Print_sheet();

    // Loads a parts-on-hand file in place of a series and range; an empty path goes back to them.
    void Load_parts(bool resistors, const QString& path);

    // The entries, by their keys, as the settings file keeps them.
    void Save_settings(QVariantMap& settings) const;
    void Restore_settings(const QVariantMap& settings);

    // A name for files about the design: "astable-1kHz-60%", "monostable-10ms".
    QString Design_name() const;

Q_SIGNALS:
    // Whether the tab shows results for what is entered now.
    void Results_current(bool current);
    // The person changed an entry (not a restore or Set_entries): a document is modified.
    void Edited();
    // The chip, its supply or conditions changed, whoever changed them.
    void Board_edited();
    void Status_changed(const QString& status);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* Make_job_box();
    // A box of the entries of one group this page's circuit takes, a field each.
    QGroupBox* Make_entry_box(const QString& title, design::Entry_group group);
    QGroupBox* Make_choice_box();
    QGroupBox* Make_tolerance_box();
    QGroupBox* Make_board_box();
    QWidget* Make_results();
    QWidget* Make_inputs();
    Value_field* Make_field(design::Entry entry, QWidget* parent);
    Value_field* Field(design::Entry entry) const {
        return fields_[static_cast<std::size_t>(entry)];
    }
    void Connect_inputs();
    // Puts the entries into the fields without recomputing.
    void Fill(const design::Request_entries& entries);

    void Attach_model();
    // Starts the search waiting, if any, and shows what it found once done, unless a newer one
    // waits by then.
    void Start_search();
    void Show_results(design::Results results, double took);
    void Show_mode();
    void Show_selected();
    void Select_best();
    std::optional<std::size_t> Selected_row() const;
    void Enable_commands();
    // Why the results may not be copied or exported now, if they may not.
    std::optional<QString> Not_current() const;
    void Changed_by_person();
    // Asks where to save, saves, and says so when it could not: `what` names the thing saved.
    void Save_with_dialog(const QString& title, const QString& filter, const QString& extension,
                          const QString& what,
                          std::optional<QString> (Design_tab::*save)(const QString&) const);

    Mode mode_;
    std::array<Value_field*, design::Entry_count> fields_{};
    QRadioButton* find_parts_ = nullptr;
    QRadioButton* analyse_parts_ = nullptr;
    QButtonGroup* job_buttons_ = nullptr;
    QCheckBox* diode_ = nullptr;
    QComboBox* r_series_ = nullptr;
    QComboBox* c_series_ = nullptr;
    QPushButton* r_on_hand_ = nullptr;
    QPushButton* c_on_hand_ = nullptr;
    QLabel* r_on_hand_file_ = nullptr;
    QLabel* c_on_hand_file_ = nullptr;
    QSpinBox* top_ = nullptr;
    QComboBox* chip_ = nullptr;
    QComboBox* c_kind_ = nullptr;
    QGroupBox* target_box_ = nullptr;
    QGroupBox* analysis_box_ = nullptr;
    QGroupBox* choice_box_ = nullptr;

    Results_model* model_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* details_ = nullptr;
    Timing_diagram* diagram_ = nullptr;
    Schematic_view* schematic_ = nullptr;
    // "93 designs that would not oscillate were left out.", beside the table's commands.
    QLabel* left_out_note_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* export_csv_ = nullptr;
    QAction* save_diagram_ = nullptr;
    QAction* export_spice_ = nullptr;
    QAction* export_sheet_ = nullptr;
    QAction* print_ = nullptr;

    struct Parts_on_hand {
        QString path;
        std::vector<double> values;
        std::vector<design::Capacitor_note> notes;
    };
    std::optional<Parts_on_hand> r_parts_, c_parts_;
    File_chooser choose_file_;
    Failure_shower show_failure_;
    Sheet_printer print_sheet_;
    QString last_folder_;
    QString status_;
    bool columns_fitted_ = false;
    bool focused_ = false;
    // Set while the program fills the fields, so that one recomputation follows, at the end,
    // and the fill is no edit of the person's.
    bool filling_ = false;
    // The search under way runs alone; the newest request waits for it, any older one is dropped.
    bool searching_ = false;
    std::optional<design::Request> waiting_;
    QTimer* working_ = nullptr; // says "Working…" of a search that takes longer than a moment
    std::thread thread_;
};

} // namespace designer
