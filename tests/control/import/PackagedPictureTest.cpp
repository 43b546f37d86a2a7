// A package's picture parts reach the model whole and are drawn: made packages whose one page shows
// a bitmap, small and of many megabytes, and real drawings whose pictures are metafiles and photos.

#include "DrawingFixtures.h"
#include "GsfContainers.h"
#include "control/import/DocumentImporter.h"
#include "control/import/PictureStandIn.h"
#include "control/paint/PageImage.h"

#include <QBuffer>
#include <QTest>

using namespace DrawingViewer;

namespace {

// Namespaces spliced into the parts' XML by relationships() and packageShowing().
const QByteArray kRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
const QByteArray kVisio = "http://schemas.microsoft.com/office/visio/2012/main";
const QByteArray kOfficeRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Every relationships part made here holds one relationship, always with Id rId1, which is why
// each Rel in packageShowing() and the page's ForeignData refer to rId1.
QByteArray relationships(const QByteArray& type, const QByteArray& target) {
    return "<?xml version='1.0' encoding='UTF-8'?><Relationships xmlns='" + kRelationships +
           "'><Relationship Id='rId1' Type='" + type + "' Target='" + target + "'/></Relationships>";
}

// A BMP file of `width` x `height` pixels of 24 bits, its left half red and its right half blue.
QByteArray redBlueBitmap(int width, int height) {
    // Filled blue first, then each row's left half is repainted. For a width of 8, pixels 0 to 3
    // turn red and 4 to 7 stay blue. For a width of 5, width / 2 is 2, so the middle pixel x = 2
    // stays blue.
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y) {
        // Clears all three bytes of each left-half pixel before its red byte is set, so those
        // pixels end as (255, 0, 0) and not as blue with red added.
        std::fill_n(reinterpret_cast<char*>(image.scanLine(y)), 3 * (width / 2), '\0');
        for (int x = 0; x < width / 2; ++x) {
            image.scanLine(y)[3 * x] = 0xff; // red, in the order Format_RGB888 keeps
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // BMP keeps the 24-bit pixels as they are, so the drawn page can be compared with exact
    // Qt::red and Qt::blue.
    image.save(&buffer, "BMP");
    return bytes;
}

// A drawing package of one 4 x 3 in page showing `picture` in a 2 x 2 in shape centred at (2, 1.5) in.
QByteArray packageShowing(const QByteArray& picture) {
    // The document, pages and page relationships share this prefix, while the page's image
    // relationship is typed under the office namespace.
    const QByteArray visio = "http://schemas.microsoft.com/visio/2010/relationships/";
    const QByteArray pages = "<Pages xmlns='" + kVisio + "' xmlns:r='" + kOfficeRelationships +
                             "'><Page ID='0' Name='Picture'><PageSheet><Cell N='PageWidth' V='4'/>"
                             "<Cell N='PageHeight' V='3'/></PageSheet><Rel r:id='rId1'/></Page></Pages>";
    // PinX, PinY (2, 1.5) minus LocPinX, LocPinY (1, 1) puts the 2 x 2 in shape's corner at (1,
    // 0.5), the rectangle bitmapPartIsDrawnWhole expects for the picture. ImgWidth and ImgHeight
    // match the shape's size at zero offset.
    const QByteArray page =
        "<PageContents xmlns='" + kVisio + "' xmlns:r='" + kOfficeRelationships +
        "'><Shapes><Shape ID='1' Type='Foreign'><Cell N='PinX' V='2'/><Cell N='PinY' V='1.5'/>"
        "<Cell N='Width' V='2'/><Cell N='Height' V='2'/><Cell N='LocPinX' V='1'/><Cell N='LocPinY' V='1'/>"
        "<Cell N='ImgOffsetX' V='0'/><Cell N='ImgOffsetY' V='0'/><Cell N='ImgWidth' V='2'/>"
        "<Cell N='ImgHeight' V='2'/><ForeignData ForeignType='Bitmap'><Rel r:id='rId1'/></ForeignData>"
        "</Shape></Shapes></PageContents>";
    // The chain runs from the root .rels to document.xml, then pages.xml, then page1.xml. Its
    // target ../media/picture.bmp is taken relative to visio/pages and names the
    // visio/media/picture.bmp part written last.
    return GsfContainers::zipPackage({
        {"_rels/.rels", relationships(visio + "document", "visio/document.xml")},
        {"visio/document.xml", "<VisioDocument xmlns='" + kVisio + "'/>"},
        {"visio/_rels/document.xml.rels", relationships(visio + "pages", "pages/pages.xml")},
        {"visio/pages/pages.xml", pages},
        {"visio/pages/_rels/pages.xml.rels", relationships(visio + "page", "page1.xml")},
        {"visio/pages/page1.xml", page},
        {"visio/pages/_rels/page1.xml.rels",
         relationships(kOfficeRelationships + "/image", "../media/picture.bmp")},
        {"visio/media/picture.bmp", picture},
    });
}

// Gathers the images of all pages in page order, then item order. The pointers point into
// `document` and last only as long as it does.
std::vector<const DrawingImage*> imagesOf(const DrawingDocument& document) {
    std::vector<const DrawingImage*> images;
    for (const DrawingPage& page : document.pages) {
        for (const DrawingItem& item : page.items) {
            if (const auto* image = std::get_if<DrawingImage>(&item)) {
                images.push_back(image);
            }
        }
    }
    return images;
}

} // namespace

class PackagedPictureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bitmapPartIsDrawnWhole_data();
    void bitmapPartIsDrawnWhole();
    void realDrawingsKeepEveryPicture_data();
    void realDrawingsKeepEveryPicture();
    void standInIsToldFromOtherBytes();
};

