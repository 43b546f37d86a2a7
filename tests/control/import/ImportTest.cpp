// The import, asserted on the model it builds from small fixtures and real corpus drawings.

#include "DrawingFixtures.h"
#include "control/import/DocumentImporter.h"
#include "control/import/LibrevengePath.h"
#include "control/import/SharedShapeLooks.h"
#include "control/import/SvgPathData.h"
#include "control/import/XmlDrawingText.h"
#include "control/paint/ShapePainter.h"
#include "control/paint/TextFrameLayout.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using namespace DrawingViewer;

namespace {

template <class Item> std::vector<const Item*> itemsOf(const DrawingPage& page) {
    std::vector<const Item*> found;
    for (const DrawingItem& item : page.items) {
        if (const Item* typed = std::get_if<Item>(&item)) {
            found.push_back(typed);
        }
    }
    return found;
}

// Joins the text of every span of every paragraph with no separator, so paragraphs "A" and "B"
// come back as "AB".
QString allText(const TextFrame& frame) {
    QString text;
    for (const TextParagraph& paragraph : frame.paragraphs) {
        for (const TextSpan& span : paragraph.spans) {
            text += span.text;
        }
    }
    return text;
}

// Returns an empty document with no pages when the import fails, after a warning naming the path,
// so the caller's own checks on pages fail rather than reading through an absent result; on
// success the document is moved out of the result.
DrawingDocument importOrFail(const QString& path) {
    ImportResult result = DocumentImporter::importFile(path);
    if (!result.succeeded()) {
        qWarning("cannot import %s", qPrintable(path));
        return {};
    }
    return std::move(*result.document);
}

} // namespace

// Each private slot is one test case; a slot ending in _data supplies the rows that QTest feeds,
// one at a time, to the slot of the same name without the suffix.
class ImportTest : public QObject {
    Q_OBJECT
private slots:
    void fixtureHasItsPagesWithNamesAndSizes();
    void fixtureBoxIsFilledRedAndOutlined();
    void fixtureTextKeepsFormatAndCentring();
    void fixtureArrowheadSitsAtTheLineEndPointingAlongIt();
    void patternFillIsAHatchOfItsColours();
    void bytesImportLikeTheFile();
    void damagedInputFailsCleanly_data();
    void damagedInputFailsCleanly();
    void missingFileIsReportedAsNotFound();
    void emptySectionKeepsTheRestOfAnXmlDrawing_data();
    void emptySectionKeepsTheRestOfAnXmlDrawing();
    void backgroundPagesAloneAreShown();
    void xmlDrawingPastTheRewritesCapGoesToLibvisioAsItIs();
    void fallbackReadingCountsOnlyWhenItDraws_data();
    void fallbackReadingCountsOnlyWhenItDraws();
    void pathOpeningWithADrawingStepStartsWhereItEnds();
    void markerPathDataEndsWhereItStopsMakingSense_data();
    void markerPathDataEndsWhereItStopsMakingSense();
    void markerArcsOfExtremeRadiiEndWhereTheySay_data();
    void markerArcsOfExtremeRadiiEndWhereTheySay();
    void shapesDrawnAlikeShareOneLook_data();
    void shapesDrawnAlikeShareOneLook();
    void importedShapesShareTheirLooks();

    void corpusPageCountsAndNames_data();
    void corpusPageCountsAndNames();
    void corpusConnectorEndsInAnArrowhead();
    void corpusGradientFillIsRead();
    void rectangularGradientRingsAreRectangles();
    void corpusBitmapsAreDecoded();
    void corpusStencilShowsItsMasters();
    void everyCorpusFileLoadsOrFailsCleanly();
};

// The box-and-arrow fixture has two pages in order; only the first holds items, and the second is
// read as an empty page rather than dropped.
void ImportTest::fixtureHasItsPagesWithNamesAndSizes() {
    const ImportResult result = DocumentImporter::importBytes(DrawingFixtures::BoxAndArrowDrawing());
    QVERIFY(result.succeeded());
    const DrawingDocument& document = *result.document;
    QCOMPARE(document.pages.size(), size_t(2));
    QCOMPARE(document.pages[0].name, QStringLiteral("First"));
    QCOMPARE(document.pages[1].name, QStringLiteral("Second"));
    QCOMPARE(document.pages[0].sizeInches, QSizeF(4.0, 3.0));
    QVERIFY(document.pages[1].items.empty());
    // A drawing rather than a stencil, so its pages are pages and not masters.
    QVERIFY(!document.isStencil);
}

