#include "control/metafile/ReadBudget.h"

#include <algorithm>
#include <librevenge-stream/librevenge-stream.h>
#include <memory>

namespace DrawingViewer {

namespace {

constexpr unsigned long kChunk = 64 * 1024;

} // namespace

ReadBudget::ReadBudget(qsizetype total, qsizetype largestPart)
    : m_left(std::max<qsizetype>(total, 0)), m_largestPart(largestPart) {}

std::optional<QByteArray> ReadBudget::partOf(librevenge::RVNGInputStream& container, const char* name) {
    const std::unique_ptr<librevenge::RVNGInputStream> part(container.getSubStreamByName(name));
    if (!part) {
        return std::nullopt;
    }
    const qsizetype limit = std::min(m_largestPart, m_left);
    QByteArray bytes;
    while (!part->isEnd()) {
        unsigned long got = 0;
        const unsigned char* chunk = part->read(kChunk, got);
        if (!chunk || got == 0) {
            break;
        }
        m_left -= std::min(qsizetype(got), m_left);
        if (bytes.size() + qsizetype(got) > limit) {
            return std::nullopt;
        }
        bytes.append(reinterpret_cast<const char*>(chunk), qsizetype(got));
    }
    return bytes;
}

} // namespace DrawingViewer
