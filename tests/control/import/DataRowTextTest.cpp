// A shape data row's value as a user reads it, by type and unit, from the value as the file stores
// it: lengths in inches and angles in radians, shown in the row's own unit.

#include "control/import/DataRowText.h"

#include <QTest>

using namespace DrawingViewer;

class DataRowTextTest : public QObject {
    Q_OBJECT
private slots:
    void valuesReadAsTheirTypeAndUnitShowThem_data();
    void valuesReadAsTheirTypeAndUnitShowThem();
};

// Lengths are stored in inches and angles in radians, so the rows convert: 1.968503937007874 in ×
// 25.4 = 50 mm, 6 in ÷ 12 = 0.5 ft, 39.37007874015748 in = 1 m, and π/2 rad = 90 deg. A value of
// 0.25 shows as 25%. A value that is no number, like "wide", is kept as given whatever its unit.
void DataRowTextTest::valuesReadAsTheirTypeAndUnitShowThem_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("a plain number") << "42"
                                    << "" << 2 << "42";
    QTest::newRow("a number of no unit named") << "42"
                                               << "NUM" << 2 << "42";
    QTest::newRow("inches") << "0.5"
                            << "IN" << 2 << "0.5 in";
    QTest::newRow("millimetres, stored in inches") << "1.968503937007874"
                                                   << "MM" << 2 << "50 mm";
    QTest::newRow("feet, stored in inches") << "6"
                                            << "FT" << 2 << "0.5 ft";
    // Unit "m" in lower case is read as upper-case "M" would be.
    QTest::newRow("metres, the unit's case aside") << "39.37007874015748"
                                                   << "m" << 2 << "1 m";
    QTest::newRow("degrees, stored in radians") << "1.5707963267948966"
                                                << "DEG" << 2 << "90 deg";
    QTest::newRow("a percentage") << "0.25"
                                  << "PER" << 2 << "25%";
    QTest::newRow("no number, kept as it is") << "wide"
                                              << "MM" << 2 << "wide";
    QTest::newRow("true") << "1"
                          << "BOOL" << 3 << "TRUE";
    QTest::newRow("false") << "0"
                           << "BOOL" << 3 << "FALSE";
    QTest::newRow("no boolean") << ""
                                << "BOOL" << 3 << "";
    // 45000 is read as a count of days and shown as a date. A value already written as a date and
    // time is kept as it is.
    QTest::newRow("a date as days") << "45000"
                                    << "DATE" << 5 << "2023-03-15";
    QTest::newRow("a date and time") << "2024-03-05T10:20:00"
                                     << "DATE" << 5 << "2024-03-05T10:20:00";
    // Currency shows 12.5 with two decimals as "12.50", followed by the code when the row has one.
    QTest::newRow("currency with its code") << "12.5"
                                            << "USD" << 7 << "12.50 USD";
    QTest::newRow("currency without") << "12.5"
                                      << "" << 7 << "12.50";
    QTest::newRow("a duration in days") << "2"
                                        << "ED" << 6 << "2 ed.";
    // Type 4 with unit "IN" shows the number with "in" but unconverted, whereas type 2 with "IN"
    // shows 0.5 as "0.5 in".
    QTest::newRow("a list's length") << "4"
                                     << "IN" << 4 << "4 in";
    QTest::newRow("a list's words") << "Both"
                                    << "STR" << 1 << "Both";
    QTest::newRow("a list's number of no unit") << "0.00"
                                                << "" << 1 << "0.00";
    // Type 0 leaves "5" as it is even with unit MM, where type 2 would read it as a length.
    QTest::newRow("a string that looks like a length") << "5"
                                                       << "MM" << 0 << "5";
}

void DataRowTextTest::valuesReadAsTheirTypeAndUnitShowThem() {
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(int, type);
    // QTEST compares the formatted text with the row's "text" column.
    QTEST(DataRowText::format(value, unit, type), "text");
}

QTEST_MAIN(DataRowTextTest)
#include "DataRowTextTest.moc"
