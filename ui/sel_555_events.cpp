// Start-up, the handlers of the controls' user events, switching modes and the two calculations.
#include "astable.h"
#include "capacitor_warning.h"
#include "monostable.h"
#include "sel_555.h"
#include "units.h"

#include <QByteArray>
#include <QSignalBlocker>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace sel_555 {
namespace {

constexpr int Astable_tab = 0;
constexpr int Monostable_tab = 1;
constexpr int Default_resistor = 0;  // "1.0"
constexpr int Default_R2 = 48;       // "100"
constexpr int Default_capacitor = 0; // "1.0"

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Writes a text the calculation gave, if any, showing it from its first character even when it
// is as wide as the box.
template <typename Shown> void Show(QLineEdit* box, const std::optional<Shown>& text) {
    if (!text)
        return;
    box->setText(Text(*text));
    box->setCursorPosition(0);
}

// A label keeps the size of its caption, so a new caption is never clipped.
void Set_caption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->adjustSize();
}

} // namespace

// Only the user's own changes recalculate: selections made from code raise none of these.
void TForm1::Bind_events() {
    connect(TabControl1, &QTabWidget::currentChanged, this, &TForm1::TabControl1Change);
    connect(R1_value, &QComboBox::activated, this, &TForm1::R1_valueChange);
    connect(R2_value, &QComboBox::activated, this, &TForm1::R2_valueChange);
    connect(C_value, &QComboBox::activated, this, &TForm1::C_valueChange);
    connect(C_units, &ui::Radio_group::clicked, this, &TForm1::C_unitsClick);
    connect(F_units, &ui::Radio_group::clicked, this, &TForm1::F_unitsClick);
    connect(T_units, &ui::Radio_group::clicked, this, &TForm1::T_unitsClick);
}

std::array<QWidget*, 6> TForm1::Astable_only_controls() const {
    return {Label2, R2_value, R2_series, Label4, duty, F_units};
}

void TForm1::FormCreate() {
    R1_value->setCurrentIndex(Default_resistor);
    R2_value->setCurrentIndex(Default_R2);
    C_value->setCurrentIndex(Default_capacitor);
    C_units->setItemIndex(calc::Microfarads);
    F_units->setItemIndex(calc::Hertz);
    {
        const QSignalBlocker from_code(TabControl1);
        TabControl1->setCurrentIndex(Astable_tab);
    }
    TabControl1Change();
    Calculate_frequency();
}

// Every switch puts back the mode's defaults. Values are reset before units, so no calculation
// ever sees a large capacitor left from before the switch.
void TForm1::TabControl1Change() {
    if (TabControl1->currentIndex() == Astable_tab) {
        for (QWidget* control : Astable_only_controls())
            control->show();
        Set_caption(Label5, "pulse frequency");
        Label5->setBuddy(frequency);
        Set_caption(Label6, "resistor values in kilohms");
        frequency->show();
        T_units->hide();
        period->hide();
        R1_value->setCurrentIndex(Default_resistor);
        R2_value->setCurrentIndex(Default_R2);
        C_value->setCurrentIndex(Default_capacitor);
        C_units->setItemIndex(calc::Microfarads);
        F_units->setItemIndex(calc::Hertz);
        Calculate_frequency();
    }
    if (TabControl1->currentIndex() == Monostable_tab) {
        for (QWidget* control : Astable_only_controls())
            control->hide();
        Set_caption(Label5, "pulse period");
        Label5->setBuddy(period);
        Set_caption(Label6, "resistor value in kilohms");
        frequency->hide();
        T_units->show();
        period->show();
        R1_value->setCurrentIndex(Default_resistor);
        C_value->setCurrentIndex(Default_capacitor);
        C_units->setItemIndex(calc::Microfarads);
        T_units->setItemIndex(calc::Milliseconds);
        Calculate_period();
    }
}

// Each calculation returns at once outside its own tab, so calling both runs the active mode's.
void TForm1::Calculate_active_mode() {
    Calculate_frequency();
    Calculate_period();
}

void TForm1::R1_valueChange() {
    Calculate_active_mode();
}

void TForm1::R2_valueChange() {
    Calculate_frequency();
}

void TForm1::C_valueChange() {
    Calculate_active_mode();
}

void TForm1::C_unitsClick() {
    Calculate_active_mode();
}

void TForm1::F_unitsClick() {
    Calculate_frequency();
}

void TForm1::T_unitsClick() {
    Calculate_period();
}

void TForm1::Calculate_frequency() {
    if (TabControl1->currentIndex() != Astable_tab)
        return;
    const QByteArray r1 = R1_value->currentText().toUtf8();
    const QByteArray r2 = R2_value->currentText().toUtf8();
    const QByteArray c = C_value->currentText().toUtf8();
    const auto shown = calc::Calculate_astable(
        {View(r1), View(r2), View(c), C_units->itemIndex(), F_units->itemIndex()}, Timer_values);
    Show(frequency, shown.frequency);
    Show(duty, shown.duty);
    Show(R1_series, shown.R1_series);
    Show(R2_series, shown.R2_series);
    Warn_capacitor();
}

void TForm1::Calculate_period() {
    if (TabControl1->currentIndex() != Monostable_tab)
        return;
    const QByteArray r1 = R1_value->currentText().toUtf8();
    const QByteArray c = C_value->currentText().toUtf8();
    const auto shown = calc::Calculate_monostable(
        {View(r1), View(c), C_units->itemIndex(), T_units->itemIndex()}, Timer_values);
    Show(period, shown.period);
    Show(R1_series, shown.R1_series);
    Warn_capacitor();
}

// Comes after the result boxes have their new texts, so the user sees them behind the dialog.
void TForm1::Warn_capacitor() {
    calc::Warn_capacitor(Timer_values.C, C_units->itemIndex(),
                         [this](std::string_view caption, std::string_view text) {
                             message_dialog_(Text(caption), Text(text));
                         });
}

} // namespace sel_555
