#pragma once

#include "design_tab.h"

#include <QMainWindow>
#include <QSettings>
#include <QTabWidget>
#include <QVariantMap>

namespace designer {

// The designer: a page for each circuit. The monostable page is made when it is first shown, so
// that the window opens as fast as one page.
class Designer_window : public QMainWindow {
    Q_OBJECT

public:
    explicit Designer_window(QWidget* parent = nullptr);

    Design_tab* Monostable();

    // The last inputs, saved when the window closes and read back when it opens.
    void Save_settings(QSettings& settings) const;
    void Restore_settings(QSettings& settings);

    QTabWidget* tabs;
    Design_tab* astable;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* monostable_page_;
    Design_tab* monostable_ = nullptr;
    QVariantMap monostable_settings_; // kept for the page until it is made
};

} // namespace designer