// The box comes in as two shapes, a solid fill and a separate outline; the arrow line also has a
// visible stroke, so it is kept out by its end marker.
void ImportTest::fixtureBoxIsFilledRedAndOutlined() {
    const DrawingDocument document =
        *DocumentImporter::importBytes(DrawingFixtures::BoxAndArrowDrawing()).document;
    const auto shapes = itemsOf<DrawingShape>(document.pages[0]);
    const DrawingShape* fill = nullptr;
    const DrawingShape* outline = nullptr;
    // If several shapes match, the last one of each kind wins.
    for (const DrawingShape* shape : shapes) {
        if (shape->look->fill.kind == ShapeFill::Kind::Solid) {
            fill = shape;
        } else if (shape->look->stroke.visible && !shape->look->endMarker.isPresent()) {
            outline = shape;
        }
    }
    // Both halves of the box must be found before their members are read.
    QVERIFY(fill && outline);
    QCOMPARE(fill->look->fill.color, QColor(Qt::red));
    QCOMPARE(fill->path.boundingRect(), QRectF(0.25, 0.5, 1.5, 1.0)); // page y runs down
    // Pen width is kept in inches, as read, and not in pixels.
    QCOMPARE(outline->look->stroke.widthInches, 0.02);
    QCOMPARE(outline->path.boundingRect(), fill->path.boundingRect());
}

void ImportTest::fixtureTextKeepsFormatAndCentring() {
    const DrawingDocument document =
        *DocumentImporter::importBytes(DrawingFixtures::BoxAndArrowDrawing()).document;
    const auto frames = itemsOf<TextFrame>(document.pages[0]);
    QCOMPARE(frames.size(), size_t(1));
    const TextFrame& frame = *frames.front();
    QCOMPARE(allText(frame), QStringLiteral("Hi"));
    QCOMPARE(frame.rectInches, QRectF(0.25, 0.5, 1.5, 1.0));
    QCOMPARE(frame.verticalAlignment, Qt::AlignVCenter);
    QCOMPARE(frame.paragraphs.first().alignment, Qt::AlignHCenter);
    const TextSpan& span = frame.paragraphs.first().spans.first();
    QCOMPARE(span.color, QColor(Qt::blue));
    // The font size is rounded, so a size that only converts to nearly 12 points still passes.
    QCOMPARE(qRound(span.fontSizePoints), 12);

    // Laid out, the text sits in the middle of its box.
    const QRectF ink = TextFrameLayout(frame).inkBoundsInches();
    QVERIFY(frame.rectInches.contains(ink));
    // Centring allows 0.05 in either way, for the font's own spacing above and below the text.
    QVERIFY(std::abs(ink.center().x() - frame.rectInches.center().x()) < 0.05);
    QVERIFY(std::abs(ink.center().y() - frame.rectInches.center().y()) < 0.05);
}

void ImportTest::fixtureArrowheadSitsAtTheLineEndPointingAlongIt() {
    const DrawingDocument document =
        *DocumentImporter::importBytes(DrawingFixtures::BoxAndArrowDrawing()).document;
    const DrawingShape* line = nullptr;
    // The last shape carrying an end marker is taken as the arrow line.
    for (const DrawingShape* shape : itemsOf<DrawingShape>(document.pages[0])) {
        if (shape->look->endMarker.isPresent()) {
            line = shape;
        }
    }
    QVERIFY(line);
    QVERIFY(!line->look->startMarker.isPresent());
    // The line ends at (3.5, 2.0) inches, and the direction (1, 0) says it runs towards +x, so the
    // placed head should have its tip at the right edge of its bounds and its body to the left.
    const QPointF end(3.5, 2.0);
    QCOMPARE(line->path.currentPosition(), end);
    const QPainterPath head = ShapePainter::placedMarker(line->look->endMarker, end, QPointF(1.0, 0.0));
    const QRectF box = head.boundingRect();
    // The head's tip is the line's end and its body lies back along the line, centred on it.
    QVERIFY(std::abs(box.right() - end.x()) < 1e-6);
    QVERIFY(box.left() < end.x() - 0.05);
    QVERIFY(std::abs(box.center().y() - end.y()) < 1e-6);
    // The head's height across a horizontal line equals the marker's width in inches.
    QVERIFY(std::abs(box.height() - line->look->endMarker.widthInches) < 1e-6);
}

