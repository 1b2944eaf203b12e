/*
 * Checks the window against a table of expected controls and against direct expectations for
 * lists, colours, hints, text widths, accessibility and icons. Tests of the state before start-up
 * build a subclass that passes a special tag to the form's constructor; the others build the
 * ordinary form and show it where clicks or hovering need a displayed window. Design rectangles
 * pass through a scale made from the form's font height, so expected positions follow the font in
 * use. Controls are looked up by object name, which ties the table to the form.
 */
#include "icons.h"
#include "layout_scale.h"
#include "qt_printers.h"
#include "sel_555.h"
#include "value_lists.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

namespace {

// The window as its controls are created, before start-up selects anything.
class Unstarted_form : public sel_555::TForm1 {
public:
    // The tag selects the constructor that leaves out the start-up selections. With a null parent,
    // the test's own scope owns the form.
    explicit Unstarted_form(int dpi) : TForm1(dpi, nullptr, Before_start_up{}) {}
};

struct Control_row {
    // The object name, used both to find the control and to compare the stacking order.
    const char* name;
    // Compared with the meta-object's class name, so a namespace must be spelled out, as in
    // ui::Radio_group.
    const char* kind;
    // Object name of the direct parent; a control moved into a nested container would fail the
    // check.
    const char* parent;
    layout::Rect design; // at 120 DPI with a text height of 16
    QString text;        // caption, group title or box text
    QString hint;
};

// Creation order is the table's: among the children of one parent, later rows lie above.
const std::vector<Control_row> Controls = {
    {"TabControl1", "QTabWidget", "Form1", {8, 8, 473, 337}, "", ""},
    {"Panel1", "QFrame", "Form1", {24, 48, 441, 145}, "", ""},
    {"Label1", "QLabel", "Panel1", {16, 16, 53, 16}, "R1 value", ""},
    {"Label2", "QLabel", "Panel1", {120, 16, 53, 16}, "R2 value", ""},
    {"Label3", "QLabel", "Panel1", {312, 16, 45, 16}, "C value", ""},
    {"Label6", "QLabel", "Panel1", {16, 112, 149, 16}, "resistor values in kilohms", ""},
    {"C_units", "ui::Radio_group", "Panel1", {224, 16, 73, 81}, "C units", "click to select"},
    {"R1_value", "QComboBox", "Panel1", {16, 40, 89, 24}, "", "select E12/E24 value"},
    {"R2_value", "QComboBox", "Panel1", {120, 40, 89, 24}, "", "select E12/E24 value"},
    {"C_value", "QComboBox", "Panel1", {312, 40, 89, 24}, "", "select value"},
    {"R1_series", "QLineEdit", "Panel1", {16, 80, 89, 24}, "series", ""},
    {"R2_series", "QLineEdit", "Panel1", {120, 80, 89, 24}, "series", ""},
    {"Panel2", "QFrame", "Form1", {24, 208, 441, 113}, "", ""},
    {"Label4", "QLabel", "Panel2", {16, 16, 75, 16}, "duty cycle %", ""},
    {"Label5", "QLabel", "Panel2", {312, 16, 95, 16}, "pulse frequency", ""},
    {"duty", "QLineEdit", "Panel2", {16, 40, 89, 24}, "", "HIGH time/pulse period"},
    {"F_units", "ui::Radio_group", "Panel2", {224, 16, 73, 81}, "F units", "click to select"},
    {"frequency", "QLineEdit", "Panel2", {312, 40, 89, 24}, "", ""},
    {"T_units", "ui::Radio_group", "Panel2", {224, 16, 73, 81}, "T units", ""},
    {"period", "QLineEdit", "Panel2", {312, 40, 89, 24}, "", ""},
};

// qobject_cast also accepts subclasses, which is how a ui::Radio_group answers with its group box
// title. Combo boxes, plain frames and the tab widget match none of the casts and reach the last
// return.
QString Text_of(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        return box->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    return "";
}

// The braces pick QRect's left, top, width, height constructor; the last two numbers are sizes,
// not a corner.
QRect Rect_of(const layout::Rect& r) {
    return {r.left, r.top, r.width, r.height};
}

// Checks each row by itself and collects the names per parent, then compares each parent's
// collected order with the order of its actual children.
TEST(Window_layout, EveryControlHasItsKindParentPlaceTextHintAndStacking) {
    Unstarted_form form(96);
    // The scale comes from the height of the font the form really has, not from the 96 passed
    // above.
    const layout::Scale scale(QFontMetrics(form.font()).height());
    std::map<QString, QStringList> stacking; // parent -> children in table order
    for (const auto& row : Controls) {
        SCOPED_TRACE(row.name);
        auto* control = form.findChild<QWidget*>(row.name);
        // Must be an ASSERT, since the lines below dereference the control.
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->metaObject()->className(), row.kind);
        EXPECT_EQ(control->parentWidget()->objectName(), row.parent);
        EXPECT_EQ(Text_of(control), row.text);
        EXPECT_EQ(control->toolTip(), row.hint);
        const QRect expected = Rect_of(scale(row.design));
        if (qobject_cast<QLabel*>(control)) {
            // A label is placed by its top left and sized to its caption.
            EXPECT_EQ(control->pos(), expected.topLeft());
            EXPECT_GE(control->width(), control->fontMetrics().horizontalAdvance(row.text));
        } else {
            EXPECT_EQ(control->geometry(), expected);
        }
        stacking[row.parent] << row.name;
    }
    for (const auto& [parent, names] : stacking) {
        QStringList actual;
        // findChild searches descendants only, so it can never return the form itself; Form1 needs
        // its own branch.
        const QObject* owner = parent == "Form1" ? &form : form.findChild<QWidget*>(parent);
        // Qt keeps widget children in stacking order, and raising or lowering one moves it in this
        // list. Children outside the table are skipped. In Panel2 the order matters: F_units and
        // T_units share one rectangle, as do frequency and period, and the later one lies on top.
        for (const QObject* child : owner->children())
            if (names.contains(child->objectName()))
                actual << child->objectName();
        EXPECT_EQ(actual, names) << parent.toStdString();
    }
    // In design units this leaves 9 to the right of TabControl1 (8 + 473 = 481 of 490) and 10
    // below it (8 + 337 = 345 of 355).
    EXPECT_EQ(form.size(), QSize(scale(490), scale(355)));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "the user must not resize the window";
    EXPECT_EQ(form.windowTitle(), "555 timer component selection");
    EXPECT_EQ(form.pos(), QPoint(288, 240));
}

