/*
 * Each entry point reads a drawing's sheets and hands them to ContentBuilder::build. XML text or
 * an already parsed document goes through VdxSheets, and a stream goes through VsdSheets when it
 * is a compound file and through VsdxSheets otherwise. When no sheets come back, the result is a
 * default-constructed DocumentContent.
 */
#include "control/import/DrawingContentReader.h"

#include "control/import/ContentBuilder.h"
#include "control/import/VdxSheets.h"
#include "control/import/VsdSheets.h"
#include "control/import/VsdxSheets.h"

namespace DrawingViewer {

namespace DrawingContentReader {

DocumentContent fromXml(const QByteArray& text) {
    const std::optional<DrawingSheets> sheets = VdxSheets::read(text);
    return sheets ? ContentBuilder::build(*sheets) : DocumentContent{};
}

DocumentContent fromXml(const _xmlDoc& document) {
    const std::optional<DrawingSheets> sheets = VdxSheets::read(document);
    return sheets ? ContentBuilder::build(*sheets) : DocumentContent{};
}

DocumentContent fromPackage(librevenge::RVNGInputStream& package) {
    // A binary drawing is a compound file, which the package reader would look for parts in first.
    if (VsdSheets::isCompoundFile(package)) {
        const std::optional<DrawingSheets> sheets = VsdSheets::read(package);
        return sheets ? ContentBuilder::build(*sheets) : DocumentContent{};
    }
    // Every stream that is not a compound file is treated as a package.
    const std::optional<DrawingSheets> sheets = VsdxSheets::read(package);
    return sheets ? ContentBuilder::build(*sheets) : DocumentContent{};
}

} // namespace DrawingContentReader

} // namespace DrawingViewer
