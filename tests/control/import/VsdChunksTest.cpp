// The pieces of a binary drawing's stream read without a drawing around them: Visio's LZ77
// expansion on made streams whose every byte is known.

#include "control/import/VsdChunks.h"

#include <QTest>

using namespace DrawingViewer;

class VsdChunksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void packedStreamExpands_data();
    void packedStreamExpands();
};

// A flag byte marks literals with a one bit and references with a zero; a reference is two bytes, its
// length less three in the low nibble of the second and its window place, less 18, in the other twelve.
void VsdChunksTest::packedStreamExpands_data() {
    QTest::addColumn<QByteArray>("packed");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<QByteArray>("expanded");
    QTest::newRow("literals") << QByteArray("\x07"
                                            "abc")
                              << qsizetype(100) << QByteArray("abc");
    // Place 0 is written as 4078: the reference repeats the bytes it is writing.
    QTest::newRow("reference repeating itself") << QByteArray("\x07"
                                                              "abc\xee\xf3")
                                                << qsizetype(100) << QByteArray("abcabcabc");
    QTest::newRow("reference back past newer bytes") << QByteArray("\x1f"
                                                                   "abcde\xef\xf0")
                                                     << qsizetype(100) << QByteArray("abcdebcd");
    QTest::newRow("reference to places not yet written")
        << QByteArray("\x00\x52\x00", 3) << qsizetype(100) << QByteArray(3, '\0');
    QTest::newRow("reference cut off") << QByteArray("\x07"
                                                     "abc\xee")
                                       << qsizetype(100) << QByteArray("abc");
    QTest::newRow("limit within a reference") << QByteArray("\x07"
                                                            "abc\xee\xf3")
                                              << qsizetype(5) << QByteArray("abcab");
    QTest::newRow("eight literals promised, three given") << QByteArray("\xff"
                                                                        "abc")
                                                          << qsizetype(100) << QByteArray("abc");
    QTest::newRow("nothing") << QByteArray() << qsizetype(100) << QByteArray();
    // Past the window's end: 4,104 literals, then a reference to place 2, last written at 4,098.
    QByteArray literals;
    QByteArray packed;
    for (int group = 0; group < 513; ++group) {
        packed.append('\xff');
        for (int i = 0; i < 8; ++i) {
            const char byte = char('a' + (group * 8 + i) % 26);
            packed.append(byte);
            literals.append(byte);
        }
    }
    packed.append(QByteArray("\x00\xf0\xf1", 3)); // place 2 is written as 4080
    QTest::newRow("reference after the window wrapped")
        << packed << qsizetype(1 << 20) << literals + literals.mid(4098, 4);
}

void VsdChunksTest::packedStreamExpands() {
    QFETCH(QByteArray, packed);
    QFETCH(qsizetype, limit);
    QFETCH(QByteArray, expanded);
    QCOMPARE(VsdSheets::expand(packed.constData(), packed.size(), limit), expanded);
}

QTEST_GUILESS_MAIN(VsdChunksTest)
#include "VsdChunksTest.moc"
