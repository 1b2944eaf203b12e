#pragma once

#include "pictures/waveform.h"

#include <string>

namespace design {

// The timing diagram as a standalone SVG picture: the output above, the capacitor's voltage
// between its thresholds below, the high and low times marked, a time axis. Its colours follow
// the reader's light or dark scheme; its title says in words what it shows, for a screen reader.
std::string Waveform_svg(const Waveform& wave);

// What the diagram shows, in words: "Timing diagram: high 1.2 ms, low 800 µs, period 2 ms".
std::string Waveform_summary(const Waveform& wave);

} // namespace design
