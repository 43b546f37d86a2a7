#include "control/import/DocumentImporter.h"

#include "control/import/ContentMatcher.h"
#include "control/import/DrawingCollector.h"
#include "control/import/DrawingContentReader.h"
#include "control/import/PackagedObjectPictures.h"
#include "control/import/PackagedPictureSource.h"
#include "control/import/PictureStandInStream.h"
#include "control/import/QuickStyleResolver.h"
#include "control/import/XmlDrawingText.h"
#include "control/metafile/ReadBudget.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <librevenge-stream/librevenge-stream.h>
#include <libvisio/libvisio.h>

namespace DrawingViewer {

namespace DocumentImporter {

namespace {

enum class Reading { Drawing, Stencil };

// What the import reads besides libvisio's own stream: the pictures a package keeps for its embedded
// objects, the package its picture parts are decoded from as they are inflated or read in one piece,
// and what its theme gives its shapes.
struct PackageParts {
    QHash<QByteArray, QByteArray> objectPictures;
    librevenge::RVNGInputStream* picturePackage = nullptr;
    PackagedPictureSource* pictureSource = nullptr;
    ThemedPages themedPages;
};

PackageParts partsOf(librevenge::RVNGInputStream& package, PackagedPictureSource& pictures,
                     ReadBudget& budget) {
    PackageParts parts;
    parts.objectPictures = PackagedObjectPictures::read(package, budget);
    parts.picturePackage = &package;
    parts.pictureSource = &pictures;
    parts.themedPages = QuickStyleResolver::read(package, budget);
    return parts;
}

std::optional<DrawingDocument> read(librevenge::RVNGInputStream& input, Reading reading,
                                    const PackageParts& parts, ReadBudget& budget,
                                    std::vector<std::vector<quint32>>& itemShapeIds) {
    input.seek(0, librevenge::RVNG_SEEK_SET);
    DrawingCollector collector(budget);
    collector.setObjectPictures(parts.objectPictures);
    collector.setPicturePackage(parts.picturePackage);
    collector.setPictureSource(parts.pictureSource);
    // A stencil's masters, drawn as its pages, are no pages of the drawing's page list.
    if (reading == Reading::Drawing) {
        collector.setThemedPages(parts.themedPages);
    }
    const bool parsed = reading == Reading::Drawing
                            ? libvisio::VisioDocument::parse(&input, &collector)
                            : libvisio::VisioDocument::parseStencils(&input, &collector);
    DrawingDocument document = collector.takeDocument();
    itemShapeIds = collector.takeItemShapeIds();
    if (!parsed || document.pages.empty()) {
        return std::nullopt;
    }
    document.isStencil = reading == Reading::Stencil;
    return document;
}

bool drawsAnything(const DrawingDocument& document) {
    return std::ranges::any_of(document.pages, [](const DrawingPage& page) { return !page.items.empty(); });
}

// A stencil shows its masters; a drawing its pages, or its masters when libvisio finds no page. The
// content read from the file goes with the picture, tied to its items.
ImportResult importDrawing(librevenge::RVNGInputStream& input, bool stencil, ReadBudget& budget,
                           DocumentContent content, const PackageParts& parts = {}) {
    ImportResult result;
    if (!libvisio::VisioDocument::isSupported(&input)) {
        result.failure = ImportResult::Failure::NotADrawing;
        return result;
    }
    const Reading first = stencil ? Reading::Stencil : Reading::Drawing;
    const Reading second = stencil ? Reading::Drawing : Reading::Stencil;
    std::vector<std::vector<quint32>> itemShapeIds;
    result.document = read(input, first, parts, budget, itemShapeIds);
    if (!result.document) {
        result.document = read(input, second, parts, budget, itemShapeIds);
        // Read as the kind its name gives, a file may be blank; the fallback counts only if it draws.
        if (result.document && !drawsAnything(*result.document)) {
            result.document.reset();
        }
    }
    if (!result.document) {
        result.failure = ImportResult::Failure::Damaged;
        return result;
    }
    result.document->content = std::move(content);
    ContentMatcher::match(*result.document, itemShapeIds);
    return result;
}

// An XML drawing goes to libvisio as XmlDrawingText prepares it; nothing for any other bytes, or an
// XML drawing too large to prepare. Each copy of the text is let go once the next one exists.
std::optional<ImportResult> importXml(QByteArray text, bool stencil) {
    // The drawing's content is read from the tree the rewrite parses anyway.
    DocumentContent content;
    std::optional<QByteArray> xml = XmlDrawingText::withEndTags(
        text, [&](const _xmlDoc& document) { content = DrawingContentReader::fromXml(document); });
    text.clear();
    if (!xml) {
        return std::nullopt;
    }
    librevenge::RVNGStringStream closed(reinterpret_cast<const unsigned char*>(xml->constData()),
                                        static_cast<unsigned int>(xml->size()));
    xml.reset();
    ReadBudget budget;
    return importDrawing(closed, stencil, budget, std::move(content));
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
    const bool stencil = isStencilName(path);
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return {std::nullopt, ImportResult::Failure::Unreadable};
    }
    if (info.size() <= XmlDrawingText::kLargestRewrite && XmlDrawingText::mayBeXml(file.peek(64))) {
        if (std::optional<ImportResult> result = importXml(file.readAll(), stencil)) {
            return std::move(*result);
        }
    }
    file.close();
    // The package is searched through a stream of its own: the one libvisio reads stays untouched.
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    librevenge::RVNGFileStream package(name.constData());
    PackagedPictureSource pictures = PackagedPictureSource::ofFile(info.absoluteFilePath());
    ReadBudget budget;
    const PackageParts parts = partsOf(package, pictures, budget);
    DocumentContent content = DrawingContentReader::fromPackage(package);
    librevenge::RVNGFileStream drawing(name.constData());
    PictureStandInStream input(drawing, budget);
    return importDrawing(input, stencil, budget, std::move(content), parts);
}

ImportResult importBytes(const QByteArray& bytes, const QString& name) {
    if (bytes.isEmpty()) {
        return {std::nullopt, ImportResult::Failure::NotADrawing};
    }
    const bool stencil = isStencilName(name);
    if (std::optional<ImportResult> result = importXml(bytes, stencil)) {
        return std::move(*result);
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    librevenge::RVNGStringStream package(data, static_cast<unsigned int>(bytes.size()));
    PackagedPictureSource pictures = PackagedPictureSource::ofBytes(bytes);
    ReadBudget budget;
    const PackageParts parts = partsOf(package, pictures, budget);
    DocumentContent content = DrawingContentReader::fromPackage(package);
    librevenge::RVNGStringStream stream(data, static_cast<unsigned int>(bytes.size()));
    PictureStandInStream input(stream, budget);
    return importDrawing(input, stencil, budget, std::move(content), parts);
}

} // namespace DocumentImporter

} // namespace DrawingViewer
