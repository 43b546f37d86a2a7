// The properties dialog's Layers page, on ContentDrawing.vdx (one page "Layers": "Shown" with a red
// box, "Hidden" not visible with a green box, "Draft" not printed with a blue box): it lists the
// page's layers as the file has them, and a change shows in the view at once and lasts while the
// drawing is open, a new dialog showing it too.

#include "control/widgets/LayersPropertiesPage.h"
#include "control/widgets/PageView.h"
#include "control/widgets/ViewerPropertiesDialog.h"
#include "control/widgets/ViewerWidget.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>

using namespace DrawingViewer;

namespace {

using Column = LayersPropertiesPage::Column;

// What the viewer shows once the page is whole.
QImage shownPage(ViewerWidget& viewer) {
    viewer.view()->viewport()->grab();
    const bool whole = QTest::qWaitFor([&] { return !viewer.view()->isBuildingUp(); }, 20000);
    return whole ? viewer.view()->viewport()->grab().toImage() : QImage();
}

QColor shownAt(ViewerWidget& viewer, QPointF inches) {
    return shownPage(viewer).pixelColor(viewer.view()->pageTransform().map(inches).toPoint());
}

// The dialog's Layers page.
LayersPropertiesPage* layersPageOf(ViewerPropertiesDialog& dialog) {
    return dialog.findChild<LayersPropertiesPage*>();
}

// The rows as "name visible print", each a 1 or a 0.
QStringList rowsOf(const QTableWidget& table) {
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        rows << QStringLiteral("%1 %2 %3")
                    .arg(table.item(row, Column::NameColumn)->text())
                    .arg(table.item(row, Column::VisibleColumn)->checkState() == Qt::Checked)
                    .arg(table.item(row, Column::PrintColumn)->checkState() == Qt::Checked);
    }
    return rows;
}

// Inside the red box of layer "Shown" and the green one of layer "Hidden", clear of their texts.
const QPointF kShownBox(0.35, 0.55);
const QPointF kHiddenBox(1.6, 0.55);

} // namespace

class LayersPropertiesPageTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_viewer.reset(); }
    void itListsThePageLayersAsTheFileHasThem();
    void aChangeShowsAtOnceAndLastsWhileTheDrawingIsOpen();
    void aLayerLeftOutOfPrintStillShowsOnScreen();
    void withNoDrawingItSaysSo();

private:
    std::unique_ptr<ViewerWidget> m_viewer;
};

void LayersPropertiesPageTest::init() {
    m_viewer = std::make_unique<ViewerWidget>();
    m_viewer->resize(640, 480);
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    QVERIFY(m_viewer->loadDocument(QStringLiteral(CONTENT_DRAWING)));
}

void LayersPropertiesPageTest::itListsThePageLayersAsTheFileHasThem() {
    const std::unique_ptr<ViewerPropertiesDialog> dialog = m_viewer->createPropertiesDialog();
    LayersPropertiesPage* page = layersPageOf(*dialog);
    QVERIFY(page && page->table());
    QCOMPARE(rowsOf(*page->table()), (QStringList{"Shown 1 1", "Hidden 0 1", "Draft 1 0"}));
}

void LayersPropertiesPageTest::aChangeShowsAtOnceAndLastsWhileTheDrawingIsOpen() {
    QCOMPARE(shownAt(*m_viewer, kShownBox), QColor(Qt::red));
    QVERIFY(shownAt(*m_viewer, kHiddenBox) != QColor(Qt::green));
    {
        const std::unique_ptr<ViewerPropertiesDialog> dialog = m_viewer->createPropertiesDialog();
        QTableWidget* table = layersPageOf(*dialog)->table();
        table->item(0, Column::VisibleColumn)->setCheckState(Qt::Unchecked);
        table->item(1, Column::VisibleColumn)->setCheckState(Qt::Checked);
        // At once, the dialog still open.
        QVERIFY(shownAt(*m_viewer, kShownBox) != QColor(Qt::red));
        QCOMPARE(shownAt(*m_viewer, kHiddenBox), QColor(Qt::green));
    }
    const std::unique_ptr<ViewerPropertiesDialog> again = m_viewer->createPropertiesDialog();
    QCOMPARE(rowsOf(*layersPageOf(*again)->table()), (QStringList{"Shown 0 1", "Hidden 1 1", "Draft 1 0"}));
    m_viewer->showPage(0);
    QVERIFY(shownAt(*m_viewer, kShownBox) != QColor(Qt::red));
    QCOMPARE(shownAt(*m_viewer, kHiddenBox), QColor(Qt::green));
    // Opened again, the drawing is as its file says.
    QVERIFY(m_viewer->loadDocument(QStringLiteral(CONTENT_DRAWING)));
    QCOMPARE(shownAt(*m_viewer, kShownBox), QColor(Qt::red));
}

void LayersPropertiesPageTest::aLayerLeftOutOfPrintStillShowsOnScreen() {
    const std::unique_ptr<ViewerPropertiesDialog> dialog = m_viewer->createPropertiesDialog();
    layersPageOf(*dialog)->table()->item(0, Column::PrintColumn)->setCheckState(Qt::Unchecked);
    QCOMPARE(shownAt(*m_viewer, kShownBox), QColor(Qt::red));
    // The items of the red box are drawn on screen and left out of print.
    const DrawingDocument& document = *m_viewer->document();
    const DrawingPage& page = document.pages[0];
    const int redBox = document.content.pages[0].shapeIndexById.value(1, -1);
    int items = 0;
    for (size_t i = 0; i < page.itemShapes.size(); ++i) {
        if (page.itemShapes[i].shape == redBox) {
            ++items;
            QVERIFY(page.drawsItem(i, false));
            QVERIFY(!page.drawsItem(i, true));
        }
    }
    QVERIFY(items > 0);
}

void LayersPropertiesPageTest::withNoDrawingItSaysSo() {
    m_viewer->closeDocument();
    const std::unique_ptr<ViewerPropertiesDialog> dialog = m_viewer->createPropertiesDialog();
    LayersPropertiesPage* page = layersPageOf(*dialog);
    QVERIFY(page);
    QVERIFY(!page->table());
    const QLabel* label = page->findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("No drawing is shown."));
}

QTEST_MAIN(LayersPropertiesPageTest)
#include "LayersPropertiesPageTest.moc"
