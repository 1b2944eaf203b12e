#pragma once

#include "values/engineering_value.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace designer {

// A labelled box for one value, read as the command line reads it. A bad entry is marked where it
// is: the box is outlined and a line under it says what is wrong; the box's accessible description
// carries the same words for screen readers.
class Value_field : public QWidget {
    Q_OBJECT

public:
    // How the field's text is read: an entry's reader, as the request reads it.
    using Reader = std::function<design::Value_reading(std::string_view)>;

    Value_field(const QString& caption, Reader read, const QString& text,
                QWidget* parent = nullptr);

    // Empty is allowed only for an optional field, where it means "not given".
    void Set_optional(bool optional) { optional_ = optional; }
    // The text as an entry of a request: none where an optional field is left empty.
    std::optional<std::string> Entry() const;

    enum class State { Empty, Good, Bad };
    // Reads the box and marks it as it is; Show_problem marks it for a reason of the whole form
    // (a duty the circuit cannot reach, a range upside down). An empty message clears the mark.
    State Check();
    void Show_problem(const QString& message);
    QString Error() const { return error_->text(); }

    QLabel* Label() const { return label_; }
    QLineEdit* Box() const { return box_; }
    QString Text() const { return box_->text(); }
    void Set_text(const QString& text) { box_->setText(text); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    // The text changed, whoever changed it: the user, the program or an assistive tool.
    void Edited();

private:
    Reader read_;
    bool optional_ = false;
    QLabel* label_;
    QLineEdit* box_;
    QLabel* error_;
};

} // namespace designer
