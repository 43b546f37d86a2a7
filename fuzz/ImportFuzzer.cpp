// libFuzzer target over the drawing import: the bytes go to libvisio through our importer, as a
// drawing or, when their length is odd, first as a stencil, so both parses are reached from every seed.
// Painting has a target of its own.

#include "FuzzApplication.h"
#include "control/import/DocumentImporter.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

using namespace DrawingViewer;

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    // Embedded metafiles are recorded as pictures, and their text needs fonts.
    FuzzApplication::start((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString name = size % 2 == 1 ? QStringLiteral("fuzz.vss") : QStringLiteral("fuzz.vsd");
    DocumentImporter::importBytes(bytes, name);
    return 0;
}
