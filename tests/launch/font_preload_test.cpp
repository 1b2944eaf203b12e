#include "font_preload.h"

#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

// However a program's main calls it, the fonts' preload lets the program go on: a wrong order
// would leave its thread waiting for a decision that never comes, and this test hanging.
TEST(Font_preload, ReturnsWhicheverWayMainEnds) {
    { launch::Font_preload fonts; } // main returned early, say for --help
    {
        launch::Font_preload fonts; // a program that needs no font database
        fonts.Wait();
    }
    {
        launch::Font_preload fonts; // the application went away while the database was read
        fonts.Application_ready();
    }
    {
        launch::Font_preload fonts;
        fonts.Application_ready();
        fonts.Application_ready();
        fonts.Wait();
        fonts.Wait();
    }
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}
