#include "control/import/CellNumber.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace DrawingViewer {

namespace CellNumber {

namespace {

// Longer texts, and any with a sign, space or letter other than an exponent's, take the slow way.
constexpr qsizetype kLongestPlain = 40;

bool isPlainCharacter(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'e' || c == u'E';
}

// Whether Qt could read a number where the text holds this character: besides a plain decimal's,
// a sign, spaces of any script, and the letters of "inf", "infinity" and "nan". A data row's strings hold
// others.
bool mayBeInNumber(char16_t c) {
    if (isPlainCharacter(c) || c == u'+' || QChar(c).isSpace()) {
        return true;
    }
    const char16_t lower = c | 0x20;
    return lower == u'i' || lower == u'n' || lower == u'f' || lower == u'a' || lower == u't' || lower == u'y';
}

} // namespace

std::optional<double> of(QStringView text) {
    if (!text.isEmpty() && text.size() <= kLongestPlain) {
        char plain[kLongestPlain];
        bool isPlain = true;
        for (qsizetype i = 0; i < text.size() && isPlain; ++i) {
            isPlain = isPlainCharacter(text[i].unicode());
            plain[i] = static_cast<char>(text[i].unicode());
        }
        double value = 0.0;
        const char* end = plain + text.size();
        const auto [stop, error] = std::from_chars(plain, end, value);
        // Values too near zero are left to Qt, which may hold them out of range where this would not.
        if (isPlain && error == std::errc() && stop == end && (value == 0.0 || std::fabs(value) >= 1e-300)) {
            return value;
        }
    }
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return mayBeInNumber(c.unicode()); })) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace CellNumber

} // namespace DrawingViewer
