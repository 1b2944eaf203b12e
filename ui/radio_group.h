#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

#include <vector>

namespace ui {

// A titled group of radio buttons in one column, whose selection is an item index: 0, 1, ... or
// -1 when no button is checked, which a plain exclusive QButtonGroup cannot show.
class Radio_group : public QGroupBox {
    Q_OBJECT

public:
    Radio_group(const QString& caption, const QStringList& items, QWidget* parent);

    int itemIndex() const { return buttons_.checkedId(); }
    // Selecting from code never emits clicked: only the user's clicks recalculate.
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    int count() const { return static_cast<int>(buttons_.buttons().size()); }

Q_SIGNALS:
    // The user clicked an item, with the mouse or the keyboard.
    void clicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QButtonGroup buttons_;
};

} // namespace ui
