// What a drawing holds besides its picture: layers, shape data, hyperlinks and comments read from the
// file and tied to libvisio's items, on a made XML drawing (ContentDrawing.vdx), a made package, a
// made Visio 5 drawing stream and the corpus.
//
// ContentDrawing.vdx, one 4 x 3 in page "Layers" with the layers "Shown", "Hidden" (not visible) and
// "Draft" (not printed), and a reviewer's annotation; its shapes: 1 a red box with text on Shown,
// 2 a green box with text and a web link on Hidden, 3 a blue box with text on Draft, 4 text alone on
// Hidden, 6 an instance of master "Server" with its own Serial over the master's Serial, Cost and an
// invisible Secret, a link to a page and one to a page of another file.

#include "DrawingFixtures.h"
#include "control/import/ContentBuilder.h"
#include "control/import/DocumentImporter.h"
#include "control/import/VsdSheets.h"
#include "control/import/VsdxSheets.h"
#include "control/model/DocumentLayers.h"

#include "GsfContainers.h"
#include <QFile>
#include <QTest>
#include <QTimeZone>
#include <cstring>
#include <librevenge-stream/librevenge-stream.h>

using namespace DrawingViewer;

namespace {

// CONTENT_DRAWING names the fixture file. qFatal stops the whole run because a function returning
// a value cannot use QVERIFY, and every test here needs the fixture.
QByteArray contentDrawing() {
    QFile file(QStringLiteral(CONTENT_DRAWING));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("%s: cannot be read", CONTENT_DRAWING);
    }
    return file.readAll();
}

// The document is moved out of the result, which is not used afterwards. A failed import aborts
// the run, for the same reason as in contentDrawing().
DrawingDocument imported(const QByteArray& bytes, const QString& name = QStringLiteral("drawing.vdx")) {
    ImportResult result = DocumentImporter::importBytes(bytes, name);
    if (!result.succeeded()) {
        qFatal("%s: not imported", qPrintable(name));
    }
    return std::move(*result.document);
}

// The text of a text frame, its paragraphs joined.
QString textOf(const DrawingItem& item) {
    // Items other than text frames give an empty string. Spans are joined with no separator,
    // across paragraphs too, so paragraphs "Shown" and " text" would read "Shown text". Trimming
    // drops blanks at the two ends only.
    QString text;
    if (const auto* frame = std::get_if<TextFrame>(&item)) {
        for (const TextParagraph& paragraph : frame->paragraphs) {
            for (const TextSpan& span : paragraph.spans) {
                text += span.text;
            }
        }
    }
    return text.trimmed();
}

