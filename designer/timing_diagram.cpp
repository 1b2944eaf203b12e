#include "timing_diagram.h"

#include "pictures/waveform_svg.h"
#include "save_text.h"
#include "schematic_view.h"
#include "svg_picture.h"
#include "values/engineering_value.h"

#include <QBuffer>
#include <QImage>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace designer {

namespace {

using design::Quantity;

const QColor Output_colour(0x1F, 0x4E, 0xA8);
const QColor Capacitor_colour(0xB3, 0x4A, 0x00);
const QColor Threshold_colour(0x70, 0x70, 0x70);

QString Time_text(double seconds) {
    return seconds == 0 ? QString("0")
                        : QString::fromStdString(design::Format_value(seconds, Quantity::Time));
}

// The diagram's words, each drawn only where it overlaps none drawn before it and stays inside
// the picture: at a narrow width a word gives way rather than pile onto another.
class Words {
public:
    Words(QPainter& painter, const QRectF& area) : painter_(painter), area_(area) {}

    // Draws the text with its baseline starting at `at`, if it has room; says whether it had.
    bool Place(QPointF at, const QString& text) {
        const QFontMetricsF metrics(painter_.font());
        const QRectF rect(at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(text),
                          metrics.ascent() + metrics.descent());
        if (!area_.contains(rect))
            return false;
        for (const QRectF& other : taken_)
            if (rect.adjusted(-3, 0, 3, 0).intersects(other))
                return false;
        taken_.push_back(rect);
        painter_.drawText(at, text);
        return true;
    }
    // Where the last word drawn ends, to set the next one after it.
    double Last_right() const { return taken_.empty() ? area_.left() : taken_.back().right(); }

private:
    QPainter& painter_;
    QRectF area_;
    std::vector<QRectF> taken_;
};

// An interval above the output lane, with arrowheads and its name and length written over it,
// or its length alone where the whole does not fit, or no words where neither does.
void Mark_interval(QPainter& painter, Words& words, const Diagram_layout& layout, double from,
                   double to, const QString& name, double y) {
    const double x0 = layout.X(from), x1 = layout.X(to);
    painter.drawLine(QPointF(x0, y), QPointF(x1, y));
    const double head = 4;
    for (auto [x, direction] : {std::pair{x0, 1.0}, std::pair{x1, -1.0}}) {
        painter.drawLine(QPointF(x, y), QPointF(x + direction * head, y - head));
        painter.drawLine(QPointF(x, y), QPointF(x + direction * head, y + head));
        painter.drawLine(QPointF(x, y - 2 * head), QPointF(x, y + 2 * head));
    }
    const QFontMetricsF metrics(painter.font());
    // Centred over the interval, or just after the words before it, inside the picture.
    const double baseline = y - 2 * head - metrics.descent() - 1;
    for (const QString& text : {name + " " + Time_text(to - from), Time_text(to - from)}) {
        const double width = metrics.horizontalAdvance(text);
        const double rightmost = layout.end_x + 8 - width;
        const double centred = std::min((x0 + x1 - width) / 2, rightmost);
        for (double left :
             {centred, std::min(std::max(centred, words.Last_right() + 8), rightmost)})
            if (words.Place(QPointF(left, baseline), text))
                return;
    }
}

} // namespace

Diagram_layout Lay_out_diagram(const QRectF& area, const design::Waveform& wave,
                               const QFontMetricsF& metrics) {
    Diagram_layout layout;
    const double line = metrics.height();
    const double names =
        std::max({metrics.horizontalAdvance("capacitor"), metrics.horizontalAdvance("2/3 Vcc"),
                  metrics.horizontalAdvance("trigger")}) +
        16;
    layout.start_x = area.left() + names;
    layout.end_x = area.right() - std::max(8.0, metrics.horizontalAdvance("0000 ms") / 2);
    layout.duration = wave.duration > 0 ? wave.duration : 1;
    double top = area.top() + 2 * line + 8;          // room for the interval marks
    const double bottom = area.bottom() - line - 10; // room for the time axis
    const double lanes = wave.trigger ? 5 : 4; // trigger and output one part each, capacitor three
    const double unit = std::max(4.0, (bottom - top) / lanes);
    if (wave.trigger) {
        layout.trigger_lane =
            QRectF(layout.start_x, top, layout.end_x - layout.start_x, unit * 0.7);
        top += unit;
    }
    layout.output_lane = QRectF(layout.start_x, top, layout.end_x - layout.start_x, unit * 0.7);
    top += unit;
    layout.capacitor_lane = QRectF(layout.start_x, top + unit * 0.3, layout.end_x - layout.start_x,
                                   bottom - top - unit * 0.3);
    return layout;
}

