// The pictures embedded objects keep of themselves, read from compound files and packages that libgsf
// writes here, one way of keeping a picture each.

#include "control/metafile/OlePreview.h"

#include "DrawingFixtures.h"
#include "GsfContainers.h"
#include "LittleEndian.h"
#include "control/import/DrawingCollector.h"
#include "control/import/PackagedObjectPictures.h"
#include "control/metafile/ReadBudget.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QtEndian>
#include <gsf/gsf.h>
#include <librevenge-stream/librevenge-stream.h>
#include <vector>

using namespace DrawingViewer;

namespace {

using GsfContainers::compoundFile;
using GsfContainers::Part;
using GsfContainers::zipPackage;

// A presentation stream of a standard clipboard format with `data`.
QByteArray presentation(quint32 format, const QByteArray& data) {
    // Ten little-endian 32-bit words go ahead of the data and the last is its byte count, so a
    // stream cut short claims more than it holds. Formats 3, 14 and 8, as the rows below pass
    // them, are the standard clipboard numbers for a metafile picture, an enhanced metafile and a
    // device-independent bitmap.
    return le32({0xffffffffu, format, 4, 1, 0xffffffffu, 0, 0, 2540, 2540, quint32(data.size())}) + data;
}

// A Windows metafile whose window of 1000 x 500 units is filled with `colour`.
QByteArray windowsMetafile(QColor colour) {
    // Red goes in the low byte and blue in the third, the order metafiles keep colours in;
    // Qt::blue gives 0x00ff0000.
    const quint32 rgb = quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
    // Each record opens with its length in 16-bit words, that length included: the window origin
    // is 4 + 6 = 10 bytes, so 5; the brush 4 + 4 + 4 + 2 = 14 bytes, so 7; the end 4 + 2 = 6
    // bytes, so 3. The records come to 62 bytes.
    const QByteArray records = le32({5}) + le16({0x020B, 0, 0}) +                        // window origin
                               le32({5}) + le16({0x020C, 500, 1000}) +                   // window extent
                               le32({7}) + le16({0x02FC, 0}) + le32({rgb}) + le16({0}) + // brush
                               le32({4}) + le16({0x012D, 0}) +                           // selected
                               le32({7}) + le16({0x041B, 500, 1000, 0, 0}) +             // rectangle
                               le32({3}) + le16({0});                                    // the end
    // The header is 18 bytes (three 16-bit words, a 32-bit size, a 16-bit word, a 32-bit largest
    // record, a 16-bit word) and its size counts 16-bit words over header and records: (18 + 62) /
    // 2 = 40. The largest record, 7 words, matches the brush and the rectangle.
    return le16({1, 9, 0x0300}) + le32({quint32((18 + records.size()) / 2)}) + le16({1}) + le32({7}) +
           le16({0}) + records;
}

// An enhanced metafile of 100 x 100 units whose whole frame is filled with `colour`.
QByteArray enhancedMetafile(QColor colour) {
    // Built exactly as rgb is in windowsMetafile, red in the low byte, whatever the name says.
    const quint32 bgr = quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
    // The second word of each record is its size in bytes: six words make 24, three make 12, five
    // make 20, so the records come to 80 bytes.
    const QByteArray records = le32({39, 24, 1, 0, bgr, 0}) + le32({37, 12, 1}) +
                               le32({43, 24, 0, 0, 100, 100}) + le32({14, 20, 0, 16, 20});
    // Fourteen words then thirteen make 56 + 52 = 108 bytes, the header size its second word
    // gives; the total given later is 108 + 80 = 188. The eleventh word sits at byte 40, where
    // packageKeepsThePictureOfEachObjectPart compares the corpus picture with " EMF".
    const QByteArray header = le32({1, 108, 0, 0, 100, 100, 0, 0, 2540, 2540, 0x464d4520, 0x10000,
                                    quint32(108 + records.size()), 4}) +
                              le32({2, 0, 0, 0, 1920, 1080, 508, 286, 0, 0, 0, 508000, 286000});
    return header + records;
}

// A PNG of 4 x 4 pixels of one colour, encoded into memory through a QBuffer rather than a file.
QByteArray png(QColor colour) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The header of a device-independent bitmap of 2 x 2 pixels, without file header.
QByteArray bitmapHeader(quint16 bitCount, quint32 colours) {
    // Forty bytes: the header's own size 40, width and height 2, one plane, then no compression,
    // 16 bytes of pixels, 2835 pixels a metre each way, the colours used and none marked
    // important. 16 bytes fits 24 bits (rows of 6 bytes padded to 8, two rows) and is more than 8
    // bits need (rows of 2 padded to 4, so 8).
    return le32({40, 2, 2}) + le16({1, bitCount}) + le32({0, 16, 2835, 2835, colours, 0});
}

// A device-independent bitmap without file header: 2 x 2 pixels of 24 bits.
QByteArray deviceBitmap(QColor colour) {
    QByteArray dib = bitmapHeader(24, 0);
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 2; ++x) {
            // Pixels are stored blue, green, red; with every pixel the same, the order of the rows
            // does not matter.
            dib.append(char(colour.blue())).append(char(colour.green())).append(char(colour.red()));
        }
        dib.append(2, '\0'); // rows are padded to four bytes
    }
    return dib;
}

