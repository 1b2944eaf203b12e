/*
 * Drives the calculator's window with clicks and keys, then checks the texts, visible controls,
 * focus order and warnings that follow. The user's steps are helpers on top of the window fixture,
 * and a table of scenarios runs them and compares the named boxes and the list of warnings. In
 * those tests a warning is noted in the list and no dialog opens, so a step returns at once. The
 * dialog test puts in a window with its real modal dialog, and has to tell the watchdog first, or
 * the watchdog would close the dialog and fail the test.
 */
#include "window_fixture.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest-spi.h>

#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace {

using test::Window_test;

// Title and text are joined by a bar, as the noted warnings are. The literal is split before the F
// because F is a hex digit and would be read as part of the \xB5 escape.
const QString Warning = QString::fromUtf8("Warning|Capacitor values larger than 100 \xC2\xB5"
                                          "F are not recommended");

// Declared early because the two types need each other: a scenario's steps take the fixture, and
// the fixture takes the scenario as its parameter.
class Scenarios;

struct Scenario {
    std::string name;
    std::function<void(Scenarios&)> steps;
    // Only line edits and labels can be named here, as the test reads the text of no other kind of
    // widget.
    std::map<QString, QString> texts; // result box or label name -> its text
    // The exact number expected over all the steps, so one warning too many fails as well as one
    // too few.
    int warnings = 0;
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

// The user's steps, as the scenarios spell them.
class User_steps : public Window_test {
public:
    void R1(const char* text) { Choose(form->R1_value, text); }
    void R2(const char* text) { Choose(form->R2_value, text); }
    void C(const char* text) { Choose(form->C_value, text); }
    // The unit groups are clicked by item index, so these helpers hold the order of the items: nF
    // before µF, Hz before kHz, ms before s.
    void Nanofarads() { Click(form->C_units, 0); }
    void Microfarads() { Click(form->C_units, 1); }
    void Hertz() { Click(form->F_units, 0); }
    void Kilohertz() { Click(form->F_units, 1); }
    void Milliseconds() { Click(form->T_units, 0); }
    void Seconds() { Click(form->T_units, 1); }
    void Astable() { Click_tab(0); }
    void Monostable() { Click_tab(1); }
};

// The parameter comes from WithParamInterface, not TestWithParam, since the window fixture already
// derives from testing::Test and a second copy of that base would be ambiguous.
class Scenarios : public User_steps, public ::testing::WithParamInterface<Scenario> {};

TEST_P(Scenarios, ShowTheResultsAndWarningsOfTheirSteps) {
    const Scenario& scenario = GetParam();
    scenario.steps(*this);
    for (const auto& [name, text] : scenario.texts) {
        // The search also finds hidden controls, so a scenario can check a result that its current
        // tab doesn't show.
        auto* widget = form->findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name.toStdString();
        const QString shown = qobject_cast<QLineEdit*>(widget)
                                  ? qobject_cast<QLineEdit*>(widget)->text()
                                  : qobject_cast<QLabel*>(widget)->text();
        EXPECT_EQ(shown, text) << name.toStdString();
        // A result is shown from its first character, however wide it is.
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            EXPECT_EQ(box->cursorPosition(), 0) << name.toStdString();
        }
    }
    // Compares the whole list, so the wording of each warning is checked along with the count.
    EXPECT_EQ(warnings, std::vector<QString>(scenario.warnings, Warning));
}

