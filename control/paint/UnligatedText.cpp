/*
 * Redraws an already laid-out QTextLayout word by word, so text painted into a PDF carries no
 * ligature glyphs. draw walks the layout's lines. For each line it first fills the background of
 * every format range that crosses it, then cuts the line's text into words at whitespace and at
 * format-range ends. drawWord lays each word out alone in a one-line layout, with the word's
 * format and a tiny negative letter spacing. It then draws the word with its baseline where the
 * original layout puts the word's first character. paintsIntoPdf tells a caller whether to take
 * this path.
 */
#include "control/paint/UnligatedText.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

namespace DrawingViewer {

namespace UnligatedText {

namespace {

// The least letter spacing a font holds, a 64th of a pixel of the layout's device: Qt's text engine
// shapes text of any letter spacing without ligatures. Narrowing, so a word never reaches past the
// next one's place.
constexpr double kUnligatingSpacing = -1.0 / 64.0;

// Scans in list order, so where ranges overlap the earlier one wins; null when no range covers
// `position`. The pointer is into `ranges` and lives only as long as that list.
const QTextLayout::FormatRange* rangeAt(const QList<QTextLayout::FormatRange>& ranges, int position) {
    for (const QTextLayout::FormatRange& range : ranges) {
        if (position >= range.start && position < range.start + range.length) {
            return &range;
        }
    }
    return nullptr;
}

// One word of one format, its baseline's start at `baseline`.
void drawWord(QPainter& painter, const QString& word, QTextCharFormat format, const QFont& font,
              const QPointF& baseline, const QPaintDevice* device) {
    // The format's own font properties, with anything it leaves unset taken from the layout's
    // font.
    QFont unligated = format.font().resolve(font);
    unligated.setLetterSpacing(QFont::AbsoluteSpacing, kUnligatingSpacing);
    // Written back into the format as well, since a format range's font is applied over the
    // layout's font and would otherwise drop the spacing.
    format.setFont(unligated, QTextCharFormat::FontPropertiesAll);
    format.clearBackground(); // the paragraph's backgrounds are drawn under all its words
    QTextLayout layout(word, unligated, device);
    layout.setFormats({{0, static_cast<int>(word.size()), format}});
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // With the line's top at 0, drawing at baseline minus ascent puts the word's baseline on
    // `baseline`: a baseline at y 100 with ascent 12 draws at y 88.
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    layout.draw(&painter, baseline - QPointF(0, line.ascent()));
}

} // namespace

bool paintsIntoPdf(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    // A painter with no engine (not active) counts as not painting into a PDF.
    return engine && engine->type() == QPaintEngine::Pdf;
}

void draw(QPainter& painter, const QTextLayout& layout, const QPointF& origin, const QPaintDevice* device) {
    const QString text = layout.text();
    const QList<QTextLayout::FormatRange> ranges = layout.formats();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const int end = line.textStart() + line.textLength();
        // All of the line's backgrounds go down before any word, so no later fill covers a drawn
        // word. Each range is cut to the line: a range over 5..15 on a line holding 10..20 fills
        // from cursorToX(10) to cursorToX(15).
        for (const QTextLayout::FormatRange& range : ranges) {
            const int from = std::max(range.start, line.textStart());
            const int to = std::min(range.start + range.length, end);
            if (from < to && range.format.background().style() != Qt::NoBrush) {
                const double left = line.cursorToX(from);
                painter.fillRect(QRectF(origin.x() + left, origin.y() + line.y(), line.cursorToX(to) - left,
                                        line.height()),
                                 range.format.background());
            }
        }
        const double baseline = origin.y() + line.y() + line.ascent();
        int at = line.textStart();
        while (at < end) {
            // Whitespace is never drawn; its width stays, because each word's x comes from the
            // original layout's cursorToX.
            if (text.at(at).isSpace()) {
                ++at;
                continue;
            }
            const QTextLayout::FormatRange* range = rangeAt(ranges, at);
            // Text outside every range is drawn with a default format and may run to the line's
            // end.
            const int rangeEnd = range ? range->start + range->length : end;
            int wordEnd = at;
            // A word also stops at its format range's end, so a word whose letters carry two
            // formats is drawn as two pieces, each at its own x.
            while (wordEnd < end && wordEnd < rangeEnd && !text.at(wordEnd).isSpace()) {
                ++wordEnd;
            }
            drawWord(painter, text.mid(at, wordEnd - at), range ? range->format : QTextCharFormat(),
                     layout.font(), QPointF(origin.x() + line.cursorToX(at), baseline), device);
            at = wordEnd;
        }
    }
}

} // namespace UnligatedText

} // namespace DrawingViewer
