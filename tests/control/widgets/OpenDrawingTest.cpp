// A drawing loaded in place of another, or after one was closed, is shown as that drawing loaded
// first is: the same pixels, no text selected from the earlier one, and no matches once it closes.

#include "DrawingFixtures.h"
#include "control/widgets/PageView.h"
#include "control/widgets/ViewerWidget.h"

#include <QTemporaryDir>
#include <QTest>

using namespace DrawingViewer;

class OpenDrawingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aDrawingLoadedInPlaceOfAnotherIsShownAsIfFirst_data();
    void aDrawingLoadedInPlaceOfAnotherIsShownAsIfFirst();

private:
    QTemporaryDir m_dir;
    QHash<QString, QString> m_paths;
};

namespace {

// What the viewer shows once the page is whole.
QImage shownPage(ViewerWidget& viewer) {
    viewer.view()->viewport()->grab();
    const bool whole = QTest::qWaitFor([&] { return !viewer.view()->isBuildingUp(); }, 20000);
    return whole ? viewer.view()->viewport()->grab().toImage() : QImage();
}

} // namespace

void OpenDrawingTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    const QList<std::pair<QString, QByteArray>> drawings{
        {QStringLiteral("box.vdx"), DrawingFixtures::BoxAndArrowDrawing()},
        {QStringLiteral("boxes20.vdx"), DrawingFixtures::ManyBoxesDrawing(20)},
        {QStringLiteral("boxes40.vdx"), DrawingFixtures::ManyBoxesDrawing(40)},
    };
    for (const auto& [name, bytes] : drawings) {
        m_paths.insert(name, DrawingFixtures::Write(m_dir, name, bytes));
    }
}

void OpenDrawingTest::aDrawingLoadedInPlaceOfAnotherIsShownAsIfFirst_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("closedBetween"); // the earlier drawing's memory is free for the next
    for (const bool closed : {false, true}) {
        const char* way = closed ? "closed between" : "replaced";
        QTest::addRow("a text box, then many boxes, %s", way) << "box.vdx"
                                                              << "boxes20.vdx" << closed;
        QTest::addRow("many boxes, then a text box, %s", way) << "boxes40.vdx"
                                                              << "box.vdx" << closed;
        QTest::addRow("boxes, then fewer of them, %s", way) << "boxes40.vdx"
                                                            << "boxes20.vdx" << closed;
        QTest::addRow("the same drawing again, %s", way) << "box.vdx"
                                                         << "box.vdx" << closed;
    }
}

void OpenDrawingTest::aDrawingLoadedInPlaceOfAnotherIsShownAsIfFirst() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, closedBetween);
    ViewerWidget fresh;
    fresh.resize(600, 450);
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    QVERIFY(fresh.loadDocument(m_paths.value(second)));
    const QImage expected = shownPage(fresh);
    QVERIFY(!expected.isNull());

    ViewerWidget viewer;
    viewer.resize(600, 450);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.loadDocument(m_paths.value(first)));
    const QImage earlier = shownPage(viewer);
    QVERIFY(!earlier.isNull());
    viewer.selectAt(QPointF(1.0, 1.0)); // the text box's middle, where the first drawing has one
    if (closedBetween) {
        viewer.closeDocument();
    }
    QVERIFY(viewer.loadDocument(m_paths.value(second)));
    QVERIFY(viewer.selectedText().isEmpty());
    QCOMPARE(shownPage(viewer), expected);
    QVERIFY(first == second || earlier != expected); // the case shows a change
    viewer.closeDocument();
    QVERIFY(!viewer.hasDocument());
    QVERIFY(viewer.search().matches().empty());
}

QTEST_MAIN(OpenDrawingTest)
#include "OpenDrawingTest.moc"
