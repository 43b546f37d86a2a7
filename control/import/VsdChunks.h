#pragma once
// The pieces a binary drawing's "VisioDocument" stream is made of: little-endian reads within fixed
// bounds, pointers to streams, Visio's LZ77 compression and chunk headers; how each version lays
// them out is VsdFormat's.

#include "control/import/ContentLimits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstring>

namespace DrawingViewer {

namespace VsdSheets {

// The stream and chunk types read here, as Visio numbers them.
enum ChunkType : quint32 {
    kText = 0x0e,
    kTrailerStream = 0x14,
    kPage = 0x15,
    kColours = 0x16,
    kStencilPage = 0x1e,
    kNameList2 = 0x32,
    kName = 0x2d,
    kName2 = 0x33,
    kNameIndex123 = 0x34,
    kPageSheet = 0x46,
    kShapeGroup = 0x47,
    kShapeShape = 0x48,
    kShapeForeign = 0x4e,
    kPropertyList = 0x68,
    kLayerList = 0x6f,
    kPageProps = 0x92,
    kXForm = 0x9b,
    kLayerMembership = 0xa7,
    kLayer = 0xa8,
    kProperty = 0xb6,
    kHyperlink = 0xc4,
    kNameIndex = 0xc9,
};

constexpr quint32 kNone = 0xffffffffu;

// Little-endian reads that never leave [begin, end): a read past the end gives zero and marks the
// reader spent, so a damaged length ends the walk instead of the program.
class Bytes {
public:
    Bytes(const QByteArray& data, qsizetype begin = 0, qsizetype end = -1)
        : m_data(data), m_pos(begin), m_end(end < 0 ? data.size() : std::min(end, data.size())) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return !m_ok || m_pos >= m_end; }
    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_ok ? std::max<qsizetype>(0, m_end - m_pos) : 0; }
    void seek(qsizetype pos) {
        if (pos < 0 || pos > m_end) {
            m_ok = false;
        } else {
            m_pos = pos;
        }
    }
    void skip(qsizetype count) { seek(m_pos + count); }
    quint8 u8() { return quint8(take(1)); }
    quint16 u16() { return quint16(take(2)); }
    quint32 u32() { return quint32(take(4)); }
    double f64() {
        const quint64 bits = take(8);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // `count` UTF-16 code units, or up to the first zero one when `count` is -1; capped.
    QString utf16(qsizetype count) {
        QString text;
        for (qsizetype i = 0; (count < 0 || i < count) && remaining() >= 2; ++i) {
            const char16_t unit = u16();
            if (count < 0 && unit == 0) {
                break;
            }
            if (text.size() < ContentLimits::kLongestString) {
                text.append(QChar(unit));
            }
        }
        return text;
    }

    // `count` bytes, or up to the first zero one when `count` is -1; capped. The view is of the
    // reader's data.
    QByteArrayView bytes(qsizetype count) {
        const qsizetype available = remaining();
        qsizetype length = count < 0 ? 0 : std::min(count, available);
        if (count < 0) {
            const char* const start = m_data.constData() + m_pos;
            const char* const zero = static_cast<const char*>(std::memchr(start, 0, size_t(available)));
            length = zero ? zero - start : available;
        }
        const QByteArrayView text(m_data.constData() + m_pos,
                                  std::min(length, ContentLimits::kLongestString));
        m_pos += length + (count < 0 && length < available ? 1 : 0);
        return text;
    }

private:
    quint64 take(int size) {
        if (!m_ok || m_end - m_pos < size) {
            m_ok = false;
            return 0;
        }
        quint64 value = 0;
        for (int i = 0; i < size; ++i) {
            value |= quint64(quint8(m_data[m_pos + i])) << (8 * i);
        }
        m_pos += size;
        return value;
    }

    const QByteArray& m_data;
    qsizetype m_pos;
    qsizetype m_end;
    bool m_ok = true;
};

struct Pointer {
    quint32 type = 0;
    quint32 offset = 0;
    quint32 length = 0;
    quint16 format = 0;
};

// A stream's bytes expanded from Visio's LZ77 variant, never more than `limit` of them.
QByteArray expand(const char* packed, qsizetype size, qsizetype limit);

struct ChunkHeader {
    quint32 type = 0;
    quint32 id = 0;
    quint32 dataLength = 0;
    unsigned level = 0;
    qsizetype trailer = 0;
};

} // namespace VsdSheets

} // namespace DrawingViewer
