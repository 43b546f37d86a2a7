/*
 * Turns libvisio's drawing callbacks into the pages, shapes and pictures of a DrawingDocument.
 * startPage opens a page and matches it to a themed page, by name or else by position, and each
 * draw call appends one item to it. After each item, markNewItems pads the page's per-item shape
 * IDs and media up to the item count, so both lists stay as long as the item list. Layers push and
 * pop the shape IDs that themedShape uses to look up what the theme gives the shape being drawn,
 * and shapes inside a master page definition are skipped. endPage or takeDocument closes the open
 * page, so the last page is only complete once takeDocument is called after parsing.
 */
#include "control/import/DrawingCollector.h"

#include "control/import/LibrevengePath.h"
#include "control/import/PackagedObjectPictures.h"
#include "control/import/PackagedPictureSource.h"
#include "control/import/PictureStandIn.h"
#include "control/import/PropertyReader.h"
#include "control/import/ShapeStyle.h"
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
    // The MIME type is matched by substring, so any type containing wmf or emf counts, with wmf
    // tested first; anything else yields nothing, and the caller then keeps an empty QPicture.
    if (mimeType.contains(u"wmf")) {
        return MetafilePicture::fromWmf(bytes);
    }
    if (mimeType.contains(u"emf")) {
        return EnhancedMetafile::toPicture(bytes);
    }
    return std::nullopt;
}

// The shape ID libvisio gives as "id<N>"; 0 for none.
quint32 shapeIdOf(const librevenge::RVNGPropertyList& propList) {
    const QString id = stringOf(propList, "draw:id");
    // For "id42" this gives 42; a string not starting with "id", or with no number after it, gives
    // 0 because toUInt returns 0 on failure, and callers read 0 as no shape named.
    return id.startsWith(u"id") ? id.mid(2).toUInt() : 0;
}

} // namespace

// Where libvisio says an item is drawn, from its shape's layers: on screen, in print, both or neither.
unsigned char DrawingCollector::mediaOf(const librevenge::RVNGPropertyList* propList) {
    // With no property list, or no draw:display property, the string is empty and falls through to
    // both media, the same value finishPage pads with.
    const QString display = propList ? stringOf(*propList, "draw:display") : QString();
    return display == u"none"      ? 0
           : display == u"printer" ? DrawingPage::InPrint
           : display == u"screen"  ? DrawingPage::OnScreen
                                   : DrawingPage::OnScreen | DrawingPage::InPrint;
}

DrawingDocument DrawingCollector::takeDocument() {
    // A page still open when parsing returned is closed here without endPage's naming, so it keeps
    // an empty name if libvisio gave none.
    if (m_page) {
        finishPage();
        m_document.pages.push_back(std::move(*m_page));
        m_page.reset();
    }
    return std::move(m_document);
}

void DrawingCollector::finishPage() {
    // Items added since the last markNewItems get shape ID 0 and both media, so the ID and media
    // lists end as long as the item list before the page's IDs move into the per-page list.
    m_pageItemShapeIds.resize(m_page->items.size(), 0);
    m_page->itemMedia.resize(m_page->items.size(), DrawingPage::OnScreen | DrawingPage::InPrint);
    m_itemShapeIds.push_back(std::move(m_pageItemShapeIds));
    // A moved-from vector is valid but unspecified, so it is emptied explicitly before the next
    // page appends to it.
    m_pageItemShapeIds = {};
}

void DrawingCollector::markNewItems(const librevenge::RVNGPropertyList* propList, unsigned char media) {
    if (!m_page) {
        return;
    }
    quint32 id = propList ? shapeIdOf(*propList) : 0;
    // An item with no shape ID of its own takes the innermost open layer's ID: a path drawn inside
    // the layer for id7 gets 7.
    if (id == 0 && !m_shapeIds.isEmpty()) {
        id = m_shapeIds.last();
    }
    // resize only fills entries past the old size, so only the items appended since the last call
    // take this ID and media; earlier items keep theirs.
    m_pageItemShapeIds.resize(m_page->items.size(), id);
    m_page->itemMedia.resize(m_page->items.size(), media);
}

void DrawingCollector::startDocument(const librevenge::RVNGPropertyList&) {
    // Everything built for a document is cleared, so a parse starts from an empty document with no
    // open page.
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
    // An open page is closed first, so a page is still kept when libvisio starts the next one
    // without calling endPage.
    if (m_page) {
        endPage();
    }
    DrawingPage page;
    page.name = stringOf(propList, "draw:name");
    // Sizes default to 8.5 by 11 inches where libvisio gives none.
    const double width = inchesOf(propList, "svg:width", 8.5);
    const double height = inchesOf(propList, "svg:height", 11.0);
    // A page must stay paintable; a damaged file can claim any size.
    page.sizeInches = QSizeF(std::clamp(width, 0.01, 1000.0), std::clamp(height, 0.01, 1000.0));
    m_themedPage = nullptr;
    // Text-order state starts over on each page: -1 means no shape in the themed page's order has
    // been passed yet.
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
            // An unnamed page is named by its position among the pages taken so far: the third
            // page becomes "Page-3".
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
    // Clamped at 0 so an unmatched end cannot push the depth below zero, where endTextObject's
    // test for 0 would drop every later text frame.
    m_masterDepth = std::max(0, m_masterDepth - 1);
}

