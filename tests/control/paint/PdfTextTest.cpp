// The words of a drawing come back from its PDF letter for letter, as a reader searches and copies
// them: written by the converter and printed to a PDF file, read back with pdftotext. The words hold
// the letter pairs the drawings' fonts draw as one glyph when they may ("ti", "ft", "tf", "fi", "fl").

#include "control/paint/PagePainter.h"
#include "control/paint/TextFrameLayout.h"
#include "control/widgets/DrawingPrinter.h"
#include "render/PdfDocument.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace DrawingViewer;

namespace {

const QStringList kWords{QStringLiteral("Identity"), QStringLiteral("Subscription"),
                         QStringLiteral("Platform"), QStringLiteral("Software"),
                         QStringLiteral("Outfit"),   QStringLiteral("Artificial"),
                         QStringLiteral("Workflow"), QStringLiteral("Office")};

// A page whose one frame holds `kWords` in `family`, in one paragraph wide enough to keep them on a line.
DrawingDocument drawingOfWords(const QString& family) {
    DrawingPage page;
    page.name = QStringLiteral("Words");
    page.sizeInches = QSizeF(11, 2);
    TextFrame frame;
    frame.rectInches = QRectF(0.5, 0.5, 10, 1);
    TextParagraph paragraph;
    TextSpan span;
    span.fontFamily = family;
    span.fontSizePoints = 14;
    span.text = kWords.join(u' ');
    paragraph.spans << span;
    frame.paragraphs << paragraph;
    page.items.emplace_back(frame);
    DrawingDocument document;
    document.pages.push_back(std::move(page));
    return document;
}

// A word's box as pdftotext -bbox gives it, in points from the page's top left.
constexpr char kWordBox[] =
    R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">%1</word>)re";

QString textOf(const QString& pdf, const QStringList& options = {}) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class PdfTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyWordComesBackLetterForLetter_data();
    void everyWordComesBackLetterForLetter();

private:
    QTemporaryDir m_dir;
};

void PdfTextTest::initTestCase() {
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is not installed");
}

void PdfTextTest::everyWordComesBackLetterForLetter_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("printed");
    // Calibri comes as Carlito, which would join "ti", "ft", "tf", "fi" and "fl"; Arial as Liberation
    // Sans, which joins none of them and must stay as it is.
    for (const QString& family : {QStringLiteral("Calibri"), QStringLiteral("Arial")}) {
        QTest::newRow(qPrintable(family + QStringLiteral(", converted"))) << family << false;
        QTest::newRow(qPrintable(family + QStringLiteral(", printed"))) << family << true;
    }
}

void PdfTextTest::everyWordComesBackLetterForLetter() {
    QFETCH(QString, family);
    QFETCH(bool, printed);
    const DrawingDocument document = drawingOfWords(family);
    const QString pdf = m_dir.filePath(QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_') +
                                       QStringLiteral(".pdf"));
    PagePainter painter;
    if (printed) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(DrawingPrinter::print(printer, document, painter, 0, 0));
    } else {
        QString error;
        QVERIFY2(PdfDocument::write(painter, document, pdf, error), qPrintable(error));
    }
    const QString text = textOf(pdf);
    const QStringList found = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& word : kWords) {
        QVERIFY2(found.contains(word),
                 qPrintable(word + QStringLiteral(" is not among: ") + found.join(u' ')));
    }
    if (printed) {
        return; // the sheet places the page where the printer can print; the converter's page is the page
    }
    // Each word starts where the layout, which the screen draws, puts it: the PDF's lines are the page's.
    const TextFrame& frame = std::get<TextFrame>(document.pages.front().items.front());
    const TextFrameLayout& layout = painter.layoutOf(frame);
    const QString boxes = textOf(pdf, {QStringLiteral("-bbox")});
    const QString line = kWords.join(u' ');
    for (const QString& word : kWords) {
        const QRegularExpression pattern(QString::fromLatin1(kWordBox).arg(word));
        const QRegularExpressionMatch box = pattern.match(boxes);
        QVERIFY2(box.hasMatch(), qPrintable(word));
        const QVector<QRectF> laidOut =
            layout.rangeBoundsInches(0, int(line.indexOf(word)), int(word.size()));
        QCOMPARE(laidOut.size(), 1);
        const QRectF points(laidOut.front().topLeft() * 72.0, laidOut.front().size() * 72.0);
        QVERIFY2(std::abs(box.captured(1).toDouble() - points.left()) < 0.5,
                 qPrintable(QStringLiteral("%1 starts at %2 pt, laid out at %3 pt")
                                .arg(word, box.captured(1))
                                .arg(points.left())));
        const double middle = (box.captured(2).toDouble() + box.captured(3).toDouble()) / 2.0;
        QVERIFY2(middle > points.top() && middle < points.bottom(), qPrintable(word));
    }
}

QTEST_MAIN(PdfTextTest)
#include "PdfTextTest.moc"
