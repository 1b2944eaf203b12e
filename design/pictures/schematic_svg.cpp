/*
 * Turns a schematic laid out in grid units into SVG text. Schematic_svg sizes the picture from the
 * layout's extreme points, writes a title and a stylesheet, then appends wires, parts, the chip's
 * outline, dots and labels in that order. Canvas converts positions to pixels, while plain lengths
 * are multiplied by Unit where they are used. The shapes carry no colours or line widths of their
 * own: those come from the stylesheet by element and class name, so the two must change together.
 */
#include "pictures/schematic_svg.h"

#include "values/number_text.h"
#include "values/printable_text.h"

#include <cmath>

namespace design {
namespace {

// Pixels a grid unit, and the room around the drawing.
constexpr double Unit = 30, Margin = 0.6;
constexpr double Text_size = 13, Small_size = 11;

// Rounds to hundredths, so a computed 12.3456 is written as 12.35.
std::string Number(double value) {
    return General_number(std::round(value * 100) / 100, 8);
}

class Canvas {
public:
    // Moving the origin out by the margin puts the leftmost and topmost points 0.6 · 30 = 18
    // pixels inside the picture's edge.
    explicit Canvas(const Schematic& s) : origin_{s.least.x - Margin, s.least.y - Margin} {}

    std::string X(double x) const { return Number((x - origin_.x) * Unit); }
    std::string Y(double y) const { return Number((y - origin_.y) * Unit); }
    std::string Point(double x, double y) const { return X(x) + "," + Y(y); }
    std::string Point(const Schematic::Point& p) const { return Point(p.x, p.y); }

