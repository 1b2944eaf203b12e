#include "application.h"
#include "designer_window.h"

#include <QApplication>
#include <QSettings>
#include <QStringList>
#include <QStyle>

// timer555-designer [FILE]: the window with the last inputs, or with the design file given.
int main(int argc, char* argv[]) {
    launch::Application application(argc, argv, launch::Window_font::Application_font);
    QApplication::setOrganizationName("timer555");
    QApplication::setApplicationName("timer555-designer");
    QApplication::setApplicationVersion(TIMER555_VERSION);
    QGuiApplication::setDesktopFileName("org.timer555.designer");
    // While the fonts are read, the style loads the picture on the menu bar's extension button,
    // and with it Qt's image plugins: none of that needs a font.
    QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    application.Wait_for_fonts();

    designer::Designer_window window;
    QSettings settings;
    window.Restore_settings(settings);
    const QStringList arguments = QApplication::arguments();
    window.show();
    if (arguments.size() > 1)
        window.Open(arguments.at(1));
    return QApplication::exec();
}
