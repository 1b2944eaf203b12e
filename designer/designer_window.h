#pragma once

#include "design_tab.h"

#include <QMainWindow>
#include <QSettings>
#include <QTabWidget>

// The designer: a page for each circuit, and the menu commands that act on the page shown.
class Designer_window : public QMainWindow {
    Q_OBJECT

public:
    explicit Designer_window(QWidget* parent = nullptr);

    // The last inputs, saved when the window closes and read back when it opens.
    void Save_settings(QSettings& settings) const;
    void Restore_settings(QSettings& settings);

    QTabWidget* tabs;
    Design_tab* astable;
    Design_tab* monostable;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Design_tab* Current() const;
};
