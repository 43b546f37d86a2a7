// Finding a drawing's text: which matches there are and the order the find bar walks them in, the
// bar itself under the keys a user presses, and copying a shape's text after a click on it.

#include "DrawingFixtures.h"
#include "control/import/DocumentImporter.h"
#include "control/widgets/DocumentSearch.h"
#include "control/widgets/FindBar.h"
#include "control/widgets/LayersPropertiesPage.h"
#include "control/widgets/PageView.h"
#include "control/widgets/ShapeDataPanel.h"
#include "control/widgets/TextFrameOutline.h"
#include "control/widgets/ViewerPropertiesDialog.h"
#include "control/widgets/ViewerWidget.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <cmath>

using namespace DrawingViewer;

namespace {

// Four pages (Topology, Row 1 Rack 1, Row 1 Rack 2 and the background page they share), whose
// title block "Contoso, Ltd" comes from that background page.
constexpr auto kNetworkDiagram = "asposenet-Network_Diagram_start.vsdx";

DrawingDocument importFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return DocumentImporter::importBytes(file.readAll()).document.value_or(DrawingDocument{});
}

TextSpan spanOf(const QString& text, bool bold = false) {
    TextSpan span;
    span.text = text;
    span.bold = bold;
    return span;
}

// One page whose single frame holds `paragraphs`, each a list of spans alternating plain and bold.
DrawingDocument documentWith(const QList<QStringList>& paragraphs) {
    TextFrame frame;
    frame.rectInches = QRectF(1, 1, 3, 1);
    for (const QStringList& spans : paragraphs) {
        TextParagraph paragraph;
        for (int index = 0; index < spans.size(); ++index) {
            paragraph.spans << spanOf(spans[index], index % 2 == 1);
        }
        frame.paragraphs << paragraph;
    }
    DrawingPage page;
    page.items.emplace_back(frame);
    DrawingDocument document;
    document.pages.push_back(page);
    return document;
}

QList<int> pagesOf(const DocumentSearch& search) {
    QList<int> pages;
    for (const DocumentSearch::Match& match : search.matches()) {
        pages << match.page;
    }
    return pages;
}

QString statusOf(const ViewerWidget& viewer) {
    return viewer.findBar()->statusLabel()->text();
}

} // namespace

class FindTest : public QObject {
    Q_OBJECT
private slots:
    void matchesComeInPageOrderAndSteppingWrapsRound();
    void aFramesTextIsSearchedAcrossItsSpans_data();
    void aFramesTextIsSearchedAcrossItsSpans();
    void theFindBarFollowsTheKeysAcrossPages();
    void f3OnANewDrawingGoesToItsFirstMatch_data();
    void f3OnANewDrawingGoesToItsFirstMatch();
    void aMatchIsMarkedWhereItsCharactersAre();
    void aMarkFollowsTheZoomAndShowsInAPaintedStrip();
    void theCurrentMatchIsScrolledIntoSightAtTheZoom();
    void aClickSelectsAShapesTextAndCtrlCCopiesIt();
    void aClickOnAFlowchartStepCopiesItsLabel();
    void aClickFindsTheFrameOfTheShapeUnderIt_data();
    void aClickFindsTheFrameOfTheShapeUnderIt();
    void shapeDataValuesAreSearchedAfterThePagesText();
    void aMatchInShapeDataSelectsTheShapeAndShowsItsData();
    void textOnAHiddenLayerIsFoundOnlyOnceTheLayerIsShown();
};

