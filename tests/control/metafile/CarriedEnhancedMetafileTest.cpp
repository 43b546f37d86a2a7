// An embedded chart's presentation as Office writes it: declared an enhanced metafile, it is a Windows
// metafile whose comment records carry the enhanced metafile in pieces. A real enhanced metafile from
// the corpus is wrapped here that way; the pieces joined must draw exactly as it does alone, and
// pieces that disagree leave the Windows metafile around them to be drawn.

#include "control/metafile/CarriedEnhancedMetafile.h"
#include "DrawingFixtures.h"
#include "GsfContainers.h"
#include "ImageDifference.h"
#include "LittleEndian.h"
#include "control/import/DrawingCollector.h"
#include "control/metafile/EnhancedMetafile.h"
#include "control/metafile/OlePreview.h"
#include "control/metafile/ReadBudget.h"

#include <QFile>
#include <QPainter>
#include <QTest>
#include <functional>
#include <librevenge-stream/librevenge-stream.h>

using namespace DrawingViewer;

namespace {

constexpr quint32 kCarrier = 0x43464D57u; // "WMFC"

// A piece's fields as the comment record gives them; each case of damage changes one.
struct Piece {
    quint32 count;
    quint32 size;
    quint32 remaining;
    quint32 whole;
    QByteArray bytes;
};

QByteArray commentRecord(const Piece& piece) {
    const QByteArray comment = le32({kCarrier, 1, 0x00010000u}) + le16({0}) +
                               le32({0, piece.count, piece.size, piece.remaining, piece.whole}) + piece.bytes;
    QByteArray record = le16({0x0626, 0x000F, quint16(comment.size())}) + comment;
    if (record.size() % 2) {
        record.append('\0');
    }
    return le32({quint32((4 + record.size()) / 2)}) + record;
}

// `emf` cut into pieces of `pieceSize` bytes; `damage` may change each piece's fields before it is written.
std::vector<Piece> piecesOf(const QByteArray& emf, qsizetype pieceSize) {
    std::vector<Piece> pieces;
    const quint32 count = quint32((emf.size() + pieceSize - 1) / pieceSize);
    for (qsizetype at = 0; at < emf.size(); at += pieceSize) {
        const QByteArray bytes = emf.mid(at, pieceSize);
        pieces.push_back({count, quint32(bytes.size()), quint32(emf.size() - at - bytes.size()),
                          quint32(emf.size()), bytes});
    }
    return pieces;
}

// A Windows metafile of 1000 x 1000 units filled blue, carrying `pieces` after its drawing, as Office's
// own carries them after a plainer drawing of the chart; placeable when asked.
QByteArray carrier(const std::vector<Piece>& pieces, bool placeable) {
    QByteArray records = le32({5}) + le16({0x020B, 0, 0}) +                               // window origin
                         le32({5}) + le16({0x020C, 1000, 1000}) +                         // window extent
                         le32({7}) + le16({0x02FC, 0}) + le32({0x00ff0000}) + le16({0}) + // blue brush
                         le32({4}) + le16({0x012D, 0}) +                                  // selected
                         le32({7}) + le16({0x041B, 1000, 1000, 0, 0});                    // rectangle
    quint32 largestRecord = 7;
    for (const Piece& piece : pieces) {
        const QByteArray record = commentRecord(piece);
        largestRecord = std::max(largestRecord, quint32(record.size() / 2));
        records += record;
    }
    records += le32({3}) + le16({0}); // the end
    const QByteArray header = le16({1, 9, 0x0300}) + le32({quint32((18 + records.size()) / 2)}) + le16({1}) +
                              le32({largestRecord}) + le16({0});
    const QByteArray placeableHeader =
        le32({0x9AC6CDD7u}) + le16({0, 0, 0, 1000, 1000, 1440}) + le32({0}) + le16({0});
    return (placeable ? placeableHeader : QByteArray()) + header + records;
}

QByteArray presentation(quint32 format, const QByteArray& data) {
    return le32({0xffffffffu, format, 4, 1, 0xffffffffu, 0, 0, 2540, 2540, quint32(data.size())}) + data;
}

// An embedded object as a drawing keeps it: a compound file whose presentation declares `format`.
QByteArray objectPresenting(quint32 format, const QByteArray& data) {
    return GsfContainers::compoundFile({{"\x02OlePres000", presentation(format, data)}});
}

// A real chart-like enhanced metafile: one of the pictures of a corpus drawing.
QByteArray corpusMetafile(const QString& drawing, const char* part) {
    const QString path = DrawingFixtures::CorpusFile(drawing);
    if (path.isEmpty()) {
        return {};
    }
    librevenge::RVNGFileStream package(QFile::encodeName(path).constData());
    ReadBudget budget;
    return budget.partOf(package, part).value_or(QByteArray());
}

// `picture` drawn over its bounds onto 300 x 300 white pixels.
QImage drawn(const QPicture& picture) {
    QImage canvas(300, 300, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    const QRectF bounds = picture.boundingRect();
    painter.scale(300.0 / bounds.width(), 300.0 / bounds.height());
    painter.translate(-bounds.topLeft());
    painter.drawPicture(0, 0, picture);
    painter.end();
    return canvas;
}

QImage drawn(const std::optional<OlePreview::Preview>& preview) {
    if (!preview || !std::holds_alternative<QPicture>(*preview)) {
        return {};
    }
    return drawn(std::get<QPicture>(*preview));
}

#define REQUIRE_CORPUS_METAFILE(variable)                                                                    \
    const QByteArray variable =                                                                              \
        corpusMetafile(QStringLiteral("asposenet-Working-Shapes-Drawing1.vsdx"), "visio/media/image4.emf");  \
    if (variable.isEmpty()) {                                                                                \
        DRAWLET_CORPUS_ABSENT("corpus file asposenet-Working-Shapes-Drawing1.vsdx is absent");               \
    }

} // namespace

class CarriedEnhancedMetafileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void piecesJoinedDrawAsTheEnhancedMetafile_data();
    void piecesJoinedDrawAsTheEnhancedMetafile();
    void piecesThatDisagreeLeaveTheWindowsMetafile_data();
    void piecesThatDisagreeLeaveTheWindowsMetafile();
    void embeddedChartIsDrawnInTheDrawing();
};

