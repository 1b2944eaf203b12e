#include "design_sheet.h"
#include "designer_window.h"
#include "modal_watchdog.h"
#include "pictures/spice_netlist.h"
#include "run.h"
#include "schematic_view.h"
#include "sheet_printing.h"
#include "svg_picture.h"
#include "timing_diagram.h"
#include "value_field.h"
#include "values/engineering_value.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using namespace designer;
using design::Quantity;

std::string Text(double value, Quantity quantity) {
    return design::Format_value(value, quantity);
}

// The window's widgets, found as a person finds them: by their names.
template <typename Widget> Widget* Child(QWidget* parent, const char* name) {
    auto* child = parent->findChild<Widget*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}
Value_field* Field(Design_tab* tab, const char* key) {
    return Child<Value_field>(tab, key);
}
QTabWidget* Tabs(Designer_window* window) {
    return Child<QTabWidget>(window, "tabs");
}
QSortFilterProxyModel* Sorted(Design_tab* tab) {
    return qobject_cast<QSortFilterProxyModel*>(Child<QTableView>(tab, "results")->model());
}

// The designer's window, shown, driven as a user drives it; any modal dialog fails the test.
class Designer : public ::testing::Test {
protected:
    void SetUp() override {
        // Each search at once, so that what a key brings is there when the next line looks; the
        // searches in the background have a test of their own.
        Design_tab::Search_at_once(true);
        window = std::make_unique<Designer_window>();
        window->Set_file_chooser(
            [this](const QString&, const QString&, const QString& proposed, bool) {
                offered = proposed;
                return chosen;
            });
        window->Monostable();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Selects the box's text and types over it, key by key.
    static void Type(Value_field* field, const QString& text) {
        field->Box()->setFocus();
        field->Box()->selectAll();
        QTest::keyClick(field->Box(), Qt::Key_Delete);
        QTest::keyClicks(field->Box(), text);
    }

    static void Click_row(Design_tab* tab, int row) {
        const QRect cell =
            Child<QTableView>(tab, "results")->visualRect(Sorted(tab)->index(row, 0));
        QTest::mouseClick(Child<QTableView>(tab, "results")->viewport(), Qt::LeftButton, {},
                          cell.center());
    }

    // The details as words: values keep their units on the same line with no-break spaces.
    static QString Details_text(Design_tab* tab) {
        return Child<QLabel>(tab, "details")->text().replace(QChar(0x00A0), ' ');
    }

    static int Selected_source_row(Design_tab* tab) {
        const auto rows = Child<QTableView>(tab, "results")->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : Sorted(tab)->mapToSource(rows.front()).row();
    }

    QTemporaryDir folder;
    QString chosen;
    QString offered; // the name the last file dialog proposed
    std::unique_ptr<Designer_window> window;
    test::Modal_watchdog watchdog;
};

TEST_F(Designer, TypingATargetRanksPartsAsYouType) {
    Design_tab* tab = window->Astable();
    Type(Field(tab, "frequency"), "1.5k");
    Type(Field(tab, "duty"), "70");
    const auto& rows = tab->Results().Results().astable;
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_FALSE(tab->Results().Stale());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& timing = rows[i].analysis.timing;
        const double miss =
            std::max(std::abs(timing.frequency - 1500) / 1500, std::abs(timing.duty - 70) / 70);
        EXPECT_DOUBLE_EQ(*rows[i].error, miss);
        if (i > 0) {
            EXPECT_GE(*rows[i].error, *rows[i - 1].error * (1 - 1e-12));
        }
    }
    // The best is selected, and its details and diagram are shown.
    EXPECT_EQ(Selected_source_row(tab), 0);
    EXPECT_TRUE(Details_text(tab).startsWith(
        QString::fromStdString("R1  " + Text(rows[0].analysis.parts.r1, Quantity::Resistance))));
    ASSERT_TRUE(Child<Timing_diagram>(tab, "diagram")->Waveform());
    EXPECT_DOUBLE_EQ(Child<Timing_diagram>(tab, "diagram")->Waveform()->high_time,
                     rows[0].analysis.timing.high);
}

// Searches run in the background: the window takes every key while one runs, what it shows
// meanwhile cannot be exported as current, and what it shows at the end is the last search's, the
// searches for the keys before it dropped.
TEST_F(Designer, SearchesInTheBackgroundAndShowsTheLast) {
    Design_tab::Search_at_once(false);
    Design_tab* tab = window->Astable();
    auto* series = Child<QComboBox>(tab, "r_series");
    series->setCurrentIndex(series->findText("E96"));
    Type(Field(tab, "r_min"), "1");
    Type(Field(tab, "r_max"), "10M");
    QTRY_VERIFY_WITH_TIMEOUT(!tab->Searching(), 60000);
    ASSERT_TRUE(tab->Current());
    // Typed over the frequency's text, key by key: every text on the way is a target.
    Field(tab, "frequency")->Box()->setFocus();
    Field(tab, "frequency")->Box()->selectAll();
    QTest::keyClicks(Field(tab, "frequency")->Box(), "2000");
    // Each key went into the field at once; the searches it started are still to answer.
    EXPECT_EQ(Field(tab, "frequency")->Text(), "2000");
    EXPECT_TRUE(tab->Searching());
    EXPECT_FALSE(tab->Current());
    EXPECT_FALSE(tab->Export_csv_action()->isEnabled());
    EXPECT_EQ(tab->Export_csv(QDir::temp().filePath("never.csv")).value_or("").toStdString(),
              "the search for the entries is still under way: wait for its results");
    QTRY_VERIFY_WITH_TIMEOUT(!tab->Searching(), 60000);
    ASSERT_TRUE(tab->Current());
    const auto& rows = tab->Results().Results().astable;
    ASSERT_FALSE(rows.empty());
    // 2 kHz, not the 2, 20 or 200 Hz of the keys before.
    EXPECT_NEAR(rows[0].analysis.timing.frequency, 2000, 2000 * 0.01);
    EXPECT_TRUE(tab->Export_csv_action()->isEnabled());
    EXPECT_TRUE(tab->Status().startsWith(QString("%1 results in ").arg(rows.size())))
        << tab->Status().toStdString();
}

TEST_F(Designer, ABadEntryIsMarkedWhereItIsAndTheLastResultsStayGreyed) {
    Design_tab* tab = window->Astable();
    // The results of the last good entry, "1" (1 Hz), stay while the comma is refused.
    Type(Field(tab, "frequency"), "1");
    const auto before = tab->Results().Results().astable;
    QTest::keyClicks(Field(tab, "frequency")->Box(), ",5k");
    EXPECT_EQ(Field(tab, "frequency")->Error(), "unexpected ',' at character 2: write 1.5k");
    EXPECT_TRUE(Field(tab, "frequency")->findChild<QLabel*>("error")->isVisible());
    EXPECT_EQ(Field(tab, "frequency")->Box()->accessibleDescription(),
              Field(tab, "frequency")->Error());
    EXPECT_TRUE(tab->Results().Stale());
    ASSERT_EQ(tab->Results().Results().astable.size(), before.size());
    EXPECT_EQ(tab->Results().Results().astable[0].analysis.parts.r1, before[0].analysis.parts.r1);
    EXPECT_EQ(tab->Results().data(tab->Results().index(0, 0), Qt::ForegroundRole).value<QBrush>(),
              QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text));

    QTest::keyClick(Field(tab, "frequency")->Box(), Qt::Key_Home);
    QTest::keyClick(Field(tab, "frequency")->Box(), Qt::Key_Right);
    QTest::keyClick(Field(tab, "frequency")->Box(), Qt::Key_Delete);
    QTest::keyClick(Field(tab, "frequency")->Box(), '.');
    EXPECT_EQ(Field(tab, "frequency")->Box()->text(), "1.5k");
    EXPECT_EQ(Field(tab, "frequency")->Error(), "");
    EXPECT_FALSE(Field(tab, "frequency")->findChild<QLabel*>("error")->isVisible());
    EXPECT_FALSE(tab->Results().Stale());
}