quint32 DrawingCollector::nextTextShapeInOrder() {
    if (!m_themedPage) {
        return 0;
    }
    // Scans forward from the last place passed for the next shape in the order that draws no
    // geometry, and moves the place there so the next call finds the one after it; gives 0 once
    // the order runs out or the page has no themed page.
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
    // An unnamed layer pushes the enclosing layer's ID, or 0 at the outermost level, so endLayer
    // always pops exactly one entry per startLayer.
    m_shapeIds.append(shape != 0 ? shape : m_shapeIds.value(m_shapeIds.size() - 1, 0));
}

// libvisio names a shape on the layer around it or on the path it draws; text that comes with no name
// belongs to a shape after the last one named.
void DrawingCollector::passShape(quint32 shape) {
    if (shape != 0 && m_themedPage) {
        // A named shape moves the text-order place to that shape's place, so the next text-only
        // shape is searched for after it; a shape missing from the order leaves the place
        // unchanged.
        m_placeInOrder = m_themedPage->placeInOrder.value(shape, m_placeInOrder);
    }
}

void DrawingCollector::endLayer() {
    if (!m_shapeIds.isEmpty()) {
        m_shapeIds.removeLast();
    }
}

const ThemedShape* DrawingCollector::themedShape(quint32 named) const {
    // The shape is the one the call names, else the innermost open layer's, else the text-only
    // shape chosen in startTextObject; master definitions and ID 0 get no theme.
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
    // Empty paths and shapes inside master definitions add nothing.
    if (!m_page || m_masterDepth > 0 || path.isEmpty()) {
        return;
    }
    ShapeLook look;
    // The look comes from the properties of the last setStyle call; the theme's values are then
    // applied over them.
    look.stroke = ShapeStyle::strokeOf(m_style);
    look.fill = ShapeStyle::fillOf(m_style);
    look.shadow = ShapeStyle::shadowOf(m_style);
    look.startMarker = ShapeStyle::markerOf(m_style, ShapeStyle::LineEnd::Start);
    look.endMarker = ShapeStyle::markerOf(m_style, ShapeStyle::LineEnd::End);
    const quint32 named = shapeIdOf(propList);
    // passShape runs before the theme lookup so that the text-order place follows the shapes as
    // they are drawn.
    passShape(named);
    if (const ThemedShape* themed = themedShape(named)) {
        themed->applyTo(look);
    }
    // A shape with neither a visible stroke nor a fill would paint nothing, so it is dropped and
    // gets no shape ID or media entry.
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
    // Polygons, polylines and paths without a point or action list are ignored.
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
    // Outside master definitions every graphic object becomes an item, even with no data or an
    // undecodable picture, so its rectangle and rotation still hold its place.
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
            // The package's kept pictures are searched by a key made from the object's bytes, and
            // only when the object gives no preview of its own.
            if (!preview && !m_objectPictures.isEmpty()) {
                if (const auto kept = m_objectPictures.constFind(PackagedObjectPictures::keyOf(bytes));
                    kept != m_objectPictures.constEnd()) {
                    preview = OlePreview::previewOfPicture(*kept);
                }
            }
            if (preview) {
                // A preview holds either a bitmap or a recorded picture, and fills the matching
                // field of the image.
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
            // Qt's image formats are tried first; only when Qt fails is the MIME type used to play
            // a metafile.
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
    // A part read as a headerless bitmap is cached under the part name with "#dib" added, apart
    // from the same part read as is, because the two decode differently.
    const QString key = found.part + (found.fileHeaderAdded ? QStringLiteral("#dib") : QString());
    // Later shapes showing the same part reuse the decoded image or picture without reading the
    // package again.
    if (const auto kept = m_packagedPictures.constFind(key); kept != m_packagedPictures.constEnd()) {
        image.image = kept->image;
        image.picture = kept->picture;
        return;
    }
    std::optional<QImage> streamed;
    if (m_pictureSource) {
        // The picture source decodes while inflating; when it gives nothing, the whole part is
        // read from the picture package instead.
        streamed = m_pictureSource->imageOf(found.part, m_budget, found.fileHeaderAdded);
    }
    if (streamed) {
        image.image = std::move(*streamed);
    } else if (m_picturePackage) {
        m_budget.withPartOf(*m_picturePackage, found.part.toUtf8().constData(), [&](const QByteArray& part) {
            // A part taken for a headerless bitmap is decoded as a DIB, unless it starts with the
            // "BM" file header, in which case Qt reads it as an ordinary file.
            if (found.fileHeaderAdded && !part.startsWith("BM")) {
                image.image = MetafileBitmap::imageOfDib(
                    reinterpret_cast<const unsigned char*>(part.constData()), long(part.size()));
            } else if (image.image = QImage::fromData(part); image.image.isNull()) {
                // A metafile, by what its bytes are (libvisio names its kind from bytes it never saw),
                // played from a copy of its own: the recording may keep what it was played from.
                const QByteArray metafile(part.constData(), part.size());
                if (const std::optional<OlePreview::Preview> preview =
                        OlePreview::previewOfPicture(metafile)) {
                    // Only a recorded picture is kept here; any other kind of preview leaves the
                    // image empty.
                    if (const QPicture* picture = std::get_if<QPicture>(&*preview)) {
                        image.picture = *picture;
                    }
                }
            }
        });
    }
    // The result is cached even when decoding failed, so a broken part is not read again for every
    // shape showing it.
    m_packagedPictures.insert(key, image);
}

} // namespace DrawingViewer
