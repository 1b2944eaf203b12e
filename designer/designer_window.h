#pragma once

#include "design_tab.h"

#include <QMainWindow>
#include <QSettings>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;

namespace designer {

// The designer: a page for each circuit, each page a document that is kept in a design file.
// The monostable page is made when it is first shown, so that the window opens as fast as one
// page. The chip and its supply are the board's: both pages share them.
class Designer_window : public QMainWindow {
    Q_OBJECT

public:
    explicit Designer_window(QWidget* parent = nullptr);

    Design_tab* Astable() const { return astable_; }
    Design_tab* Monostable();
    Design_tab* Current_tab();

    // Asks which of `choices` to take ("Save", "Discard", "Cancel"): replaced in tests, so that
    // no box opens. Gives the index of the one chosen.
    using Asker =
        std::function<int(const QString& title, const QString& text, const QStringList& choices)>;
    void Set_asker(Asker ask) { ask_ = std::move(ask); }
    // Asks for a design file to open or save, as Design_tab's chooser does, and is set on both
    // pages too.
    void Set_file_chooser(Design_tab::File_chooser choose);
    void Set_failure_shower(Design_tab::Failure_shower show);

    // The documents: a design file opened into the page of its mode, the current page saved.
    // Each gives whether it was done; a failure has been shown.
    bool Open(const QString& path);
    bool Save();
    bool Save_as();
    bool Save_to(const QString& path);
    void New();
    QStringList Recent_files() const { return recent_; }

    void Undo();
    void Redo();

    // The last inputs, saved when the window closes and read back when it opens.
    void Save_settings(QSettings& settings) const;
    void Restore_settings(QSettings& settings);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Document {
        QString path; // empty for a design never saved
        bool modified = false;
    };
    // Both pages' entries and which one is shown: what undo and redo go back and forth between.
    struct Snapshot {
        int tab = 0;
        design::Request_entries astable, monostable;
        bool has_monostable = false;
    };

    void Make_menus();
    void Attach(Design_tab* tab);
    Document& Current_document();
    void Show_title();
    void Show_status();
    void Page_edited(Design_tab* tab);
    void Share_board(Design_tab* from);
    // Asks before the current page's unsaved changes are lost; false when the person cancels.
    bool Keep_or_discard(int tab);
    Snapshot Now();
    // Goes back (or forward) to the last snapshot of `from`, keeping the present in `to`.
    void Step(std::vector<Snapshot>& from, std::vector<Snapshot>& to);
    void Go_to(const Snapshot& snapshot);
    void Remember_recent(const QString& path);
    void Show_recent();
    void Show_manual();
    void Show_about();

    QTabWidget* tabs_;
    Design_tab* astable_;
    QWidget* monostable_page_;
    Design_tab* monostable_ = nullptr;
    QVariantMap monostable_settings_; // kept for the page until it is made
    std::array<Document, 2> documents_;
    QMenu* recent_menu_ = nullptr;
    QAction* print_entry_ = nullptr; // the current page's, in the File menu
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QLabel* status_ = nullptr;
    QStringList recent_;
    std::vector<Snapshot> undo_stack_, redo_stack_;
    Snapshot shown_;
    bool going_ = false; // while undo or redo fills the pages
    Asker ask_;
    Design_tab::File_chooser choose_file_;
    Design_tab::Failure_shower show_failure_;
    QString last_folder_;
};

} // namespace designer
