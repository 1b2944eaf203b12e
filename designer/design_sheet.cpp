/*
 * Paints a design's title, entries, details and two pictures on one page, from top to bottom. A
 * running height y carries the end of one part to the start of the next, so the pictures get what
 * the words leave. Sizes are given in points and turned into dots, which keeps them alike at any
 * resolution. Design_sheet_pdf sends the same painting to a PDF held in memory.
 */
#include "design_sheet.h"

#include "schematic_view.h"
#include "timing_diagram.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace designer {
namespace {

// Points on paper: the words' sizes, and the room between the sheet's parts.
constexpr double Body_points = 9.5, Title_points = 15, Gap_points = 8;

QFont Sized(QFont font, double points, double dots_per_inch, bool bold = false) {
    // 9.5 points at 300 dots per inch give 9.5 * 300 / 72 = 39.6, so 40 pixels. The least is 1,
    // because Qt refuses a pixel size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * dots_per_inch / 72))));
    font.setBold(bold);
    return font;
}

// Draws the words in a column's width from `top` and gives where they end.
double Paragraph(QPainter& painter, const QRectF& column, double top, const QString& text) {
    const QRectF room(column.left(), top, column.width(), column.bottom() - top);
    // Measured with the flags used for drawing, so the end returned is that of the wrapped words.
    const QRectF used = painter.boundingRect(room, Qt::TextWordWrap, text);
    painter.drawText(room, Qt::TextWordWrap, text);
    return used.bottom();
}

} // namespace

void Paint_design_sheet(QPainter& painter, const QRectF& page, double dots_per_inch,
                        const Design_sheet& sheet) {
    painter.save();
    const QFont base = painter.font();
    const double gap = Gap_points * dots_per_inch / 72;
    double y = page.top();

    painter.setFont(Sized(base, Title_points, dots_per_inch, true));
    y = Paragraph(painter, page, y, sheet.title) + gap;

    // The entries in three columns of "name: text".
    painter.setFont(Sized(base, Body_points, dots_per_inch));
    const QFontMetricsF metrics(painter.font());
    const int columns = 3;
    const double column_width = (page.width() - gap * (columns - 1)) / columns;
    // Rounded up: 7 entries make (7 + 2) / 3 = 3 rows, and entry 4 lands in column 1, row 1. No
    // entries make 0 rows, but the loop that divides by rows is then not entered.
    const std::size_t rows = (sheet.entries.size() + columns - 1) / columns;
    double bottom = y;
    for (std::size_t i = 0; i < sheet.entries.size(); ++i) {
        const auto& [name, text] = sheet.entries[i];
        const double left = page.left() + static_cast<double>(i / rows) * (column_width + gap);
        const double top = y + static_cast<double>(i % rows) * metrics.lineSpacing();
        const QString line = metrics.elidedText(name + ": " + text, Qt::ElideRight, column_width);
        // A point given to drawText is the baseline, hence the ascent.
        painter.drawText(QPointF(left, top + metrics.ascent()), line);
        bottom = std::max(bottom, top + metrics.lineSpacing());
    }
    y = bottom + gap;

    // The details, a paragraph a line.
    for (const QString& line : sheet.details)
        y = Paragraph(painter, page, y, line);
    y += gap;

    // The diagram and the schematic side by side in what is left, no taller than wide.
    const double half = (page.width() - gap) / 2;
    const double height = std::min(page.bottom() - y, half);
    // Nothing is left when the words fill the page, and the pictures are then dropped.
    if (height > 0) {
        painter.setFont(Sized(base, Body_points * 0.9, dots_per_inch));
        if (sheet.waveform)
            Paint_timing_diagram(painter, QRectF(page.left(), y, half, height * 0.6),
                                 *sheet.waveform);
        if (sheet.schematic)
            Paint_schematic(painter, QRectF(page.left() + half + gap, y, half, height),
                            *sheet.schematic, Body_points * 0.8 * dots_per_inch / 72);
    }
    painter.restore();
}

QByteArray Design_sheet_pdf(const Design_sheet& sheet) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The painter and then the writer are destroyed at the end of this block, which completes
        // the PDF before it is returned.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        writer.setResolution(300);
        writer.setTitle(sheet.title);
        writer.setCreator("555 timer designer");
        QPainter painter(&writer);
        Paint_design_sheet(painter, QRectF(painter.viewport()), writer.resolution(), sheet);
    }
    return pdf;
}

} // namespace designer
