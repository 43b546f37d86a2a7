// Metafiles and the embedded objects that carry them as previews: what the painter shows of them.
// The metafiles are written here, record by record, so each case shows exactly one thing.

#include "DrawingFixtures.h"
#include "LittleEndian.h"
#include "control/import/DocumentImporter.h"
#include "control/metafile/EnhancedMetafile.h"
#include "control/metafile/MetafilePicture.h"
#include "control/paint/ImagePainter.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QtEndian>

using namespace DrawingViewer;

namespace {

// A metafile without a placeable header, built record by record.
class MetafileWriter {
public:
    MetafileWriter& Record(quint16 function, QByteArray parameters) {
        if (parameters.size() % 2) {
            parameters.append('\0');
        }
        const quint32 size = quint32(3 + parameters.size() / 2);
        m_largest = std::max(m_largest, size);
        append32(size);
        append16(function);
        m_records += parameters;
        return *this;
    }
    QByteArray Bytes() const {
        QByteArray bytes;
        auto put16 = [&](quint16 v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
        auto put32 = [&](quint32 v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
        put16(1);      // on disk
        put16(9);      // header words
        put16(0x0300); // version
        put32(quint32((18 + m_records.size() + 6) / 2));
        put16(4);         // objects
        put32(m_largest); // in words
        put16(0);
        return bytes + m_records + QByteArray::fromHex("030000000000"); // and the end record
    }

private:
    void append16(quint16 v) { m_records.append(reinterpret_cast<const char*>(&v), 2); }
    void append32(quint32 v) { m_records.append(reinterpret_cast<const char*>(&v), 4); }
    QByteArray m_records;
    quint32 m_largest = 3;
};

QByteArray words(std::initializer_list<qint16> values) {
    QByteArray bytes;
    for (const qint16 v : values) {
        bytes.append(reinterpret_cast<const char*>(&v), 2);
    }
    return bytes;
}

QByteArray colourRef(QColor c) {
    const quint32 v = quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
    return QByteArray(reinterpret_cast<const char*>(&v), 4);
}

// A window of 1000 x 500 units with a null pen selected and a solid brush of `fill`.
MetafileWriter windowWithBrush(QColor fill) {
    MetafileWriter w;
    w.Record(0x020B, words({0, 0}))         // window origin
        .Record(0x020C, words({500, 1000})) // window extent: height, width
        .Record(0x02FC, words({0}) + colourRef(fill) + words({0}))
        .Record(0x012D, words({0}))
        .Record(0x02FA, words({5, 0, 0}) + colourRef(Qt::black)) // PS_NULL
        .Record(0x012D, words({1}));
    return w;
}

// A bottom-up device-independent bitmap of two pixels side by side.
QByteArray twoPixelDib(int bits, const QByteArray& palette, const QByteArray& row) {
    QByteArray dib(40, '\0');
    qToLittleEndian<quint32>(40, dib.data());
    qToLittleEndian<qint32>(2, dib.data() + 4); // width
    qToLittleEndian<qint32>(1, dib.data() + 8); // height
    qToLittleEndian<quint16>(1, dib.data() + 12);
    qToLittleEndian<quint16>(quint16(bits), dib.data() + 14);
    return dib + palette + row;
}

// A StretchDIB record drawing all of `dib` (2 x 1 pixels) into the rectangle at `x`, `y`.
QByteArray stretchDib(quint32 rop, const QByteArray& dib, qint16 x, qint16 y, qint16 width, qint16 height) {
    QByteArray parameters(reinterpret_cast<const char*>(&rop), 4);
    parameters += words({0, 1, 2, 0, 0, height, width, y, x}); // usage, source h w y x, target h w y x
    return parameters + dib;
}

QImage shown(const DrawingImage& image, QSize size) {
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.scale(size.width() / image.rectInches.width(), size.height() / image.rectInches.height());
    painter.translate(-image.rectInches.topLeft());
    ImagePainter::paint(painter, image, false);
    return canvas;
}

DrawingImage asImage(const QPicture& picture, QRectF rect) {
    DrawingImage image;
    image.rectInches = rect;
    image.picture = picture;
    return image;
}

bool near(QRgb a, QColor b) {
    return std::abs(qRed(a) - b.red()) < 8 && std::abs(qGreen(a) - b.green()) < 8 &&
           std::abs(qBlue(a) - b.blue()) < 8;
}

} // namespace

class MetafileTest : public QObject {
    Q_OBJECT
private slots:
    void windowMapsOntoThePicturesRectangle();
    void drawingPastTheWindowIsCutOff();
    void maskAndPictureDrawAShapedPicture();
    void textInAFontWithoutANameIsDrawn();
    void enhancedMetafileIsDrawnInItsFrame();
    void enhancedMetafileWhoseDescriptionRunsOffItsEndIsDrawn();
    void enhancedMetafileOfAClippedPieIsDrawn();
    void whatIsNoMetafileGivesNoPicture_data();
    void whatIsNoMetafileGivesNoPicture();
    void embeddedObjectShowsItsPreview();
    void pictureWithoutPreviewDrawsNoOutline();
};

void MetafileTest::windowMapsOntoThePicturesRectangle() {
    // A red box from (100, 100) to (300, 200) of a window of 1000 x 500: at a fifth, (20, 20) to (60, 40).
    MetafileWriter w = windowWithBrush(Qt::red);
    w.Record(0x041B, words({200, 300, 100, 100})); // bottom, right, top, left
    const auto picture = MetafilePicture::fromWmf(w.Bytes());
    QVERIFY(picture.has_value());
    const QImage canvas = shown(asImage(*picture, QRectF(1.0, 1.0, 2.0, 1.0)), QSize(200, 100));
    const struct {
        QPoint at;
        QColor expected;
    } cases[] = {{{40, 30}, Qt::red},   {{22, 22}, Qt::red},   {{58, 38}, Qt::red},   {{18, 30}, Qt::white},
                 {{62, 30}, Qt::white}, {{40, 18}, Qt::white}, {{40, 42}, Qt::white}, {{150, 70}, Qt::white}};
    for (const auto& c : cases) {
        QVERIFY2(near(canvas.pixel(c.at), c.expected), qPrintable(QStringLiteral("pixel %1, %2 is %3")
                                                                      .arg(c.at.x())
                                                                      .arg(c.at.y())
                                                                      .arg(canvas.pixel(c.at), 0, 16)));
    }
}

void MetafileTest::drawingPastTheWindowIsCutOff() {
    // A box from the window's middle to twice its width: only the window's right half shows.
    MetafileWriter w = windowWithBrush(Qt::blue);
    w.Record(0x041B, words({500, 2000, 0, 500}));
    const auto picture = MetafilePicture::fromWmf(w.Bytes());
    QVERIFY(picture.has_value());
    DrawingImage image = asImage(*picture, QRectF(1.0, 1.0, 1.0, 0.5));
    // On a canvas twice the picture's width the right half stays white.
    QImage canvas(QSize(400, 100), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.scale(200.0, 200.0);
    painter.translate(-1.0, -1.0);
    ImagePainter::paint(painter, image, false);
    painter.end();
    QVERIFY(near(canvas.pixel(150, 50), Qt::blue));
    QVERIFY(near(canvas.pixel(50, 50), Qt::white));
    QVERIFY(near(canvas.pixel(300, 50), Qt::white));
}

void MetafileTest::maskAndPictureDrawAShapedPicture() {
    // As shaped icons are drawn: an AND mask (left pixel black: the shape; right white: the page), then
    // the picture with XOR (left green, right black). The shape shows green, the page stays.
    const QByteArray mask =
        twoPixelDib(1, QByteArray::fromHex("00000000ffffff00"), QByteArray::fromHex("40000000"));
    const QByteArray picture = twoPixelDib(24, {},
                                           QByteArray::fromHex("00c000000000"
                                                               "0000"));
    MetafileWriter w = windowWithBrush(Qt::white);
    w.Record(0x0F43, stretchDib(0x008800C6, mask, 0, 0, 1000, 500))
        .Record(0x0F43, stretchDib(0x00660046, picture, 0, 0, 1000, 500));
    const auto drawn = MetafilePicture::fromWmf(w.Bytes());
    QVERIFY(drawn.has_value());
    const QImage canvas = shown(asImage(*drawn, QRectF(0.0, 0.0, 2.0, 1.0)), QSize(200, 100));
    QVERIFY2(near(canvas.pixel(50, 50), QColor(0, 192, 0)),
             qPrintable(QString::number(canvas.pixel(50, 50), 16)));
    QVERIFY2(near(canvas.pixel(150, 50), Qt::white), qPrintable(QString::number(canvas.pixel(150, 50), 16)));
}

void MetafileTest::textInAFontWithoutANameIsDrawn() {
    // A font 200 units tall whose face name is empty, and "HH" in it at (100, 100) of the window.
    MetafileWriter w = windowWithBrush(Qt::white);
    w.Record(0x02FB, words({-200, 0, 0, 0, 700}) + QByteArray(9, '\0'))
        .Record(0x012D, words({2}))
        .Record(0x0521, words({2}) + QByteArray("HH") + words({100, 100})); // count, text, y, x
    const auto picture = MetafilePicture::fromWmf(w.Bytes());
    QVERIFY(picture.has_value());
    const QImage canvas = shown(asImage(*picture, QRectF(0.0, 0.0, 2.0, 1.0)), QSize(200, 100));
    int ink = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            ink += qGray(canvas.pixel(x, y)) < 128;
        }
    }
    QVERIFY2(ink > 40, qPrintable(QString::number(ink)));
}

// A bitmap pattern brush made as object 1 from an 8 x 8 one-bit bitmap with two colours whose bits
// hold `rows` of its 8 rows, the bitmap `offset` bytes further on than where it lies.
QByteArray patternBrushRecord(quint32 rows, quint32 offset = 0) {
    const QByteArray header = le32({40, 8, 8}) + QByteArray("\x01\x00\x01\x00", 4) + le32({0, 0, 0, 0, 2, 0});
    const QByteArray bitmap = header + le32({0x000000, 0xffffff}) + QByteArray(int(rows * 4), '\x55');
    const quint32 size = 32 + quint32(bitmap.size());
    return le32({94, size, 1, 0, 32 + offset, quint32(header.size() + 8), 32 + 48 + offset, rows * 4}) +
           bitmap;
}

// An enhanced metafile whose frame (header bounds 0..100 both ways) holds a red rectangle from
// (10, 10) to (60, 40) with a black outline, after the records `before`.
QByteArray enhancedMetafileWithABox(const QByteArray& before = {}) {
    QByteArray records = before;
    auto put32 = [&](std::initializer_list<quint32> values) { records += le32(values); };
    put32({39, 24, 1, 0, 0x0000ff, 0}); // a solid red brush as object 1
    put32({37, 12, 1});                 // selected
    put32({43, 24, 10, 10, 60, 40});    // the rectangle
    put32({14, 20, 0, 16, 20});         // the end
    QByteArray header;
    auto head32 = [&](std::initializer_list<quint32> values) {
        for (const quint32 v : values) {
            header.append(reinterpret_cast<const char*>(&v), 4);
        }
    };
    head32({1, 108, 0, 0, 100, 100, 0, 0, 2540, 2540, 0x464d4520, 0x10000, quint32(108 + records.size()),
            5 + (before.isEmpty() ? 0u : 1u)});
    head32({2, 0, 0, 0, 1920, 1080, 508, 286, 0, 0, 0, 508000, 286000}); // handles, reserved; device
    return header + records;
}

void MetafileTest::enhancedMetafileIsDrawnInItsFrame() {
    // A whole bitmap pattern brush ahead of the box takes nothing from the picture.
    QVERIFY(EnhancedMetafile::toPicture(enhancedMetafileWithABox(patternBrushRecord(8))).has_value());
    const auto picture = EnhancedMetafile::toPicture(enhancedMetafileWithABox());
    QVERIFY(picture.has_value());
    const QImage canvas = shown(asImage(*picture, QRectF(0.0, 0.0, 1.0, 1.0)), QSize(200, 200));
    QVERIFY(near(canvas.pixel(70, 50), Qt::red));
    QVERIFY(near(canvas.pixel(110, 70), Qt::red));
    QVERIFY(near(canvas.pixel(140, 50), Qt::white));
    QVERIFY(near(canvas.pixel(70, 100), Qt::white));
}

void MetafileTest::enhancedMetafileWhoseDescriptionRunsOffItsEndIsDrawn() {
    // The header places its description, counted only by the null that ends it, in the metafile's
    // last two bytes, which are no null.
    QByteArray emf = enhancedMetafileWithABox();
    qToLittleEndian<quint32>(0, emf.data() + 60);
    qToLittleEndian<quint32>(quint32(emf.size() - 2), emf.data() + 64);
    emf[emf.size() - 2] = 'A';
    emf[emf.size() - 1] = 'A';
    const auto picture = EnhancedMetafile::toPicture(emf);
    QVERIFY(picture.has_value());
    const QImage canvas = shown(asImage(*picture, QRectF(0.0, 0.0, 1.0, 1.0)), QSize(200, 200));
    QVERIFY(near(canvas.pixel(70, 50), Qt::red));
}

// A pie drawn inside a clipping rectangle: the converter writes the clip path onto it twice.
void MetafileTest::enhancedMetafileOfAClippedPieIsDrawn() {
    QByteArray records;
    auto put32 = [](QByteArray& to, std::initializer_list<quint32> values) {
        for (const quint32 v : values) {
            to.append(reinterpret_cast<const char*>(&v), 4);
        }
    };
    put32(records, {30, 24, 0, 0, 100, 100});                 // the clipping rectangle
    put32(records, {39, 24, 1, 0, 0x0000ff, 0});              // a solid red brush as object 1
    put32(records, {37, 12, 1});                              // selected
    put32(records, {47, 40, 0, 0, 100, 100, 100, 50, 50, 0}); // a quarter pie
    put32(records, {14, 20, 0, 16, 20});                      // the end
    QByteArray emf;
    put32(emf,
          {1, 108, 0, 0, 100, 100, 0, 0, 2540, 2540, 0x464d4520, 0x10000, quint32(108 + records.size()), 5});
    put32(emf, {2, 0, 0, 0, 1920, 1080, 508, 286, 0, 0, 0, 508000, 286000});
    const auto picture = EnhancedMetafile::toPicture(emf + records);
    QVERIFY(picture.has_value());
    const QImage canvas = shown(asImage(*picture, QRectF(0.0, 0.0, 1.0, 1.0)), QSize(200, 200));
    int red = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            red += near(canvas.pixel(x, y), Qt::red);
        }
    }
    QVERIFY2(red > 2000, qPrintable(QString::number(red)));
}

