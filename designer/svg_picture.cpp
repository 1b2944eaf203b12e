/*
 * Turns QPainter calls into the text of an SVG document. A painter begun on the picture is handed
 * its engine, which remembers the pen, brush and transform it is told of and appends one element
 * to a shared body for each path, polygon, line or text item. Points go through the transform
 * before they are written, so the elements need no transform of their own. Text() then wraps the
 * body as it stands, so it is called after the painting.
 */
#include "svg_picture.h"

#include "values/number_text.h"
#include "values/printable_text.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>

#include <cmath>

namespace designer {

namespace {

// Coordinates to a hundredth of a pixel, written without the locale.
std::string Number(double value) {
    // Adding 0.0 turns negative zero into plain zero: -0.004 rounds to -0.0, which would otherwise
    // keep its sign, while 12.346 becomes 12.35.
    return design::Plain_number(std::round(value * 100) / 100 + 0.0);
}

std::string Escaped(const QString& text) {
    return design::Xml_escaped(text.toStdString());
}

std::string Colour(const QColor& colour) {
    // HexRgb drops the alpha, which Opacity writes as an attribute of its own.
    return colour.name(QColor::HexRgb).toStdString();
}

// Empty for an opaque colour; otherwise it starts with a space, so that callers can append it
// either way. An alpha of 128 gives 128/255, written as 0.5.
std::string Opacity(const char* attribute, const QColor& colour) {
    return colour.alpha() == 255
               ? std::string()
               : std::string(" ") + attribute + "=\"" + Number(colour.alphaF()) + "\"";
}

} // namespace

class Svg_engine final : public QPaintEngine {
public:
    // With AllFeatures the painter emulates nothing: it passes paths on whole and leaves the
    // transform to this engine.
    Svg_engine() : QPaintEngine(AllFeatures) {}

    // The body is not cleared here, so a second painter on the same picture adds to what the first
    // drew.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        // Only the parts flagged dirty are taken over; the others keep their last value.
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            pen_ = state.pen();
        if (dirty & DirtyBrush)
            brush_ = state.brush();
        if (dirty & DirtyTransform)
            transform_ = state.transform();
    }

    // Rectangles and ellipses also arrive here or in drawPolygon, as QPaintEngine's own versions
    // turn them into paths or polygons.
    void drawPath(const QPainterPath& path) override {
        std::string d;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element element = path.elementAt(i);
            const QPointF at = transform_.map(QPointF(element));
            switch (element.type) {
            case QPainterPath::MoveToElement:
                d += " M";
                break;
            case QPainterPath::LineToElement:
                d += " L";
                break;
            case QPainterPath::CurveToElement:
                d += " C";
                break;
            // A curve is one CurveToElement and two data elements. SVG wants one C before all
            // three points, so these add only their coordinates.
            case QPainterPath::CurveToDataElement:
                break;
            }
            // Appended piece by piece: GCC 12 warns falsely about " " + std::string.
            d.append(" ").append(Number(at.x())).append(" ").append(Number(at.y()));
        }
        Shape("path d=\"" + d.substr(1) + "\"", path.fillRule() == Qt::WindingFill);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        std::string list;
        for (int i = 0; i < count; ++i) {
            const QPointF at = transform_.map(points[i]);
            list.append(i ? " " : "").append(Number(at.x())).append(",").append(Number(at.y()));
        }
        // A polyline stays open and unfilled; the other modes are closed shapes.
        if (mode == PolylineMode)
            Stroke_only("polyline points=\"" + list + "\"");
        else
            Shape("polygon points=\"" + list + "\"", mode == WindingMode);
    }

    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QLineF line = transform_.map(lines[i]);
            Stroke_only("line x1=\"" + Number(line.x1()) + "\" y1=\"" + Number(line.y1()) +
                        "\" x2=\"" + Number(line.x2()) + "\" y2=\"" + Number(line.y2()) + "\"");
        }
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QPointF base = transform_.map(at);
        const QFont font = item.font();
        // A font sized in points has no pixel size; 9 points become 12 pixels at the 96 dpi that
        // metric() reports.
        const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
        // Qt draws text in the pen's colour, but SVG paints letters with their fill, so the pen
        // goes there.
        body_ += "<text x=\"" + Number(base.x()) + "\" y=\"" + Number(base.y()) +
                 "\" font-family=\"'" + Escaped(font.family()) + "', sans-serif\" font-size=\"" +
                 Number(pixels) + "\"" + (font.bold() ? " font-weight=\"bold\"" : "") + " fill=\"" +
                 Colour(pen_.color()) + "\"" + Opacity("fill-opacity", pen_.color()) + ">" +
                 Escaped(item.text()) + "</text>\n";
    }

    // The diagram draws no pictures.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    std::string body_;

private:
    std::string Stroke() const {
        if (pen_.style() == Qt::NoPen)
            return " stroke=\"none\"";
        // A pen of width 0 is Qt's one-pixel line, while SVG would draw nothing for it.
        const double width = pen_.widthF() > 0 ? pen_.widthF() : 1;
        std::string text = " stroke=\"" + Colour(pen_.color()) + "\"" +
                           Opacity("stroke-opacity", pen_.color()) + " stroke-width=\"" +
                           Number(width) + "\"";
        if (pen_.style() != Qt::SolidLine) {
            // Qt's dash lengths are in pen widths.
            std::string dashes;
            // A pattern of 4 and 2 at width 1.5 becomes "6 3".
            for (double length : pen_.dashPattern())
                dashes.append(dashes.empty() ? "" : " ").append(Number(length * width));
            text += " stroke-dasharray=\"" + dashes + "\"";
        }
        return text;
    }

    std::string Fill(bool winding) const {
        if (brush_.style() == Qt::NoBrush)
            return " fill=\"none\"";
        // Nonzero winding is SVG's default, so only the even-odd rule is written.
        return " fill=\"" + Colour(brush_.color()) + "\"" +
               Opacity("fill-opacity", brush_.color()) + (winding ? "" : " fill-rule=\"evenodd\"");
    }

    void Shape(const std::string& element, bool winding) {
        body_ += "<" + element + Fill(winding) + Stroke() + "/>\n";
    }
    // SVG fills a polyline black unless told not to.
    void Stroke_only(const std::string& element) {
        body_ += "<" + element + " fill=\"none\"" + Stroke() + "/>\n";
    }

    QPen pen_;
    QBrush brush_;
    QTransform transform_;
};

Svg_picture::Svg_picture(QSize size, const QString& title)
    : size_(size), title_(Escaped(title)), engine_(std::make_unique<Svg_engine>()) {}

// Defined here, where Svg_engine is complete, as unique_ptr needs that to delete it.
Svg_picture::~Svg_picture() = default;

QPaintEngine* Svg_picture::paintEngine() const {
    return engine_.get();
}

std::string Svg_picture::Text() const {
    const std::string width = std::to_string(size_.width()),
                      height = std::to_string(size_.height());
    // The viewBox equals the size, so one unit is one pixel. Square caps and bevel joins are
    // QPen's defaults, not SVG's, and the elements inherit them. The title was escaped in the
    // constructor.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
           "\" stroke-linecap=\"square\" stroke-linejoin=\"bevel\">\n<title>" + title_ +
           "</title>\n" + engine_->body_ + "</svg>\n";
}

int Svg_picture::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        // 960 pixels at 96 dpi are 254 mm.
        return qRound(size_.width() * 25.4 / 96);
    case PdmHeightMM:
        return qRound(size_.height() * 25.4 / 96);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt divides this by the same scale, which gives a ratio of 1.
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace designer
