#pragma once
// What a drawing's theme (`visio/theme/theme1.xml`) holds for its shapes: the colour scheme and its
// variations, the format scheme's fill, line and effect style lists, the text colours of its font
// styles, its typefaces and the variation style schemes that pick from the lists.

#include "control/import/ThemeColour.h"

#include <QByteArray>
#include <QHash>
#include <QPointF>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace DrawingViewer {

struct DrawingTheme {
    struct GradientStop {
        double position = 0.0; // 0..1
        ThemeColour colour;
        bool operator==(const GradientStop&) const = default;
    };
    struct Fill {
        enum class Kind { None, Solid, Gradient };
        Kind kind = Kind::None;
        ThemeColour colour;          // of a solid fill
        QVector<GradientStop> stops; // of a gradient, in order
        bool path = false;           // a path gradient runs from its centre out, else linear
        bool rectangular = false;    // of a path gradient: rectangles about the centre, else circles
        double angleDegrees = 0.0;   // of a linear gradient: clockwise from left to right
        QPointF centre{0.5, 0.5};    // of a path gradient, in shares of the bounding box
        bool operator==(const Fill&) const = default;
    };
    struct Line {
        double widthInches = 0.0;
        Fill fill;
        bool operator==(const Line&) const = default;
    };
    struct Shadow {
        ThemeColour colour;
        QPointF offsetInches; // y down
        bool operator==(const Shadow&) const = default;
    };
    struct Typefaces {
        QString latin, eastAsian, complexScript;
    };
    // One variation's choice of style list entries, 1-based as the lists are counted.
    struct VariationStyle {
        int fill = 0, line = 0, effect = 0, font = 0;
    };

    // The largest lists read; a theme has six entries a list and four variations.
    static constexpr int kMostEntries = 64;
    static constexpr int kMostStops = 64;

    QHash<QString, QColor> schemeColours; // dk1, lt1, dk2, lt2, accent1..6, hlink, folHlink
    QVector<std::array<QColor, 7>> variationColours;
    QVector<std::array<VariationStyle, 4>> variationStyles;
    QVector<Fill> fills;
    QVector<Line> lines;
    QVector<std::optional<Shadow>> effects;
    QVector<Line> connectorLines;
    QVector<ThemeColour> fontColours;
    Typefaces majorFont, minorFont;

    // The theme in `xml`; nothing when it is no theme, malformed or declares a document type.
    static std::optional<DrawingTheme> read(const QByteArray& xml);
};

} // namespace DrawingViewer
