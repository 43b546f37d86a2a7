#include "control/paint/FontLineMetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPaintDevice>
#include <QRawFont>
#include <QtEndian>
#include <optional>

namespace DrawingViewer {

namespace {

struct EmShares {
    double ascent = 0.0;
    double descent = 0.0;
};

qint16 int16At(const QByteArray& table, int offset) {
    return qFromBigEndian<qint16>(reinterpret_cast<const uchar*>(table.constData()) + offset);
}
quint16 uint16At(const QByteArray& table, int offset) {
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(table.constData()) + offset);
}

// The font's ascender and descender as shares of its em: from OS/2's typographic metrics where the
// font asks for them (USE_TYPO_METRICS), otherwise from the horizontal header.
std::optional<EmShares> sharesOf(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(font);
    const double unitsPerEm = raw.isValid() ? raw.unitsPerEm() : 0.0;
    if (unitsPerEm <= 0.0) {
        return std::nullopt;
    }
    const QByteArray os2 = raw.fontTable("OS/2");
    if (os2.size() >= 74 && (uint16At(os2, 62) & (1u << 7)) != 0) {
        const double ascent = int16At(os2, 68);
        const double descent = -static_cast<double>(int16At(os2, 70));
        if (ascent + descent > 0.0) {
            return EmShares{ascent / unitsPerEm, descent / unitsPerEm};
        }
    }
    const QByteArray hhea = raw.fontTable("hhea");
    if (hhea.size() >= 10) {
        const double ascent = int16At(hhea, 4);
        const double descent = -static_cast<double>(int16At(hhea, 6));
        if (ascent + descent > 0.0) {
            return EmShares{ascent / unitsPerEm, descent / unitsPerEm};
        }
    }
    return std::nullopt;
}

// Reading the tables is slow next to laying out a line, and a drawing uses few fonts; but one may
// name any number, so the cache starts again once it holds this many.
constexpr qsizetype kMostFontsKept = 256;

std::optional<EmShares> cachedSharesOf(const QFont& font) {
    static QMutex mutex;
    static QHash<QString, std::optional<EmShares>> cache;
    const QString key = QStringLiteral("%1|%2|%3").arg(font.family()).arg(font.weight()).arg(font.style());
    const QMutexLocker lock(&mutex);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd()) {
        return *found;
    }
    const std::optional<EmShares> shares = sharesOf(font);
    if (cache.size() >= kMostFontsKept) {
        cache.clear();
    }
    cache.insert(key, shares);
    return shares;
}

} // namespace

FontLineMetrics::FontLineMetrics(const QFont& font, const QPaintDevice* device) {
    const std::optional<EmShares> shares = cachedSharesOf(font);
    if (!shares) {
        const QFontMetricsF qtMetrics(font, device);
        m_ascent = qtMetrics.ascent();
        m_descent = qtMetrics.descent();
        return;
    }
    // The em in the device's pixels: the point size at the device's resolution.
    const double em =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * device->logicalDpiY() / 72.0;
    m_ascent = shares->ascent * em;
    m_descent = shares->descent * em;
}

} // namespace DrawingViewer
