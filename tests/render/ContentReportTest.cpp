// drawlet-render's content formats as a script meets them: the JSON's fixed keys and what they hold
// on the corpus, the text of each page in reading order, and the layer options in text, PNG and PDF,
// on the made drawing ContentDrawing.vdx (layers "Shown", "Hidden" and the non-printing "Draft").

#include "DrawingFixtures.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Path of the render program, taken from the build's DRAWLET_RENDER; every test here runs it as a
// separate process rather than calling it in-process.
const QString kRender = QStringLiteral(DRAWLET_RENDER);
// The made drawing with the layers "Shown", "Hidden" and the non-printing "Draft", on which the
// JSON, text and picture checks below depend.
const QString kContentDrawing = QStringLiteral(CONTENT_DRAWING);

// Outcome of one run. exitCode keeps -1 unless the program ended normally within the wait, so a
// crash or a timeout never passes a comparison against 0 or 2.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the program, waits up to 120000 ms, then collects both output channels whether or not the
// run finished; callers judge the run by exitCode alone.
Run render(const QStringList& arguments) {
    QProcess process;
    process.start(kRender, arguments);
    Run run;
    // QProcess gives a meaningful exit code only for a normal exit, so a crashed or timed-out run
    // leaves the -1 in place.
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    // Read after the wait so each channel holds everything the program wrote, not just a first
    // chunk.
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Asks for JSON on standard output ("-"). Any failure stops the whole test program with qFatal
// rather than failing one check, since every later lookup would run on an empty object.
QJsonObject jsonOf(const QString& file) {
    const Run run = render({QStringLiteral("--format"), QStringLiteral("json"), file, QStringLiteral("-")});
    if (run.exitCode != 0) {
        qFatal("drawlet-render failed on %s: %s", qPrintable(file), run.err.constData());
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    // Malformed output gives a null document and a top-level array is not an object; both end here
    // with the parser's message.
    if (!document.isObject()) {
        qFatal("%s: no JSON object: %s", qPrintable(file), qPrintable(error.errorString()));
    }
    return document.object();
}

// A set, so comparing key lists ignores the order the report writes them in.
QSet<QString> keysOf(const QJsonObject& object) {
    const QStringList keys = object.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

// Builds the expected key set from plain literals, so each expected list in checkKeys reads as one
// line.
QSet<QString> keys(std::initializer_list<const char*> names) {
    QSet<QString> set;
    for (const char* name : names) {
        set.insert(QString::fromLatin1(name));
    }
    return set;
}

// Every object of the report has exactly the keys the manual page lists.
void checkKeys(const QJsonObject& root) {
    // Set equality fails on an extra key as well as a missing one; the format version is pinned at
    // 1.
    QCOMPARE(keysOf(root), keys({"version", "file", "pages", "comments"}));
    QCOMPARE(root.value("version").toInt(), 1);
    // toArray on a missing key gives an empty array and the loop then checks nothing, but the root
    // key set above has already required "pages" to be there.
    for (const QJsonValue& page : root.value("pages").toArray()) {
        QCOMPARE(keysOf(page.toObject()),
                 keys({"name", "background", "width", "height", "layers", "shapes"}));
        for (const QJsonValue& layer : page.toObject().value("layers").toArray()) {
            QCOMPARE(keysOf(layer.toObject()), keys({"name", "visible", "printable"}));
        }
        for (const QJsonValue& shape : page.toObject().value("shapes").toArray()) {
            const QJsonObject object = shape.toObject();
            QCOMPARE(keysOf(object),
                     keys({"id", "parent", "name", "master", "text", "layers", "bounds", "data", "links"}));
            // The bounds object must carry exactly these four keys, no more.
            QCOMPARE(keysOf(object.value("bounds").toObject()), keys({"x", "y", "width", "height"}));
            // Each data row carries the raw value and its formatted text side by side;
            // jsonOfTheMadeDrawing checks one such row.
            for (const QJsonValue& row : object.value("data").toArray()) {
                QCOMPARE(keysOf(row.toObject()), keys({"name", "label", "value", "type", "text"}));
            }
            // Links are listed per shape; the corpus test counts them across all pages.
            for (const QJsonValue& link : object.value("links").toArray()) {
                QCOMPARE(keysOf(link.toObject()), keys({"description", "address", "subaddress"}));
            }
        }
    }
    // Comments sit at the root rather than on pages, so each names its page and shape.
    for (const QJsonValue& comment : root.value("comments").toArray()) {
        QCOMPARE(keysOf(comment.toObject()), keys({"page", "shape", "author", "date", "text"}));
    }
}

// Converts inches to pixels at 96 a inch, truncating: (0.75, 0.56) gives pixel (72, 53), since
// 0.56 × 96 = 53.76.
QRgb pixelAtInches(const QImage& image, double x, double y) {
    return image.pixel(int(x * 96), int(y * 96));
}

} // namespace

// QTest runs each private slot as one test, in the order declared; a slot ending in _data supplies
// rows to the slot of the same name.
class ContentReportTest : public QObject {
    Q_OBJECT

private slots:
    void jsonHasTheFixedKeysAndTheCorpusDrawingsContent();
    void jsonNamesTheHiddenLayerOfTheCorpus();
    void jsonOfTheMadeDrawing();
    void jsonGoesToAFileAsToStandardOutput();
    void textFollowsTheLayers_data();
    void textFollowsTheLayers();
    void picturesFollowTheLayers();
    void anUnknownLayerIsSaid();
};

void ContentReportTest::jsonHasTheFixedKeysAndTheCorpusDrawingsContent() {
    REQUIRE_CORPUS_FILE(path, QStringLiteral("asposenet-Network_Diagram_start.vsdx"));
    // The report's "file" must echo the path exactly as it was given on the command line.
    const QJsonObject root = jsonOf(path);
    checkKeys(root);
    QCOMPARE(root.value("file").toString(), path);
    const QJsonArray pages = root.value("pages").toArray();
    QStringList names;
    // Rows and links are summed over every shape of every page, the background page included.
    int rows = 0;
    int links = 0;
    for (const QJsonValue& page : pages) {
        names.append(page.toObject().value("name").toString());
        for (const QJsonValue& shape : page.toObject().value("shapes").toArray()) {
            rows += int(shape.toObject().value("data").toArray().size());
            links += int(shape.toObject().value("links").toArray().size());
        }
    }
    // Every page in the file's order, the background page too.
    QCOMPARE(names, (QStringList{"VBackground-1", "Topology", "Row 1 Rack 1", "Row 1 Rack 2"}));
    // The background page comes first in file order, so index 1 is "Topology", which is 11 wide.
    QVERIFY(pages[0].toObject().value("background").toBool());
    QCOMPARE(pages[1].toObject().value("width").toDouble(), 11.0);
    // A lower bound only; the message shows the actual count when it fails.
    QVERIFY2(rows >= 381, qPrintable(QString::number(rows)));
    QCOMPARE(links, 8);
}

void ContentReportTest::jsonNamesTheHiddenLayerOfTheCorpus() {
    REQUIRE_CORPUS_FILE(path, QStringLiteral("pyvsdx-test4_connectors.vsdx"));
    const QJsonArray pages = jsonOf(path).value("pages").toArray();
    // Three pages; the second has one visible layer, and the third has one layer that is neither
    // visible nor printable.
    QCOMPARE(pages.size(), 3);
    const QJsonArray second = pages[1].toObject().value("layers").toArray();
    QCOMPARE(second.size(), 1);
    QCOMPARE(second[0].toObject().value("name").toString(), QStringLiteral("Connector"));
    QVERIFY(second[0].toObject().value("visible").toBool());
    const QJsonArray third = pages[2].toObject().value("layers").toArray();
    QCOMPARE(third.size(), 1);
    QVERIFY(!third[0].toObject().value("visible").toBool());
    QVERIFY(!third[0].toObject().value("printable").toBool());
}

// Picks the shape with id 6. If none matches, server stays an empty object and every comparison
// below fails on empty values.
void ContentReportTest::jsonOfTheMadeDrawing() {
    const QJsonObject root = jsonOf(kContentDrawing);
    checkKeys(root);
    const QJsonArray shapes = root.value("pages").toArray()[0].toObject().value("shapes").toArray();
    QJsonObject server;
    for (const QJsonValue& shape : shapes) {
        // A later shape with the same id would replace an earlier one.
        if (shape.toObject().value("id").toInt() == 6) {
            server = shape.toObject();
        }
    }
    QCOMPARE(server.value("master").toString(), QStringLiteral("Server"));
    // A top-level shape carries "parent" as JSON null rather than leaving the key out, which
    // checkKeys would reject.
    QVERIFY(server.value("parent").isNull());
    // The second data row holds the raw value "12.5" and, separately, its formatted text with two
    // decimals and the currency.
    const QJsonObject cost = server.value("data").toArray()[1].toObject();
    QCOMPARE(cost.value("name").toString(), QStringLiteral("Cost"));
    QCOMPARE(cost.value("value").toString(), QStringLiteral("12.5"));
    QCOMPARE(cost.value("type").toString(), QStringLiteral("currency"));
    QCOMPARE(cost.value("text").toString(), QStringLiteral("12.50 USD"));
    const QJsonObject bounds = server.value("bounds").toObject();
    // Exact double comparisons, so the report must write these values exactly.
    QCOMPARE(bounds.value("x").toDouble(), 0.25);
    QCOMPARE(bounds.value("y").toDouble(), 2.25);
    // The first comment is tied to the page "Layers" with a null shape.
    const QJsonObject comment = root.value("comments").toArray()[0].toObject();
    QCOMPARE(comment.value("page").toString(), QStringLiteral("Layers"));
    QVERIFY(comment.value("shape").isNull());
    QCOMPARE(comment.value("author").toString(), QStringLiteral("Ada Reviewer"));
    // Only the prefix up to the seconds is checked, so whatever the report appends after it is not
    // pinned.
    QVERIFY(comment.value("date").toString().startsWith(u"2024-03-05T10:20:00"));
}

void ContentReportTest::jsonGoesToAFileAsToStandardOutput() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("content.json"));
    // The "--format=json" form is accepted as well as the split "--format json" form.
    const Run run = render({QStringLiteral("--format=json"), kContentDrawing, path});
    QCOMPARE(run.exitCode, 0);
    // QTemporaryDir removes the file with the directory when the test ends.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Run toOutput = render({QStringLiteral("--format=json"), kContentDrawing, QStringLiteral("-")});
    // Writing to a file and to standard output must give byte-identical JSON.
    QCOMPARE(file.readAll(), toOutput.out);
    // Scaling together with JSON is refused with exit code 2, not ignored.
    QCOMPARE(render({QStringLiteral("--format=json"), QStringLiteral("--scale=2"), kContentDrawing, path})
                 .exitCode,
             2);
}