void Paint_timing_diagram(QPainter& painter, const QRectF& area, const design::Waveform& wave) {
    if (!design::Waveform_runs(wave)) {
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromStdString(design::Waveform_summary(wave)));
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font());
    const Diagram_layout layout = Lay_out_diagram(area, wave, metrics);
    const QColor text_colour = painter.pen().color();
    Words words(painter, area);
    const double trace_width = std::max(1.5, metrics.height() / 9);

    // The output: high at the top of its lane, low at the bottom.
    auto level_y = [](const QRectF& lane, bool high) {
        return high ? lane.top() : lane.bottom();
    };
    QPainterPath output;
    for (const auto& level : wave.output) {
        const QPointF from(layout.X(level.start), level_y(layout.output_lane, level.high));
        if (output.elementCount() == 0)
            output.moveTo(from);
        else
            output.lineTo(from);
        output.lineTo(layout.X(level.end), level_y(layout.output_lane, level.high));
    }
    painter.setPen(QPen(Output_colour, trace_width));
    painter.drawPath(output);

    if (wave.trigger) {
        // The trigger input idles high and is pulled low briefly to start the pulse.
        const QRectF& lane = layout.trigger_lane;
        const double at = layout.X(*wave.trigger), width = std::max(3.0, trace_width * 3);
        QPainterPath trigger;
        trigger.moveTo(lane.left(), lane.top());
        trigger.lineTo(at, lane.top());
        trigger.lineTo(at, lane.bottom());
        trigger.lineTo(at + width, lane.bottom());
        trigger.lineTo(at + width, lane.top());
        trigger.lineTo(lane.right(), lane.top());
        painter.drawPath(trigger);
    }

    // Thresholds, dashed; named at the left with the other words, below.
    painter.setPen(QPen(Threshold_colour, 1, Qt::DashLine));
    for (double fraction : {wave.upper_threshold, wave.lower_threshold}) {
        const double y = layout.Capacitor_y(fraction);
        painter.drawLine(QPointF(layout.start_x, y), QPointF(layout.end_x, y));
    }

    // The capacitor voltage, each stretch sampled finely enough to look smooth at any width.
    QPainterPath capacitor;
    for (const auto& stretch : wave.capacitor) {
        const double x0 = layout.X(stretch.start), x1 = layout.X(stretch.end);
        const int steps = std::max(1, static_cast<int>((x1 - x0) / 2));
        for (int i = 0; i <= steps; ++i) {
            const double t = stretch.start + (stretch.end - stretch.start) * i / steps;
            const QPointF point(layout.X(t), layout.Capacitor_y(design::Voltage_at(stretch, t)));
            if (capacitor.elementCount() == 0)
                capacitor.moveTo(point);
            else
                capacitor.lineTo(point);
        }
    }
    painter.setPen(QPen(Capacitor_colour, trace_width));
    painter.drawPath(capacitor);

    // The words, the most telling first, so that where room runs short the others give way: the
    // marked intervals, the lane and threshold names, then the time axis.
    painter.setPen(text_colour);
    const double mark_y = layout.output_lane.top() - 8;
    if (wave.trigger) {
        Mark_interval(painter, words, layout, *wave.trigger, *wave.trigger + wave.high_time,
                      "pulse", layout.trigger_lane.top() - 8);
    } else {
        Mark_interval(painter, words, layout, 0, wave.high_time, "high", mark_y);
        Mark_interval(painter, words, layout, wave.high_time, wave.high_time + wave.low_time, "low",
                      mark_y);
    }
    const auto name_at = [&](const QString& name, double middle_y) {
        return QPointF(layout.start_x - metrics.horizontalAdvance(name) - 8,
                       middle_y + metrics.ascent() / 2 - 1);
    };
    if (wave.trigger)
        words.Place(name_at("trigger", layout.trigger_lane.center().y()), "trigger");
    words.Place(name_at("output", layout.output_lane.center().y()), "output");
    for (auto [fraction, name] :
         {std::pair{wave.upper_threshold, "2/3 Vcc"}, std::pair{wave.lower_threshold, "1/3 Vcc"}})
        words.Place(name_at(name, layout.Capacitor_y(fraction)), name);
    words.Place(QPointF(layout.start_x - metrics.horizontalAdvance("capacitor") - 8,
                        layout.capacitor_lane.top() + metrics.ascent()),
                "capacitor");
    const double axis_y = layout.capacitor_lane.bottom() + 4;
    painter.drawLine(QPointF(layout.start_x, axis_y), QPointF(layout.end_x, axis_y));
    const double step = design::Tick_step(
        wave.duration,
        std::max(2, static_cast<int>((layout.end_x - layout.start_x) /
                                     (metrics.horizontalAdvance("00.00 ms") * 1.3))));
    for (int i = 0; i * step <= wave.duration * (1 + 1e-9); ++i) {
        const double x = layout.X(i * step);
        painter.drawLine(QPointF(x, axis_y), QPointF(x, axis_y + 4));
        const QString label = Time_text(i * step);
        words.Place(
            QPointF(x - metrics.horizontalAdvance(label) / 2, axis_y + 5 + metrics.ascent()),
            label);
    }
    painter.restore();
}

