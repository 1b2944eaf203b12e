/*
 * Runs the main window around two Design_tab pages and keeps their files, undo history, menus and
 * saved settings. An edit reaches Page_edited() by a page's signal; it passes the board to the
 * other page, stores the previous Snapshot for undo and marks the document modified. Undo, redo,
 * New and Open fill the pages with going_ set, so that signals raised by the filling are not
 * recorded as edits. Index 0 is the astable and 1 the monostable, in the tabs and in documents_
 * alike, and saving acts on whichever tab is current.
 */
#include "designer_window.h"

#include "icons.h"
#include "manual_text.h"
#include "request/design_file.h"
#include "request/entries.h"
#include "request/file_output.h"
#include "save_text.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace designer {

namespace {

constexpr int Most_recent = 8;
const QString Design_filter = "555 designs (*.555.json *.json);;All files (*)";
const QString Design_extension = QString::fromUtf8(design::Design_extension);

QVariantMap Group(QSettings& settings, const QString& name) {
    QVariantMap values;
    settings.beginGroup(name);
    for (const QString& key : settings.childKeys())
        values.insert(key, settings.value(key));
    settings.endGroup();
    return values;
}

// Keys already stored in the group but absent from values stay as they are: this merges, it does
// not replace.
void Set_group(QSettings& settings, const QString& name, const QVariantMap& values) {
    settings.beginGroup(name);
    for (auto at = values.begin(); at != values.end(); ++at)
        settings.setValue(at.key(), at.value());
    settings.endGroup();
}

// The order of choices fixes their roles: the first is the default, the last is taken on Escape,
// and those between are destructive. The list must not be empty, since front() and back() are
// read. The result is an index into choices, so Escape on "&Save", "&Discard", "Cancel" gives 2,
// which Keep_or_discard() takes as a refusal.
int Message_asker(QWidget* parent, const QString& title, const QString& text,
                  const QStringList& choices) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < choices.size(); ++i) {
        const auto role = i == 0                    ? QMessageBox::AcceptRole
                          : i + 1 == choices.size() ? QMessageBox::RejectRole
                                                    : QMessageBox::DestructiveRole;
        buttons.append(box.addButton(choices[i], role));
    }
    box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    box.setEscapeButton(buttons.back());
    box.exec();
    return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

} // namespace

Designer_window::Designer_window(QWidget* parent) : QMainWindow(parent) {
    setWindowIcon(icons::Designer_icon());
    ask_ = [this](const QString& title, const QString& text, const QStringList& choices) {
        return Message_asker(this, title, text, choices);
    };
    // An empty result means the dialog was cancelled, and callers test for that. Saving needs a
    // dialog object of its own, as the static getSaveFileName() takes no default suffix.
    choose_file_ = [this](const QString& title, const QString& filter, const QString& proposed,
                          bool save) {
        if (!save)
            return QFileDialog::getOpenFileName(this, title, proposed, filter);
        QFileDialog dialog(this, title, proposed, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("555.json");
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    show_failure_ = [this](const QString& title, const QString& text) {
        QMessageBox::warning(this, title, text);
    };
    last_folder_ = QDir::homePath();

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabs");
    // The tab bar is reached by Ctrl+Tab and the tabs' letters, not by Tab from the fields.
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    astable_ = new Design_tab(Design_tab::Mode::Astable, tabs_);
    astable_->setObjectName("astable");
    monostable_page_ = new QWidget(tabs_);
    new QVBoxLayout(monostable_page_);
    monostable_page_->layout()->setContentsMargins(0, 0, 0, 0);
    tabs_->addTab(astable_, "&Astable");
    tabs_->addTab(monostable_page_, "&Monostable");
    setCentralWidget(tabs_);
    status_ = new QLabel(this);
    status_->setObjectName("status");
    statusBar()->addWidget(status_, 1);
    Attach(astable_);
    Make_menus();
    // Connected after both addTab() calls and after status_ is made: adding the first page changes
    // the current index, and Show_status() would then run without its label. For index 1 the page
    // is made before its title and status are shown.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            Monostable();
        Show_title();
        Show_status();
    });
    // The state that the first edit will push on the undo stack.
    shown_ = Now();
    Show_title();

    // Room for the table and the diagram, as much more as the text is larger than at 96 DPI, but
    // never more than the screen has.
    const double text_scale = std::max(1.0, fontMetrics().height() / 17.0);
    const QSize available = screen()->availableGeometry().size() * 0.9;
    // A font 34 pixels high gives a scale of 2 and asks for 2200 by 1440; with 1920 by 1080
    // available, boundedTo() cuts that to 1728 by 972. A font lower than 17 pixels keeps the scale
    // at 1.
    resize((QSize(1100, 720) * text_scale).boundedTo(available));
}