TEST_F(Designer, ALowDutyTakesTheDiode) {
    Design_tab* tab = window->Astable();
    Type(Field(tab, "duty"), "30");
    EXPECT_TRUE(tab->Results().Stale());
    EXPECT_EQ(Field(tab, "duty")->Error(),
              "the standard circuit's duty cycle is always above 50 %: use the "
              "circuit with a diode across R2, which reaches 50 % and below");
    QTest::mouseClick(Child<QCheckBox>(tab, "diode"), Qt::LeftButton, {},
                      QPoint(8, Child<QCheckBox>(tab, "diode")->height() / 2));
    ASSERT_TRUE(Child<QCheckBox>(tab, "diode")->isChecked());
    EXPECT_FALSE(tab->Results().Stale());
    for (const auto& row : tab->Results().Results().astable) {
        EXPECT_EQ(row.analysis.circuit, design::Circuit::Diode);
        EXPECT_LT(row.analysis.timing.duty, 50);
    }
}

TEST_F(Designer, ColumnsSortByValueAndTheSelectionDrivesTheDetails) {
    Design_tab* tab = window->Astable();
    QHeaderView* header = Child<QTableView>(tab, "results")->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    double previous = 0;
    for (int row = 0; row < Sorted(tab)->rowCount(); ++row) {
        const double c = Sorted(tab)->index(row, 2).data(Results_model::Sort_role).toDouble();
        EXPECT_GE(c, previous); // 1.5 nF before 15 nF, which text order would not give
        previous = c;
    }
    Click_row(tab, 3);
    const int source = Selected_source_row(tab);
    ASSERT_GE(source, 0);
    const auto& chosen =
        tab->Results().Results().astable[static_cast<std::size_t>(source)].analysis;
    EXPECT_TRUE(Details_text(tab).contains(
        QString::fromStdString("C  " + Text(chosen.parts.c, Quantity::Capacitance))));
    EXPECT_DOUBLE_EQ(Child<Timing_diagram>(tab, "diagram")->Waveform()->low_time,
                     chosen.timing.low);
}