// The index of the page's text frame that reads `text`, -1 for none.
int frameReading(const DrawingPage& page, const QString& text) {
    // The first matching frame wins. The int result leaves room for -1, which callers check before
    // using the result as an index.
    for (size_t i = 0; i < page.items.size(); ++i) {
        if (textOf(page.items[i]) == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A zip package of `parts` (path, bytes), folders made as the paths need them.
QByteArray zipPackage(const std::vector<std::pair<QByteArray, QByteArray>>& parts) {
    // The pairs are only copied into GsfContainers' part type before the package is written.
    std::vector<GsfContainers::Part> written;
    for (const auto& [path, bytes] : parts) {
        written.push_back({path, bytes});
    }
    return GsfContainers::zipPackage(written);
}

// Holds only the opening of a relationships part; callers add their Relationship elements and the
// closing tag.
const QByteArray kRelationshipsHead = "<?xml version='1.0'?><Relationships "
                                      "xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>";

// A package of one page "Plan" (layers "Walls", and "Notes" hidden) whose shape 7 is an instance of
// master "Door" with its own Width row over the master's Width and Maker rows, and a comment on it.
// `pagesPrologue` and `pagePrologue` go before the pages list's and the page's root element,
// `rows` into shape 7's Property section after its own.
QByteArray contentPackage(const QByteArray& pagesPrologue = {}, const QByteArray& pagePrologue = {},
                          const QByteArray& rows = {}) {
    // The default namespace is the drawing's own, and r: is the prefix the Rel elements' r:id
    // uses. Each rId1 is resolved through the matching _rels part to page1.xml or master1.xml.
    const QByteArray ns = "xmlns='http://schemas.microsoft.com/office/visio/2012/main' "
                          "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'";
    // LayerMember "0;1" puts shape 7 on both layers, Walls and the hidden Notes. Its own Width,
    // 35.43307086614173 in (0.9 m), replaces the master's 0.8, while Maker comes from the master
    // alone. The comment is tied to the shape by PageID 0 and ShapeID 7.
    return zipPackage({
        {"visio/pages/pages.xml",
         pagesPrologue + "<Pages " + ns +
             "><Page ID='0' NameU='Plan' Name='Plan'><PageSheet>"
             "<Cell N='PageWidth' V='6'/><Cell N='PageHeight' V='4'/><Section N='Layer'>"
             "<Row IX='0'><Cell N='Name' V='Walls'/><Cell N='Visible' V='1'/><Cell N='Print' V='1'/></Row>"
             "<Row IX='1'><Cell N='Name' V='Notes'/><Cell N='Visible' V='0'/><Cell N='Print' V='0'/></Row>"
             "</Section></PageSheet><Rel r:id='rId1'/></Page></Pages>"},
        {"visio/pages/_rels/pages.xml.rels",
         kRelationshipsHead + "<Relationship Id='rId1' Type='page' Target='page1.xml'/></Relationships>"},
        {"visio/pages/page1.xml",
         pagePrologue + "<PageContents " + ns +
             "><Shapes><Shape ID='7' Name='Front door' Master='3'>"
             "<Cell N='PinX' V='2'/><Cell N='PinY' V='1'/><Cell N='LayerMember' V='0;1'/>"
             "<Section N='Property'><Row N='Width'><Cell N='Value' V='35.43307086614173' U='M'/></Row>" +
             rows + "</Section></Shape></Shapes></PageContents>"},
        {"visio/masters/masters.xml",
         "<Masters " + ns + "><Master ID='3' NameU='Door' Name='Door'><Rel r:id='rId1'/></Master></Masters>"},
        {"visio/masters/_rels/masters.xml.rels",
         kRelationshipsHead + "<Relationship Id='rId1' Type='master' Target='master1.xml'/></Relationships>"},
        {"visio/masters/master1.xml",
         "<MasterContents " + ns +
             "><Shapes><Shape ID='5'><Cell N='Width' V='1'/><Cell N='Height' V='0.5'/>"
             "<Section N='Property'>"
             "<Row N='Width'><Cell N='Value' V='0.8' U='M'/><Cell N='Label' V='Width'/>"
             "<Cell N='Type' V='2'/></Row>"
             "<Row N='Maker'><Cell N='Value' V='Acme'/><Cell N='Label' V='Maker'/></Row>"
             "</Section><Text>Door</Text></Shape></Shapes></MasterContents>"},
        {"visio/comments.xml",
         "<Comments " + ns +
             "><AuthorList><AuthorEntry ID='0' Name='Grace Builder' Initials='GB'/></AuthorList>"
             "<CommentList><CommentEntry AuthorID='0' PageID='0' ShapeID='7' "
             "Date='2023-11-02T08:30:00Z'>Wider, please</CommentEntry></CommentList></Comments>"},
    });
}

// Only the sheets are read from the package and content is built from them, with no drawing by
// libvisio. A package VsdxSheets cannot read gives empty content, which the tests for refused
// parts rely on.
DocumentContent contentOfPackage(const QByteArray& package) {
    librevenge::RVNGStringStream stream(reinterpret_cast<const unsigned char*>(package.constData()),
                                        static_cast<unsigned int>(package.size()));
    const std::optional<DrawingSheets> sheets = VsdxSheets::read(stream);
    return sheets ? ContentBuilder::build(*sheets) : DocumentContent{};
}

} // namespace

class DrawingContentTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layersAreAsThePageSheetHasThem();
    void shapesKeepTheirFileIdsNamesAndBounds();
    void dataRowsAreTheMastersWithTheShapesOwnOver_data();
    void dataRowsAreTheMastersWithTheShapesOwnOver();
    void ownRowsOverTheMastersByKey_data();
    void ownRowsOverTheMastersByKey();
    void linksOfEachKind_data();
    void linksOfEachKind();
    void annotationIsAComment();
    void itemsFollowTheLayersOfTheirShapes();
    void aLayerShownForTheSessionDrawsItsShapes();
    void packagePartsGiveLayersDataAndComments();
    void badSheetsLeaveThePictureAndNoContent_data();
    void badSheetsLeaveThePictureAndNoContent();
    void rowsAndStringsAreCapped();
    void largePagePartInEachEncoding_data();
    void largePagePartInEachEncoding();
    void corpusNetworkDiagramHasItsDataAndLinks();
    void corpusHiddenLayerAndConnectorLayer();
    void corpusBinaryDrawingHasTheContentOfItsTwin_data();
    void corpusBinaryDrawingHasTheContentOfItsTwin();
    void corpusBinaryDrawingLayersAndTheirShapes();
    void corpusBinaryDrawingDataRows_data();
    void corpusBinaryDrawingDataRows();
    void corpusBinaryDrawingLinks_data();
    void corpusBinaryDrawingLinks();
    void corpusOlderBinaryDrawingContent_data();
    void corpusOlderBinaryDrawingContent();
    void corpusOlderBinaryDrawingHidesALayersText();
    void madeVisio5StreamGivesItsRecords();
    void damagedBinaryStreamGivesNoMoreThanItHolds_data();
    void damagedBinaryStreamGivesNoMoreThanItHolds();
};

void DrawingContentTest::layersAreAsThePageSheetHasThem() {
    const DrawingDocument document = imported(contentDrawing());
    // Expects one sheet page, and the last check ties drawn page 0 to it through contentPage.
    QCOMPARE(document.content.pages.size(), size_t(1));
    const ContentPage& page = document.content.pages[0];
    QCOMPARE(page.name, QStringLiteral("Layers"));
    QCOMPARE(page.sizeInches, QSizeF(4, 3));
    // Each tuple is name, visible, printable, in the order the page sheet lists the layers.
    const std::vector<std::tuple<QString, bool, bool>> expected{
        {"Shown", true, true}, {"Hidden", false, true}, {"Draft", true, false}};
    QCOMPARE(page.layers.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(page.layers[i].name, std::get<0>(expected[i]));
        QCOMPARE(page.layers[i].visible, std::get<1>(expected[i]));
        QCOMPARE(page.layers[i].printable, std::get<2>(expected[i]));
    }
    QCOMPARE(document.pages[0].contentPage, 0);
}

void DrawingContentTest::shapesKeepTheirFileIdsNamesAndBounds() {
    const DrawingDocument document = imported(contentDrawing());
    const ContentPage& page = document.content.pages[0];
    const ContentShape* hidden = page.shapeById(2);
    QVERIFY(hidden);
    QCOMPARE(hidden->name, QStringLiteral("Hidden box"));
    QCOMPARE(hidden->text, QStringLiteral("Hidden text"));
    // The bounds below work out as x = 2 − 0.5 = 1.5, and y = 3 − 2.25 − 0.25 = 0.5 measured down
    // from the page's top.
    QCOMPARE(hidden->layers, QVector<int>{1});
    // Pin (2, 2.25) in with its centre as the pin, 1 x 0.5 in, y up on a 3 in page.
    QCOMPARE(hidden->boundsInches, QRectF(1.5, 0.5, 1, 0.5));
    const ContentShape* server = page.shapeById(6);
    QVERIFY(server);
    QCOMPARE(server->master, QStringLiteral("Server"));
    QCOMPARE(server->text, QStringLiteral("Server"));           // the master's text
    QCOMPARE(server->boundsInches, QRectF(0.25, 2.25, 1, 0.5)); // the master's size
    // A click finds no shape whose layers are all hidden: its picture is not there to click.
    QVERIFY(!document.content.shapeAt(0, QPointF(2, 0.75)));
    // Works on a copy, so showing the Hidden layer leaves document as imported for the checks
    // after it. With layer 1 visible, the same point finds shape 2.
    DrawingDocument shown = document;
    shown.content.pages[0].layers[1].visible = true;
    QCOMPARE(shown.content.shapeAt(0, QPointF(2, 0.75)), shown.content.pages[0].shapeById(2));
    // (0.5, 2.5) lies inside the server's bounds, 0.25 to 1.25 across and 2.25 to 2.75 down.
    QCOMPARE(document.content.shapeAt(0, QPointF(0.5, 2.5)), server);
    // A point near the page's far corner that no shape covers gives null.
    QVERIFY(!document.content.shapeAt(0, QPointF(3.9, 2.9)));
    // Page 1 does not exist in this one-page drawing, and asking for it gives null rather than an
    // error.
    QVERIFY(!document.content.shapeAt(1, QPointF(2, 0.75)));
}

// Rows come in the master's order: first Serial, whose value the shape sets, then Cost and Secret
// as the master has them. Cost, of type 7, shows as "12.50 USD", and Secret keeps the master's
// invisible flag.
void DrawingContentTest::dataRowsAreTheMastersWithTheShapesOwnOver_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("invisible");
    QTest::newRow("own value over the master's row") << 0 << "Serial"
                                                     << "Serial number"
                                                     << "SN-42" << 0 << "SN-42" << false;
    QTest::newRow("inherited currency") << 1 << "Cost"
                                        << "Cost"
                                        << "12.5" << 7 << "12.50 USD" << false;
    QTest::newRow("inherited invisible") << 2 << "Secret"
                                         << "Secret"
                                         << "x" << 0 << "x" << true;
}

void DrawingContentTest::dataRowsAreTheMastersWithTheShapesOwnOver() {
    QFETCH(int, row);
    const DrawingDocument document = imported(contentDrawing());
    const ContentShape* server = document.content.pages[0].shapeById(6);
    QVERIFY(server);
    // Three rows, not four, because the shape's own Serial takes the place of the master's instead
    // of being added.
    QCOMPARE(server->data.size(), 3);
    const ShapeDataRow& data = server->data[row];
    QTEST(data.name, "name");
    QTEST(data.label, "label");
    QTEST(data.value, "value");
    QTEST(data.type, "type");
    QTEST(data.text, "text");
    QTEST(data.invisible, "invisible");
}

void DrawingContentTest::ownRowsOverTheMastersByKey_data() {
    QTest::addColumn<int>("moreMasterRows");
    QTest::newRow("a few rows") << 0;
    // Enough for the rows to be found through an index rather than by a search.
    QTest::newRow("many rows") << 40;
}

