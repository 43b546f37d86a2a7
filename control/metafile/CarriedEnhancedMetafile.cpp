/*
 * Joins the pieces of an enhanced metafile that a Windows metafile carries in escape records. The
 * walk skips a placeable header, checks for the nine-word standard header, then steps through the
 * records by their sizes until an end record or the end of the bytes. Each carrier piece is
 * checked against the first piece's count and whole size and against the bytes joined so far, and
 * its bytes are appended; any disagreement, and any record reaching past the metafile, gives
 * nothing. The result is returned only when every piece came and the joined bytes are exactly the
 * whole size.
 */
#include "control/metafile/CarriedEnhancedMetafile.h"

#include "control/metafile/MetafilePicture.h"

#include <QtEndian>

namespace DrawingViewer {

namespace CarriedEnhancedMetafile {

namespace {

// A placeable metafile starts with this key, and its standard header starts kPlaceableHeader bytes
// in.
constexpr quint32 kPlaceableKey = 0x9AC6CDD7u;
constexpr qsizetype kPlaceableHeader = 22;
constexpr quint16 kEscape = 0x0626;       // META_ESCAPE
constexpr quint16 kComment = 0x000F;      // MFCOMMENT
constexpr quint16 kEndOfFile = 0x0000;    // META_EOF
constexpr quint32 kCarrier = 0x43464D57u; // "WMFC"
constexpr quint32 kEnhancedMetafilePiece = 1;
constexpr quint32 kPieceVersion = 0x00010000u;
// Identifier, comment type, version, checksum, flags, count of pieces, this piece's size, the bytes
// still to come and the whole's size, before the piece.
constexpr qsizetype kPieceHeader = 34;

quint16 u16(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.data() + at);
}
quint32 u32(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

} // namespace

std::optional<QByteArray> of(QByteArrayView wmf) {
    qsizetype at = wmf.size() >= 4 && u32(wmf, 0) == kPlaceableKey ? kPlaceableHeader : 0;
    // The word after the header's first word is its size in words, nine for the standard header of
    // 18 bytes.
    if (wmf.size() < at + 18 || u16(wmf, at + 2) != 9) {
        return std::nullopt; // no metafile header of nine words
    }
    at += 18;
    QByteArray joined;
    quint32 pieces = 0;
    quint32 expectedPieces = 0;
    quint32 wholeSize = 0;
    // Each record starts with its size in 16-bit words as a 32-bit value, then its function: a
    // size of 3 is a record of 6 bytes.
    while (at + 6 <= wmf.size()) {
        const qsizetype recordSize = qsizetype(u32(wmf, at)) * 2;
        const quint16 function = u16(wmf, at + 4);
        if (function == kEndOfFile) {
            break;
        }
        // A size of at least 6 bytes also means each step moves forward, so the loop always ends.
        if (recordSize < 6 || recordSize > wmf.size() - at) {
            return std::nullopt; // a record past the metafile: no telling what the pieces were
        }
        // An escape's first parameter is its escape function and the second the count of data
        // bytes, which begin 10 bytes into the record.
        if (function == kEscape && recordSize >= 10 + kPieceHeader && u16(wmf, at + 6) == kComment) {
            const qsizetype byteCount = u16(wmf, at + 8);
            const qsizetype piece = at + 10;
            if (byteCount >= kPieceHeader && 10 + byteCount <= recordSize && u32(wmf, piece) == kCarrier &&
                u32(wmf, piece + 4) == kEnhancedMetafilePiece) {
                // By the layout above: the count of pieces at 18, this piece's size at 22, the
                // bytes still to come at 26 and the whole's size at 30; the checksum and flags are
                // not checked.
                const quint32 count = u32(wmf, piece + 18);
                const quint32 size = u32(wmf, piece + 22);
                const quint32 remaining = u32(wmf, piece + 26);
                const quint32 whole = u32(wmf, piece + 30);
                // The first piece fixes the count and the whole size that each later piece must
                // repeat; reserving the whole at once, bounded by kLargestMetafile, spares growing
                // the buffer piece by piece.
                if (pieces == 0) {
                    expectedPieces = count;
                    wholeSize = whole;
                    if (count == 0 || whole == 0 || qsizetype(whole) > MetafilePicture::kLargestMetafile) {
                        return std::nullopt;
                    }
                    joined.reserve(qsizetype(whole));
                }
                // For a whole of 1000 bytes in two pieces, the first piece of 400 must say 600 to
                // come and the second piece of 600 must say 0; a piece beyond the count is
                // refused.
                if (u32(wmf, piece + 8) != kPieceVersion || count != expectedPieces || whole != wholeSize ||
                    pieces == expectedPieces || kPieceHeader + qsizetype(size) > byteCount ||
                    joined.size() + qsizetype(size) > qsizetype(whole) ||
                    remaining != whole - quint32(joined.size()) - size) {
                    return std::nullopt;
                }
                joined.append(wmf.data() + piece + kPieceHeader, qsizetype(size));
                ++pieces;
            }
        }
        // Records that are not carrier pieces are passed over.
        at += recordSize;
    }
    // A metafile whose pieces stop early, say one of two, or whose joined bytes fall short of the
    // whole size, gives nothing.
    if (pieces == 0 || pieces != expectedPieces || joined.size() != qsizetype(wholeSize)) {
        return std::nullopt;
    }
    return joined;
}

} // namespace CarriedEnhancedMetafile

} // namespace DrawingViewer
