#include "control/import/DrawingCollector.h"

#include "control/import/LibrevengePath.h"
#include "control/import/PackagedObjectPictures.h"
#include "control/import/PackagedPictureSource.h"
#include "control/import/PictureStandIn.h"
#include "control/import/PropertyReader.h"
#include "control/import/ShapeStyle.h"
#include "control/import/SymbolBullet.h"
#include "control/metafile/EnhancedMetafile.h"
#include "control/metafile/MetafileBitmap.h"
#include "control/metafile/MetafilePicture.h"
#include "control/metafile/OlePreview.h"
#include "control/metafile/ReadBudget.h"

#include <QByteArray>
#include <algorithm>

namespace DrawingViewer {

using namespace PropertyReader;

namespace {

// A picture Qt cannot decode: a metafile.
std::optional<QPicture> pictureOf(const QByteArray& bytes, const QString& mimeType) {
    if (mimeType.contains(u"wmf")) {
        return MetafilePicture::fromWmf(bytes);
    }
    if (mimeType.contains(u"emf")) {
        return EnhancedMetafile::toPicture(bytes);
    }
    return std::nullopt;
}

// Where libvisio says an item is drawn, from its shape's layers: on screen, in print, both or neither.
unsigned char mediaOf(const librevenge::RVNGPropertyList* propList) {
    const QString display = propList ? stringOf(*propList, "draw:display") : QString();
    return display == u"none"      ? 0
           : display == u"printer" ? DrawingPage::InPrint
           : display == u"screen"  ? DrawingPage::OnScreen
                                   : DrawingPage::OnScreen | DrawingPage::InPrint;
}

// The shape ID libvisio gives as "id<N>"; 0 for none.
quint32 shapeIdOf(const librevenge::RVNGPropertyList& propList) {
    const QString id = stringOf(propList, "draw:id");
    return id.startsWith(u"id") ? id.mid(2).toUInt() : 0;
}

} // namespace

DrawingDocument DrawingCollector::takeDocument() {
    if (m_page) {
        finishPage();
        m_document.pages.push_back(std::move(*m_page));
        m_page.reset();
    }
    return std::move(m_document);
}

void DrawingCollector::finishPage() {
    m_pageItemShapeIds.resize(m_page->items.size(), 0);
    m_page->itemMedia.resize(m_page->items.size(), DrawingPage::OnScreen | DrawingPage::InPrint);
    m_itemShapeIds.push_back(std::move(m_pageItemShapeIds));
    m_pageItemShapeIds = {};
}

void DrawingCollector::markNewItems(const librevenge::RVNGPropertyList* propList, unsigned char media) {
    if (!m_page) {
        return;
    }
    quint32 id = propList ? shapeIdOf(*propList) : 0;
    if (id == 0 && !m_shapeIds.isEmpty()) {
        id = m_shapeIds.last();
    }
    m_pageItemShapeIds.resize(m_page->items.size(), id);
    m_page->itemMedia.resize(m_page->items.size(), media);
}

void DrawingCollector::startDocument(const librevenge::RVNGPropertyList&) {
    m_document = {};
    m_page.reset();
    m_itemShapeIds.clear();
    m_pageItemShapeIds.clear();
}

void DrawingCollector::endDocument() {}

void DrawingCollector::setDocumentMetaData(const librevenge::RVNGPropertyList& propList) {
    m_document.title = stringOf(propList, "dc:title");
}

void DrawingCollector::startPage(const librevenge::RVNGPropertyList& propList) {
    if (m_page) {
        endPage();
    }
    DrawingPage page;
    page.name = stringOf(propList, "draw:name");
    const double width = inchesOf(propList, "svg:width", 8.5);
    const double height = inchesOf(propList, "svg:height", 11.0);
    // A page must stay paintable; a damaged file can claim any size.
    page.sizeInches = QSizeF(std::clamp(width, 0.01, 1000.0), std::clamp(height, 0.01, 1000.0));
    m_themedPage = nullptr;
    m_placeInOrder = -1;
    if (!m_themedPages.isEmpty()) {
        // The page of the same name, else the one in the same place.
        const auto named = std::ranges::find(m_themedPages.pages, page.name, &ThemedPages::Page::name);
        if (named != m_themedPages.pages.cend()) {
            m_themedPage = &*named;
        } else if (m_pagesStarted < m_themedPages.pages.size()) {
            m_themedPage = &m_themedPages.pages[m_pagesStarted];
        }
    }
    ++m_pagesStarted;
    m_page = std::move(page);
}

void DrawingCollector::endPage() {
    if (m_page) {
        if (m_page->name.isEmpty()) {
            m_page->name = QStringLiteral("Page-%1").arg(m_document.pages.size() + 1);
        }
        finishPage();
        m_document.pages.push_back(std::move(*m_page));
        m_page.reset();
    }
}

void DrawingCollector::startMasterPage(const librevenge::RVNGPropertyList&) {
    ++m_masterDepth;
}
void DrawingCollector::endMasterPage() {
    m_masterDepth = std::max(0, m_masterDepth - 1);
}

quint32 DrawingCollector::nextTextShapeInOrder() {
    if (!m_themedPage) {
        return 0;
    }
    for (int place = m_placeInOrder + 1; place < m_themedPage->order.size(); ++place) {
        if (!m_themedPage->drawsGeometry[place]) {
            m_placeInOrder = place;
            return m_themedPage->order[place];
        }
    }
    return 0;
}

// A layer libvisio names by no shape belongs to the shape around it.
void DrawingCollector::startLayer(const librevenge::RVNGPropertyList& propList) {
    const quint32 shape = shapeIdOf(propList);
    passShape(shape);
    m_shapeIds.append(shape != 0 ? shape : m_shapeIds.value(m_shapeIds.size() - 1, 0));
}

// libvisio names a shape on the layer around it or on the path it draws; text that comes with no name
// belongs to a shape after the last one named.
void DrawingCollector::passShape(quint32 shape) {
    if (shape != 0 && m_themedPage) {
        m_placeInOrder = m_themedPage->placeInOrder.value(shape, m_placeInOrder);
    }
}

void DrawingCollector::endLayer() {
    if (!m_shapeIds.isEmpty()) {
        m_shapeIds.removeLast();
    }
}

const ThemedShape* DrawingCollector::themedShape(quint32 named) const {
    const quint32 shape = named != 0 ? named : m_shapeIds.isEmpty() ? m_textShapeId : m_shapeIds.last();
    if (!m_themedPage || m_masterDepth > 0 || shape == 0) {
        return nullptr;
    }
    const auto found = m_themedPage->shapes.constFind(shape);
    return found == m_themedPage->shapes.cend() ? nullptr : &*found;
}

void DrawingCollector::setStyle(const librevenge::RVNGPropertyList& propList) {
    m_style = propList;
}

void DrawingCollector::addShape(QPainterPath path, const librevenge::RVNGPropertyList& propList) {
    if (!m_page || m_masterDepth > 0 || path.isEmpty()) {
        return;
    }
    ShapeLook look;
    look.stroke = ShapeStyle::strokeOf(m_style);
    look.fill = ShapeStyle::fillOf(m_style);
    look.shadow = ShapeStyle::shadowOf(m_style);
    look.startMarker = ShapeStyle::markerOf(m_style, ShapeStyle::LineEnd::Start);
    look.endMarker = ShapeStyle::markerOf(m_style, ShapeStyle::LineEnd::End);
    const quint32 named = shapeIdOf(propList);
    passShape(named);
    if (const ThemedShape* themed = themedShape(named)) {
        themed->applyTo(look);
    }
    if (!look.stroke.visible && look.fill.kind == ShapeFill::Kind::None) {
        return;
    }
    path.setFillRule(look.fill.rule);
    m_page->items.emplace_back(DrawingShape{std::move(path), m_looks.shared(look)});
    markNewItems(&propList, mediaOf(&propList));
}

void DrawingCollector::drawRectangle(const librevenge::RVNGPropertyList& propList) {
    addShape(LibrevengePath::rectangle(propList), propList);
}

void DrawingCollector::drawEllipse(const librevenge::RVNGPropertyList& propList) {
    addShape(LibrevengePath::ellipse(propList), propList);
}

void DrawingCollector::drawPolygon(const librevenge::RVNGPropertyList& propList) {
    if (const librevenge::RVNGPropertyListVector* points = propList.child("svg:points")) {
        addShape(LibrevengePath::fromPoints(*points, true), propList);
    }
}

void DrawingCollector::drawPolyline(const librevenge::RVNGPropertyList& propList) {
    if (const librevenge::RVNGPropertyListVector* points = propList.child("svg:points")) {
        addShape(LibrevengePath::fromPoints(*points, false), propList);
    }
}

void DrawingCollector::drawPath(const librevenge::RVNGPropertyList& propList) {
    if (const librevenge::RVNGPropertyListVector* actions = propList.child("svg:d")) {
        addShape(LibrevengePath::fromPathActions(*actions), propList);
    }
}

void DrawingCollector::drawConnector(const librevenge::RVNGPropertyList& propList) {
    drawPath(propList);
}

void DrawingCollector::drawGraphicObject(const librevenge::RVNGPropertyList& propList) {
    if (!m_page || m_masterDepth > 0) {
        return;
    }
    DrawingImage image;
    image.rectInches = QRectF(inchesOf(propList, "svg:x"), inchesOf(propList, "svg:y"),
                              inchesOf(propList, "svg:width"), inchesOf(propList, "svg:height"));
    image.rotationDegrees = numberOf(propList, "librevenge:rotate");
    image.mimeType = stringOf(propList, "librevenge:mime-type");
    if (const librevenge::RVNGProperty* data = propList["office:binary-data"]) {
        const QByteArray bytes = QByteArray::fromBase64(QByteArray(data->getStr().cstr()));
        if (image.mimeType == u"object/ole") {
            // The object's own presentation first; the picture the package keeps for it where it has
            // none, as an object embedded as a bare Office package often has.
            std::optional<OlePreview::Preview> preview = OlePreview::previewOf(bytes, m_budget);
            if (!preview && !m_objectPictures.isEmpty()) {
                if (const auto kept = m_objectPictures.constFind(PackagedObjectPictures::keyOf(bytes));
                    kept != m_objectPictures.constEnd()) {
                    preview = OlePreview::previewOfPicture(*kept);
                }
            }
            if (preview) {
                if (QImage* bitmap = std::get_if<QImage>(&*preview)) {
                    image.image = std::move(*bitmap);
                } else {
                    image.picture = std::get<QPicture>(std::move(*preview));
                }
            }
        } else if (const std::optional<PictureStandIn::Found> standIn = PictureStandIn::partOf(bytes)) {
            readPackagedPicture(*standIn, image);
        } else {
            image.image = QImage::fromData(bytes);
            if (image.image.isNull()) {
                image.picture = pictureOf(bytes, image.mimeType).value_or(QPicture());
            }
        }
    }
    m_page->items.emplace_back(std::move(image));
    markNewItems(&propList, mediaOf(&propList));
}

// The picture a stand-in names: an image Qt reads decoded as its part is inflated, anything else read
// from the package in one piece and decoded where librevenge holds it; a bitmap libvisio took for one
// without its file header is read as such, unless the part turns out to have one.
void DrawingCollector::readPackagedPicture(const PictureStandIn::Found& found, DrawingImage& image) {
    const QString key = found.part + (found.fileHeaderAdded ? QStringLiteral("#dib") : QString());
    if (const auto kept = m_packagedPictures.constFind(key); kept != m_packagedPictures.constEnd()) {
        image.image = kept->image;
        image.picture = kept->picture;
        return;
    }
    std::optional<QImage> streamed;
    if (m_pictureSource) {
        streamed = m_pictureSource->imageOf(found.part, m_budget, found.fileHeaderAdded);
    }
    if (streamed) {
        image.image = std::move(*streamed);
    } else if (m_picturePackage) {
        m_budget.withPartOf(*m_picturePackage, found.part.toUtf8().constData(), [&](const QByteArray& part) {
            if (found.fileHeaderAdded && !part.startsWith("BM")) {
                image.image = MetafileBitmap::imageOfDib(
                    reinterpret_cast<const unsigned char*>(part.constData()), long(part.size()));
            } else if (image.image = QImage::fromData(part); image.image.isNull()) {
                // A metafile, by what its bytes are (libvisio names its kind from bytes it never saw),
                // played from a copy of its own: the recording may keep what it was played from.
                const QByteArray metafile(part.constData(), part.size());
                if (const std::optional<OlePreview::Preview> preview =
                        OlePreview::previewOfPicture(metafile)) {
                    if (const QPicture* picture = std::get_if<QPicture>(&*preview)) {
                        image.picture = *picture;
                    }
                }
            }
        });
    }
    m_packagedPictures.insert(key, image);
}

void DrawingCollector::startTextObject(const librevenge::RVNGPropertyList& propList) {
    TextFrame frame;
    frame.rectInches = QRectF(inchesOf(propList, "svg:x"), inchesOf(propList, "svg:y"),
                              inchesOf(propList, "svg:width"), inchesOf(propList, "svg:height"));
    frame.rotationDegrees = numberOf(propList, "librevenge:rotate");
    frame.paddingLeft = inchesOf(propList, "fo:padding-left");
    frame.paddingRight = inchesOf(propList, "fo:padding-right");
    frame.paddingTop = inchesOf(propList, "fo:padding-top");
    frame.paddingBottom = inchesOf(propList, "fo:padding-bottom");
    const QString vertical = stringOf(propList, "draw:textarea-vertical-align", QStringLiteral("top"));
    frame.verticalAlignment = vertical == u"middle"   ? Qt::AlignVCenter
                              : vertical == u"bottom" ? Qt::AlignBottom
                                                      : Qt::AlignTop;
    if (stringOf(propList, "draw:fill") == u"solid") {
        frame.background = colorOf(propList, "draw:fill-color", Qt::transparent);
    }
    m_frame = std::move(frame);
    m_frameMedia = mediaOf(&propList);
    m_textShapeId = m_shapeIds.isEmpty() ? nextTextShapeInOrder() : 0;
    m_spanFormat.reset();
    m_listLevels.clear();
}

void DrawingCollector::endTextObject() {
    if (m_frame && m_page && m_masterDepth == 0) {
        m_page->items.emplace_back(std::move(*m_frame));
        markNewItems(nullptr, m_frameMedia);
    }
    m_frame.reset();
    m_textShapeId = 0;
    m_spanFormat.reset();
}

TextParagraph& DrawingCollector::currentParagraph() {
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
        paragraph.lineHeightFactor = factor > 0.0 ? std::clamp(factor, 0.1, 10.0) : 1.0;
    } else if (has(propList, "fo:line-height")) {
        paragraph.lineHeightInches = std::clamp(inchesOf(propList, "fo:line-height"), 0.0, 100.0);
    }
    paragraph.tabStopDistanceInches = std::max(0.05, inchesOf(propList, "style:tab-stop-distance", 0.5));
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
    span.fontSizePoints = std::clamp(pointsOf(propList, "fo:font-size", 12.0), 0.5, 1000.0);
    span.bold = stringOf(propList, "fo:font-weight") == u"bold";
    span.italic = stringOf(propList, "fo:font-style") == u"italic";
    const QString underline = stringOf(propList, "style:text-underline-type");
    span.underline = !underline.isEmpty() && underline != u"none";
    const QString strike = stringOf(propList, "style:text-line-through-type");
    span.strikeOut = !strike.isEmpty() && strike != u"none";
    span.color = colorOf(propList, "fo:color", Qt::black);
    if (has(propList, "svg:fill-opacity")) {
        span.color.setAlphaF(
            static_cast<float>(std::clamp(numberOf(propList, "svg:fill-opacity", 1.0), 0.0, 1.0)));
    }
    span.background = colorOf(propList, "fo:background-color", Qt::transparent);
    const QString position = stringOf(propList, "style:text-position");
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
    m_spanFormat.reset();
}

