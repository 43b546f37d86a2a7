/*
 * Reads typed values out of librevenge property lists, each returning the caller's fallback when
 * the property is absent. Lengths are converted by their unit, at 72 points or 1440 twips to the
 * inch and 20 twips to the point. Any infinite or NaN result also gives way to the fallback
 * through finiteOr.
 */
#include "control/import/PropertyReader.h"

#include <cmath>

namespace DrawingViewer {

namespace PropertyReader {

namespace {
double finiteOr(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}
} // namespace

bool has(const librevenge::RVNGPropertyList& list, const char* name) {
    return list[name] != nullptr;
}

QString stringOf(const librevenge::RVNGPropertyList& list, const char* name, const QString& fallback) {
    const librevenge::RVNGProperty* property = list[name];
    return property ? QString::fromUtf8(property->getStr().cstr()) : fallback;
}

double inchesOf(const librevenge::RVNGPropertyList& list, const char* name, double fallback) {
    const librevenge::RVNGProperty* property = list[name];
    if (!property) {
        return fallback;
    }
    const double value = property->getDouble();
    switch (property->getUnit()) {
    case librevenge::RVNG_POINT:
        return finiteOr(value / 72.0, fallback);
    case librevenge::RVNG_TWIP:
        return finiteOr(value / 1440.0, fallback);
    // Any other unit, a bare number included, is taken as inches already.
    default:
        return finiteOr(value, fallback);
    }
}

double pointsOf(const librevenge::RVNGPropertyList& list, const char* name, double fallback) {
    const librevenge::RVNGProperty* property = list[name];
    if (!property) {
        return fallback;
    }
    const double value = property->getDouble();
    switch (property->getUnit()) {
    case librevenge::RVNG_INCH:
        return finiteOr(value * 72.0, fallback);
    case librevenge::RVNG_TWIP:
        return finiteOr(value / 20.0, fallback);
    // Any other unit, a bare number included, is taken as points already.
    default:
        return finiteOr(value, fallback);
    }
}

double numberOf(const librevenge::RVNGPropertyList& list, const char* name, double fallback) {
    const librevenge::RVNGProperty* property = list[name];
    // Returns the stored double whatever its unit; isPercent tells the caller which unit it was.
    return property ? finiteOr(property->getDouble(), fallback) : fallback;
}

bool isPercent(const librevenge::RVNGPropertyList& list, const char* name) {
    const librevenge::RVNGProperty* property = list[name];
    return property && property->getUnit() == librevenge::RVNG_PERCENT;
}

QColor colorOf(const librevenge::RVNGPropertyList& list, const char* name, const QColor& fallback) {
    const librevenge::RVNGProperty* property = list[name];
    if (!property) {
        return fallback;
    }
    // Text QColor::fromString cannot read gives an invalid colour, and so the fallback.
    const QColor color = QColor::fromString(QString::fromUtf8(property->getStr().cstr()));
    return color.isValid() ? color : fallback;
}

bool booleanOf(const librevenge::RVNGPropertyList& list, const char* name, bool fallback) {
    const librevenge::RVNGProperty* property = list[name];
    if (!property) {
        return fallback;
    }
    const QString text = QString::fromUtf8(property->getStr().cstr()).trimmed().toLower();
    // The words true/1 and false/0 decide first; any other text falls through to the property's
    // integer value, where nonzero means true.
    return text == u"true" || text == u"1" || (text != u"false" && text != u"0" && property->getInt() != 0);
}

} // namespace PropertyReader

} // namespace DrawingViewer
