// The text half of the collector: libvisio's text objects, paragraphs, spans and lists into the
// page's text frames.

#include "control/import/DrawingCollector.h"

#include "control/import/PropertyReader.h"
#include "control/import/SymbolBullet.h"

namespace DrawingViewer {

using namespace PropertyReader;

// Opens the frame that the paragraph, span and text calls fill until endTextObject; the span
// format and list levels left from an earlier frame are dropped.
void DrawingCollector::startTextObject(const librevenge::RVNGPropertyList& propList) {
    TextFrame frame;
    frame.rectInches = QRectF(inchesOf(propList, "svg:x"), inchesOf(propList, "svg:y"),
                              inchesOf(propList, "svg:width"), inchesOf(propList, "svg:height"));
    frame.rotationDegrees = numberOf(propList, "librevenge:rotate");
    frame.paddingLeft = inchesOf(propList, "fo:padding-left");
    frame.paddingRight = inchesOf(propList, "fo:padding-right");
    frame.paddingTop = inchesOf(propList, "fo:padding-top");
    frame.paddingBottom = inchesOf(propList, "fo:padding-bottom");
    // Vertical alignment defaults to top, and any value other than middle or bottom also reads as
    // top.
    const QString vertical = stringOf(propList, "draw:textarea-vertical-align", QStringLiteral("top"));
    frame.verticalAlignment = vertical == u"middle"   ? Qt::AlignVCenter
                              : vertical == u"bottom" ? Qt::AlignBottom
                                                      : Qt::AlignTop;
    // Only a solid fill gives the frame a background; other fill kinds leave it unset.
    if (stringOf(propList, "draw:fill") == u"solid") {
        frame.background = colorOf(propList, "draw:fill-color", Qt::transparent);
    }
    m_frame = std::move(frame);
    // The media is read now but only applied when the frame becomes an item at endTextObject.
    m_frameMedia = mediaOf(&propList);
    // Inside an open layer the layer already names the shape, so only text outside every layer
    // takes the next text-only shape in the page's order.
    m_textShapeId = m_shapeIds.isEmpty() ? nextTextShapeInOrder() : 0;
    m_spanFormat.reset();
    m_listLevels.clear();
}

void DrawingCollector::endTextObject() {
    // The frame becomes an item only when it ends, and only on an open page outside master
    // definitions; with no property list it takes the open layer's shape ID, or 0 if none is open.
    if (m_frame && m_page && m_masterDepth == 0) {
        m_page->items.emplace_back(std::move(*m_frame));
        markNewItems(nullptr, m_frameMedia);
    }
    m_frame.reset();
    m_textShapeId = 0;
    m_spanFormat.reset();
}

TextParagraph& DrawingCollector::currentParagraph() {
    // Text arriving before any openParagraph goes into an implicit first paragraph; callers must
    // have an open frame.
    if (m_frame->paragraphs.isEmpty()) {
        m_frame->paragraphs.append(TextParagraph{});
    }
    return m_frame->paragraphs.last();
}

void DrawingCollector::openParagraph(const librevenge::RVNGPropertyList& propList) {
    if (!m_frame) {
        return;
    }
    TextParagraph paragraph;
    const QString align = stringOf(propList, "fo:text-align", QStringLiteral("left"));
    // center, end or right, and justify are recognised; anything else, start included, aligns
    // left.
    paragraph.alignment = align == u"center"                     ? Qt::AlignHCenter
                          : align == u"end" || align == u"right" ? Qt::AlignRight
                          : align == u"justify"                  ? Qt::AlignJustify
                                                                 : Qt::AlignLeft;
    paragraph.marginLeftInches = inchesOf(propList, "fo:margin-left");
    paragraph.marginRightInches = inchesOf(propList, "fo:margin-right");
    paragraph.marginTopInches = inchesOf(propList, "fo:margin-top");
    paragraph.marginBottomInches = inchesOf(propList, "fo:margin-bottom");
    paragraph.indentInches = inchesOf(propList, "fo:text-indent");
    if (isPercent(propList, "fo:line-height")) {
        // A spacing of 0 sets the lines solid: one line height apart.
        const double factor = numberOf(propList, "fo:line-height", 1.0);
        // A factor of 0 or below becomes 1.0, and 25 is clamped to 10.
        paragraph.lineHeightFactor = factor > 0.0 ? std::clamp(factor, 0.1, 10.0) : 1.0;
    } else if (has(propList, "fo:line-height")) {
        // An absolute line height is used in inches, kept between 0 and 100.
        paragraph.lineHeightInches = std::clamp(inchesOf(propList, "fo:line-height"), 0.0, 100.0);
    }
    // Tab stops default to half an inch and are kept at least 0.05 inch apart.
    paragraph.tabStopDistanceInches = std::max(0.05, inchesOf(propList, "style:tab-stop-distance", 0.5));
    // Inside a list the paragraph copies the innermost level's bullet settings; an ordered level's
    // number is set afterwards in openListElement.
    if (!m_listLevels.isEmpty()) {
        const TextParagraph& level = m_listLevels.last();
        paragraph.bullet = level.bullet;
        paragraph.bulletFontFamily = level.bulletFontFamily;
        paragraph.bulletSizePoints = level.bulletSizePoints;
        paragraph.bulletSizeFactor = level.bulletSizeFactor;
        paragraph.bulletOffsetInches = level.bulletOffsetInches;
    }
    m_frame->paragraphs.append(std::move(paragraph));
}

void DrawingCollector::closeParagraph() {}

void DrawingCollector::openSpan(const librevenge::RVNGPropertyList& propList) {
    TextSpan span;
    // One copy of each font's name, which every span of the drawing names again.
    const QString family = stringOf(propList, "style:font-name", span.fontFamily);
    auto known = m_fontFamilies.constFind(family);
    if (known == m_fontFamilies.cend()) {
        known = m_fontFamilies.insert(family);
    }
    span.fontFamily = *known;
    // The font size defaults to 12 points and is kept between 0.5 and 1000.
    span.fontSizePoints = std::clamp(pointsOf(propList, "fo:font-size", 12.0), 0.5, 1000.0);
    span.bold = stringOf(propList, "fo:font-weight") == u"bold";
    span.italic = stringOf(propList, "fo:font-style") == u"italic";
    const QString underline = stringOf(propList, "style:text-underline-type");
    // Any underline or line-through type other than none turns it on.
    span.underline = !underline.isEmpty() && underline != u"none";
    const QString strike = stringOf(propList, "style:text-line-through-type");
    span.strikeOut = !strike.isEmpty() && strike != u"none";
    span.color = colorOf(propList, "fo:color", Qt::black);
    if (has(propList, "svg:fill-opacity")) {
        // The fill opacity becomes the text color's alpha, clamped to 0 through 1.
        span.color.setAlphaF(
            static_cast<float>(std::clamp(numberOf(propList, "svg:fill-opacity", 1.0), 0.0, 1.0)));
    }
    span.background = colorOf(propList, "fo:background-color", Qt::transparent);
    const QString position = stringOf(propList, "style:text-position");
    // "sub" or a negative value such as "-33%" is subscript; "super" or a positive leading number
    // such as "33% 58%", read as 33, is superscript; "0%" stays normal.
    if (position.startsWith(u"sub") || position.startsWith(u'-')) {
        span.position = TextSpan::Position::Subscript;
    } else if (position.startsWith(u"super") || (!position.isEmpty() && position.at(0).isDigit() &&
                                                 position.section(u'%', 0, 0).toDouble() > 0)) {
        span.position = TextSpan::Position::Superscript;
    }
    if (has(propList, "style:text-scale")) {
        span.horizontalScale = std::clamp(numberOf(propList, "style:text-scale", 1.0), 0.1, 10.0);
    }
    if (const ThemedShape* themed = themedShape()) {
        // The theme is applied last, over the span's own properties.
        themed->applyTo(span);
    }
    m_spanFormat = std::move(span);
    // A paragraph's first span sets its font even while it holds no text: an empty paragraph is a
    // line of that font's height.
    if (m_frame && (m_frame->paragraphs.isEmpty() || m_frame->paragraphs.last().spans.isEmpty())) {
        currentParagraph().spans.append(*m_spanFormat);
    }
}

void DrawingCollector::closeSpan() {
    // Text after a span closes gets default formatting and starts a span of its own.
    m_spanFormat.reset();
}

void DrawingCollector::appendText(const QString& text) {
    if (!m_frame || text.isEmpty()) {
        return;
    }
    TextParagraph& paragraph = currentParagraph();
    // Text outside any open span gets a default TextSpan.
    const TextSpan format = m_spanFormat.value_or(TextSpan{});
    if (!paragraph.spans.isEmpty()) {
        TextSpan& last = paragraph.spans.last();
        // Copying the last span's text into the probe makes the comparison test the formatting
        // alone: "Hello" then " world" in one span's format join into one span, while text outside
        // a span always starts a new one.
        TextSpan probe = format;
        probe.text = last.text;
        // Consecutive calls inside one span extend it.
        if (m_spanFormat && probe == last) {
            last.text += text;
            return;
        }
    }
    TextSpan span = format;
    span.text = text;
    paragraph.spans.append(std::move(span));
}

void DrawingCollector::insertTab() {
    appendText(QStringLiteral("\t"));
}
void DrawingCollector::insertSpace() {
    appendText(QStringLiteral(" "));
}
void DrawingCollector::insertText(const librevenge::RVNGString& text) {
    appendText(QString::fromUtf8(text.cstr()));
}
void DrawingCollector::insertLineBreak() {
    // A Unicode line separator breaks the line without starting a new paragraph.
    appendText(QString(QChar::LineSeparator));
}

void DrawingCollector::insertField(const librevenge::RVNGPropertyList& propList) {
    // libvisio has already formatted the fields it knows; what remains carries its text, if any.
    appendText(stringOf(propList, "librevenge:field-content"));
}

namespace {

// A list level's bullet: its string, font and size, and how far the text after it starts.
TextParagraph listLevelOf(const librevenge::RVNGPropertyList& propList, const QString& bullet) {
    TextParagraph level;
    // SymbolBullet maps the bullet to a Unicode string together with the font family to draw it
    // in.
    const SymbolBullet::Bullet unicode =
        SymbolBullet::toUnicode(bullet, stringOf(propList, "fo:font-family"));
    level.bullet = unicode.text;
    level.bulletFontFamily = unicode.fontFamily;
    // A percentage scales the text size as a factor kept between 0.01 and 100; an absolute size is
    // in points, kept between 0 and 1000.
    if (isPercent(propList, "fo:font-size")) {
        level.bulletSizeFactor = std::clamp(numberOf(propList, "fo:font-size", 1.0), 0.01, 100.0);
    } else if (has(propList, "fo:font-size")) {
        level.bulletSizePoints = std::clamp(pointsOf(propList, "fo:font-size"), 0.0, 1000.0);
    }
    // Nothing or less than nothing is the drawing program's default of a quarter inch.
    const double offset = inchesOf(propList, "text:min-label-width", 0.25);
    // Values of 0 or -1 give 0.25, and 150 is cut to 100.
    level.bulletOffsetInches = offset > 0.0 ? std::min(offset, 100.0) : 0.25;
    return level;
}

} // namespace

void DrawingCollector::openOrderedListLevel(const librevenge::RVNGPropertyList& propList) {
    // Ordered levels store "#" as their bullet, and openListElement replaces it with each
    // element's number; there is one counter for all levels, reset when any ordered level opens
    // and not restored when one closes.
    m_listLevels.append(listLevelOf(propList, QStringLiteral("#")));
    m_orderedCounter = 0;
}

void DrawingCollector::openUnorderedListLevel(const librevenge::RVNGPropertyList& propList) {
    // The bullet character defaults to U+2022 when libvisio gives none.
    m_listLevels.append(
        listLevelOf(propList, stringOf(propList, "text:bullet-char", QStringLiteral("\u2022"))));
}

void DrawingCollector::closeOrderedListLevel() {
    // Both kinds of list pop the innermost level; a close with no open level is ignored.
    if (!m_listLevels.isEmpty()) {
        m_listLevels.removeLast();
    }
}

void DrawingCollector::closeUnorderedListLevel() {
    closeOrderedListLevel();
}

void DrawingCollector::openListElement(const librevenge::RVNGPropertyList& propList) {
    openParagraph(propList);
    if (m_frame && !m_listLevels.isEmpty() && m_listLevels.last().bullet == u"#") {
        // The counter is incremented before formatting, so the first element reads "1." and the
        // third "3.".
        currentParagraph().bullet = QStringLiteral("%1.").arg(++m_orderedCounter);
    }
}

void DrawingCollector::closeListElement() {}

} // namespace DrawingViewer
