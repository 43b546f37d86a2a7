/*
 * Reads the version-dependent pieces of a binary drawing's main stream: pointers, pointer-list
 * counts, chunk headers, numbers, text and formula strings. A Format is made only by of() from the
 * version byte and then decides by m_version alone: versions up to 5 take the 16-bit paths, 11
 * reads UTF-16, and 6 has 32-bit numbers with 8-bit text. Every read goes through a Bytes reader,
 * so damaged data ends with a spent reader rather than a read out of bounds.
 */
#include "control/import/VsdFormat.h"

#include "control/import/ContentLimits.h"

#include <QStringDecoder>
#include <algorithm>
#include <iterator>

namespace DrawingViewer {

namespace VsdSheets {

namespace {

// Linear search; the type tables it is given are short.
template <size_t N> bool listed(const quint32 (&types)[N], quint32 type) {
    return std::ranges::find(types, type) != std::end(types);
}

// Visio 5 keeps a pointer list's count at a place fixed by the type of the stream holding it.
qsizetype shortListPlace(quint32 streamType) {
    switch (streamType) {
    case kTrailerStream:
        return 0x82;
    case kPage:
        return 0x42;
    case 0x18: // fonts
        return 0x2e;
    case 0x1a: // styles
        return 0x12;
    case 0x1d: // stencils
    case kShapeForeign:
        return 0x1e;
    case kStencilPage:
        return 0x36;
    default:
        return streamType > 0x45 ? 0x1e : 0x0a;
    }
}

} // namespace

std::optional<Format> Format::of(const QByteArray& stream) {
    // A stream too short for the header is refused before its version byte is looked at.
    if (stream.size() < 0x36) {
        return std::nullopt;
    }
    const int version = quint8(stream.at(0x1a));
    if ((version >= 1 && version <= 6) || version == 11) {
        return Format(version);
    }
    return std::nullopt;
}

Pointer Format::readPointer(Bytes& in) const {
    Pointer pointer;
    // Visio 5's pointer takes 2+2+4+4+4 = 16 bytes and the later one 4+4+4+4+2 = 18, matching
    // pointerSize(); only the low byte of each 16-bit type and format is kept.
    if (shortNumbers()) {
        pointer.type = in.u16() & 0xff;
        pointer.format = in.u16() & 0xff;
        in.skip(4);
        pointer.offset = in.u32();
        pointer.length = in.u32();
        return pointer;
    }
    pointer.type = in.u32();
    in.skip(4);
    pointer.offset = in.u32();
    pointer.length = in.u32();
    pointer.format = in.u16();
    return pointer;
}

qint32 Format::readPointerCount(Bytes& in, quint32 streamType, qsizetype shift, quint32* orderSize) const {
    *orderSize = 0;
    if (shortNumbers()) {
        in.seek(shift + shortListPlace(streamType));
        // Read as signed 16 bits, so a damaged count can come out negative.
        return qint16(in.u16());
    }
    in.seek(shift);
    const quint32 offset = in.u32();
    // The list's place is an offset stored at `shift`, relative to it, with the order size 4 bytes
    // before that place; offset 0x20 at shift 0 seeks to 0x1c, reads the order size there, the
    // count at 0x20, and the skip leaves the reader at 0x28.
    in.seek(qsizetype(offset) + shift - 4);
    *orderSize = in.u32();
    const qint32 count = qint32(in.u32());
    in.skip(4);
    return count;
}

// Visio 2003 ends some chunks with a list trailer and a separator word, Visio 2000 with a list
// trailer alone, by rules known only from the chunks themselves; Visio 5 with neither.
bool Format::readChunkHeader(Bytes& in, ChunkHeader& header) const {
    // Zero bytes before a chunk are padding and skipped; the test consumes the first nonzero byte,
    // so skip(-1) steps back onto it.
    while (!in.atEnd() && in.u8() == 0) {
    }
    if (!in.ok() || in.atEnd()) {
        return false;
    }
    in.skip(-1);
    header.trailer = 0;
    // Visio 5's header: 16-bit type and ID, a level byte, three bytes passed over, then the 32-bit
    // data length.
    if (shortNumbers()) {
        header.type = number(in);
        header.id = number(in);
        header.level = in.u8();
        in.skip(1 + 2);
        header.dataLength = in.u32();
        return in.ok();
    }
    header.type = in.u32();
    header.id = in.u32();
    const quint32 list = in.u32();
    header.dataLength = in.u32();
    header.level = in.u16();
    const quint8 unknown = in.u8();
    if (!in.ok()) {
        return false;
    }
    if (m_version < 11) {
        static constexpr quint32 kListTrailer[] = {0x76, 0x73, 0x72, 0x71, 0x70, 0x6f, 0x6e, 0x6d, 0x6c, 0x6b,
                                                   0x6a, 0x69, 0x68, 0x67, 0x66, 0x65, 0x64, 0x2c, 0x0d};
        static constexpr quint32 kNoTrailer[] = {0x1f, 0xc9};
        // Types in kNoTrailer never get a trailer, even with a nonzero list.
        if ((list != 0 || listed(kListTrailer, header.type)) && !listed(kNoTrailer, header.type)) {
            header.trailer = 8;
        }
        return true;
    }
    static constexpr quint32 kListTrailer[] = {0x71, 0x70, 0x6b, 0x6a, 0x69, 0x66, 0x65, 0x2c};
    static constexpr quint32 kWordTrailer[] = {0x64, 0x65, 0x66, 0x69, 0x6a, 0x6b, 0x6f,
                                               0x71, 0x92, 0xa9, 0xb4, 0xb6, 0xb9, 0xc7};
    static constexpr quint32 kNoTrailer[] = {0x1f, 0xc9, 0x2d, 0xd1};
    // The trailer is summed from three rules and then cleared for kNoTrailer types; a nonzero list
    // gives 8 + 4 = 12 and the word rule then adds nothing, while a type in both kListTrailer and
    // kWordTrailer, with a zero list and no level rule met, gives 8 + 4 = 12 too.
    if (list != 0 || listed(kListTrailer, header.type)) {
        header.trailer += 8;
    }
    if (list != 0 || (header.level == 2 && unknown == 0x55) ||
        (header.level == 2 && unknown == 0x54 && header.type == 0xaa) ||
        (header.level == 3 && unknown != 0x50 && unknown != 0x54)) {
        header.trailer += 4;
    }
    if (listed(kWordTrailer, header.type) && header.trailer != 12 && header.trailer != 4) {
        header.trailer += 4;
    }
    if (listed(kNoTrailer, header.type)) {
        header.trailer = 0;
    }
    return true;
}

bool Format::holdsRecords(quint32 type) const {
    return shortNumbers() && (type == kNameList2 || type == kPropertyList || type == kLayerList);
}

quint32 Format::number(Bytes& in) const {
    // A 16-bit 0xffff widens to 0xffffffff, which equals kNone.
    return shortNumbers() ? quint32(qint32(qint16(in.u16()))) : in.u32();
}

QString Format::text(Bytes& in, qsizetype count) const {
    if (wideText()) {
        return in.utf16(count);
    }
    const QByteArrayView bytes = in.bytes(count);
    return ansiText(bytes.data(), bytes.size());
}

StringCells Format::stringCells(Bytes& in, qsizetype from) const {
    StringCells strings;
    QVarLengthArray<std::pair<int, QString>, 8>& cells = strings.cells;
    const qsizetype lengthSize = shortNumbers() ? 2 : 4;
    // `from` counts from where the reader stands.
    in.seek(in.pos() + from);
    while (in.remaining() >= lengthSize + 2 && cells.size() < ContentLimits::kRowsPerSection) {
        const qsizetype begin = in.pos();
        const quint32 length = shortNumbers() ? in.u16() : in.u32();
        // A block's length counts from its own start, length field included; one shorter than its
        // fixed part or reaching past the data ends the walk.
        if (length < quint32(lengthSize + 2) || length > quint32(in.remaining() + lengthSize)) {
            break;
        }
        const quint8 kind = in.u8();
        const quint8 cell = in.u8();
        // Only string blocks are kept; their count byte is in characters, which text() reads as
        // UTF-16 units or bytes by version.
        if (kind == 2 && in.u8() == 0x60) {
            const quint8 count = in.u8();
            cells.append({cell, text(in, count)});
        }
        // Every block, kept or not, is stepped over by its length from where it began, so anything
        // it holds past what was read is skipped.
        in.seek(begin + qsizetype(length));
    }
    return strings;
}

QString ansiText(const char* data, qsizetype size) {
    // Text of 7-bit bytes only reads the same in Latin-1 and the code page, so the decoder is not
    // needed.
    if (std::all_of(data, data + size, [](char byte) { return quint8(byte) < 0x80; })) {
        return QString::fromLatin1(data, size);
    }
    // Opening the code page costs far more than a name's letters: one decoder per thread.
    thread_local QStringDecoder decoder("windows-1252");
    if (!decoder.isValid()) {
        // Without the codec, the bytes fall back to Latin-1.
        return QString::fromLatin1(data, size);
    }
    // Reset so state left by an earlier call on this thread does not carry into this one.
    decoder.resetState();
    return decoder(QByteArrayView(data, size));
}

} // namespace VsdSheets

} // namespace DrawingViewer
