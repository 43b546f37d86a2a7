// libFuzzer target over the reader of embedded objects' previews: the bytes as a compound file or a
// package, searched for every way of keeping a picture.

#include "control/metafile/OlePreview.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

using namespace DrawingViewer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    OlePreview::previewOf(bytes);
    return 0;
}