// A fill pattern is drawn as lines of its foreground colour on its background colour, inside the shape.
void ImportTest::patternFillIsAHatchOfItsColours() {
    const ImportResult result = DocumentImporter::importBytes(DrawingFixtures::PatternFillDrawing());
    QVERIFY(result.succeeded());
    const auto shapes = itemsOf<DrawingShape>(result.document->pages.at(0));
    // The fixture draws three boxes whose patterns, in page order, are single, double and triple
    // hatches, matched by index against styles.
    QCOMPARE(shapes.size(), size_t(3));
    const ShapeHatch::Style styles[] = {ShapeHatch::Style::Single, ShapeHatch::Style::Double,
                                        ShapeHatch::Style::Triple};
    for (size_t i = 0; i < shapes.size(); ++i) {
        const ShapeFill& fill = shapes[i]->look->fill;
        QCOMPARE(fill.kind, ShapeFill::Kind::Hatch);
        QCOMPARE(fill.hatch.style, styles[i]);
        QCOMPARE(fill.hatch.color, QColor(Qt::red));
        QCOMPARE(fill.color, QColor(Qt::blue));
        QVERIFY(fill.hatch.onBackground);
        // The hatch spacing must be a plausible distance in inches, neither zero nor as wide as
        // the box.
        QVERIFY(fill.hatch.distanceInches > 0.01 && fill.hatch.distanceInches < 0.5);
    }
    // Painted at 100 px an inch, each box shows both colours and nothing spills out of it.
    QImage canvas(400, 200, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.scale(100.0, 100.0);
    for (const DrawingShape* shape : shapes) {
        ShapePainter::paint(painter, *shape);
    }
    painter.end();
    for (int box = 0; box < 3; ++box) {
        int red = 0;
        int blue = 0;
        // For each box a 96 by 96 pixel window is sampled, stepping 125 pixels (1.25 in) per box;
        // a pixel counts as red or blue only when clearly so, so mixed, antialiased pixels count
        // as neither.
        for (int y = 52; y < 148; ++y) {
            for (int x = 27 + box * 125; x < 123 + box * 125; ++x) {
                const QColor c = canvas.pixelColor(x, y);
                red += c.red() > 200 && c.blue() < 80;
                blue += c.blue() > 200 && c.red() < 80;
            }
        }
        // The hatch lines are thin, so far fewer red pixels are required than blue background
        // pixels out of the 9216 in the window.
        QVERIFY2(red > 200 && blue > 2000,
                 qPrintable(QStringLiteral("box %1: %2 red, %3 blue").arg(box).arg(red).arg(blue)));
        // Probes just left of, above and below each box must stay the white of the canvas.
        for (const QPoint outside :
             {QPoint(20 + box * 125, 100), QPoint(75 + box * 125, 45), QPoint(75 + box * 125, 155)}) {
            QCOMPARE(canvas.pixelColor(outside), QColor(Qt::white));
        }
    }
}

// The same bytes, written to a file and read by path, must give as many pages and as many
// first-page items as when read from memory.
void ImportTest::bytesImportLikeTheFile() {
    QTemporaryDir dir;
    const QString path =
        DrawingFixtures::Write(dir, QStringLiteral("box.vdx"), DrawingFixtures::BoxAndArrowDrawing());
    const DrawingDocument fromFile = importOrFail(path);
    const DrawingDocument fromBytes =
        *DocumentImporter::importBytes(DrawingFixtures::BoxAndArrowDrawing()).document;
    QCOMPARE(fromFile.pages.size(), fromBytes.pages.size());
    QCOMPARE(fromFile.pages[0].items.size(), fromBytes.pages[0].items.size());
}

// Each row is a byte array that must fail to import: empty, random, plain text, and the first 3000
// bytes of two real drawings.
void ImportTest::damagedInputFailsCleanly_data() {
    QTest::addColumn<QByteArray>("bytes");
    QByteArray random(4096, '\0');
    // The fixed seed makes the random row the same on every run.
    QRandomGenerator generator(20260101);
    for (char& byte : random) {
        byte = static_cast<char>(generator.bounded(256));
    }
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("random bytes") << random;
    QTest::newRow("plain text") << QByteArray("this is not a drawing\n");
    for (const char* name : {"asposenet-BNetwork.vsd", "pyvsdx-test4_connectors.vsdx"}) {
        const QString path = DrawingFixtures::CorpusFile(QString::fromLatin1(name));
        if (path.isEmpty()) {
            // Without the corpus the made cases still run, unless the build requires it.
            if (DRAWLET_CORPUS_REQUIRED) {
                QFAIL(qPrintable(QStringLiteral("corpus file %1 is absent (DRAWLET_CORPUS_DIR)").arg(name)));
            }
            // A missing corpus file drops only its row.
            continue;
        }
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        QTest::newRow(qPrintable(QStringLiteral("truncated %1").arg(QString::fromLatin1(name))))
            << file.readAll().left(3000);
    }
}

// A failed import must also say why; None counts as no reason.
void ImportTest::damagedInputFailsCleanly() {
    QFETCH(QByteArray, bytes);
    const ImportResult result = DocumentImporter::importBytes(bytes);
    QVERIFY(!result.succeeded());
    QVERIFY(result.failure != ImportResult::Failure::None);
}

// A path that does not exist must be told apart from a damaged file, as NotFound.
void ImportTest::missingFileIsReportedAsNotFound() {
    const ImportResult result = DocumentImporter::importFile(QStringLiteral("/nonexistent/drawing.vsdx"));
    QVERIFY(!result.succeeded());
    QCOMPARE(result.failure, ImportResult::Failure::NotFound);
}

// Columns: the file name, whether it must read as a stencil, and how many pages it must give.
void ImportTest::emptySectionKeepsTheRestOfAnXmlDrawing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stencil");
    QTest::addColumn<int>("pages");
    // The fixture row's name is not in the corpus; the test writes its bytes to a temporary file
    // under this name.
    QTest::newRow("fixture") << "styled.vdx" << false << 1;
    // Visio writes an empty fill section into the theme's style sheet, ahead of every page.
    QTest::newRow("corpus drawing") << "groupdocs-sample.vdx" << false << 6;
    QTest::newRow("corpus template") << "groupdocs-sample.vtx" << false << 6;
    QTest::newRow("corpus stencil") << "groupdocs-sample.vsx" << true << 6;
    // Its one page a background page, the drawing shows it rather than its ten masters.
    QTest::newRow("corpus drawing of a background page") << "asposejava-Drawing.vdx" << false << 1;
}