void DrawingContentTest::ownRowsOverTheMastersByKey() {
    QFETCH(int, moreMasterRows);
    // Makes a sheet row with only a Value cell. deleted marks an own row that takes away the
    // master's row of that key.
    const auto row = [](const char* key, const char* value, bool deleted = false) {
        SheetRow made;
        made.key = QString::fromLatin1(key);
        made.cells.insert(u"Value"_qs, SheetCell{QString::fromLatin1(value), {}});
        made.deleted = deleted;
        return made;
    };
    // A master sheet of ID 3, which the shape below names through master, holding one shape with
    // the Property rows.
    PageSheet master;
    master.id = 3;
    ShapeSheet& masterShape = master.shapes.emplace_back();
    std::vector<SheetRow>& masterRows = masterShape.sections[u"Property"_qs];
    // Filler rows P0, P1, ... come before A, B and D, and must keep their place at the head of the
    // merged list.
    for (int i = 0; i < moreMasterRows; ++i) {
        masterRows.push_back(row(QByteArray("P" + QByteArray::number(i)).constData(), "p"));
    }
    for (const SheetRow& made : {row("A", "a1"), row("B", "b1"), row("D", "d1")}) {
        masterRows.push_back(made);
    }
    PageSheet page;
    ShapeSheet& shape = page.shapes.emplace_back();
    shape.id = 1;
    shape.hasMaster = true;
    shape.master = 3;
    // Its own A over the master's; B taken away and set again; E twice, the second over the first.
    shape.sections[u"Property"_qs] = {row("A", "a2"), row("B", "", true), row("B", "b3"), row("E", "e1"),
                                      row("E", "e2")};
    DrawingSheets sheets;
    sheets.masters.push_back(master);
    sheets.pages.push_back(page);
    const DocumentContent content = ContentBuilder::build(sheets);
    QStringList rows;
    for (const ShapeDataRow& data : content.pages[0].shapes[0].data) {
        if (!data.name.startsWith(u'P')) {
            rows << data.name + u'=' + data.value;
        }
    }
    // Worked through: the master's order is P…, A, B, D. The own A replaces A's value in place.
    // The deleted B removes the master's B, so the later own B lands after the master's rows. D
    // stays, and E's second row replaces its first. Hence A=a2, D=d1, B=b3, E=e2.
    QCOMPARE(rows, (QStringList{u"A=a2"_qs, u"D=d1"_qs, u"B=b3"_qs, u"E=e2"_qs}));
    // The filler rows plus A, D, B and E, which makes 44 with 40 filler rows.
    QCOMPARE(content.pages[0].shapes[0].data.size(), moreMasterRows + 4);
    if (moreMasterRows > 0) {
        // The filler rows keep the master's order, with P0 first.
        QCOMPARE(content.pages[0].shapes[0].data[0].name, u"P0"_qs);
    }
}

// Each row names the shape by ID and the link by its index in that shape's list. An empty column
// means that part of the link is expected empty.
void DrawingContentTest::linksOfEachKind_data() {
    QTest::addColumn<uint>("shape");
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subAddress");
    QTest::newRow("web address") << 2u << 0 << "Vendor"
                                 << "https://example.com/servers"
                                 << "";
    QTest::newRow("page of this drawing") << 6u << 0 << "Rack page"
                                          << ""
                                          << "Racks";
    QTest::newRow("shape on a page of another file") << 6u << 1 << "Wiring"
                                                     << "wiring.vsd"
                                                     << "Floor 2/Sheet.7";
}

void DrawingContentTest::linksOfEachKind() {
    QFETCH(uint, shape);
    QFETCH(int, link);
    const DrawingDocument document = imported(contentDrawing());
    const ContentShape* linked = document.content.pages[0].shapeById(shape);
    QVERIFY(linked);
    // Checked first, so a shape with fewer links fails the test instead of indexing past its list.
    QVERIFY(link < linked->links.size());
    QTEST(linked->links[link].description, "description");
    QTEST(linked->links[link].address, "address");
    QTEST(linked->links[link].subAddress, "subAddress");
}

void DrawingContentTest::annotationIsAComment() {
    const DrawingDocument document = imported(contentDrawing());
    QCOMPARE(document.content.comments.size(), size_t(1));
    const DrawingComment& comment = document.content.comments[0];
    QCOMPARE(comment.page, 0);
    QCOMPARE(comment.author, QStringLiteral("Ada Reviewer"));
    // The date is compared as a UTC time.
    QCOMPARE(comment.date, QDateTime(QDate(2024, 3, 5), QTime(10, 20), QTimeZone::utc()));
    // The position below is y = 3 − 1 = 2, measured down from the page's top like the bounds.
    QCOMPARE(comment.text, QStringLiteral("Check the cabling"));
    // At X 1, Y 1 on the 3 in high page, counted from its bottom left.
    QCOMPARE(comment.position, std::optional<QPointF>(QPointF(1.0, 2.0)));
}

void DrawingContentTest::itemsFollowTheLayersOfTheirShapes() {
    const DrawingDocument document = imported(contentDrawing());
    const DrawingPage& page = document.pages[0];
    // text | shape | on screen | in print
    const std::vector<std::tuple<QString, quint32, bool, bool>> cases{
        {"Shown text", 1, true, true},       {"Hidden text", 2, false, false}, {"Draft text", 3, true, false},
        {"Hidden caption", 4, false, false}, // a shape of text alone, which libvisio does not name
        {"Server", 6, true, true},
    };
    for (const auto& [text, shape, onScreen, inPrint] : cases) {
        // The drawn item is found by its text. itemShapes then maps its index to the content page
        // and shape index it came from, and that shape's file ID must match.
        const int item = frameReading(page, text);
        QVERIFY2(item >= 0, qPrintable(text));
        const ItemShape source = page.itemShapes[size_t(item)];
        QCOMPARE(document.content.pages[size_t(source.page)].shapes[size_t(source.shape)].id, shape);
        // drawsItem's second argument chooses print over screen. Draft text is drawn on screen but
        // not in print, and the Hidden layer's items in neither.
        QVERIFY2(page.drawsItem(size_t(item), false) == onScreen, qPrintable(text));
        QVERIFY2(page.drawsItem(size_t(item), true) == inPrint, qPrintable(text));
    }
}

void DrawingContentTest::aLayerShownForTheSessionDrawsItsShapes() {
    DrawingDocument document = imported(contentDrawing());
    // Layer indexes follow the page's order: Shown 0, Hidden 1, Draft 2.
    const int hidden = DocumentLayers::layerNamed(document, 0, QStringLiteral("Hidden"));
    QCOMPARE(hidden, 1);
    // The change shows in drawsItem at once. Calls for a layer or page that is not there report
    // false, as the checks below show.
    QVERIFY(DocumentLayers::setLayerVisible(document, 0, hidden, true));
    QVERIFY(document.pages[0].drawsItem(
        size_t(frameReading(document.pages[0], QStringLiteral("Hidden text"))), false));
    QVERIFY(DocumentLayers::setLayerVisible(document, 0, 0, false));
    QVERIFY(!document.pages[0].drawsItem(
        size_t(frameReading(document.pages[0], QStringLiteral("Shown text"))), false));
    // Layer 3 is past the page's three layers, and page 1 is past its one page, so both calls
    // report false.
    QVERIFY(!DocumentLayers::setLayerVisible(document, 0, 3, true));
    QVERIFY(!DocumentLayers::setLayerVisible(document, 1, 0, true));
    QCOMPARE(DocumentLayers::layerNamed(document, 0, QStringLiteral("Absent")), -1);
}

