#pragma once
// What a drawing's theme gives one shape where its cells leave the choice to the theme: each part
// is set only where the shape's own cells, its master's or its style sheets' say "themed".

#include "control/model/DrawingShape.h"
#include "control/model/DrawingText.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace DrawingViewer {

struct ThemedShape {
    std::optional<ShapeFill> fill;
    std::optional<QColor> strokeColour;
    std::optional<double> strokeWidthInches;
    bool strokeHidden = false;
    std::optional<ShapeShadow> shadow;
    std::optional<QColor> textColour;
    // The theme's typeface for text, and its East Asian and complex script faces for the letters
    // the first lacks; empty where the shape names its own font.
    QStringList fontFamilies;

    // The theme's parts over what libvisio made of the shape's stand-in values: a fill only where
    // libvisio draws one, a line only where it draws a line.
    void applyTo(ShapeLook& look) const;
    void applyTo(TextSpan& span) const;

    bool isEmpty() const {
        return !fill && !strokeColour && !strokeWidthInches && !strokeHidden && !shadow && !textColour &&
               fontFamilies.isEmpty();
    }
};

// The themed shapes of each page, by the shape's id; pages in the drawing's order, with their names
// and the ids of all their shapes in the order libvisio draws them (a group before its members).
struct ThemedPages {
    struct Page {
        QString name;
        QHash<unsigned, ThemedShape> shapes;
        QVector<unsigned> order;
        QHash<unsigned, int> placeInOrder;
        QVector<bool> drawsGeometry; // of each shape in `order`: its own or its master's
    };
    QVector<Page> pages;
    // The theme's parts over what libvisio made of the shape's stand-in values: a fill only where
    // libvisio draws one, a line only where it draws a line.
    void applyTo(ShapeLook& look) const;
    void applyTo(TextSpan& span) const;

    bool isEmpty() const { return pages.isEmpty(); }
};

} // namespace DrawingViewer
