#pragma once

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

namespace test {

// Fails the test, instead of hanging it, when a modal dialog opens that the test did not expect:
// the dialog is closed so that the code that opened it can go on.
class Modal_watchdog {
public:
    Modal_watchdog() {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (expecting_)
                return;
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "unexpected modal dialog: " << dialog->windowTitle().toStdString();
                dialog->reject();
            }
        });
        timer_.start();
    }
    void Expect_dialog(bool expecting) { expecting_ = expecting; }

private:
    QTimer timer_;
    bool expecting_ = false;
};

} // namespace test
