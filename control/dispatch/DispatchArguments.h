#pragma once
// Conversions of dispatch arguments to the types the viewer's members take, as a variant converts:
// numbers and numeric or Boolean strings where they make sense, an empty variant as zero or no text,
// DISP_E_TYPEMISMATCH otherwise.

#include "framework/AfxTypes.h"

#include <QString>
#include <QVariant>

namespace DrawingViewer {

namespace DispatchArguments {

bool toBool(const QVariant& value);
COLORREF toColor(const QVariant& value); // any 32-bit pattern, signed or unsigned
double toDouble(const QVariant& value);
std::int32_t toInt32(const QVariant& value);
QString toString(const QVariant& value);

} // namespace DispatchArguments

} // namespace DrawingViewer