void CarriedEnhancedMetafileTest::piecesJoinedDrawAsTheEnhancedMetafile_data() {
    QTest::addColumn<quint32>("format");
    QTest::addColumn<qsizetype>("pieceSize");
    QTest::addColumn<bool>("placeable");
    // Office declares an enhanced metafile (14); what the bytes are decides, whatever is declared.
    QTest::newRow("declared an enhanced metafile, in pieces of 8 KB") << 14u << qsizetype(8192) << false;
    QTest::newRow("declared a metafile, in pieces of 8 KB") << 3u << qsizetype(8192) << false;
    QTest::newRow("placeable, in pieces as large as a record holds") << 14u << qsizetype(65500) << true;
    QTest::newRow("in pieces of an odd size") << 14u << qsizetype(1001) << false;
}

void CarriedEnhancedMetafileTest::piecesJoinedDrawAsTheEnhancedMetafile() {
    QFETCH(quint32, format);
    QFETCH(qsizetype, pieceSize);
    QFETCH(bool, placeable);
    REQUIRE_CORPUS_METAFILE(emf);
    const QByteArray wmf = carrier(piecesOf(emf, pieceSize), placeable);
    QCOMPARE(CarriedEnhancedMetafile::of(wmf), emf);

    const std::optional<QPicture> alone = EnhancedMetafile::toPicture(emf);
    QVERIFY(alone);
    const QImage expected = drawn(*alone);
    const QImage got = drawn(OlePreview::previewOf(objectPresenting(format, wmf)));
    QVERIFY(!got.isNull());
    QCOMPARE(ImageDifference::largest(got, expected), 0);
    QVERIFY(expected.pixelColor(150, 150) != QColor(Qt::blue)); // the carrier's own drawing is not it
}

