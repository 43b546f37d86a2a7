#include "control/import/DocumentImporter.h"

#include "control/import/DrawingCollector.h"
#include "control/import/PackagedObjectPictures.h"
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

// What a package keeps for a drawing beside what libvisio reads: its embedded objects' pictures and
// what its theme gives its shapes.
struct PackageExtras {
    QHash<QByteArray, QByteArray> objectPictures;
    ThemedPages themedPages;
};

PackageExtras extrasOf(librevenge::RVNGInputStream& package, ReadBudget& budget) {
    PackageExtras extras;
    extras.objectPictures = PackagedObjectPictures::read(package, budget);
    extras.themedPages = QuickStyleResolver::read(package, budget);
    return extras;
}

std::optional<DrawingDocument> read(librevenge::RVNGInputStream& input, Reading reading,
                                    const PackageExtras& extras, ReadBudget& budget) {
    input.seek(0, librevenge::RVNG_SEEK_SET);
    DrawingCollector collector(budget);
    collector.setObjectPictures(extras.objectPictures);
    // A stencil's masters, drawn as its pages, are no pages of the drawing's page list.
    if (reading == Reading::Drawing) {
        collector.setThemedPages(extras.themedPages);
    }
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
ImportResult importDrawing(librevenge::RVNGInputStream& input, bool stencil, ReadBudget& budget,
                           const PackageExtras& extras = {}) {
    ImportResult result;
    if (!libvisio::VisioDocument::isSupported(&input)) {
        result.failure = ImportResult::Failure::NotADrawing;
        return result;
    }
    const Reading first = stencil ? Reading::Stencil : Reading::Drawing;
    const Reading second = stencil ? Reading::Drawing : Reading::Stencil;
    result.document = read(input, first, extras, budget);
    if (!result.document) {
        result.document = read(input, second, extras, budget);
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

// An XML drawing goes to libvisio as XmlDrawingText prepares it; nothing for any other bytes, or an
// XML drawing too large to prepare. Each copy of the text is let go once the next one exists.
std::optional<ImportResult> importXml(QByteArray text, bool stencil) {
    std::optional<QByteArray> xml = XmlDrawingText::withEndTags(text);
    text.clear();
    if (!xml) {
        return std::nullopt;
    }
    librevenge::RVNGStringStream closed(reinterpret_cast<const unsigned char*>(xml->constData()),
                                        static_cast<unsigned int>(xml->size()));
    xml.reset();
    ReadBudget budget;
    return importDrawing(closed, stencil, budget);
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
    ReadBudget budget;
    const PackageExtras extras = extrasOf(package, budget);
    librevenge::RVNGFileStream input(name.constData());
    return importDrawing(input, stencil, budget, extras);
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
    ReadBudget budget;
    const PackageExtras extras = extrasOf(package, budget);
    librevenge::RVNGStringStream input(data, static_cast<unsigned int>(bytes.size()));
    return importDrawing(input, stencil, budget, extras);
}

} // namespace DocumentImporter

} // namespace DrawingViewer