TEST_F(Designer, CopiesTheSelectedRowAndExportsTheTable) {
    Design_tab* tab = window->Astable();
    Click_row(tab, 1);
    Child<QTableView>(tab, "results")->setFocus();
    QTest::keyClick(Child<QTableView>(tab, "results"), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied, tab->Results().Row_text(Selected_source_row(tab)));
    EXPECT_EQ(copied.count('\t'), tab->Results().columnCount() - 1);

    chosen = folder.filePath("results.csv");
    tab->Export_csv_with_dialog();
    std::ifstream csv(chosen.toStdString());
    std::string header, first;
    std::getline(csv, header);
    std::getline(csv, first);
    EXPECT_EQ(
        header.rfind("rank,r1_ohm,r2_ohm,c_farad,capacitor_kind,c_voltage_v,leakage_a,frequency_hz",
                     0),
        0u)
        << header;
    EXPECT_EQ(first.rfind("1,", 0), 0u) << first;

    for (const char* name : {"diagram.svg", "diagram.png"}) {
        chosen = folder.filePath(name);
        tab->Save_diagram_with_dialog();
        EXPECT_GT(QFileInfo(chosen).size(), 1000) << name;
    }
    QFile svg(folder.filePath("diagram.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
}

TEST_F(Designer, PartsOnHandReplaceTheSeries) {
    Tabs(window.get())->setCurrentIndex(1);
    Design_tab* tab = window->Monostable();
    chosen = folder.filePath("drawer.txt");
    std::ofstream(chosen.toStdString()) << "# drawer\n10k\n22k\n47k\n";
    QTest::mouseClick(Child<QPushButton>(tab, "r_parts"), Qt::LeftButton);
    EXPECT_EQ(Child<QLabel>(tab, "r_parts_file")->text(), "drawer.txt: 3 parts");
    EXPECT_FALSE(Child<QComboBox>(tab, "r_series")->isEnabled());
    for (const auto& row : tab->Results().Results().monostable) {
        const double r1 = row.analysis.parts.r1;
        EXPECT_TRUE(r1 == 10e3 || r1 == 22e3 || r1 == 47e3) << r1;
        EXPECT_EQ(row.analysis.tolerances.resistor, 5);
    }

    std::ofstream(chosen.toStdString()) << "10k\n1,5k\n";
    QTest::mouseClick(Child<QPushButton>(tab, "r_parts"), Qt::LeftButton);
    EXPECT_EQ(Child<QLabel>(tab, "r_parts_file")->text(),
              "drawer.txt line 2: \"1,5k\": unexpected ',' at character 2: write 1.5k");
    EXPECT_TRUE(tab->Results().Stale());
}

// What the search found never replaces the parts file it read, however the path is spelled; it
// says so, and the designs that would not run are counted beside the table's commands.
TEST_F(Designer, NeverExportsOverThePartsFileItReads) {
    Design_tab* tab = window->Astable();
    chosen = folder.filePath("drawer.txt");
    std::ofstream(chosen.toStdString(), std::ios::binary) << "1R\n10k\n100k\n";
    QTest::mouseClick(Child<QPushButton>(tab, "r_parts"), Qt::LeftButton);
    ASSERT_EQ(Child<QLabel>(tab, "r_parts_file")->text(), "drawer.txt: 3 parts");
    const auto* left_out = tab->findChild<QLabel*>("left_out");
    ASSERT_NE(left_out, nullptr);
    EXPECT_TRUE(left_out->text().endsWith("designs that would not oscillate were left out."))
        << left_out->text().toStdString();
    QStringList failures;
    tab->Set_failure_shower([&failures](const QString& title, const QString& text) {
        failures.append(title + ": " + text);
    });
    chosen = folder.filePath("sub/../drawer.txt");
    QDir(folder.path()).mkdir("sub");
    tab->Export_csv_with_dialog();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("is the parts file the search reads"))
        << failures[0].toStdString();
    QFile drawer(folder.filePath("drawer.txt"));
    ASSERT_TRUE(drawer.open(QIODevice::ReadOnly));
    EXPECT_EQ(drawer.readAll(), "1R\n10k\n100k\n");
}

TEST_F(Designer, AnalysesPartsTypedIn) {
    Design_tab* tab = window->Astable();
    QTest::mouseClick(Child<QRadioButton>(tab, "analyse_parts"), Qt::LeftButton, {},
                      QPoint(8, Child<QRadioButton>(tab, "analyse_parts")->height() / 2));
    ASSERT_TRUE(Child<QRadioButton>(tab, "analyse_parts")->isChecked());
    EXPECT_TRUE(Field(tab, "r1")->isVisible());
    EXPECT_FALSE(Field(tab, "frequency")->isVisible());
    // The textbook formulas first: the ideal chip heads the list of chips.
    Child<QComboBox>(tab, "chip")->setFocus();
    QTest::keyClick(Child<QComboBox>(tab, "chip"), Qt::Key_Home);
    ASSERT_EQ(Child<QComboBox>(tab, "chip")->currentText(), "ideal");
    Type(Field(tab, "r1"), "4k7");
    ASSERT_EQ(tab->Results().rowCount(), 1);
    const auto& only = tab->Results().Results().astable[0];
    EXPECT_FALSE(only.error);
    EXPECT_EQ(only.analysis.parts.r1, 4700);
    EXPECT_EQ(tab->Results().index(0, 5).data().toString(), "-");
    // 1.44 / ((4.7 kΩ + 9.4 kΩ) x 100 nF) = 1.021 kHz; with the diode, R2 only discharges:
    // 1.44 / ((4.7 kΩ + 4.7 kΩ) x 100 nF) = 1.532 kHz at 50 %.
    EXPECT_EQ(tab->Results().index(0, 3).data().toString(), "1.021 kHz");
    QTest::mouseClick(Child<QCheckBox>(tab, "diode"), Qt::LeftButton, {},
                      QPoint(8, Child<QCheckBox>(tab, "diode")->height() / 2));
    EXPECT_EQ(tab->Results().index(0, 3).data().toString(), "1.532 kHz");
    EXPECT_EQ(tab->Results().index(0, 4).data().toString(), "50 %");
    // On an NE555 at 5 V the capacitor charges toward 5 V less the diode's 0.7 V: the high time
    // grows from ln 2 to ln(7.9 / 2.9) of R1·C: 1.255 kHz, less about half a percent for the
    // chip's delays and currents.
    QTest::keyClick(Child<QComboBox>(tab, "chip"), Qt::Key_Down);
    ASSERT_EQ(Child<QComboBox>(tab, "chip")->currentText(), "NE555");
    const double frequency = tab->Results().Results().astable[0].analysis.timing.frequency;
    EXPECT_NEAR(frequency, 1 / (4.7e3 * 100e-9 * (std::log(7.9 / 2.9) + std::log(2))), 12);
    EXPECT_LT(frequency, 1 / (4.7e3 * 100e-9 * (std::log(7.9 / 2.9) + std::log(2))));
    EXPECT_TRUE(
        Child<QLabel>(tab, "details")->text().contains(QString("NE555\u00A0at\u00A05\u00A0V")))
        << Child<QLabel>(tab, "details")->text().toStdString();
}

// The capacitor's kind is chosen from a list, each with its tip; the results follow it: a 10 µF
// electrolytic whose leakage may hold a long pulse says so, a polyester part of the same value
// does not.
TEST_F(Designer, TheCapacitorsKindEntersTheResults) {
    Design_tab* tab = window->Monostable();
    QTest::mouseClick(Child<QRadioButton>(tab, "analyse_parts"), Qt::LeftButton, {},
                      QPoint(8, Child<QRadioButton>(tab, "analyse_parts")->height() / 2));
    auto* chip = Child<QComboBox>(tab, "chip");
    chip->setCurrentIndex(chip->findText("TLC555"));
    Type(Field(tab, "vcc"), "3.3");
    Type(Field(tab, "r1"), "910k");
    Type(Field(tab, "c"), "10u");
    auto* kind = Child<QComboBox>(tab, "c_kind");
    EXPECT_EQ(kind->currentText(), "auto");
    EXPECT_FALSE(kind->itemData(kind->findText("y5v"), Qt::ToolTipRole).toString().isEmpty());
    kind->setFocus();
    kind->setCurrentIndex(kind->findText("electrolytic"));
    Type(Field(tab, "c_voltage"), "16");
    ASSERT_EQ(tab->Results().rowCount(), 1);
    const auto& leaky = tab->Results().Results().monostable[0].analysis;
    EXPECT_EQ(leaky.capacitor.kind->key, "electrolytic");
    EXPECT_EQ(leaky.capacitor.rated_voltage, 16);
    EXPECT_TRUE(leaky.may_stop);
    // R1, C, then the kind.
    EXPECT_EQ(tab->Results().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "C kind");
    EXPECT_EQ(tab->Results().index(0, 2).data().toString(), "electrolytic");
    kind->setCurrentIndex(kind->findText("polyester"));
    EXPECT_FALSE(tab->Results().Results().monostable[0].analysis.may_stop);
    // A rating below the supply is refused where it was typed.
    Type(Field(tab, "c_voltage"), "2.5");
    EXPECT_EQ(Field(tab, "c_voltage")->Error().toStdString(),
              "below the 3.3 V supply: choose a rating of 6.3 V or more");
}

// Parts that stop the timer (on an NE555, an R1 so small that the discharge pin cannot pull the
// capacitor down to a third of the supply) give a diagram that says so, on screen, to a screen
// reader and in the saved picture, never a drawing of infinite times.
TEST_F(Designer, ADiagramOfATimerThatStopsSaysSo) {
    Design_tab* tab = window->Astable();
    QTest::mouseClick(Child<QRadioButton>(tab, "analyse_parts"), Qt::LeftButton, {},
                      QPoint(8, Child<QRadioButton>(tab, "analyse_parts")->height() / 2));
    Child<QComboBox>(tab, "chip")
        ->setCurrentIndex(Child<QComboBox>(tab, "chip")->findText("NE555"));
    Type(Field(tab, "r1"), "4k7");
    ASSERT_TRUE(Child<Timing_diagram>(tab, "diagram")->Waveform());
    EXPECT_TRUE(Child<Timing_diagram>(tab, "diagram")
                    ->accessibleDescription()
                    .startsWith("Timing diagram: high "))
        << Child<Timing_diagram>(tab, "diagram")->accessibleDescription().toStdString();
    Type(Field(tab, "r1"), "6");
    ASSERT_TRUE(Child<Timing_diagram>(tab, "diagram")->Waveform());
    ASSERT_FALSE(std::isfinite(Child<Timing_diagram>(tab, "diagram")->Waveform()->low_time));
    const QString stopped = "No timing diagram: the timer stops with these parts";
    EXPECT_EQ(Child<Timing_diagram>(tab, "diagram")->accessibleDescription(), stopped);

    const QString path = folder.filePath("stopped.svg");
    ASSERT_TRUE(Save_diagram_svg(*Child<Timing_diagram>(tab, "diagram")->Waveform(), nullptr, path,
                                 QSize(600, 300), QFont()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(svg.contains(stopped)) << svg.toStdString();
    // No trace: the output's colour is nowhere.
    EXPECT_FALSE(svg.contains("#1f4ea8")) << svg.toStdString();
    EXPECT_FALSE(
        svg.contains(QRegularExpression("nan|inf", QRegularExpression::CaseInsensitiveOption)));
}

// The chip's supply range and the diode's drop are checked where they are typed, with the
// library's words; mending the entry brings the results back.
TEST_F(Designer, RefusesASupplyTheChipCannotTake) {
    Design_tab* tab = window->Astable();
    Type(Field(tab, "vcc"), "3");
    EXPECT_TRUE(tab->Results().Stale());
    EXPECT_EQ(Field(tab, "vcc")->Error(), "outside the NE555's supply range: write 4.5 V to 16 V");
    EXPECT_EQ(Field(tab, "vcc")->Box()->accessibleDescription(), Field(tab, "vcc")->Error());
    Child<QComboBox>(tab, "chip")->setCurrentText("TLC555");
    EXPECT_FALSE(tab->Results().Stale());
    EXPECT_EQ(Field(tab, "vcc")->Error(), "");
    EXPECT_FALSE(Field(tab, "diode_drop")->isEnabled());
    QTest::mouseClick(Child<QCheckBox>(tab, "diode"), Qt::LeftButton, {},
                      QPoint(8, Child<QCheckBox>(tab, "diode")->height() / 2));
    EXPECT_TRUE(Field(tab, "diode_drop")->isEnabled());
    Type(Field(tab, "diode_drop"), "1.1");
    EXPECT_EQ(Field(tab, "diode_drop")->Error(),
              "the capacitor never reaches 2/3 Vcc at this supply: "
              "raise Vcc or use a diode with a smaller drop");
    Type(Field(tab, "vcc"), "5");
    EXPECT_FALSE(tab->Results().Stale());
    Type(Field(tab, "temperature_min"), "90");
    Type(Field(tab, "temperature_max"), "20");
    EXPECT_EQ(Field(tab, "temperature_min")->Error(),
              "above the highest temperature, 20 \u00B0C: give the lower temperature here");
    Type(Field(tab, "temperature_max"), "100");
    Type(Field(tab, "battery"), "0");
    EXPECT_EQ(Field(tab, "battery")->Error(),
              "zero or less: write the battery's capacity in mAh, such as 2000");
    Type(Field(tab, "battery"), "2000");
    EXPECT_FALSE(tab->Results().Stale());
    EXPECT_TRUE(Child<QLabel>(tab, "details")->text().contains("battery life"))
        << Child<QLabel>(tab, "details")->text().toStdString();
}

TEST_F(Designer, WorksFromTheKeyboardAlone) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Design_tab* tab = window->Astable();
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), Field(tab, "frequency")->Box());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "2k");
    EXPECT_NEAR(tab->Results().Results().astable[0].analysis.timing.frequency, 2000, 2000 * 0.05);
    // Tab moves on to the duty cycle, with no Enter needed anywhere.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Field(tab, "duty")->Box());
    QTest::keyClick(window.get(), Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(Tabs(window.get())->currentIndex(), 1);
    QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Field(window->Monostable(), "pulse")->Box());
}