void CarriedEnhancedMetafileTest::piecesThatDisagreeLeaveTheWindowsMetafile_data() {
    QTest::addColumn<std::function<void(std::vector<Piece>&)>>("damage");
    using Damage = std::function<void(std::vector<Piece>&)>;
    QTest::newRow("a piece missing") << Damage([](std::vector<Piece>& p) { p.erase(p.begin() + 1); });
    QTest::newRow("a piece twice") << Damage([](std::vector<Piece>& p) { p.push_back(p.back()); });
    QTest::newRow("a count that differs") << Damage([](std::vector<Piece>& p) { ++p[2].count; });
    QTest::newRow("a count of more pieces than come") << Damage([](std::vector<Piece>& p) {
        for (Piece& piece : p) {
            ++piece.count;
        }
    });
    QTest::newRow("bytes to come that do not add up")
        << Damage([](std::vector<Piece>& p) { p[0].remaining += 4; });
    QTest::newRow("a whole size that differs") << Damage([](std::vector<Piece>& p) { p[1].whole += 8; });
    QTest::newRow("a piece larger than its record holds")
        << Damage([](std::vector<Piece>& p) { p[1].size += 4; });
    QTest::newRow("pieces past the largest metafile") << Damage([](std::vector<Piece>& p) {
        for (Piece& piece : p) {
            piece.whole = 0x7fffffffu;
        }
    });
}

void CarriedEnhancedMetafileTest::piecesThatDisagreeLeaveTheWindowsMetafile() {
    QFETCH(std::function<void(std::vector<Piece>&)>, damage);
    REQUIRE_CORPUS_METAFILE(emf);
    std::vector<Piece> pieces = piecesOf(emf, 8192);
    damage(pieces);
    const QByteArray wmf = carrier(pieces, false);
    QVERIFY(!CarriedEnhancedMetafile::of(wmf));
    const QImage got = drawn(OlePreview::previewOf(objectPresenting(14, wmf)));
    QVERIFY(!got.isNull());
    QCOMPARE(got.pixelColor(150, 150), QColor(Qt::blue));
}

// The object reaches the collector as libvisio hands it over from a drawing: the chart is drawn.
void CarriedEnhancedMetafileTest::embeddedChartIsDrawnInTheDrawing() {
    REQUIRE_CORPUS_METAFILE(emf);
    const QByteArray object = objectPresenting(14, carrier(piecesOf(emf, 8192), false));
    ReadBudget budget;
    DrawingCollector collector(budget);
    librevenge::RVNGPropertyList page;
    page.insert("svg:width", 4.0);
    page.insert("svg:height", 3.0);
    collector.startPage(page);
    librevenge::RVNGPropertyList frame;
    frame.insert("svg:x", 1.0);
    frame.insert("svg:y", 1.0);
    frame.insert("svg:width", 2.0);
    frame.insert("svg:height", 1.0);
    frame.insert("librevenge:mime-type", "object/ole");
    frame.insert("office:binary-data",
                 librevenge::RVNGBinaryData(reinterpret_cast<const unsigned char*>(object.constData()),
                                            static_cast<unsigned long>(object.size())));
    collector.drawGraphicObject(frame);
    collector.endPage();
    const DrawingDocument document = collector.takeDocument();
    QCOMPARE(document.pages.size(), size_t(1));
    const auto& chart = std::get<DrawingImage>(document.pages[0].items.at(0));
    QVERIFY(!chart.picture.isNull());
    QCOMPARE(ImageDifference::largest(drawn(chart.picture), drawn(*EnhancedMetafile::toPicture(emf))), 0);
}

QTEST_MAIN(CarriedEnhancedMetafileTest)
#include "CarriedEnhancedMetafileTest.moc"