void MetafileTest::whatIsNoMetafileGivesNoPicture_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("mayShowItsStart"); // a damaged metafile may give what it drew before
    MetafileWriter w = windowWithBrush(Qt::red);
    w.Record(0x041B, words({200, 300, 100, 100}));
    const QByteArray whole = w.Bytes();
    QByteArray noise(4096, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i) {
        noise[i] = char((i * 7919 + 13) % 251);
    }
    QByteArray boastful = whole; // its header claims a record of three gigabytes
    qToLittleEndian<quint32>(0x5a5a5a5a, boastful.data() + 12);
    QTest::newRow("nothing") << QByteArray() << false;
    QTest::newRow("a header alone") << whole.left(18) << false;
    QTest::newRow("a header claiming more than the file") << boastful << false;
    QTest::newRow("noise") << noise << false;
    QTest::newRow("a drawing that draws nothing") << windowWithBrush(Qt::red).Bytes() << false;
    QTest::newRow("cut in a record") << whole.left(whole.size() - 10) << true;
    // An enhanced metafile whose font record is 24 bytes, far shorter than the font it makes.
    QTest::newRow("a font record shorter than its font")
        << QByteArray::fromBase64(
               "AQAAAGwAAAAAAAAAAAAAAGQAAAAAADGAAAAAAAAAAAgAAAAAAADT09PT09PT09PT09PT09PT09PT09PT09M"
               "AAAAAAQAAAAAAgD8AAIA/FAAAADwAAAACAAAATAAAAABNaW5nTGk0MwAAAGQAAAAAAAwAAAABAAAAUgAAAB"
               "gAAAAKAAAACgAAADwAAAAoAAAADgAAABQAAAAAAAAVAAAAAAAAAAA=")
        << false;
    // Bitmap pattern brushes the converter would read past: a record of 12 bytes (found by fuzzing),
    // a bitmap that lies past its record, bits shorter than the bitmap's rows.
    QTest::newRow("a pattern brush record shorter than its fields")
        << QByteArray::fromBase64("AQAAAGwAAAAAAAAAAAAAAGQAAABkAAAAAAAAAACDAADsCQAA7AkAACBFTUYAAAEAvAAAAAUAAA"
                                  "ACAAAAAAAAAAAAAAAAAAAAgAcAADY"
                                  "EAAD8AQAAHgEAAAAAAAAAAAAAAAAAAGDABwAwXQQAJgAAABgAAAABAAAAAAAAAP8AAAAAAAAAX"
                                  "gAAAAwAAAABAAAAKwAAABgAAAAK"
                                  "AAAACgAAADwAAAAoAAAADgAAABQAAAAAAAAAAAAAAACABwAANgQAAAAAAAAQAAAAFAAAAA==")
        << false;
    // A monochrome brush record of 30 bytes: the converter reads on from where it ends (found by fuzzing).
    QTest::newRow("a record whose size is no multiple of four")
        << QByteArray::fromBase64(
               "AQAAAGwAAAAAAAAAAAAAAGQAAABkAAAAAAAAAAAAAAAvCQAA7AkAACBFTUYAAAEAIAEAAAsAAAADAAAAABgAAAACAAAAA"
               "AAAAADA"
               "+P//////"
               "IAAAAAwAAAACAAAAOyoAAAgAAABWAAAAKAAAMAAAABgAAAACAAAAAAAAAADAAAAAAAAAIwAAAAwAAAACAAAAXQAAAB4A"
               "AAAIAAAAEAAAACgAAAAKAAAACgAAAFoAAABaAAAAAwAAAAoAWgA0AAoAWgBaADwAAP8IAAAAPwAAABgAAAAKAAAACkRGS"
               "2FpLVNC"
               "AAAAWgAAAFoAAAAOAAAAFAAAAAAAHgAQAAAAFAAAAA==")
        << false;
    // An arc record of 24 bytes, shorter than the box and the two points it holds (found by fuzzing).
    QTest::newRow("an arc record shorter than its fields")
        << QByteArray::fromBase64(
               "AQAAAGwAAAAAAAAAAAAAAGQAAABkANsAAAAAAAAAAADkCQAA7AkAACBFTUYAAAEAvAAAAAUAAAACAAAAAAAAAAAAAAAAA"
               "AAKAAAA"
               "CgAAAIMAAAAAAAAAAERGS2FpU2hvLVNCADgEAAD8AQAALQAAABgAAAABAAAAAAAOAAAAFAAAAAAAAAAQAAAAFAAAAA==")
        << false;
    // A header record that fills the whole metafile, and no end record after it (found by fuzzing).
    QTest::newRow("a metafile without its end record")
        << QByteArray::fromBase64(
               "AQAAAGwAAAAAAAAAAAAAAGQAAABkAAAAMF0EACcAAAAYAAAAAQAAWwAAAAD/"
               "AAAAAAAAACUAAAAMAAAAAQAAACsAAAAYAAAACgAAAAo1AAA8AAAAKAAAAEMAAAAUAAAAAAAAABQAAAAUAAAm")
        << false;
    QTest::newRow("a pattern brush's bitmap past its record")
        << enhancedMetafileWithABox(patternBrushRecord(8, 64)) << false;
    QTest::newRow("a pattern brush's bits shorter than its rows")
        << enhancedMetafileWithABox(patternBrushRecord(3)) << false;
}