// Keeps the list order, so comparing two results checks count, texts and sequence at once.
QStringList Items_of(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// A string_view need not end in a null character, so its length is passed along with the pointer.
QStringList Items_of(std::span<const std::string_view> texts) {
    QStringList items;
    for (auto text : texts)
        items << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return items;
}

// An index of -1 is Qt's value for no selection. The drop-downs must already be filled at this
// stage, with both resistor boxes offering the same list.
TEST(Window_layout, BeforeStartUpNothingIsSelectedButMicrofarads) {
    Unstarted_form form(96);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (QComboBox* box : {form.R1_value, form.R2_value, form.C_value}) {
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_EQ(box->currentText(), "");
        EXPECT_FALSE(box->isEditable());
    }
    EXPECT_EQ(Items_of(form.R1_value), Items_of(calc::Resistor_values));
    EXPECT_EQ(Items_of(form.R2_value), Items_of(calc::Resistor_values));
    EXPECT_EQ(Items_of(form.C_value), Items_of(calc::Capacitor_values));

    // The literal is split because a hex escape swallows every hex digit that follows it, and F is
    // one: unsplit, it would be read as \xB5F. The two bytes are the micro sign in UTF-8.
    const QString micro_farads = QString::fromUtf8("\xC2\xB5"
                                                   "F");
    const std::pair<ui::Radio_group*, QStringList> groups[] = {{form.C_units, {"nF", micro_farads}},
                                                               {form.F_units, {"Hz", "kHz"}},
                                                               {form.T_units, {"ms", "s"}}};
    for (const auto& [group, items] : groups) {
        // Stops here on a wrong count, because the checks below ask for items 0 and 1.
        ASSERT_EQ(group->count(), 2);
        EXPECT_EQ(group->item(0)->text(), items[0]);
        EXPECT_EQ(group->item(1)->text(), items[1]);
        // One column: the second item stands below the first.
        EXPECT_EQ(group->item(0)->x(), group->item(1)->x());
        EXPECT_LT(group->item(0)->y(), group->item(1)->y());
    }
    EXPECT_EQ(form.C_units->itemIndex(), 1);
    EXPECT_EQ(form.F_units->itemIndex(), -1);
    EXPECT_EQ(form.T_units->itemIndex(), -1);

    for (QLineEdit* box : {form.R1_series, form.R2_series, form.duty, form.frequency, form.period})
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    EXPECT_EQ(form.TabControl1->count(), 2);
    EXPECT_EQ(form.TabControl1->tabText(0), "Astable");
    EXPECT_EQ(form.TabControl1->tabText(1), "Monostable");
    EXPECT_EQ(form.TabControl1->currentIndex(), 0);
}

TEST(Window_layout, OnlyFrequencyAndPeriodHaveColours) {
    Unstarted_form form(96);
    EXPECT_EQ(form.frequency->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(form.period->palette().color(QPalette::Base), QColor(0x00, 0xFF, 0xFF));
    // The default is asked from the application for this kind of widget, so the comparison holds
    // under whatever theme the tests run with.
    const QColor standard = QApplication::palette(form.duty).color(QPalette::Base);
    for (QLineEdit* box : {form.R1_series, form.R2_series, form.duty})
        EXPECT_EQ(box->palette().color(QPalette::Base), standard);
}

// Rests the pointer on the widget: the hint that comes up, or nothing when none does.
QString Hint_shown_over(QWidget* widget) {
    // The event is sent directly and handled before sendEvent returns, so there is no hover delay
    // to wait for. Qt offers a tooltip event that a widget ignores to its parents in turn, which
    // lets a radio button show its group's hint.
    const QPoint inside = widget->rect().center();
    QHelpEvent hover(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &hover);
    // QToolTip::text() may still hold an earlier hint, so it counts only if this event was
    // accepted.
    return hover.isAccepted() ? QToolTip::text() : QString();
}

// Covers boxes with a hint of their own, radio buttons that take theirs from the group, and
// widgets over which nothing may appear.
TEST(Window_layout, HintsShowOnlyWhereTheWindowHasThem) {
    sel_555::TForm1 form(96);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const std::pair<QWidget*, QString> hovered[] = {
        {form.R1_value, "select E12/E24 value"},
        {form.R2_value, "select E12/E24 value"},
        {form.C_value, "select value"},
        {form.C_units->item(0), "click to select"},
        {form.F_units->item(1), "click to select"},
        {form.duty, "HIGH time/pulse period"},
        {form.frequency, ""},
        {form.Label1, ""},
        {form.Label5, ""},
        {form.R1_series, ""},
    };
    for (const auto& [widget, hint] : hovered)
        EXPECT_EQ(Hint_shown_over(widget), hint) << widget->objectName().toStdString();

    // T_units and period lie under F_units and frequency in Astable; look at them in Monostable.
    test::Click_tab(form, 1);
    EXPECT_EQ(Hint_shown_over(form.T_units->item(0)), "");
    EXPECT_EQ(Hint_shown_over(form.period), "");
}

// Where QLineEdit draws its text: the style's contents rectangle less its fixed side margins.
int Text_room(QLineEdit* box) {
    // QLineEdit keeps its own option set-up protected, so the frame option is filled by hand here.
    // The style needs the frame width and the sunken, read-only state to work out the contents
    // rectangle.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    constexpr int side_margin = 2; // QLineEdit's own, on each side
    // For example, contents 85 pixels wide with no text margins leave 85 - 2 * 2 = 81 for the
    // text.
    return contents.width() - margins.left() - margins.right() - 2 * side_margin;
}

// Builds a new form for each density and measures with that form's font, so text and boxes are
// compared at the same scale.
TEST(Window_layout, WidestTextsFitAtEveryScreenDensity) {
    for (int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE("DPI " + std::to_string(dpi));
        sel_555::TForm1 form(dpi);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QFontMetrics metrics(form.font());
        for (const auto& row : Controls) {
            // Asking for a QLabel gives null for rows of another kind, which are then skipped.
            auto* label = form.findChild<QLabel*>(row.name);
            if (!label)
                continue;
            EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text())) << row.name;
            // geometry() is in the parent's coordinates, so the right edge compares directly with
            // the parent's width.
            EXPECT_LE(label->geometry().right(), label->parentWidget()->width()) << row.name;
        }
        for (QLabel* label : {form.Label5, form.Label6})
            EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text()));
        // Each text is tried in each of the four boxes, whichever of them would show it. R2_series
        // is left out; its design width of 89 equals that of R1_series.
        const char* widest[] = {"1100000.000", "480000.000", "1100.000000", "0.007164",
                                "E24 only",    "E12/E24",    "99.90"};
        for (QLineEdit* box : {form.duty, form.frequency, form.period, form.R1_series})
            for (const char* text : widest)
                EXPECT_LE(metrics.horizontalAdvance(text), Text_room(box))
                    << text << " in " << box->objectName().toStdString();
        // Each unit group as its tab shows it.
        for (int tab : {0, 1}) {
            // The click brings up the groups that belong to this tab; those of the other tab
            // report themselves invisible and are skipped.
            test::Click_tab(form, tab);
            for (ui::Radio_group* group : {form.C_units, form.F_units, form.T_units}) {
                if (!group->isVisible())
                    continue;
                for (int i = 0; i < group->count(); ++i) {
                    QRadioButton* button = group->item(i);
                    // The size hint covers the indicator and the caption, so a narrower button
                    // would cut its text.
                    EXPECT_GE(button->width(), button->sizeHint().width())
                        << group->objectName().toStdString();
                    // Button geometry and contentsRect() are both in the group's coordinates, so
                    // no mapping is needed.
                    EXPECT_LE(button->geometry().right(), group->contentsRect().right());
                    EXPECT_LE(button->geometry().bottom(), group->contentsRect().bottom());
                }
            }
        }
    }
}

