// The reviewers' comments over the page, on ContentDrawing.vdx, whose page holds Ada Reviewer's
// comment "Check the cabling": with the markup option on a marker shows it and its tip names the
// author, the date and the text; with the option off nothing of it is drawn or told.

#include "control/widgets/MarkupPropertiesPage.h"
#include "control/widgets/PageView.h"
#include "control/widgets/ViewerPropertiesDialog.h"
#include "control/widgets/ViewerWidget.h"

#include <QCheckBox>
#include <QLocale>
#include <QTableWidget>
#include <QTest>
#include <QTimeZone>

using namespace DrawingViewer;

namespace {

const QColor kMarkerFill(0xFF, 0xE0, 0x40);

// What the viewer shows once the page is whole.
QImage shownPage(ViewerWidget& viewer) {
    viewer.view()->viewport()->grab();
    const bool whole = QTest::qWaitFor([&] { return !viewer.view()->isBuildingUp(); }, 20000);
    return whole ? viewer.view()->viewport()->grab().toImage() : QImage();
}

} // namespace

class CommentMarksTest : public QObject {
    Q_OBJECT
private slots:
    void theOptionShowsOrHidesTheMarker_data();
    void theOptionShowsOrHidesTheMarker();
    void aMarkerSitsAtItsShapeOrWhereTheFilePlacesIt();
    void theMarkupPageListsTheComments();
    void theMarkupPagesBoxSwitchesTheOption();
};

void CommentMarksTest::theOptionShowsOrHidesTheMarker_data() {
    QTest::addColumn<bool>("markup");
    QTest::newRow("markup shown") << true;
    QTest::newRow("markup hidden") << false;
}

void CommentMarksTest::theOptionShowsOrHidesTheMarker() {
    QFETCH(bool, markup);
    ViewerWidget viewer;
    viewer.resize(640, 480);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    DisplayOptions options = viewer.options();
    options.markupOverlaysVisible = markup;
    viewer.setOptions(options);
    QVERIFY(viewer.loadDocument(QStringLiteral(CONTENT_DRAWING)));

    // The page's own comment goes where the file places it: 1 in from the left, 2 in from the top.
    const QPointF corner = viewer.view()->pageTransform().map(QPointF(1.0, 2.0));
    const QPoint inside = (corner + QPointF(3, 3)).toPoint();
    QCOMPARE(shownPage(viewer).pixelColor(inside) == kMarkerFill, markup);
    QTest::mouseMove(viewer.view()->viewport(), inside);
    const QString tip = viewer.view()->viewport()->toolTip();
    QCOMPARE(tip.contains(QStringLiteral("Ada Reviewer")), markup);
    QCOMPARE(tip.contains(QStringLiteral("Check the cabling")), markup);
    const QDateTime written(QDate(2024, 3, 5), QTime(10, 20), QTimeZone::utc());
    QCOMPARE(tip.contains(QLocale().toString(written.toLocalTime(), QLocale::ShortFormat)), markup);

    // Switched the other way while the drawing is shown.
    options.markupOverlaysVisible = !markup;
    viewer.setOptions(options);
    QCOMPARE(shownPage(viewer).pixelColor(inside) == kMarkerFill, !markup);
    QCOMPARE(viewer.view()->commentMarks().markers().size(), markup ? 0 : 1);
}

// On a shape, at its top right corner; on the page, where the file places it, else down the page's
// left edge one below the other; a comment of another page is not marked.
void CommentMarksTest::aMarkerSitsAtItsShapeOrWhereTheFilePlacesIt() {
    DocumentContent content;
    content.pages.resize(2);
    ContentShape shape;
    shape.id = 7;
    shape.boundsInches = QRectF(1, 1, 2, 0.5);
    content.pages[0].shapes.push_back(shape);
    content.pages[0].shapeIndexById.insert(7, 0);
    const auto comment = [](int page, quint32 shapeId, std::optional<QPointF> position) {
        return DrawingComment{page, shapeId, QStringLiteral("Ada"), {}, QStringLiteral("note"), position};
    };
    content.comments = {comment(0, 7, std::nullopt), comment(0, 0, QPointF(2.5, 1.5)),
                        comment(0, 0, std::nullopt), comment(1, 0, QPointF(0.5, 0.5)),
                        comment(0, 0, std::nullopt), comment(0, 99, std::nullopt)};
    QList<QPointF> places;
    for (const CommentMarks::Marker& marker : CommentMarks::markersOf(content, 0)) {
        places << marker.inches;
    }
    QCOMPARE(places, (QList<QPointF>{QPointF(3, 1), QPointF(2.5, 1.5), QPointF(0.05, 0.05),
                                     QPointF(0.05, 0.3), QPointF(0.05, 0.55)}));
}

void CommentMarksTest::theMarkupPageListsTheComments() {
    ViewerWidget viewer;
    QVERIFY(viewer.loadDocument(QStringLiteral(CONTENT_DRAWING)));
    const std::unique_ptr<ViewerPropertiesDialog> dialog = viewer.createPropertiesDialog();
    const auto* page = dialog->findChild<MarkupPropertiesPage*>();
    QVERIFY(page && page->table());
    const QTableWidget& table = *page->table();
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.item(0, 0)->text(), QStringLiteral("Layers"));
    QCOMPARE(table.item(0, 1)->text(), QStringLiteral("Ada Reviewer"));
    QVERIFY(!table.item(0, 2)->text().isEmpty());
    QCOMPARE(table.item(0, 3)->text(), QStringLiteral("Check the cabling"));
}

// The box stands for the option the host keeps in its profile: it shows the option as it is, and a
// change is the viewer's option at once, markers and all.
void CommentMarksTest::theMarkupPagesBoxSwitchesTheOption() {
    ViewerWidget viewer;
    QVERIFY(viewer.loadDocument(QStringLiteral(CONTENT_DRAWING)));
    for (const bool shown : {false, true}) {
        DisplayOptions options = viewer.options();
        options.markupOverlaysVisible = shown;
        viewer.setOptions(options);
        const std::unique_ptr<ViewerPropertiesDialog> dialog = viewer.createPropertiesDialog();
        const auto* page = dialog->findChild<MarkupPropertiesPage*>();
        QVERIFY(page && page->showMarkup());
        QCOMPARE(page->showMarkup()->isChecked(), shown);
        page->showMarkup()->setChecked(!shown);
        QCOMPARE(viewer.options().markupOverlaysVisible, !shown);
        QCOMPARE(viewer.view()->commentMarks().markers().size(), shown ? 0 : 1);
    }
}

QTEST_MAIN(CommentMarksTest)
#include "CommentMarksTest.moc"
