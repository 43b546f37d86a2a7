/*
 * Paints through to a target painter on the SVG generator, rewriting what the generator cannot
 * write. updateState copies each changed piece of painter state onto the target, swaps brushes
 * through writable() and turns cosmetic pens into sized ones. It also gathers clip operations into
 * one device-space path in m_clip. Each draw call asks currentClip() for that path in the target's
 * current coordinates; with no clip it forwards the call unchanged. Otherwise it cuts fills and
 * strokes to the clip, masks pictures, and drops text lying wholly outside. begin fails unless the
 * target is already active.
 */
#include "render/SvgFillEngine.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QTextItem>
#include <cmath>

namespace DrawingViewer {

namespace {

// Averages colour weighted by each pixel's alpha, and alpha over all pixels: a two-pixel texture
// of opaque red and fully transparent black gives red (255·1 + 0)/1 = 255 with alpha 1/2, a
// half-transparent red.
QColor meanColour(const QImage& texture) {
    const QImage pixels = texture.convertToFormat(QImage::Format_ARGB32);
    double red = 0, green = 0, blue = 0, alpha = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const double a = qAlpha(row[x]) / 255.0;
            red += qRed(row[x]) * a;
            green += qGreen(row[x]) * a;
            blue += qBlue(row[x]) * a;
            alpha += a;
        }
    }
    // Also covers an empty image, where nothing was summed and the pixel count would be zero.
    if (alpha <= 0.0) {
        return Qt::transparent;
    }
    const double count = double(pixels.width()) * pixels.height();
    return QColor::fromRgbF(float(red / alpha / 255.0), float(green / alpha / 255.0),
                            float(blue / alpha / 255.0), float(alpha / count));
}

// Roughly how much of the area Qt's hatch and dot patterns cover.
double coverOf(Qt::BrushStyle style) {
    switch (style) {
    case Qt::Dense1Pattern:
        return 0.94;
    case Qt::Dense2Pattern:
        return 0.81;
    case Qt::Dense3Pattern:
        return 0.56;
    case Qt::Dense4Pattern:
        return 0.5;
    case Qt::Dense5Pattern:
        return 0.44;
    case Qt::Dense6Pattern:
        return 0.19;
    case Qt::Dense7Pattern:
        return 0.06;
    default:
        return 0.25; // lines and crosses
    }
}

// The generator writes a gradient's own coordinates and drops the brush's transform, which the
// painter sets when it draws shapes in device coordinates. A transform that keeps angles (scaling,
// turning, moving) is taken into the gradient's points instead.
QBrush withTransformTaken(const QBrush& brush) {
    const QTransform& t = brush.transform();
    const QGradient* gradient = brush.gradient();
    // Only logical-mode gradients are rewritten, and only under a transform of at most rotation
    // type, with no shear or projection; every other brush passes unchanged.
    if (t.isIdentity() || !gradient || gradient->coordinateMode() != QGradient::LogicalMode ||
        t.type() > QTransform::TxRotate) {
        return brush;
    }
    const double xScale = std::hypot(t.m11(), t.m12());
    const double yScale = std::hypot(t.m21(), t.m22());
    // Unequal axis scales would stretch a circle into an ellipse, which a single radius cannot
    // hold, so such brushes are kept. The test is relative: scales 2 and 2.0000001 differ by less
    // than 2e-6 and count as equal.
    if (std::abs(xScale - yScale) > 1e-6 * std::max(xScale, yScale)) {
        return brush;
    }
    if (gradient->type() == QGradient::LinearGradient) {
        const auto& linear = static_cast<const QLinearGradient&>(*gradient);
        QLinearGradient taken(t.map(linear.start()), t.map(linear.finalStop()));
        taken.setStops(linear.stops());
        taken.setSpread(linear.spread());
        return QBrush(taken);
    }
    if (gradient->type() == QGradient::RadialGradient) {
        const auto& radial = static_cast<const QRadialGradient&>(*gradient);
        // Radii grow by the common scale: under a transform scaling by 3, a radius of 10 becomes
        // 30.
        QRadialGradient taken(t.map(radial.center()), radial.centerRadius() * xScale,
                              t.map(radial.focalPoint()), radial.focalRadius() * xScale);
        taken.setStops(radial.stops());
        taken.setSpread(radial.spread());
        return QBrush(taken);
    }
    return brush;
}

} // namespace

// Claiming every feature makes QPainter hand all drawing to this engine rather than breaking it
// into simpler calls first.
SvgFillEngine::SvgFillEngine(QPainter& target) : QPaintEngine(QPaintEngine::AllFeatures), m_target(target) {}

// Painting can begin only while the target is active, since every call is forwarded to it.
bool SvgFillEngine::begin(QPaintDevice*) {
    return m_target.isActive();
}

bool SvgFillEngine::end() {
    return true;
}

