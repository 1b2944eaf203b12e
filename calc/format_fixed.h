#pragma once

#include <string>

namespace calc {

// Fixed-point text with exactly `decimals` digits after the point, rounded to nearest, never an
// exponent and never locale-dependent; padded on the left with spaces to `width`, never cut.
std::string Format_fixed(double value, int width, int decimals);

} // namespace calc