void PackagedPictureTest::bitmapPartIsDrawnWhole_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("a small bitmap") << QSize(8, 6);
    // About 20 MB, as scanned plans pasted into a drawing come.
    QTest::newRow("a bitmap of many megabytes") << QSize(2600, 2700);
}

void PackagedPictureTest::bitmapPartIsDrawnWhole() {
    QFETCH(QSize, size);
    const ImportResult result = DocumentImporter::importBytes(
        packageShowing(redBlueBitmap(size.width(), size.height())), QStringLiteral("picture.vsdx"));
    QVERIFY(result.succeeded());
    const std::vector<const DrawingImage*> images = imagesOf(*result.document);
    QCOMPARE(images.size(), size_t(1));
    // The model keeps the bitmap at its own pixel size, whatever size the shape draws it at.
    QCOMPARE(images.front()->image.size(), size);
    QCOMPARE(images.front()->rectInches, QRectF(1, 0.5, 2, 2));

    PagePainter painter;
    // At 24 pixels to the inch, x = 36 is 1.5 in, inside the red half from 1 to 2 in. x = 60 is
    // 2.5 in, in the blue half from 2 to 3 in. x = 12 is 0.5 in, left of the picture's edge at 1
    // in.
    const QImage page = PageImage::render(painter, result.document->pages.front(), 24);
    QCOMPARE(page.pixelColor(36, 36), QColor(Qt::red));   // (1.5, 1.5) in
    QCOMPARE(page.pixelColor(60, 36), QColor(Qt::blue));  // (2.5, 1.5) in
    QCOMPARE(page.pixelColor(12, 36), QColor(Qt::white)); // left of the picture
}

void PackagedPictureTest::realDrawingsKeepEveryPicture_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pictures");
    QTest::newRow("enhanced metafiles") << QStringLiteral("asposenet-Working-Shapes-Drawing1.vsdx") << 1;
    QTest::newRow("a photo in a master") << QStringLiteral("asposenet-OLE-Objects-Drawing1.vsdx") << 1;
}

// Each picture a real package shows is decoded, whether an image Qt reads or a metafile.
void PackagedPictureTest::realDrawingsKeepEveryPicture() {
    QFETCH(QString, name);
    QFETCH(int, pictures);
    REQUIRE_CORPUS_FILE(path, name);
    const ImportResult result = DocumentImporter::importFile(path);
    QVERIFY(result.succeeded());
    const std::vector<const DrawingImage*> images = imagesOf(*result.document);
    // The data gives a lower bound, so a drawing showing more pictures than counted still passes.
    QVERIFY(images.size() >= size_t(pictures));
    for (const DrawingImage* image : images) {
        // A picture passes if it decoded to a raster image or to a vector picture. Its MIME type
        // is printed on failure to show which one failed.
        QVERIFY2(!image->image.isNull() || !image->picture.isNull(), qPrintable(image->mimeType));
    }
}

void PackagedPictureTest::standInIsToldFromOtherBytes() {
    const QByteArray standIn = PictureStandIn::standInFor(QStringLiteral("visio/media/image1.bmp"));
    const std::optional<PictureStandIn::Found> found = PictureStandIn::partOf(standIn);
    QVERIFY(found);
    QCOMPARE(found->part, QStringLiteral("visio/media/image1.bmp"));
    QVERIFY(!found->fileHeaderAdded);
    // libvisio puts a file header before what it takes for a bitmap without one.
    const std::optional<PictureStandIn::Found> withHeader =
        PictureStandIn::partOf("BM" + QByteArray(12, '\0') + standIn);
    // The prefix is "BM" plus 12 zero bytes, 14 bytes in all, the length of a bitmap file header.
    // With it in front, the same part is still found, and fileHeaderAdded is now set.
    QVERIFY(withHeader);
    QCOMPARE(withHeader->part, found->part);
    QVERIFY(withHeader->fileHeaderAdded);
    QVERIFY(!PictureStandIn::partOf(redBlueBitmap(4, 4)));
    QVERIFY(!PictureStandIn::partOf(standIn.left(40)));
    QVERIFY(!PictureStandIn::partOf(QByteArray()));
}

QTEST_MAIN(PackagedPictureTest)
#include "PackagedPictureTest.moc"