void DrawingContentTest::packagePartsGiveLayersDataAndComments() {
    // Content is built from the package's sheets alone, so page 0 here is the package's only page.
    const DocumentContent content = contentOfPackage(contentPackage());
    QCOMPARE(content.pages.size(), size_t(1));
    const ContentPage& page = content.pages[0];
    QCOMPARE(page.name, QStringLiteral("Plan"));
    QCOMPARE(page.layers.size(), size_t(2));
    QCOMPARE(page.layers[1].name, QStringLiteral("Notes"));
    QVERIFY(!page.layers[1].visible && !page.layers[1].printable);
    const ContentShape* door = page.shapeById(7);
    QVERIFY(door);
    QCOMPARE(door->master, QStringLiteral("Door"));
    QCOMPARE(door->text, QStringLiteral("Door"));
    // LayerMember "0;1" gives both layers.
    QCOMPARE(door->layers, (QVector<int>{0, 1}));
    // Pin (2, 1), the master's 1 x 0.5 in, and a 4 in page give x = 2 − 0.5 = 1.5 and y = 4 − 1 −
    // 0.25 = 2.75 from the top.
    QCOMPARE(door->boundsInches, QRectF(1.5, 2.75, 1, 0.5));
    // Two rows: the shape's Width in place of the master's, then the master's Maker.
    QCOMPARE(door->data.size(), 2);
    QCOMPARE(door->data[0].name, QStringLiteral("Width"));
    // Stored in inches, as every length is, and shown in the row's metres.
    QCOMPARE(door->data[0].value, QStringLiteral("35.43307086614173"));
    // 35.43307086614173 in ÷ 39.37007874015748 in per metre = 0.9 m.
    QCOMPARE(door->data[0].text, QStringLiteral("0.9 m"));
    QCOMPARE(door->data[1].value, QStringLiteral("Acme"));
    QCOMPARE(content.comments.size(), size_t(1));
    QCOMPARE(content.comments[0].page, 0);
    QCOMPARE(content.comments[0].shapeId, quint32(7));
    QCOMPARE(content.comments[0].position, std::nullopt); // the comments part places none
    QCOMPARE(content.comments[0].author, QStringLiteral("Grace Builder"));
    QCOMPARE(content.comments[0].date, QDateTime(QDate(2023, 11, 2), QTime(8, 30), QTimeZone::utc()));
    QCOMPARE(content.comments[0].text, QStringLiteral("Wider, please"));
}

void DrawingContentTest::badSheetsLeaveThePictureAndNoContent_data() {
    QTest::addColumn<QByteArray>("drawing");
    // &c; expands to eight &b;, each of eight &a;, which makes 64 copies of "ha". The expansion is
    // small, so the row checks that a document type with entities is refused at all, whatever its
    // size.
    const QByteArray laughs =
        "<?xml version='1.0'?>\n<!DOCTYPE VisioDocument [<!ENTITY a 'ha'>"
        "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;'><!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;'>]>\n";
    QByteArray declared = contentDrawing();
    // Both replacements need the fixture to begin with exactly this declaration and to hold this
    // text. If either does not match, the row no longer carries its document type.
    declared.replace("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", laughs);
    declared.replace("<Text>Shown text</Text>", "<Text>&c;</Text>");
    QTest::newRow("document type with entities") << declared;
    QByteArray external = contentDrawing();
    // A document type that points at an outside file; the test expects the content refused as in
    // the row with entities.
    external.replace(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n",
        "<?xml version='1.0'?>\n<!DOCTYPE VisioDocument SYSTEM 'http://127.0.0.1:9/visio.dtd'>\n");
    QTest::newRow("external document type") << external;
}

void DrawingContentTest::badSheetsLeaveThePictureAndNoContent() {
    QFETCH(QByteArray, drawing);
    // The import still succeeds, because the pictures come from libvisio; only the content is left
    // empty.
    const ImportResult result = DocumentImporter::importBytes(drawing, QStringLiteral("bad.vdx"));
    QVERIFY(result.succeeded());
    QVERIFY(result.document->content.pages.empty());
    QVERIFY(!result.document->pages.empty());
    // Without content every item is drawn where libvisio says.
    QVERIFY(result.document->pages[0].itemShapes.empty());
    // A package's list part with a document type is refused the same way.
    QVERIFY(contentOfPackage(contentPackage("<?xml version='1.0'?><!DOCTYPE Pages [<!ENTITY x 'y'>]>"))
                .pages.empty());
    // A page's part with one is refused too: the page keeps its sheet and has no shapes.
    const DocumentContent page = contentOfPackage(
        contentPackage({}, "<?xml version='1.0'?><!DOCTYPE PageContents [<!ENTITY x 'y'>]>"));
    QCOMPARE(page.pages.size(), size_t(1));
    // The two layers come from the pages list part, which was still read.
    QCOMPARE(page.pages[0].layers.size(), size_t(2));
    QVERIFY(page.pages[0].shapes.empty());
}

