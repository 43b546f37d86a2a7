#pragma once
// The number a variant holds, by the automation rules both sides of a dispatch call follow: true is
// -1 (all bits set), an empty variant is zero, a string counts when it reads as a number.

#include <QVariant>

// Raises COleException(DISP_E_TYPEMISMATCH) for a variant that holds no number.
double VariantToNumber(const QVariant& value);