void MetafileTest::whatIsNoMetafileGivesNoPicture() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, mayShowItsStart);
    for (const auto& picture : {MetafilePicture::fromWmf(bytes), EnhancedMetafile::toPicture(bytes)}) {
        QVERIFY(!picture || mayShowItsStart);
        QVERIFY(!picture || !picture->boundingRect().isEmpty());
    }
}

void MetafileTest::embeddedObjectShowsItsPreview() {
    // A Word document embedded as an icon: its preview draws the icon and the document's name.
    REQUIRE_CORPUS_FILE(path, QStringLiteral("asposenet-OLE-Objects-Drawing1.vsdx"));
    const ImportResult result = DocumentImporter::importFile(path);
    QVERIFY(result.succeeded());
    const DrawingImage* object = nullptr;
    for (const DrawingItem& item : result.document->pages.at(0).items) {
        if (const auto* image = std::get_if<DrawingImage>(&item)) {
            object = image;
        }
    }
    QVERIFY(object);
    QCOMPARE(object->mimeType, QStringLiteral("object/ole"));
    QVERIFY(!object->picture.isNull());
    const QImage canvas = shown(*object, QSize(300, 253));
    int ink = 0;
    int blue = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QColor c = canvas.pixelColor(x, y);
            ink += c != Qt::white;
            blue += c.blue() > c.red() + 40 && y < canvas.height() / 2; // the icon, above the name
        }
    }
    QVERIFY2(ink > 3000, qPrintable(QString::number(ink)));
    QVERIFY2(blue > 500, qPrintable(QString::number(blue)));
}

// A picture nothing could decode marks its place faintly, with no box the drawing does not have.
void MetafileTest::pictureWithoutPreviewDrawsNoOutline() {
    DrawingImage image;
    image.rectInches = QRectF(0.0, 0.0, 1.0, 1.0);
    image.mimeType = QStringLiteral("object/ole");
    QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.scale(80.0, 80.0);
    painter.translate(0.1, 0.1);
    ImagePainter::paint(painter, image, true);
    painter.end();
    int darkest = 255;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            darkest = std::min(darkest, qGray(canvas.pixel(x, y)));
        }
    }
    QVERIFY2(darkest > 235, qPrintable(QString::number(darkest)));
    QVERIFY(canvas.pixel(50, 50) != canvas.pixel(2, 2));
}

QTEST_MAIN(MetafileTest)
#include "MetafileTest.moc"
