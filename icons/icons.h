#pragma once

#include <QIcon>

namespace icons {

// The three 32 x 32 icons, decoded from the XPM pictures compiled into the program: no file, no
// resource and no image-format plugin is looked up for them at start.
QIcon Program_icon();  // the square wave, for the program
QIcon Window_icon();   // the DIL-8 "555" chip, for the window
QIcon Designer_icon(); // the output and the capacitor voltage, for the designer

} // namespace icons