// The same of 8 bits, its pixels the first of a palette of two colours.
QByteArray paletteBitmap(QColor colour) {
    // Each palette entry is four bytes, blue, green, red and a zero; the second entry is all 0xff,
    // white, so reading the wrong entry would show white rather than `colour`.
    const QByteArray palette = QByteArray(1, char(colour.blue())) + char(colour.green()) +
                               char(colour.red()) + '\0' + QByteArray(4, '\xff');
    // Eight zero bytes are two rows of two indices padded to four, every index 0, the first
    // palette entry.
    return bitmapHeader(8, 2) + palette + QByteArray(8, '\0');
}

// An OLE 1 package holding `file` under the name pic.png.
QByteArray nativePackage(const QByteArray& file) {
    // The lengths count the closing NUL: 15 characters and a NUL make 16, as 7 + 1 make 8 for the
    // name and 10 + 1 make 11 for the path below.
    const QByteArray temp("C:\\Temp\\pic.png", 16);
    // In order: a 16-bit 2, the label, the file's path, 0x00030000 and the length of the temporary
    // path, that path, then the file's size and the file.
    const QByteArray native = le16({2}) + QByteArray("pic.png", 8) + QByteArray("C:\\pic.png", 11) +
                              le32({0x00030000u, quint32(temp.size())}) + temp +
                              le32({quint32(file.size())}) + file;
    // The whole package is led by its own byte count, as native data holding a bare picture is led
    // by the picture's size in the rows below.
    return le32({quint32(native.size())}) + native;
}

// The colour in the middle of the preview drawn on 100 x 100 pixels.
QColor middleOf(const OlePreview::Preview& preview) {
    QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
    // White shows wherever nothing is drawn, so a preview that leaves the middle empty compares as
    // white, never as the expected colour.
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    if (const QImage* image = std::get_if<QImage>(&preview)) {
        painter.drawImage(canvas.rect(), *image);
    } else {
        // A metafile's picture has coordinates of its own: scaling by 100 over its bounding width
        // and height and moving its top left to the origin spreads it over the canvas, so pixel
        // (50, 50) is its middle. A drawing bounded by 1000 x 500 would scale by 0.1 and 0.2.
        const QPicture& picture = std::get<QPicture>(preview);
        const QRectF drawn = picture.boundingRect();
        painter.scale(100.0 / drawn.width(), 100.0 / drawn.height());
        painter.translate(-drawn.topLeft());
        painter.drawPicture(0, 0, picture);
    }
    painter.end();
    return canvas.pixelColor(50, 50);
}

