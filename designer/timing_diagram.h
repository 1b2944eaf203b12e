#pragma once

#include "pictures/schematic.h"
#include "pictures/waveform.h"

#include <QPainter>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace designer {

// Where the diagram puts things in an area: a lane for the trigger (a one-shot's only), one for
// the output and a taller one for the capacitor voltage, over a common time axis.
struct Diagram_layout {
    QRectF trigger_lane, output_lane, capacitor_lane;
    double start_x = 0, end_x = 0, duration = 1;

    double X(double time) const { return start_x + time / duration * (end_x - start_x); }
    // The capacitor lane's height for a voltage given as a fraction of the supply.
    double Capacitor_y(double fraction) const {
        return capacitor_lane.bottom() - fraction * capacitor_lane.height();
    }
};

Diagram_layout Lay_out_diagram(const QRectF& area, const design::Waveform& wave,
                               const QFontMetricsF& metrics);

// Draws the diagram in `area` with the painter's font: the output square wave, the capacitor
// voltage between its thresholds (both drawn and labelled), a time axis in sensible units, the
// high and low times marked. Vector drawing throughout, so it is crisp at any size and density.
void Paint_timing_diagram(QPainter& painter, const QRectF& area, const design::Waveform& wave);

// The diagram saved as a picture, the circuit's schematic beside it when given.
bool Save_diagram_svg(const design::Waveform& wave, const design::Schematic* schematic,
                      const QString& path, const QSize& size, const QFont& font);
bool Save_diagram_png(const design::Waveform& wave, const design::Schematic* schematic,
                      const QString& path, const QSize& size, const QFont& font);

// The widget: the diagram of the selected result, redrawn whenever it changes.
class Timing_diagram : public QWidget {
    Q_OBJECT

public:
    explicit Timing_diagram(QWidget* parent = nullptr);

    void Set_waveform(std::optional<design::Waveform> wave);
    const std::optional<design::Waveform>& Waveform() const { return wave_; }

    QSize sizeHint() const override { return {520, 260}; }
    QSize minimumSizeHint() const override { return {200, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<design::Waveform> wave_;
};

} // namespace designer
