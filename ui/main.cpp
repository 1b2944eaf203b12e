#include "sel_555.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(":/icons/program.xpm"));

    sel_555::TForm1 Form1;
    Form1.show();
    QApplication::exec();
    return 0;
}
