// The window under a German locale, which Qt takes from the environment when it starts: numbers
// must still be read and written with a point.
#include "window_fixture.h"

#include <QLocale>

#include <clocale>
#include <string>

namespace {

using German_window = test::Window_test;

TEST_F(German_window, ShowsResultsWithADecimalPoint) {
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",")
        << "run with LC_ALL=de_DE.UTF-8, and generate that locale first";
    ASSERT_EQ(QLocale().decimalPoint(), ",");

    EXPECT_EQ(form->frequency->text(), " 7.164");
    EXPECT_EQ(form->duty->text(), "50.25");
    Choose(form->R1_value, "4.7");
    Click(form->F_units, 1);
    EXPECT_EQ(form->frequency->text(), "0.007035");
    EXPECT_EQ(form->duty->text(), "51.15");
    Click_tab(1);
    Choose(form->C_value, "2.2");
    EXPECT_EQ(form->period->text(), " 2.420");
}

} // namespace
