/*
 * Blocks in a nested event loop until the user dismisses an application-modal warning box.
 */
#include "message_dialog.h"

#include <QMessageBox>

void Show_warning_dialog(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