// An element written empty (`<Fill />`) is a section with nothing in it; the pages after it are read.
void ImportTest::emptySectionKeepsTheRestOfAnXmlDrawing() {
    QFETCH(QString, name);
    QFETCH(bool, stencil);
    QFETCH(int, pages);
    QTemporaryDir dir;
    QString path = DrawingFixtures::CorpusFile(name);
    // Only the fixture row is recognised by name; corpus rows need DRAWLET_CORPUS_DIR to point at
    // the corpus.
    const bool fixture = name == u"styled.vdx";
    if (fixture) {
        path = DrawingFixtures::Write(dir, name, DrawingFixtures::EmptySectionInStyleDrawing());
    } else if (path.isEmpty()) {
        DRAWLET_CORPUS_ABSENT("the corpus is absent (DRAWLET_CORPUS_DIR)");
    }
    const ImportResult result = DocumentImporter::importFile(path);
    QVERIFY(result.succeeded());
    QCOMPARE(result.document->isStencil, stencil);
    QCOMPARE(result.document->pages.size(), size_t(pages));
    // Every page must have items, so a section read as empty does not swallow the shapes after it.
    for (const DrawingPage& page : result.document->pages) {
        QVERIFY(!page.items.empty());
    }
    if (fixture) {
        const DrawingPage& page = result.document->pages[0];
        QCOMPARE(page.name, QStringLiteral("Styled"));
        const auto shapes = itemsOf<DrawingShape>(page);
        // The green solid fill comes through the style sheet that holds the empty section.
        QVERIFY(std::ranges::any_of(shapes, [](const DrawingShape* shape) {
            return shape->look->fill.kind == ShapeFill::Kind::Solid &&
                   shape->look->fill.color == QColor(Qt::green);
        }));
        const auto frames = itemsOf<TextFrame>(page);
        QCOMPARE(frames.size(), size_t(1));
        // The XML writes the ampersand as an entity, which must be decoded in the text.
        QCOMPARE(allText(*frames[0]), QStringLiteral("A & B"));
        // The same bytes fetched from elsewhere read alike.
        const ImportResult fromBytes =
            DocumentImporter::importBytes(DrawingFixtures::EmptySectionInStyleDrawing());
        QVERIFY(fromBytes.succeeded());
        QCOMPARE(fromBytes.document->pages[0].items.size(), page.items.size());
        // A drawing in another encoding keeps its text.
        QByteArray western = DrawingFixtures::EmptySectionInStyleDrawing();
        western.replace(R"(encoding="utf-8")", R"(encoding="windows-1252")");
        western.replace("A &amp; B", "Gr\xfc\xdf\x65");
        const ImportResult fromWestern = DocumentImporter::importBytes(western);
        QVERIFY(fromWestern.succeeded());
        const auto westernFrames = itemsOf<TextFrame>(fromWestern.document->pages.at(0));
        QCOMPARE(westernFrames.size(), size_t(1));
        QCOMPARE(allText(*westernFrames[0]), QStringLiteral("Grüße"));
    }
}

// A drawing of nothing but background pages shows them as its pages.
void ImportTest::backgroundPagesAloneAreShown() {
    // Adding Background="1" to both page start tags makes every page a background page; with no
    // foreground page left, the drawing must still show both.
    const QByteArray drawing = DrawingFixtures::BoxAndArrowDrawing();
    QByteArray allBackground = drawing;
    allBackground.replace(R"(<Page ID="0" )", R"(<Page ID="0" Background="1" )");
    allBackground.replace(R"(<Page ID="1" )", R"(<Page ID="1" Background="1" )");
    const ImportResult alone = DocumentImporter::importBytes(allBackground);
    QVERIFY(alone.succeeded());
    QCOMPARE(alone.document->pages.size(), size_t(2));
    QCOMPARE(alone.document->pages[0].name, QStringLiteral("First"));
    QVERIFY(!alone.document->pages[0].items.empty());
}

