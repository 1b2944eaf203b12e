#pragma once

#include "radio_group.h"
#include "timer_values.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <functional>

namespace layout {
class Scale;
}

namespace sel_555 {

// The calculation state: one for the whole run, shared by both modes.
extern calc::Timer_values Timer_values;

// The one window: its controls are public members under their own names, and all behaviour is
// in its methods.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Laid out for the screen's logical DPI, or for the DPI given; selects the defaults and
    // shows their results before the window is first shown.
    explicit TForm1(QWidget* parent = nullptr);
    explicit TForm1(int dpi, QWidget* parent = nullptr);

    // Shows a modal message; replaced in tests to count warnings without a dialog.
    using Message_dialog = std::function<void(const QString& caption, const QString& text)>;
    void Set_message_dialog(Message_dialog show) { message_dialog_ = std::move(show); }

    QTabWidget* TabControl1;
    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label6;
    ui::Radio_group* C_units;
    QComboBox* R1_value;
    QComboBox* R2_value;
    QComboBox* C_value;
    QLineEdit* R1_series;
    QLineEdit* R2_series;
    QFrame* Panel2;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* duty;
    ui::Radio_group* F_units;
    QLineEdit* frequency;
    ui::Radio_group* T_units;
    QLineEdit* period;

    void Calculate_frequency();
    void Calculate_period();

protected:
    // The window as its controls are created, before FormCreate has selected anything.
    struct Before_start_up {};
    TForm1(int dpi, QWidget* parent, Before_start_up);

private:
    void Create_controls(const layout::Scale& scale);
    void Set_tab_order();
    void Bind_events();

    void FormCreate();
    void TabControl1Change();
    void R1_valueChange();
    void R2_valueChange();
    void C_valueChange();
    void C_unitsClick();
    void F_unitsClick();
    void T_unitsClick();
    void Calculate_active_mode();
    void Warn_capacitor();
    // In the order they are shown or hidden on a switch of tabs.
    std::array<QWidget*, 6> Astable_only_controls() const;

    Message_dialog message_dialog_;
};

} // namespace sel_555
