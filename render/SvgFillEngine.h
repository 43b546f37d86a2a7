#pragma once
// QSvgGenerator writes no texture or pattern fills: a shape so filled (a rectangular gradient, a
// hatch) came out unfilled. This engine passes every painting call on to a painter on the generator
// and gives such shapes a solid fill of the texture's mean colour, or the pattern's colour at the
// share of it the pattern covers; gradients take their brush's transform into their points, and
// cosmetic pens become pens of the same width in page units. The generator writes no clip paths
// either, so the engine clips by hand: fills and strokes become their outlines cut to the clip,
// pictures lose their pixels outside it. It reports itself as SVG, so what keeps pictures as
// pixels on screens keeps them vector here.

#include <QPaintEngine>
#include <QPainterPath>
#include <optional>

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
    void clip(const QPainterPath& devicePath, Qt::ClipOperation operation);
    // The clip in the target's current coordinates, or nothing when drawing is not clipped.
    std::optional<QPainterPath> currentClip() const;
    void drawClipped(const QPainterPath& path, const QPainterPath& clip, bool filled);
    void drawImageClipped(const QRectF& rect, const QImage& image, const QRectF& source,
                          const QPainterPath& clip, Qt::ImageConversionFlags flags);

    QPainter& m_target;
    // The painter's clip in device coordinates, as its clip operations have built it.
    std::optional<QPainterPath> m_clip;
    bool m_clipEnabled = true;
};

} // namespace DrawingViewer
