#pragma once
// A text frame as the import leaves it: the frame's rectangle in page inches and its paragraphs of
// formatted spans, still unwrapped; the painter lays them out inside the frame.

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace DrawingViewer {

struct TextSpan {
    QString text;
    QString fontFamily = QStringLiteral("Arial");
    QStringList fallbackFontFamilies; // for the letters the first family lacks, in order
    double fontSizePoints = 12.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::black;
    QColor background = Qt::transparent;
    enum class Position { Normal, Subscript, Superscript };
    Position position = Position::Normal;
    double horizontalScale = 1.0; // of the glyphs' width

    bool operator==(const TextSpan&) const = default;
};

struct TextParagraph {
    Qt::Alignment alignment = Qt::AlignLeft;
    double marginLeftInches = 0.0;
    double marginRightInches = 0.0;
    double marginTopInches = 0.0;
    double marginBottomInches = 0.0;
    double indentInches = 0.0;          // of the first line
    double lineHeightFactor = 1.0;      // used when lineHeightInches is 0
    double lineHeightInches = 0.0;      // an exact line height, when set
    double tabStopDistanceInches = 0.5; // of the default tab stops
    QString bullet;                     // drawn before the first line, when set
    QString bulletFontFamily;           // the first span's, when empty
    double bulletSizePoints = 0.0;      // of the bullet, when set
    double bulletSizeFactor = 1.0;      // of the first span's size, when no size is set
    double bulletOffsetInches = 0.25;   // from the bullet's start to the first line's text
    QVector<TextSpan> spans;

    bool operator==(const TextParagraph&) const = default;
};

struct TextFrame {
    QRectF rectInches;            // before rotation
    double rotationDegrees = 0.0; // clockwise on the page (y down) about the frame's centre
    double paddingLeft = 0.0, paddingRight = 0.0, paddingTop = 0.0, paddingBottom = 0.0; // inches
    Qt::Alignment verticalAlignment = Qt::AlignTop;
    QColor background = Qt::transparent;
    QVector<TextParagraph> paragraphs;
};

} // namespace DrawingViewer
