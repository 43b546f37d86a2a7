#pragma once
// Text painted into a PDF letter for letter. A PDF keeps each glyph with the letters the font's
// character map gives it, and a ligature's glyph ("ti", "ft", "fl" drawn as one) has none, so a
// reader's search and copy lose those letters. Into a PDF, a laid-out paragraph is drawn word by word,
// each word where the layout puts it and shaped without ligatures; the lines, their breaks and
// every word's place stay the layout's.

#include <QPointF>

class QPaintDevice;
class QPainter;
class QTextLayout;

namespace DrawingViewer {

namespace UnligatedText {

// Whether what `painter` paints ends up in a PDF: a PDF file, or a printer, which is sent one.
bool paintsIntoPdf(const QPainter& painter);

// Draws `layout`, laid out on `device`, at `origin` as QTextLayout::draw would, its words unligated.
void draw(QPainter& painter, const QTextLayout& layout, const QPointF& origin, const QPaintDevice* device);

} // namespace UnligatedText

} // namespace DrawingViewer
