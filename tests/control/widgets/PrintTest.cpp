// Printing to a PDF file through QPrinter, read back with poppler's tools: a sheet per page, turned
// as the page is, the drawing's words as text and its shapes as vectors.

#include "DrawingFixtures.h"
#include "control/import/DocumentImporter.h"
#include "control/widgets/DrawingPrinter.h"
#include "control/widgets/PageView.h"
#include "control/widgets/ViewerWidget.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/RequiredTool.h"

#include <QApplication>
#include <QPrintDialog>
#include <QTimer>

#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace DrawingViewer;

namespace {

// One page of `width` x `height` in with a box and the text `words` in it.
DrawingPage pageWith(double width, double height, const QString& words) {
    // Builds a page holding two items, a stroked box and then a text frame over the same
    // rectangle, 1 in from the top left corner and 3 x 1 in. Because the frame goes in last,
    // items.back() of a page built here is always its words, which the layer test relies on.
    DrawingPage page;
    page.sizeInches = QSizeF(width, height);
    DrawingShape box;
    box.path.addRect(QRectF(1, 1, 3, 1));
    // Only the stroke is switched on, so the box reaches the sheet as a drawn outline.
    box.look->stroke.visible = true;
    page.items.emplace_back(box);
    TextFrame frame;
    frame.rectInches = QRectF(1, 1, 3, 1);
    TextParagraph paragraph;
    TextSpan span;
    span.text = words;
    paragraph.spans << span;
    frame.paragraphs << paragraph;
    page.items.emplace_back(frame);
    return page;
}

// What a poppler tool writes to standard output; a tool that fails fails the running test with its
// error, so no later check passes on an empty reading.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    // The caller's working directory and environment carry over, so the tool is found on PATH and
    // the PDF's path is read as given.
    process.start(program, arguments);
    // Waits up to 60000 ms. A timeout, a crash or any non-zero exit code counts as failure, so a
    // tool that prints a partial listing and then errors is never read as a success.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        const QString reason = QStringLiteral("%1 %2 failed: %3 %4")
                                   .arg(program, arguments.join(u' '), process.errorString(),
                                        QString::fromUtf8(process.readAllStandardError()));
        // qFail records the failure but cannot return from the test that called this helper. That
        // test goes on with the empty string, and its own checks fail or pass while the recorded
        // failure keeps the run red.
        QTest::qFail(qPrintable(reason), __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each sheet's width and height in points, as pdfinfo reads them.
QList<QSizeF> sheetsOf(const QString& pdf) {
    // Without -f and -l, pdfinfo prints the size of the first page only. The range 1 to 9999 gives
    // one "Page N size:" line for every sheet these tests produce.
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                         QStringLiteral("-l"), QStringLiteral("9999"), pdf});
    QList<QSizeF> sheets;
    // Captures the two numbers of each size line, so "Page    1 size: 595.276 x 841.89 pts (A4)"
    // becomes (595.276, 841.89). The expression is static, so it is compiled only once across
    // calls.
    static const QRegularExpression size(QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+))"));
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        sheets << QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return sheets;
}

// A square sheet counts as upright, which is what the 4 x 4 in page is expected to print as.
bool isLandscape(QSizeF sheet) {
    return sheet.width() > sheet.height();
}

// Takes the first sheet and refuses the next, as a printer failing in the middle of a job does.
class SheetRefusingEngine : public QPaintEngine, public QPrintEngine {
public:
    // The engine claims every feature, so the painter hands all of its drawing to the no-op calls
    // below rather than working around them.
    SheetRefusingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // Set only by abort() and read by the test to confirm that the job was abandoned rather than
    // ended.
    bool aborted = false;

