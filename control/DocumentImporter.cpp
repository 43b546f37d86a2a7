/*
 * Turns a file on disk or bytes in memory into a DrawingDocument through libvisio, or into a
 * failure reason. Each entry point checks what it can before parsing, wraps the data in a
 * librevenge stream and hands it to importStream. importStream tries the drawing's pages first,
 * then its stencil masters, then settles for a parsed drawing that has at least one page; anything
 * else is Damaged.
 */
#include "DocumentImporter.h"

#include "DrawingCollector.h"

#include <QFile>
#include <QFileInfo>
#include <librevenge-stream/librevenge-stream.h>
#include <libvisio/libvisio.h>

namespace DocumentImporter {

namespace {

// A drawing whose pages are all empty may be a stencil: then its masters are what there is to see.
ImportResult importStream(librevenge::RVNGInputStream& input) {
    ImportResult result;
    if (!libvisio::VisioDocument::isSupported(&input)) {
        result.failure = ImportResult::Failure::NotADrawing;
        return result;
    }
    // isSupported reads from the stream, so it is rewound before parse reads it from the start.
    input.seek(0, librevenge::RVNG_SEEK_SET);
    DrawingCollector drawing;
    const bool parsed = libvisio::VisioDocument::parse(&input, &drawing);
    if (parsed && drawing.HasContent()) {
        result.document = drawing.TakeDocument();
        return result;
    }
    // Reached when the parse failed or collected no content; the stream is rewound again for a
    // second pass that collects the masters instead.
    input.seek(0, librevenge::RVNG_SEEK_SET);
    DrawingCollector stencil;
    if (libvisio::VisioDocument::parseStencils(&input, &stencil) && stencil.HasContent()) {
        result.document = stencil.TakeDocument();
        result.document->isStencil = true;
        return result;
    }
    // With no stencil content either, a successful parse is still returned when it has at least
    // one page; zero pages, or a failed parse, ends as Damaged.
    if (parsed) {
        DrawingDocument document = drawing.TakeDocument();
        if (!document.pages.empty()) {
            result.document = std::move(document);
            return result;
        }
    }
    result.failure = ImportResult::Failure::Damaged;
    return result;
}

} // namespace

ImportResult ImportFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return {std::nullopt, ImportResult::Failure::NotFound};
    }
    if (!info.isFile() || !info.isReadable()) {
        return {std::nullopt, ImportResult::Failure::Unreadable};
    }
    librevenge::RVNGFileStream input(QFile::encodeName(info.absoluteFilePath()).constData());
    return importStream(input);
}

ImportResult ImportBytes(const QByteArray& bytes) {
    // Empty input is reported as not a drawing without building a stream.
    if (bytes.isEmpty()) {
        return {std::nullopt, ImportResult::Failure::NotADrawing};
    }
    librevenge::RVNGStringStream input(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                       static_cast<unsigned int>(bytes.size()));
    return importStream(input);
}

} // namespace DocumentImporter