// A relationships part naming `target` as an object's picture.
QByteArray imageRelationships(const char* target, const char* mode = "") {
    // `mode` is pasted in as raw attribute text after the target, so passing `
    // TargetMode="External"` marks the target as outside the package; the default adds nothing.
    return QByteArray(
               R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)") +
           R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target=")" +
           target + "\"" + mode + "/></Relationships>";
}

// A drawing package of two objects, each with a picture of its own larger than either object.
struct TwoObjects {
    // Parts keep this order, object, its relationships, object, its relationships, picture,
    // picture, so object n sits at index 2(n - 1) and its picture at n + 3; the budget rows and
    // the checks rely on both.
    std::vector<Part> parts{
        {"visio/embeddings/oleObject1.bin", compoundFile({{"WordDocument", QByteArray(600, 'x')}})},
        {"visio/embeddings/_rels/oleObject1.bin.rels", imageRelationships("../media/image1.bin")},
        {"visio/embeddings/oleObject2.bin", compoundFile({{"Workbook", QByteArray(700, 'y')}})},
        {"visio/embeddings/_rels/oleObject2.bin.rels", imageRelationships("../media/image2.bin")},
        {"visio/media/image1.bin", QByteArray(20000, '1')},
        {"visio/media/image2.bin", QByteArray(20000, '2')}};
    // Adds up the stored byte counts of parts `first` to `last`, both included; sizeOf(0, 4)
    // covers everything before the second picture.
    qsizetype sizeOf(int first, int last) const {
        qsizetype size = 0;
        for (int i = first; i <= last; ++i) {
            size += parts[size_t(i)].bytes.size();
        }
        return size;
    }
};

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data first fills the rows that the
// slot of the same name without it fetches one at a time.
class OlePreviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void objectShowsTheBestPictureItKeeps_data();
    void objectShowsTheBestPictureItKeeps();
    void objectWithoutAPictureHasNoPreview_data();
    void objectWithoutAPictureHasNoPreview();
    void packageKeepsThePictureOfEachObjectPart();
    void partIsReadWholeOrNotAtAll_data();
    void partIsReadWholeOrNotAtAll();
    void partInflatingFarPastItsCapSpendsTheBudget();
    void packageKeepsOnlyPicturesWithinTheBudget_data();
    void packageKeepsOnlyPicturesWithinTheBudget();
    void objectWithoutItsOwnPictureShowsThePackages();
};

void OlePreviewTest::objectShowsTheBestPictureItKeeps_data() {
    QTest::addColumn<QByteArray>("object");
    // True when the preview must come back as a QImage, false when it must be a QPicture, as
    // metafiles do.
    QTest::addColumn<bool>("bitmap");
    QTest::addColumn<QColor>("colour");
    const QByteArray wmf = presentation(3, windowsMetafile(Qt::blue));
    const QByteArray emf = presentation(14, enhancedMetafile(Qt::red));
    const QByteArray dib = presentation(8, deviceBitmap(Qt::green));
    QTest::newRow("metafile presentation")
        << compoundFile({{"\x02OlePres000", wmf}}) << false << QColor(Qt::blue);
    QTest::newRow("enhanced metafile presentation")
        << compoundFile({{"\x02OlePres000", emf}}) << false << QColor(Qt::red);
    QTest::newRow("bitmap presentation")
        << compoundFile({{"\x02OlePres000", dib}}) << true << QColor(Qt::green);
    QTest::newRow("bitmap presentation with a palette")
        << compoundFile({{"\x02OlePres000", presentation(8, paletteBitmap(Qt::blue))}}) << true
        << QColor(Qt::blue);
    // The streams are numbered bitmap first, so the enhanced metafile winning shows the choice
    // goes by kind, not by stream order.
    QTest::newRow("enhanced metafile before metafile before bitmap")
        << compoundFile({{"\x02OlePres000", dib}, {"\x02OlePres001", wmf}, {"\x02OlePres002", emf}}) << false
        << QColor(Qt::red);
    // CONTENTS holds a green PNG but the blue metafile is expected, so a presentation stream is
    // preferred to CONTENTS.
    QTest::newRow("presentation before contents")
        << compoundFile({{"CONTENTS", png(Qt::green)}, {"\x02OlePres000", wmf}}) << false << QColor(Qt::blue);
    QTest::newRow("contents holding a picture")
        << compoundFile({{"CONTENTS", png(Qt::green)}}) << true << QColor(Qt::green);
    // The whole presentation, its 40-byte header included, is stored as CONTENTS.
    QTest::newRow("contents laid out as a bitmap presentation")
        << compoundFile({{"CONTENTS", dib}}) << true << QColor(Qt::green);
    QTest::newRow("contents holding a metafile")
        << compoundFile({{"CONTENTS", enhancedMetafile(Qt::red)}}) << false << QColor(Qt::red);
    // Native data here is only a 32-bit size followed by that many bytes of PNG.
    QTest::newRow("native data holding a picture")
        << compoundFile({{"\x01Ole10Native", le32({quint32(png(Qt::blue).size())}) + png(Qt::blue)}}) << true
        << QColor(Qt::blue);
    QTest::newRow("native package holding a picture")
        << compoundFile({{"\x01Ole10Native", nativePackage(png(Qt::green))}}) << true << QColor(Qt::green);
    QTest::newRow("package with a metafile thumbnail")
        << zipPackage(
               {{"[Content_Types].xml", "<Types/>"}, {"docProps/thumbnail.wmf", windowsMetafile(Qt::red)}})
        << false << QColor(Qt::red);
    // PNG bytes under a .jpeg name, and a bitmap is still expected.
    QTest::newRow("package with a bitmap thumbnail")
        << zipPackage({{"docProps/thumbnail.jpeg", png(Qt::blue)}}) << true << QColor(Qt::blue);
}