void FindTest::matchesComeInPageOrderAndSteppingWrapsRound() {
    REQUIRE_CORPUS_FILE(path, kNetworkDiagram);
    const DrawingDocument document = importFile(path);
    QCOMPARE(document.pages.size(), size_t(4));

    DocumentSearch search;
    // Case does not count; the title block of the background page is on every page, and the servers'
    // data name "Contoso, Ltd." as their maker (8 on Topology, 4 on Rack 1, 5 on Rack 2) and their
    // place as "Row 1 Rack n" (8, 7 and 7), each page's data after its text.
    search.search(document, QStringLiteral("CONTOSO"));
    QCOMPARE(pagesOf(search), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3}));
    QVERIFY(!search.matches()[0].isData());
    QVERIFY(search.matches()[1].isData());
    search.search(document, QStringLiteral("rack"));
    QCOMPARE(pagesOf(search),
             (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2}));

    // Searching from a later page starts at the first match there; steps wrap at both ends.
    search.search(document, QStringLiteral("contoso"), 2);
    QCOMPARE(search.current()->page, 2);
    QCOMPARE(search.currentIndex(), 14);
    QList<int> forward;
    for (int step = 0; step < 7; ++step) {
        search.step(1);
        forward << search.current()->page;
    }
    QCOMPARE(forward, (QList<int>{2, 2, 2, 2, 2, 3, 0}));
    search.search(document, QStringLiteral("contoso"));
    search.step(-1);
    QCOMPARE(search.current()->page, 3);
    QCOMPARE(search.currentIndex(), 20);

    search.search(document, QStringLiteral("no such words anywhere"));
    QCOMPARE(search.count(), 0);
    QVERIFY(!search.current());
    search.step(1); // nothing to step to, and no fault
    QCOMPARE(search.currentIndex(), -1);
}

void FindTest::aFramesTextIsSearchedAcrossItsSpans_data() {
    QTest::addColumn<QList<QStringList>>("paragraphs");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");

    QTest::newRow("a word split across spans")
        << QList<QStringList>{{"Web Ser", "ver", " 3"}} << "server" << 1 << 4;
    QTest::newRow("across three spans") << QList<QStringList>{{"D", "ata", "base"}} << "database" << 1 << 0;
    QTest::newRow("every occurrence") << QList<QStringList>{{"ab", "ab"}, {"xab"}} << "AB" << 3 << 0;
    QTest::newRow("diacritics as typed") << QList<QStringList>{{"Café Zürich"}} << "café" << 1 << 0;
    QTest::newRow("uppercase with diacritics") << QList<QStringList>{{"Café Zürich"}} << "ZÜRICH" << 1 << 5;
    QTest::newRow("a missing accent finds nothing") << QList<QStringList>{{"Café"}} << "cafe" << 0 << -1;
    QTest::newRow("paragraphs do not run together")
        << QList<QStringList>{{"end"}, {"start"}} << "endstart" << 0 << -1;
    QTest::newRow("the empty text finds nothing") << QList<QStringList>{{"text"}} << "" << 0 << -1;
}

void FindTest::aFramesTextIsSearchedAcrossItsSpans() {
    QFETCH(QList<QStringList>, paragraphs);
    QFETCH(QString, needle);
    QFETCH(int, count);
    QFETCH(int, start);
    DocumentSearch search;
    search.search(documentWith(paragraphs), needle);
    QCOMPARE(search.count(), count);
    if (count > 0) {
        QCOMPARE(search.current()->start, start);
        QCOMPARE(search.current()->length, needle.size());
    }
}

