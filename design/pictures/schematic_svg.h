#pragma once

#include "pictures/schematic.h"

#include <string>

namespace design {

// The schematic as a standalone SVG picture, drawn as the designer draws it: wires, parts with
// their names and values, the chip with its pins, in the reader's light or dark scheme; its title
// lists the parts and the chip in words, for a screen reader.
std::string Schematic_svg(const Schematic& schematic);

// What the schematic shows, in words, for a screen reader: "R1 180 kΩ, R2 390 kΩ, C 1.5 nF C0G,
// NE555, Vcc 5 V".
std::string Schematic_words(const Schematic& schematic);

} // namespace design