void OlePreviewTest::objectShowsTheBestPictureItKeeps() {
    QFETCH(QByteArray, object);
    QFETCH(bool, bitmap);
    QFETCH(QColor, colour);
    // previewOf takes the object's raw bytes and gives a QImage or a QPicture, or nothing.
    const std::optional<OlePreview::Preview> preview = OlePreview::previewOf(object);
    QVERIFY(preview.has_value());
    QCOMPARE(std::holds_alternative<QImage>(*preview), bitmap);
    QCOMPARE(middleOf(*preview), colour);
}

void OlePreviewTest::objectWithoutAPictureHasNoPreview_data() {
    QTest::addColumn<QByteArray>("object");
    const QByteArray wmf = windowsMetafile(Qt::blue);
    QTest::newRow("no compound file") << wmf;
    QTest::newRow("only the object's data") << compoundFile({{"WordDocument", QByteArray(600, 'x')}});
    // Starts with 7 and seven bytes of name where presentation() writes 0xffffffff and a format
    // number, so there is no standard format to go by.
    QTest::newRow("a presentation named by a string")
        << compoundFile({{"\x02OlePres000", le32({7}) + QByteArray("Embed\0\0", 7) + wmf}});
    // The 40-byte header claims the metafile's 80 bytes; keeping 60 leaves only 20 of them.
    QTest::newRow("a presentation cut short")
        << compoundFile({{"\x02OlePres000", presentation(3, wmf).left(60)}});
    QTest::newRow("contents of text") << compoundFile({{"CONTENTS", QByteArray("plain words, no picture")}});
    // Claims 100000 bytes, far more than the small PNG that follows.
    QTest::newRow("native data claiming more than it holds")
        << compoundFile({{"\x01Ole10Native", le32({100000}) + png(Qt::blue)}});
    QTest::newRow("package without a thumbnail") << zipPackage({{"[Content_Types].xml", "<Types/>"}});
    // A bitmap's header gives the offset of its pixels; one that says what no bitmap can is not read.
    const QByteArray pixels(16, '\x40');
    const auto bitmap = [](const QByteArray& dib) {
        return compoundFile({{"\x02OlePres000", presentation(8, dib)}});
    };
    // Eight bits index at most 256 colours, so 257 cannot all be used.
    QTest::newRow("bitmap of more colours than its pixels have values")
        << bitmap(bitmapHeader(8, 257) + pixels);
    // Four bytes a palette entry times 0x40000001 is 0x100000004, which wraps in 32 bits to 4 and
    // would put the pixels just past the header.
    QTest::newRow("bitmap whose count of colours overflows its pixels' offset")
        << bitmap(bitmapHeader(24, 0x40000001u) + pixels);
    // Neither 0 nor 7 is a depth a bitmap has; the standard ones are 1, 4, 8, 16, 24 and 32.
    QTest::newRow("bitmap of no bits a pixel") << bitmap(bitmapHeader(0, 0) + pixels);
    QTest::newRow("bitmap of 7 bits a pixel") << bitmap(bitmapHeader(7, 0) + pixels);
    // A count of 0 at 8 bits means a full palette of 256 entries, 1024 bytes, against the 16 that
    // follow.
    QTest::newRow("bitmap whose palette runs past its pixels") << bitmap(bitmapHeader(8, 0) + pixels);
}

