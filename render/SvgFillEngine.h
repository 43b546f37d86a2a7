#pragma once
// QSvgGenerator writes no texture or pattern fills: a shape so filled (a rectangular gradient, a
// hatch) came out unfilled. This engine passes every painting call on to a painter on the generator
// and gives such shapes a solid fill of the texture's mean colour, or the pattern's colour at the
// share of it the pattern covers; gradients take their brush's transform into their points, and
// cosmetic pens become pens of the same width in page units. It reports itself as SVG, so what
// keeps pictures as pixels on screens keeps them vector here.

#include <QPaintEngine>

namespace DrawingViewer {

class SvgFillEngine : public QPaintEngine {
public:
    explicit SvgFillEngine(QPainter& target);

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& position, const QTextItem& item) override;
    Type type() const override { return QPaintEngine::SVG; }

    // The solid brush that stands in for `brush`, or `brush` itself when the generator writes it.
    static QBrush writable(const QBrush& brush);

private:
    QPainter& m_target;
};

} // namespace DrawingViewer