void FindTest::theFindBarFollowsTheKeysAcrossPages() {
    REQUIRE_CORPUS_FILE(path, kNetworkDiagram);
    ViewerWidget viewer;
    viewer.resize(700, 500);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.loadDocument(path));
    viewer.view()->setFocus();
    QVERIFY(!viewer.findBar()->isVisible());

    QTest::keyClick(viewer.view(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(viewer.findBar()->isVisible());
    QLineEdit* field = viewer.findBar()->field();
    QTRY_VERIFY(field->hasFocus());
    // The servers' data on Topology name their racks too: 8 matches there, 8 on each rack's page.
    QTest::keyClicks(field, QStringLiteral("Rack"));
    QCOMPARE(statusOf(viewer), QStringLiteral("1 of 24"));
    QCOMPARE(viewer.currentPage(), 0);
    for (int step = 1; step < 8; ++step) {
        QTest::keyClick(field, Qt::Key_Return);
    }
    QCOMPARE(statusOf(viewer), QStringLiteral("8 of 24"));
    QCOMPARE(viewer.currentPage(), 0);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(statusOf(viewer), QStringLiteral("9 of 24"));
    QCOMPARE(viewer.currentPage(), 1);
    QCOMPARE(viewer.pageTabs()->currentIndex(), 1);
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(viewer.currentPage(), 0);
    QTest::keyClick(field, Qt::Key_F3);
    QCOMPARE(viewer.currentPage(), 1);
    QTest::keyClick(field, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(viewer.currentPage(), 0);
    viewer.findBar()->field()->setText(QString());
    QTest::keyClicks(field, QStringLiteral("Rack"));
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier); // back round to the last
    QCOMPARE(statusOf(viewer), QStringLiteral("24 of 24"));
    QCOMPARE(viewer.pageTabs()->currentIndex(), 2);
    QTest::keyClick(field, Qt::Key_Return); // and round to the first
    QCOMPARE(statusOf(viewer), QStringLiteral("1 of 24"));
    QCOMPARE(viewer.currentPage(), 0);
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(viewer.currentPage(), 2);

    QTest::keyClicks(field, QStringLiteral("zz"));
    QCOMPARE(statusOf(viewer), QStringLiteral("Not found"));
    QCOMPARE(viewer.currentPage(), 2); // the page stays where it was

    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!viewer.findBar()->isVisible());
    // Escape in the drawing closes the bar too.
    viewer.openFind();
    viewer.view()->setFocus();
    QTest::keyClick(viewer.view(), Qt::Key_Escape);
    QVERIFY(!viewer.findBar()->isVisible());
    // F3 with the bar closed opens it again on the text it had.
    field->setText(QStringLiteral("contoso"));
    QTest::keyClick(viewer.view(), Qt::Key_F3);
    QVERIFY(viewer.findBar()->isVisible());
    QCOMPARE(viewer.search().count(), 21);

    // Another drawing is searched for the same text at once; a closed one has nothing to find.
    QTemporaryDir dir;
    field->setText(QStringLiteral("hi"));
    QCOMPARE(viewer.search().count(), 0);
    QVERIFY(viewer.loadDocument(
        DrawingFixtures::Write(dir, QStringLiteral("box.vdx"), DrawingFixtures::BoxAndArrowDrawing())));
    QCOMPARE(statusOf(viewer), QStringLiteral("1 of 1"));
    QCOMPARE(viewer.currentPage(), 0);
    viewer.closeDocument();
    QCOMPARE(statusOf(viewer), QStringLiteral("Not found"));
    QTest::keyClick(field, Qt::Key_Return); // nothing to go to, and no fault
}

void FindTest::f3OnANewDrawingGoesToItsFirstMatch_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("page");
    QTest::newRow("F3: the first") << int(Qt::NoModifier) << QStringLiteral("1 of 24") << 0;
    QTest::newRow("Shift+F3: the last") << int(Qt::ShiftModifier) << QStringLiteral("24 of 24") << 2;
}

// The bar closed, another drawing loaded: F3 opens the bar on the text it had, searched in the new
// drawing from its first page, and stands on the match it finds first.
void FindTest::f3OnANewDrawingGoesToItsFirstMatch() {
    QFETCH(int, modifiers);
    QFETCH(QString, status);
    QFETCH(int, page);
    REQUIRE_CORPUS_FILE(path, kNetworkDiagram);
    ViewerWidget viewer;
    viewer.resize(700, 500);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.loadDocument(path));
    viewer.openFind();
    viewer.findBar()->field()->setText(QStringLiteral("rack"));
    QCOMPARE(statusOf(viewer), QStringLiteral("1 of 24"));
    viewer.findBar()->close();
    QVERIFY(viewer.loadDocument(path));
    QCOMPARE(viewer.currentPage(), 0);

    viewer.view()->setFocus();
    QTest::keyClick(viewer.view(), Qt::Key_F3, Qt::KeyboardModifiers(modifiers));
    QVERIFY(viewer.findBar()->isVisible());
    QCOMPARE(statusOf(viewer), status);
    QCOMPARE(viewer.currentPage(), page);
}

