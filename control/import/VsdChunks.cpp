#include "control/import/VsdChunks.h"

namespace DrawingViewer {

namespace VsdSheets {

Pointer readPointer(Bytes& in) {
    Pointer pointer;
    pointer.type = in.u32();
    in.skip(4);
    pointer.offset = in.u32();
    pointer.length = in.u32();
    pointer.format = in.u16();
    return pointer;
}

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
            if (written >= back) {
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

// The strings of a chunk's formula blocks after its fixed cells, by cell index: each block is its length,
// a kind, the cell's index and, for a string, its UTF-16 characters counted in a byte.
QHash<int, QString> stringCells(Bytes& in, qsizetype from) {
    QHash<int, QString> cells;
    in.seek(in.pos() + from);
    while (in.remaining() >= 6 && cells.size() < ContentLimits::kRowsPerSection) {
        const qsizetype begin = in.pos();
        const quint32 length = in.u32();
        if (length < 6 || length > quint32(in.remaining() + 4)) {
            break;
        }
        const quint8 kind = in.u8();
        const quint8 cell = in.u8();
        if (kind == 2 && in.u8() == 0x60) {
            const quint8 count = in.u8();
            cells.insert(cell, in.utf16(count));
        }
        in.seek(begin + qsizetype(length));
    }
    return cells;
}

// A chunk's header, and how many bytes follow its data: Visio 2003 ends some chunks with a list
// trailer and a separator word, by rules known only from the chunks themselves.
bool readChunkHeader(Bytes& in, ChunkHeader& header) {
    while (!in.atEnd() && in.u8() == 0) {
    }
    if (!in.ok() || in.atEnd()) {
        return false;
    }
    in.skip(-1);
    header.type = in.u32();
    header.id = in.u32();
    const quint32 list = in.u32();
    header.dataLength = in.u32();
    header.level = in.u16();
    const quint8 unknown = in.u8();
    if (!in.ok()) {
        return false;
    }
    static constexpr quint32 kListTrailer[] = {0x71, 0x70, 0x6b, 0x6a, 0x69, 0x66, 0x65, 0x2c};
    static constexpr quint32 kWordTrailer[] = {0x64, 0x65, 0x66, 0x69, 0x6a, 0x6b, 0x6f,
                                               0x71, 0x92, 0xa9, 0xb4, 0xb6, 0xb9, 0xc7};
    static constexpr quint32 kNoTrailer[] = {0x1f, 0xc9, 0x2d, 0xd1};
    const auto listed = [&](const auto& types) {
        return std::ranges::find(types, header.type) != std::end(types);
    };
    header.trailer = 0;
    if (list != 0 || listed(kListTrailer)) {
        header.trailer += 8;
    }
    if (list != 0 || (header.level == 2 && unknown == 0x55) ||
        (header.level == 2 && unknown == 0x54 && header.type == 0xaa) ||
        (header.level == 3 && unknown != 0x50 && unknown != 0x54)) {
        header.trailer += 4;
    }
    if (listed(kWordTrailer) && header.trailer != 12 && header.trailer != 4) {
        header.trailer += 4;
    }
    if (listed(kNoTrailer)) {
        header.trailer = 0;
    }
    return true;
}

} // namespace VsdSheets

} // namespace DrawingViewer
