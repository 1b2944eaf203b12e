#pragma once

#include <string>

namespace design {

// The shortest text that reads back as the same double, in any locale: "4700", "1e-07".
std::string Plain_number(double value);

} // namespace design
