#pragma once
// A shape of a page as the import leaves it: one path in page inches with the pen, fill, shadow and
// arrowheads it is drawn with. libvisio sends fill and outline of a shape as separate shapes.

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QVector>

namespace DrawingViewer {

struct ShapeStroke {
    bool visible = false;
    QColor color = Qt::black;    // alpha carries the stroke opacity
    double widthInches = 0.0;    // 0 draws a hairline
    QVector<double> dashPattern; // lengths in stroke widths, empty for a solid line
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::MiterJoin;
};

struct ShapeGradient {
    enum class Style { Linear, Axial, Radial, Rectangular };
    Style style = Style::Linear;
    QColor startColor = Qt::white;
    QColor endColor = Qt::black;
    double angleDegrees = 0.0; // counter-clockwise; 0 runs from the top down
    double border = 0.0;       // share of the shape the start colour keeps, 0..1
    QPointF centre{0.5, 0.5};  // of radial and rectangular gradients, in shares of the bounding box
};

// A fill pattern as parallel hairlines: one set, two crossed at right angles, or a third between them.
struct ShapeHatch {
    enum class Style { Single, Double, Triple };
    Style style = Style::Single;
    QColor color = Qt::black;
    double distanceInches = 0.1; // between neighbouring lines of a set
    double angleDegrees = 0.0;   // counter-clockwise from the horizontal
    bool onBackground = false;   // the fill's colour under the lines, or nothing
};

struct ShapeFill {
    enum class Kind { None, Solid, Gradient, Hatch };
    Kind kind = Kind::None;
    QColor color = Qt::white; // alpha carries the fill opacity; a hatch's background
    ShapeGradient gradient;
    ShapeHatch hatch;
    Qt::FillRule rule = Qt::OddEvenFill;
};

// An arrowhead: libvisio's marker outline in its own view box, scaled to `widthInches` across and
// placed with the view box's top centre (the tip) on the line's end.
struct ShapeMarker {
    QPainterPath outline;
    QRectF viewBox;
    double widthInches = 0.0;
    bool centred = false; // the marker's centre, not its tip, sits on the end point
    bool isPresent() const { return !outline.isEmpty() && widthInches > 0.0; }
};

struct ShapeShadow {
    bool visible = false;
    QColor color = Qt::gray;
    QPointF offsetInches;
};

struct DrawingShape {
    QPainterPath path; // page inches, y down
    ShapeStroke stroke;
    ShapeFill fill;
    ShapeShadow shadow;
    ShapeMarker startMarker;
    ShapeMarker endMarker;
};

} // namespace DrawingViewer
