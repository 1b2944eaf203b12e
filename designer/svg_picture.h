#pragma once

#include <QPaintDevice>
#include <QSize>
#include <QString>

#include <memory>
#include <string>

namespace designer {

class Svg_engine;

// A paint device that keeps what a QPainter draws on it as SVG: paths, lines and polygons with
// their pen and brush, and text as <text> in the painter's font, so that the picture stays
// editable. It knows only what the timing diagram draws; images are left out. It exists because the
// Windows build has no Qt Svg: Debian's archive serves no qt6-svg source to build it from.
class Svg_picture : public QPaintDevice {
public:
    Svg_picture(QSize size, const QString& title);
    ~Svg_picture() override;

    QPaintEngine* paintEngine() const override;
    // The whole document, once the painter has ended.
    std::string Text() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::string title_;
    std::unique_ptr<Svg_engine> engine_;
};

} // namespace designer