// The diagram on the left, the schematic, if any, in the right third.
void Paint_picture(QPainter& painter, const QSize& size, const design::Waveform& wave,
                   const design::Schematic* schematic) {
    const QRectF whole(QPointF(0, 0), size);
    if (!schematic) {
        Paint_timing_diagram(painter, whole, wave);
        return;
    }
    const double split = size.width() * 2 / 3.0, margin = size.height() / 20.0;
    Paint_timing_diagram(painter, QRectF(0, 0, split, size.height()), wave);
    Paint_schematic(painter,
                    QRectF(split + margin, margin, size.width() - split - 2 * margin,
                           size.height() - 2 * margin),
                    *schematic);
}

bool Save_diagram_svg(const design::Waveform& wave, const design::Schematic* schematic,
                      const QString& path, const QSize& size, const QFont& font) {
    Svg_picture svg(size, "555 timing diagram");
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setFont(font);
    painter.setPen(Qt::black);
    Paint_picture(painter, size, wave, schematic);
    painter.end();
    return Save_text(path, svg.Text());
}

bool Save_diagram_png(const design::Waveform& wave, const design::Schematic* schematic,
                      const QString& path, const QSize& size, const QFont& font) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    Paint_picture(painter, size, wave, schematic);
    painter.end();
    // Written whole or not at all, by the same writer as the SVG.
    QByteArray png;
    QBuffer buffer(&png);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") &&
           Save_text(path, std::string(png.constData(), static_cast<std::size_t>(png.size())));
}

Timing_diagram::Timing_diagram(QWidget* parent) : QWidget(parent) {
    setAccessibleName("Timing diagram");
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void Timing_diagram::Set_waveform(std::optional<design::Waveform> wave) {
    wave_ = std::move(wave);
    // What the picture shows, in words, for a screen reader.
    setAccessibleDescription(wave_ ? QString::fromStdString(design::Waveform_summary(*wave_))
                                   : QString());
    update();
}

void Timing_diagram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    // Stale, as the table is: faded, never drawn as if current.
    if (!isEnabled())
        painter.setOpacity(0.4);
    if (!wave_) {
        painter.drawText(rect(), Qt::AlignCenter, "no result selected");
        return;
    }
    Paint_timing_diagram(painter, QRectF(rect()).adjusted(4, 4, -4, -4), *wave_);
}

} // namespace designer