void FindTest::aMatchIsMarkedWhereItsCharactersAre() {
    DrawingDocument wide = documentWith({{"alpha ", "beta"}, {"gamma"}});
    const TextFrame& frame = std::get<TextFrame>(wide.pages[0].items[0]);
    PagePainter painter;
    const QRectF alpha = TextFrameOutline::ofRange(frame, painter, 0, 0, 5).boundingRect();
    const QRectF beta = TextFrameOutline::ofRange(frame, painter, 0, 6, 4).boundingRect();
    const QRectF gamma = TextFrameOutline::ofRange(frame, painter, 1, 0, 5).boundingRect();
    const QRectF ink = painter.layoutOf(frame).inkBoundsInches().adjusted(-0.01, -0.01, 0.01, 0.01);
    for (const QRectF& word : {alpha, beta, gamma}) {
        QVERIFY(ink.contains(word) && word.width() > 0.05);
    }
    QVERIFY(alpha.right() <= beta.left()); // the words side by side, the second paragraph below
    QVERIFY(gamma.top() >= alpha.bottom() - 1e-6);

    // Wrapped onto two lines in a narrow frame, one rectangle per line.
    DrawingDocument narrow = documentWith({{"alpha beta"}});
    auto& tight = std::get<TextFrame>(narrow.pages[0].items[0]);
    tight.rectInches.setWidth(0.5);
    PagePainter tightPainter;
    const QPainterPath both = TextFrameOutline::ofRange(tight, tightPainter, 0, 0, 10);
    QCOMPARE(both.toSubpathPolygons().size(), 2);
    // A frame turned by a quarter turns the mark with it: a wide word becomes a tall mark.
    auto& turned = std::get<TextFrame>(wide.pages[0].items[0]);
    turned.rotationDegrees = 90.0;
    PagePainter turnedPainter;
    const QRectF upright = TextFrameOutline::ofRange(turned, turnedPainter, 0, 0, 5).boundingRect();
    QVERIFY(upright.height() > upright.width());

    // Where a word must break, the layout holds break characters after its hyphens that the text
    // does not; a mark still covers just the characters searched for, on the line they went to.
    DrawingDocument dated = documentWith({{"2014-11-13T00"}});
    auto& date = std::get<TextFrame>(dated.pages[0].items[0]);
    date.rectInches.setWidth(0.75); // "2014-11-" above "13T00"
    DrawingDocument alone = documentWith({{"13T00"}});
    PagePainter datePainter, alonePainter;
    const QPainterPath time = TextFrameOutline::ofRange(date, datePainter, 0, 8, 5);
    const QRectF bare =
        TextFrameOutline::ofRange(std::get<TextFrame>(alone.pages[0].items[0]), alonePainter, 0, 0, 5)
            .boundingRect();
    QCOMPARE(time.toSubpathPolygons().size(), 1);
    QVERIFY(std::abs(time.boundingRect().width() - bare.width()) < 0.005);
}

// A mark is painted where its match is at the zoom in force, also when only a strip of the view is
// painted, as after a scroll.
void FindTest::aMarkFollowsTheZoomAndShowsInAPaintedStrip() {
    DrawingPage page;
    page.sizeInches = QSizeF(4, 3);
    PagePainter painter;
    PageView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setPage(&page, &painter);
    const QRectF match(1, 1, 1, 0.25);
    QPainterPath outline;
    outline.addRect(match);
    view.setHighlights({outline}, -1);
    const auto markedAt = [&view](QPointF inches, const QRegion& strip = {}) {
        const QPoint at = view.pageTransform().map(inches).toPoint();
        QImage shown(view.viewport()->size(), QImage::Format_ARGB32);
        shown.fill(Qt::white);
        const QRegion painted = strip.isEmpty() ? QRegion(view.viewport()->rect()) : strip;
        view.viewport()->render(&shown, painted.boundingRect().topLeft(), painted);
        const QColor colour = shown.pixelColor(at);
        return colour.red() > 240 && colour.blue() < 200; // the page's white under translucent yellow
    };
    const QPointF inside = match.center();
    const QPointF outside(1.5, 2.0);
    QVERIFY(markedAt(inside));
    QVERIFY(!markedAt(outside));

    view.setZoom(2.0);
    QVERIFY(markedAt(inside));
    QVERIFY(markedAt(QPointF(1.9, 1.2)));
    QVERIFY(!markedAt(QPointF(1.9, 1.4))); // just below it

    // The strip holds the lower half of the mark only.
    const QPoint centre = view.pageTransform().map(inside).toPoint();
    QVERIFY(markedAt(inside + QPointF(0, 0.05), QRegion(0, centre.y(), view.viewport()->width(), 40)));
}

