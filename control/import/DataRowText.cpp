#include "control/import/DataRowText.h"

#include "control/import/CellNumber.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <cmath>

namespace DrawingViewer {

namespace DataRowText {

namespace {

enum Type {
    String = 0,
    FixedList = 1,
    Number = 2,
    Boolean = 3,
    VariableList = 4,
    Date = 5,
    Duration = 6,
    Currency = 7
};

// The units the file names by code, as a user reads them after the number.
QString unitText(const QString& unit) {
    static const QHash<QString, QString> names{
        {QStringLiteral("IN"), QStringLiteral("in")},   {QStringLiteral("IN_F"), QStringLiteral("in")},
        {QStringLiteral("FT"), QStringLiteral("ft")},   {QStringLiteral("MI"), QStringLiteral("mi")},
        {QStringLiteral("YD"), QStringLiteral("yd")},   {QStringLiteral("MM"), QStringLiteral("mm")},
        {QStringLiteral("CM"), QStringLiteral("cm")},   {QStringLiteral("M"), QStringLiteral("m")},
        {QStringLiteral("KM"), QStringLiteral("km")},   {QStringLiteral("PT"), QStringLiteral("pt")},
        {QStringLiteral("DEG"), QStringLiteral("deg")}, {QStringLiteral("RAD"), QStringLiteral("rad")},
        {QStringLiteral("ED"), QStringLiteral("ed.")},  {QStringLiteral("EH"), QStringLiteral("eh.")},
        {QStringLiteral("EM"), QStringLiteral("em.")},  {QStringLiteral("ES"), QStringLiteral("es.")},
        {QStringLiteral("EW"), QStringLiteral("ew.")},  {QStringLiteral("PER"), QStringLiteral("%")},
    };
    return names.value(unit.toUpper());
}

QString numberText(double number) {
    return QLocale::c().toString(number, 'g', 15);
}

// A date as stored: ISO 8601 text, or days since 30 December 1899 as Visio counts them.
QString dateText(const QString& value) {
    QDateTime date = QDateTime::fromString(value, Qt::ISODate);
    if (!date.isValid()) {
        bool ok = false;
        const double days = value.toDouble(&ok);
        if (!ok || !std::isfinite(days) || std::abs(days) > 3.0e6) {
            return value;
        }
        date = QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC).addMSecs(std::llround(days * 86400000.0));
    }
    if (date.time() == QTime(0, 0)) {
        return date.date().toString(Qt::ISODate);
    }
    return date.toString(Qt::ISODate);
}

} // namespace

QString format(const QString& value, const QString& unit, int type) {
    // Every row is tried as a number, most of them strings: the quick reading sees that at once.
    const std::optional<double> parsed = CellNumber::of(value);
    const bool numeric = parsed.has_value();
    const double number = parsed.value_or(0.0);
    switch (type) {
    case Number: {
        if (!numeric) {
            return value;
        }
        const QString name = unitText(unit);
        if (name == u"%") {
            return numberText(number * 100.0) + name;
        }
        return name.isEmpty() ? numberText(number) : numberText(number) + u' ' + name;
    }
    case Duration: {
        const QString name = unitText(unit);
        return !numeric || name.isEmpty() ? value : numberText(number) + u' ' + name;
    }
    case Boolean:
        if (value.compare(u"TRUE", Qt::CaseInsensitive) == 0 || (numeric && number != 0.0)) {
            return QStringLiteral("TRUE");
        }
        return value.isEmpty() ? value : QStringLiteral("FALSE");
    case Date:
        return value.isEmpty() ? value : dateText(value);
    case Currency: {
        if (!numeric) {
            return value;
        }
        const QString code =
            unit.isEmpty() || unit.compare(u"NUM", Qt::CaseInsensitive) == 0 ? QString() : unit.toUpper();
        const QString amount = QLocale::c().toString(number, 'f', 2);
        return code.isEmpty() ? amount : amount + u' ' + code;
    }
    case String:
    case FixedList:
    case VariableList:
    default:
        return value;
    }
}

} // namespace DataRowText

} // namespace DrawingViewer
