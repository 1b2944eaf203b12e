#pragma once

#include "design_sheet.h"

class QPrinter;
class QWidget;

namespace designer {

// Prints the sheet on one page of the printer as it is set up; false when the printer could not
// be started (no such printer, a file that cannot be written).
bool Print_design_sheet(QPrinter& printer, const Design_sheet& sheet);

// The print dialog, set to one A4 page named after the design; prints once it is accepted.
// Gives false only for a print that was asked for and failed.
bool Print_with_dialog(QWidget* parent, const Design_sheet& sheet);

} // namespace designer
