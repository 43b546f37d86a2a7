/*
 * Reads a drawing's sheets from the "VisioDocument" stream of a compound file. The stream is
 * gathered into memory up to ContentLimits::kLargestPart, and a StreamWalk then feeds its chunks
 * to a SheetBuilder. The builder's sheets are returned only when the stream's format is recognised
 * and the walk could start.
 */
#include "control/import/VsdSheets.h"

#include "control/import/ContentLimits.h"
#include "control/import/VsdSheetBuilder.h"
#include "control/import/VsdStreamWalk.h"

#include <algorithm>
#include <librevenge-stream/librevenge-stream.h>
#include <memory>

namespace DrawingViewer {

namespace VsdSheets {

std::optional<DrawingSheets> readDocumentStream(const QByteArray& stream) {
    // Nothing is returned for a stream whose format is not one read here.
    const std::optional<Format> format = Format::of(stream);
    if (!format) {
        return std::nullopt;
    }
    SheetBuilder builder(*format);
    StreamWalk walk(stream, *format, builder);
    if (!walk.run()) {
        return std::nullopt;
    }
    return std::move(builder.sheets);
}

bool isCompoundFile(librevenge::RVNGInputStream& file) {
    // These eight bytes are the compound file signature.
    static constexpr unsigned char kSignature[] = {0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1};
    if (file.seek(0, librevenge::RVNG_SEEK_SET) != 0) {
        return false;
    }
    unsigned long got = 0;
    const unsigned char* start = file.read(sizeof kSignature, got);
    const bool compound = start && got == sizeof kSignature && std::equal(start, start + got, kSignature);
    // The stream is rewound whatever was read, as the header promises.
    file.seek(0, librevenge::RVNG_SEEK_SET);
    return compound;
}

std::optional<DrawingSheets> read(librevenge::RVNGInputStream& file) {
    if (file.seek(0, librevenge::RVNG_SEEK_SET) != 0 || !file.isStructured()) {
        return std::nullopt;
    }
    const std::unique_ptr<librevenge::RVNGInputStream> document(file.getSubStreamByName("VisioDocument"));
    // The file is put back at its start whether or not the stream was found.
    file.seek(0, librevenge::RVNG_SEEK_SET);
    if (!document) {
        return std::nullopt;
    }
    // A compound file's stream is held whole in memory: one read gives all of it, read in place.
    unsigned long got = 0;
    const unsigned char* data = document->read(ContentLimits::kLargestPart, got);
    if (!data || got == 0) {
        return std::nullopt;
    }
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(got));
    // Reads continue until the stream ends or the limit is met. Each read asks only for the room
    // left, so the total never passes ContentLimits::kLargestPart, and a failed or empty read
    // keeps what came before it.
    while (!document->isEnd() && bytes.size() < ContentLimits::kLargestPart) {
        data = document->read(ContentLimits::kLargestPart - bytes.size(), got);
        if (!data || got == 0) {
            break;
        }
        bytes.append(reinterpret_cast<const char*>(data), qsizetype(got));
    }
    return readDocumentStream(bytes);
}

} // namespace VsdSheets

} // namespace DrawingViewer
