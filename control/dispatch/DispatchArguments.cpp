#include "control/dispatch/DispatchArguments.h"

#include "framework/OleException.h"

#include <cmath>
#include <limits>

namespace DrawingViewer {

namespace DispatchArguments {

namespace {

// The number a variant holds, or DISP_E_TYPEMISMATCH.
double numberOf(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0; // VARIANT_TRUE
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok) {
            return number;
        }
        break;
    }
    default:
        break;
    }
    AfxThrowOleException(DISP_E_TYPEMISMATCH);
}

} // namespace

bool toBool(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(u"true", Qt::CaseInsensitive) == 0) {
            return true;
        }
        if (text.compare(u"false", Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    return numberOf(value) != 0.0;
}

COLORREF toColor(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
        return static_cast<COLORREF>(value.toInt());
    case QMetaType::UInt:
        return value.toUInt();
    default:
        break;
    }
    const double number = std::round(numberOf(value));
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::uint32_t>::max()) {
        AfxThrowOleException(DISP_E_OVERFLOW);
    }
    return number < 0 ? static_cast<COLORREF>(static_cast<std::int32_t>(number))
                      : static_cast<COLORREF>(number);
}

double toDouble(const QVariant& value) {
    return numberOf(value);
}

std::int32_t toInt32(const QVariant& value) {
    const double number = std::round(numberOf(value));
    if (!(number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max())) {
        AfxThrowOleException(DISP_E_OVERFLOW);
    }
    return static_cast<std::int32_t>(number);
}

QString toString(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    return QString::number(numberOf(value), 'g', 17);
}

} // namespace DispatchArguments

} // namespace DrawingViewer
