#include "control/metafile/OlePreview.h"

#include "control/metafile/CarriedEnhancedMetafile.h"
#include "control/metafile/EnhancedMetafile.h"
#include "control/metafile/MetafilePicture.h"
#include "control/metafile/ReadBudget.h"

#include <QtEndian>
#include <array>
#include <librevenge-stream/librevenge-stream.h>
#include <memory>

namespace DrawingViewer {

namespace OlePreview {

namespace {

// The clipboard format of a bitmap without its file header.
constexpr quint32 kDeviceBitmap = 8; // CF_DIB
constexpr int kPresentationStreams = 10;
constexpr quint32 kPlaceableKey = 0x9AC6CDD7u;

// Reads the little-endian fields of a stream in order; `ok` turns false past its end.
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
    // Up to and past the next zero byte.
    void SkipString() {
        const qsizetype end = m_bytes.sliced(m_at).indexOf('\0');
        m_ok = m_ok && end >= 0;
        m_at = m_ok ? m_at + end + 1 : m_bytes.size();
    }
    bool ok() const { return m_ok; }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    bool m_ok = true;
};

struct Presentation {
    quint32 format = 0;
    QByteArray data;
};

std::optional<Presentation> presentationOf(QByteArrayView stream) {
    FieldReader fields(stream);
    const quint32 marker = fields.Next();
    if (marker != 0xffffffffu && marker != 0xfffffffeu) {
        return std::nullopt; // a format named by a string, or none: no picture we know
    }
    Presentation presentation;
    presentation.format = fields.Next();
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
    presentation.data = data.toByteArray();
    return presentation;
}

// A stream missing, or past the budget, is read as empty: no picture.
QByteArray streamOf(librevenge::RVNGInputStream& file, const char* name, ReadBudget& budget) {
    return budget.partOf(file, name).value_or(QByteArray());
}

bool isEnhancedMetafile(const QByteArray& bytes) {
    return bytes.size() >= 44 && qFromLittleEndian<quint32>(bytes.constData()) == 1 &&
           bytes.mid(40, 4) == " EMF";
}

bool isWindowsMetafile(const QByteArray& bytes) {
    if (bytes.size() < 18) {
        return false;
    }
    if (qFromLittleEndian<quint32>(bytes.constData()) == kPlaceableKey) {
        return true;
    }
    const quint16 type = qFromLittleEndian<quint16>(bytes.constData());
    const quint16 headerWords = qFromLittleEndian<quint16>(bytes.constData() + 2);
    return (type == 1 || type == 2) && headerWords == 9;
}

// A device-independent bitmap has no file header; one is put before it so Qt's BMP reader takes it.
// The header's sizes are checked first: the pixels' offset in that file header is computed from them.
QImage imageOfDeviceBitmap(const QByteArray& dib) {
    if (dib.size() < 40) {
        return {};
    }
    const quint32 headerSize = qFromLittleEndian<quint32>(dib.constData());
    const quint16 bitCount = qFromLittleEndian<quint16>(dib.constData() + 14);
    const quint32 compression = qFromLittleEndian<quint32>(dib.constData() + 16);
    quint32 colours = qFromLittleEndian<quint32>(dib.constData() + 32);
    if (headerSize < 40 || headerSize > quint32(dib.size())) {
        return {};
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32) {
        return {}; // 0 is a JPEG or PNG inside, which a presentation does not hold
    }
    // A palette has at most one entry per value of a pixel; deeper pixels need none but may have 256.
    const quint32 mostColours = bitCount <= 8 ? 1u << bitCount : 256u;
    if (colours > mostColours) {
        return {};
    }
    if (colours == 0 && bitCount <= 8) {
        colours = mostColours;
    }
    const quint32 masks = compression == 3 && headerSize == 40 ? 12 : 0; // BI_BITFIELDS
    const quint32 pixels = headerSize + masks + colours * 4; // cannot wrap: the header lies in the bitmap
    if (pixels >= quint32(dib.size())) {
        return {};
    }
    QByteArray file("BM");
    const quint32 fileSize = quint32(14 + dib.size());
    std::array<char, 12> rest{};
    qToLittleEndian(fileSize, rest.data());
    qToLittleEndian(14 + pixels, rest.data() + 8);
    file.append(rest.data(), qsizetype(rest.size()));
    file.append(dib);
    return QImage::fromData(file, "BMP");
}

// Bytes that are a picture of some kind: a metafile, or an image file Qt decodes.
std::optional<Preview> pictureOfBytes(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    if (isEnhancedMetafile(bytes)) {
        if (auto picture = EnhancedMetafile::toPicture(bytes)) {
            return Preview(std::move(*picture));
        }
        return std::nullopt;
    }
    if (isWindowsMetafile(bytes)) {
        if (auto picture = MetafilePicture::fromWmf(bytes)) {
            return Preview(std::move(*picture));
        }
        return std::nullopt;
    }
    if (QImage image = QImage::fromData(bytes); !image.isNull()) {
        return Preview(std::move(image));
    }
    return std::nullopt;
}

// What a presentation's data is, told from its bytes: Office declares an enhanced metafile and writes a
// Windows metafile carrying one, so the declared format is not taken at its word.
struct PresentationContent {
    enum class Kind { None, Bitmap, WindowsMetafile, EnhancedMetafile } kind = Kind::None;
    std::optional<QByteArray> carried; // the enhanced metafile a Windows metafile carries, joined
};

bool mayBeDeviceBitmap(const Presentation& presentation) {
    if (presentation.format == kDeviceBitmap) {
        return true;
    }
    const quint32 header =
        presentation.data.size() >= 4 ? qFromLittleEndian<quint32>(presentation.data.constData()) : 0;
    return header == 40 || header == 108 || header == 124; // the info headers of version 3, 4 and 5
}

PresentationContent contentOf(const Presentation& presentation) {
    using Kind = PresentationContent::Kind;
    if (isEnhancedMetafile(presentation.data)) {
        return {Kind::EnhancedMetafile, std::nullopt};
    }
    if (isWindowsMetafile(presentation.data)) {
        std::optional<QByteArray> carried = CarriedEnhancedMetafile::of(presentation.data);
        return carried ? PresentationContent{Kind::EnhancedMetafile, std::move(carried)}
                       : PresentationContent{Kind::WindowsMetafile, std::nullopt};
    }
    return {mayBeDeviceBitmap(presentation) ? Kind::Bitmap : Kind::None, std::nullopt};
}

std::optional<Preview> pictureOfPresentation(const Presentation& presentation,
                                             const PresentationContent& content) {
    using Kind = PresentationContent::Kind;
    switch (content.kind) {
    case Kind::EnhancedMetafile:
        if (auto picture = EnhancedMetafile::toPicture(content.carried.value_or(presentation.data))) {
            return Preview(std::move(*picture));
        }
        if (!content.carried) {
            return std::nullopt;
        }
        [[fallthrough]]; // pieces that make no enhanced metafile that draws: the metafile around them
    case Kind::WindowsMetafile:
        if (auto picture = MetafilePicture::fromWmf(presentation.data)) {
            return Preview(std::move(*picture));
        }
        return std::nullopt;
    case Kind::Bitmap:
        if (QImage image = imageOfDeviceBitmap(presentation.data); !image.isNull()) {
            return Preview(std::move(image));
        }
        return std::nullopt;
    case Kind::None:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Preview> pictureOfPresentation(const Presentation& presentation) {
    return pictureOfPresentation(presentation, contentOf(presentation));
}

int rankOf(PresentationContent::Kind kind) {
    using Kind = PresentationContent::Kind;
    return kind == Kind::EnhancedMetafile  ? 3
           : kind == Kind::WindowsMetafile ? 2
           : kind == Kind::Bitmap          ? 1
                                           : 0;
}

// An OLE 1 object's native data: its size, then the data; a package wraps a file in its names.
std::optional<Preview> pictureOfNative(const QByteArray& stream) {
    FieldReader fields(stream);
    const quint32 size = fields.Next();
    const QByteArray native = fields.Take(qsizetype(size)).toByteArray();
    if (!fields.ok()) {
        return std::nullopt;
    }
    if (auto picture = pictureOfBytes(native)) {
        return picture;
    }
    FieldReader package(native);
    package.Skip(2);      // a signature
    package.SkipString(); // the file's name
    package.SkipString(); // where it came from
    package.Skip(4);      // reserved
    const quint32 tempPath = package.Next();
    package.Skip(qsizetype(tempPath));
    const quint32 dataSize = package.Next();
    const QByteArray data = package.Take(qsizetype(dataSize)).toByteArray();
    return package.ok() ? pictureOfBytes(data) : std::nullopt;
}

// An Office package (a workbook or document embedded as it is) keeps a thumbnail of its first page.
std::optional<Preview> pictureOfPackage(librevenge::RVNGInputStream& package, ReadBudget& budget) {
    for (const char* name : {"docProps/thumbnail.emf", "docProps/thumbnail.wmf", "docProps/thumbnail.png",
                             "docProps/thumbnail.jpeg", "docProps/thumbnail.jpg"}) {
        if (auto picture = pictureOfBytes(streamOf(package, name, budget))) {
            return picture;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Preview> previewOfPicture(const QByteArray& bytes) {
    return pictureOfBytes(bytes);
}

std::optional<Preview> previewOf(const QByteArray& object) {
    ReadBudget budget;
    return previewOf(object, budget);
}

std::optional<Preview> previewOf(const QByteArray& object, ReadBudget& budget) {
    if (object.isEmpty()) {
        return std::nullopt;
    }
    librevenge::RVNGStringStream file(reinterpret_cast<const unsigned char*>(object.constData()),
                                      static_cast<unsigned int>(object.size()));
    if (!file.isStructured()) {
        return std::nullopt;
    }
    std::optional<Preview> best;
    int bestRank = 0;
    for (int n = 0; n < kPresentationStreams; ++n) {
        const QByteArray name = "\x02OlePres00" + QByteArray::number(n);
        const std::optional<Presentation> presentation =
            presentationOf(streamOf(file, name.constData(), budget));
        if (!presentation) {
            continue;
        }
        const PresentationContent content = contentOf(*presentation);
        if (rankOf(content.kind) <= bestRank) {
            continue;
        }
        if (auto picture = pictureOfPresentation(*presentation, content)) {
            best = std::move(picture);
            bestRank = rankOf(content.kind);
        }
    }
    if (best) {
        return best;
    }
    // A static picture object keeps its picture in CONTENTS, bare or laid out as a presentation.
    for (const char* name : {"CONTENTS", "Contents"}) {
        const QByteArray contents = streamOf(file, name, budget);
        if (auto picture = pictureOfBytes(contents)) {
            return picture;
        }
        if (const std::optional<Presentation> presentation = presentationOf(contents)) {
            if (auto picture = pictureOfPresentation(*presentation)) {
                return picture;
            }
        }
    }
    if (auto picture = pictureOfNative(streamOf(file, "\x01Ole10Native", budget))) {
        return picture;
    }
    return pictureOfPackage(file, budget);
}

} // namespace OlePreview

} // namespace DrawingViewer
