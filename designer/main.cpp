#include "designer_window.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName("timer555");
    QApplication::setApplicationName("timer555-designer");
    QGuiApplication::setDesktopFileName("org.timer555.designer");

    designer::Designer_window window;
    QSettings settings;
    window.Restore_settings(settings);
    window.show();
    return QApplication::exec();
}
