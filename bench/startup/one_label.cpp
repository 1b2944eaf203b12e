#include <QApplication>
#include <QLabel>

// The floor of the start-up measurement: the least a Qt Widgets window can be.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel label("555");
    label.show();
    return QApplication::exec();
}