TEST_F(Designer, SettingsComeBackAndABrokenFileIsIgnored) {
    Type(Field(window->Astable(), "frequency"), "2.2k");
    Type(Field(window->Monostable(), "pulse"), "3ms");
    Child<QComboBox>(window->Astable(), "chip")->setCurrentText("TLC555");
    Type(Field(window->Astable(), "vcc"), "3");
    Type(Field(window->Astable(), "temperature_min"), "-20");
    Type(Field(window->Astable(), "battery"), "1200");
    Tabs(window.get())->setCurrentIndex(1);
    const QString path = folder.filePath("designer.conf");
    {
        QSettings settings(path, QSettings::IniFormat);
        window->Save_settings(settings);
    }
    Designer_window again;
    QSettings settings(path, QSettings::IniFormat);
    again.Restore_settings(settings);
    EXPECT_EQ(Field(again.Astable(), "frequency")->Text(), "2.2k");
    EXPECT_EQ(Field(again.Monostable(), "pulse")->Text(), "3ms");
    EXPECT_EQ(Tabs(&again)->currentIndex(), 1);
    EXPECT_EQ(Child<QComboBox>(again.Astable(), "chip")->currentText(), "TLC555");
    EXPECT_EQ(Field(again.Astable(), "vcc")->Text(), "3");
    EXPECT_EQ(Field(again.Astable(), "temperature_min")->Text(), "-20");
    EXPECT_EQ(Field(again.Astable(), "battery")->Text(), "1200");
    // One board: the chip and its supply are both pages'.
    EXPECT_EQ(Child<QComboBox>(again.Monostable(), "chip")->currentText(), "TLC555");
    EXPECT_EQ(Field(again.Monostable(), "vcc")->Text(), "3");
    EXPECT_FALSE(again.Astable()->Results().Stale());

    // A foreign value is dropped for the default; a file that is not settings at all changes
    // nothing.
    QSettings foreign(folder.filePath("foreign.conf"), QSettings::IniFormat);
    foreign.setValue("astable/Frequency", "fast");
    foreign.setValue("astable/results", "many");
    foreign.setValue("tab", QStringList{"x", "y"});
    foreign.setValue("astable/chip", "NE556");
    foreign.setValue("astable/temperature_min", "cold");
    foreign.setValue("astable/vcc", "-5");
    foreign.sync();
    Designer_window third;
    QSettings read_foreign(folder.filePath("foreign.conf"), QSettings::IniFormat);
    third.Restore_settings(read_foreign);
    EXPECT_EQ(Field(third.Astable(), "frequency")->Text(), "1k");
    EXPECT_EQ(Child<QSpinBox>(third.Astable(), "top")->value(), 10);
    EXPECT_EQ(Tabs(&third)->currentIndex(), 0);
    EXPECT_EQ(Child<QComboBox>(third.Astable(), "chip")->currentText(), "NE555");
    EXPECT_EQ(Field(third.Astable(), "temperature_min")->Text(), "25");
    EXPECT_EQ(Field(third.Astable(), "vcc")->Text(), "5");

    QFile broken(folder.filePath("broken.conf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    static constexpr char garbage[] = "\x00\xff[astable\n=\n\x01garbage";
    broken.write(garbage, sizeof garbage - 1);
    broken.close();
    Designer_window fourth;
    QSettings read_broken(broken.fileName(), QSettings::IniFormat);
    fourth.Restore_settings(read_broken);
    EXPECT_EQ(Field(fourth.Astable(), "frequency")->Text(), "1k");
    EXPECT_FALSE(fourth.Astable()->Results().Stale());
}

// Voice control and screen readers set a field's text through the accessibility interface; the
// results must follow what the field shows, as they do for typing.
TEST_F(Designer, ResultsFollowTextSetByAnAssistiveTool) {
    Design_tab* tab = window->Astable();
    QTest::qWait(0);
    QAccessibleInterface* box =
        QAccessible::queryAccessibleInterface(Field(tab, "frequency")->Box());
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->editableTextInterface(), nullptr);
    box->editableTextInterface()->replaceText(0, Field(tab, "frequency")->Text().size(), "2.2k");
    EXPECT_EQ(Field(tab, "frequency")->Text(), "2.2k");
    ASSERT_GT(tab->Results().rowCount(), 0);
    EXPECT_NEAR(tab->Results().Results().astable.front().analysis.timing.frequency, 2200,
                2200 * 0.05);
    box->editableTextInterface()->replaceText(0, 4, "x");
    EXPECT_TRUE(tab->Results().Stale());
    EXPECT_FALSE(Field(tab, "frequency")->Error().isEmpty());
}

// Restoring every field recomputes once, after all of them, not once for each.
TEST_F(Designer, SettingsRestoreRecomputesOnceAndReadsEarlierKeys) {
    QSettings earlier(folder.filePath("earlier.conf"), QSettings::IniFormat);
    earlier.setValue("astable/Frequency", "3.3k"); // keyed by the label, as earlier versions did
    earlier.setValue("astable/Duty cycle (optional)", "70");
    earlier.setValue("astable/r_min", "2k2");
    earlier.sync();
    Designer_window again;
    int recomputed = 0;
    QObject::connect(again.Astable(), &Design_tab::Results_current, again.Astable(),
                     [&recomputed] { ++recomputed; });
    again.Restore_settings(earlier);
    QTest::qWait(20);
    EXPECT_EQ(recomputed, 2); // the window's first results, and the restored ones
    EXPECT_EQ(Field(again.Astable(), "frequency")->Text(), "3.3k");
    EXPECT_EQ(Field(again.Astable(), "duty")->Text(), "70");
    EXPECT_EQ(Field(again.Astable(), "r_min")->Text(), "2k2");

    QSettings saved(folder.filePath("saved.conf"), QSettings::IniFormat);
    again.Save_settings(saved);
    saved.sync();
    EXPECT_EQ(saved.value("astable/frequency").toString(), "3.3k");
    EXPECT_EQ(saved.value("astable/duty").toString(), "70");
    // Windows' settings keys ignore case, so "Frequency" and "frequency" are one key there.
    EXPECT_FALSE(saved.contains("astable/Duty cycle (optional)"));
}

// Cells are one line and never cut: a column widens for longer texts than the first results had.
TEST_F(Designer, ColumnsWidenForLongerTexts) {
    Design_tab* tab = window->Astable();
    QTest::qWait(0);
    Type(Field(tab, "frequency"),
         "1"); // bands such as "854.8 mHz to 1.155 Hz", longer than at 1 kHz
    const QAbstractItemView* view = Child<QTableView>(tab, "results");
    for (int column = 0; column < tab->Results().columnCount(); ++column)
        EXPECT_GE(Child<QTableView>(tab, "results")->columnWidth(column),
                  view->sizeHintForColumn(column))
            << column;
    EXPECT_FALSE(Child<QTableView>(tab, "results")->wordWrap());
}

TEST_F(Designer, SaysWhenAnExportFails) {
    Design_tab* tab = window->Astable();
    QTest::qWait(0);
    QStringList failures;
    tab->Set_failure_shower(
        [&failures](const QString& title, const QString&) { failures.append(title); });
    chosen = folder.filePath("no such folder/results.csv");
    tab->Export_csv_with_dialog();
    chosen = folder.filePath("no such folder/diagram.png");
    tab->Save_diagram_with_dialog();
    chosen = folder.filePath("no such folder/diagram.svg");
    tab->Save_diagram_with_dialog();
    EXPECT_EQ(failures, (QStringList{"Export table as CSV", "Save diagram", "Save diagram"}));
    chosen = folder.filePath("no such folder/design.cir");
    tab->Export_spice_with_dialog();
    EXPECT_EQ(failures, (QStringList{"Export table as CSV", "Save diagram", "Save diagram",
                                     "Export SPICE netlist"}));
    chosen = folder.filePath("results.csv");
    tab->Export_csv_with_dialog();
    chosen = folder.filePath("design.cir");
    tab->Export_spice_with_dialog();
    EXPECT_EQ(failures.size(), 4);
    EXPECT_TRUE(QFileInfo(folder.filePath("results.csv")).size() > 100);
    // The netlist is the selected result's, best first.
    QFile netlist(chosen);
    ASSERT_TRUE(netlist.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(netlist.readAll());
    const auto& best = tab->Results().Results().astable[0].analysis;
    EXPECT_TRUE(text.contains(
        QString::fromStdString("R1 vcc dis " + design::Spice_value(best.parts.r1) + "\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(".meas tran frequency"));
}

// An export proposes a name from the design in the last folder used, adds the extension of the
// kind chosen when the name has none, and names the cause of a failure.
TEST_F(Designer, ExportsProposeANameAndAddTheExtension) {
    Design_tab* tab = window->Astable();
    QTest::qWait(0);
    QStringList failures;
    tab->Set_failure_shower(
        [&failures](const QString&, const QString& text) { failures.append(text); });
    chosen = folder.filePath("noext");
    tab->Export_csv_with_dialog();
    EXPECT_TRUE(offered.endsWith("astable-1kHz-60%.csv")) << offered.toStdString();
    EXPECT_TRUE(QFileInfo(folder.filePath("noext.csv")).isFile());
    EXPECT_FALSE(QFileInfo(folder.filePath("noext")).exists());
    chosen = folder.filePath("picture");
    tab->Save_diagram_with_dialog();
    EXPECT_EQ(QFileInfo(offered).absolutePath(), QDir(folder.path()).absolutePath());
    QFile svg(folder.filePath("picture.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
    chosen = folder.filePath("missing/x.cir");
    tab->Export_spice_with_dialog();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].endsWith(
        "the folder " + QDir::toNativeSeparators(folder.filePath("missing")) + " does not exist."))
        << failures[0].toStdString();
}

// With an entry refused, nothing shown stays as if current: the table, the details, the diagram
// and the schematic grey, the status says why, and no export writes what is stale. With no row
// chosen, the row's commands are off.
TEST_F(Designer, NothingStaleIsShownAsCurrentOrExported) {
    Design_tab* tab = window->Astable();
    QTest::qWait(0);
    EXPECT_TRUE(tab->Export_spice_action()->isEnabled());
    EXPECT_TRUE(Child<QLabel>(window.get(), "status")->text().startsWith("10 results in "));
    Type(Field(tab, "vcc"), "3");
    EXPECT_TRUE(tab->Results().Stale());
    for (const char* name : {"details", "diagram", "schematic"})
        EXPECT_FALSE(Child<QWidget>(tab, name)->isEnabled()) << name;
    EXPECT_TRUE(Child<QLabel>(tab, "details")->text().startsWith("Stale:"));
    for (QAction* action : {tab->Copy_action(), tab->Export_csv_action(),
                            tab->Save_diagram_action(), tab->Export_spice_action()})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    EXPECT_EQ(Child<QLabel>(window.get(), "status")->text(),
              "The results are stale: Supply, V: outside the NE555's supply range: write 4.5 V "
              "to 16 V");
    EXPECT_EQ(tab->Export_spice(folder.filePath("stale.cir")),
              QString("the results are stale: mend the entries first"));
    EXPECT_FALSE(QFileInfo(folder.filePath("stale.cir")).exists());

    Type(Field(tab, "vcc"), "5");
    auto* table = Child<QTableView>(tab, "results");
    table->selectionModel()->clearSelection();
    EXPECT_FALSE(tab->Export_spice_action()->isEnabled());
    EXPECT_FALSE(tab->Save_diagram_action()->isEnabled());
    EXPECT_TRUE(tab->Export_csv_action()->isEnabled());
    EXPECT_EQ(tab->Export_spice(folder.filePath("none.cir")), QString("no result is selected"));
}

// Focus starts in the first field; Tab goes into the table and out of it again, never cell by
// cell, and the arrows choose a row.
TEST_F(Designer, TabEntersTheTableAndLeavesIt) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::qWait(0);
    Design_tab* tab = window->Astable();
    EXPECT_EQ(QApplication::focusWidget(), Field(tab, "frequency")->Box());
    auto* table = Child<QTableView>(tab, "results");
    table->setFocus();
    const int before = Selected_source_row(tab);
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(Selected_source_row(tab), before + 1);
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), table);
    EXPECT_EQ(Selected_source_row(tab), before + 1);
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Copy row");
}

// The pages share one board: a chip or supply changed on one is the other's too.
TEST_F(Designer, BothPagesShareTheBoard) {
    Design_tab* astable = window->Astable();
    Design_tab* monostable = window->Monostable();
    Child<QComboBox>(astable, "chip")->setCurrentText("TLC555");
    Type(Field(astable, "vcc"), "3.3");
    EXPECT_EQ(Child<QComboBox>(monostable, "chip")->currentText(), "TLC555");
    EXPECT_EQ(Field(monostable, "vcc")->Text(), "3.3");
    EXPECT_TRUE(Child<QLabel>(monostable, "details")->text().contains("TLC555"));
    Type(Field(monostable, "temperature_max"), "70");
    EXPECT_EQ(Field(astable, "temperature_max")->Text(), "70");
}

// Undo and redo go back and forth across the window's fields, not only inside one.
TEST_F(Designer, UndoesAndRedoesAcrossTheWindow) {
    Design_tab* tab = window->Astable();
    const auto shown = [&] {
        return Field(tab, "frequency")->Text() + " " + Field(tab, "duty")->Text();
    };
    // Typing over a field is three edits here: the old text deleted, then a key at a time.
    Type(Field(tab, "frequency"), "2k");
    Type(Field(tab, "duty"), "75");
    for (const char* expected : {"2k 7", "2k ", "2k 60", "2 60", " 60", "1k 60"}) {
        window->Undo();
        EXPECT_EQ(shown(), expected);
    }
    for (int i = 0; i < 6; ++i)
        window->Redo();
    EXPECT_EQ(shown(), "2k 75");
    // The keys are the window's too, wherever the focus is: Ctrl+Z in the duty field takes back
    // what was typed last, and Ctrl+Y (or Ctrl+Shift+Z) brings it again.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Field(tab, "frequency")->Box()->setFocus();
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Undo);
    EXPECT_EQ(shown(), "2k 7");
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Redo);
    EXPECT_EQ(shown(), "2k 75");
    EXPECT_FALSE(tab->Results().Stale());
    EXPECT_NEAR(tab->Results().Results().astable[0].analysis.timing.duty, 75, 5);
}

// A design saved by the command line opens in the designer with the same table, and one saved by
// the designer gives the command line the designer's table.
TEST_F(Designer, DesignFilesGoBetweenTheCommandLineAndTheDesigner) {
    const QString from_cli = folder.filePath("cli.555.json");
    std::ostringstream out, err;
    ASSERT_EQ(
        cli::Run({"monostable", "--pulse", "3ms", "--chip", "LMC555", "--vcc", "9", "--c-series",
                  "E12", "--top", "5", "--save-design", from_cli.toStdString(), "--json"},
                 out, err),
        0)
        << err.str();
    ASSERT_TRUE(window->Open(from_cli));
    EXPECT_EQ(Tabs(window.get())->currentIndex(), 1);
    EXPECT_EQ(window->windowTitle(), "cli.555.json[*] \u2014 555 timer designer");
    EXPECT_FALSE(window->isWindowModified());
    const auto rows_of = [](const std::string& json) {
        std::vector<std::pair<double, double>> rows;
        const auto report = nlohmann::json::parse(json);
        for (const auto& row : report["results"])
            rows.emplace_back(row["r1_ohm"], row["c_farad"]);
        return rows;
    };
    const auto& shown = window->Monostable()->Results().Results().monostable;
    std::vector<std::pair<double, double>> designer_rows;
    for (const auto& row : shown)
        designer_rows.emplace_back(row.analysis.parts.r1, row.analysis.parts.c);
    EXPECT_EQ(designer_rows, rows_of(out.str()));

    Type(Field(window->Monostable(), "pulse"), "4.7ms");
    EXPECT_TRUE(window->isWindowModified());
    const QString from_designer = folder.filePath("designer.555.json");
    ASSERT_TRUE(window->Save_to(from_designer));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->Recent_files().front(), QFileInfo(from_designer).absoluteFilePath());
    std::ostringstream again, again_err;
    ASSERT_EQ(cli::Run({"--design", from_designer.toStdString(), "--json"}, again, again_err), 0)
        << again_err.str();
    designer_rows.clear();
    for (const auto& row : window->Monostable()->Results().Results().monostable)
        designer_rows.emplace_back(row.analysis.parts.r1, row.analysis.parts.c);
    EXPECT_EQ(designer_rows, rows_of(again.str()));
}

