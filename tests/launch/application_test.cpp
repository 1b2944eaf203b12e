#include "application.h"

#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

// Each test is a process of its own under ctest, as each program has one application. The font
// thread must end with the application whichever way main goes: a thread left waiting would hang
// the program at its end, one left running would outlive the fonts it reads.
TEST(Application, EndsWithoutWaitingForTheFonts) {
    int argc = 1;
    char name[] = "timer555_launch_tests";
    char* argv[] = {name, nullptr};
    launch::Application application(argc, argv, launch::Window_font::Application_font);
}

TEST(Application, ReturnsFromEveryWaitForTheFontsAndEnds) {
    int argc = 1;
    char name[] = "timer555_launch_tests";
    char* argv[] = {name, nullptr};
    launch::Application application(argc, argv, launch::Window_font::Own_font);
    application.Wait_for_fonts();
    application.Wait_for_fonts();
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}
