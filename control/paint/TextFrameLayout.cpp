/*
 * Lays out a text frame's paragraphs and answers where its lines, bullets and ink lie, measuring
 * everything on a fixed-resolution image so the result is the same at any zoom. The constructor
 * runs layOut once. For each paragraph, layOut joins the spans into one string with format ranges,
 * lets LineBreakRules insert break characters, and shifts the ranges past them with layoutIndexOf.
 * It then creates lines whose heights come from SpanMetrics, and finally shifts every paragraph
 * for vertical alignment and gathers ink bounds. The result sits in a shared Lines object, so
 * placedIn copies reuse it, and the accessors turn layout units into page inches from the frame's
 * top left.
 */
#include "control/paint/TextFrameLayout.h"

#include "control/paint/FontLineMetrics.h"
#include "control/paint/LineBreakRules.h"
#include "control/paint/UnligatedText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextOption>
#include <functional>

namespace DrawingViewer {

namespace {

// The device the layout measures with: a fixed resolution, so the wrapping never depends on the
// screen, the zoom or the platform's idea of a point.
const QPaintDevice* layoutDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 720 units per inch over 0.0254 metres per inch gives 28346.45…, rounded to 28346 dots
        // per metre, since QImage keeps the resolution as a whole number.
        const int dotsPerMeter = static_cast<int>(TextFrameLayout::kUnitsPerInch / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QFont fontOf(const TextSpan& span) {
    QFont font(span.fontFamily);
    if (!span.fallbackFontFamilies.isEmpty()) {
        // The span's own family goes first in the list, so the fallbacks are tried only for
        // characters it lacks.
        font.setFamilies(QStringList(span.fontFamily) + span.fallbackFontFamilies);
    }
    // Subscript and superscript spans shrink to 0.58 of their size, e.g. 10 pt becomes 5.8 pt;
    // formatOf then raises or lowers them.
    font.setPointSizeF(span.position == TextSpan::Position::Normal ? span.fontSizePoints
                                                                   : span.fontSizePoints * 0.58);
    font.setBold(span.bold);
    font.setItalic(span.italic);
    font.setUnderline(span.underline);
    font.setStrikeOut(span.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (span.horizontalScale != 1.0) {
        // Stretch is a percentage, so a scale of 0.5 becomes 50, kept between 1 and 4000.
        font.setStretch(std::clamp(static_cast<int>(span.horizontalScale * 100.0), 1, 4000));
    }
    return font;
}

QTextCharFormat formatOf(const TextSpan& span) {
    QTextCharFormat format;
    format.setFont(fontOf(span), QTextCharFormat::FontPropertiesAll);
    format.setForeground(span.color);
    // Only a visible background is set, so a transparent span leaves the format without a
    // background brush.
    if (span.background.alpha() > 0) {
        format.setBackground(span.background);
    }
    if (span.position == TextSpan::Position::Subscript) {
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    } else if (span.position == TextSpan::Position::Superscript) {
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    }
    return format;
}

// The line boxes of a paragraph's spans, measured once, and the box of each line from the spans it
// holds; lines come in order, so the spans before a line are passed over once.
class SpanMetrics {
public:
    // Keeps a reference to `ranges`, which must outlive this object, and one measured metric per
    // range at the same index.
    SpanMetrics(const QList<QTextLayout::FormatRange>& ranges, const QFont& baseFont)
        : m_ranges(ranges), m_base(baseFont, layoutDevice()) {
        m_metrics.reserve(ranges.size());
        for (const QTextLayout::FormatRange& range : ranges) {
            m_metrics.push_back(FontLineMetrics(range.format.font(), layoutDevice()));
        }
    }

    const FontLineMetrics& base() const { return m_base; }

    // Must be called for lines in increasing text order, because m_first only moves forward. With
    // ranges [0,5) and [5,10) and a line starting at 5 of length 3, range 0 is passed over (0+5 <=
    // 5) and range 1 counts (5 < 8). An empty line still covers one character, so it takes the
    // span at its start.
    FontLineMetrics of(const QTextLine& line) {
        const int start = line.textStart();
        const int end = start + std::max(1, line.textLength());
        while (m_first < m_ranges.size() && m_ranges[m_first].start + m_ranges[m_first].length <= start) {
            ++m_first;
        }
        double ascent = 0.0;
        double descent = 0.0;
        bool any = false;
        for (qsizetype i = m_first; i < m_ranges.size() && m_ranges[i].start < end; ++i) {
            if (m_ranges[i].length > 0) {
                ascent = std::max(ascent, m_metrics[i].ascent());
                descent = std::max(descent, m_metrics[i].descent());
                any = true;
            }
        }
        // The line box is the tallest ascent plus the deepest descent among its non-empty spans; a
        // line with none falls back to the paragraph's first font.
        return any ? FontLineMetrics(ascent, descent) : m_base;
    }

private:
    const QList<QTextLayout::FormatRange>& m_ranges;
    std::vector<FontLineMetrics> m_metrics;
    FontLineMetrics m_base;
    qsizetype m_first = 0;
};

} // namespace

TextFrameLayout::TextFrameLayout(const TextFrame& frame) : m_frame(frame) {
    layOut();
}

TextFrameLayout TextFrameLayout::placedIn(const TextFrame& frame) const {
    // The copy shares m_lines through the shared pointer; only the frame is swapped.
    TextFrameLayout placed = *this;
    placed.m_frame = frame;
    return placed;
}

int TextFrameLayout::lineCount() const {
    int lines = 0;
    for (const PlacedParagraph& paragraph : m_lines->paragraphs) {
        lines += paragraph.layout->lineCount();
    }
    return lines;
}

void TextFrameLayout::layOut() {
    auto laid = std::make_shared<Lines>();
    const double unit = kUnitsPerInch;
    const double innerLeft = m_frame.paddingLeft * unit;
    const double innerTop = m_frame.paddingTop * unit;
    const double innerWidth =
        (m_frame.rectInches.width() - m_frame.paddingLeft - m_frame.paddingRight) * unit;
    const double innerHeight =
        (m_frame.rectInches.height() - m_frame.paddingTop - m_frame.paddingBottom) * unit;
    // A frame too narrow for any text keeps its lines unwrapped, centred on the frame.
    const bool wraps = innerWidth > unit * 0.05;

    double y = 0.0;
    double widest = 0.0;
    for (const TextParagraph& source : m_frame.paragraphs) {
        QString plain;
        QList<QTextLayout::FormatRange> ranges;
        // A paragraph with no spans still gets a base font, from a default span, which sizes its
        // single empty line.
        const TextSpan firstSpan = source.spans.isEmpty() ? TextSpan{} : source.spans.first();
        QFont baseFont = fontOf(firstSpan);
        for (const TextSpan& span : source.spans) {
            ranges.append(
                {static_cast<int>(plain.size()), static_cast<int>(span.text.size()), formatOf(span)});
            plain += span.text;
        }
        // Both become Unicode line separators, one character for one, so the format ranges built
        // above stay valid while QTextLayout breaks the line there.
        plain.replace(u'\n', QChar::LineSeparator);
        plain.replace(u'\r', QChar::LineSeparator);
        const double left = source.marginLeftInches * unit;
        const double width =
            std::max(1.0, innerWidth - (source.marginLeftInches + source.marginRightInches) * unit);

        // A bullet starts where the first line would, and the first line's text follows it by the
        // bullet's offset (or its width, when wider); the lines after it keep the paragraph's margin.
        const bool bulleted = !source.bullet.isEmpty() && !plain.isEmpty();
        QFont bulletFont = baseFont;
        double bulletGap = 0.0;
        if (bulleted) {
            if (!source.bulletFontFamily.isEmpty()) {
                bulletFont.setFamily(source.bulletFontFamily);
            }
            bulletFont.setPointSizeF(std::clamp(source.bulletSizePoints > 0.0
                                                    ? source.bulletSizePoints
                                                    : firstSpan.fontSizePoints * source.bulletSizeFactor,
                                                0.5, 1000.0));
            bulletFont.setUnderline(false);
            bulletFont.setStrikeOut(false);
            const double advance = QFontMetricsF(bulletFont, layoutDevice()).horizontalAdvance(source.bullet);
            // The gap is the larger of the bullet's width and its offset: a bullet 60 units wide
            // with a 0.25 inch offset (180 units) gets a gap of 180.
            bulletGap = std::max(advance, std::max(0.0, source.bulletOffsetInches) * unit);
        }

        // A word fits when it fits on the narrower of the paragraph's lines.
        const QFontMetricsF baseMetrics(baseFont, layoutDevice());
        // The first line is the narrowest, losing the indent and bullet gap; a negative indent
        // does not widen it. Without wrapping every word fits.
        const double narrowest = wraps ? width - std::max(0.0, source.indentInches * unit + bulletGap) : 1e7;
        const LineBreakRules::BreakableText breakable = LineBreakRules::breakableOf(
            plain, [&](const QString& word) { return baseMetrics.horizontalAdvance(word) <= narrowest; });
        PlacedParagraph placed;
        for (const LineBreakRules::BreakRule& rule : breakable.rules) {
            placed.breakPositions.push_back(rule.position);
        }
        // The end is mapped before `start` is overwritten. With a break at 3, a range starting at
        // 2 of length 4 ends at layoutIndexOf(6) = 7 and starts at 2, so its length becomes 5.
        for (QTextLayout::FormatRange& range : ranges) {
            const int end = placed.layoutIndexOf(range.start + range.length);
            range.start = placed.layoutIndexOf(range.start);
            range.length = end - range.start;
        }
        placed.layout = std::make_unique<QTextLayout>(breakable.text, baseFont, layoutDevice());
        QTextLayout& layout = *placed.layout;
        QTextOption option(source.alignment);
        option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        option.setTabStopDistance(source.tabStopDistanceInches * unit);
        layout.setTextOption(option);
        layout.setFormats(ranges);
        // Caching keeps the shaped glyphs, so drawing at each zoom does not shape the text again.
        layout.setCacheEnabled(true);

        const double lineFactor = source.lineHeightFactor;
        // A fixed line height in inches overrides the factor.
        const auto lineHeightOf = [&](double natural) {
            return source.lineHeightInches > 0.0 ? source.lineHeightInches * unit : natural * lineFactor;
        };
        y += source.marginTopInches * unit;
        // Built from the remapped ranges, so its indices match the layout's text.
        SpanMetrics spanMetrics(ranges, baseFont);
        layout.beginLayout();
        bool first = true;
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) {
                break;
            }
            // Only the first line is indented and moved past the bullet.
            const double indent = first ? source.indentInches * unit + (bulleted ? bulletGap : 0.0) : 0.0;
            line.setLineWidth(wraps ? std::max(1.0, width - indent) : 1e7);
            const FontLineMetrics metrics = spanMetrics.of(line);
            const double height = lineHeightOf(metrics.height());
            // Extra line spacing goes above the text, as the drawing program puts it.
            const double baseline = y + (height - metrics.height()) + metrics.ascent();
            line.setPosition(QPointF(left + indent, baseline - line.ascent()));
            // Kept for rangeBoundsInches, whose rectangles follow these boxes rather than Qt's
            // line heights.
            placed.lineBoxes.push_back({baseline - metrics.ascent(), metrics.height()});
            y += height;
            // The widest line, margin and indent included, centres unwrapped text below.
            widest = std::max(widest, line.naturalTextWidth() + left + indent);
            first = false;
        }
        layout.endLayout();
        // An empty paragraph is one empty line, which the layout may or may not have made.
        if (layout.lineCount() == 0) {
            y += lineHeightOf(spanMetrics.base().height());
        }
        y += source.marginBottomInches * unit;
        if (bulleted && layout.lineCount() > 0) {
            placed.bullet = source.bullet;
            // Painted straight onto the page, so sized in layout units rather than points.
            placed.bulletFont = bulletFont;
            // Points times 720 / 72, so 12 pt becomes 120 units, because the painter draws in
            // layout units.
            placed.bulletFont.setPixelSize(
                std::max(1, static_cast<int>(bulletFont.pointSizeF() * unit / 72.0)));
            placed.bulletColor = firstSpan.color;
            const QTextLine firstLine = layout.lineAt(0);
            // The bullet sits one gap before the first line's text, wherever alignment put that
            // text, on its baseline.
            placed.bulletOrigin =
                QPointF(firstLine.naturalTextRect().left() - bulletGap, firstLine.y() + firstLine.ascent());
            widest = std::max(widest, placed.bulletOrigin.x() + bulletGap);
        }
        laid->paragraphs.push_back(std::move(placed));
    }