// Changes not saved are never lost without a word: New and closing ask, and Cancel keeps them.
TEST_F(Designer, AsksBeforeUnsavedChangesAreLost) {
    QStringList asked;
    int answer = 2; // Cancel
    window->Set_asker([&](const QString&, const QString& text, const QStringList&) {
        asked.append(text);
        return answer;
    });
    window->New();
    EXPECT_TRUE(asked.isEmpty()); // nothing changed yet
    Type(Field(window->Astable(), "frequency"), "5k");
    window->New();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], "The astable has changes that are not saved. Save them first?");
    EXPECT_EQ(Field(window->Astable(), "frequency")->Text(), "5k");
    EXPECT_FALSE(window->close());
    answer = 1; // Discard
    window->New();
    EXPECT_EQ(Field(window->Astable(), "frequency")->Text(), "1k");
    EXPECT_FALSE(window->isWindowModified());
}

// A file that is no design is refused with its reason, and changes nothing.
TEST_F(Designer, RefusesAFileThatIsNoDesign) {
    QStringList failures;
    window->Set_failure_shower(
        [&failures](const QString&, const QString& text) { failures.append(text); });
    const QString path = folder.filePath("not.json");
    std::ofstream(path.toStdString()) << "{\"format\": \"timer555-design\", \"version\": 9}";
    EXPECT_FALSE(window->Open(path));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].endsWith("saved by a newer version of the program (design format 9): "
                                     "this one reads format 1."))
        << failures[0].toStdString();
    EXPECT_EQ(Field(window->Astable(), "frequency")->Text(), "1k");
}

