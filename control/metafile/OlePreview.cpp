#include "control/metafile/OlePreview.h"

#include <QtEndian>
#include <librevenge-stream/librevenge-stream.h>
#include <memory>

namespace DrawingViewer {

namespace OlePreview {

namespace {

constexpr quint32 kMetafilePicture = 3; // the standard clipboard format CF_METAFILEPICT
constexpr int kPresentationStreams = 10;

// Reads the little-endian fields of a presentation stream in order; `ok` turns false past its end.
class FieldReader {
public:
    explicit FieldReader(QByteArrayView bytes) : m_bytes(bytes) {}
    quint32 Next() {
        if (m_at + 4 > m_bytes.size()) {
            m_ok = false;
            return 0;
        }
        const quint32 value = qFromLittleEndian<quint32>(m_bytes.data() + m_at);
        m_at += 4;
        return value;
    }
    void Skip(qsizetype count) {
        m_ok = m_ok && count >= 0 && m_at + count <= m_bytes.size();
        m_at = m_ok ? m_at + count : m_bytes.size();
    }
    QByteArrayView Take(qsizetype count) {
        Skip(count);
        return m_ok ? m_bytes.sliced(m_at - count, count) : QByteArrayView();
    }
    bool ok() const { return m_ok; }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    bool m_ok = true;
};

std::optional<QByteArray> metafileOfPresentation(QByteArrayView stream) {
    FieldReader fields(stream);
    const quint32 marker = fields.Next();
    if (marker != 0xffffffffu && marker != 0xfffffffeu) {
        return std::nullopt; // a format named by a string, or none: not a metafile
    }
    if (fields.Next() != kMetafilePicture) {
        return std::nullopt;
    }
    const quint32 targetDeviceSize = fields.Next(); // counts its own four bytes
    fields.Skip(targetDeviceSize >= 4 ? qsizetype(targetDeviceSize) - 4 : 0);
    for (int i = 0; i < 6; ++i) {
        fields.Next(); // aspect, index, advise flags, reserved, width and height in 0.01 mm
    }
    const quint32 size = fields.Next();
    const QByteArrayView data = fields.Take(qsizetype(size));
    if (!fields.ok() || data.isEmpty()) {
        return std::nullopt;
    }
    return data.toByteArray();
}

QByteArray readAll(librevenge::RVNGInputStream& stream) {
    QByteArray bytes;
    while (!stream.isEnd()) {
        unsigned long got = 0;
        const unsigned char* chunk = stream.read(64 * 1024, got);
        if (!chunk || got == 0) {
            break;
        }
        bytes.append(reinterpret_cast<const char*>(chunk), qsizetype(got));
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> metafileOf(const QByteArray& object) {
    librevenge::RVNGStringStream file(reinterpret_cast<const unsigned char*>(object.constData()),
                                      static_cast<unsigned int>(object.size()));
    if (object.isEmpty() || !file.isStructured()) {
        return std::nullopt;
    }
    for (int n = 0; n < kPresentationStreams; ++n) {
        const QByteArray name = "\x02OlePres00" + QByteArray::number(n);
        const std::unique_ptr<librevenge::RVNGInputStream> stream(file.getSubStreamByName(name.constData()));
        if (!stream) {
            continue;
        }
        if (auto metafile = metafileOfPresentation(readAll(*stream))) {
            return metafile;
        }
    }
    return std::nullopt;
}

} // namespace OlePreview

} // namespace DrawingViewer