    // `y` is now the text's total height. With an inner height of 1000 and text of 400, centring
    // puts the top 300 below the padding; taller text starts above it.
    double top = innerTop;
    if (m_frame.verticalAlignment & Qt::AlignVCenter) {
        top = innerTop + (innerHeight - y) / 2.0;
    } else if (m_frame.verticalAlignment & Qt::AlignBottom) {
        top = innerTop + innerHeight - y;
    }
    // Unwrapped text is centred on the whole frame width, padding aside.
    const double horizontalShift = wraps ? innerLeft : (m_frame.rectInches.width() * unit - widest) / 2.0;
    for (PlacedParagraph& placed : laid->paragraphs) {
        placed.origin = QPointF(horizontalShift, top);
        for (int i = 0; i < placed.layout->lineCount(); ++i) {
            const QTextLine line = placed.layout->lineAt(i);
            // Ink bounds are the union of every line's text rectangle and every bullet's box, in
            // units from the frame's top left.
            laid->inkBounds = laid->inkBounds.united(line.naturalTextRect().translated(placed.origin));
        }
        if (!placed.bullet.isEmpty()) {
            const QRectF bullet =
                QFontMetricsF(placed.bulletFont, layoutDevice()).boundingRect(placed.bullet);
            laid->inkBounds = laid->inkBounds.united(bullet.translated(placed.origin + placed.bulletOrigin));
        }
    }
    m_lines = std::move(laid);
}

// The text laid out holds break characters that the paragraph's text does not.
int TextFrameLayout::PlacedParagraph::layoutIndexOf(int position) const {
    // Counts the break characters at or before `position`: with breaks at {3, 7}, position 7 maps
    // to 9 and position 2 stays 2.
    const auto after = std::upper_bound(breakPositions.begin(), breakPositions.end(), position);
    return position + static_cast<int>(after - breakPositions.begin());
}

std::vector<TextFrameLayout::PlacedLine> TextFrameLayout::placedLines() const {
    std::vector<PlacedLine> lines;
    const QPointF frameTopLeft = m_frame.rectInches.topLeft();
    for (std::size_t p = 0; p < m_lines->paragraphs.size(); ++p) {
        const PlacedParagraph& placed = m_lines->paragraphs[p];
        for (int i = 0; i < placed.layout->lineCount(); ++i) {
            const QTextLine line = placed.layout->lineAt(i);
            const QPointF start =
                placed.origin + QPointF(line.naturalTextRect().left(), line.y() + line.ascent());
            QString text = placed.layout->text().mid(line.textStart(), line.textLength());
            // Strips the zero-width spaces and word joiners, so the text reads as written.
            text.remove(QChar(LineBreakRules::kZeroWidthSpace));
            text.remove(QChar(LineBreakRules::kWordJoiner));
            // Paragraph-relative units become page inches by dividing by 720 and adding the
            // frame's top left.
            lines.push_back({frameTopLeft + start / kUnitsPerInch, text, static_cast<int>(p)});
        }
    }
    return lines;
}

std::vector<std::optional<QPointF>> TextFrameLayout::bulletOriginsInches() const {
    std::vector<std::optional<QPointF>> origins;
    for (const PlacedParagraph& placed : m_lines->paragraphs) {
        // One entry per paragraph, empty where it has no bullet, so indices match paragraph
        // indices.
        origins.push_back(
            placed.bullet.isEmpty()
                ? std::nullopt
                : std::optional<QPointF>(m_frame.rectInches.topLeft() +
                                         (placed.origin + placed.bulletOrigin) / kUnitsPerInch));
    }
    return origins;
}

QRectF TextFrameLayout::inkBoundsInches() const {
    const QRectF& r = m_lines->inkBounds;
    return QRectF(m_frame.rectInches.left() + r.left() / kUnitsPerInch,
                  m_frame.rectInches.top() + r.top() / kUnitsPerInch, r.width() / kUnitsPerInch,
                  r.height() / kUnitsPerInch);
}

void TextFrameLayout::draw(QPainter& painter) const {
    // A frame with no paragraphs draws nothing, not even its background.
    if (m_lines->paragraphs.empty()) {
        return;
    }
    painter.save();
    const QRectF& rect = m_frame.rectInches;
    if (m_frame.background.alpha() > 0) {
        painter.fillRect(rect, m_frame.background);
    }
    // The turn is about the frame's centre, so the text rotates in place.
    if (m_frame.rotationDegrees != 0.0) {
        painter.translate(rect.center());
        painter.rotate(m_frame.rotationDegrees);
        painter.translate(-rect.center());
    }
    painter.translate(rect.topLeft());
    // After this scale, 720 painter units span one inch.
    painter.scale(1.0 / kUnitsPerInch, 1.0 / kUnitsPerInch);
    // Into a PDF word by word, so a reader finds every word by its letters; right-to-left text as it is.
    const bool unligated = UnligatedText::paintsIntoPdf(painter);
    for (const PlacedParagraph& placed : m_lines->paragraphs) {
        // Right-to-left paragraphs, and all paragraphs outside PDF output, are drawn by
        // QTextLayout itself.
        if (unligated && !placed.layout->text().isRightToLeft()) {
            UnligatedText::draw(painter, *placed.layout, placed.origin, layoutDevice());
        } else {
            placed.layout->draw(&painter, placed.origin);
        }
        if (!placed.bullet.isEmpty()) {
            // The bullet has its own font and the first span's colour, so this font and pen are
            // set for each one.
            painter.setFont(placed.bulletFont);
            painter.setPen(placed.bulletColor);
            painter.drawText(placed.origin + placed.bulletOrigin, placed.bullet);
        }
    }
    painter.restore();
}

} // namespace DrawingViewer
