#include "radio_group.h"

#include <QEvent>
#include <QFocusEvent>
#include <QVBoxLayout>

namespace ui {

Radio_group::Radio_group(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(this) {
    // Like a classic radio group, the items share the height below the caption evenly.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 0, 2, 2);
    column->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_.addButton(button, i);
        button->installEventFilter(this);
        column->addWidget(button);
    }
    connect(&buttons_, &QButtonGroup::idClicked, this, &Radio_group::clicked);
}

void Radio_group::setItemIndex(int index) {
    if (index == itemIndex())
        return;
    if (auto* button = buttons_.button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its last button; lift that for a moment.
    buttons_.setExclusive(false);
    if (auto* checked = buttons_.checkedButton())
        checked->setChecked(false);
    buttons_.setExclusive(true);
}

QRadioButton* Radio_group::item(int index) const {
    return qobject_cast<QRadioButton*>(buttons_.button(index));
}

// Tabbing into the group lands on its checked item, as it does in a classic radio group.
bool Radio_group::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QAbstractButton* checked = buttons_.checkedButton();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && checked &&
            checked != watched)
            checked->setFocus(reason);
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace ui
