#include "schematic_view.h"

#include "pictures/schematic_svg.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace designer {
namespace {

using design::Schematic;

constexpr double Body = Schematic::Body, Breadth = Schematic::Breadth, Plate = Schematic::Plate,
                 Gap = Schematic::Gap, Dot = Schematic::Dot;

class Grid {
public:
    Grid(const QRectF& area, const Schematic& s) {
        const double width = s.most.x - s.least.x, height = s.most.y - s.least.y;
        scale_ = std::min(area.width() / width, area.height() / height);
        origin_ = QPointF(area.center().x() - (s.least.x + width / 2) * scale_,
                          area.center().y() - (s.least.y + height / 2) * scale_);
    }
    QPointF At(const Schematic::Point& p) const { return origin_ + QPointF(p.x, p.y) * scale_; }
    QPointF At(double x, double y) const { return At({x, y}); }
    double Length(double units) const { return units * scale_; }

private:
    double scale_ = 1;
    QPointF origin_;
};

void Paint_part(QPainter& painter, const Grid& grid, const Schematic::Part& part) {
    const double dx = part.to.x - part.from.x, dy = part.to.y - part.from.y;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length; // along the part
    const double mx = (part.from.x + part.to.x) / 2, my = (part.from.y + part.to.y) / 2;
    auto along = [&](double t, double across = 0) { // from the middle, in units
        return grid.At(mx + ux * t - uy * across, my + uy * t + ux * across);
    };
    const double half = part.kind == Schematic::Part_kind::Capacitor ? Gap / 2 : Body / 2;
    painter.drawLine(grid.At(part.from), along(-half));
    painter.drawLine(along(half), grid.At(part.to));
    switch (part.kind) {
    case Schematic::Part_kind::Resistor:
        painter.drawPolygon(QPolygonF{along(-half, -Breadth / 2), along(half, -Breadth / 2),
                                      along(half, Breadth / 2), along(-half, Breadth / 2)});
        break;
    case Schematic::Part_kind::Capacitor:
        painter.drawLine(along(-half, -Plate / 2), along(-half, Plate / 2));
        if (part.polarised) { // the − plate curved, its middle toward the + plate
            QPainterPath curve(along(half + Gap, -Plate / 2));
            curve.quadTo(along(half - Gap, 0), along(half + Gap, Plate / 2));
            painter.drawPath(curve);
        } else {
            painter.drawLine(along(half, -Plate / 2), along(half, Plate / 2));
        }
        break;
    case Schematic::Part_kind::Diode: {
        const QBrush brush = painter.brush();
        painter.setBrush(painter.pen().color());
        painter.drawPolygon(
            QPolygonF{along(-half, -Breadth), along(-half, Breadth), along(half * 0.6, 0)});
        painter.setBrush(brush);
        painter.drawLine(along(half * 0.6, -Breadth), along(half * 0.6, Breadth));
        painter.drawLine(along(half * 0.6), along(half));
        break;
    }
    }
}

// The words' room: a text line may take this much of a grid unit's height.
constexpr double Line_share = 0.7;

// A font of the painter's family `pixels` high, as the drawing's words are sized in pixels.
QFont Sized(QFont font, double pixels) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    return font;
}

double Pixel_size(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

void Paint_label(QPainter& painter, const Grid& grid, const Schematic::Label& label,
                 double least_pixels) {
    const QFont font = painter.font();
    if (label.small) // pin names and numbers, but never below the least readable size
        painter.setFont(Sized(font, std::max(least_pixels, Pixel_size(font) * 0.8)));
    const QFontMetricsF metrics(painter.font());
    const QString text = QString::fromStdString(label.text);
    const double width = metrics.horizontalAdvance(text);
    const QPointF at = grid.At(label.at);
    const double x = label.anchor == Schematic::Anchor::Start    ? at.x()
                     : label.anchor == Schematic::Anchor::Middle ? at.x() - width / 2
                                                                 : at.x() - width;
    painter.drawText(QPointF(x, at.y() + (metrics.ascent() - metrics.descent()) / 2), text);
    painter.setFont(font);
}

} // namespace

double Least_schematic_scale(double least_pixels) {
    // A line of the least text may fill a grid unit: the words still clear the parts.
    return least_pixels * 1.2;
}

void Paint_schematic(QPainter& painter, const QRectF& area, const Schematic& s,
                     double least_pixels) {
    const Grid grid(area, s);
    painter.save();
    // Words keep to the drawing's proportions where it is small, so that none runs into a part,
    // down to the least readable size; the view is never made smaller than that needs.
    const QFont font = painter.font();
    const double most = grid.Length(Line_share);
    if (QFontMetricsF(font).height() > most)
        painter.setFont(Sized(font, std::max(least_pixels, most / 1.2)));
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen = painter.pen();
    pen.setWidthF(std::max(1.0, grid.Length(0.08)));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const auto& wire : s.wires) {
        QPolygonF line;
        for (const auto& point : wire)
            line << grid.At(point);
        painter.drawPolyline(line);
    }
    for (const auto& part : s.parts)
        Paint_part(painter, grid, part);
    painter.drawRect(QRectF(grid.At(s.chip.top_left), grid.At(s.chip.bottom_right)));
    for (const auto& terminal : s.terminals)
        painter.drawEllipse(grid.At(terminal), grid.Length(Dot), grid.Length(Dot));
    painter.setBrush(pen.color());
    for (const auto& junction : s.junctions)
        painter.drawEllipse(grid.At(junction), grid.Length(Dot), grid.Length(Dot));
    painter.setBrush(Qt::NoBrush);
    for (const auto& label : s.labels)
        Paint_label(painter, grid, label, least_pixels);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    Paint_label(painter, grid, {s.chip.name_at, s.chip.name, Schematic::Anchor::Middle},
                least_pixels);
    painter.restore();
}

Schematic_view::Schematic_view(QWidget* parent) : QWidget(parent) {
    setAccessibleName("Schematic");
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void Schematic_view::Set_schematic(std::optional<design::Schematic> schematic) {
    schematic_ = std::move(schematic);
    // What the drawing shows, for a screen reader: the parts and their values, the chip.
    setAccessibleDescription(
        schematic_ ? QString::fromStdString(design::Schematic_words(*schematic_)) : QString());
    updateGeometry();
    update();
}

double Schematic_view::Least_text_pixels() const {
    // The window's small print: a little below its own text, never below 8 pixels.
    return std::max(8.0, Pixel_size(font()) * 0.85);
}

QSize Schematic_view::minimumSizeHint() const {
    // Room for the drawing at the scale its least text needs; without a drawing, a typical one's.
    const double width = schematic_ ? schematic_->most.x - schematic_->least.x : 11;
    const double height = schematic_ ? schematic_->most.y - schematic_->least.y : 10;
    const double scale = Least_schematic_scale(Least_text_pixels());
    const int margin = fontMetrics().height();
    return QSize(static_cast<int>(std::ceil(width * scale)) + margin,
                 static_cast<int>(std::ceil(height * scale)) + margin);
}

void Schematic_view::paintEvent(QPaintEvent*) {
    if (!schematic_)
        return;
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const double margin = fontMetrics().height() / 2.0;
    Paint_schematic(painter, QRectF(rect()).adjusted(margin, margin, -margin, -margin), *schematic_,
                    Least_text_pixels());
}

} // namespace designer
