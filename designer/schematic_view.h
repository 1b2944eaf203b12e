#pragma once

#include "pictures/schematic.h"

#include <QPainter>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace designer {

// Draws the schematic as large as fits in `area`, centred, in the painter's pen colour and font:
// IEC resistor boxes, capacitor plates, the diode's triangle and bar, the chip as a box with its
// pins named inside and numbered outside.
// Its words never go below `least_pixels`; Least_schematic_scale is the grid unit, in pixels, at
// which such words still keep to the drawing's proportions.
void Paint_schematic(QPainter& painter, const QRectF& area, const design::Schematic& schematic,
                     double least_pixels = 8);
double Least_schematic_scale(double least_pixels);

// The widget: the circuit of the selected result beside its timing diagram.
class Schematic_view : public QWidget {
    Q_OBJECT

public:
    explicit Schematic_view(QWidget* parent = nullptr);

    void Set_schematic(std::optional<design::Schematic> schematic);
    const std::optional<design::Schematic>& Schematic() const { return schematic_; }

    QSize sizeHint() const override { return minimumSizeHint().expandedTo({300, 260}); }
    QSize minimumSizeHint() const override;
    // The window's small print, below which no word of the drawing goes.
    double Least_text_pixels() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<design::Schematic> schematic_;
};

} // namespace designer