// The expected astable texts follow frequency = 1.44 / ((R1 + 2 R2) C) and duty = (R1 + R2) / (R1
// + 2 R2). At first display R1 is 1 kΩ, R2 100 kΩ and C 1 µF: 1.44 / 0.201 = 7.164 Hz, and 101 /
// 201 = 50.25 %. Hz and ms have three decimals and are padded to six characters, hence the leading
// space; kHz and s have six decimals.
INSTANTIATE_TEST_SUITE_P(
    Window, Scenarios,
    ::testing::Values(
        Scenario{"first display",
                 [](auto&) {},
                 {{"frequency", " 7.164"},
                  {"duty", "50.25"},
                  {"R1_series", "E12/E24"},
                  {"R2_series", "E12/E24"},
                  {"Label5", "pulse frequency"},
                  {"Label6", "resistor values in kilohms"}}},
        Scenario{
            "kHz", [](auto& t) { t.Kilohertz(); }, {{"frequency", "0.007164"}, {"duty", "50.25"}}},
        Scenario{"1 nF in Hz",
                 [](auto& t) {
                     // 1.44 / (3 kΩ * 1 nF) = 480000 Hz, longer than the padded width, so the text
                     // simply grows.
                     t.R2("1.0");
                     t.Nanofarads();
                 },
                 {{"frequency", "480000.000"}, {"duty", "66.67"}}},
        Scenario{"1 nF in kHz",
                 [](auto& t) {
                     t.R2("1.0");
                     t.Nanofarads();
                     t.Kilohertz();
                 },
                 {{"frequency", "480.000000"}, {"duty", "66.67"}}},
        Scenario{"1000 k, 1000 k, 1000 uF warns after each result",
                 [](auto& t) {
                     t.R1("1000");
                     t.R2("1000");
                     // Only this step brings C above 100 µF; the two before it recalculate with 1
                     // µF and stay quiet.
                     t.C("1000");
                 },
                 {{"frequency", " 0.000"}, {"duty", "66.67"}},
                 1},
        Scenario{"1000 k, 1000 k, 1000 uF in kHz warns again",
                 [](auto& t) {
                     t.R1("1000");
                     t.R2("1000");
                     t.C("1000");
                     // The change of unit recalculates with C still at 1000 µF, which gives the
                     // second warning.
                     t.Kilohertz();
                 },
                 {{"frequency", "0.000000"}},
                 2},
        Scenario{"150 uF warns on every recalculation",
                 [](auto& t) {
                     t.C("150");
                     t.Kilohertz();
                     t.Hertz();
                 },
                 {{"frequency", " 0.048"}},
                 3},
        Scenario{"100 uF does not warn, nor 1000 nF",
                 [](auto& t) {
                     t.C("100");
                     t.C("1000");
                     // The one warning comes from the step before, where 1000 still means µF. Here
                     // it becomes 1000 nF, the same as 1 µF, so the frequency is that of the first
                     // display.
                     t.Nanofarads();
                 },
                 {{"frequency", " 7.164"}},
                 1},
        Scenario{"back from 1000 nF to uF warns",
                 [](auto& t) {
                     t.Nanofarads();
                     // Chosen while the unit is nF, this is only 1 µF; the later change of unit
                     // alone takes it over the limit.
                     t.C("1000");
                     t.Microfarads();
                 },
                 {{"frequency", " 0.007"}},
                 1},
        Scenario{"lowest duty cycle",
                 [](auto& t) { t.R2("1000"); },
                 {{"duty", "50.02"}, {"frequency", " 0.720"}}},
        Scenario{"highest duty cycle",
                 [](auto& t) {
                     t.R1("1000");
                     // 1001 / 1002 = 99.90 %.
                     t.R2("1.0");
                 },
                 {{"duty", "99.90"}, {"R1_series", "E12/E24"}}},
        Scenario{"E24-only resistors",
                 [](auto& t) {
                     t.R1("1.1");
                     t.R2("910");
                 },
                 {{"R1_series", "E24 only"}, {"R2_series", "E24 only"}}},
        Scenario{"switch to Monostable",
                 [](auto& t) { t.Monostable(); },
                 {{"period", " 1.100"},
                  {"R1_series", "E12/E24"},
                  {"Label5", "pulse period"},
                  {"Label6", "resistor value in kilohms"}}},
        Scenario{"Monostable 4.7 k, 10 uF",
                 [](auto& t) {
                     t.Monostable();
                     t.R1("4.7");
                     // The monostable period is 1.1 * R1 * C: 1.1 * 4.7 kΩ * 10 µF = 51.7 ms.
                     t.C("10");
                 },
                 {{"period", "51.700"}}},
        Scenario{"Monostable 1000 k, 1000 uF, then s",
                 [](auto& t) {
                     t.Monostable();
                     t.R1("1000");
                     t.C("1000");
                     // Recalculates with 1000 µF still chosen, so it warns a second time, after
                     // the choice of C.
                     t.Seconds();
                 },
                 {{"period", "1100.000000"}},
                 2},
        Scenario{"Monostable C units recalculate",
                 [](auto& t) {
                     t.Monostable();
                     // 1.1 * 1 kΩ * 1 nF is 0.0011 ms, of which three decimals leave 0.001.
                     t.Nanofarads();
                 },
                 {{"period", " 0.001"}}},
        Scenario{"Monostable 1 nF in s",
                 [](auto& t) {
                     t.Monostable();
                     t.Nanofarads();
                     t.Seconds();
                     t.Milliseconds();
                     t.Seconds();
                 },
                 {{"period", "0.000001"}}},
        Scenario{"switching back and forth puts back the defaults without warning",
                 [](auto& t) {
                     t.Monostable();
                     t.R1("330");
                     t.C("1000");
                     // The switch puts C back to 1.0 before a result could warn about 1000 µF, so
                     // the only warning is the one from choosing it.
                     t.Astable();
                     t.Monostable();
                 },
                 {{"period", " 1.100"}, {"frequency", " 7.164"}, {"duty", "50.25"}},
                 1},
        Scenario{"R2_series keeps its text while hidden",
                 [](auto& t) {
                     t.R2("1.1");
                     t.Monostable();
                     // Sets the R1 label without touching the hidden R2 label, which still
                     // describes the 1.1 chosen before the switch.
                     t.R1("1.1");
                 },
                 {{"R1_series", "E24 only"}, {"R2_series", "E24 only"}, {"period", " 1.210"}}}),
    [](const ::testing::TestParamInfo<Scenario>& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so "1 nF in kHz"
        // becomes 1_nF_in_kHz. Scenario names must still differ after this change.
        std::string name;
        for (char c : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

using Modes = User_steps;

TEST_F(Modes, ShowOnlyTheirOwnControlsAndDefaults) {
    // R2's text is a parameter because it alone of these values can differ from its default after
    // a switch.
    const auto expect_mode = [this](bool astable, const char* R2_text) {
        for (QWidget* control : std::initializer_list<QWidget*>{
                 form->Label2, form->R2_value, form->R2_series, form->Label4, form->duty,
                 form->F_units, form->frequency})
            EXPECT_EQ(control->isVisible(), astable) << control->objectName().toStdString();
        for (QWidget* control : std::initializer_list<QWidget*>{form->T_units, form->period})
            EXPECT_EQ(control->isVisible(), !astable) << control->objectName().toStdString();
        EXPECT_EQ(form->TabControl1->currentIndex(), astable ? 0 : 1);
        EXPECT_EQ(form->R1_value->currentText(), "1.0");
        EXPECT_EQ(form->R2_value->currentText(), R2_text);
        EXPECT_EQ(form->C_value->currentText(), "1.0");
        EXPECT_EQ(form->C_units->itemIndex(), 1);
    };
    expect_mode(true, "100");
    EXPECT_EQ(form->F_units->itemIndex(), 0);
    // No time unit is checked until Monostable is first opened, which then checks ms.
    EXPECT_EQ(form->T_units->itemIndex(), -1);

    // R2 is kept on the switch to Monostable and put back on the switch to Astable.
    R1("2.2");
    R2("330");
    Nanofarads();
    Kilohertz();
    Monostable();
    // R1 and the capacitor's unit are back at their defaults, while R2 keeps its 330 out of sight.
    expect_mode(false, "330");
    EXPECT_EQ(form->T_units->itemIndex(), 0);

    // Leaves the time unit off its default too before going back.
    Seconds();
    Astable();
    expect_mode(true, "100");
    EXPECT_EQ(form->F_units->itemIndex(), 0);
    EXPECT_TRUE(warnings.empty());
}

using Keyboard = User_steps;

// Tab from the tab row around the whole window, noting where the focus lands.
std::vector<QString> Tab_stops(const sel_555::TForm1& form, int count) {
    std::vector<QString> stops;
    QWidget* tabs = form.TabControl1->tabBar();
    tabs->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // The tab row is recognised by its pointer and noted under the name of the tab control
        // that owns it.
        if (focused == tabs)
            stops.push_back("TabControl1");
        else if (auto* button = qobject_cast<QRadioButton*>(focused))
            stops.push_back(button->parentWidget()->objectName() + "/" + button->text());
        else
            stops.push_back(focused->objectName());
    }
    return stops;
}

// A unit group is one tab stop, at its checked item.
TEST_F(Keyboard, TabVisitsEveryVisibleControlInTheWindowsOrder) {
    QApplication::setActiveWindow(form.get());
    const QString micro = QString::fromUtf8("C_units/\xC2\xB5"
                                            "F");
    // The round has ten stops; the eleventh press must land on the first one again, which shows
    // that the order closes.
    EXPECT_EQ(
        Tab_stops(*form, 11),
        (std::vector<QString>{micro, "R1_value", "R2_value", "C_value", "R1_series", "R2_series",
                              "duty", "F_units/Hz", "frequency", "TabControl1", micro}));
    // In Monostable the hidden R2 and F units are out of reach.
    Monostable();
    EXPECT_EQ(Tab_stops(*form, 7), (std::vector<QString>{micro, "R1_value", "C_value", "R1_series",
                                                         "T_units/ms", "period", "TabControl1"}));
}

TEST_F(Keyboard, ChangesMadeWithKeysRecalculateLikeClicks) {
    QApplication::setActiveWindow(form.get());
    form->R1_value->setFocus(Qt::TabFocusReason);
    // One step down the list, from 1.0 to 1.1, a value in E24 only.
    QTest::keyClick(form->R1_value, Qt::Key_Down);
    EXPECT_EQ(form->R1_value->currentText(), "1.1");
    EXPECT_EQ(form->R1_series->text(), "E24 only");

    form->F_units->item(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(form->F_units->itemIndex(), 1);
    EXPECT_EQ(form->frequency->text(), "0.007161"); // 1.44 / 201.1 kHz

    form->C_value->setFocus(Qt::TabFocusReason);
    // End jumps to the last value, 1000, which in µF is over the limit and gives the one warning.
    QTest::keyClick(form->C_value, Qt::Key_End);
    EXPECT_EQ(form->C_value->currentText(), "1000");
    EXPECT_EQ(warnings.size(), 1u);

    form->TabControl1->tabBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->TabControl1->tabBar(), Qt::Key_Right);
    EXPECT_EQ(form->TabControl1->currentIndex(), 1);
    EXPECT_EQ(form->period->text(), " 1.100");
    EXPECT_EQ(warnings.size(), 1u) << "no warning on a switch of tabs";

    form->T_units->item(1)->setFocus(Qt::TabFocusReason);
    // Space checks the focused item: the default 1.1 ms is then shown as 0.001100 s.
    QTest::keyClick(form->T_units->item(1), Qt::Key_Space);
    EXPECT_EQ(form->period->text(), "0.001100");
}

using Warning_dialog = User_steps;

// The real dialog, found as the user would see it, and closed with Enter.
TEST_F(Warning_dialog, IsAModalWarningWithOneDefaultOkButtonShownAfterTheResults) {
    form = std::make_unique<sel_555::TForm1>(96); // with its own dialog, not the counter
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Without this the watchdog, which looks every 50 ms, could reject the dialog before it has
    // been examined.
    watchdog.Expect_dialog(true);

    // Copies of what the dialog showed, since it is closed by the time the checks run.
    struct Seen {
        bool shown = false;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title, text, frequency_behind, default_button;
        qsizetype buttons = 0;
        Qt::WindowModality modality = Qt::NonModal;
    } seen;
    // The step that opens the dialog doesn't return while it is open, so the dialog is examined
    // from a timer, which the dialog's own event loop keeps running.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before the key is sent, so that no later tick examines the dialog again.
        poll.stop();
        // The values are in the order of Seen's members. The frequency is read while the dialog is
        // still open, which proves that the result was shown first.
        seen = {true,
                box->icon(),
                box->windowTitle(),
                box->text(),
                form->frequency->text(),
                box->defaultButton() ? box->defaultButton()->text() : "",
                box->buttons().size(),
                box->windowModality()};
        // Enter presses the default button, which closes the dialog and lets the waiting step go
        // on.
        QTest::keyClick(box, Qt::Key_Enter);
    });
    poll.start();
    C("150"); // returns once the dialog is closed

    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.title, "Warning");
    EXPECT_EQ(seen.text, QString::fromUtf8("Capacitor values larger than 100 \xC2\xB5"
                                           "F are not recommended"));
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(seen.default_button, "OK");
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    EXPECT_EQ(seen.frequency_behind, " 0.048");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    watchdog.Expect_dialog(false);
}

TEST(Modal_watchdog, FailsInsteadOfHangingOnAnUnexpectedDialog) {
    test::Modal_watchdog watchdog;
    // This box is opened without telling the watchdog, so it counts as unexpected.
    QMessageBox box(QMessageBox::Warning, "Unexpected", "nobody will press OK", QMessageBox::Ok);
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // The watchdog's timer runs in this call's event loop, on the same thread, so its failure
        // goes to the catcher and does not fail this test.
        box.exec(); // would wait for ever without the watchdog
    }
    // Exactly one, as the box is rejected at the first tick that finds it.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("Unexpected"),
              std::string::npos);
}

} // namespace