void FindTest::theCurrentMatchIsScrolledIntoSightAtTheZoom() {
    REQUIRE_CORPUS_FILE(path, kNetworkDiagram);
    ViewerWidget viewer;
    viewer.resize(500, 400);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.loadDocument(path));
    DisplayOptions options = viewer.options();
    options.zoom = 4.0;
    viewer.setOptions(options);
    viewer.openFind();
    const int fullWidth = viewer.view()->viewport()->width();
    for (const QString& needle :
         {QStringLiteral("Rack 2"), QStringLiteral("Contoso"), QStringLiteral("Closet")}) {
        viewer.findBar()->field()->setText(needle);
        QVERIFY2(viewer.search().current(), qPrintable(needle));
        const DocumentSearch::Match& match = *viewer.search().current();
        QCOMPARE(viewer.currentPage(), match.page);
        QCOMPARE(viewer.zoomInForce(), 4.0);
        const DrawingPage& page = viewer.document()->pages[size_t(match.page)];
        if (match.isData()) { // a value in the shape's data: the shape is scrolled to
            const QRectF bounds =
                viewer.document()->content.shape(page.contentPage, match.shape)->boundsInches;
            const QRectF shown = viewer.view()->pageTransform().mapRect(bounds);
            // in sight beside the Shape Data panel the match opened, which goes away again for the next
            QVERIFY2(QRectF(viewer.view()->viewport()->rect()).intersects(shown), qPrintable(needle));
            QVERIFY(viewer.shapeDataPanel()->isVisible());
            viewer.toggleShapeDataPanel();
            QTRY_COMPARE(viewer.view()->viewport()->width(), fullWidth);
            continue;
        }
        const auto& frame = std::get<TextFrame>(page.items[size_t(match.item)]);
        PagePainter painter; // lays the frame out as the viewer's own does
        const QPainterPath outline =
            TextFrameOutline::ofRange(frame, painter, match.paragraph, match.start, match.length);
        const QRectF shown = viewer.view()->pageTransform().mapRect(outline.boundingRect());
        QVERIFY2(QRectF(viewer.view()->viewport()->rect()).contains(shown), qPrintable(needle));
    }
}

