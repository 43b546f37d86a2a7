// The Shape Data panel, on ContentDrawing.vdx: the user shows and hides it by its command; a click on
// a shape lists that shape's rows as label and formatted value, leaving out those the file marks
// invisible; a shape without data, or no shape at all, is said so.

#include "control/widgets/ShapeDataPanel.h"
#include "control/widgets/PageView.h"
#include "control/widgets/ViewerCommandTable.h"
#include "control/widgets/ViewerWidget.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>

using namespace DrawingViewer;

class ShapeDataPanelTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_viewer.reset(); }
    void itsCommandShowsAndHidesIt();
    void aClickListsTheShapesRows_data();
    void aClickListsTheShapesRows();
    void closingTheDrawingClearsTheSelection();

private:
    void clickAt(QPointF inches);

    std::unique_ptr<ViewerWidget> m_viewer;
};

namespace {

// The rows as "label = value".
QStringList rowsOf(const QTableWidget& table) {
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        rows << table.item(row, 0)->text() + QStringLiteral(" = ") + table.item(row, 1)->text();
    }
    return rows;
}

} // namespace

void ShapeDataPanelTest::init() {
    m_viewer = std::make_unique<ViewerWidget>();
    m_viewer->resize(800, 500);
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    QVERIFY(m_viewer->loadDocument(QStringLiteral(CONTENT_DRAWING)));
    ViewerCommandTable::run(ViewerCommand::ShapeData, *m_viewer);
}

void ShapeDataPanelTest::clickAt(QPointF inches) {
    QTest::mouseClick(m_viewer->view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      m_viewer->view()->pageTransform().map(inches).toPoint());
}

void ShapeDataPanelTest::itsCommandShowsAndHidesIt() {
    ShapeDataPanel* panel = m_viewer->shapeDataPanel();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->heading()->text(), QStringLiteral("No shape is selected."));
    QVERIFY(!panel->rows()->isVisible());
    ViewerCommandTable::run(ViewerCommand::ShapeData, *m_viewer);
    QVERIFY(!panel->isVisible());
    // A new viewer starts without it.
    ViewerWidget fresh;
    fresh.show();
    QVERIFY(!fresh.shapeDataPanel()->isVisible());
}

void ShapeDataPanelTest::aClickListsTheShapesRows_data() {
    QTest::addColumn<QPointF>("inches");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("own and inherited rows, formatted, the invisible left out")
        << QPointF(0.75, 2.5) << "Server 1" << QStringList{"Serial number = SN-42", "Cost = 12.50 USD"};
    QTest::newRow("a shape without data")
        << QPointF(0.35, 0.55) << "Shown box has no shape data." << QStringList();
    QTest::newRow("no shape") << QPointF(3.9, 2.9) << "No shape is selected." << QStringList();
}

void ShapeDataPanelTest::aClickListsTheShapesRows() {
    QFETCH(QPointF, inches);
    QFETCH(QStringList, rows);
    ShapeDataPanel* panel = m_viewer->shapeDataPanel();
    clickAt(QPointF(0.75, 2.5)); // from a shape with data, so that what it showed must go
    clickAt(inches);
    QTEST(panel->heading()->text(), "heading");
    QCOMPARE(rowsOf(*panel->rows()), rows);
    QCOMPARE(panel->rows()->isVisible(), !rows.isEmpty());
}

void ShapeDataPanelTest::closingTheDrawingClearsTheSelection() {
    clickAt(QPointF(0.75, 2.5));
    QVERIFY(m_viewer->selectedShape());
    m_viewer->closeDocument();
    QVERIFY(!m_viewer->selectedShape());
    QCOMPARE(m_viewer->shapeDataPanel()->heading()->text(), QStringLiteral("No shape is selected."));
}

QTEST_MAIN(ShapeDataPanelTest)
#include "ShapeDataPanelTest.moc"