// Text follows visibility, not printing: by default the hidden layer's text is left out, but the
// non-printing Draft's text stays.
void ContentReportTest::textFollowsTheLayers_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("text");
    QTest::newRow("as the file has them")
        << QStringList{} << "Page: Layers\nShown text\nDraft text\nServer\n";
    // Showing Hidden adds both its text and its caption, each in reading order.
    QTest::newRow("hidden layer shown")
        << QStringList{"--show-layer", "Hidden"}
        << "Page: Layers\nShown text\nHidden text\nDraft text\nHidden caption\nServer\n";
    // Both option forms, split and "=", may be given repeatedly; with Shown and Draft hidden only
    // the page heading and "Server" remain.
    QTest::newRow("two layers hidden")
        << QStringList{"--hide-layer", "Shown", "--hide-layer=Draft"} << "Page: Layers\nServer\n";
}

void ContentReportTest::textFollowsTheLayers() {
    QFETCH(QStringList, options);
    // Layer options go between the format and the input file.
    const Run run = render(QStringList{"--format", "text"} + options + QStringList{kContentDrawing, "-"});
    QCOMPARE(run.exitCode, 0);
    // An exact match against the row's "text" column, trailing newline included.
    QTEST(QString::fromUtf8(run.out), "text");
}

void ContentReportTest::picturesFollowTheLayers() {
    QTemporaryDir dir;
    // Inside the boxes, above their text: red on Shown, green on Hidden, blue on the non-printing Draft.
    const QPointF red(0.75, 0.56), green(2.0, 0.56), blue(3.25, 0.56);
    // Without --format, the output path becomes a directory holding page-1.png, as read at 217.
    QCOMPARE(render({kContentDrawing, dir.filePath("as-is")}).exitCode, 0);
    const QImage asIs(dir.filePath("as-is/page-1.png"));
    QVERIFY(!asIs.isNull());
    QCOMPARE(QColor(pixelAtInches(asIs, red.x(), red.y())), QColor(Qt::red));
    // Hidden's green box is not drawn, so its spot stays white.
    QCOMPARE(QColor(pixelAtInches(asIs, green.x(), green.y())), QColor(Qt::white));
    // The non-printing Draft is still drawn in a PNG; only the PDF leaves it out.
    QCOMPARE(QColor(pixelAtInches(asIs, blue.x(), blue.y())), QColor(Qt::blue));
    // Show and hide options together turn the layer states around.
    QCOMPARE(
        render({"--show-layer", "Hidden", "--hide-layer", "Shown", kContentDrawing, dir.filePath("switched")})
            .exitCode,
        0);
    const QImage switched(dir.filePath("switched/page-1.png"));
    QCOMPARE(QColor(pixelAtInches(switched, red.x(), red.y())), QColor(Qt::white));
    QCOMPARE(QColor(pixelAtInches(switched, green.x(), green.y())), QColor(Qt::green));
    // A PDF is what is printed: the non-printing layer's box and text stay out.
    const QString pdf = dir.filePath("layers.pdf");
    // The PDF is checked through its extracted text, not its pixels.
    QCOMPARE(render({"--format", "pdf", kContentDrawing, pdf}).exitCode, 0);
    QProcess text;
    // pdftotext writes to standard output when given "-"; if it cannot start, the wait below fails
    // the test.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(printed.contains(u"Shown text"), qPrintable(printed));
    // "Hidden" covers both the hidden layer's text and its caption.
    QVERIFY2(!printed.contains(u"Draft text") && !printed.contains(u"Hidden"), qPrintable(printed));
}

// An unknown layer name is not an error: the run still succeeds, but standard error must name the
// layer.
void ContentReportTest::anUnknownLayerIsSaid() {
    const Run run = render({"--format", "text", "--hide-layer", "Nowhere", kContentDrawing, "-"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains("Nowhere"), run.err.constData());
}

// No GUI application is needed: QImage and QProcess work under a core application.
QTEST_GUILESS_MAIN(ContentReportTest)
#include "ContentReportTest.moc"
