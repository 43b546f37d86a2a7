/*
 * Converts a variant to a double by the automation rules and raises DISP_E_TYPEMISMATCH when it
 * holds no number.
 */
#include "VariantNumber.h"

#include "OleException.h"

double VariantToNumber(const QVariant& value) {
    bool ok = false;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        number = value.toBool() ? -1.0 : 0.0;
        ok = true;
        break;
    case QMetaType::QString:
        // Surrounding whitespace is allowed, so " 42 " reads as 42, while "4x" fails.
        number = value.toString().trimmed().toDouble(&ok);
        break;
    // An invalid variant counts as zero.
    case QMetaType::UnknownType:
        ok = true;
        break;
    default:
        number = value.toDouble(&ok);
        break;
    }
    if (!ok) {
        AfxThrowOleException(DISP_E_TYPEMISMATCH);
    }
    return number;
}