// The rewrite holds an XML drawing several times over; a larger one is read by libvisio as it is.
void ImportTest::xmlDrawingPastTheRewritesCapGoesToLibvisioAsItIs() {
    const QByteArray drawing = DrawingFixtures::BoxAndArrowDrawing();
    QVERIFY(XmlDrawingText::withEndTags(drawing).has_value());
    QByteArray large = drawing;
    // Pads with spaces after the closing tag until the bytes are exactly one past kLargestRewrite,
    // the smallest size that withEndTags refuses.
    large.append(XmlDrawingText::kLargestRewrite + 1 - drawing.size(), ' '); // white space after its end
    QVERIFY(!XmlDrawingText::withEndTags(large).has_value());
    const ImportResult result = DocumentImporter::importBytes(large);
    QVERIFY(result.succeeded());
    // The import still succeeds and keeps both pages when the rewrite is refused.
    QCOMPARE(result.document->pages.size(), size_t(2));
}

// Columns: the file name, whose extension chooses the first reading, the bytes to write (empty
// means the corpus file of that name), whether it must open, whether as a stencil, and how many
// pages it must give.
void ImportTest::fallbackReadingCountsOnlyWhenItDraws_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // empty: the corpus file `name`
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("stencil");
    QTest::addColumn<int>("pages");
    const QByteArray blankMasters = DrawingFixtures::BlankMastersWithoutPages();
    // A drawing with no pages and only blank masters finds nothing either way, so it must fail.
    QTest::newRow("drawing without pages, its masters blank")
        << "lost-pages.vdx" << blankMasters << false << false << 0;
    // The same bytes named as a stencil open as two pages, one per master, since a stencil's own
    // reading may give blank pages.
    QTest::newRow("stencil of blank masters") << "blank-masters.vsx" << blankMasters << true << true << 2;
    QTest::newRow("drawing of a blank page")
        << "blank.vdx" << DrawingFixtures::BlankPageDrawing() << true << false << 1;
    QTest::newRow("corpus drawing of a blank page")
        << "asposenet-CreateDiagram_Out.vdx" << QByteArray() << true << false << 1;
    QTest::newRow("corpus stencil") << "asposenet-Basic.vss" << QByteArray() << true << true << 2;
    // With a master that draws something, the stencil reading tried after the drawing reading
    // found no page counts, giving one page.
    QTest::newRow("drawing without pages, its masters drawn")
        << "lost-pages.vdx" << DrawingFixtures::DrawnMasterWithoutPages() << true << true << 1;
}

// The reading of the kind a file's name gives may find blank pages; the other reading, tried when that
// one finds no page, counts only when it draws something.
void ImportTest::fallbackReadingCountsOnlyWhenItDraws() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);
    QFETCH(bool, stencil);
    QFETCH(int, pages);
    QTemporaryDir dir;
    QString path;
    // REQUIRE_CORPUS_FILE declares corpusPath from the name.
    if (bytes.isEmpty()) {
        REQUIRE_CORPUS_FILE(corpusPath, name);
        path = corpusPath;
    } else {
        path = DrawingFixtures::Write(dir, name, bytes);
    }
    const ImportResult result = DocumentImporter::importFile(path);
    QCOMPARE(result.succeeded(), opens);
    if (!opens) {
        // A file that reads to nothing must be reported as damaged, not as missing.
        QCOMPARE(result.failure, ImportResult::Failure::Damaged);
        return;
    }
    QCOMPARE(result.document->isStencil, stencil);
    QCOMPARE(result.document->pages.size(), size_t(pages));
}

// Rows give a corpus file and its page names in the order they must appear.
void ImportTest::corpusPageCountsAndNames_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("vsdx, three pages")
        << "pyvsdx-test4_connectors.vsdx" << QStringList{"Page-1", "Page-2", "Page-3"};
    QTest::newRow("vsd, one page") << "asposenet-BNetwork.vsd" << QStringList{"Page-1"};
    // The background page is expected after the foreground pages.
    QTest::newRow("vsdx, background page last")
        << "asposenet-Working-with-Pages-Drawing1.vsdx" << QStringList{"Flow 1", "Flow 2", "VBackground"};
}

void ImportTest::corpusPageCountsAndNames() {
    QFETCH(QString, file);
    QFETCH(QStringList, names);
    REQUIRE_CORPUS_FILE(path, file);
    const DrawingDocument document = importOrFail(path);
    QStringList actual;
    for (const DrawingPage& page : document.pages) {
        actual << page.name;
    }
    QCOMPARE(actual, names);
}

