#include "sheet_printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace designer {

bool Print_design_sheet(QPrinter& printer, const Design_sheet& sheet) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    Paint_design_sheet(painter, QRectF(painter.viewport()), printer.resolution(), sheet);
    return painter.end();
}

bool Print_with_dialog(QWidget* parent, const Design_sheet& sheet) {
    QPrinter printer(QPrinter::HighResolution);
    // Printed to a file, the file is named as the design's other files are.
    printer.setDocName(sheet.name);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle("Print design sheet");
    // The sheet is one page: there is no range to choose.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return true;
    return Print_design_sheet(printer, sheet);
}

} // namespace designer
