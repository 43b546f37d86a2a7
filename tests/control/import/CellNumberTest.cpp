// A cell's value read as a number gives what QString::toDouble gives, on the plain decimals a
// drawing writes, on every text that leaves the quick way, and on the strings it says at once are none.

#include "control/import/CellNumber.h"

#include <QTest>
#include <bit>
#include <cmath>

using namespace DrawingViewer;

class CellNumberTest : public QObject {
    Q_OBJECT

private slots:
    void readsAsQtReads_data();
    void readsAsQtReads();
};

void CellNumberTest::readsAsQtReads_data() {
    QTest::addColumn<QString>("text");
    const char* const texts[] = {
        // as drawings write them
        "0", "1", "-0", "4.133858135787355", "-1.082677148526936", "10.65551182326173", "0.5", "2E-3",
        "1.5e+2", "1e5", ".5", "5.", "12345678901234567890123456789012345678",
        // what Qt reads and the quick way leaves to it
        "+1.5", " 2.5", "2.5 ", "1e400", "-1e400", "1e-310", "1E-320",
        "123456789012345678901234567890123456789012345678901234567890", "inf", "-inf", "nan", "INF",
        "Infinity", "-infinity", "NaN", "+nan", " 7 ", "\t8\n", "\u00a09", "10\u3000",
        // no number
        "", "-", ".", "e5", "1e", "1.2.3", "1-2", "0x10", "1,5", "1 000", "abc", "1.5in", "Box01",
        "property value", "fanny", "tiny", "١٢", "３"};
    for (const char* text : texts) {
        QTest::newRow(text) << QString::fromUtf8(text);
    }
}

void CellNumberTest::readsAsQtReads() {
    QFETCH(QString, text);
    bool ok = false;
    const double expected = text.toDouble(&ok);
    const std::optional<double> read = CellNumber::of(text);
    QCOMPARE(read.has_value(), ok);
    if (!ok) {
        return;
    }
    if (std::isnan(expected)) {
        QVERIFY(std::isnan(*read));
        return;
    }
    // The same double to the last bit, the sign of a zero too: QCOMPARE of doubles would allow a little.
    QCOMPARE(std::bit_cast<quint64>(*read), std::bit_cast<quint64>(expected));
}

QTEST_GUILESS_MAIN(CellNumberTest)
#include "CellNumberTest.moc"
