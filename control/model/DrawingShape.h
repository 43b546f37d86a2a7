#pragma once
// A shape of a page as the import leaves it: one path in page inches with the look it is drawn with:
// pen, fill, shadow and arrowheads. libvisio sends fill and outline of a shape as separate shapes.

#include <QColor>
#include <QPainterPath>
#include <QPair>
#include <QPointF>
#include <QSharedData>
#include <QSharedDataPointer>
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

    bool operator==(const ShapeStroke&) const = default;
};

struct ShapeGradient {
    enum class Style { Linear, Axial, Radial, Rectangular };
    Style style = Style::Linear;
    QColor startColor = Qt::white;
    QColor endColor = Qt::black;
    double angleDegrees = 0.0; // counter-clockwise; 0 runs from the top down
    double border = 0.0;       // share of the shape the start colour keeps, 0..1
    QPointF centre{0.5, 0.5};  // of radial and rectangular gradients, in shares of the bounding box
    // A theme's gradient of several stops (position 0..1, colour), in place of the two colours and
    // the border: along the angle for a linear one, from the centre out for the others.
    QVector<QPair<double, QColor>> stops;

    bool operator==(const ShapeGradient&) const = default;
};

// A fill pattern as parallel hairlines: one set, two crossed at right angles, or a third between them.
struct ShapeHatch {
    enum class Style { Single, Double, Triple };
    Style style = Style::Single;
    QColor color = Qt::black;
    double distanceInches = 0.1; // between neighbouring lines of a set
    double angleDegrees = 0.0;   // counter-clockwise from the horizontal
    bool onBackground = false;   // the fill's colour under the lines, or nothing

    bool operator==(const ShapeHatch&) const = default;
};

struct ShapeFill {
    enum class Kind { None, Solid, Gradient, Hatch };
    Kind kind = Kind::None;
    QColor color = Qt::white; // alpha carries the fill opacity; a hatch's background
    ShapeGradient gradient;
    ShapeHatch hatch;
    Qt::FillRule rule = Qt::OddEvenFill;

    bool operator==(const ShapeFill&) const = default;
};

// An arrowhead: libvisio's marker outline in its own view box, scaled to `widthInches` across and
// placed with the view box's top centre (the tip) on the line's end.
struct ShapeMarker {
    QPainterPath outline;
    QRectF viewBox;
    double widthInches = 0.0;
    bool centred = false; // the marker's centre, not its tip, sits on the end point
    bool isPresent() const { return !outline.isEmpty() && widthInches > 0.0; }
    bool operator==(const ShapeMarker&) const = default;
};

struct ShapeShadow {
    bool visible = false;
    QColor color = Qt::gray;
    QPointF offsetInches;

    bool operator==(const ShapeShadow&) const = default;
};

// How a shape is drawn. Shapes drawn alike share one look, as a large drawing repeats a few styles
// over thousands of shapes; a shape whose look is changed gets its own copy first.
struct ShapeLook : QSharedData {
    ShapeStroke stroke;
    ShapeFill fill;
    ShapeShadow shadow;
    ShapeMarker startMarker;
    ShapeMarker endMarker;

    bool operator==(const ShapeLook& other) const {
        return stroke == other.stroke && fill == other.fill && shadow == other.shadow &&
               startMarker == other.startMarker && endMarker == other.endMarker;
    }
};

struct DrawingShape {
    QPainterPath path; // page inches, y down
    QSharedDataPointer<ShapeLook> look{new ShapeLook};
};

} // namespace DrawingViewer