void OlePreviewTest::objectWithoutAPictureHasNoPreview() {
    QFETCH(QByteArray, object);
    QVERIFY(!OlePreview::previewOf(object).has_value());
}

// A drawing package names each object's picture in the object's relationships; only pictures inside the
// package count.
void OlePreviewTest::packageKeepsThePictureOfEachObjectPart() {
    const QByteArray object = compoundFile({{"WordDocument", QByteArray(600, 'x')}});
    const QByteArray other = compoundFile({{"Workbook", QByteArray(700, 'y')}});
    const QByteArray picture = png(Qt::green);
    // The second object's picture is an external link, so only the first object is expected in the
    // result.
    const QByteArray package =
        zipPackage({{"visio/embeddings/oleObject1.bin", object},
                    {"visio/embeddings/_rels/oleObject1.bin.rels", imageRelationships("../media/image1.png")},
                    {"visio/embeddings/oleObject2.bin", other},
                    {"visio/embeddings/_rels/oleObject2.bin.rels",
                     imageRelationships("http://example.com/a.png", R"( TargetMode="External")")},
                    {"visio/media/image1.png", picture}});
    librevenge::RVNGStringStream stream(reinterpret_cast<const unsigned char*>(package.constData()),
                                        static_cast<unsigned int>(package.size()));
    ReadBudget budget;
    // The result is keyed by keyOf of an object's bytes and holds its picture's bytes.
    const QHash<QByteArray, QByteArray> pictures = PackagedObjectPictures::read(stream, budget);
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures.value(PackagedObjectPictures::keyOf(object)), picture);

    // Visio's own: a Word document embedded as an icon, its picture an enhanced metafile.
    const QString path = DrawingFixtures::CorpusFile(QStringLiteral("asposenet-OLE-Objects-Drawing1.vsdx"));
    if (path.isEmpty()) {
        DRAWLET_CORPUS_ABSENT("the corpus is absent (DRAWLET_CORPUS_DIR)");
    }
    librevenge::RVNGFileStream file(QFile::encodeName(path).constData());
    ReadBudget corpusBudget;
    const QHash<QByteArray, QByteArray> corpus = PackagedObjectPictures::read(file, corpusBudget);
    QCOMPARE(corpus.size(), 1);
    // Bytes 40 to 43 of an enhanced metafile hold its signature, the place enhancedMetafile writes
    // it too.
    QCOMPARE(corpus.begin().value().mid(40, 4), QByteArray(" EMF"));
}

