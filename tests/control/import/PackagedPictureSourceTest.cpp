// A package's pictures decoded while libgsf inflates their zip members: the same image as decoding the
// whole part, from a file and from bytes; parts that hold no image Qt reads are left to the caller
// untouched, and the import's budget counts and refuses the parts decoded here.

#include "control/import/PackagedPictureSource.h"
#include "GsfContainers.h"
#include "control/import/GsfInputDevice.h"
#include "control/metafile/ReadBudget.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gsf/gsf.h>

using namespace DrawingViewer;

namespace {

const QString kPart = QStringLiteral("visio/media/picture.bmp");

// A picture of `size` in `format`, in gradients no two rows alike, so that a row read out of place shows.
QByteArray pictureFile(QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixelColor(x, y, QColor(x % 256, y % 256, (x * y) % 256));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray packageHolding(const QByteArray& picture) {
    return GsfContainers::zipPackage({{"[Content_Types].xml", "<Types/>"}, {kPart.toUtf8(), picture}});
}

} // namespace

class PackagedPictureSourceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pictureIsDecodedAsWhole_data();
    void pictureIsDecodedAsWhole();
    void otherPartsAreLeftToTheCaller_data();
    void otherPartsAreLeftToTheCaller();
    void budgetCountsAndRefusesParts();
    void deviceReadsAgainAfterSeekingBack();
};

void PackagedPictureSourceTest::pictureIsDecodedAsWhole_data() {
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<bool>("bitmapFileOnly");
    // Many times the reads libgsf inflates at once, in rows of padded length.
    const QByteArray bitmap = pictureFile(QSize(301, 203), "BMP");
    QTest::newRow("a bitmap, from bytes") << bitmap << false << false;
    QTest::newRow("a bitmap, from a file") << bitmap << true << false;
    QTest::newRow("a bitmap file libvisio took for one without its header") << bitmap << false << true;
    QTest::newRow("a PNG") << pictureFile(QSize(64, 48), "PNG") << false << false;
}

void PackagedPictureSourceTest::pictureIsDecodedAsWhole() {
    QFETCH(QByteArray, picture);
    QFETCH(bool, fromFile);
    QFETCH(bool, bitmapFileOnly);
    const QByteArray package = packageHolding(picture);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.vsdx"));
    if (fromFile) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(package);
    }
    PackagedPictureSource source =
        fromFile ? PackagedPictureSource::ofFile(path) : PackagedPictureSource::ofBytes(package);
    ReadBudget budget;
    const qsizetype before = budget.left();
    const std::optional<QImage> image = source.imageOf(kPart, budget, bitmapFileOnly);
    QVERIFY(image);
    const QImage whole = QImage::fromData(picture);
    QVERIFY(!whole.isNull());
    QCOMPARE(*image, whole);
    QCOMPARE(budget.left(), before - picture.size());
    // A second picture from the package opened once.
    QCOMPARE(source.imageOf(kPart, budget, bitmapFileOnly), whole);
}

void PackagedPictureSourceTest::otherPartsAreLeftToTheCaller_data() {
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("bitmapFileOnly");
    const QByteArray png = packageHolding(pictureFile(QSize(8, 8), "PNG"));
    // An enhanced metafile's header record: no image Qt reads.
    const QByteArray metafile = QByteArray::fromHex("010000006c000000") + QByteArray(100, '\0');
    QTest::newRow("a metafile") << packageHolding(metafile) << kPart << false;
    QTest::newRow("a bitmap without file header") << packageHolding(QByteArray(40, '\x28')) << kPart << true;
    QTest::newRow("a PNG where a bitmap file was looked for") << png << kPart << true;
    QTest::newRow("no such part") << png << QStringLiteral("visio/media/other.png") << false;
    QTest::newRow("a folder") << png << QStringLiteral("visio/media") << false;
    QTest::newRow("no zip package") << QByteArray("PK\x03\x04 but cut off") << kPart << false;
    QTest::newRow("no bytes") << QByteArray() << kPart << false;
}

void PackagedPictureSourceTest::otherPartsAreLeftToTheCaller() {
    QFETCH(QByteArray, package);
    QFETCH(QString, part);
    QFETCH(bool, bitmapFileOnly);
    PackagedPictureSource source = PackagedPictureSource::ofBytes(package);
    ReadBudget budget;
    const qsizetype before = budget.left();
    QCOMPARE(source.imageOf(part, budget, bitmapFileOnly), std::nullopt);
    QCOMPARE(budget.left(), before); // the caller's own read counts it
}

void PackagedPictureSourceTest::budgetCountsAndRefusesParts() {
    const QByteArray picture = pictureFile(QSize(40, 30), "BMP");
    PackagedPictureSource source = PackagedPictureSource::ofBytes(packageHolding(picture));
    // A part past the cap of one part is counted whole and gives no picture.
    ReadBudget capped(10 * picture.size(), picture.size() - 1);
    const std::optional<QImage> refused = source.imageOf(kPart, capped);
    QVERIFY(refused);
    QVERIFY(refused->isNull());
    QCOMPARE(capped.left(), 9 * picture.size());
    // Nor does one past what the import has left, which is then spent.
    ReadBudget spent(picture.size() + picture.size() / 2);
    QVERIFY(!source.imageOf(kPart, spent)->isNull());
    QVERIFY(source.imageOf(kPart, spent)->isNull());
    QCOMPARE(spent.left(), 0);
    QVERIFY(source.imageOf(kPart, spent)->isNull());
}

void PackagedPictureSourceTest::deviceReadsAgainAfterSeekingBack() {
    QByteArray bytes(70000, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bytes[i] = char(i * 7 % 251);
    }
    const QByteArray package = GsfContainers::zipPackage({{"folder/part.bin", bytes}});
    GsfInput* memory =
        gsf_input_memory_new(reinterpret_cast<const guint8*>(package.constData()), package.size(), FALSE);
    GsfInfile* zip = gsf_infile_zip_new(memory, nullptr);
    g_object_unref(memory);
    QVERIFY(zip);
    GsfInputDevice device(gsf_infile_child_by_vname(zip, "folder", "part.bin", nullptr));
    g_object_unref(zip);
    QVERIFY(device.isOpen());
    QCOMPARE(device.size(), bytes.size());
    QCOMPARE(device.read(1000), bytes.left(1000));
    QVERIFY(device.seek(50000));
    QCOMPARE(device.read(100), bytes.mid(50000, 100));
    QVERIFY(device.seek(10));
    QCOMPARE(device.readAll(), bytes.mid(10));
    QVERIFY(device.atEnd());
    QVERIFY(!device.seek(bytes.size() + 1));
    QVERIFY(!device.isWritable());
    // No input: a closed device, as when the package holds no such part.
    GsfInputDevice none(nullptr);
    QVERIFY(!none.isOpen());
}

QTEST_MAIN(PackagedPictureSourceTest)
#include "PackagedPictureSourceTest.moc"
