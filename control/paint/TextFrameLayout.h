#pragma once
// A text frame laid out with QTextLayout: paragraphs wrapped to the frame's width, aligned, and
// placed vertically as the frame says. Built once per frame and drawn at any zoom, because the
// layout works in a fixed resolution of its own and does not depend on the device. The lines are
// laid out relative to the frame, so copies placed in other frames of the same content share them.

#include "control/model/DrawingText.h"

#include <QTextLayout>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace DrawingViewer {

class TextFrameLayout {
public:
    explicit TextFrameLayout(const TextFrame& frame);
    // These lines placed in `frame`, which holds the same paragraphs in a frame of the same size and
    // padding, wherever it stands and however it is turned: they are shared, not laid out again.
    TextFrameLayout placedIn(const TextFrame& frame) const;
    const TextFrame& frame() const { return m_frame; }

    // Draws the text; the painter's transform maps page inches to the device.
    void draw(QPainter& painter) const;
    // Where the laid-out lines are, in page inches, before the frame's rotation.
    QRectF inkBoundsInches() const;
    // Where characters `start` to `start + length` of a paragraph (its spans' text run together) are
    // laid out: a rectangle per line they cover, in page inches, before the frame's rotation.
    QVector<QRectF> rangeBoundsInches(int paragraph, int start, int length) const;
    int lineCount() const;
    // Each laid-out line: where its text's baseline starts, in page inches before the frame's
    // rotation, and its text as read (without the break opportunities the layout adds).
    struct PlacedLine {
        QPointF baselineInches;
        QString text;
        int paragraph = 0;
    };
    std::vector<PlacedLine> placedLines() const;
    // Where each bullet's baseline starts, in page inches before the frame's rotation, by paragraph;
    // a paragraph without a bullet has none.
    std::vector<std::optional<QPointF>> bulletOriginsInches() const;

    // Layout units per inch.
    static constexpr double kUnitsPerInch = 720.0;

private:
    struct PlacedParagraph {
        std::unique_ptr<QTextLayout> layout;
        QPointF origin; // layout units, relative to the frame's top left
        QString bullet;
        QFont bulletFont;
        QColor bulletColor;
        QPointF bulletOrigin; // its baseline's start, relative to `origin`
        // Each line's box as the fonts' line boxes place it: top and height in layout units.
        struct LineBox {
            double top = 0.0;
            double height = 0.0;
        };
        std::vector<LineBox> lineBoxes;
        // Where the layout's text holds a break character the paragraph's own text does not, as
        // positions in the paragraph's text, in order.
        std::vector<int> breakPositions;
        int layoutIndexOf(int position) const;
    };

    struct Lines {
        std::vector<PlacedParagraph> paragraphs;
        QRectF inkBounds; // layout units, relative to the frame's top left
    };

    void layOut();

    TextFrame m_frame;
    std::shared_ptr<const Lines> m_lines;
};

} // namespace DrawingViewer