QBrush SvgFillEngine::writable(const QBrush& brush) {
    const Qt::BrushStyle style = brush.style();
    if (style == Qt::TexturePattern) {
        return QBrush(meanColour(brush.textureImage()));
    }
    // Dense1 through DiagCross are the hatch and dot styles; each becomes its colour with alpha
    // scaled by coverOf, so an opaque colour in Dense4Pattern gets alpha 0.5.
    if (style >= Qt::Dense1Pattern && style <= Qt::DiagCrossPattern) {
        QColor colour = brush.color();
        colour.setAlphaF(float(colour.alphaF() * coverOf(style)));
        return QBrush(colour);
    }
    return withTransformTaken(brush);
}

void SvgFillEngine::updateState(const QPaintEngineState& state) {
    const DirtyFlags dirty = state.state();
    // The pen is rebuilt when the transform changes too, because a cosmetic pen's width in page
    // units depends on it.
    if (dirty & (DirtyPen | DirtyTransform)) {
        QPen pen = state.pen();
        pen.setBrush(writable(pen.brush()));
        // A cosmetic pen is written as a non-scaling stroke, which not every SVG reader knows: one
        // that does not draws a one-pixel line an inch wide. Its width in the page's units draws
        // the same at the page's size in every reader.
        if (pen.isCosmetic() && pen.style() != Qt::NoPen) {
            const QTransform& transform = state.transform();
            // The square root of the determinant's magnitude is the mean linear scale: scaling x
            // by 4 and y by 1 gives 2, so a one-pixel cosmetic pen becomes 0.5 units wide. A width
            // of 0 counts as one pixel.
            const double scale = std::sqrt(std::abs(transform.determinant()));
            if (scale > 0.0) {
                pen.setWidthF((pen.widthF() > 0.0 ? pen.widthF() : 1.0) / scale);
                pen.setCosmetic(false);
            }
        }
        m_target.setPen(pen);
    }
    if (dirty & DirtyBrush) {
        m_target.setBrush(writable(state.brush()));
    }
    if (dirty & DirtyBrushOrigin) {
        m_target.setBrushOrigin(state.brushOrigin());
    }
    if (dirty & DirtyFont) {
        m_target.setFont(state.font());
    }
    if (dirty & DirtyTransform) {
        m_target.setTransform(state.transform());
    }
    if (dirty & DirtyOpacity) {
        m_target.setOpacity(state.opacity());
    }
    if (dirty & DirtyHints) {
        m_target.setRenderHints(state.renderHints());
    }
    if (dirty & DirtyBackground) {
        m_target.setBackground(state.backgroundBrush());
    }
    if (dirty & DirtyBackgroundMode) {
        m_target.setBackgroundMode(state.backgroundMode());
    }
    if (dirty & DirtyClipPath) {
        // Clip paths arrive in the painter's coordinates of that moment; mapping them to device
        // coordinates here lets later draws under other transforms still use them.
        clip(state.transform().map(state.clipPath()), state.clipOperation());
    }
    if (dirty & DirtyClipRegion) {
        QPainterPath region;
        region.addRegion(state.clipRegion());
        clip(state.transform().map(region), state.clipOperation());
    }
    if (dirty & DirtyClipEnabled) {
        m_clipEnabled = state.isClipEnabled();
    }
}

// NoClip forgets the clip and ReplaceClip takes the new path. IntersectClip narrows the old clip,
// or starts from the new path when there was none.
void SvgFillEngine::clip(const QPainterPath& devicePath, Qt::ClipOperation operation) {
    switch (operation) {
    case Qt::NoClip:
        m_clip.reset();
        break;
    case Qt::ReplaceClip:
        m_clip = devicePath;
        break;
    case Qt::IntersectClip:
        m_clip = m_clip ? m_clip->intersected(devicePath) : devicePath;
        break;
    }
}

std::optional<QPainterPath> SvgFillEngine::currentClip() const {
    if (!m_clip || !m_clipEnabled) {
        return std::nullopt;
    }
    bool invertible = false;
    // The device clip is brought back into the coordinates in which the next draw call's geometry
    // is given.
    const QTransform toTarget = m_target.transform().inverted(&invertible);
    if (!invertible) {
        return QPainterPath(); // a flat transform covers no area, so nothing of it is inside the clip
    }
    return toTarget.map(*m_clip);
}

