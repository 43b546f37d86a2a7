#include "control/paint/TextFrameLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextOption>

namespace DrawingViewer {

namespace {

// The device the layout measures with: a fixed resolution, so the wrapping never depends on the
// screen, the zoom or the platform's idea of a point.
const QPaintDevice* layoutDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = static_cast<int>(TextFrameLayout::kUnitsPerInch / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QFont fontOf(const TextSpan& span) {
    QFont font(span.fontFamily);
    font.setPointSizeF(span.position == TextSpan::Position::Normal ? span.fontSizePoints
                                                                   : span.fontSizePoints * 0.58);
    font.setBold(span.bold);
    font.setItalic(span.italic);
    font.setUnderline(span.underline);
    font.setStrikeOut(span.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (span.horizontalScale != 1.0) {
        font.setStretch(std::clamp(static_cast<int>(span.horizontalScale * 100.0), 1, 4000));
    }
    return font;
}

QTextCharFormat formatOf(const TextSpan& span) {
    QTextCharFormat format;
    format.setFont(fontOf(span), QTextCharFormat::FontPropertiesAll);
    format.setForeground(span.color);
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

} // namespace

TextFrameLayout::TextFrameLayout(const TextFrame& frame) : m_frame(frame) {
    layOut();
}

int TextFrameLayout::lineCount() const {
    int lines = 0;
    for (const PlacedParagraph& paragraph : m_paragraphs) {
        lines += paragraph.layout->lineCount();
    }
    return lines;
}

void TextFrameLayout::layOut() {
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
        QString text;
        QList<QTextLayout::FormatRange> ranges;
        QFont baseFont = source.spans.isEmpty() ? fontOf(TextSpan{}) : fontOf(source.spans.first());
        for (const TextSpan& span : source.spans) {
            ranges.append(
                {static_cast<int>(text.size()), static_cast<int>(span.text.size()), formatOf(span)});
            text += span.text;
        }
        text.replace(u'\n', QChar::LineSeparator);
        text.replace(u'\r', QChar::LineSeparator);

        PlacedParagraph placed;
        placed.layout = std::make_unique<QTextLayout>(text, baseFont, layoutDevice());
        QTextLayout& layout = *placed.layout;
        QTextOption option(source.alignment);
        option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        option.setTabStopDistance(source.tabStopDistanceInches * unit);
        layout.setTextOption(option);
        layout.setFormats(ranges);
        layout.setCacheEnabled(true);

        const double left = (source.marginLeftInches) * unit;
        const double width =
            std::max(1.0, innerWidth - (source.marginLeftInches + source.marginRightInches) * unit);
        const double lineFactor = source.lineHeightFactor;
        y += source.marginTopInches * unit;
        layout.beginLayout();
        bool first = true;
        const QFontMetricsF baseMetrics(baseFont, layoutDevice());
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) {
                break;
            }
            const double indent = first ? source.indentInches * unit : 0.0;
            line.setLineWidth(wraps ? std::max(1.0, width - indent) : 1e7);
            const double natural = line.height() > 0.0 ? line.height() : baseMetrics.height();
            const double height =
                source.lineHeightInches > 0.0 ? source.lineHeightInches * unit : natural * lineFactor;
            // Extra line spacing goes above the text, as the drawing program puts it.
            line.setPosition(QPointF(left + indent, y + (height - natural)));
            y += height;
            widest = std::max(widest, line.naturalTextWidth() + left + indent);
            first = false;
        }
        layout.endLayout();
        if (text.isEmpty()) {
            y += baseMetrics.height() * lineFactor;
        }
        y += source.marginBottomInches * unit;
        if (!source.bullet.isEmpty() && layout.lineCount() > 0) {
            placed.bullet = source.bullet;
            // Painted straight onto the page, so sized in layout units rather than points.
            placed.bulletFont = baseFont;
            placed.bulletFont.setPixelSize(
                std::max(1, static_cast<int>(baseFont.pointSizeF() * unit / 72.0)));
            const QFontMetricsF metrics(baseFont, layoutDevice());
            const QTextLine firstLine = layout.lineAt(0);
            placed.bulletOrigin = QPointF(left - metrics.horizontalAdvance(source.bullet + u' '),
                                          firstLine.y() + firstLine.ascent());
        }
        m_paragraphs.push_back(std::move(placed));
    }

    double top = innerTop;
    if (m_frame.verticalAlignment & Qt::AlignVCenter) {
        top = innerTop + (innerHeight - y) / 2.0;
    } else if (m_frame.verticalAlignment & Qt::AlignBottom) {
        top = innerTop + innerHeight - y;
    }
    const double horizontalShift = wraps ? innerLeft : (m_frame.rectInches.width() * unit - widest) / 2.0;
    m_inkBounds = QRectF();
    for (PlacedParagraph& placed : m_paragraphs) {
        placed.origin = QPointF(horizontalShift, top);
        for (int i = 0; i < placed.layout->lineCount(); ++i) {
            const QTextLine line = placed.layout->lineAt(i);
            m_inkBounds = m_inkBounds.united(line.naturalTextRect().translated(placed.origin));
        }
    }
}

QRectF TextFrameLayout::inkBoundsInches() const {
    const QRectF& r = m_inkBounds;
    return QRectF(m_frame.rectInches.left() + r.left() / kUnitsPerInch,
                  m_frame.rectInches.top() + r.top() / kUnitsPerInch, r.width() / kUnitsPerInch,
                  r.height() / kUnitsPerInch);
}

void TextFrameLayout::draw(QPainter& painter) const {
    if (m_paragraphs.empty()) {
        return;
    }
    painter.save();
    const QRectF& rect = m_frame.rectInches;
    if (m_frame.background.alpha() > 0) {
        painter.fillRect(rect, m_frame.background);
    }
    if (m_frame.rotationDegrees != 0.0) {
        painter.translate(rect.center());
        painter.rotate(m_frame.rotationDegrees);
        painter.translate(-rect.center());
    }
    painter.translate(rect.topLeft());
    painter.scale(1.0 / kUnitsPerInch, 1.0 / kUnitsPerInch);
    for (const PlacedParagraph& placed : m_paragraphs) {
        placed.layout->draw(&painter, placed.origin);
        if (!placed.bullet.isEmpty()) {
            painter.setFont(placed.bulletFont);
            painter.drawText(placed.origin + placed.bulletOrigin, placed.bullet);
        }
    }
    painter.restore();
}

} // namespace DrawingViewer