// The schematic of the selected result stands beside its diagram, says what it shows to a screen
// reader, and goes into the saved picture with the diagram.
TEST_F(Designer, ShowsAndSavesTheSchematicWithTheDiagram) {
    Design_tab* tab = window->Astable();
    QTest::qWait(0);
    ASSERT_TRUE(Child<Schematic_view>(tab, "schematic")->Schematic());
    const auto& best = tab->Results().Results().astable[0].analysis;
    const QString r1 = QString::fromStdString(
        "R1 " + design::Format_value(best.parts.r1, design::Quantity::Resistance));
    EXPECT_TRUE(Child<Schematic_view>(tab, "schematic")->accessibleDescription().startsWith(r1))
        << Child<Schematic_view>(tab, "schematic")->accessibleDescription().toStdString();
    EXPECT_TRUE(Child<Schematic_view>(tab, "schematic")
                    ->accessibleDescription()
                    .contains("NE555, Vcc 5 V"));
    ASSERT_FALSE(tab->Save_diagram(folder.filePath("both.svg")));
    QFile svg(folder.filePath("both.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    for (const char* word : {"2/3 Vcc", "NE555", "TRIG", "Vcc 5 V"})
        EXPECT_TRUE(text.contains(word)) << word;
}

// The design sheet: one A4 page of PDF, offered from File > Export with the design's name, that
// lists the entries in use and draws the chosen result's diagram and schematic; refused while
// the results are stale.
TEST_F(Designer, ExportsADesignSheetOfOnePage) {
    Design_tab* tab = window->Monostable();
    Tabs(window.get())->setCurrentIndex(1);
    Type(Field(tab, "pulse"), "10s");
    const Design_sheet sheet = tab->Sheet();
    EXPECT_EQ(sheet.title, "555 timer design: monostable-10s");
    EXPECT_EQ(sheet.name, "monostable-10s");
    const auto has = [](const Design_sheet& on, const QString& name, const QString& text) {
        return std::any_of(on.entries.begin(), on.entries.end(), [&](const auto& entry) {
            return entry == std::pair{name, text};
        });
    };
    EXPECT_TRUE(has(sheet, "Pulse length", "10s"));
    EXPECT_TRUE(has(sheet, "555 chip", "NE555"));
    EXPECT_TRUE(has(sheet, "Capacitor kind", "auto")); // left to its default, and said
    EXPECT_TRUE(has(sheet, "Resistor series", "E24"));
    EXPECT_FALSE(has(sheet, "Frequency", "1k")); // the astable's
    ASSERT_TRUE(sheet.waveform && sheet.schematic);
    EXPECT_TRUE(sheet.details.first().startsWith("R1"));
    // Resistors on hand replace their series on the sheet as in the search.
    QFile drawer(folder.filePath("drawer.txt"));
    ASSERT_TRUE(drawer.open(QIODevice::WriteOnly));
    drawer.write("10k\n91k\n");
    drawer.close();
    tab->Load_parts(true, folder.filePath("drawer.txt"));
    const Design_sheet with_parts = tab->Sheet();
    EXPECT_TRUE(has(with_parts, "Resistors on hand", "drawer.txt, 2 parts"));
    EXPECT_FALSE(has(with_parts, "Resistor series", "E24"));

    chosen = folder.filePath("sheet");
    tab->Export_sheet_action()->trigger();
    EXPECT_EQ(QFileInfo(offered).fileName(), "monostable-10s.pdf");
    QFile pdf(folder.filePath("sheet.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")), 1);

    // On paper the diagram and the schematic stand side by side under the words: both halves
    // of the page's middle are drawn on.
    QImage page(827, 1169, QImage::Format_RGB32); // A4 at 100 dpi
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        Paint_design_sheet(painter, QRectF(50, 50, 727, 1069), 100, sheet);
    }
    int left = 0, right = 0;
    for (int y = page.height() / 4; y < page.height() * 3 / 4; ++y)
        for (int x = 0; x < page.width(); ++x)
            (x < page.width() / 2 ? left : right) += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(left, 500);
    EXPECT_GT(right, 500);

    Type(Field(tab, "vcc"), "3");
    EXPECT_EQ(tab->Export_sheet(folder.filePath("stale.pdf")).value_or("").toStdString(),
              "the results are stale: mend the entries first");
    EXPECT_FALSE(tab->Export_sheet_action()->isEnabled());
}

