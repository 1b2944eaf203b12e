#include "pictures/schematic.h"

#include "values/engineering_value.h"
#include "values/number_text.h"

#include <algorithm>

namespace design {
namespace {

using Point = Schematic::Point;
using Anchor = Schematic::Anchor;

// The layout both circuits share: the supply rail on top, ground below, the timing network in a
// column on the left and the chip on the right with its pins where the data sheets draw them.
constexpr double Column = 4, Rail = 0, Ground = 12.5;
constexpr double Chip_left = 8.5, Chip_right = 13.5, Chip_top = 2, Chip_bottom = 11;
constexpr double Discharge_y = 5, Threshold_y = 7, Trigger_y = 9, Output_y = 7;
constexpr double Supply_pin_x = 9.5, Reset_pin_x = 12.5, Join_x = 7.2;

std::string Chip_name(const Conditions& conditions) {
    const Chip& chip = conditions.model.Chip_used();
    return chip.ideal ? "555" : std::string(chip.name);
}

// What every circuit has: the rails, the chip with its pins, the supply and the output.
Schematic Common(const Conditions& conditions) {
    Schematic s;
    s.chip = {{Chip_left, Chip_top},
              {Chip_right, Chip_bottom},
              Chip_name(conditions),
              {(Chip_left + Chip_right) / 2, Chip_top + 1.6}};
    const std::string vcc = Format_value(conditions.model.Supply_used().vcc, Quantity::Voltage);
    s.wires.push_back({{Column, Rail}, {Reset_pin_x, Rail}});
    s.wires.push_back({{Column, Ground}, {Supply_pin_x, Ground}});
    s.wires.push_back({{Supply_pin_x, Rail}, {Supply_pin_x, Chip_top}});
    s.wires.push_back({{Reset_pin_x, Rail}, {Reset_pin_x, Chip_top}});
    s.wires.push_back({{Supply_pin_x, Chip_bottom}, {Supply_pin_x, Ground}});
    s.wires.push_back({{Chip_right, Output_y}, {Chip_right + 1.5, Output_y}});
    s.junctions.push_back({Supply_pin_x, Rail});
    s.terminals.push_back({Chip_right + 1.5, Output_y});
    s.labels.push_back({{Column - 0.4, Rail}, "Vcc " + vcc, Anchor::End});
    s.labels.push_back({{Column - 0.4, Ground}, "0 V", Anchor::End});
    s.labels.push_back({{Chip_right + 1.8, Output_y}, "out", Anchor::Start});
    // Pin names inside the box, numbers outside beside the pin.
    const struct {
        Point pin;
        const char* name;
        const char* number;
        Point name_at, number_at;
        Anchor anchor;
    } pins[] = {
        {{Chip_left, Discharge_y},
         "DIS",
         "7",
         {Chip_left + 0.3, Discharge_y},
         {Chip_left - 0.2, Discharge_y - 0.35},
         Anchor::Start},
        {{Chip_left, Threshold_y},
         "THR",
         "6",
         {Chip_left + 0.3, Threshold_y},
         {Chip_left - 0.2, Threshold_y - 0.35},
         Anchor::Start},
        {{Chip_left, Trigger_y},
         "TRIG",
         "2",
         {Chip_left + 0.3, Trigger_y},
         {Chip_left - 0.2, Trigger_y - 0.35},
         Anchor::Start},
        {{Chip_right, Output_y},
         "OUT",
         "3",
         {Chip_right - 0.3, Output_y},
         {Chip_right + 0.2, Output_y - 0.35},
         Anchor::End},
        {{Supply_pin_x, Chip_top},
         "VCC",
         "8",
         {Supply_pin_x, Chip_top + 0.5},
         {Supply_pin_x + 0.2, Chip_top - 0.35},
         Anchor::Middle},
        {{Reset_pin_x, Chip_top},
         "RST",
         "4",
         {Reset_pin_x, Chip_top + 0.5},
         {Reset_pin_x + 0.2, Chip_top - 0.35},
         Anchor::Middle},
        {{Supply_pin_x, Chip_bottom},
         "GND",
         "1",
         {Supply_pin_x, Chip_bottom - 0.5},
         {Supply_pin_x + 0.2, Chip_bottom + 0.35},
         Anchor::Middle},
    };
    for (const auto& pin : pins) {
        s.labels.push_back({pin.name_at, pin.name, pin.anchor, true});
        // Left of a pin on the left, right of the others, clear of the pin's wire.
        s.labels.push_back({pin.number_at, pin.number,
                            pin.anchor == Anchor::Start ? Anchor::End : Anchor::Start, true});
    }
    s.least = {0, Rail - 0.8};
    s.most = {Chip_right + 3.6, Ground + 0.5};
    return s;
}

Schematic::Part Part(Schematic::Part_kind kind, Point from, Point to, const char* name,
                     double value, Quantity quantity) {
    return {kind, from, to, name, Format_value(value, quantity)};
}

// The capacitor as it will be bought: its kind, and its rating where that sets its leakage.
Schematic::Part Capacitor(Point from, Point to, double c, const Capacitor_part& capacitor) {
    auto part = Part(Schematic::Part_kind::Capacitor, from, to, "C", c, Quantity::Capacitance);
    const Capacitor_kind& kind = *capacitor.kind;
    if (kind.ideal)
        return part;
    part.detail.emplace_back(kind.short_name);
    if (kind.leakage.per_cv > 0)
        part.detail.push_back(Format_value(capacitor.rated_voltage, Quantity::Voltage));
    part.polarised = kind.polarised;
    return part;
}

// Room to the left of the column for the widest word a part's lines hold ("polypropylene"), at
// about a third of a grid unit a letter.
constexpr double Detail_room = 1.6;

// The part's words to the left of its column, a line each, clear of its body: its name above the
// body's middle and its value below, or, with a kind and rating, the name and value above and
// those below; a polarised part's + beside its upper plate.
void Name_part(Schematic& s, const Schematic::Part& part) {
    constexpr double Line = 0.7;
    std::vector<std::string> above{part.name}, below{part.value};
    if (!part.detail.empty()) {
        above.push_back(part.value);
        below = part.detail;
    }
    const double middle = (part.from.y + part.to.y) / 2;
    // Clear of a capacitor's plates, which reach wider than a resistor's body.
    const double x =
        part.from.x -
        (part.kind == Schematic::Part_kind::Capacitor ? Schematic::Plate / 2 + 0.35 : 0.7);
    for (std::size_t i = 0; i < above.size(); ++i)
        s.labels.push_back(
            {{x, middle - Line / 2 - Line * static_cast<double>(above.size() - 1 - i)},
             above[i],
             Anchor::End});
    for (std::size_t i = 0; i < below.size(); ++i)
        s.labels.push_back(
            {{x, middle + Line / 2 + Line * static_cast<double>(i)}, below[i], Anchor::End});
    if (!part.detail.empty())
        s.least.x = std::min(s.least.x, -Detail_room);
    if (part.polarised)
        s.labels.push_back({{part.from.x + 0.7, middle - 0.5}, "+", Anchor::Start, true});
}

} // namespace

Schematic Astable_schematic(const Astable_analysis& a) {
    using Kind = Schematic::Part_kind;
    Schematic s = Common(a.conditions);
    constexpr double Node_y = 8;
    const auto r1 = Part(Kind::Resistor, {Column, Rail}, {Column, Discharge_y}, "R1", a.parts.r1,
                         Quantity::Resistance);
    const auto r2 = Part(Kind::Resistor, {Column, Discharge_y}, {Column, Node_y}, "R2", a.parts.r2,
                         Quantity::Resistance);
    const auto c = Capacitor({Column, Node_y}, {Column, Ground}, a.parts.c, a.capacitor);
    for (const auto& part : {r1, r2, c}) {
        s.parts.push_back(part);
        Name_part(s, part);
    }
    // R1 and R2 meet at the discharge pin; the capacitor drives threshold and trigger.
    s.wires.push_back({{Column, Discharge_y}, {Chip_left, Discharge_y}});
    s.wires.push_back({{Column, Node_y}, {Join_x, Node_y}});
    s.wires.push_back({{Chip_left, Threshold_y},
                       {Join_x, Threshold_y},
                       {Join_x, Trigger_y},
                       {Chip_left, Trigger_y}});
    s.junctions.insert(s.junctions.end(), {{Column, Rail},
                                           {Column, Discharge_y},
                                           {Column, Node_y},
                                           {Join_x, Node_y},
                                           {Column, Ground}});
    if (a.circuit == Circuit::Diode) {
        // Across R2, conducting from the discharge pin toward the capacitor: it charges through
        // R1 alone.
        constexpr double Diode_x = 5.6, Top = 5.6, Bottom = 7.4;
        s.wires.push_back({{Column, Top}, {Diode_x, Top}});
        s.wires.push_back({{Column, Bottom}, {Diode_x, Bottom}});
        s.parts.push_back({Kind::Diode, {Diode_x, Top}, {Diode_x, Bottom}, "D", ""});
        s.junctions.insert(s.junctions.end(), {{Column, Top}, {Column, Bottom}});
        // The drop in volts, "0.7 V", short enough for the room between the diode and the chip.
        if (!a.conditions.model.Ideal())
            s.labels.push_back({{Diode_x + 0.7, Top + 0.2},
                                Plain_number(a.conditions.model.Supply_used().diode_drop) + " V",
                                Anchor::Start,
                                true});
    }
    return s;
}

Schematic Monostable_schematic(const Monostable_analysis& m) {
    using Kind = Schematic::Part_kind;
    Schematic s = Common(m.conditions);
    constexpr double Node_y = 6, Input_x = 6.2;
    const auto r1 = Part(Kind::Resistor, {Column, Rail}, {Column, Node_y}, "R1", m.parts.r1,
                         Quantity::Resistance);
    const auto c = Capacitor({Column, Node_y}, {Column, Ground}, m.parts.c, m.capacitor);
    for (const auto& part : {r1, c}) {
        s.parts.push_back(part);
        Name_part(s, part);
    }
    // The capacitor on discharge and threshold; the trigger comes from outside.
    s.wires.push_back({{Column, Node_y}, {Join_x, Node_y}});
    s.wires.push_back({{Chip_left, Discharge_y},
                       {Join_x, Discharge_y},
                       {Join_x, Threshold_y},
                       {Chip_left, Threshold_y}});
    s.wires.push_back({{Chip_left, Trigger_y}, {Input_x, Trigger_y}});
    s.terminals.push_back({Input_x, Trigger_y});
    s.labels.push_back({{Input_x, Trigger_y + 0.6}, "trigger", Anchor::Middle});
    s.junctions.insert(s.junctions.end(),
                       {{Column, Rail}, {Column, Node_y}, {Join_x, Node_y}, {Column, Ground}});
    return s;
}

} // namespace design