void DrawingContentTest::rowsAndStringsAreCapped() {
    QByteArray rows;
    // Adds 5000 rows, more than the 4096 the test expects to be kept.
    for (int row = 0; row < 5000; ++row) {
        rows += "<Prop NameU='Row_" + QByteArray::number(row) + "'><Value Unit='STR'>v</Value></Prop>";
    }
    QByteArray drawing = contentDrawing();
    // The rows and a 200,000-character text go in place of shape 4's caption. Of that text, 64 ×
    // 1024 = 65,536 characters are kept.
    drawing.replace("<Text>Hidden caption</Text>", rows + "<Text>" + QByteArray(200'000, 'x') + "</Text>");
    const DrawingDocument document = imported(drawing);
    const ContentShape* caption = document.content.pages[0].shapeById(4);
    QVERIFY(caption);
    QCOMPARE(caption->data.size(), 4096);
    QCOMPARE(caption->text.size(), 64 * 1024);
    // The same cap in a package's page part.
    QByteArray packageRows;
    for (int row = 0; row < 5000; ++row) {
        packageRows += "<Row N='Row_" + QByteArray::number(row) + "'><Cell N='Value' V='v'/></Row>";
    }
    // The rows follow shape 7's own Width row, so the shape has 5001 own rows before the cap. Its
    // Width stands in for the master's, which leaves only Maker to follow.
    const DocumentContent content = contentOfPackage(contentPackage({}, {}, packageRows));
    QCOMPARE(content.pages.size(), size_t(1));
    const ContentShape* door = content.pages[0].shapeById(7);
    QVERIFY(door);
    // The master's Maker row comes after the shape's 4096.
    QCOMPARE(door->data.size(), 4097);
}

void DrawingContentTest::largePagePartInEachEncoding_data() {
    QTest::addColumn<QByteArray>("pagePart");
    const QString ns = u"xmlns='http://schemas.microsoft.com/office/visio/2012/main'"_qs;
    // A first shape's text longer than the parser is handed at once, its letters of two bytes each
    // falling across the pieces; then the shape the test looks at.
    const QString shapes = u"<Shapes><Shape ID='1'><Text>"_qs + QString(200'000, u'ä') +
                           u"</Text></Shape><Shape ID='7' Name='Tür'><Section N='Property'>"
                           "<Row N='Größe'><Cell N='Value' V='groß'/></Row></Section></Shape></Shapes>"_qs;
    const QString body = u"<PageContents "_qs + ns + u">"_qs + shapes + u"</PageContents>"_qs;
    // In UTF-8 each ä takes two bytes, 400,000 bytes for the first text.
    QTest::newRow("UTF-8") << ("<?xml version='1.0' encoding='utf-8'?>" + body.toUtf8());
    // In ISO-8859-1 the same letters are one byte each, and the declaration names that encoding.
    QTest::newRow("ISO-8859-1") << ("<?xml version='1.0' encoding='ISO-8859-1'?>" + body.toLatin1());
    // The QString's UTF-16 code units are copied as they lie in memory, two bytes each in the
    // machine's byte order, which the leading byte order mark declares.
    const QString utf16 = u"\uFEFF<?xml version='1.0' encoding='UTF-16'?>"_qs + body;
    QTest::newRow("UTF-16 with a byte order mark")
        << QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
    // A namespace error is no error of form: the shapes after it are read.
    QTest::newRow("undeclared prefix") << ("<?xml version='1.0'?><PageContents " + ns.toUtf8() +
                                           "><x:Extension/>" + shapes.toUtf8() + "</PageContents>");
}

void DrawingContentTest::largePagePartInEachEncoding() {
    QFETCH(QByteArray, pagePart);
    const QByteArray ns = "xmlns='http://schemas.microsoft.com/office/visio/2012/main' "
                          "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'";
    // The smallest package used here: a pages list, its relationships and the page part, with no
    // masters or comments.
    const DocumentContent content = contentOfPackage(zipPackage({
        {"visio/pages/pages.xml",
         "<Pages " + ns + "><Page ID='0' Name='Plan'><Rel r:id='rId1'/></Page></Pages>"},
        {"visio/pages/_rels/pages.xml.rels",
         kRelationshipsHead + "<Relationship Id='rId1' Type='page' Target='page1.xml'/></Relationships>"},
        {"visio/pages/page1.xml", pagePart},
    }));
    QCOMPARE(content.pages.size(), size_t(1));
    const ContentPage& page = content.pages[0];
    const ContentShape* first = page.shapeById(1);
    QVERIFY(first);
    // The first text is cut to 64 × 1024 of its 200,000 letters, and every kept letter is still an
    // ä, so no piece boundary split one.
    QCOMPARE(first->text, QString(64 * 1024, u'ä'));
    const ContentShape* door = page.shapeById(7);
    QVERIFY(door);
    // The shape name, row name and value check that letters beyond ASCII decode in attributes as
    // well.
    QCOMPARE(door->name, u"Tür"_qs);
    QCOMPARE(door->data.size(), 1);
    QCOMPARE(door->data[0].name, u"Größe"_qs);
    QCOMPARE(door->data[0].value, u"groß"_qs);
}

void DrawingContentTest::corpusNetworkDiagramHasItsDataAndLinks() {
    REQUIRE_CORPUS_FILE(path, QStringLiteral("asposenet-Network_Diagram_start.vsdx"));
    const ImportResult result = DocumentImporter::importFile(path);
    QVERIFY(result.succeeded());
    const DocumentContent& content = result.document->content;
    int rows = 0;
    int links = 0;
    for (const ContentPage& page : content.pages) {
        for (const ContentShape& shape : page.shapes) {
            rows += int(shape.data.size());
            links += int(shape.links.size());
        }
    }
    // At least 381 data rows and exactly 8 links, summed over every shape of every page.
    QVERIFY2(rows >= 381, qPrintable(QString::number(rows)));
    QCOMPARE(links, 8);
    // Every page libvisio draws is tied to its own sheet.
    for (const DrawingPage& page : result.document->pages) {
        QVERIFY(page.contentPage >= 0);
        QCOMPARE(content.pages[size_t(page.contentPage)].name, page.name);
    }
}

void DrawingContentTest::corpusHiddenLayerAndConnectorLayer() {
    REQUIRE_CORPUS_FILE(path, QStringLiteral("pyvsdx-test4_connectors.vsdx"));
    ImportResult result = DocumentImporter::importFile(path);
    QVERIFY(result.succeeded());
    DrawingDocument& document = *result.document;
    // Three pages: the third's only layer is hidden, and the second's first layer is Connector.
    QCOMPARE(document.content.pages.size(), size_t(3));
    const ContentPage& third = document.content.pages[2];
    QCOMPARE(third.layers.size(), size_t(1));
    QVERIFY(!third.layers[0].visible);
    QCOMPARE(document.content.pages[1].layers[0].name, QStringLiteral("Connector"));
    // The connectors' labels lie on the Connector layer: hidden, they are not drawn, the boxes' are.
    DrawingPage& second = document.pages[1];
    const int label = frameReading(second, QStringLiteral("A to B"));
    const int box = frameReading(second, QStringLiteral("Shape A"));
    QVERIFY(label >= 0 && box >= 0);
    // The label is drawn before the change, so its later absence comes from hiding Connector
    // alone. The box's text, not on that layer, stays drawn.
    QVERIFY(second.drawsItem(size_t(label), false));
    QVERIFY(DocumentLayers::setLayerVisible(document, 1, 0, false));
    QVERIFY(!second.drawsItem(size_t(label), false));
    QVERIFY(second.drawsItem(size_t(box), false));
}

namespace {

// A page's layers and its shapes' IDs with their layers' names, every shape nested or not.
QStringList summaryOf(const ContentPage& page) {
    // Layers give their name and two flags; shapes give their ID, their parent's ID (0 at the top
    // level) and their layers' names. Sorting the lines makes the summary independent of the order
    // each file lists things in, so two files with the same content compare equal.
    QStringList lines;
    for (const DrawingLayer& layer : page.layers) {
        lines << QStringLiteral("layer %1 %2 %3").arg(layer.name).arg(layer.visible).arg(layer.printable);
    }
    for (const ContentShape& shape : page.shapes) {
        QStringList layers;
        for (int layer : shape.layers) {
            layers << page.layers[size_t(layer)].name;
        }
        lines << QStringLiteral("shape %1 in %2 on %3")
                     .arg(shape.id)
                     .arg(shape.parent < 0 ? 0 : page.shapes[size_t(shape.parent)].id)
                     .arg(layers.join(u','));
    }
    lines.sort();
    return lines;
}

// The bytes of the compound file's drawing stream.
QByteArray documentStreamOf(const QString& path) {
    // Opens the file as a compound file and reads its VisioDocument stream in pieces of 65,536
    // bytes. Reading stops at the end, or when a read gives nothing, which also stops a stream
    // that never reports its end.
    const QByteArray name = QFile::encodeName(path);
    librevenge::RVNGFileStream file(name.constData());
    const std::unique_ptr<librevenge::RVNGInputStream> stream(file.getSubStreamByName("VisioDocument"));
    if (!stream) {
        qFatal("%s: no drawing stream", name.constData());
    }
    QByteArray bytes;
    while (!stream->isEnd()) {
        unsigned long got = 0;
        const unsigned char* data = stream->read(65536, got);
        if (!data || !got) {
            break;
        }
        bytes.append(reinterpret_cast<const char*>(data), qsizetype(got));
    }
    return bytes;
}

} // namespace

void DrawingContentTest::corpusBinaryDrawingHasTheContentOfItsTwin_data() {
    QTest::addColumn<QString>("binary");
    QTest::addColumn<QString>("twin");
    QTest::newRow("imported CAD") << "libvisio-dwg.vsd"
                                  << "libvisio-dwg.vsdx";
    // One plan saved by Visio 5 and by Visio 2000: the one's 16-bit records give what the other's
    // chunks do.
    QTest::newRow("Visio 5 save of a plan") << "libvisio-Visio5PlanWithDimensions.vsd"
                                            << "libvisio-Visio6PlanWithDimensions.vsd";
}

void DrawingContentTest::corpusBinaryDrawingHasTheContentOfItsTwin() {
    QFETCH(QString, binary);
    QFETCH(QString, twin);
    REQUIRE_CORPUS_FILE(binaryPath, binary);
    REQUIRE_CORPUS_FILE(twinPath, twin);
    const ImportResult ours = DocumentImporter::importFile(binaryPath);
    const ImportResult theirs = DocumentImporter::importFile(twinPath);
    QVERIFY(ours.succeeded() && theirs.succeeded());
    const DocumentContent& content = ours.document->content;
    // The page counts must match, then for each page the name, the background flag and the sorted
    // summary must match the twin's.
    QCOMPARE(content.pages.size(), theirs.document->content.pages.size());
    for (size_t page = 0; page < content.pages.size(); ++page) {
        QCOMPARE(content.pages[page].name, theirs.document->content.pages[page].name);
        QCOMPARE(content.pages[page].background, theirs.document->content.pages[page].background);
        QCOMPARE(summaryOf(content.pages[page]), summaryOf(theirs.document->content.pages[page]));
    }
    // Every page libvisio draws is tied to its own sheet.
    for (const DrawingPage& page : ours.document->pages) {
        QVERIFY(page.contentPage >= 0);
        QCOMPARE(content.pages[size_t(page.contentPage)].name, page.name);
    }
}

// A flowchart saved by Visio 2003: its boxes on layer Flowchart, its connectors on Connector.
void DrawingContentTest::corpusBinaryDrawingLayersAndTheirShapes() {
    REQUIRE_CORPUS_FILE(path, QStringLiteral("asposenet-Drawing1.vsd"));
    ImportResult result = DocumentImporter::importFile(path);
    QVERIFY(result.succeeded());
    DrawingDocument& document = *result.document;
    QCOMPARE(document.content.pages.size(), size_t(1));
    const ContentPage& page = document.content.pages[0];
    QCOMPARE(page.name, QStringLiteral("Page-1"));
    QCOMPARE(page.layers.size(), size_t(2));
    QCOMPARE(page.layers[0].name, QStringLiteral("Flowchart"));
    QCOMPARE(page.layers[1].name, QStringLiteral("Connector"));
    QVERIFY(page.layers[0].visible && page.layers[0].printable);
    QCOMPARE(page.shapes.size(), size_t(5));
    for (const ContentShape& shape : page.shapes) {
        // Shapes of master "Dynamic connector" are expected on Connector (1) and the rest on
        // Flowchart (0). Only the boxes must have a width.
        const int layer = shape.master == QStringLiteral("Dynamic connector") ? 1 : 0;
        QCOMPARE(shape.layers, QVector<int>{layer});
        QVERIFY2(shape.boundsInches.width() > 0 || layer == 1, qPrintable(shape.master));
    }
    QVERIFY(page.shapeById(2) && page.shapeById(2)->text == QStringLiteral("Process"));
    // Hiding Flowchart hides the boxes' text, which libvisio draws.
    DrawingPage& drawn = document.pages[0];
    // Drawn page 0 is tied to content page 0, so hiding layer 0 affects the text found below.
    QCOMPARE(drawn.contentPage, 0);
    const int process = frameReading(drawn, QStringLiteral("Process"));
    QVERIFY(process >= 0);
    QVERIFY(drawn.drawsItem(size_t(process), false));
    QVERIFY(DocumentLayers::setLayerVisible(document, 0, 0, false));
    QVERIFY(!drawn.drawsItem(size_t(process), false));
}

namespace {

// The shape of that ID on the content page of that index in the imported file, or a failed check.
const ContentShape* corpusShape(const ImportResult& result, int page, quint32 id) {
    // Gives null both when the import failed and when the page index is out of range, so one
    // QVERIFY of the result covers both.
    if (!result.succeeded() || size_t(page) >= result.document->content.pages.size()) {
        return nullptr;
    }
    return result.document->content.pages[size_t(page)].shapeById(id);
}

} // namespace

// Shape 0 means any shape of the page. The value column is also the expected shown text.
void DrawingContentTest::corpusBinaryDrawingDataRows_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("page");
    QTest::addColumn<quint32>("shape");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("invisible");
    QTest::newRow("hidden row set by formula, from the master")
        << "asposenet-BNetwork.vsd" << 0 << 1u << "ShapeClass"
        << "ShapeClass"
        << "Equipment" << true;
    QTest::newRow("labelled row left empty") << "asposenet-BNetwork.vsd" << 0 << 1u << "IPAddress"
                                             << "IP Address"
                                             << "" << false;
    QTest::newRow("shape's own string value") << "poi-NegativeChunkLength.vsd" << 1 << 185u << "Row_1"
                                              << "Beschreibung"
                                              << "St2 trennen" << false;
    QTest::newRow("list value of a callout")
        << "asposenet-Visio-ActiveX-Controls-Drawing1.vsd" << 0 << 0u << "msvCalloutPropBorder"
        << "Border Type"
        << "Bottom" << true;
}

void DrawingContentTest::corpusBinaryDrawingDataRows() {
    QFETCH(QString, file);
    QFETCH(int, page);
    QFETCH(quint32, shape);
    QFETCH(QString, row);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(bool, invisible);
    REQUIRE_CORPUS_FILE(path, file);
    const ImportResult result = DocumentImporter::importFile(path);
    QVERIFY(result.succeeded());
    const ContentPage& content = result.document->content.pages.at(size_t(page));
    std::vector<const ContentShape*> shapes;
    // With a shape ID only that shape is searched; with 0, every shape of the page in order.
    if (shape != 0) {
        shapes.push_back(corpusShape(result, page, shape));
    } else {
        // Any shape holding the row.
        for (const ContentShape& candidate : content.shapes) {
            shapes.push_back(&candidate);
        }
    }
    const ShapeDataRow* found = nullptr;
    for (const ContentShape* candidate : shapes) {
        QVERIFY(candidate);
        for (const ShapeDataRow& data : candidate->data) {
            // The first row with the name wins, in shape order and then row order.
            if (data.name == row && !found) {
                found = &data;
            }
        }
    }
    QVERIFY2(found, qPrintable(row));
    QCOMPARE(found->label, label);
    QCOMPARE(found->value, value);
    // These rows hold plain strings, so their shown text is their value unchanged.
    QCOMPARE(found->text, value);
    QCOMPARE(found->invisible, invisible);
}

void DrawingContentTest::corpusBinaryDrawingLinks_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<quint32>("shape");
    QTest::addColumn<QString>("subAddress");
    // Shape 2 on the first page and shape 65 on the second each point to the other's page by name.
    QTest::newRow("to the second page") << 0 << 2u << "Flow 2";
    QTest::newRow("back to the first") << 1 << 65u << "Flow 1";
}

// The off-page references of a two-page flowchart link to each other's page.
void DrawingContentTest::corpusBinaryDrawingLinks() {
    QFETCH(int, page);
    QFETCH(quint32, shape);
    QFETCH(QString, subAddress);
    REQUIRE_CORPUS_FILE(path, QStringLiteral("asposenet-ExportPageToImage.vsd"));
    const ImportResult result = DocumentImporter::importFile(path);
    const ContentShape* reference = corpusShape(result, page, shape);
    QVERIFY(reference);
    QCOMPARE(reference->master, QStringLiteral("Off-page reference"));
    QCOMPARE(reference->links.size(), 1);
    QCOMPARE(reference->links[0].description, QStringLiteral("Off-page reference"));
    QCOMPARE(reference->links[0].address, QString());
    QCOMPARE(reference->links[0].subAddress, subAddress);
    int links = 0;
    for (const ContentPage& each : result.document->content.pages) {
        for (const ContentShape& any : each.shapes) {
            links += int(any.links.size());
        }
    }
    // The two references are the only shapes in the whole file that carry links.
    QCOMPARE(links, 2);
}

void DrawingContentTest::corpusOlderBinaryDrawingContent_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("layers"); // the page's first layers
    QTest::addColumn<quint32>("shape");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("layer"); // the shape's first layer
    QTest::addColumn<QString>("row");   // a data row the shape has, or none
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    // Both saves of the plan are expected to give the same first layers and the same wall-height
    // row.
    const QStringList plan{"Spaces", "Building Envelope", "Dimensions"};
    QTest::newRow("Visio 2000 plan") << "libvisio-Visio6PlanWithDimensions.vsd" << plan << 2u << ""
                                     << "Building Envelope"
                                     << "VisWallHeight"
                                     << "Wall &Height"
                                     << "96"; // 8 ft, stored in inches
    QTest::newRow("Visio 5 plan") << "libvisio-Visio5PlanWithDimensions.vsd" << plan << 2u << ""
                                  << "Building Envelope"
                                  << "VisWallHeight"
                                  << "Wall &Height"
                                  << "96";
    QTest::newRow("Visio 5 flowchart")
        << "poi-v5_Connection_Types.vsd" << QStringList{"Flowchart"} << 1u << ""
        << "Flowchart"
        << "Cost"
        << "Cost"
        << "0";
    QTest::newRow("names in the Western code page")
        << "libvisio-tdf154379-DrawingUnits-type.vsd"
        << QStringList{"Annotations", "Equipement \u00e9lectrique", "Segment de flux"} << 30u << ""
        << "Annotations"
        << "T"
        << "&Epaisseur du mur"
        << "300 mm";
    // The row name is empty, so the test stops before the data rows; the shape's text
    // "PropertySheet" comes from 8-bit text.
    QTest::newRow("8-bit text") << "poi-v6-non-utf16le.vsd" << QStringList{"Entities", "Relationships"} << 2u
                                << "PropertySheet"
                                << "Entities"
                                << ""
                                << ""
                                << "";
}

