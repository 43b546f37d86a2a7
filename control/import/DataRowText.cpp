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

struct Unit {
    const char* code; // as the file names it
    const char* text; // as a user reads it after the number, with its space
    double perStored; // how many of it a stored value's one counts: lengths are stored in inches,
                      // angles in radians
};

const Unit* unitNamed(const QString& code) {
    static constexpr double kDegreesPerRadian = 57.29577951308232;
    static constexpr Unit kUnits[] = {
        {"IN", " in", 1.0},
        {"IN_F", " in", 1.0},
        {"FT", " ft", 1.0 / 12.0},
        {"MI", " mi", 1.0 / 63360.0},
        {"YD", " yd", 1.0 / 36.0},
        {"NM", " nmi", 0.0254 / 1852.0},
        {"MM", " mm", 25.4},
        {"CM", " cm", 2.54},
        {"M", " m", 0.0254},
        {"KM", " km", 0.0000254},
        {"PT", " pt", 72.0},
        {"P", " pc", 6.0},
        {"DEG", " deg", kDegreesPerRadian},
        {"RAD", " rad", 1.0},
        {"ED", " ed.", 1.0},
        {"EH", " eh.", 1.0},
        {"EM", " em.", 1.0},
        {"ES", " es.", 1.0},
        {"EW", " ew.", 1.0},
        {"PER", "%", 100.0},
    };
    for (const Unit& unit : kUnits) {
        if (code.compare(QLatin1String(unit.code), Qt::CaseInsensitive) == 0) {
            return &unit;
        }
    }
    return nullptr;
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
        const Unit* named = unitNamed(unit);
        if (!named) {
            return numberText(number);
        }
        return numberText(number * named->perStored) + QLatin1String(named->text);
    }
    case Duration: {
        const Unit* named = unitNamed(unit);
        return !numeric || !named ? value
                                  : numberText(number * named->perStored) + QLatin1String(named->text);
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
    case FixedList:
    case VariableList:
        // A list entry that is a length or angle, as a plan's wall thickness is, reads as a number.
        return numeric && unitNamed(unit) ? format(value, unit, Number) : value;
    case String:
    default:
        return value;
    }
}

} // namespace DataRowText

} // namespace DrawingViewer
