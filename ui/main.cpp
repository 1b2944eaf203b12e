#include "icons.h"
#include "sel_555.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(Program_icon());

    sel_555::TForm1 Form1;
    Form1.show();
    QApplication::exec();
    return 0;
}