// Drawings of Visio 5 and 2000, with 8-bit text and (Visio 5) 16-bit numbers and records.
void DrawingContentTest::corpusOlderBinaryDrawingContent() {
    QFETCH(QString, file);
    QFETCH(QStringList, layers);
    QFETCH(quint32, shape);
    QFETCH(QString, text);
    QFETCH(QString, layer);
    QFETCH(QString, row);
    QFETCH(QString, label);
    QFETCH(QString, value);
    REQUIRE_CORPUS_FILE(path, file);
    const ImportResult result = DocumentImporter::importFile(path);
    const ContentShape* found = corpusShape(result, 0, shape);
    QVERIFY(found);
    const ContentPage& page = result.document->content.pages[0];
    QStringList names;
    for (const DrawingLayer& each : page.layers) {
        names << each.name;
    }
    // Only the first layers.size() names are compared, since the page may have more.
    QCOMPARE(names.mid(0, layers.size()), layers);
    QCOMPARE(found->text, text);
    QVERIFY(!found->layers.isEmpty());
    QCOMPARE(page.layers[size_t(found->layers[0])].name, layer);
    // A positive width shows the shape's size was read.
    QVERIFY(found->boundsInches.width() > 0);
    // An empty row column ends the check before the data rows.
    if (row.isEmpty()) {
        return;
    }
    // Finds the row by name through a projection onto ShapeDataRow::name.
    const auto data = std::ranges::find(found->data, row, &ShapeDataRow::name);
    QVERIFY2(data != found->data.end(), qPrintable(row));
    QCOMPARE(data->label, label);
    QCOMPARE(data->value, value);
}

