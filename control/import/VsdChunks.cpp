#include "control/import/VsdChunks.h"

#include <cstring>

namespace DrawingViewer {

namespace VsdSheets {

// A stream's bytes expanded from Visio's LZ77 variant: a flag byte says for each of the next eight
// items whether it is a literal byte or a two-byte reference of 3 to 18 bytes into a 4 KiB window.
// The window is the output's last 4 KiB, so the bytes are written once, straight into the result.
QByteArray expand(const char* packed, qsizetype size, qsizetype limit) {
    constexpr qsizetype kWindow = 4096;
    constexpr qsizetype kLongestGroup = 8 * 18; // the bytes a flag byte's eight items can give
    QByteArray out;
    // Most streams expand by less than four times; the buffer doubles when one does not.
    out.resize(std::min(limit, std::max<qsizetype>(size * 4, 64)) + kLongestGroup);
    qsizetype written = 0;
    qsizetype at = 0;
    while (at < size && written < limit) {
        if (out.size() - written < kLongestGroup) {
            out.resize(std::min(limit, out.size() * 2) + kLongestGroup);
        }
        char* const to = out.data();
        const quint8 flags = quint8(packed[at++]);
        if (flags == 0xff && size - at >= 8) { // eight literals, as text mostly is
            std::memcpy(to + written, packed + at, 8);
            written += 8;
            at += 8;
            continue;
        }
        for (int bit = 0; bit < 8 && at < size; ++bit) {
            if (flags & (1u << bit)) {
                to[written++] = packed[at++];
                continue;
            }
            if (size - at < 2) {
                at = size;
                break;
            }
            const quint8 low = quint8(packed[at++]);
            const quint8 high = quint8(packed[at++]);
            const qsizetype length = (high & 15) + 3;
            qsizetype from = ((qsizetype(high) & 0xf0) << 4) | low;
            from = from > 4078 ? from - 4078 : from + 18;
            // The window place's distance back from the end; a place not yet written holds zero.
            qsizetype back = (written - from) & (kWindow - 1);
            if (back == 0) {
                back = kWindow;
            }
            if (written >= back && back >= length) {
                std::memcpy(to + written, to + written - back, size_t(length));
            } else if (written >= back) {
                const char* source = to + written - back;
                char* target = to + written;
                for (qsizetype i = 0; i < length; ++i) {
                    target[i] = source[i]; // forwards: a reference may repeat the bytes it writes
                }
            } else {
                for (qsizetype i = 0; i < length; ++i) {
                    const qsizetype source = written + i - back;
                    to[written + i] = source >= 0 ? to[source] : '\0';
                }
            }
            written += length;
        }
    }
    out.truncate(std::min(written, limit));
    return out;
}

} // namespace VsdSheets

} // namespace DrawingViewer