// The box of the fixture spans (0.25, 0.5) to (1.75, 1.5) in and holds the text "Hi".
void FindTest::aClickSelectsAShapesTextAndCtrlCCopiesIt() {
    QTemporaryDir dir;
    const QString drawing =
        DrawingFixtures::Write(dir, QStringLiteral("box.vdx"), DrawingFixtures::BoxAndArrowDrawing());
    ViewerWidget viewer;
    viewer.resize(600, 450);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.loadDocument(drawing));
    QWidget* viewport = viewer.view()->viewport();
    const auto pixelAt = [&](QPointF inches) { return viewer.view()->pageTransform().map(inches).toPoint(); };
    QClipboard* clipboard = QGuiApplication::clipboard();

    clipboard->setText(QStringLiteral("before"));
    QTest::keyClick(viewer.view(), Qt::Key_C, Qt::ControlModifier); // nothing selected: nothing copied
    QCOMPARE(clipboard->text(), QStringLiteral("before"));

    // Near the box's corner, away from its text.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, pixelAt({0.4, 0.6}));
    QCOMPARE(viewer.selectedText(), QStringLiteral("Hi"));
    QTest::keyClick(viewer.view(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("Hi"));

    // A click on the empty page clears the selection.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, pixelAt({3.0, 2.8}));
    QVERIFY(viewer.selectedText().isEmpty());
    clipboard->setText(QStringLiteral("kept"));
    QTest::keyClick(viewer.view(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("kept"));

    // Another page clears it too.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, pixelAt({1.0, 1.0}));
    QCOMPARE(viewer.selectedText(), QStringLiteral("Hi"));
    viewer.showPage(1);
    QVERIFY(viewer.selectedText().isEmpty());
}

// The first page of the flowchart has three steps in a row, Research, Trials and Approval.
void FindTest::aClickOnAFlowchartStepCopiesItsLabel() {
    REQUIRE_CORPUS_FILE(path, QStringLiteral("asposenet-BFlowcht.vsdx"));
    ViewerWidget viewer;
    viewer.resize(900, 700);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.loadDocument(path));
    const DrawingPage& page = viewer.document()->pages[0];
    for (const QString& label :
         {QStringLiteral("Research"), QStringLiteral("Trials"), QStringLiteral("Approval")}) {
        // A click in the middle of the step, where its label is.
        const TextFrame* frame = nullptr;
        for (const DrawingItem& item : page.items) {
            const auto* candidate = std::get_if<TextFrame>(&item);
            frame = candidate && DocumentSearch::textOf(*candidate) == label ? candidate : frame;
        }
        QVERIFY2(frame, qPrintable(label));
        const QPoint at = viewer.view()->pageTransform().map(frame->rectInches.center()).toPoint();
        QTest::mouseClick(viewer.view()->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClick(viewer.view(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), label);
    }
}

void FindTest::aClickFindsTheFrameOfTheShapeUnderIt_data() {
    QTest::addColumn<QPointF>("click");
    QTest::addColumn<QString>("selected");
    QTest::newRow("on the label") << QPointF(2.0, 1.0) << "Label";
    QTest::newRow("on the box, away from its label") << QPointF(0.2, 0.2) << "Label";
    // Unturned, the frame would span 5 to 6 in across and 0.8 to 1.2 in down.
    QTest::newRow("where the turned frame reaches") << QPointF(5.5, 1.4) << "Turned";
    QTest::newRow("where it would be unturned") << QPointF(5.9, 1.0) << "";
    QTest::newRow("on the empty page") << QPointF(3.0, 3.5) << "";
    QTest::newRow("on a frame without text") << QPointF(1.0, 3.5) << "";
}

// A 4 x 2 in box with a small label in its middle, a frame turned a quarter on its own, and a frame
// that holds only spaces.
void FindTest::aClickFindsTheFrameOfTheShapeUnderIt() {
    QFETCH(QPointF, click);
    QFETCH(QString, selected);
    DrawingPage page;
    page.sizeInches = QSizeF(8, 4);
    DrawingShape box;
    box.path.addRect(QRectF(0, 0, 4, 2));
    page.items.emplace_back(box);
    const auto frameOf = [](const QRectF& rect, const QString& text, double degrees) {
        TextFrame frame;
        frame.rectInches = rect;
        frame.rotationDegrees = degrees;
        TextParagraph paragraph;
        paragraph.spans << spanOf(text);
        frame.paragraphs << paragraph;
        return frame;
    };
    page.items.emplace_back(frameOf(QRectF(1.5, 0.8, 1.0, 0.4), QStringLiteral("Label"), 0.0));
    page.items.emplace_back(frameOf(QRectF(5.0, 0.8, 1.0, 0.4), QStringLiteral("Turned"), 90.0));
    page.items.emplace_back(frameOf(QRectF(0.5, 3.0, 1.0, 1.0), QStringLiteral("   "), 0.0));
    PagePainter painter;
    const int index = TextFrameOutline::frameAt(page, painter, click);
    QCOMPARE(index < 0 ? QString() : DocumentSearch::textOf(std::get<TextFrame>(page.items[size_t(index)])),
             selected);
}

// A page whose frame says "alpha", over one shape whose data holds "alpha" in a row a user sees and
// "gamma" in one the file marks invisible, and a shape on a hidden layer whose data says "alpha".
void FindTest::shapeDataValuesAreSearchedAfterThePagesText() {
    DrawingDocument document = documentWith({{QStringLiteral("alpha")}});
    document.pages[0].contentPage = 0;
    ContentPage page;
    page.layers.push_back(DrawingLayer{});
    page.layers[0].visible = false;
    ContentShape shown;
    shown.boundsInches = QRectF(1, 1, 2, 1);
    shown.data << ShapeDataRow{QStringLiteral("Kind"),
                               QStringLiteral("Kind"),
                               {},
                               0,
                               QStringLiteral("Alpha, alpha"),
                               false}
               << ShapeDataRow{
                      QStringLiteral("Note"), QStringLiteral("Note"), {}, 0, QStringLiteral("gamma"), true};
    ContentShape hidden = shown;
    hidden.layers << 0;
    page.shapes = {hidden, shown};
    document.content.pages.push_back(page);

    DocumentSearch search;
    search.search(document, QStringLiteral("ALPHA"));
    QCOMPARE(search.count(), 3);
    QVERIFY(!search.matches()[0].isData()); // the page's text first
    QCOMPARE(search.matches()[0].item, 0);
    for (const int index : {1, 2}) {
        const DocumentSearch::Match& match = search.matches()[size_t(index)];
        QVERIFY(match.isData());
        QCOMPARE(match.shape, 1);     // the shown shape, never the hidden one
        QCOMPARE(match.paragraph, 0); // its first row
        QCOMPARE(match.length, 5);
    }
    QCOMPARE(search.matches()[1].start, 0);
    QCOMPARE(search.matches()[2].start, 7);
    // An invisible row, and a label, are not searched.
    search.search(document, QStringLiteral("gamma"));
    QCOMPARE(search.count(), 0);
    search.search(document, QStringLiteral("Kind"));
    QCOMPARE(search.count(), 0);
}

// "SN-42" is only the serial number in the data of the made drawing's "Server 1": finding it selects
// that shape, shows the panel with its data and scrolls its bounds into sight.
void FindTest::aMatchInShapeDataSelectsTheShapeAndShowsItsData() {
    ViewerWidget viewer;
    viewer.resize(300, 250);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.loadDocument(QStringLiteral(CONTENT_DRAWING)));
    DisplayOptions options = viewer.options();
    options.zoom = 4.0;
    viewer.setOptions(options);
    QVERIFY(!viewer.shapeDataPanel()->isVisible());
    QVERIFY(!viewer.selectedShape());

    viewer.openFind();
    viewer.findBar()->field()->setText(QStringLiteral("sn-42"));
    QCOMPARE(statusOf(viewer), QStringLiteral("1 of 1"));
    QVERIFY(viewer.search().current()->isData());
    QVERIFY(viewer.selectedShape());
    QCOMPARE(viewer.selectedShape()->name, QStringLiteral("Server 1"));
    QVERIFY(viewer.shapeDataPanel()->isVisible());
    QStringList values;
    for (int row = 0; row < viewer.shapeDataPanel()->rows()->rowCount(); ++row) {
        values << viewer.shapeDataPanel()->rows()->item(row, 1)->text();
    }
    QVERIFY2(values.contains(QStringLiteral("SN-42")), qPrintable(values.join(u',')));
    const QRectF shown = viewer.view()->pageTransform().mapRect(viewer.selectedShape()->boundsInches);
    QVERIFY(QRectF(viewer.view()->viewport()->rect()).intersects(shown));

    // A match in a frame's text is no data match.
    viewer.findBar()->field()->setText(QStringLiteral("Shown text"));
    QCOMPARE(statusOf(viewer), QStringLiteral("1 of 1"));
    QVERIFY(!viewer.search().current()->isData());
}

