#pragma once
// Conversions of dispatch arguments to the types the viewer's members take, as a variant converts:
// numbers and numeric or Boolean strings where they make sense, DISP_E_TYPEMISMATCH otherwise.

#include "framework/AfxTypes.h"

#include <QString>
#include <QVariant>

namespace DispatchArguments {

bool ToBool(const QVariant& value);
COLORREF ToColor(const QVariant& value); // any 32-bit pattern, signed or unsigned
double ToDouble(const QVariant& value);
std::int32_t ToInt32(const QVariant& value);
QString ToString(const QVariant& value);

} // namespace DispatchArguments