void Designer_window::Make_menus() {
    QMenu* file = menuBar()->addMenu("&File");
    const auto add = [this](QMenu* menu, const QString& text, QKeySequence key, auto slot) {
        QAction* action = menu->addAction(text);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(file, "&New", QKeySequence::New, [this] { New(); });
    add(file, "&Open\u2026", QKeySequence::Open, [this] {
        const QString path = choose_file_("Open design", Design_filter, last_folder_, false);
        if (!path.isEmpty() && Keep_or_discard(tabs_->currentIndex()))
            Open(path);
    });
    recent_menu_ = file->addMenu("Open &recent");
    add(file, "&Save", QKeySequence::Save, [this] { Save(); });
    add(file, "Save &as\u2026", QKeySequence::SaveAs, [this] { Save_as(); });
    file->addSeparator();
    // The current page's exports, as its buttons and context menu offer them.
    QMenu* exports = file->addMenu("&Export");
    connect(exports, &QMenu::aboutToShow, this, [this, exports] {
        exports->clear();
        Design_tab* tab = Current_tab();
        exports->addActions({tab->Export_csv_action(), tab->Save_diagram_action(),
                             tab->Export_spice_action(), tab->Export_sheet_action()});
    });
    // The current page's print command, swapped in as the menu opens.
    print_entry_ = astable_->Print_action();
    file->addAction(print_entry_);
    connect(file, &QMenu::aboutToShow, this, [this, file] {
        QAction* current = Current_tab()->Print_action();
        if (current == print_entry_)
            return;
        // The new entry goes in before the old one is removed, because the old one marks the place
        // in the menu.
        file->insertAction(print_entry_, current);
        file->removeAction(print_entry_);
        print_entry_ = current;
    });
    file->addSeparator();
    add(file, "&Quit", QKeySequence::Quit, [this] { close(); });

    QMenu* edit = menuBar()->addMenu("&Edit");
    undo_ = add(edit, "&Undo", QKeySequence::Undo, [this] { Undo(); });
    redo_ = add(edit, "&Redo", QKeySequence::Redo, [this] { Redo(); });
    edit->addSeparator();
    QAction* copy =
        add(edit, "&Copy row", QKeySequence(), [this] { Current_tab()->Copy_selected_row(); });
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    undo_->setEnabled(false);
    redo_->setEnabled(false);

    QMenu* help = menuBar()->addMenu("&Help");
    add(help, "&Manual", QKeySequence::HelpContents, [this] { Show_manual(); });
    add(help, "&About", QKeySequence(), [this] { Show_about(); });
    Show_recent();
}

// The page gets lambdas that read choose_file_ and show_failure_ at each call, not copies of them,
// so a later Set_file_chooser() or Set_failure_shower() reaches pages already attached. Run this
// once for each page: a second run would connect the signals twice and record one edit as two undo
// steps.
void Designer_window::Attach(Design_tab* tab) {
    tab->Set_file_chooser(
        [this](const QString& title, const QString& filter, const QString& proposed, bool save) {
            // The pages' exports ask through the window's chooser, replaced in tests.
            return choose_file_(title, filter, proposed, save);
        });
    tab->Set_failure_shower(
        [this](const QString& title, const QString& text) { show_failure_(title, text); });
    connect(tab, &Design_tab::Edited, this, [this, tab] { Page_edited(tab); });
    connect(tab, &Design_tab::Status_changed, this, [this] { Show_status(); });
}

// Makes the page on first use, so callers need no null test. Code that must not create the page
// tests monostable_ itself, as Share_board() and Now() do.
Design_tab* Designer_window::Monostable() {
    if (!monostable_) {
        monostable_ = new Design_tab(Design_tab::Mode::Monostable, monostable_page_);
        monostable_->setObjectName("monostable");
        monostable_page_->layout()->addWidget(monostable_);
        Attach(monostable_);
        // The settings go in before the board, so that the astable page's board prevails over one
        // they may hold.
        monostable_->Restore_settings(monostable_settings_);
        // The board is the astable page's until this page is made.
        monostable_->Set_board(astable_->Board());
    }
    return monostable_;
}

Design_tab* Designer_window::Current_tab() {
    return tabs_->currentIndex() == 1 ? Monostable() : astable_;
}

Designer_window::Document& Designer_window::Current_document() {
    return documents_[static_cast<std::size_t>(tabs_->currentIndex() == 1 ? 1 : 0)];
}

void Designer_window::Set_file_chooser(Design_tab::File_chooser choose) {
    choose_file_ = std::move(choose);
}

void Designer_window::Set_failure_shower(Design_tab::Failure_shower show) {
    show_failure_ = std::move(show);
}

void Designer_window::Show_title() {
    const Document& document = Current_document();
    const QString name =
        document.path.isEmpty()
            ? QString(tabs_->currentIndex() == 1 ? "Untitled monostable" : "Untitled astable")
            : QFileInfo(document.path).fileName();
    // [*] is where Qt puts the modified mark.
    setWindowTitle(name + "[*] \u2014 555 timer designer");
    setWindowModified(document.modified);
}

void Designer_window::Show_status() {
    status_->setText(Current_tab()->Status());
}

// Runs after the page has changed, while shown_ still holds the state before the edit, which is
// what undo must return to. From state A, an edit to B pushes A and leaves B in shown_. The redo
// states no longer follow from the present and are dropped.
void Designer_window::Page_edited(Design_tab* tab) {
    if (going_)
        return;
    // Comes before Now(), so that the new snapshot has the shared board on both pages.
    Share_board(tab);
    const int index = tab == astable_ ? 0 : 1;
    documents_[static_cast<std::size_t>(index)].modified = true;
    undo_stack_.push_back(shown_);
    redo_stack_.clear();
    shown_ = Now();
    undo_->setEnabled(true);
    redo_->setEnabled(false);
    Show_title();
}

void Designer_window::Share_board(Design_tab* from) {
    Design_tab* other = from == astable_ ? monostable_ : astable_;
    if (!other)
        return;
    const auto board = from->Board();
    // Comparing first keeps the other document from being marked modified by edits that leave the
    // board alone.
    if (board != other->Board()) {
        other->Set_board(board);
        documents_[from == astable_ ? 1 : 0].modified = true;
    }
}

// Reads monostable_ rather than calling Monostable(), so that taking a snapshot does not create
// the page.
Designer_window::Snapshot Designer_window::Now() {
    Snapshot now;
    now.tab = tabs_->currentIndex();
    now.astable = astable_->Entries();
    if (monostable_) {
        now.monostable = monostable_->Entries();
        now.has_monostable = true;
    }
    return now;
}

void Designer_window::Go_to(const Snapshot& snapshot) {
    // Page_edited() returns at once while this is set. Otherwise an edit signal raised by filling
    // a page would push a new undo state and clear the redo stack in the middle of a step.
    going_ = true;
    astable_->Set_entries(snapshot.astable);
    if (snapshot.has_monostable)
        Monostable()->Set_entries(snapshot.monostable);
    tabs_->setCurrentIndex(snapshot.tab);
    going_ = false;
    shown_ = snapshot;
    undo_->setEnabled(!undo_stack_.empty());
    redo_->setEnabled(!redo_stack_.empty());
    // A tab that stays the same gives no currentChanged signal, so the status is refreshed here.
    Show_status();
}

void Designer_window::Undo() {
    Step(undo_stack_, redo_stack_);
}

void Designer_window::Redo() {
    Step(redo_stack_, undo_stack_);
}

// Undo and redo are the same move with the stacks swapped. With [A, B] to undo and C shown, undo
// puts C on the redo stack and shows B, leaving [A]. An empty stack changes nothing.
void Designer_window::Step(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
    if (from.empty())
        return;
    to.push_back(Now());
    // A copy, as pop_back() destroys the element that back() refers to.
    const Snapshot next = from.back();
    from.pop_back();
    Go_to(next);
    Current_document().modified = true;
    Show_title();
}

// True means the caller may go on: the document was unmodified, has been saved, or its changes
// were given up. A failed save or a cancelled file chooser counts as a refusal, and so does an
// answer other than 0 or 1.
bool Designer_window::Keep_or_discard(int tab) {
    const Document& document = documents_[static_cast<std::size_t>(tab == 1 ? 1 : 0)];
    if (!document.modified)
        return true;
    const QString name = document.path.isEmpty()
                             ? QString(tab == 1 ? "The monostable" : "The astable")
                             : QFileInfo(document.path).fileName();
    const int answer =
        ask_("Unsaved changes", name + " has changes that are not saved. Save them first?",
             {"&Save", "&Discard", "Cancel"});
    if (answer == 0) {
        const int shown = tabs_->currentIndex();
        // Save() works on the current page, so the tab in question is shown for it and the earlier
        // one is brought back afterwards.
        tabs_->setCurrentIndex(tab);
        const bool saved = Save();
        tabs_->setCurrentIndex(shown);
        return saved;
    }
    return answer == 1;
}

void Designer_window::New() {
    const int tab = tabs_->currentIndex();
    if (!Keep_or_discard(tab))
        return;
    design::Request_entries fresh;
    fresh.mode = tab == 1 ? design::Mode::Monostable : design::Mode::Astable;
    going_ = true;
    Current_tab()->Set_entries(fresh);
    going_ = false;
    // Page_edited() does nothing while going_ is set, so the board is passed to the other page
    // here.
    Share_board(Current_tab());
    Current_document() = {};
    shown_ = Now();
    Show_title();
}

bool Designer_window::Open(const QString& path) {
    const auto reading = design::Load_design(std::filesystem::path(path.toStdU16String()));
    const QString shown_path = QDir::toNativeSeparators(path);
    if (const auto* error = std::get_if<design::Design_error>(&reading)) {
        show_failure_("Open design", shown_path + " could not be opened: " +
                                         QString::fromStdString(error->message) + ".");
        recent_.removeAll(QFileInfo(path).absoluteFilePath());
        Show_recent();
        return false;
    }
    const auto& design = std::get<design::Design_reading>(reading);
    const int tab = design.entries.mode == design::Mode::Monostable ? 1 : 0;
    // Taken before the tab changes, so that undo goes back to the earlier tab as well as the
    // earlier entries.
    undo_stack_.push_back(Now());
    redo_stack_.clear();
    // The design's mode chooses the tab. Switching to tab 1 makes the monostable page if needed,
    // and Current_tab() below then means the page the design belongs to.
    tabs_->setCurrentIndex(tab);
    going_ = true;
    Current_tab()->Set_entries(design.entries);
    going_ = false;
    Share_board(Current_tab());
    documents_[static_cast<std::size_t>(tab)] = {QFileInfo(path).absoluteFilePath(), false};
    last_folder_ = QFileInfo(path).absolutePath();
    shown_ = Now();
    undo_->setEnabled(true);
    Remember_recent(path);
    Show_title();
    if (!design.ignored.empty()) {
        QStringList ignored;
        for (const auto& note : design.ignored)
            ignored.append(QString::fromStdString(note));
        statusBar()->showMessage(
            "Ignored in " + QFileInfo(path).fileName() + ": " + ignored.join("; "), 10000);
    }
    return true;
}

bool Designer_window::Save() {
    const Document& document = Current_document();
    return document.path.isEmpty() ? Save_as() : Save_to(document.path);
}

bool Designer_window::Save_as() {
    const Document& document = Current_document();
    const QString proposed =
        document.path.isEmpty()
            ? QDir(last_folder_).filePath(Current_tab()->Design_name() + Design_extension)
            : document.path;
    QString path = choose_file_("Save design", Design_filter, proposed, true);
    if (path.isEmpty())
        return false;
    // A bare name such as "blink" gets the extension here, while "blink.json" has a suffix and is
    // kept. A chooser set from outside need not add one as the built-in dialog does.
    if (QFileInfo(path).suffix().isEmpty())
        path += Design_extension;
    return Save_to(path);
}

// Save() passes the document's own path by reference, so path may be the very string that the
// assignment to Current_document() replaces. The new value is built first, and path then reads as
// the absolute path. On failure the document keeps its path and modified mark.
bool Designer_window::Save_to(const QString& path) {
    if (!Save_text(path, design::Design_text(Current_tab()->Entries()))) {
        show_failure_("Save design", QDir::toNativeSeparators(path) +
                                         " could not be saved: check that its folder exists and "
                                         "that you may write to it.");
        return false;
    }
    Current_document() = {QFileInfo(path).absoluteFilePath(), false};
    last_folder_ = QFileInfo(path).absolutePath();
    Remember_recent(path);
    Show_title();
    return true;
}

// Paths are compared in absolute form, so a file used again moves to the front instead of
// appearing twice: [a, b, c] becomes [c, a, b] after c. A ninth entry pushes the last one out.
void Designer_window::Remember_recent(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent_.removeAll(absolute);
    recent_.prepend(absolute);
    while (recent_.size() > Most_recent)
        recent_.removeLast();
    Show_recent();
}

// Rebuilds the whole submenu; clear() deletes the old actions, which the menu owns. The file name
// is filled in after the number, so a percent sign in it is not taken for a place marker, and its
// ampersands are doubled because a single one would mark a shortcut letter.
void Designer_window::Show_recent() {
    recent_menu_->clear();
    for (int i = 0; i < recent_.size(); ++i) {
        const QString path = recent_[i];
        // "&1 astable-1kHz.555.json": a digit to choose it by, and the whole path as its tip.
        QAction* action = recent_menu_->addAction(
            QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName().replace("&", "&&")));
        action->setToolTip(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path] {
            if (Keep_or_discard(tabs_->currentIndex()))
                Open(path);
        });
    }
    recent_menu_->setEnabled(!recent_.isEmpty());
}