namespace {
// What tells two looks apart; each must keep the shapes from sharing one.
struct LookChange {
    // Used as the QTest row name.
    const char* name;
    // Changes exactly one property of a look built by plainLook.
    void (*apply)(ShapeLook&);
};
const LookChange kLookChanges[] = {
    {"pen colour", [](ShapeLook& l) { l.stroke.color = Qt::blue; }},
    {"pen width", [](ShapeLook& l) { l.stroke.widthInches += 0.001; }},
    {"dashes",
     [](ShapeLook& l) {
         l.stroke.dashPattern = {3.0, 1.0};
     }},
    {"cap", [](ShapeLook& l) { l.stroke.cap = Qt::RoundCap; }},
    {"fill kind", [](ShapeLook& l) { l.fill.kind = ShapeFill::Kind::Gradient; }},
    {"gradient end", [](ShapeLook& l) { l.fill.gradient.endColor = Qt::yellow; }},
    {"hatch angle", [](ShapeLook& l) { l.fill.hatch.angleDegrees = 45.0; }},
    {"fill rule", [](ShapeLook& l) { l.fill.rule = Qt::WindingFill; }},
    {"shadow offset",
     [](ShapeLook& l) {
         l.shadow.offsetInches = {0.05, 0.1};
     }},
    {"arrowhead", [](ShapeLook& l) { l.endMarker.outline.lineTo(1.0, 2.0); }},
    {"centred arrowhead", [](ShapeLook& l) { l.startMarker.centred = true; }},
};

// The base look has something set in the stroke, fill and end marker, so each change in
// kLookChanges alters a look that is otherwise the same.
ShapeLook plainLook() {
    ShapeLook look;
    look.stroke.visible = true;
    look.stroke.widthInches = 0.01;
    look.fill.kind = ShapeFill::Kind::Solid;
    look.fill.color = Qt::red;
    look.endMarker.outline.addRect(0, 0, 2, 3);
    look.endMarker.widthInches = 0.1;
    return look;
}
} // namespace

// One row per entry in kLookChanges, carrying its index.
void ImportTest::shapesDrawnAlikeShareOneLook_data() {
    QTest::addColumn<int>("change");
    for (int i = 0; i < int(std::size(kLookChanges)); ++i) {
        QTest::newRow(kLookChanges[i].name) << i;
    }
}

// shared must hand back the stored look for a value equal to one already held, and store a new one
// for a value differing in the single changed property.
void ImportTest::shapesDrawnAlikeShareOneLook() {
    QFETCH(int, change);
    SharedShapeLooks looks;
    const auto first = looks.shared(plainLook());
    // Two separate but equal looks share one stored copy, compared by address.
    QCOMPARE(looks.shared(plainLook()).constData(), first.constData());
    ShapeLook changed = plainLook();
    kLookChanges[change].apply(changed);
    const auto other = looks.shared(changed);
    QVERIFY(other.constData() != first.constData());
    // The new entry holds the changed value itself, not the plain one.
    QVERIFY(*other.constData() == changed);
    // After one plain look and one changed look, exactly two looks are held.
    QCOMPARE(looks.distinctCount(), 2);
}

// The boxes of one style hold one look between them; changing one box's look leaves the others'.
void ImportTest::importedShapesShareTheirLooks() {
    // The fixture draws 50 boxes of one style on one page.
    ImportResult result = DocumentImporter::importBytes(DrawingFixtures::ManyBoxesDrawing(50));
    QVERIFY(result.succeeded());
    std::vector<DrawingShape*> boxes;
    for (DrawingItem& item : result.document->pages.at(0).items) {
        if (auto* shape = std::get_if<DrawingShape>(&item)) {
            boxes.push_back(shape);
        }
    }
    QCOMPARE(boxes.size(), size_t(50));
    // All 50 boxes must point at the same stored look.
    const ShapeLook* shared = boxes.front()->look.constData();
    QVERIFY(std::all_of(boxes.begin(), boxes.end(),
                        [&](const DrawingShape* box) { return box->look.constData() == shared; }));
    const QColor before = shared->fill.color;
    // Writing through the non-const access must give box 7 its own look, which the next three
    // checks show: box 7 changes, box 8 keeps the old colour, and the front box still points at
    // the shared look.
    boxes[7]->look->fill.color = QColor(1, 2, 3);
    QCOMPARE(boxes[7]->look.constData()->fill.color, QColor(1, 2, 3));
    QCOMPARE(boxes[8]->look.constData()->fill.color, before);
    QCOMPARE(boxes.front()->look.constData(), shared);
}