// A part is read whole or not at all: never cut off at a cap, and every byte read is spent, so a part
// that does not fit leaves less for the next.
void OlePreviewTest::partIsReadWholeOrNotAtAll_data() {
    QTest::addColumn<QList<int>>("sizes"); // of the parts, read in turn
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("largestPart");
    QTest::addColumn<QList<bool>>("whole");
    // A part of 200000 bytes, exactly the cap, is still read whole.
    QTest::newRow("parts within both caps, one of several chunks")
        << QList<int>{200000, 100} << 1000000 << 200000 << QList<bool>{true, true};
    // 1001 is one past the per-part cap of 1000 and is refused whole, while the next part of
    // exactly 1000 is read.
    QTest::newRow("a part one byte past the cap of a part")
        << QList<int>{1001, 1000} << 100000 << 1000 << QList<bool>{false, true};
    // After 600 of 1000 are read, 400 are left; the next 600 fails, yet 300 then fails too, so the
    // failed read spent at least 101 bytes.
    QTest::newRow("parts past what the import has left")
        << QList<int>{600, 600, 300} << 1000 << 1000 << QList<bool>{true, false, false};
}

void OlePreviewTest::partIsReadWholeOrNotAtAll() {
    QFETCH(QList<int>, sizes);
    QFETCH(int, total);
    QFETCH(int, largestPart);
    QFETCH(QList<bool>, whole);
    std::vector<Part> parts;
    for (int i = 0; i < sizes.size(); ++i) {
        // Each part is filled with its own letter, a, b, c, so a read that returned the wrong part
        // would not compare equal.
        parts.push_back({"part" + QByteArray::number(i), QByteArray(sizes[i], char('a' + i))});
    }
    const QByteArray package = zipPackage(parts);
    librevenge::RVNGStringStream stream(reinterpret_cast<const unsigned char*>(package.constData()),
                                        static_cast<unsigned int>(package.size()));
    ReadBudget budget(total, largestPart);
    for (int i = 0; i < sizes.size(); ++i) {
        // Parts are asked for in stored order through one budget, so each row's outcome depends on
        // what earlier reads spent.
        const std::optional<QByteArray> read = budget.partOf(stream, parts[size_t(i)].name.constData());
        QCOMPARE(read.has_value(), whole[i]);
        if (read) {
            QCOMPARE(*read, parts[size_t(i)].bytes);
        }
    }
    // A part the package does not have gives nothing.
    QVERIFY(!budget.partOf(stream, "no such part"));
}

// A part of 16 MB of zeros packs into a few kilobytes; past its cap of 1 MB it gives nothing and costs
// all it inflates to, and once that has spent the budget the next part is not even opened.
void OlePreviewTest::partInflatingFarPastItsCapSpendsTheBudget() {
    const QByteArray package =
        zipPackage({{"bomb", QByteArray(16 * 1024 * 1024, '\0')}, {"small", QByteArray(100, 's')}});
    // 16 MB of zeros packs under 100 KB, so the cost checked below is what the part inflates to,
    // not its packed size.
    QVERIFY(package.size() < 100 * 1024);
    librevenge::RVNGStringStream stream(reinterpret_cast<const unsigned char*>(package.constData()),
                                        static_cast<unsigned int>(package.size()));
    constexpr qsizetype kTotal = 20 * 1024 * 1024;
    ReadBudget budget(kTotal, 1024 * 1024);
    QVERIFY(!budget.partOf(stream, "bomb"));
    // 20 MB less the 16 MB inflated leaves 4 MB.
    QCOMPARE(budget.left(), kTotal - 16 * 1024 * 1024);
    QCOMPARE(budget.partOf(stream, "small"), QByteArray(100, 's'));
    // Reading it again spends the rest, 4 MB less the 100 bytes of small, down to 0.
    QVERIFY(!budget.partOf(stream, "bomb"));
    QCOMPARE(budget.left(), 0);
    // With nothing left, even a 100-byte part is refused.
    QVERIFY(!budget.partOf(stream, "small"));
}