void DrawingCollector::appendText(const QString& text) {
    if (!m_frame || text.isEmpty()) {
        return;
    }
    TextParagraph& paragraph = currentParagraph();
    const TextSpan format = m_spanFormat.value_or(TextSpan{});
    if (!paragraph.spans.isEmpty()) {
        TextSpan& last = paragraph.spans.last();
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
    const SymbolBullet::Bullet unicode =
        SymbolBullet::toUnicode(bullet, stringOf(propList, "fo:font-family"));
    level.bullet = unicode.text;
    level.bulletFontFamily = unicode.fontFamily;
    if (isPercent(propList, "fo:font-size")) {
        level.bulletSizeFactor = std::clamp(numberOf(propList, "fo:font-size", 1.0), 0.01, 100.0);
    } else if (has(propList, "fo:font-size")) {
        level.bulletSizePoints = std::clamp(pointsOf(propList, "fo:font-size"), 0.0, 1000.0);
    }
    // Nothing or less than nothing is the drawing program's default of a quarter inch.
    const double offset = inchesOf(propList, "text:min-label-width", 0.25);
    level.bulletOffsetInches = offset > 0.0 ? std::min(offset, 100.0) : 0.25;
    return level;
}

} // namespace

void DrawingCollector::openOrderedListLevel(const librevenge::RVNGPropertyList& propList) {
    m_listLevels.append(listLevelOf(propList, QStringLiteral("#")));
    m_orderedCounter = 0;
}

void DrawingCollector::openUnorderedListLevel(const librevenge::RVNGPropertyList& propList) {
    m_listLevels.append(
        listLevelOf(propList, stringOf(propList, "text:bullet-char", QStringLiteral("\u2022"))));
}

void DrawingCollector::closeOrderedListLevel() {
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
        currentParagraph().bullet = QStringLiteral("%1.").arg(++m_orderedCounter);
    }
}

void DrawingCollector::closeListElement() {}

} // namespace DrawingViewer
