#pragma once

#include "pictures/schematic.h"
#include "pictures/waveform.h"

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace designer {

// What a printed design sheet holds: the design's name, the entries in use under their whole
// names, and the chosen result's details, timing diagram and schematic.
struct Design_sheet {
    QString title;
    QString name; // the design's, as its files are named
    std::vector<std::pair<QString, QString>> entries;
    QStringList details;
    std::optional<design::Waveform> waveform;
    std::optional<design::Schematic> schematic;
};

// Lays the sheet out on one page: `page` is the area to fill, in the painter's units, at
// `dots_per_inch`, so that its words are a readable size on paper.
void Paint_design_sheet(QPainter& painter, const QRectF& page, double dots_per_inch,
                        const Design_sheet& sheet);

// The sheet as a PDF of one A4 page, through Qt's PDF writer.
QByteArray Design_sheet_pdf(const Design_sheet& sheet);

} // namespace designer