    bool begin(QPaintDevice*) override {
        // The state follows begin, end and abort, so printerState() reports to QPrinter the same
        // phase it would get from a real engine.
        m_state = QPrinter::Active;
        return true;
    }
    bool end() override {
        m_state = QPrinter::Idle;
        return true;
    }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}

    // Properties are stored as they are set and read back as stored, so whatever QPrinter
    // configures before a job is still there when it asks.
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override {
        m_properties[key] = value;
    }
    QVariant property(PrintEnginePropertyKey key) const override { return m_properties.value(key); }
    // Refuses every sheet after the first. A job of one page never calls this, while a job of two
    // fails on its second page.
    bool newPage() override { return false; }
    bool abort() override {
        aborted = true;
        m_state = QPrinter::Aborted;
        return true;
    }
    QPrinter::PrinterState printerState() const override { return m_state; }
    // The device reports 800 x 800 px at 100 dots an inch, an 8 in square sheet, with a device
    // pixel ratio of 1.
    int metric(QPaintDevice::PaintDeviceMetric metric) const override {
        switch (metric) {
        case QPaintDevice::PdmWidth:
        case QPaintDevice::PdmHeight:
            return 800;
        case QPaintDevice::PdmDepth:
            return 32;
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 100; // resolutions, and the size in millimetres
        }
    }

private:
    QMap<PrintEnginePropertyKey, QVariant> m_properties;
    QPrinter::PrinterState m_state = QPrinter::Idle;
};

// A printer that paints and prints through the refusing engine. The engine is a member, so it
// already exists when the constructor body hands its address to setEngines.
class SheetRefusingPrinter : public QPrinter {
public:
    SheetRefusingPrinter() { setEngines(&engine, &engine); }
    SheetRefusingEngine engine;
};

} // namespace

class PrintTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eachPageGoesOnASheetTurnedAsThePageIs();
    void aPageRangePrintsThosePagesAlone();
    void itemsOfLayersThatDoNotPrintStayOffTheSheet();
    void aPageIsFittedIntoThePrintableAreaAndCentred();
    void aCorpusDrawingPrintsItsPagesWithTheirWords();
    void stoppingByProgressEndsTheJob();
    void aFileThatCannotBeWrittenFailsThePrinting();
    void aSheetThePrinterRefusesFailsThePrinting();
    void aFailedPrintingAlertsOnlyWhileAlertsAreEnabled_data();
    void aFailedPrintingAlertsOnlyWhileAlertsAreEnabled();
    void ctrlPOpensThePrintDialogWithTheDrawingsPages();

private:
    // Prints pages first to last, both included and counted from zero, to an A4 PDF in the
    // temporary folder. It returns that file's path, or an empty string when DrawingPrinter::print
    // reports failure.
    QString print(const DrawingDocument& document, int first, int last,
                  const DrawingPrinter::Progress& progress = {});

    // The folder and every PDF and image written into it are deleted when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Counts the PDFs written so far. Each call to print() takes the next number, so no test reads
    // a file that another test wrote.
    int m_files = 0;
};

void PrintTest::initTestCase() {
    // Almost every test reads its PDFs through pdfinfo and pdftotext, so both are required for the
    // whole case. pdftoppm is required only by the one test that renders pixels.
    REQUIRE_TOOL(pdfinfo, "pdfinfo", "poppler-utils");
    REQUIRE_TOOL(pdftotext, "pdftotext", "poppler-utils");
}

QString PrintTest::print(const DrawingDocument& document, int first, int last,
                         const DrawingPrinter::Progress& progress) {
    const QString path = m_dir.filePath(QStringLiteral("printed-%1.pdf").arg(++m_files));
    // The printer's page size is A4, but the sheet checks below expect each sheet to be turned to
    // match its own page, so the orientation is left to DrawingPrinter.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    PagePainter painter;
    return DrawingPrinter::print(printer, document, painter, first, last, progress) ? path : QString();
}