void ImportTest::corpusConnectorEndsInAnArrowhead() {
    REQUIRE_CORPUS_FILE(path, QStringLiteral("libvisio-Visio11FormatLine.vsd"));
    const DrawingDocument document = importOrFail(path);
    int checked = 0;
    for (const DrawingShape* shape : itemsOf<DrawingShape>(document.pages.at(0))) {
        // Skips shapes without an end marker, centred markers, whose centre sits on the end rather
        // than behind it, and paths too short to give a direction.
        if (!shape->look->endMarker.isPresent() || shape->look->endMarker.centred ||
            shape->path.elementCount() < 2) {
            continue;
        }
        // The direction runs from the next-to-last element to the last; on a curve the
        // next-to-last element is its last control point, so this is the curve's tangent at the
        // end.
        const int last = shape->path.elementCount() - 1;
        const QPointF end = shape->path.elementAt(last);
        const QPointF before = shape->path.elementAt(last - 1);
        const QPointF direction = end - before;
        const QPainterPath head = ShapePainter::placedMarker(shape->look->endMarker, end, direction);
        // The head's centre lies behind the end point, along the line.
        const QPointF back = head.boundingRect().center() - end;
        // The dot product of the offset to the head's centre with the line's direction must be
        // negative, that is behind the end; for a direction of (1, 0) and an offset of (-0.05, 0)
        // it is -0.05.
        QVERIFY2(back.x() * direction.x() + back.y() * direction.y() < 0.0, "arrowhead points the wrong way");
        ++checked;
    }
    // At least five arrowheads must be checked, so the test cannot pass by skipping them all.
    QVERIFY(checked >= 5);
}

void ImportTest::corpusGradientFillIsRead() {
    REQUIRE_CORPUS_FILE(path, QStringLiteral("asposenet-BFlowcht.vsdx"));
    const DrawingDocument document = importOrFail(path);
    bool found = false;
    for (const DrawingShape* shape : itemsOf<DrawingShape>(document.pages.at(0))) {
        if (shape->look->fill.kind == ShapeFill::Kind::Gradient) {
            found = true;
            // A gradient whose two colours were read alike would paint as a plain fill.
            QVERIFY(shape->look->fill.gradient.startColor != shape->look->fill.gradient.endColor);
        }
    }
    QVERIFY(found);
}

void ImportTest::pathOpeningWithADrawingStepStartsWhereItEnds() {
    // As some connectors come from libvisio: no move first. Nothing may run to the page's corner.
    librevenge::RVNGPropertyListVector actions;
    // Three line steps, in inches, with no move before them.
    for (const auto& [x, y] : {std::pair{5.6, 7.7}, {5.6, 7.4}, {5.3, 7.4}}) {
        librevenge::RVNGPropertyList step;
        step.insert("librevenge:path-action", "L");
        step.insert("svg:x", x, librevenge::RVNG_INCH);
        step.insert("svg:y", y, librevenge::RVNG_INCH);
        actions.append(step);
    }
    const QPainterPath path = LibrevengePath::fromPathActions(actions);
    QCOMPARE(path.elementCount(), 3);
    // The first step becomes the move, so there are three elements rather than four, and the path
    // starts at the first point given.
    QCOMPARE(QPointF(path.elementAt(0)), QPointF(5.6, 7.7));
    QVERIFY(path.elementAt(0).isMoveTo());
    // The control points span only the given points; a path starting from the origin would stretch
    // this rectangle to (0, 0).
    QCOMPARE(path.controlPointRect(), QRectF(QPointF(5.3, 7.4), QPointF(5.6, 7.7)));
}

void ImportTest::rectangularGradientRingsAreRectangles() {
    // A 2 x 1 in box, black at its rim and white at its centre: along each ring (a rectangle of the
    // box's proportions about the centre) the colour stays, and it darkens towards the rim.
    DrawingShape box;
    box.path.addRect(QRectF(0.0, 0.0, 2.0, 1.0));
    box.look->fill.kind = ShapeFill::Kind::Gradient;
    box.look->fill.gradient.style = ShapeGradient::Style::Rectangular;
    box.look->fill.gradient.startColor = Qt::black;
    box.look->fill.gradient.endColor = Qt::white;
    QImage canvas(QSize(400, 200), QImage::Format_ARGB32_Premultiplied);
    // Red shows any pixel the fill leaves unpainted.
    canvas.fill(Qt::red);
    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // At 200 pixels an inch the 2 by 1 inch box fills the 400 by 200 canvas.
    painter.scale(200.0, 200.0);
    ShapePainter::paint(painter, box);
    painter.end();
    const auto grey = [&](int x, int y) { return qGray(canvas.pixel(x, y)); };
    // Half way to the rim: on the horizontal axis, the vertical axis and off both, the same ring.
    const int ring = grey(300, 100);
    for (const QPoint& p : {QPoint(200, 150), QPoint(300, 130), QPoint(250, 150), QPoint(100, 70)}) {
        QVERIFY2(std::abs(grey(p.x(), p.y()) - ring) <= 6, qPrintable(QStringLiteral("%1, %2: %3 against %4")
                                                                          .arg(p.x())
                                                                          .arg(p.y())
                                                                          .arg(grey(p.x(), p.y()))
                                                                          .arg(ring)));
    }
    QVERIFY(grey(200, 100) > 240);       // the centre
    // The half way ring must be mid grey, within 12 of 128.
    QVERIFY(std::abs(ring - 128) <= 12); // half way
    // Two pixels inside the right rim and four inside the top rim must be near black.
    QVERIFY(grey(396, 100) < 20);        // the rim
    QVERIFY(grey(200, 4) < 20);
}

