#pragma once
// Typed reads of the property lists libvisio hands to a drawing interface, with a default for a
// property that is missing or malformed.

#include <QColor>
#include <QString>
#include <librevenge/librevenge.h>

namespace DrawingViewer {

namespace PropertyReader {

bool has(const librevenge::RVNGPropertyList& list, const char* name);
QString stringOf(const librevenge::RVNGPropertyList& list, const char* name, const QString& fallback = {});
// A length converted to inches from whatever unit it carries (in, pt, twip; a bare number is inches).
double inchesOf(const librevenge::RVNGPropertyList& list, const char* name, double fallback = 0.0);
// A length in points.
double pointsOf(const librevenge::RVNGPropertyList& list, const char* name, double fallback = 0.0);
// A plain number or a percentage as a share (100 % is 1.0).
double numberOf(const librevenge::RVNGPropertyList& list, const char* name, double fallback = 0.0);
bool isPercent(const librevenge::RVNGPropertyList& list, const char* name);
// "#rrggbb"; `fallback` when missing or unreadable.
QColor colorOf(const librevenge::RVNGPropertyList& list, const char* name, const QColor& fallback);
bool booleanOf(const librevenge::RVNGPropertyList& list, const char* name, bool fallback = false);

} // namespace PropertyReader

} // namespace DrawingViewer