void PrintTest::eachPageGoesOnASheetTurnedAsThePageIs() {
    DrawingDocument document;
    document.pages = {pageWith(8.5, 11, QStringLiteral("Upright")),
                      pageWith(11, 8.5, QStringLiteral("Sideways")),
                      pageWith(4, 4, QStringLiteral("Square"))};
    // A metafile's recorded drawing among them, which the screen keeps as pixels.
    DrawingImage metafile;
    metafile.rectInches = QRectF(1, 3, 0.5, 0.5);
    {
        // The painter lives in its own block, so the recording is finished before the picture is
        // copied into the page.
        QPainter recorder(&metafile.picture);
        recorder.fillRect(QRect(0, 0, 100, 100), Qt::blue);
        recorder.drawLine(0, 0, 100, 100);
    }
    document.pages[0].items.emplace_back(metafile);
    // Pages 0 to 2 print all three pages, one sheet each.
    const QString pdf = print(document, 0, 2);
    QVERIFY(!pdf.isEmpty());
    const QList<QSizeF> sheets = sheetsOf(pdf);
    QCOMPARE(sheets.size(), 3);
    QVERIFY(!isLandscape(sheets[0]));
    QVERIFY(isLandscape(sheets[1]));
    QVERIFY(!isLandscape(sheets[2]));
    // A4 either way round: 595 x 842 pt.
    QCOMPARE(qRound(std::min(sheets[1].width(), sheets[1].height())), 595);

    // The words, each on its own sheet, as text.
    for (int sheet = 0; sheet < 3; ++sheet) {
        const QString text = run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-f"), QString::number(sheet + 1), QStringLiteral("-l"),
                                  QString::number(sheet + 1), pdf, QStringLiteral("-")});
        const QStringList words{QStringLiteral("Upright"), QStringLiteral("Sideways"),
                                QStringLiteral("Square")};
        // Each page's word must appear on its own sheet and on no other.
        for (int other = 0; other < 3; ++other) {
            QCOMPARE(text.contains(words[other]), other == sheet);
        }
    }
    // Vectors, not a picture of the page.
    const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QCOMPARE(images.split(u'\n', Qt::SkipEmptyParts).size(), 2); // the list's two heading lines alone
}

void PrintTest::aPageRangePrintsThosePagesAlone() {
    DrawingDocument document;
    document.pages = {pageWith(8.5, 11, QStringLiteral("One")), pageWith(11, 8.5, QStringLiteral("Two")),
                      pageWith(8.5, 11, QStringLiteral("Three"))};
    // Pages 1 to 2 are "Two", a landscape page, and "Three", an upright one, so the two sheets are
    // expected in that order and orientation.
    const QString pdf = print(document, 1, 2);
    const QList<QSizeF> sheets = sheetsOf(pdf);
    QCOMPARE(sheets.size(), 2);
    QVERIFY(isLandscape(sheets[0]));
    QVERIFY(!isLandscape(sheets[1]));
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(!text.contains(QStringLiteral("One")));
    QVERIFY(text.contains(QStringLiteral("Two")) && text.contains(QStringLiteral("Three")));
    // An empty drawing starts no job.
    QVERIFY(print(DrawingDocument{}, 0, 0).isEmpty());
}

// A page filled black edge to edge, read back as pixels at 36 dpi (half a point a pixel).
void PrintTest::itemsOfLayersThatDoNotPrintStayOffTheSheet() {
    // The first page ends up with four items: the box, then the words "Printed", "Unprinted" and
    // "Hidden". itemMedia gives one entry for each item in that order: the first two go
    // everywhere, "Unprinted" goes on screen only, and "Hidden" goes nowhere.
    DrawingDocument document;
    document.pages = {pageWith(8.5, 11, QStringLiteral("Printed"))};
    // Each page of pageWith holds a box and its words; these go onto the first page.
    document.pages[0].items.push_back(pageWith(8.5, 11, QStringLiteral("Unprinted")).items.back());
    document.pages[0].items.push_back(pageWith(8.5, 11, QStringLiteral("Hidden")).items.back());
    const unsigned char everywhere = DrawingPage::OnScreen | DrawingPage::InPrint;
    document.pages[0].itemMedia = {everywhere, everywhere, DrawingPage::OnScreen, 0};
    // If printing fails, the path is empty and run() fails the test with pdftotext's error.
    const QString text = run(QStringLiteral("pdftotext"), {print(document, 0, 0), QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Printed")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Unprinted")) && !text.contains(QStringLiteral("Hidden")),
             qPrintable(text));
}