void Designer_window::Show_manual() {
    QDialog dialog(this);
    dialog.setWindowTitle("555 timer designer manual");
    auto* text = new QTextBrowser(&dialog);
    text->setObjectName("manual");
    text->setHtml(QString::fromStdString(Manual_html()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog.resize(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 36);
    dialog.exec();
}

void Designer_window::Show_about() {
    QMessageBox::about(this, "About the 555 timer designer",
                       QString("<p><b>555 timer designer %1</b></p>"
                               "<p>Finds the timing parts of a 555 timer for a target, modelled "
                               "on the chip's data sheet, and analyses parts.</p>"
                               "<p>Licensed under the MIT licence.</p>")
                           .arg(QApplication::applicationVersion().toHtmlEscaped()));
}

void Designer_window::Save_settings(QSettings& settings) const {
    settings.setValue("tab", tabs_->currentIndex());
    settings.setValue("geometry", saveGeometry());
    settings.setValue("recent", recent_);
    QVariantMap values;
    astable_->Save_settings(values);
    Set_group(settings, "astable", values);
    // Starts from the settings read earlier, so a session in which the monostable page was not
    // made writes them back unchanged.
    values = monostable_settings_;
    if (monostable_)
        monostable_->Save_settings(values);
    Set_group(settings, "monostable", values);
}

void Designer_window::Restore_settings(QSettings& settings) {
    if (settings.status() != QSettings::NoError)
        return;
    const QVariant geometry = settings.value("geometry");
    if (geometry.typeId() == QMetaType::QByteArray)
        restoreGeometry(geometry.toByteArray());
    const QVariant recent = settings.value("recent");
    // A list of one path can come back from an INI file as a plain string, so both types are
    // accepted.
    if (recent.typeId() == QMetaType::QStringList || recent.typeId() == QMetaType::QString) {
        for (const QString& path : recent.toStringList())
            if (QFileInfo(path).isAbsolute() && recent_.size() < Most_recent)
                recent_.append(path);
        Show_recent();
    }
    astable_->Restore_settings(Group(settings, "astable"));
    // Has to be filled before the tab switch below, which can make the monostable page from it.
    monostable_settings_ = Group(settings, "monostable");
    if (monostable_)
        monostable_->Restore_settings(monostable_settings_);
    // Compared as text, because an INI file gives the saved number 1 back as the string "1".
    if (settings.value("tab").toString() == "1")
        tabs_->setCurrentIndex(1);
    // Makes the restored state the one that undoing the first edit returns to.
    shown_ = Now();
}

void Designer_window::closeEvent(QCloseEvent* event) {
    // Both documents are settled before the settings are written; one refusal keeps the window
    // open and writes nothing.
    for (int tab : {0, 1})
        if (!Keep_or_discard(tab)) {
            event->ignore();
            return;
        }
    QSettings settings;
    Save_settings(settings);
    event->accept();
}

} // namespace designer
