/*
 * Draws a waveform as an SVG timing diagram with the output's lane above the capacitor's and a
 * time axis below. X and Capacitor_y map times and voltages to fixed picture coordinates, and the
 * small text builders turn those into elements. Waveform_svg checks Waveform_runs before it maps
 * any time, because X divides by the duration. Waveform_summary supplies the title, and also the
 * only visible words when the timer stops.
 */
#include "pictures/waveform_svg.h"

#include "values/engineering_value.h"
#include "values/number_text.h"

#include <cmath>

namespace design {
namespace {

constexpr double Width = 640, Height = 250;
// Left and Right bound the time scale; the space left of it holds the lanes' names and the
// threshold labels.
constexpr double Left = 78, Right = 622;
constexpr double Output_top = 46, Output_bottom = 96;
constexpr double Capacitor_top = 120, Capacitor_bottom = 210;
constexpr double Axis = 226;

std::string Number(double value) {
    return General_number(std::round(value * 100) / 100, 8);
}

// Zero is written without a unit, as at the start of the axis.
std::string Time_text(double seconds) {
    return seconds == 0 ? "0" : Format_value(seconds, Quantity::Time);
}

double X(const Waveform& wave, double time) {
    return Left + (Right - Left) * time / wave.duration;
}

// The capacitor's voltage, a fraction of the supply, on its lane.
double Capacitor_y(double fraction) {
    // SVG's y grows downward, so a higher voltage is subtracted from the bottom: 1/3 lands at 210
    // - 90 / 3 = 180 and 2/3 at 150.
    return Capacitor_bottom - (Capacitor_bottom - Capacitor_top) * fraction;
}

// `words` goes into the element as it is, so it must not contain characters that XML reserves.
std::string Text(double x, double y, const std::string& words, const char* anchor = "start") {
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor + "\">" +
           words + "</text>\n";
}

std::string Line(double x0, double y0, double x1, double y1, const char* kind) {
    return "<line class=\"" + std::string(kind) + "\" x1=\"" + Number(x0) + "\" y1=\"" +
           Number(y0) + "\" x2=\"" + Number(x1) + "\" y2=\"" + Number(y1) + "\"/>\n";
}

// An interval above the output, with its name and length: "high 1.2 ms".
std::string Interval(const Waveform& wave, double from, double to, const std::string& words) {
    const double x0 = X(wave, from), x1 = X(wave, to), y = Output_top - 14;
    return Line(x0, y, x1, y, "mark") + Line(x0, y - 5, x0, y + 5, "mark") +
           Line(x1, y - 5, x1, y + 5, "mark") + Text((x0 + x1) / 2, y - 5, words, "middle");
}

// A polyline's points, "x,y" separated by spaces.
void Add_point(std::string& points, double x, double y) {
    if (!points.empty())
        points += ' ';
    points += Number(x);
    points += ',';
    points += Number(y);
}

} // namespace

std::string Waveform_summary(const Waveform& wave) {
    // This test comes first, since a pulse that never ends also has a trigger and would otherwise
    // be described with an infinite length.
    if (!Waveform_runs(wave))
        return "No timing diagram: the timer stops with these parts";
    if (wave.trigger)
        return "Timing diagram: a pulse of " + Time_text(wave.high_time) +
               " after a trigger, the capacitor charging from zero to 2/3 Vcc";
    // The period is the sum of both times, not the duration, which spans two periods.
    return "Timing diagram: high " + Time_text(wave.high_time) + ", low " +
           Time_text(wave.low_time) + ", period " + Time_text(wave.high_time + wave.low_time) +
           ", the capacitor between 1/3 and 2/3 Vcc";
}

std::string Waveform_svg(const Waveform& wave) {
    // A timer that stops gets one line of words, not a picture's worth of empty space, starting
    // at the left so that a narrow screen, which shows the picture's left part, shows them whole.
    const bool runs = Waveform_runs(wave);
    const double height = runs ? Height : 40;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Number(Width) +
                      " " + Number(height) + "\" role=\"img\" class=\"timing-diagram\">\n<title>" +
                      Waveform_summary(wave) + "</title>\n";
    svg += "<style>\n"
           ".timing-diagram{font:13px sans-serif;fill:#222}\n"
           ".timing-diagram .output{stroke:#1f4ea8;stroke-width:2;fill:none}\n"
           ".timing-diagram .capacitor{stroke:#b34a00;stroke-width:2;fill:none}\n"
           ".timing-diagram .threshold{stroke:#707070;stroke-dasharray:4 3}\n"
           ".timing-diagram .mark,.timing-diagram .axis{stroke:#444}\n"
           "@media (prefers-color-scheme:dark){.timing-diagram{fill:#e6e6e6}"
           ".timing-diagram .output{stroke:#7fa8ff}.timing-diagram .capacitor{stroke:#ff9e57}"
           ".timing-diagram .threshold{stroke:#a0a0a0}"
           ".timing-diagram .mark,.timing-diagram .axis{stroke:#c8c8c8}}\n"
           "</style>\n";
    if (!runs)
        return svg + Text(8, height / 2 + 4, Waveform_summary(wave)) + "</svg>\n";
    svg += Text(8, Output_bottom - 20, "Output") + Text(8, Capacitor_top + 8, "Capacitor");

    std::string output;
    // Each level adds its two ends at one height. The next level starts at the same time, so the
    // polyline itself draws the vertical edge between them.
    for (const auto& level : wave.output) {
        const double y = level.high ? Output_top : Output_bottom;
        Add_point(output, X(wave, level.start), y);
        Add_point(output, X(wave, level.end), y);
    }
    svg += "<polyline class=\"output\" points=\"" + output + "\"/>\n";

    for (const double level : {wave.lower_threshold, wave.upper_threshold}) {
        svg += Line(Left, Capacitor_y(level), Right, Capacitor_y(level), "threshold");
        svg += Text(Left - 6, Capacitor_y(level) + 4, level < 0.5 ? "1/3 Vcc" : "2/3 Vcc", "end");
    }
    std::string capacitor;
    for (const auto& stretch : wave.capacitor) {
        // An exponential is drawn as 60 straight pieces; a flat stretch or a jump needs only its
        // two ends.
        const int steps = stretch.tau > 0 ? 60 : 1;
        for (int i = 0; i <= steps; ++i) {
            const double time = stretch.start + (stretch.end - stretch.start) * i / steps;
            // In a stretch of no length the start is also the end, where Voltage_at already gives
            // `toward`. Taking `from` for the first point keeps both ends of the jump, so the
            // one-shot's discharge shows as a vertical line from 2/3 down to 0.
            const double voltage =
                i == 0 && stretch.tau <= 0 ? stretch.from : Voltage_at(stretch, time);
            Add_point(capacitor, X(wave, time), Capacitor_y(voltage));
        }
    }
    svg += "<polyline class=\"capacitor\" points=\"" + capacitor + "\"/>\n";

    if (wave.trigger) {
        svg += Interval(wave, *wave.trigger, *wave.trigger + wave.high_time,
                        "pulse " + Time_text(wave.high_time));
    } else {
        // Only the first of the two periods is marked; it begins at time 0 with the output high.
        svg += Interval(wave, 0, wave.high_time, "high " + Time_text(wave.high_time));
        svg += Interval(wave, wave.high_time, wave.high_time + wave.low_time,
                        "low " + Time_text(wave.low_time));
    }

    svg += Line(Left, Axis, Right, Axis, "axis");
    // For two periods of 2 ms the rough step is 4 / 5 = 0.8 ms, rounded up to 1 ms, which puts
    // ticks at 0, 1, 2, 3 and 4 ms.
    const double step = Tick_step(wave.duration, 5);
    // The small tolerance keeps a tick that falls on the very end when rounding lands it just past
    // the duration. Multiplying by `i` instead of adding steps up keeps errors from accumulating.
    for (int i = 0; i * step <= wave.duration * (1 + 1e-9); ++i) {
        const double x = X(wave, i * step);
        svg += Line(x, Axis, x, Axis + 4, "axis");
        svg += Text(x, Axis + 17, Time_text(i * step), "middle");
    }
    return svg + "</svg>\n";
}

} // namespace design
