#include "value_field.h"

#include <QEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace designer {

Value_field::Value_field(const QString& caption, Reader read, const QString& text, QWidget* parent)
    : QWidget(parent), read_(std::move(read)), label_(new QLabel(caption, this)),
      box_(new QLineEdit(text, this)), error_(new QLabel(this)) {
    label_->setBuddy(box_);
    box_->setAccessibleName(QString(caption).remove('&'));
    error_->setWordWrap(true);
    error_->setTextFormat(Qt::PlainText); // the message quotes what was typed
    error_->setObjectName("error");
    error_->setVisible(false);
    QPalette palette = error_->palette();
    palette.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
    error_->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label_);
    layout->addWidget(box_);
    layout->addWidget(error_);
    // textChanged, not textEdited: a screen reader or voice control that sets the text through
    // the accessibility interface changes it too, and the results must follow what is shown.
    connect(box_, &QLineEdit::textChanged, this, &Value_field::Edited);
    box_->installEventFilter(this);
}

bool Value_field::eventFilter(QObject* watched, QEvent* event) {
    // Undo and redo are the window's, across every field: the box does not take their keys.
    if (watched == box_ && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

Value_field::State Value_field::Check() {
    const std::string text = box_->text().toStdString();
    State state = State::Good;
    QString message;
    if (optional_ && box_->text().trimmed().isEmpty()) {
        state = State::Empty;
    } else {
        const auto reading = read_(text);
        if (const auto* error = std::get_if<design::Value_error>(&reading)) {
            state = State::Bad;
            message = QString::fromStdString(error->message);
        }
    }
    Show_problem(message);
    return state;
}

std::optional<std::string> Value_field::Entry() const {
    if (optional_ && box_->text().trimmed().isEmpty())
        return std::nullopt;
    return box_->text().toStdString();
}

void Value_field::Show_problem(const QString& message) {
    error_->setText(message);
    error_->setVisible(!message.isEmpty());
    box_->setAccessibleDescription(message);
    box_->setStyleSheet(message.isEmpty() ? "" : "QLineEdit { border: 2px solid #C00000; }");
}

} // namespace designer