// The pictures a package keeps are whole and within the import's budget; what does not fit is left out.
void OlePreviewTest::packageKeepsOnlyPicturesWithinTheBudget_data() {
    QTest::addColumn<qsizetype>("total");
    QTest::addColumn<qsizetype>("largestPart");
    QTest::addColumn<QList<int>>("kept"); // the objects, counted from 1
    const TwoObjects package;
    QTest::newRow("within the budget")
        << ReadBudget::kImportBytes << ReadBudget::kLargestPart << QList<int>{1, 2};
    // The total covers every part up to the first picture and leaves one byte fewer than the
    // second picture's 20000.
    QTest::newRow("the second picture past what the import has left")
        << package.sizeOf(0, 4) + package.parts[4].bytes.size() - 1 << ReadBudget::kLargestPart
        << QList<int>{1};
    // A cap of 19999 is one byte under each picture.
    QTest::newRow("each picture past the cap of a part")
        << ReadBudget::kImportBytes << package.parts[4].bytes.size() - 1 << QList<int>{};
}

void OlePreviewTest::packageKeepsOnlyPicturesWithinTheBudget() {
    QFETCH(qsizetype, total);
    QFETCH(qsizetype, largestPart);
    QFETCH(QList<int>, kept);
    const TwoObjects objects;
    const QByteArray package = zipPackage(objects.parts);
    librevenge::RVNGStringStream stream(reinterpret_cast<const unsigned char*>(package.constData()),
                                        static_cast<unsigned int>(package.size()));
    ReadBudget budget(total, largestPart);
    const QHash<QByteArray, QByteArray> pictures = PackagedObjectPictures::read(stream, budget);
    QCOMPARE(pictures.size(), kept.size());
    for (const int object : kept) {
        const std::vector<Part>& parts = objects.parts;
        // Object n's bytes are at index 2(n - 1) and its picture at n + 3: 0 and 4 for the first,
        // 2 and 5 for the second.
        QCOMPARE(pictures.value(PackagedObjectPictures::keyOf(parts[size_t(object - 1) * 2].bytes)),
                 parts[size_t(object + 3)].bytes);
    }
}

void OlePreviewTest::objectWithoutItsOwnPictureShowsThePackages() {
    const QByteArray bare = compoundFile({{"WordDocument", QByteArray(600, 'x')}});
    const QByteArray presented =
        compoundFile({{"\x02OlePres000", presentation(3, windowsMetafile(Qt::blue))}});
    ReadBudget budget;
    DrawingCollector collector(budget);
    // Both objects get a green PNG from the package, keyed by keyOf of their bytes.
    collector.setObjectPictures({{PackagedObjectPictures::keyOf(bare), png(Qt::green)},
                                 {PackagedObjectPictures::keyOf(presented), png(Qt::green)}});
    librevenge::RVNGPropertyList page;
    page.insert("svg:width", 4.0);
    page.insert("svg:height", 3.0);
    // The page is 4 x 3 and each object is framed 1 x 1 at (1, 1).
    collector.startPage(page);
    for (const QByteArray& object : {bare, presented}) {
        librevenge::RVNGPropertyList frame;
        frame.insert("svg:x", 1.0);
        frame.insert("svg:y", 1.0);
        frame.insert("svg:width", 1.0);
        frame.insert("svg:height", 1.0);
        frame.insert("librevenge:mime-type", "object/ole");
        frame.insert("office:binary-data",
                     librevenge::RVNGBinaryData(reinterpret_cast<const unsigned char*>(object.constData()),
                                                static_cast<unsigned long>(object.size())));
        // Each object reaches the collector as an object/ole frame carrying its bytes.
        collector.drawGraphicObject(frame);
    }
    collector.endPage();
    const DrawingDocument document = collector.takeDocument();
    QCOMPARE(document.pages.size(), size_t(1));
    QCOMPARE(document.pages[0].items.size(), size_t(2));
    // Items keep drawing order: the bare object comes first, shown by the package's green picture.
    const auto& fromPackage = std::get<DrawingImage>(document.pages[0].items[0]);
    QCOMPARE(fromPackage.image.pixelColor(1, 1), QColor(Qt::green));
    const auto& own = std::get<DrawingImage>(document.pages[0].items[1]);
    QVERIFY(own.image.isNull());
    QVERIFY(!own.picture.isNull()); // its own metafile, before the package's bitmap
}

// QTEST_MAIN gives the program a main that runs every slot; the moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(OlePreviewTest)
#include "OlePreviewTest.moc"
