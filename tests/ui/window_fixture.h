/*
 * Drives a shown window with synthetic mouse and key events, so tests go through the widgets' own
 * input handling. SetUp clears the global timer values, builds the form, redirects its messages
 * into a list and then waits for exposure, because the helpers click at positions in the displayed
 * window. The helpers all act on that one form.
 */
#pragma once

#include "modal_watchdog.h"
#include "qt_printers.h"
#include "sel_555.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace test {

inline void Click_tab(sel_555::TForm1& form, int index) {
    QTabBar* tabs = form.TabControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// The real window, shown, with its warnings counted instead of shown.
class Window_test : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before the constructor runs, so values left by an earlier test cannot reach the
        // new form.
        sel_555::Timer_values = {};
        form = std::make_unique<sel_555::TForm1>(96);
        form->Set_message_dialog([this](const QString& caption, const QString& text) {
            warnings.push_back(caption + "|" + text);
        });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Opens the drop-down with a click, moves to the item with the arrow keys, takes it with Enter.
    void Choose(QComboBox* box, const QString& text) {
        // findText gives -1 for a missing text. A failed ASSERT leaves only this helper; the
        // calling test runs on.
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        QTest::mouseClick(box, Qt::LeftButton);
        QWidget* list = box->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        // Home puts the highlight on row 0 whatever was chosen before, so index 3 takes exactly
        // three Down presses.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_EQ(box->currentText(), text);
    }

    // Clicks inside the radio button's own click area.
    void Click(ui::Radio_group* group, int index) {
        QRadioButton* button = group->item(index);
        // The style's click rectangle can be smaller than the button, whose own centre may then
        // lie outside it.
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect area =
            button->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, button);
        QTest::mouseClick(button, Qt::LeftButton, {}, area.center());
    }

    void Click_tab(int index) { test::Click_tab(*form, index); }

    std::unique_ptr<sel_555::TForm1> form;
    std::vector<QString> warnings;
    Modal_watchdog watchdog;
};

} // namespace test
