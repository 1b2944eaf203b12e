#pragma once

#include <QFont>

namespace ui {

// The window's font, "MS Sans Serif" at the character height the screen's DPI calls for. Where
// that font is missing or cannot scale, the font Windows puts in its place, or fonts of nearly
// the same widths, stand in for it.
QFont Window_font(int font_height);

} // namespace ui