// A Visio 2000 diagram's entities lie on layer Entities: hidden, their names are not drawn.
void DrawingContentTest::corpusOlderBinaryDrawingHidesALayersText() {
    REQUIRE_CORPUS_FILE(path, QStringLiteral("poi-v6-non-utf16le.vsd"));
    ImportResult result = DocumentImporter::importFile(path);
    QVERIFY(result.succeeded());
    DrawingDocument& document = *result.document;
    DrawingPage& drawn = document.pages[0];
    const int entity = frameReading(drawn, QStringLiteral("PropertySheet"));
    QVERIFY(entity >= 0);
    QVERIFY(drawn.drawsItem(size_t(entity), false));
    // Layer 0 is Entities, as the "8-bit text" row for this file lists. Hiding it stops the
    // entity's name from being drawn.
    QVERIFY(DocumentLayers::setLayerVisible(document, 0, 0, false));
    QVERIFY(!drawn.drawsItem(size_t(entity), false));
}

namespace {

// Little-endian pieces of a made Visio 5 drawing stream.
QByteArray bytesOf(std::initializer_list<int> values) {
    // Each value becomes one byte.
    QByteArray bytes;
    for (const int value : values) {
        bytes.append(char(value));
    }
    return bytes;
}

QByteArray le16(int value) {
    // Writes the low byte first: le16(0x1234) gives 34 12. The quint16 cast wraps negative values,
    // so le16(-1) gives ff ff.
    const quint16 bits = quint16(value);
    return bytesOf({bits & 0xff, bits >> 8});
}

// Joins two le16 halves, low half first: le32(0x12345678) gives 78 56 34 12.
QByteArray le32(quint32 value) {
    return le16(int(value & 0xffff)) + le16(int(value >> 16));
}

// Copies the double's eight bytes in the host's own order.
QByteArray number(double value) {
    QByteArray bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// A chunk: its type, ID, level, an unknown byte and a list word, its length and its data.
QByteArray chunk5(int type, int id, int level, const QByteArray& data) {
    // Twelve bytes of head come before the data: type 2, ID 2, level 1, a zero byte, a zero list
    // word 2 and the length 4. A chunk with 4 bytes of data is therefore 16 bytes long.
    return le16(type) + le16(id) + char(level) + '\0' + le16(0) + le32(quint32(data.size())) + data;
}

// A list holding `records` (type, data) laid out on four-byte bounds, then their table from the last
// to the first, their count and where the last ends.
QByteArray recordList(const std::vector<std::pair<int, QByteArray>>& records) {
    // For the names list below, name("Plan") and name("Cost") are 7 bytes each. The first lies at
    // offset 0, then one zero byte pads to 8, where the second lies, making the body 15 bytes.
    // With two table entries, the count and the end, the list is 15 + 8 + 2 + 2 = 27 bytes.
    QByteArray body;
    QByteArray table;
    for (const auto& [type, data] : records) {
        while (body.size() % 4) {
            body.append('\0');
        }
        // prepend puts the later record's entry first, so the table runs from last to first. Each
        // entry holds the record's type and its offset in the body.
        table.prepend(le16(type) + le16(int(body.size())));
        body += data;
    }
    return body + table + le16(int(records.size())) + le16(int(body.size()));
}

// A formula block setting cell `cell` to the string `text`.
QByteArray stringBlock(int cell, const QByteArray& text) {
    // The leading length counts itself: "Walls" makes a 4 + 5 + 2 = 11-byte block and 13 bytes in
    // all.
    const QByteArray block = bytesOf({2, cell, 0x60, int(text.size())}) + text + '\0' + '\xfe';
    return le16(int(block.size()) + 2) + block;
}

// Sixteen bytes: type, format and four zero bytes, then the offset and length of what it points
// at, each 32 bits.
QByteArray pointer5(int type, int format, qsizetype offset, qsizetype length) {
    return le16(type) + le16(format) + le32(0) + le32(quint32(offset)) + le32(quint32(length));
}

// One page "Plan" of layer "Walls", and on it shape 1 reading "Door" with data row "Cost" (label
// "Cost", 12): its names are records of the name list, its layer a record of the page's layer list,
// its transform and layer membership records of its cell list, as Visio 5 writes them.
QByteArray visio5Stream() {
    // Pads the header text with zeros to 0x36 bytes, so the first part added starts at offset
    // 0x36. Byte 0x1a is the one the damage test's "unknown version" row overwrites.
    QByteArray stream = QByteArray("Visio (TM) Drawing\r\n").leftJustified(0x36, '\0');
    stream[0x1a] = char(5);
    // Appends a part and returns where it starts and how long it is, which the pointers built
    // later carry.
    const auto add = [&](const QByteArray& data) {
        const qsizetype at = stream.size();
        stream += data;
        return std::pair{at, data.size()};
    };
    const auto name = [](const QByteArray& text) { return le16(1) + text + '\0'; };
    // The names list comes first, with records for "Plan" and "Cost".
    const auto names = add(recordList({{0x33, name("Plan")}, {0x33, name("Cost")}}));
    const QByteArray layer = le16(-3) + le16(-3) + "\xff" + '\0' + "\x01\x01" + QByteArray(0x13 - 8, '\0') +
                             stringBlock(0, "Walls");
    QByteArray transform;
    // Seven doubles, each after a 0x20 byte, then two zero bytes: 7 × 9 + 2 = 65 bytes.
    for (const double value : {2.0, 3.0, 1.0, 0.5, 0.5, 0.25, 0.0}) {
        transform += '\x20' + number(value);
    }
    transform += QByteArray(2, '\0');
    const QByteArray member = le16(-3) + "\x01" + '\0' + stringBlock(0, "0");
    const QByteArray row =
        ('\x20' + number(12.0) + le16(-3) + le16(-3) + le16(-3) + le16(-2) + bytesOf({2, 0, 0}))
            .leftJustified(0x1a, '\0') +
        stringBlock(2, "Cost");
    // One part holds the page's chunks in sequence, from the page's own chunk down to shape 1's
    // text "Door", which follows eight zero bytes.
    const auto page = add(chunk5(0x15, -1, 0, le16(-1)) + chunk5(0x46, 0, 1, QByteArray(4, '\0')) +
                          chunk5(0x6f, 0, 1, recordList({{0xa8, layer}})) +
                          chunk5(0x48, 1, 1, le16(0) + le16(0) + le16(0) + le16(-1) + le16(-1)) +
                          chunk5(0x68, 0, 2, recordList({{0x9b, transform}, {0xa7, member}})) +
                          chunk5(0xc9, 0, 2, le16(1) + le16(1) + le16(1)) + chunk5(0xb6, 1, 2, row) +
                          chunk5(0x0e, 2, 2, QByteArray(8, '\0') + "Door" + '\0'));
    const auto index = add(le16(1) + le16(0) + le16(0));
    // Each pointer list is built after the parts it points at, since add() knows their offsets
    // only then. pages points at the page chunks and the index, and the trailer points at the
    // names list and pages.
    const auto pages = add(QByteArray(0x0a, '\0') + le16(2) + pointer5(0x15, 0xd1, page.first, page.second) +
                           pointer5(0xc9, 0x40, index.first, index.second));
    const auto trailer =
        add(QByteArray(0x82, '\0') + le16(2) + pointer5(0x32, 0x40, names.first, names.second) +
            pointer5(0x27, 0x50, pages.first, pages.second));
    // The trailer pointer is written last, over the 16 bytes at 0x24. pointer5 gives exactly 16
    // bytes, so the stream keeps its length. In this layout the pointer's offset field lies at
    // 0x2c and its length field at 0x30.
    stream.replace(0x24, 16, pointer5(0x14, 0x50, trailer.first, trailer.second));
    return stream;
}

} // namespace

void DrawingContentTest::madeVisio5StreamGivesItsRecords() {
    const std::optional<DrawingSheets> sheets = VsdSheets::readDocumentStream(visio5Stream());
    QVERIFY(sheets);
    const DocumentContent content = ContentBuilder::build(*sheets);
    QCOMPARE(content.pages.size(), size_t(1));
    const ContentPage& page = content.pages[0];
    QCOMPARE(page.name, QStringLiteral("Plan"));
    QCOMPARE(page.layers.size(), size_t(1));
    QCOMPARE(page.layers[0].name, QStringLiteral("Walls"));
    QVERIFY(page.layers[0].visible && page.layers[0].printable);
    const ContentShape* door = page.shapeById(1);
    QVERIFY(door);
    QCOMPARE(door->text, QStringLiteral("Door"));
    // The bounds below work out as x = 2 − 0.5 = 1.5 and y = 11 − 3 − 0.25 = 7.75 from the top.
    QCOMPARE(door->layers, QVector<int>{0});
    // Pinned at (2, 3) by its (0.5, 0.25) on a page of the default 11 in.
    QCOMPARE(door->boundsInches, QRectF(1.5, 7.75, 1.0, 0.5));
    QCOMPARE(door->data.size(), 1);
    QCOMPARE(door->data[0].name, QStringLiteral("Cost"));
    QCOMPARE(door->data[0].label, QStringLiteral("Cost"));
    QCOMPARE(door->data[0].value, QStringLiteral("12"));
}

void DrawingContentTest::damagedBinaryStreamGivesNoMoreThanItHolds_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("cut");     // bytes kept of the stream, -1 for all, -2 for half
    QTest::addColumn<int>("spoilAt"); // where bytes are overwritten, -1 for nowhere, -2 for the middle
    QTest::addColumn<QByteArray>("with");
    QTest::addColumn<bool>("read"); // whether the stream is still taken for a drawing
    const QString drawing = QStringLiteral("groupdocs-sample.vsd");
    // 0x1a is the byte visio5Stream sets to 5.
    QTest::newRow("unknown version") << drawing << -1 << 0x1a << QByteArray("\x2a") << false;
    // 0x2c is where visio5Stream's header pointer keeps its offset. ff ff ff 7f makes that
    // 0x7fffffff, past the end of the stream.
    QTest::newRow("trailer past the end") << drawing << -1 << 0x2c << QByteArray("\xff\xff\xff\x7f") << false;
    // Only the first 0x40 bytes remain.
    QTest::newRow("header alone") << drawing << 0x40 << -1 << QByteArray() << false;
    QTest::newRow("cut in half, its pointers lost") << drawing << -2 << -1 << QByteArray() << false;
    QTest::newRow("middle overwritten with ones") << drawing << -1 << -2 << QByteArray(512, '\xff') << true;
    QTest::newRow("middle overwritten with zeros") << drawing << -1 << -2 << QByteArray(512, '\0') << true;
    // 0x30 is where visio5Stream's header pointer keeps its length. ff ff ff ff claims far more
    // than there is, yet the stream is still expected to be read.
    QTest::newRow("trailer length huge") << drawing << -1 << 0x30 << QByteArray("\xff\xff\xff\xff") << true;
    // Visio 5's pointer lists, chunk headers and records, and Visio 2000's trailers.
    const QString visio5 = QStringLiteral("libvisio-Visio5PlanWithDimensions.vsd");
    const QString visio2000 = QStringLiteral("libvisio-Visio6PlanWithDimensions.vsd");
    QTest::newRow("Visio 5, cut in half") << visio5 << -2 << -1 << QByteArray() << false;
    QTest::newRow("Visio 5, middle overwritten with ones")
        << visio5 << -1 << -2 << QByteArray(512, '\xff') << true;
    QTest::newRow("Visio 5, middle overwritten with zeros")
        << visio5 << -1 << -2 << QByteArray(512, '\0') << true;
    QTest::newRow("Visio 5, trailer length huge")
        << visio5 << -1 << 0x30 << QByteArray("\xff\xff\xff\xff") << true;
    QTest::newRow("Visio 2000, middle overwritten with ones")
        << visio2000 << -1 << -2 << QByteArray(512, '\xff') << true;
    QTest::newRow("Visio 2000, trailer past the end")
        << visio2000 << -1 << 0x2c << QByteArray("\xff\xff\xff\x7f") << false;
}