// File > Print… prints the current page's design sheet, the page the PDF holds; a print that
// fails says so, and nothing is printed while the results are stale.
TEST_F(Designer, PrintsTheCurrentPagesSheet) {
    QStringList printed;
    bool printer_works = true;
    for (Design_tab* tab : {window->Astable(), window->Monostable()})
        tab->Set_sheet_printer([&](const Design_sheet& sheet) {
            printed.push_back(sheet.title);
            return printer_works;
        });
    QStringList failures;
    window->Set_failure_shower([&](const QString&, const QString& text) { failures.append(text); });
    QMenu* file = window->menuBar()->findChildren<QMenu*>().value(0);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->title(), "&File");
    const auto print_entry = [&] {
        Q_EMIT file->aboutToShow(); // the menu opening
        const auto actions = file->actions();
        const auto at = std::find_if(actions.begin(), actions.end(),
                                     [](QAction* a) { return a->text() == "&Print\u2026"; });
        return at == actions.end() ? nullptr : *at;
    };

    Tabs(window.get())->setCurrentIndex(1);
    Type(Field(window->Monostable(), "pulse"), "10s");
    QAction* entry = print_entry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->shortcut(), QKeySequence(QKeySequence::Print));
    entry->trigger();
    Tabs(window.get())->setCurrentIndex(0);
    print_entry()->trigger();
    EXPECT_EQ(printed.join(" | ").toStdString(),
              "555 timer design: monostable-10s | 555 timer design: astable-1kHz-60%");
    EXPECT_TRUE(failures.isEmpty());

    printer_works = false;
    print_entry()->trigger();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.front().startsWith("The design sheet could not be printed."));

    Type(Field(window->Astable(), "vcc"), "3");
    EXPECT_FALSE(print_entry()->isEnabled());
    window->Astable()->Print_sheet();
    EXPECT_EQ(printed.size(), 3);

    // The printer draws the same page as the PDF: one page, to a file here; a file that cannot
    // be written is a print that failed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    const Design_sheet sheet = window->Monostable()->Sheet();
    ASSERT_TRUE(Print_design_sheet(printer, sheet));
    QFile pdf(folder.filePath("printed.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QString bytes = QString::fromLatin1(pdf.readAll());
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(bytes.count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
    QPrinter nowhere(QPrinter::HighResolution);
    nowhere.setOutputFormat(QPrinter::PdfFormat);
    nowhere.setOutputFileName(folder.filePath("no-such-folder/printed.pdf"));
    EXPECT_FALSE(Print_design_sheet(nowhere, sheet));
}

// On a short screen the inputs scroll; a field reached by its Alt letter comes into view.
TEST_F(Designer, AFieldReachedByItsLetterScrollsIntoView) {
    window->resize(window->width(), 480);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Design_tab* tab = window->Astable();
    QTest::keyClick(window.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), Field(tab, "battery")->Box());
    const auto* scroll = tab->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    const QRect box(Field(tab, "battery")->Box()->mapTo(scroll->viewport(), QPoint(0, 0)),
                    Field(tab, "battery")->Box()->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(box))
        << box.y() << " in " << scroll->viewport()->height();
}

// Alt and a letter reach one control in each tab, never two; the tabs' own letters included.
TEST_F(Designer, EachMnemonicReachesOneControl) {
    for (Design_tab* tab : {window->Astable(), window->Monostable()}) {
        QStringList taken{"a", "m", "f", "e", "h"}; // the tabs and the menus
        auto take = [&](QString text) {
            const auto at = text.indexOf('&');
            if (at < 0 || at + 1 >= text.size())
                return;
            const QString letter = text.mid(at + 1, 1).toLower();
            EXPECT_FALSE(taken.contains(letter)) << text.toStdString();
            taken.append(letter);
        };
        for (QLabel* label : tab->findChildren<QLabel*>())
            if (label->buddy() && label->buddy()->isVisibleTo(tab))
                take(label->text());
        for (QAbstractButton* button : tab->findChildren<QAbstractButton*>())
            take(button->text());
    }
}

TEST_F(Designer, EveryBoxHasANameAndALabel) {
    for (Design_tab* tab : {window->Astable(), window->Monostable()})
        for (Value_field* field : tab->findChildren<Value_field*>()) {
            EXPECT_FALSE(field->Box()->accessibleName().isEmpty());
            EXPECT_EQ(field->Label()->buddy(), field->Box());
        }
    EXPECT_FALSE(Child<QCheckBox>(window->Astable(), "diode")->toolTip().isEmpty());
    EXPECT_FALSE(Child<QPushButton>(window->Astable(), "r_parts")->toolTip().isEmpty());
    EXPECT_FALSE(Field(window->Astable(), "r_tolerance")->Box()->toolTip().isEmpty());
    const QComboBox* chip = Child<QComboBox>(window->Astable(), "chip");
    EXPECT_EQ(chip->itemData(chip->findText("NE555"), Qt::ToolTipRole).toString(),
              "NE555 (also SA555, LM555), 4.5 V to 16 V");
}

// The schematic's words, pin names and numbers too, never go below the least size asked for,
// however small the drawing; the view asks for the room that size needs.
TEST(Schematic_view, WordsKeepTheLeastReadableSize) {
    const auto analysis =
        design::Analyse({10e3, 4.7e3, 100e-9}, design::Circuit::Diode, {}, design::Conditions{});
    const auto schematic = design::Astable_schematic(analysis);
    for (const QSize size : {QSize(90, 80), QSize(160, 140), QSize(600, 520)}) {
        Svg_picture picture(size, "schematic");
        QPainter painter(&picture);
        QFont font("Nimbus Sans");
        font.setPixelSize(13);
        painter.setFont(font);
        Paint_schematic(painter, QRectF(QPointF(0, 0), size), schematic, 11);
        painter.end();
        const QString svg = QString::fromStdString(picture.Text());
        const QRegularExpression sizes("font-size=\"([0-9.]+)\"");
        int words = 0;
        for (auto match = sizes.globalMatch(svg); match.hasNext(); ++words)
            EXPECT_GE(match.next().captured(1).toDouble(), 11) << size.width();
        EXPECT_GT(words, 8);
    }
    Schematic_view view;
    view.Set_schematic(schematic);
    const double scale = Least_schematic_scale(view.Least_text_pixels());
    EXPECT_GE(view.minimumSizeHint().width(), (schematic.most.x - schematic.least.x) * scale);
    EXPECT_GE(view.minimumSizeHint().height(), (schematic.most.y - schematic.least.y) * scale);
}

// The diagram as drawn: the output's edges and the capacitor's threshold crossings where the
// times put them, at two sizes.
TEST(Timing_diagram, DrawsEdgesAndCrossingsWhereTheTimesPutThem) {
    const auto timing = design::Astable({10e3, 4.7e3, 100e-9}, design::Circuit::Standard);
    const auto wave = design::Astable_waveform(timing);
    for (QSize size : {QSize(600, 300), QSize(1200, 600)}) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        Paint_timing_diagram(painter, QRectF(QPointF(0, 0), size), wave);
        painter.end();
        const auto layout =
            Lay_out_diagram(QRectF(QPointF(0, 0), size), wave, QFontMetricsF(QFont()));
        // The trace's colour on or next to the point: where a line falls between pixels, and how
        // wide it is drawn, depends on the font's height, which differs between systems.
        auto blue = [&](double x, double y) {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const QColor c = image.pixelColor(qRound(x) + dx, qRound(y) + dy);
                    if (c.blue() - c.red() > 40)
                        return true;
                }
            return false;
        };
        auto orange_near = [&](double x, double y) {
            for (int dy = -2; dy <= 2; ++dy) {
                const QColor c = image.pixelColor(qRound(x), qRound(y) + dy);
                if (c.red() > 140 && c.blue() < 80)
                    return true;
            }
            return false;
        };
        const double top = layout.output_lane.top(), bottom = layout.output_lane.bottom();
        // High across the high time, low across the low time, the falling edge in between.
        EXPECT_TRUE(blue(layout.X(timing.high / 2), top)) << size.width();
        EXPECT_FALSE(blue(layout.X(timing.high / 2), bottom)) << size.width();
        EXPECT_TRUE(blue(layout.X(timing.high + timing.low / 2), bottom)) << size.width();
        EXPECT_FALSE(blue(layout.X(timing.high + timing.low / 2), top)) << size.width();
        EXPECT_TRUE(blue(layout.X(timing.high), (top + bottom) / 2)) << size.width();
        EXPECT_FALSE(blue(layout.X(timing.high) - 6, (top + bottom) / 2)) << size.width();
        // The capacitor turns at two thirds as the output falls, and at a third as it rises.
        EXPECT_TRUE(orange_near(layout.X(timing.high), layout.Capacitor_y(2.0 / 3)));
        EXPECT_TRUE(orange_near(layout.X(timing.period), layout.Capacitor_y(1.0 / 3)));
        EXPECT_FALSE(orange_near(layout.X(timing.period), layout.Capacitor_y(2.0 / 3)));
    }
}

