/*
 * Converts a dispatch argument held in a QVariant to bool, COLORREF, double, int32 or QString.
 * Strings, Booleans and exact Int/UInt values are handled directly, and every other value goes
 * through VariantToNumber. A rounded number outside the target's range throws DISP_E_OVERFLOW as
 * an OLE exception.
 */
#include "control/dispatch/DispatchArguments.h"

#include "framework/OleException.h"
#include "framework/VariantNumber.h"

#include <cmath>
#include <limits>

namespace DrawingViewer {

namespace DispatchArguments {

bool toBool(const QVariant& value) {
    // Only the words true and false are read as text, case-insensitively and trimmed. Any other
    // string goes to VariantToNumber and counts as true when that number is nonzero.
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(u"true", Qt::CaseInsensitive) == 0) {
            return true;
        }
        if (text.compare(u"false", Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    return VariantToNumber(value) != 0.0;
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
    // std::round rounds halves away from zero, so 2.5 becomes 3. The accepted range runs from
    // -2147483648 to 4294967295, so that both signed and unsigned 32-bit patterns fit: -1 goes
    // through the int32 cast to 0xFFFFFFFF, and 4294967296 throws.
    const double number = std::round(VariantToNumber(value));
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::uint32_t>::max()) {
        AfxThrowOleException(DISP_E_OVERFLOW);
    }
    return number < 0 ? static_cast<COLORREF>(static_cast<std::int32_t>(number))
                      : static_cast<COLORREF>(number);
}

double toDouble(const QVariant& value) {
    return VariantToNumber(value);
}

std::int32_t toInt32(const QVariant& value) {
    const double number = std::round(VariantToNumber(value));
    // The negated test also rejects NaN, because every comparison with NaN is false.
    if (!(number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max())) {
        AfxThrowOleException(DISP_E_OVERFLOW);
    }
    return static_cast<std::int32_t>(number);
}

QString toString(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    // Seventeen significant digits let the double read back exactly; 0.1 prints as
    // 0.10000000000000001.
    return QString::number(VariantToNumber(value), 'g', 17);
}

} // namespace DispatchArguments

} // namespace DrawingViewer