void SvgFillEngine::drawClipped(const QPainterPath& path, const QPainterPath& clip, bool filled) {
    const QPen pen = m_target.pen();
    const QBrush brush = m_target.brush();
    m_target.save();
    if (filled && brush.style() != Qt::NoBrush) {
        m_target.setPen(Qt::NoPen);
        // A fill whose control points lie wholly inside the clip is drawn as it is; only one
        // crossing the clip's edge is cut.
        m_target.drawPath(clip.contains(path.controlPointRect()) ? path : path.intersected(clip));
    }
    if (pen.style() != Qt::NoPen) {
        // The clip test uses the stroke's outline, so the line's full width and caps count, not
        // just its centre path.
        QPainterPathStroker stroker(pen);
        if (pen.isCosmetic()) {
            const double scale = std::sqrt(std::abs(m_target.transform().determinant()));
            // A cosmetic pen's outline is built at its pixel width divided by the target's scale,
            // as updateState sizes such pens.
            stroker.setWidth((pen.widthF() > 0.0 ? pen.widthF() : 1.0) / (scale > 0.0 ? scale : 1.0));
        }
        const QPainterPath outline = stroker.createStroke(path);
        if (clip.contains(outline.controlPointRect())) {
            m_target.setPen(pen);
            m_target.setBrush(Qt::NoBrush);
            m_target.drawPath(path); // wholly inside: it stays a line
        } else {
            m_target.setPen(Qt::NoPen);
            m_target.setBrush(pen.brush());
            // A stroke crossing the clip is drawn as its cut outline filled with the pen's brush,
            // so in the SVG it is a filled area, no longer a line.
            m_target.drawPath(outline.intersected(clip));
        }
    }
    m_target.restore();
}

void SvgFillEngine::drawImageClipped(const QRectF& rect, const QImage& image, const QRectF& source,
                                     const QPainterPath& clip, Qt::ImageConversionFlags flags) {
    if (clip.contains(rect)) {
        m_target.drawImage(rect, image, source, flags);
        return;
    }
    if (!clip.intersects(rect) || rect.isEmpty() || source.isEmpty()) {
        return;
    }
    // The pixels outside the clip become transparent, in a copy of the part of the image drawn.
    const QRect pixels = source.toAlignedRect().intersected(image.rect());
    QImage masked(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    masked.fill(Qt::transparent);
    // Maps target coordinates into the copy's pixels: rect's corner to the origin, scaled by
    // source size over rect size, then shifted from source to copy origin. With rect at (100,100)
    // sized 50x50 and source (0,0) sized 100x100, point (125,125) lands on pixel (50,50).
    const QTransform toPixels =
        QTransform::fromTranslate(-rect.left(), -rect.top()) *
        QTransform::fromScale(source.width() / rect.width(), source.height() / rect.height()) *
        QTransform::fromTranslate(source.left() - pixels.left(), source.top() - pixels.top());
    QPainter mask(&masked);
    mask.setRenderHint(QPainter::Antialiasing);
    mask.setClipPath(toPixels.map(clip));
    mask.drawImage(0, 0, image, pixels.left(), pixels.top(), pixels.width(), pixels.height(), flags);
    mask.end();
    // The source rectangle is shifted by the copy's origin, since the copy starts at
    // pixels.topLeft() of the original.
    m_target.drawImage(rect, masked, source.translated(-pixels.topLeft()), flags);
}

void SvgFillEngine::drawPath(const QPainterPath& path) {
    if (const std::optional<QPainterPath> clip = currentClip()) {
        drawClipped(path, *clip, true);
        return;
    }
    m_target.drawPath(path);
}

void SvgFillEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) {
    if (const std::optional<QPainterPath> clip = currentClip()) {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + pointCount)));
        // A polyline stays open and is only stroked; the polygon modes close the path and keep
        // their fill rule for the clipped fill.
        if (mode != PolylineMode) {
            path.closeSubpath();
            path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        }
        drawClipped(path, *clip, mode != PolylineMode);
        return;
    }
    switch (mode) {
    case PolylineMode:
        m_target.drawPolyline(points, pointCount);
        break;
    case WindingMode:
        m_target.drawPolygon(points, pointCount, Qt::WindingFill);
        break;
    default:
        m_target.drawPolygon(points, pointCount, Qt::OddEvenFill);
        break;
    }
}

void SvgFillEngine::drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) {
    if (const std::optional<QPainterPath> clip = currentClip()) {
        drawImageClipped(rect, pixmap.toImage(), source, *clip, Qt::AutoColor);
        return;
    }
    m_target.drawPixmap(rect, pixmap, source);
}

void SvgFillEngine::drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                              Qt::ImageConversionFlags flags) {
    if (const std::optional<QPainterPath> clip = currentClip()) {
        drawImageClipped(rect, image, source, *clip, flags);
        return;
    }
    m_target.drawImage(rect, image, source, flags);
}

void SvgFillEngine::drawTextItem(const QPointF& position, const QTextItem& item) {
    // Text stays text: it is left out when wholly outside the clip, else written whole.
    if (const std::optional<QPainterPath> clip = currentClip()) {
        // The box runs from the ascent above the baseline to the descent below it, across the
        // item's width.
        const QRectF box(position.x(), position.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        if (!clip->intersects(box)) {
            return;
        }
    }
    m_target.drawTextItem(position, item);
}

} // namespace DrawingViewer
