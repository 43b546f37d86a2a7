#pragma once
// Our librevenge drawing interface: libvisio's parse calls it page by page, shape by shape, and it
// builds the DrawingDocument the viewer paints.

#include "control/import/PictureStandIn.h"
#include "control/import/SharedShapeLooks.h"
#include "control/import/ThemedShape.h"
#include "control/model/DrawingDocument.h"

#include <QHash>
#include <QSet>
#include <librevenge/librevenge.h>
#include <optional>

namespace librevenge {
class RVNGInputStream;
}

namespace DrawingViewer {

class PackagedPictureSource;
class ReadBudget;

class DrawingCollector : public librevenge::RVNGDrawingInterface {
public:
    // Embedded objects' pictures are read from the import's `budget`, which outlives the collector.
    explicit DrawingCollector(ReadBudget& budget) : m_budget(budget) {}

    // The document built so far; complete once parsing returned.
    DrawingDocument takeDocument();
    // The pictures the drawing's package keeps for its embedded objects (see PackagedObjectPictures).
    void setObjectPictures(QHash<QByteArray, QByteArray> pictures) { m_objectPictures = std::move(pictures); }
    // The package that picture parts handed to libvisio as stand-ins (see PictureStandInStream) are
    // read from; it outlives the collector.
    void setPicturePackage(librevenge::RVNGInputStream* package) { m_picturePackage = package; }
    // The same package as the pictures it holds are decoded from while inflated; pictures it cannot
    // decode are read from the picture package. It outlives the collector.
    void setPictureSource(PackagedPictureSource* source) { m_pictureSource = source; }
    // Per page taken, per item: the ID of the file's shape libvisio drew it for, 0 where it named none.
    std::vector<std::vector<quint32>> takeItemShapeIds() { return std::move(m_itemShapeIds); }
    // What the drawing's theme gives its shapes (see QuickStyleResolver).
    void setThemedPages(ThemedPages pages) { m_themedPages = std::move(pages); }

    void startDocument(const librevenge::RVNGPropertyList& propList) override;
    void endDocument() override;
    void setDocumentMetaData(const librevenge::RVNGPropertyList& propList) override;
    void defineEmbeddedFont(const librevenge::RVNGPropertyList&) override {}
    void startPage(const librevenge::RVNGPropertyList& propList) override;
    void endPage() override;
    void startMasterPage(const librevenge::RVNGPropertyList& propList) override;
    void endMasterPage() override;
    void setStyle(const librevenge::RVNGPropertyList& propList) override;
    void startLayer(const librevenge::RVNGPropertyList& propList) override;
    void endLayer() override;
    void startEmbeddedGraphics(const librevenge::RVNGPropertyList&) override {}
    void endEmbeddedGraphics() override {}
    void openGroup(const librevenge::RVNGPropertyList&) override {}
    void closeGroup() override {}

    void drawRectangle(const librevenge::RVNGPropertyList& propList) override;
    void drawEllipse(const librevenge::RVNGPropertyList& propList) override;
    void drawPolygon(const librevenge::RVNGPropertyList& propList) override;
    void drawPolyline(const librevenge::RVNGPropertyList& propList) override;
    void drawPath(const librevenge::RVNGPropertyList& propList) override;
    void drawGraphicObject(const librevenge::RVNGPropertyList& propList) override;
    void drawConnector(const librevenge::RVNGPropertyList& propList) override;

    void startTextObject(const librevenge::RVNGPropertyList& propList) override;
    void endTextObject() override;
    void startTableObject(const librevenge::RVNGPropertyList&) override {}
    void openTableRow(const librevenge::RVNGPropertyList&) override {}
    void closeTableRow() override {}
    void openTableCell(const librevenge::RVNGPropertyList&) override {}
    void closeTableCell() override {}
    void insertCoveredTableCell(const librevenge::RVNGPropertyList&) override {}
    void endTableObject() override {}

    void insertTab() override;
    void insertSpace() override;
    void insertText(const librevenge::RVNGString& text) override;
    void insertLineBreak() override;
    void insertField(const librevenge::RVNGPropertyList& propList) override;

    void openOrderedListLevel(const librevenge::RVNGPropertyList& propList) override;
    void openUnorderedListLevel(const librevenge::RVNGPropertyList& propList) override;
    void closeOrderedListLevel() override;
    void closeUnorderedListLevel() override;
    void openListElement(const librevenge::RVNGPropertyList& propList) override;
    void closeListElement() override;

    void defineParagraphStyle(const librevenge::RVNGPropertyList&) override {}
    void openParagraph(const librevenge::RVNGPropertyList& propList) override;
    void closeParagraph() override;
    void defineCharacterStyle(const librevenge::RVNGPropertyList&) override {}
    void openSpan(const librevenge::RVNGPropertyList& propList) override;
    void closeSpan() override;
    void openLink(const librevenge::RVNGPropertyList&) override {}
    void closeLink() override {}

private:
    void addShape(QPainterPath path, const librevenge::RVNGPropertyList& propList);
    void appendText(const QString& text);
    TextParagraph& currentParagraph();
    void readPackagedPicture(const PictureStandIn::Found& found, DrawingImage& image);
    // Marks the items added since the last call as drawn for the shape `propList` names, or the open
    // layer's, and where libvisio says they are drawn (DrawingPage::ItemMedium bits).
    void markNewItems(const librevenge::RVNGPropertyList* propList, unsigned char media);
    void finishPage();
    // What the theme gives the shape libvisio names, or else the shape drawn now.
    const ThemedShape* themedShape(quint32 named = 0) const;
    void passShape(quint32 shape);
    static unsigned char mediaOf(const librevenge::RVNGPropertyList* propList);

    DrawingDocument m_document;
    std::optional<DrawingPage> m_page;
    int m_masterDepth = 0; // shapes of a master page definition are not a page of their own
    librevenge::RVNGPropertyList m_style;
    SharedShapeLooks m_looks;
    QSet<QString> m_fontFamilies;
    std::optional<TextFrame> m_frame;
    unsigned char m_frameMedia = 0;       // of the open text frame
    std::optional<TextSpan> m_spanFormat; // of the open span
    // One per open list level: its bullet with the bullet's font, sizes and offset, and no text.
    QVector<TextParagraph> m_listLevels;
    int m_orderedCounter = 0;
    QHash<QByteArray, QByteArray> m_objectPictures;
    librevenge::RVNGInputStream* m_picturePackage = nullptr;
    PackagedPictureSource* m_pictureSource = nullptr;
    QHash<QString, DrawingImage> m_packagedPictures; // by part: shapes showing one picture share it
    ReadBudget& m_budget;
    std::vector<quint32> m_pageItemShapeIds;
    std::vector<std::vector<quint32>> m_itemShapeIds;
    ThemedPages m_themedPages;
    const ThemedPages::Page* m_themedPage = nullptr; // of the open page
    int m_pagesStarted = 0;
    // libvisio opens a layer named by the shape's id around each shape it draws, within it one
    // unnamed around the geometry of a shape with text, and none for a shape of text alone: that
    // is the next shape in the page's order that draws no geometry.
    QVector<quint32> m_shapeIds;
    int m_placeInOrder = -1;
    quint32 m_textShapeId = 0;
    quint32 nextTextShapeInOrder();
};

} // namespace DrawingViewer
