#pragma once

#include "chips/analysis.h"

#include <string>
#include <vector>

namespace design {

// The circuit of a result as a drawing: where its wires, parts, chip and words go on a grid of
// units, y growing downward, with the chosen values, the chip and the supply written in. Faces
// scale it to their room and draw each element their own way.
struct Schematic {
    // The symbols' sizes in grid units, the same for every face: a part's body along its line
    // (a resistor's length, a capacitor's gap between its plates, a diode's length) and across
    // it, a junction's or terminal's radius.
    static constexpr double Body = 1.6, Breadth = 0.55, Plate = 1.2, Gap = 0.3, Dot = 0.13;

    struct Point {
        double x = 0, y = 0;
    };
    // A two-terminal part lies along the line from `from` to `to`, its body in the middle; a
    // diode's current flows from `from` to `to`.
    enum class Part_kind { Resistor, Capacitor, Diode };
    struct Part {
        Part_kind kind;
        Point from, to;
        std::string name, value; // "R1", "180 kΩ"
        // What else a buyer needs: a real capacitor's kind and, where it sets the leakage, its
        // rating, a line each ("electrolytic", "16 V"); none for a resistor or the ideal one.
        std::vector<std::string> detail = {};
        bool polarised = false; // an electrolytic's or tantalum's + side is at `from`
    };
    // Text placed by an anchor point: its start, its middle or its end sits there, and its
    // vertical middle.
    enum class Anchor { Start, Middle, End };
    struct Label {
        Point at;
        std::string text;
        Anchor anchor = Anchor::Start;
        bool small = false; // pin names and numbers
    };
    // The chip: a box, its name written at `name_at`, the middle of the words.
    struct Box {
        Point top_left, bottom_right;
        std::string name;
        Point name_at;
    };

    std::vector<std::vector<Point>> wires;
    std::vector<Part> parts;
    std::vector<Point> junctions;
    std::vector<Point> terminals; // open ends a signal leaves or enters by
    Box chip;
    std::vector<Label> labels;
    Point least, most; // the corners everything lies within, labels' anchors included
};

Schematic Astable_schematic(const Astable_analysis& analysis);
Schematic Monostable_schematic(const Monostable_analysis& analysis);

} // namespace design
