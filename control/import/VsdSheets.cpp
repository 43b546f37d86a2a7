#include "control/import/VsdSheets.h"

#include "control/import/ContentLimits.h"
#include "control/import/VsdSheetBuilder.h"
#include "control/import/VsdStreamWalk.h"

#include <librevenge-stream/librevenge-stream.h>
#include <memory>

namespace DrawingViewer {

namespace VsdSheets {

std::optional<DrawingSheets> readDocumentStream(const QByteArray& stream) {
    SheetBuilder builder;
    StreamWalk walk(stream, builder);
    if (!walk.run()) {
        return std::nullopt;
    }
    return std::move(builder.sheets);
}

std::optional<DrawingSheets> read(librevenge::RVNGInputStream& file) {
    if (file.seek(0, librevenge::RVNG_SEEK_SET) != 0 || !file.isStructured()) {
        return std::nullopt;
    }
    const std::unique_ptr<librevenge::RVNGInputStream> document(file.getSubStreamByName("VisioDocument"));
    file.seek(0, librevenge::RVNG_SEEK_SET);
    if (!document) {
        return std::nullopt;
    }
    QByteArray bytes;
    while (!document->isEnd() && bytes.size() < ContentLimits::kLargestPart) {
        unsigned long got = 0;
        const unsigned char* data = document->read(64 * 1024, got);
        if (!data || got == 0) {
            break;
        }
        bytes.append(reinterpret_cast<const char*>(data), qsizetype(got));
    }
    return readDocumentStream(bytes);
}

} // namespace VsdSheets

} // namespace DrawingViewer