// The SVG file: well-formed, its output trace through the same corners as on screen, its words
// kept as text.
TEST(Timing_diagram, SavesTheSameDrawingAsSvg) {
    const auto timing = design::Astable({10e3, 4.7e3, 100e-9}, design::Circuit::Standard);
    const auto wave = design::Astable_waveform(timing);
    const QSize size(600, 300);
    QTemporaryDir folder;
    const QString path = folder.filePath("diagram.svg");
    ASSERT_TRUE(Save_diagram_svg(wave, nullptr, path, size, QFont()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&file);
    QString output_path;
    QStringList words;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (svg.name() == u"path" && svg.attributes().value("stroke") == u"#1f4ea8" &&
            output_path.isEmpty())
            output_path = svg.attributes().value("d").toString();
        else if (svg.name() == u"text")
            words << svg.readElementText();
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();

    const auto layout = Lay_out_diagram(QRectF(QPointF(0, 0), size), wave, QFontMetricsF(QFont()));
    const double top = layout.output_lane.top(), bottom = layout.output_lane.bottom();
    const QPointF corners[] = {{layout.X(0), top},
                               {layout.X(timing.high), top},
                               {layout.X(timing.high), bottom},
                               {layout.X(timing.period), bottom}};
    const QStringList d = output_path.split(' ', Qt::SkipEmptyParts);
    ASSERT_GE(d.size(), 12) << output_path.toStdString();
    EXPECT_EQ(d[0], "M");
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(d[3 * i + 1].toDouble(), corners[i].x(), 0.01) << i;
        EXPECT_NEAR(d[3 * i + 2].toDouble(), corners[i].y(), 0.01) << i;
    }
    EXPECT_TRUE(words.contains("2/3 Vcc"));
    EXPECT_TRUE(words.contains("capacitor"));
    EXPECT_EQ(words.filter(QRegularExpression("^high \\d")).size(), 1)
        << words.join('|').toStdString();
}

// Every word of the diagram, read back from its SVG, at widths down to the narrowest the window
// allows: no two overlap, and none leaves the picture.
TEST(Timing_diagram, WordsNeverOverlapAtAnyWidth) {
    QTemporaryDir folder;
    QFont font("Nimbus Sans");
    font.setPixelSize(16);
    const QFontMetricsF metrics(font);
    const auto astable =
        design::Astable_waveform(design::Astable({10e3, 4.7e3, 100e-9}, design::Circuit::Standard));
    const auto unequal =
        design::Astable_waveform(design::Astable({100e3, 1e3, 10e-9}, design::Circuit::Standard));
    const auto pulse = design::Monostable_waveform(10e-3);
    for (const auto* wave : {&astable, &unequal, &pulse})
        for (int width : {120, 160, 200, 260, 320, 400, 600, 900}) {
            const QSize size(width, width / 2 + 60);
            const QString path = folder.filePath("words.svg");
            ASSERT_TRUE(Save_diagram_svg(*wave, nullptr, path, size, font));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&file);
            std::vector<std::pair<QRectF, QString>> words;
            while (!xml.atEnd())
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text") {
                    const double x = xml.attributes().value("x").toDouble();
                    const double y = xml.attributes().value("y").toDouble();
                    const QString text = xml.readElementText();
                    words.push_back(
                        {QRectF(x, y - metrics.ascent(), metrics.horizontalAdvance(text),
                                metrics.ascent() + metrics.descent()),
                         text});
                }
            ASSERT_FALSE(xml.hasError());
            EXPECT_FALSE(words.empty());
            for (std::size_t i = 0; i < words.size(); ++i) {
                EXPECT_TRUE(QRectF(QPointF(0, 0), size).contains(words[i].first))
                    << width << " " << words[i].second.toStdString();
                for (std::size_t j = i + 1; j < words.size(); ++j)
                    EXPECT_FALSE(words[i].first.intersects(words[j].first))
                        << width << ": " << words[i].second.toStdString() << " over "
                        << words[j].second.toStdString();
            }
        }
}

} // namespace