// A damaged drawing stream, made from a real one, is read without a crash or hang, and never gives
// more pages or shapes than the whole stream holds.
void DrawingContentTest::damagedBinaryStreamGivesNoMoreThanItHolds() {
    QFETCH(QString, file);
    QFETCH(int, cut);
    QFETCH(int, spoilAt);
    QFETCH(QByteArray, with);
    QFETCH(bool, read);
    REQUIRE_CORPUS_FILE(path, file);
    const QByteArray whole = documentStreamOf(path);
    const std::optional<DrawingSheets> intact = VsdSheets::readDocumentStream(whole);
    QVERIFY(intact && !intact->pages.empty());
    // A cut of -1 keeps everything and -2 keeps half. A spoilAt of -2 is the middle of whatever
    // remains after the cut.
    QByteArray bytes = whole;
    if (cut >= 0) {
        bytes.truncate(cut);
    } else if (cut == -2) {
        bytes.truncate(bytes.size() / 2);
    }
    if (spoilAt != -1) {
        // Overwrites the bytes in place, replacing as many bytes as it writes.
        bytes.replace(spoilAt == -2 ? bytes.size() / 2 : spoilAt, with.size(), with);
    }
    const std::optional<DrawingSheets> damaged = VsdSheets::readDocumentStream(bytes);
    QCOMPARE(damaged.has_value(), read);
    if (damaged) {
        // A damaged stream may give fewer pages but never more, and building content from it must
        // still return.
        QVERIFY(damaged->pages.size() <= intact->pages.size());
        // The built content is dropped; the call runs the builder on the damaged sheets.
        ContentBuilder::build(*damaged);
    }
}

QTEST_GUILESS_MAIN(DrawingContentTest)
#include "DrawingContentTest.moc"
