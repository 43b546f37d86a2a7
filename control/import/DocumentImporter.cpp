#include "control/import/DocumentImporter.h"

#include "control/import/DrawingCollector.h"
#include "control/import/PackagedObjectPictures.h"
#include "control/import/XmlDrawingText.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <librevenge-stream/librevenge-stream.h>
#include <libvisio/libvisio.h>

namespace DrawingViewer {

namespace DocumentImporter {

namespace {

enum class Reading { Drawing, Stencil };

std::optional<DrawingDocument> read(librevenge::RVNGInputStream& input, Reading reading) {
    input.seek(0, librevenge::RVNG_SEEK_SET);
    DrawingCollector collector;
    collector.setObjectPictures(PackagedObjectPictures::read(input));
    input.seek(0, librevenge::RVNG_SEEK_SET);
    const bool parsed = reading == Reading::Drawing
                            ? libvisio::VisioDocument::parse(&input, &collector)
                            : libvisio::VisioDocument::parseStencils(&input, &collector);
    DrawingDocument document = collector.takeDocument();
    if (!parsed || document.pages.empty()) {
        return std::nullopt;
    }
    document.isStencil = reading == Reading::Stencil;
    return document;
}

bool drawsAnything(const DrawingDocument& document) {
    return std::ranges::any_of(document.pages, [](const DrawingPage& page) { return !page.items.empty(); });
}

// A stencil shows its masters; a drawing its pages, or its masters when libvisio finds no page.
ImportResult importDrawing(librevenge::RVNGInputStream& input, bool stencil) {
    ImportResult result;
    if (!libvisio::VisioDocument::isSupported(&input)) {
        result.failure = ImportResult::Failure::NotADrawing;
        return result;
    }
    const Reading first = stencil ? Reading::Stencil : Reading::Drawing;
    const Reading second = stencil ? Reading::Drawing : Reading::Stencil;
    result.document = read(input, first);
    if (!result.document) {
        result.document = read(input, second);
        // Read as the kind its name gives, a file may be blank; the fallback counts only if it draws.
        if (result.document && !drawsAnything(*result.document)) {
            result.document.reset();
        }
    }
    if (!result.document) {
        result.failure = ImportResult::Failure::Damaged;
    }
    return result;
}

// The whole of a stream that starts as text does, for an XML drawing; nothing for any other.
std::optional<QByteArray> textOf(librevenge::RVNGInputStream& input) {
    constexpr unsigned long chunk = 1 << 20;
    QByteArray text;
    input.seek(0, librevenge::RVNG_SEEK_SET);
    while (!input.isEnd()) {
        unsigned long count = 0;
        const unsigned char* bytes = input.read(chunk, count);
        if (!bytes || count == 0) {
            break;
        }
        text.append(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(count));
        if (text.size() == static_cast<qsizetype>(count) && !text.trimmed().startsWith('<') &&
            !text.startsWith("\xEF\xBB\xBF")) {
            return std::nullopt;
        }
    }
    input.seek(0, librevenge::RVNG_SEEK_SET);
    return text;
}

ImportResult importStream(librevenge::RVNGInputStream& input, bool stencil) {
    if (!input.isStructured()) {
        const std::optional<QByteArray> text = textOf(input);
        if (const std::optional<QByteArray> xml = text ? XmlDrawingText::withEndTags(*text) : std::nullopt) {
            librevenge::RVNGStringStream closed(reinterpret_cast<const unsigned char*>(xml->constData()),
                                                static_cast<unsigned int>(xml->size()));
            return importDrawing(closed, stencil);
        }
    }
    return importDrawing(input, stencil);
}

} // namespace

bool isStencilName(const QString& name) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == u"vss" || suffix == u"vssx" || suffix == u"vssm" || suffix == u"vsx";
}

ImportResult importFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return {std::nullopt, ImportResult::Failure::NotFound};
    }
    if (!info.isFile() || !info.isReadable()) {
        return {std::nullopt, ImportResult::Failure::Unreadable};
    }
    librevenge::RVNGFileStream input(QFile::encodeName(info.absoluteFilePath()).constData());
    return importStream(input, isStencilName(path));
}

ImportResult importBytes(const QByteArray& bytes, const QString& name) {
    if (bytes.isEmpty()) {
        return {std::nullopt, ImportResult::Failure::NotADrawing};
    }
    librevenge::RVNGStringStream input(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                       static_cast<unsigned int>(bytes.size()));
    return importStream(input, isStencilName(name));
}

} // namespace DocumentImporter

} // namespace DrawingViewer