void PrintTest::aPageIsFittedIntoThePrintableAreaAndCentred() {
    REQUIRE_TOOL(pdftoppm, "pdftoppm", "poppler-utils");
    // One upright page and one much wider than it is high, so both orientations and both kinds of
    // fit are checked.
    for (const QSizeF inches : {QSizeF(4, 4), QSizeF(12, 3)}) {
        DrawingPage page;
        page.sizeInches = inches;
        DrawingShape fill;
        fill.path.addRect(QRectF(QPointF(0, 0), inches));
        fill.look->fill.kind = ShapeFill::Kind::Solid;
        fill.look->fill.color = Qt::black;
        page.items.emplace_back(fill);
        DrawingDocument document;
        document.pages = {page};
        const QString pdf = print(document, 0, 0);
        // m_files was just incremented inside print(), so the image is named after the PDF it
        // comes from. pdftoppm adds the .pgm extension itself.
        const QString stem = m_dir.filePath(QStringLiteral("sheet-%1").arg(m_files));
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-gray"),
                                         QStringLiteral("-singlefile"), pdf, stem});
        const QImage sheet(stem + QStringLiteral(".pgm"));
        QVERIFY2(!sheet.isNull(), qPrintable(stem));
        QRect ink;
        // Grows ink to the bounding box of every pixel darker than mid grey, which is where the
        // page's black fill landed.
        for (int y = 0; y < sheet.height(); ++y) {
            for (int x = 0; x < sheet.width(); ++x) {
                if (qGray(sheet.pixel(x, y)) < 128) {
                    ink |= QRect(x, y, 1, 1);
                }
            }
        }
        // Centred on the sheet, and as wide or as high as the printable area lets it be.
        QVERIFY(std::abs(ink.left() - (sheet.width() - 1 - ink.right())) <= 2);
        // QRect::right() is left + width - 1, so sheet.height() - 1 - bottom() is the blank band
        // below the ink, measured the same way as the band above it.
        QVERIFY(std::abs(ink.top() - (sheet.height() - 1 - ink.bottom())) <= 2);
        // Used only to read the printable area of an A4 sheet turned the way the page is. Nothing
        // is printed through it.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(inches.width() > inches.height() ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
        const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
        const QSizeF areaPixels = area.size() / 2.0; // 36 of 72 points an inch
        // The side with fewer pixels per inch sets the scale. For 12 x 3 in on landscape A4 (at
        // most 842 x 595 pt, or 421 x 297.5 px), the width gives at most 35 px an inch against the
        // height's 99, so the width binds.
        const bool fitsWidth = areaPixels.width() / inches.width() < areaPixels.height() / inches.height();
        QVERIFY2(fitsWidth ? std::abs(ink.width() - areaPixels.width()) <= 2
                           : std::abs(ink.height() - areaPixels.height()) <= 2,
                 qPrintable(QStringLiteral("ink %1 x %2 in an area of %3 x %4")
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(areaPixels.width())
                                .arg(areaPixels.height())));
    }
}

