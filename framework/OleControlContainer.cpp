/*
 * Keeps the container's initialised and enabled flags in one process-wide static, and converts
 * variants to a requested VARTYPE. AfxSimulateOleInitFailure arms a one-shot failure that the next
 * AfxOleInit uses up, and initialisation works again after that. Numeric targets go through
 * VariantToNumber, and a value that does not fit raises COleException with DISP_E_OVERFLOW or
 * DISP_E_TYPEMISMATCH.
 */
#include "OleControlContainer.h"

#include "OleException.h"
#include "VariantNumber.h"

#include <cmath>
#include <limits>

namespace {
struct ContainerState {
    bool initialized = false;
    bool enabled = false;
    bool failNextInit = false;
};
ContainerState& state() {
    static ContainerState container;
    return container;
}

} // namespace

bool AfxOleInit() {
    // The flag is cleared before returning false, so only one call fails; initialized keeps
    // whatever value it had before.
    if (state().failNextInit) {
        state().failNextInit = false;
        return false;
    }
    state().initialized = true;
    return true;
}

// Both full and revoke-only termination mark the container uninitialised; the argument is ignored.
void AfxOleTerm(bool) {
    state().initialized = false;
}
bool AfxOleInitialized() {
    return state().initialized;
}
void AfxEnableControlContainer() {
    state().enabled = true;
}
bool AfxControlContainerEnabled() {
    return state().enabled;
}
void AfxSimulateOleInitFailure(bool fail) {
    state().failNextInit = fail;
}

QVariant AfxConvertVariant(const QVariant& value, VARTYPE vt) {
    switch (vt) {
    case VT_EMPTY:
    case VT_VARIANT:
        return value;
    case VT_BOOL:
        if (value.typeId() == QMetaType::Bool) {
            return value;
        }
        // Any nonzero number is true, such as 2.0 or the string "-1"; an empty variant converts to
        // false.
        return QVariant(VariantToNumber(value) != 0.0);
    case VT_I4: {
        // Truncates toward zero, so 2.9 becomes 2 and -2.9 becomes -2; NaN and infinities fail the
        // finiteness check.
        const double n = std::trunc(VariantToNumber(value));
        if (!std::isfinite(n) || n < std::numeric_limits<std::int32_t>::min() ||
            n > std::numeric_limits<std::int32_t>::max()) {
            AfxThrowOleException(DISP_E_OVERFLOW);
        }
        return QVariant(static_cast<int>(n));
    }
    case VT_UI4: {
        // A colour or other 32-bit value: its bits count, whether it arrived signed or unsigned.
        const double n = std::trunc(VariantToNumber(value));
        // The range runs from INT32_MIN to UINT32_MAX so a negative signed value keeps its bits:
        // -1 goes through int64 to 0xFFFFFFFF.
        if (!std::isfinite(n) || n < std::numeric_limits<std::int32_t>::min() ||
            n > std::numeric_limits<std::uint32_t>::max()) {
            AfxThrowOleException(DISP_E_OVERFLOW);
        }
        return QVariant(static_cast<uint>(static_cast<std::int64_t>(n)));
    }
    case VT_R8:
        return QVariant(VariantToNumber(value));
    case VT_BSTR:
        if (!value.isValid()) {
            return QVariant(QString());
        }
        if (value.typeId() == QMetaType::Bool) {
            // Booleans become "True" or "False" rather than QVariant's own "true" or "false".
            return QVariant(value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        }
        if (!value.canConvert<QString>()) {
            AfxThrowOleException(DISP_E_TYPEMISMATCH);
        }
        return QVariant(value.toString());
    default:
        AfxThrowOleException(DISP_E_TYPEMISMATCH);
    }
}