    // `kind` becomes the class, which decides the look: the stylesheet fills a junction and leaves
    // a terminal as an open ring.
    std::string Dot(const Schematic::Point& p, const char* kind) const {
        return "<circle class=\"" + std::string(kind) + "\" cx=\"" + X(p.x) + "\" cy=\"" + Y(p.y) +
               "\" r=\"" + Number(Schematic::Dot * Unit) + "\"/>\n";
    }

private:
    Schematic::Point origin_;
};

std::string Part(const Canvas& canvas, const Schematic::Part& part) {
    using Kind = Schematic::Part_kind;
    const double dx = part.to.x - part.from.x, dy = part.to.y - part.from.y;
    const double length = std::hypot(dx, dy);
    // The unit vector from one end to the other; the ends must differ, or this divides by zero.
    const double ux = dx / length, uy = dy / length;
    const double mx = (part.from.x + part.to.x) / 2, my = (part.from.y + part.to.y) / 2;
    // A point `t` along the part from its middle and `across` to its side, in units.
    auto at = [&](double t, double across = 0) {
        // (-uy, ux) is the part's direction turned by a quarter. For a part running right, (1, 0),
        // a positive `across` goes down the picture, as y grows downward in SVG. Symbols are
        // therefore described once and come out right at any angle.
        return canvas.Point(mx + ux * t - uy * across, my + uy * t + ux * across);
    };
    auto line = [&](double t0, double a0, double t1, double a1) {
        return "<polyline points=\"" + at(t0, a0) + " " + at(t1, a1) + "\"/>\n";
    };
    // Half the length of the symbol itself. The leads fill the rest on both sides, so the ends
    // must lie at least twice this apart or the leads run back over the symbol.
    const double half = part.kind == Kind::Capacitor ? Schematic::Gap / 2 : Schematic::Body / 2;
    std::string svg = "<polyline points=\"" + canvas.Point(part.from) + " " + at(-half) +
                      "\"/>\n<polyline points=\"" + at(half) + " " + canvas.Point(part.to) +
                      "\"/>\n";
    const double breadth = Schematic::Breadth, plate = Schematic::Plate / 2;
    switch (part.kind) {
    case Kind::Resistor:
        svg += "<polygon points=\"" + at(-half, -breadth / 2) + " " + at(half, -breadth / 2) + " " +
               at(half, breadth / 2) + " " + at(-half, breadth / 2) + "\"/>\n";
        break;
    case Kind::Capacitor:
        svg += line(-half, -plate, -half, plate);
        // A quadratic curve's middle lies halfway between its control point and the midpoint of
        // its ends: (half + Gap) / 2 + (half - Gap) / 2 = half, exactly where the lead stops.
        if (part.polarised) // the − plate curved, its middle toward the + plate
            svg += "<path d=\"M" + at(half + Schematic::Gap, -plate) + " Q" +
                   at(half - Schematic::Gap, 0) + " " + at(half + Schematic::Gap, plate) + "\"/>\n";
        else
            svg += line(half, -plate, half, plate);
        break;
    case Kind::Diode:
        // The triangle points from `from` to `to`, the way the diode conducts. Its tip and the bar
        // stop at 0.6 of the half length, so a short line has to bridge the gap to the lead.
        svg += "<polygon class=\"solid\" points=\"" + at(-half, -breadth) + " " +
               at(-half, breadth) + " " + at(half * 0.6, 0) + "\"/>\n";
        svg += line(half * 0.6, -breadth, half * 0.6, breadth) + line(half * 0.6, 0, half, 0);
        break;
    }
    return svg;
}

std::string Label(const Canvas& canvas, const Schematic::Label& label) {
    const char* anchor = label.anchor == Schematic::Anchor::Start    ? "start"
                         : label.anchor == Schematic::Anchor::Middle ? "middle"
                                                                     : "end";
    return "<text x=\"" + canvas.X(label.at.x) + "\" y=\"" + canvas.Y(label.at.y) +
           "\" text-anchor=\"" + anchor + "\"" + (label.small ? " class=\"small\"" : "") + ">" +
           Xml_escaped(label.text) + "</text>\n";
}

} // namespace

// Returns plain text, not markup; Schematic_svg escapes it before putting it in the title.
std::string Schematic_words(const Schematic& s) {
    std::string text;
    for (const auto& part : s.parts) {
        // A part without a value is left out of the words, though it is still drawn.
        if (part.value.empty())
            continue;
        text.append(part.name).append(" ").append(part.value);
        for (const auto& line : part.detail)
            text.append(" ").append(line);
        // Each part leaves a separator behind it, which the chip's name, always appended next,
        // then follows.
        text.append(", ");
    }
    text.append(s.chip.name);
    for (const auto& label : s.labels)
        if (label.text.starts_with("Vcc"))
            text.append(", ").append(label.text);
    return text;
}

std::string Schematic_svg(const Schematic& s) {
    const Canvas canvas(s);
    // The margin counts twice, once for each side: a layout 10 units wide gives (10 + 1.2) · 30 =
    // 336 pixels.
    const double width = (s.most.x - s.least.x + 2 * Margin) * Unit;
    const double height = (s.most.y - s.least.y + 2 * Margin) * Unit;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Number(width) +
                      " " + Number(height) + "\" role=\"img\" class=\"schematic\">\n<title>" +
                      Xml_escaped("Schematic: " + Schematic_words(s)) + "</title>\n";
    // Every rule starts with .schematic, since a style element in an SVG placed inline applies to
    // the whole page. Two classes outrank a class and an element, so .solid overrides the
    // polygons' fill:none. The dark scheme has to repeat the fill for .solid and .junction because
    // their own rule beats the inherited colour.
    svg += "<style>\n"
           ".schematic{font:" +
           Number(Text_size) +
           "px sans-serif;fill:#222;stroke:#222}\n"
           ".schematic polyline,.schematic polygon,.schematic path,.schematic line,"
           ".schematic rect{fill:none;stroke-width:2;stroke-linejoin:round}\n"
           ".schematic text{stroke:none;dominant-baseline:central}\n"
           ".schematic .small{font-size:" +
           Number(Small_size) +
           "px}\n"
           ".schematic .chip{font-weight:bold}\n"
           ".schematic .solid,.schematic .junction{fill:#222}\n"
           ".schematic .terminal{fill:none;stroke-width:1.5}\n"
           "@media (prefers-color-scheme:dark){.schematic{fill:#e6e6e6;stroke:#e6e6e6}"
           ".schematic .solid,.schematic .junction{fill:#e6e6e6}}\n"
           "</style>\n";
    // Later shapes are painted over earlier ones, so the dots and the text come after the lines
    // they sit on.
    for (const auto& wire : s.wires) {
        svg += "<polyline points=\"";
        for (std::size_t i = 0; i < wire.size(); ++i)
            svg.append(i ? " " : "").append(canvas.Point(wire[i]));
        svg += "\"/>\n";
    }
    for (const auto& part : s.parts)
        svg += Part(canvas, part);
    svg += "<rect x=\"" + canvas.X(s.chip.top_left.x) + "\" y=\"" + canvas.Y(s.chip.top_left.y) +
           "\" width=\"" + Number((s.chip.bottom_right.x - s.chip.top_left.x) * Unit) +
           "\" height=\"" + Number((s.chip.bottom_right.y - s.chip.top_left.y) * Unit) + "\"/>\n";
    for (const auto& junction : s.junctions)
        svg += canvas.Dot(junction, "junction");
    for (const auto& terminal : s.terminals)
        svg += canvas.Dot(terminal, "terminal");
    for (const auto& label : s.labels)
        svg += Label(canvas, label);
    svg += "<text class=\"chip\" x=\"" + canvas.X(s.chip.name_at.x) + "\" y=\"" +
           canvas.Y(s.chip.name_at.y) + "\" text-anchor=\"middle\">" + Xml_escaped(s.chip.name) +
           "</text>\n";
    return svg + "</svg>\n";
}

} // namespace design
