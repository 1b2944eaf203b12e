#include "application.h"
#include "icons.h"
#include "sel_555.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The window's text is in a font of its own, set as it is made.
    launch::Application application(argc, argv, launch::Window_font::Own_font);
    // Docks and task switchers find the window's entry and icon by this name.
    QGuiApplication::setDesktopFileName("org.timer555.timer555");
    QApplication::setWindowIcon(icons::Program_icon());
    application.Wait_for_fonts();

    sel_555::TForm1 Form1;
    Form1.show();
    QApplication::exec();
    return 0;
}