// Asks Qt's accessibility interfaces, as a screen reader would, first for names and then for
// values. The form is never shown, so this must work from construction alone.
TEST(Window_layout, AScreenReaderFindsEveryBoxByNameWithItsValue) {
    sel_555::TForm1 form(96);
    const std::pair<QWidget*, QString> named[] = {
        {form.R1_value, "R1 value"},         {form.R2_value, "R2 value"},
        {form.C_value, "C value"},           {form.R1_series, "R1 series"},
        {form.R2_series, "R2 series"},       {form.duty, "duty cycle %"},
        {form.frequency, "pulse frequency"}, {form.period, "pulse period"},
        {form.C_units, "C units"},           {form.F_units, "F units"},
        {form.T_units, "T units"},
    };
    for (const auto& [widget, name] : named) {
        SCOPED_TRACE(name.toStdString());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        if (!qobject_cast<QComboBox*>(widget)) {
            EXPECT_EQ(accessible->text(QAccessible::Name), name);
            continue;
        }
        // On Linux a drop-down's accessible name is its current text; screen readers announce
        // the label that the relation names instead.
        EXPECT_EQ(widget->accessibleName(), name);
        const auto labels = accessible->relations(QAccessible::Label);
        // Exactly one label is required, which also makes labels[0] valid. Each pair holds the
        // related interface first and the kind of relation second.
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0].first->text(QAccessible::Name), name);
    }
    // These are the start-up values. With 1.0 and 100 kilohms and 1.0 microfarad, 1.44 / ((1 + 2 *
    // 100) * 0.001) = 7.164 Hz, and the duty cycle is 101 / 201 = 50.25 %. The leading space in
    // the frequency is part of the compared text.
    const std::pair<QWidget*, QString> valued[] = {
        {form.R1_value, "1.0"},      {form.R2_value, "100"}, {form.C_value, "1.0"},
        {form.R1_series, "E12/E24"}, {form.duty, "50.25"},   {form.frequency, " 7.164"},
    };
    for (const auto& [widget, value] : valued)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Value), value)
            << widget->objectName().toStdString();
    // A unit group tells its choice through its buttons' checked state.
    QAccessibleInterface* microfarads =
        QAccessible::queryAccessibleInterface(form.C_units->item(1));
    EXPECT_TRUE(microfarads->state().checked);
    EXPECT_EQ(microfarads->text(QAccessible::Name), QString::fromUtf8("\xC2\xB5"
                                                                      "F"));
}

