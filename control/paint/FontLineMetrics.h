#pragma once
// A font's line box as its horizontal header table gives it (ascender and descender), the metrics
// proportional line spacing counts from. Qt's own ascent and descent may come from the font's
// Windows metrics instead, which for some fonts (Carlito, Calibri) are a fifth of an em taller.

#include <QFont>

namespace DrawingViewer {

class FontLineMetrics {
public:
    // In the font's pixels on `device` (layout units for the text layout).
    FontLineMetrics(const QFont& font, const QPaintDevice* device);
    FontLineMetrics(double ascent, double descent) : m_ascent(ascent), m_descent(descent) {}

    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }
    double height() const { return m_ascent + m_descent; }

private:
    double m_ascent = 0.0;
    double m_descent = 0.0;
};

} // namespace DrawingViewer