void PrintTest::aCorpusDrawingPrintsItsPagesWithTheirWords() {
    REQUIRE_CORPUS_FILE(path, QStringLiteral("asposenet-Network_Diagram_start.vsdx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The importer's result holds the drawing behind a pointer, and the drawing is copied out of
    // it here.
    const DrawingDocument document = *DocumentImporter::importBytes(file.readAll()).document;
    // The last index is the page count minus one, so every page of the drawing is printed.
    const QString pdf = print(document, 0, static_cast<int>(document.pages.size()) - 1);
    const QList<QSizeF> sheets = sheetsOf(pdf);
    QCOMPARE(sheets.size(), static_cast<int>(document.pages.size()));
    for (const QSizeF& sheet : sheets) {
        QVERIFY(isLandscape(sheet)); // its pages are 11 x 8.5 in
    }
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const QString& words :
         {QStringLiteral("Contoso"), QStringLiteral("Network Closet 3B"), QStringLiteral("Row 1, Rack 2")}) {
        QVERIFY2(text.contains(words), qPrintable(words));
    }
}

void PrintTest::stoppingByProgressEndsTheJob() {
    DrawingDocument document;
    document.pages = {pageWith(4, 4, QStringLiteral("A")), pageWith(4, 4, QStringLiteral("B")),
                      pageWith(4, 4, QStringLiteral("C"))};
    QList<int> told;
    // The progress call reports pages done out of the total. Answering false once two pages are
    // done must end the job with no file, and the third page must never be reported.
    const QString pdf = print(document, 0, 2, [&](int done, int total) {
        told << done;
        return done < 2 && total == 3;
    });
    QVERIFY(pdf.isEmpty());
    QCOMPARE(told, (QList<int>{1, 2}));
}

void PrintTest::aFileThatCannotBeWrittenFailsThePrinting() {
    DrawingDocument document;
    document.pages = {pageWith(4, 4, QStringLiteral("A"))};
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the PDF cannot be created, and print() is expected to return
    // false.
    printer.setOutputFileName(m_dir.filePath(QStringLiteral("no-such-folder/printed.pdf")));
    PagePainter painter;
    QVERIFY(!DrawingPrinter::print(printer, document, painter, 0, 0));
}

void PrintTest::aSheetThePrinterRefusesFailsThePrinting() {
    DrawingDocument document;
    document.pages = {pageWith(4, 4, QStringLiteral("A")), pageWith(4, 4, QStringLiteral("B"))};
    PagePainter painter;
    // Each job gets a new printer, so the engine's aborted flag and state come from that job
    // alone.
    SheetRefusingPrinter onePage;
    QVERIFY(DrawingPrinter::print(onePage, document, painter, 0, 0)); // one sheet needs no new one
    SheetRefusingPrinter twoPages;
    // The second page needs a new sheet, the engine refuses it, and the job must then fail and be
    // aborted rather than ended.
    QVERIFY(!DrawingPrinter::print(twoPages, document, painter, 0, 1));
    QVERIFY(twoPages.engine.aborted);
}

void PrintTest::aFailedPrintingAlertsOnlyWhileAlertsAreEnabled_data() {
    QTest::addColumn<bool>("alertsEnabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
}

// The dialog accepted with a file in a folder that is not there, as the host's user might choose it.
void PrintTest::aFailedPrintingAlertsOnlyWhileAlertsAreEnabled() {
    QFETCH(bool, alertsEnabled);
    const QString drawing =
        DrawingFixtures::Write(m_dir, QStringLiteral("box.vdx"), DrawingFixtures::BoxAndArrowDrawing());
    // Created before the viewer, so it can collect any message box the failed printing opens.
    test::MessageBoxCapture boxes;
    ViewerWidget viewer;
    DisplayOptions options = viewer.options();
    options.alertsEnabled = alertsEnabled;
    viewer.setOptions(options);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.loadDocument(drawing));
    bool offered = false;
    // A zero timer fires only once an event loop runs, which is inside the print dialog that
    // viewer.print() opens. By then the dialog is the active modal widget.
    QTimer::singleShot(0, this, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            offered = true;
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(
                m_dir.filePath(QStringLiteral("no-such-folder/printed.pdf")));
            dialog->done(QDialog::Accepted); // past the dialog's own check of the file's folder
        }
    });
    viewer.print();
    QVERIFY(offered);
    // Exactly one message box is expected when alerts are enabled, and none when they are
    // disabled.
    QCOMPARE(boxes.Texts().size(), alertsEnabled ? 1 : 0);
}

void PrintTest::ctrlPOpensThePrintDialogWithTheDrawingsPages() {
    const QString drawing =
        DrawingFixtures::Write(m_dir, QStringLiteral("box.vdx"), DrawingFixtures::BoxAndArrowDrawing());
    ViewerWidget viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.loadDocument(drawing));
    // The key is sent to the view, and it gets focus first so that it receives the key as it would
    // from the user.
    viewer.view()->setFocus();
    int minPage = 0;
    int maxPage = 0;
    bool pageRange = false;
    bool offered = false;
    QTimer::singleShot(0, this, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            offered = true;
            minPage = dialog->minPage();
            maxPage = dialog->maxPage();
            pageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
            // Rejected, so nothing is printed and viewer.print() returns to the test.
            dialog->reject();
        }
    });
    QTest::keyClick(viewer.view(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(offered);
    QCOMPARE(minPage, 1);
    // The dialog is expected to offer pages 1 to 2, counted from one, so BoxAndArrowDrawing is
    // taken to have two pages.
    QCOMPARE(maxPage, 2);
    QVERIFY(pageRange);
}

QTEST_MAIN(PrintTest)
#include "PrintTest.moc"
