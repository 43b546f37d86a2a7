// libFuzzer target over the reader of what libvisio leaves out: the same bytes as an XML drawing's
// sheets, as a package's parts, as a binary drawing's stream and as a whole binary drawing, each
// built into the document's content.

#include "control/import/ContentBuilder.h"
#include "control/import/VdxSheets.h"
#include "control/import/VsdSheets.h"
#include "control/import/VsdxSheets.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <librevenge-stream/librevenge-stream.h>

using namespace DrawingViewer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<DrawingSheets> sheets = VdxSheets::read(bytes)) {
        ContentBuilder::build(*sheets);
    }
    if (const std::optional<DrawingSheets> sheets = VsdSheets::readDocumentStream(bytes)) {
        ContentBuilder::build(*sheets);
    }
    librevenge::RVNGStringStream package(data, static_cast<unsigned int>(size));
    if (const std::optional<DrawingSheets> sheets = VsdxSheets::read(package)) {
        ContentBuilder::build(*sheets);
    }
    // A whole binary drawing, as the corpus seeds are: its drawing stream of any version.
    if (VsdSheets::isCompoundFile(package)) {
        if (const std::optional<DrawingSheets> sheets = VsdSheets::read(package)) {
            ContentBuilder::build(*sheets);
        }
    }
    return 0;
}
