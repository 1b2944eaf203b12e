#include "designer_window.h"

#include "icons.h"

#include <QCloseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace designer {

namespace {

QVariantMap Group(QSettings& settings, const QString& name) {
    QVariantMap values;
    settings.beginGroup(name);
    for (const QString& key : settings.childKeys())
        values.insert(key, settings.value(key));
    settings.endGroup();
    return values;
}

void Set_group(QSettings& settings, const QString& name, const QVariantMap& values) {
    settings.beginGroup(name);
    for (auto at = values.begin(); at != values.end(); ++at)
        settings.setValue(at.key(), at.value());
    settings.endGroup();
}

} // namespace

Designer_window::Designer_window(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("555 timer designer");
    setWindowIcon(Designer_icon());
    tabs = new QTabWidget(this);
    astable = new Design_tab(Design_tab::Mode::Astable, tabs);
    monostable_page_ = new QWidget(tabs);
    new QVBoxLayout(monostable_page_);
    monostable_page_->layout()->setContentsMargins(0, 0, 0, 0);
    tabs->addTab(astable, "&Astable");
    tabs->addTab(monostable_page_, "&Monostable");
    setCentralWidget(tabs);
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            Monostable();
    });

    // Room for the table and the diagram, as much more as the text is larger than at 96 DPI, but
    // never more than the screen has.
    const double text_scale = std::max(1.0, fontMetrics().height() / 17.0);
    const QSize available = screen()->availableGeometry().size() * 0.9;
    resize((QSize(1100, 720) * text_scale).boundedTo(available));
}

Design_tab* Designer_window::Monostable() {
    if (!monostable_) {
        monostable_ = new Design_tab(Design_tab::Mode::Monostable, monostable_page_);
        monostable_page_->layout()->addWidget(monostable_);
        monostable_->Restore_settings(monostable_settings_);
    }
    return monostable_;
}

void Designer_window::Save_settings(QSettings& settings) const {
    settings.setValue("tab", tabs->currentIndex());
    settings.setValue("geometry", saveGeometry());
    QVariantMap values;
    astable->Save_settings(values);
    Set_group(settings, "astable", values);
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
    astable->Restore_settings(Group(settings, "astable"));
    monostable_settings_ = Group(settings, "monostable");
    if (monostable_)
        monostable_->Restore_settings(monostable_settings_);
    if (settings.value("tab").toString() == "1")
        tabs->setCurrentIndex(1);
}

void Designer_window::closeEvent(QCloseEvent* event) {
    QSettings settings;
    Save_settings(settings);
    event->accept();
}

} // namespace designer
