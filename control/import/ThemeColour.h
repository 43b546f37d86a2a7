#pragma once
// A colour as a theme names it: a fixed colour, a colour of the theme's scheme or the placeholder a
// style list leaves to the shape (`phClr`), with the tints, shades and other changes applied in order.

#include <QColor>
#include <QString>
#include <QVector>
#include <functional>

namespace DrawingViewer {

struct ThemeColour {
    enum class Source { None, Fixed, Scheme, Placeholder };
    enum class Change { Tint, Shade, Alpha, LumMod, LumOff, SatMod };
    struct Step {
        Change change;
        double amount; // a share: 100 % is 1.0
        bool operator==(const Step&) const = default;
    };

    Source source = Source::None;
    QColor fixed;
    QString scheme; // dk1, lt1, accent1 ... as the scheme names them
    QVector<Step> steps;

    bool isSet() const { return source != Source::None; }
    // The colour with `scheme` looking up the theme's colours and `placeholder` standing for phClr.
    QColor resolved(const std::function<QColor(const QString&)>& scheme, const QColor& placeholder) const;
    bool operator==(const ThemeColour&) const = default;
};

} // namespace DrawingViewer
