#include "font_preload.h"
#include "icons.h"
#include "sel_555.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    launch::Font_preload fonts;
    QApplication application(argc, argv);
    fonts.Application_ready();
    // Docks and task switchers find the window's entry and icon by this name.
    QGuiApplication::setDesktopFileName("org.timer555.timer555");
    QApplication::setWindowIcon(icons::Program_icon());
    fonts.Wait();

    sel_555::TForm1 Form1;
    Form1.show();
    QApplication::exec();
    return 0;
}
