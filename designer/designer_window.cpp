#include "designer_window.h"

#include "icons.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>

Designer_window::Designer_window(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("555 timer designer");
    setWindowIcon(Designer_icon());
    tabs = new QTabWidget(this);
    astable = new Design_tab(Design_tab::Mode::Astable, tabs);
    monostable = new Design_tab(Design_tab::Mode::Monostable, tabs);
    tabs->addTab(astable, "&Astable");
    tabs->addTab(monostable, "&Monostable");
    setCentralWidget(tabs);

    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&Export table as CSV\u2026", this,
                    [this] { Current()->Export_csv_with_dialog(); });
    file->addAction("&Save diagram\u2026", QKeySequence::Save, this,
                    [this] { Current()->Save_diagram_with_dialog(); });
    file->addSeparator();
    file->addAction("&Quit", QKeySequence::Quit, this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->addAction("&Copy selected row", this, [this] { Current()->Copy_selected_row(); });
    // Room for the table and the diagram, but never more than the screen has.
    const QSize available = screen()->availableGeometry().size() * 0.9;
    resize(QSize(1100, 720).boundedTo(available));
}

Design_tab* Designer_window::Current() const {
    return tabs->currentIndex() == 0 ? astable : monostable;
}

void Designer_window::Save_settings(QSettings& settings) const {
    settings.setValue("tab", tabs->currentIndex());
    settings.setValue("geometry", saveGeometry());
    settings.beginGroup("astable");
    astable->Save_settings(settings);
    settings.endGroup();
    settings.beginGroup("monostable");
    monostable->Save_settings(settings);
    settings.endGroup();
}

void Designer_window::Restore_settings(QSettings& settings) {
    if (settings.status() != QSettings::NoError)
        return;
    if (settings.value("tab").toString() == "1")
        tabs->setCurrentIndex(1);
    const QVariant geometry = settings.value("geometry");
    if (geometry.typeId() == QMetaType::QByteArray)
        restoreGeometry(geometry.toByteArray());
    settings.beginGroup("astable");
    astable->Restore_settings(settings);
    settings.endGroup();
    settings.beginGroup("monostable");
    monostable->Restore_settings(settings);
    settings.endGroup();
}

void Designer_window::closeEvent(QCloseEvent* event) {
    QSettings settings;
    Save_settings(settings);
    event->accept();
}
