#pragma once

#include <QString>
#include <QWidget>

// A modal warning with the warning icon and a single "OK" button, which is also the default.
void Show_warning_dialog(QWidget* parent, const QString& caption, const QString& text);