TEST(Window_layout, WindowAndProgramHaveTheirOwnSmallIcons) {
    sel_555::TForm1 form(96);
    const QImage window = form.windowIcon().pixmap(32, 32).toImage();
    const QImage program = icons::Program_icon().pixmap(32, 32).toImage();
    for (const QImage& icon : {window, program}) {
        // QIcon does not enlarge a picture, so an icon drawn smaller than 32 by 32 would fail
        // here.
        ASSERT_EQ(icon.size(), QSize(32, 32));
        // pixel() includes the alpha channel, so a transparent background counts as one of the 16
        // permitted values.
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                colours.insert(icon.pixel(x, y));
        EXPECT_LE(colours.size(), 16);
    }
    // Both sides are brought to one format, so a difference can come only from the pixels and not
    // from how each image is stored.
    EXPECT_NE(window.convertToFormat(QImage::Format_ARGB32),
              program.convertToFormat(QImage::Format_ARGB32));
}

// The icons compiled into the program are the pictures as drawn, pixel for pixel.
TEST(Window_layout, IconsAreThePicturesInTheXpmFiles) {
    const struct {
        QIcon icon;
        const char* file;
    } cases[] = {{icons::Window_icon(), "form.xpm"}, {icons::Program_icon(), "program.xpm"}};
    for (const auto& c : cases) {
        // The macro must expand to a string literal, because it is joined to the slash at compile
        // time.
        const QImage drawn(QString(TIMER555_ICON_DIR "/") + c.file);
        // A file that cannot be read gives a null image; stopping here tells that apart from a
        // picture that differs.
        ASSERT_FALSE(drawn.isNull()) << c.file;
        EXPECT_EQ(c.icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
                  drawn.convertToFormat(QImage::Format_ARGB32))
            << c.file;
    }
}

} // namespace