// Each row gives path data and the element count of what is read before the data stops making
// sense; parsing keeps that prefix and drops the rest.
void ImportTest::markerPathDataEndsWhereItStopsMakingSense_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("elements"); // of what is read before the data stops making sense
    QTest::newRow("whole") << QStringLiteral("m10 0-20 20h20z") << 4;
    QTest::newRow("a number after a close") << QStringLiteral("m10 0-20 20h20-20 20h20z0z") << 7;
    QTest::newRow("a number after a close, then more") << QStringLiteral("M0 0 L1 1 Z 5 5 L2 2") << 3;
    // The last L has no y, so only the move and the first line are kept, giving 2 elements.
    QTest::newRow("cut in a pair") << QStringLiteral("M0 0 L1 1 L2") << 2;
    // Data that starts with a number and no command gives an empty path.
    QTest::newRow("a number first") << QStringLiteral("5 5 M0 0") << 0;
}

void ImportTest::markerPathDataEndsWhereItStopsMakingSense() {
    QFETCH(QString, data);
    QFETCH(int, elements);
    QCOMPARE(parseSvgPathData(data).elementCount(), elements);
}

// Each row gives an arc with one radius at the edge of the double range and the end point it must
// still reach.
void ImportTest::markerArcsOfExtremeRadiiEndWhereTheySay_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QPointF>("end");
    // Squaring a radius of 1e-307 underflows to zero in a double.
    QTest::newRow("a radius too thin to square")
        << QStringLiteral("M0 0 a1 1e-307 0 0 1 1 1") << QPointF(1, 1);
    QTest::newRow("the other radius") << QStringLiteral("M0 0 a1e-307 1 0 0 1 1 1") << QPointF(1, 1);
    QTest::newRow("turned, one radius huge")
        << QStringLiteral("M0 0 A1e300 1e-300 45 1 0 3 4") << QPointF(3, 4);
}

void ImportTest::markerArcsOfExtremeRadiiEndWhereTheySay() {
    QFETCH(QString, data);
    QFETCH(QPointF, end);
    const QPainterPath path = parseSvgPathData(data);
    // The arc must end at its given end point.
    QCOMPARE(path.currentPosition(), end);
    for (int i = 0; i < path.elementCount(); ++i) {
        // No element may come out as an infinity or NaN from the extreme radii.
        QVERIFY(std::isfinite(path.elementAt(i).x) && std::isfinite(path.elementAt(i).y));
    }
}

void ImportTest::corpusBitmapsAreDecoded() {
    REQUIRE_CORPUS_FILE(path, QStringLiteral("libvisio-bitmaps.vsd"));
    const DrawingDocument document = importOrFail(path);
    const auto images = itemsOf<DrawingImage>(document.pages.at(0));
    QVERIFY(!images.empty());
    for (const DrawingImage* image : images) {
        // Every picture is kept as a BMP, decoded to a non-null image, with a placement of
        // non-zero size.
        QCOMPARE(image->mimeType, QStringLiteral("image/bmp"));
        QVERIFY(!image->image.isNull());
        QVERIFY(!image->rectInches.isEmpty());
    }
}

void ImportTest::corpusStencilShowsItsMasters() {
    REQUIRE_CORPUS_FILE(path, QStringLiteral("asposenet-Basic_Shapes.vss"));
    const DrawingDocument document = importOrFail(path);
    QVERIFY(document.isStencil);
    // A stencil shows its masters as its pages; every page must have a name.
    QCOMPARE(document.pages.size(), size_t(32)); // one page per master
    for (const DrawingPage& page : document.pages) {
        QVERIFY(!page.name.isEmpty());
    }
}

// Every corpus file matching *.v* must either import with at least one page or fail with a reason.
void ImportTest::everyCorpusFileLoadsOrFailsCleanly() {
    const QString dir = DrawingFixtures::CorpusDir();
    if (dir.isEmpty()) {
        DRAWLET_CORPUS_ABSENT("the corpus is absent (DRAWLET_CORPUS_DIR)");
    }
    int loaded = 0;
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.v*")}, QDir::Files);
    for (const QString& name : files) {
        const ImportResult result = DocumentImporter::importFile(QDir(dir).filePath(name));
        if (result.succeeded()) {
            QVERIFY2(!result.document->pages.empty(), qPrintable(name));
            ++loaded;
        } else {
            QVERIFY2(result.failure != ImportResult::Failure::None, qPrintable(name));
        }
    }
    // At least 80 files must load, so a broken reader cannot pass by failing every file.
    QVERIFY(loaded >= 80);
}

// QTEST_MAIN supplies main to run ImportTest; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(ImportTest)
#include "ImportTest.moc"
