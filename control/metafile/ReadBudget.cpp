/*
 * Reads a named part of a librevenge container whole into memory, counting every byte against one
 * import's budget and a cap on any single part. partOf copies out of withPartOf's callback.
 * withPartOf first tries one read of the part's known length, which hands `use` the stream's own
 * bytes, and falls back to 64 KiB chunks when the length is unknown or that read comes short.
 * admit charges a length its caller reads by itself. m_left starts clamped at zero or above and
 * every charge is limited to what is left, so it only falls and never goes negative.
 */
#include "control/metafile/ReadBudget.h"

#include <algorithm>
#include <librevenge-stream/librevenge-stream.h>
#include <memory>

namespace DrawingViewer {

namespace {

constexpr unsigned long kChunk = 64 * 1024;

// The part's length where the stream can tell it, as librevenge's parts, held whole once opened, can.
std::optional<qsizetype> lengthOf(librevenge::RVNGInputStream& part) {
    // Rewinds even when seeking to the end fails, so a later read starts at the part's beginning.
    if (part.seek(0, librevenge::RVNG_SEEK_END) != 0) {
        part.seek(0, librevenge::RVNG_SEEK_SET);
        return std::nullopt;
    }
    const long length = part.tell();
    if (part.seek(0, librevenge::RVNG_SEEK_SET) != 0 || length < 0) {
        return std::nullopt;
    }
    return qsizetype(length);
}

} // namespace

ReadBudget::ReadBudget(qsizetype total, qsizetype largestPart)
    : m_left(std::max<qsizetype>(total, 0)), m_largestPart(largestPart) {}

std::optional<QByteArray> ReadBudget::partOf(librevenge::RVNGInputStream& container, const char* name) {
    std::optional<QByteArray> bytes;
    withPartOf(container, name,
               [&bytes](const QByteArray& part) { bytes = QByteArray(part.constData(), part.size()); });
    return bytes;
}

bool ReadBudget::admit(qsizetype length) {
    // The length is charged even when refused; for example, with 10 MiB left and a 12 MiB length,
    // admit gives false and m_left drops to 0. A negative length costs nothing.
    const bool fits = m_left > 0 && length <= std::min(m_largestPart, m_left);
    m_left -= std::min(std::max<qsizetype>(length, 0), m_left);
    return fits;
}

bool ReadBudget::withPartOf(librevenge::RVNGInputStream& container, const char* name,
                            const std::function<void(const QByteArray&)>& use) {
    if (m_left == 0) {
        return false; // not even opened: librevenge inflates a package's part whole when it opens it
    }
    const std::unique_ptr<librevenge::RVNGInputStream> part(container.getSubStreamByName(name));
    if (!part) {
        return false;
    }
    const qsizetype limit = std::min(m_largestPart, m_left);
    const std::optional<qsizetype> length = lengthOf(*part);
    // A part known to be too large is charged its full length unread, since opening it has already
    // inflated it.
    if (length && *length > limit) {
        m_left -= std::min(*length, m_left);
        return false;
    }
    if (length && *length > 0) {
        unsigned long got = 0;
        const unsigned char* whole = part->read(static_cast<unsigned long>(*length), got);
        // Only a read that returns the whole length is used; otherwise the stream is rewound and
        // read again in chunks.
        if (whole && qsizetype(got) == *length) {
            m_left -= std::min(*length, m_left);
            // Wraps the stream's buffer without copying, so it is valid only inside `use`, while
            // `part` lives.
            use(QByteArray::fromRawData(reinterpret_cast<const char*>(whole), *length));
            return true;
        }
        part->seek(0, librevenge::RVNG_SEEK_SET);
    }
    QByteArray bytes;
    if (length) {
        bytes.reserve(*length);
    }
    while (!part->isEnd()) {
        unsigned long got = 0;
        const unsigned char* chunk = part->read(kChunk, got);
        if (!chunk || got == 0) {
            break;
        }
        m_left -= std::min(qsizetype(got), m_left);
        // Each chunk is charged before this check, so a refused part still costs what was read.
        // With a 1 MiB limit, 16 chunks of 64 KiB just fit, and a 17th gives false.
        if (bytes.size() + qsizetype(got) > limit) {
            return false;
        }
        bytes.append(reinterpret_cast<const char*>(chunk), qsizetype(got));
    }
    use(bytes);
    return true;
}

} // namespace DrawingViewer
