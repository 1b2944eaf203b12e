/*
 * Builds the window: one set of controls that both timer modes share, placed from design
 * coordinates through a single scale. The constructors funnel into the protected one, which picks
 * the font, measures it, creates the controls, then sets the tab order and connects the handlers;
 * only after that does FormCreate select defaults and calculate. The helpers create each control
 * as a child of its panel, so Qt's parent ownership deletes it with the window.
 */
#include "sel_555.h"

#include "icons.h"
#include "layout_scale.h"
#include "message_dialog.h"
#include "units.h"
#include "value_lists.h"
#include "window_font.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStringList>

#include <span>
#include <string_view>

namespace sel_555 {

// Lives outside the window, so its contents carry over from one calculation and mode to the next.
calc::Timer_values Timer_values;

namespace {

// A string_view need not end in a null, so each text is converted with its explicit length.
QStringList Items(std::span<const std::string_view> texts) {
    QStringList items;
    for (auto text : texts)
        items << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return items;
}

// Returns the widget under its own type, so callers can create, place and go on configuring it in
// one expression. The rectangle is relative to the widget's parent.
template <typename Widget>
Widget* Placed(Widget* widget, const char* name, const layout::Scale& scale, layout::Rect design) {
    widget->setObjectName(name);
    const auto r = scale(design);
    widget->setGeometry(r.left, r.top, r.width, r.height);
    return widget;
}

// A label takes the size of its caption from its left and top, so it never clips it.
QLabel* Make_label(QWidget* parent, const char* name, const QString& caption,
                   const layout::Scale& scale, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(scale(left), scale(top));
    label->adjustSize();
    return label;
}

QFrame* Make_panel(QWidget* parent, const char* name, const layout::Scale& scale,
                   layout::Rect design) {
    auto* panel = Placed(new QFrame(parent), name, scale, design);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

QComboBox* Make_value_box(QWidget* parent, const char* name, const QString& accessible_name,
                          std::span<const std::string_view> values, const QString& hint,
                          const layout::Scale& scale, layout::Rect design) {
    auto* box = Placed(new QComboBox(parent), name, scale, design);
    // Filling an empty combo box makes its first item current, so the selection is cleared
    // afterwards; FormCreate chooses the real defaults.
    box->addItems(Items(values));
    box->setCurrentIndex(-1);
    box->setToolTip(hint);
    box->setAccessibleName(accessible_name);
    return box;
}

QLineEdit* Make_result_box(QWidget* parent, const char* name, const QString& accessible_name,
                           const QString& text, const layout::Scale& scale, layout::Rect design) {
    auto* box = Placed(new QLineEdit(text, parent), name, scale, design);
    // Read-only rather than disabled: the box still takes focus, and its text can be selected and
    // copied.
    box->setReadOnly(true);
    box->setCursorPosition(0);
    box->setAccessibleName(accessible_name);
    return box;
}

ui::Radio_group* Make_unit_group(QWidget* parent, const char* name, const QString& caption,
                                 std::span<const std::string_view> items,
                                 const layout::Scale& scale, layout::Rect design) {
    auto* group = Placed(new ui::Radio_group(caption, Items(items), parent), name, scale, design);
    group->setAccessibleName(caption);
    return group;
}

// Boxes lay out their text in the application's font as they are made, before they take the
// window's; with the window's font as the application's meanwhile, the start loads one font, not
// two. The application's own font is back once the controls are made.
class Application_font_while_making {
public:
    // The old font has to be saved in the initializer, before the body replaces it.
    explicit Application_font_while_making(const QFont& font) : saved_(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~Application_font_while_making() { QApplication::setFont(saved_); }
    Application_font_while_making(const Application_font_while_making&) = delete;
    Application_font_while_making& operator=(const Application_font_while_making&) = delete;

private:
    QFont saved_;
};

// Starts from the box's own palette, so only the field's background changes and the other colour
// roles stay.
void Set_background(QLineEdit* box, const QColor& colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

} // namespace

// The screen can be asked only once the application object exists, so that must be constructed
// first.
TForm1::TForm1(QWidget* parent)
    : TForm1(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()), parent) {}

TForm1::TForm1(int dpi, QWidget* parent) : TForm1(dpi, parent, Before_start_up{}) {
    FormCreate();
}

TForm1::TForm1(int dpi, QWidget* parent, Before_start_up)
    : QWidget(parent), message_dialog_([this](const QString& caption, const QString& text) {
          // The default can be replaced through Set_message_dialog, but only after construction; a
          // warning raised by FormCreate still comes here.
          Show_warning_dialog(this, caption, text);
      }) {
    setObjectName("Form1");
    setWindowTitle("555 timer component selection");
    setWindowIcon(icons::Window_icon());

    // The font height follows the DPI: at 144 it is 13 * 144 / 120 = 15.6, rounded to 16.
    const QFont font = ui::Window_font(layout::Font_height_for(dpi));
    setFont(font);
    // Measured from the font actually obtained, so the layout fits its real height rather than the
    // requested one.
    const layout::Scale scale(QFontMetrics(font).height());

    {
        // The guard's block ends right after the controls are made, which is when the
        // application's font returns.
        const Application_font_while_making window_font(font);
        Create_controls(scale);
    }
    Set_tab_order();
    // Connected after creation, because adding the first tab already emits currentChanged, and the
    // handler uses controls that would not exist yet.
    Bind_events();
    // With a text height of 20, 490 x 355 becomes 613 x 444 (612.5 and 443.75 rounded).
    setFixedSize(scale(490), scale(355));
    move(288, 240);
}

void TForm1::Create_controls(const layout::Scale& scale) {
    const QString select_resistor = "select E12/E24 value";
    const QString click_to_select = "click to select";

    // The pages stay empty: the panels are children of the window, not of a page, so both tabs
    // show the same ones. Being created later, they stack above the tab control.
    TabControl1 = Placed(new QTabWidget(this), "TabControl1", scale, {8, 8, 473, 337});
    TabControl1->addTab(new QWidget, "Astable");
    TabControl1->addTab(new QWidget, "Monostable");
    TabControl1->setCurrentIndex(0);

    Panel1 = Make_panel(this, "Panel1", scale, {24, 48, 441, 145});
    Label1 = Make_label(Panel1, "Label1", "R1 value", scale, 16, 16);
    Label2 = Make_label(Panel1, "Label2", "R2 value", scale, 120, 16);
    Label3 = Make_label(Panel1, "Label3", "C value", scale, 312, 16);
    Label6 = Make_label(Panel1, "Label6", "resistor values in kilohms", scale, 16, 112);
    C_units =
        Make_unit_group(Panel1, "C_units", "C units", calc::C_unit_items, scale, {224, 16, 73, 81});
    C_units->setItemIndex(calc::Microfarads);
    C_units->setToolTip(click_to_select);
    R1_value = Make_value_box(Panel1, "R1_value", "R1 value", calc::Resistor_values,
                              select_resistor, scale, {16, 40, 89, 24});
    R2_value = Make_value_box(Panel1, "R2_value", "R2 value", calc::Resistor_values,
                              select_resistor, scale, {120, 40, 89, 24});
    C_value = Make_value_box(Panel1, "C_value", "C value", calc::Capacitor_values, "select value",
                             scale, {312, 40, 89, 24});
    // "series" stays in the box until a calculation supplies a text to replace it.
    R1_series =
        Make_result_box(Panel1, "R1_series", "R1 series", "series", scale, {16, 80, 89, 24});
    R2_series =
        Make_result_box(Panel1, "R2_series", "R2 series", "series", scale, {120, 80, 89, 24});
    // Screen readers announce a box by the label whose buddy it is.
    Label1->setBuddy(R1_value);
    Label2->setBuddy(R2_value);
    Label3->setBuddy(C_value);

    Panel2 = Make_panel(this, "Panel2", scale, {24, 208, 441, 113});
    Label4 = Make_label(Panel2, "Label4", "duty cycle %", scale, 16, 16);
    Label5 = Make_label(Panel2, "Label5", "pulse frequency", scale, 312, 16);
    duty = Make_result_box(Panel2, "duty", "duty cycle %", "", scale, {16, 40, 89, 24});
    duty->setToolTip("HIGH time/pulse period");
    F_units =
        Make_unit_group(Panel2, "F_units", "F units", calc::F_unit_items, scale, {224, 16, 73, 81});
    F_units->setToolTip(click_to_select);
    frequency =
        Make_result_box(Panel2, "frequency", "pulse frequency", "", scale, {312, 40, 89, 24});
    Set_background(frequency, QColor(0xFF, 0xFF, 0x00));
    // T_units and period take the same rectangles as F_units and frequency. TabControl1Change
    // shows one pair and hides the other, so a window built without FormCreate has them
    // overlapping.
    T_units =
        Make_unit_group(Panel2, "T_units", "T units", calc::T_unit_items, scale, {224, 16, 73, 81});
    period = Make_result_box(Panel2, "period", "pulse period", "", scale, {312, 40, 89, 24});
    Set_background(period, QColor(0x00, 0xFF, 0xFF));
    Label4->setBuddy(duty);
    // Matches the astable mode; each switch of tabs moves this buddy to the result box then
    // visible.
    Label5->setBuddy(frequency);
}

// Panel1's controls, then Panel2's, then the tabs: the order of the controls' tab stops.
void TForm1::Set_tab_order() {
    QWidget* const order[] = {C_units->item(0), C_units->item(1), R1_value,   R2_value,
                              C_value,          R1_series,        R2_series,  duty,
                              F_units->item(0), F_units->item(1), frequency,  T_units->item(0),
                              T_units->item(1), period,           TabControl1};
    // Each call puts one widget right after its predecessor, so the pairs must be linked from
    // first to last for the chain to hold.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

} // namespace sel_555