// The made drawing's "Hidden text" and "Hidden caption" are on its hidden layer "Hidden" (row 1 of
// the Layers page): not found while it is hidden, found at once when it is shown, gone again when
// it is hidden, with the find bar open all along.
void FindTest::textOnAHiddenLayerIsFoundOnlyOnceTheLayerIsShown() {
    ViewerWidget viewer;
    viewer.resize(300, 250);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.loadDocument(QStringLiteral(CONTENT_DRAWING)));
    viewer.openFind();
    viewer.findBar()->field()->setText(QStringLiteral("hidden"));
    QCOMPARE(statusOf(viewer), QStringLiteral("Not found"));

    const std::unique_ptr<ViewerPropertiesDialog> dialog = viewer.createPropertiesDialog();
    auto* layers = dialog->findChild<LayersPropertiesPage*>();
    QVERIFY(layers && layers->table()->rowCount() == 3);
    QCOMPARE(layers->table()->item(1, LayersPropertiesPage::NameColumn)->text(), QStringLiteral("Hidden"));
    layers->table()->item(1, LayersPropertiesPage::VisibleColumn)->setCheckState(Qt::Checked);
    QCOMPARE(statusOf(viewer), QStringLiteral("1 of 2"));
    QVERIFY(!viewer.search().current()->isData());
    layers->table()->item(1, LayersPropertiesPage::VisibleColumn)->setCheckState(Qt::Unchecked);
    QCOMPARE(statusOf(viewer), QStringLiteral("Not found"));
}

QTEST_MAIN(FindTest)
#include "FindTest.moc"
